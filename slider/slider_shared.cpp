// The sliders' shared drawing resources (see slider_shared.h).
#include "slider/slider_shared.h"

#include "frame/library.h"
#include "slider/slider_geometry.h"
#include "tarnlib.h"

namespace tarn::slider {

namespace {

// The single instance below is static, so it starts zeroed. A null handle means nothing is held
// there, and the loading and deleting functions rely on that.
struct SharedRecord {
    HDC memoryDc;
    bool memoryBusy;
    HDC composeDc;  // made at the first use, with composeBitmap selected from then on
    HBITMAP composeBitmap;
    HGDIOBJ composeDefault;
    int composeWidth, composeHeight;
    bool composeBusy;
    HBITMAP arrows[kArrowBitmapCount];
    DragResources drag;
    unsigned live;
};
SharedRecord g_shared;

// In ArrowBitmapIndex order; the horizontal first button's normal arrow has a number.
const char* ArrowName(int index) {
    static const char* const kNames[kArrowBitmapCount] = {
        MAKEINTRESOURCEA(TARN_IDB_HORZ_DEC), TARN_IDB_HORZ_DEC_D, TARN_IDB_HORZ_DEC_S,
        TARN_IDB_HORZ_DEC_SD, TARN_IDB_HORZ_INC, TARN_IDB_HORZ_INC_D, TARN_IDB_HORZ_INC_S,
        TARN_IDB_HORZ_INC_SD, TARN_IDB_VERT_DEC, TARN_IDB_VERT_DEC_D, TARN_IDB_VERT_DEC_S,
        TARN_IDB_VERT_DEC_SD, TARN_IDB_VERT_INC, TARN_IDB_VERT_INC_D, TARN_IDB_VERT_INC_S,
        TARN_IDB_VERT_INC_SD};
    return kNames[index];
}

constexpr int kFormatBitmap = 4;  // the horizontal second button's normal arrow

// Clearing the handle lets the cleanup paths overlap: a second call finds null and does nothing.
// The bitmap must not be selected into a context at this point, since GDI cannot delete a selected
// one.
void DeleteBitmap(HBITMAP& bitmap) {
    if (bitmap) DeleteObject(bitmap);
    bitmap = nullptr;
}

// The context's first bitmap goes back in before the deletions, which frees composeBitmap to be
// deleted. Zeroing the size makes the next request build the surface again instead of matching the
// old dimensions.
void DeleteComposeSurface() {
    if (g_shared.composeDc) {
        if (g_shared.composeDefault) SelectObject(g_shared.composeDc, g_shared.composeDefault);
        DeleteDC(g_shared.composeDc);
    }
    DeleteBitmap(g_shared.composeBitmap);
    g_shared.composeDc = nullptr;
    g_shared.composeDefault = nullptr;
    g_shared.composeWidth = g_shared.composeHeight = 0;
}

// CloseDrag has to come first, because it deselects saveUnder and work, which are deleted below.
void DeleteAllBitmaps() {
    CloseDrag();
    for (HBITMAP& arrow : g_shared.arrows) DeleteBitmap(arrow);
    DeleteBitmap(g_shared.drag.saveUnder);
    DeleteBitmap(g_shared.drag.work);
    DeleteComposeSurface();
}

// The shared surface grown to at least width x height; false when that cannot be had.
bool GrowComposeSurface(int width, int height) {
    // Each dimension only grows: a 100 x 20 surface asked for 60 x 50 becomes 100 x 50, so
    // alternating wide and tall requests soon stop reallocating.
    if (width <= g_shared.composeWidth && height <= g_shared.composeHeight) return true;
    if (!g_shared.composeDc) g_shared.composeDc = CreateCompatibleDC(nullptr);
    if (!g_shared.composeDc) return false;
    const int w = width > g_shared.composeWidth ? width : g_shared.composeWidth;
    const int h = height > g_shared.composeHeight ? height : g_shared.composeHeight;
    HBITMAP bigger = CreateImageBitmap(w, h);
    if (!bigger) return false;
    HGDIOBJ previous = SelectObject(g_shared.composeDc, bigger);
    // Only the first selection returns the context's own default bitmap. Later ones return the
    // previous composeBitmap, which the next line deletes and which must not be remembered.
    if (!g_shared.composeDefault) g_shared.composeDefault = previous;
    DeleteBitmap(g_shared.composeBitmap);  // no longer selected
    g_shared.composeBitmap = bigger;
    g_shared.composeWidth = w;
    g_shared.composeHeight = h;
    return true;
}

// Both bitmaps must be out of their contexts on entry. It yields two bitmaps or none, so a failure
// leaves neither handle set.
bool RemakeDragBitmaps(int width, int height) {
    DeleteBitmap(g_shared.drag.saveUnder);
    DeleteBitmap(g_shared.drag.work);
    g_shared.drag.saveUnder = CreateImageBitmap(width, height);
    g_shared.drag.work = CreateImageBitmap(width, height);
    if (g_shared.drag.saveUnder && g_shared.drag.work) return true;
    DeleteBitmap(g_shared.drag.saveUnder);
    DeleteBitmap(g_shared.drag.work);
    return false;
}

// A failed load does not end the loop, and nothing is freed here; AcquireShared deletes whatever
// was made.
bool LoadAllBitmaps() {
    bool all = true;
    for (int i = 0; i < kArrowBitmapCount; ++i) {
        g_shared.arrows[i] = LoadBitmapA(g_library.sliderModule, ArrowName(i));
        all = all && g_shared.arrows[i];
    }
    BITMAP format{};
    if (!all || !GetObjectA(g_shared.arrows[kFormatBitmap], sizeof format, &format)) return false;
    // The starting size is twice the format arrow each way, so a 16 x 16 arrow gives 32 x 32.
    // OpenDrag replaces these with bitmaps of the size it is given.
    return RemakeDragBitmaps(2 * format.bmWidth, 2 * format.bmHeight);
}

}  // namespace

bool AcquireShared() {
    if (g_shared.live > 0) {
        ++g_shared.live;
        return true;
    }
    g_shared.memoryDc = CreateCompatibleDC(nullptr);
    if (!g_shared.memoryDc) return false;
    if (!LoadAllBitmaps()) {
        DeleteAllBitmaps();
        DeleteDC(g_shared.memoryDc);
        g_shared.memoryDc = nullptr;
        return false;
    }
    // The count is set only after everything loaded, so after a failure the next slider tries the
    // whole load again.
    g_shared.live = 1;
    return true;
}

void ReleaseShared() {
    // The zero test comes first because the count is unsigned and decrementing it from 0 would
    // wrap round.
    if (g_shared.live == 0 || --g_shared.live > 0) return;
    DeleteAllBitmaps();
    DeleteDC(g_shared.memoryDc);
    g_shared.memoryDc = nullptr;
}

unsigned SharedUsers() { return g_shared.live; }

HBITMAP ArrowBitmap(int index) {
    return index >= 0 && index < kArrowBitmapCount ? g_shared.arrows[index] : nullptr;
}

HBITMAP CreateImageBitmap(int width, int height) {
    BITMAP format{};
    if (width <= 0 || height <= 0 || !g_shared.arrows[kFormatBitmap] ||
        !GetObjectA(g_shared.arrows[kFormatBitmap], sizeof format, &format))
        return nullptr;
    // No initial bits are passed, so the pixels are undefined until the caller draws them.
    return CreateBitmap(width, height, format.bmPlanes, format.bmBitsPixel, nullptr);
}

MemoryContext::MemoryContext() : dc_(nullptr), shared_(false) {
    if (g_shared.memoryDc && !g_shared.memoryBusy) {
        dc_ = g_shared.memoryDc;
        shared_ = true;
        g_shared.memoryBusy = true;
    } else {
        dc_ = CreateCompatibleDC(nullptr);
    }
}

// Nothing is deselected from the shared context here, so a step must take its own bitmap out
// before deleting it.
MemoryContext::~MemoryContext() {
    if (shared_)
        g_shared.memoryBusy = false;
    else if (dc_)
        DeleteDC(dc_);
}

ComposeSurface::ComposeSurface(int width, int height) {
    // The busy test must precede the growth, which would otherwise delete the bitmap an outer step
    // is composing in.
    if (g_shared.live && !g_shared.composeBusy && GrowComposeSurface(width, height)) {
        dc_ = g_shared.composeDc;
        shared_ = true;
        g_shared.composeBusy = true;
        return;
    }
    own_ = CreateImageBitmap(width, height);
    if (own_) dc_ = CreateCompatibleDC(nullptr);
    if (dc_) previous_ = SelectObject(dc_, own_);
}

ComposeSurface::~ComposeSurface() {
    if (shared_) {
        g_shared.composeBusy = false;
        return;
    }
    if (dc_) {
        if (previous_) SelectObject(dc_, previous_);
        DeleteDC(dc_);
    }
    DeleteBitmap(own_);
}

DragResources& Drag() { return g_shared.drag; }

// CloseDrag runs first so that the old bitmaps are deselected when RemakeDragBitmaps deletes them.
// The fields windowDc, owner and last are not touched here or in CloseDrag.
bool OpenDrag(int width, int height) {
    CloseDrag();
    DragResources& d = g_shared.drag;
    if (!RemakeDragBitmaps(width, height)) return false;
    d.saveDc = CreateCompatibleDC(nullptr);
    d.workDc = CreateCompatibleDC(nullptr);
    if (!d.saveDc || !d.workDc) {
        CloseDrag();
        return false;
    }
    d.saveDefault = SelectObject(d.saveDc, d.saveUnder);
    d.workDefault = SelectObject(d.workDc, d.work);
    return true;
}

// Each context is tested separately because OpenDrag may have made only one. With no drag open,
// this changes nothing.
void CloseDrag() {
    DragResources& d = g_shared.drag;
    if (d.saveDc) {
        if (d.saveDefault) SelectObject(d.saveDc, d.saveDefault);
        DeleteDC(d.saveDc);
    }
    if (d.workDc) {
        if (d.workDefault) SelectObject(d.workDc, d.workDefault);
        DeleteDC(d.workDc);
    }
    d.saveDc = d.workDc = nullptr;
    d.saveDefault = d.workDefault = nullptr;
}

}  // namespace tarn::slider
