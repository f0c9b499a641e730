// The view steps of emphasis changes. Record drawing is not here yet: the steps that redraw a
// record's parts invalidate the container, which gives the same picture at the next paint.
#include "container/selection_view.h"

#include "container/container_instance.h"

namespace {

// The TRUE erases the background as well. Painting waits for the next WM_PAINT, so several steps
// in a row end in one repaint, and true means only that the area was marked.
bool InvalidateContainer(HWND window) { return InvalidateRect(window, nullptr, TRUE) != FALSE; }


}  // namespace

bool ViewRedrawEmphasis(ContainerInstance* self, HWND window, RecordNode* node, uint32_t oldFlags) {
    if (!node || IsFiltered(node)) return true;
    const uint32_t changed = oldFlags ^ node->flags;
    // A whole repaint covers the selection parts and the cursor frame too, so it returns early.
    // XOR leaves just the bits that differ: a record going from selected to selected and cursored
    // leaves only kRecordCursored.
    if (changed & (kRecordInUse | kRecordPicked)) return ViewRepaintWholeRecord(self, window, node);
    bool ok = true;
    if (changed & kRecordSelected) ok = ViewRedrawSelectionParts(self, window, node) && ok;
    // The call stands before `&& ok` so that the frame is redrawn even when the selection parts
    // failed.
    if (changed & kRecordCursored) ok = ViewRedrawCursorFrame(self, window, node) && ok;
    return ok;
}

bool ViewRepaintWholeRecord(ContainerInstance*, HWND window, RecordNode*) { return InvalidateContainer(window); }

bool ViewRedrawSelectionParts(ContainerInstance*, HWND window, RecordNode*) { return InvalidateContainer(window); }

bool ViewRedrawCursorFrame(ContainerInstance*, HWND window, RecordNode*) { return InvalidateContainer(window); }

void ViewDrawAddModeFrame(ContainerInstance*, HWND window, RecordNode*, bool) { InvalidateContainer(window); }

void ViewRedrawCursoredRecord(ContainerInstance*, HWND window, RecordNode*) { InvalidateContainer(window); }

void ViewDrawBand(HWND window, const BandRect& band) {
    HDC dc = GetDC(window);
    if (!dc) return;
    const int saved = SaveDC(dc);
    // R2_NOT inverts the pixels under the pen, whatever its colour, so the same outline drawn
    // twice restores them.
    SetROP2(dc, R2_NOT);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    // Rectangle leaves out its right and bottom edges, hence the + 1: a band with right 20 passes
    // 21 and has its edge at 20.
    Rectangle(dc, band.left, band.top, band.right + 1, band.bottom + 1);
    RestoreDC(dc, saved);
    ReleaseDC(window, dc);
}

void ViewRepaintEverything(ContainerInstance*, HWND window) { InvalidateContainer(window); }
