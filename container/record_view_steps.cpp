// The view steps of the record messages. The views are not here yet: each step does the least a
// view would, which is to repaint the container, so that what changed is seen.
#include "container/record_view_steps.h"

#include "container/container_instance.h"
#include "container/record_draw.h"

namespace {

void RepaintContainer(HWND window) { InvalidateRect(window, nullptr, TRUE); }

}  // namespace

void ViewMeasureInsertedRecords(ContainerInstance* self, HWND, const InsertOutcome& outcome) {
    MeasureInsertedTexts(self, outcome.firstNew, outcome.count);
}

void ViewShowInsertedRecords(ContainerInstance*, HWND window, const InsertOutcome&) { RepaintContainer(window); }

void ViewReleaseRecordImages(ContainerInstance* self, HWND, RecordNode* node) { ReleaseSubtreeImages(self, node); }

void ViewShowRemoval(ContainerInstance*, HWND window, const RemovalOutcome&) { RepaintContainer(window); }

void ViewReleaseAllRecordImages(ContainerInstance* self, HWND) { ReleaseAllRecordImages(self); }

void ViewShowRemoveAll(ContainerInstance* self, HWND) { RepaintAll(self, true, false); }

LRESULT ViewInvalidateRecords(ContainerInstance*, HWND window, const PodArray<RecordNode*>&, bool, UINT) {
    RepaintContainer(window);
    return 1;
}

LRESULT ViewDrawRecord(ContainerInstance*, HWND window, RecordNode*) {
    RepaintContainer(window);
    return 1;
}

void ViewTreeRecordChanged(ContainerInstance*, HWND window, RecordNode*) { RepaintContainer(window); }

void ViewTreeAllChanged(ContainerInstance*, HWND window, const TreeOutcome&) { RepaintContainer(window); }
