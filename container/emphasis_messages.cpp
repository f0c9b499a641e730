// The emphasis messages. Record pointers are looked up in the container's index before anything
// is read through them; a pointer that is not one of the container's records is refused.
#include "container/emphasis_messages.h"

#include "container/container_instance.h"
#include "container/selection_window.h"
#include "tarnlib.h"

// OnSetRecordEmphasis passes the message's bits straight on as record flags, without translating
// them; if one value differed, setting one emphasis would change another.
static_assert(CTE_SELECTED == kRecordSelected && CTE_TARGET == kRecordTarget &&
              CTE_CURSORED == kRecordCursored && CTE_INUSE == kRecordInUse &&
              CTE_FILTERED == kRecordFiltered && CTE_READONLY == kRecordReadOnly &&
              CTE_EXPANDED == kRecordExpanded && CTE_COLLAPSED == kRecordCollapsed &&
              CTE_PICKED == kRecordPicked);
// view.stateFlags goes into SelectionStep as it is, so both sets of names must mean the same bits.
static_assert(kStateAddMode == tarn::container::kAddMode && kStateSwipe == tarn::container::kSwipeSelecting &&
              kStateDragCaptured == tarn::container::kDragCaptured &&
              kStateDragWithCtrl == tarn::container::kDragWithCtrl &&
              kStateBlinking == tarn::container::kAddModeBlinking &&
              kStateBlinkShown == tarn::container::kBlinkFrameShown);

namespace {

bool CheckPointers(HWND window) { return (ContainerStyle(window) & CTS_CHECKPOINTERS) != 0; }

// The low word of lParam says on or off, the high word which bits: MAKELPARAM(1, CTE_SELECTED)
// asks for the selected bit to be set. The outcome is delivered even when SetRecordEmphasis
// answers 0, and 1 is returned only when both calls succeeded.
LRESULT OnSetRecordEmphasis(ContainerInstance* self, HWND window, WPARAM wParam, LPARAM lParam) {
    RecordNode* node = NodeOf(self->records, reinterpret_cast<const RecordHeader*>(wParam));
    const bool on = LOWORD(lParam) != 0;
    const uint32_t bits = HIWORD(lParam);
    SelectionOutcome outcome;
    SelectionStep step{self->records, CurrentSelectionRules(self, window), self->view.stateFlags, outcome};
    const int result = SetRecordEmphasis(step, node, on, bits);
    const bool painted = DeliverSelection(self, window, outcome);
    return result && painted ? 1 : 0;
}

// The start record must be the container's; under CTS_CHECKPOINTERS outside the tree view it must
// also be a top-level record.
LRESULT OnQueryRecordEmphasis(ContainerInstance* self, HWND window, WPARAM wParam, LPARAM lParam) {
    const bool tree = tarn::container::IsTreeView(self->info.viewFlags);
    RecordNode* start = nullptr;
    // CTQ_FIRST tests the first record itself; otherwise the search begins after the given one, so
    // a client that passes back each record it gets walks the matches without repeats.
    if (wParam == CTQ_FIRST) {
        start = self->records.firstNode;
    } else {
        RecordNode* node = NodeOf(self->records, reinterpret_cast<const RecordHeader*>(wParam));
        // -1 tells a refused start record from 0, which means that no further record matches.
        if (!node || (CheckPointers(window) && !tree && node->parent)) return -1;
        start = NextNode(node, tree);
    }
    RecordNode* found = FindEmphasis(start, static_cast<uint32_t>(lParam), tree);
    if (!found) return 0;
    // The client may read the record as soon as it has the pointer, so SyncRecord comes first.
    SyncRecord(found);
    return reinterpret_cast<LRESULT>(found->record);
}

}  // namespace

bool HandleEmphasisMessage(ContainerInstance* self, HWND window, UINT message, WPARAM wParam,
                           LPARAM lParam, LRESULT& result) {
    switch (message) {
        case CTM_SETRECORDEMPHASIS: result = OnSetRecordEmphasis(self, window, wParam, lParam); return true;
        case CTM_QUERYRECORDEMPHASIS: result = OnQueryRecordEmphasis(self, window, wParam, lParam); return true;
        case WM_TIMER:
            // Other timers are left to the caller.
            if (wParam != kAddModeBlinkTimer) return false;
            BlinkAddModeFrame(self, window);
            result = 0;
            return true;
        default: return false;
    }
}
