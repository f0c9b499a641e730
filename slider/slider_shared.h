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

// The drag's resources: one drag at a time, held by the slider with the mouse capture.
struct DragResources {
    HBITMAP saveUnder;  // the screen under the arm's last place
    HBITMAP work;       // where each move is composed
    HDC windowDc;       // the dragging slider's window context, held from the press to the end
    RECT last;          // where the arm was last drawn
};
DragResources& Drag();
// Replaces both drag bitmaps by ones of this size; false (and no bitmaps) when they cannot be had.
bool RemakeDragBitmaps(int width, int height);

}  // namespace tarn::slider
