// The drawing resources all sliders of the process share: a memory device context, the sixteen
// arrow bitmaps and the two drag bitmaps, loaded with the first slider and released with the last.
// A library's data is per process, so this one record is the current process's.
#pragma once
#include <windows.h>

namespace tarn::slider {

// Every slider that got an instance holds one share; the first loads all 18 bitmaps and the
// context (all or none: a failure frees what it made), the last release deletes them.
bool AcquireShared();
void ReleaseShared();
// Sliders holding a share.
unsigned SharedUsers();

// An arrow bitmap by ArrowBitmapIndex, or null while no slider holds a share.
HBITMAP ArrowBitmap(int index);
// A bitmap of the arrow bitmaps' format (the format of every arm image and off-screen picture).
HBITMAP CreateImageBitmap(int width, int height);

// The shared memory context for one drawing step. A step that starts while another holds it (an
// owner-draw handler that makes this or another slider draw) gets a context of its own, so no step
// finds its bitmap replaced under it.
class MemoryContext {
public:
    MemoryContext();
    ~MemoryContext();
    MemoryContext(const MemoryContext&) = delete;
    MemoryContext& operator=(const MemoryContext&) = delete;
    HDC get() const { return dc_; }

private:
    HDC dc_;
    bool shared_;
};

// A memory context with a bitmap of at least the size asked for selected into it, for composing a
// picture off-screen. The shared one is kept from use to use (making and selecting a bitmap costs
// far more than the drawing); a step that starts while another holds it gets one of its own. No
// context when neither can be had.
class ComposeSurface {
public:
    ComposeSurface(int width, int height);
    ~ComposeSurface();
    ComposeSurface(const ComposeSurface&) = delete;
    ComposeSurface& operator=(const ComposeSurface&) = delete;
    HDC get() const { return dc_; }

private:
    HDC dc_ = nullptr;
    bool shared_ = false;
    HBITMAP own_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};

// The drag's resources: one drag at a time, held by the slider with the mouse capture. From
// OpenDrag to CloseDrag both bitmaps stay selected into memory contexts of their own.
struct DragResources {
    HBITMAP saveUnder;  // the screen under the arm's last place
    HBITMAP work;       // where each move is composed
    HDC saveDc, workDc;
    HGDIOBJ saveDefault, workDefault;  // what the contexts held before
    HDC windowDc;       // the dragging slider's window context, held from the press to the end
    HWND owner;         // the dragging slider
    RECT last;          // where the arm was last drawn
};
DragResources& Drag();
// Replaces both drag bitmaps by ones of this size and selects them into their contexts; false
// (and nothing held) when they cannot be had.
bool OpenDrag(int width, int height);
// Deselects the drag bitmaps and deletes their contexts (the bitmaps stay for the next drag).
void CloseDrag();

}  // namespace tarn::slider
