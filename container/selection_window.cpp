// The window side of selection: the emphasis messages, and the selection steps, each of which runs
// a core step on the container's store, then reports each change to the owner and repaints it,
// re-checking every record through the container's index before it is touched (the owner may
// remove records while it is told), and does the window work the step asks for (blink timer,
// capture, band outline). Record pointers are looked up in the container's index before anything
// is read through them.
#include "container/selection_window.h"

#include <cstring>

#include "container/container_instance.h"
#include "container/view_ops.h"
#include "frame/gdi_objects.h"
#include "frame/notify.h"
#include "tarnlib.h"

namespace {

constexpr UINT kBlinkPeriodMs = 50;

bool CheckPointers(HWND window) { return (ContainerStyle(window) & CTS_CHECKPOINTERS) != 0; }

// One core step on the container with a fresh outcome.
class Step {
public:
    Step(ContainerInstance* self, HWND window)
        : step_{self->records, CurrentSelectionRules(self, window), self->view.stateFlags, outcome_} {}
    SelectionStep& operator*() { return step_; }
    SelectionOutcome& outcome() { return outcome_; }

private:
    SelectionOutcome outcome_;
    SelectionStep step_;
};

// The owner may destroy the container during a notification.
bool StillAlive(ContainerInstance* self, HWND window) { return IsWindow(window) && ContainerOf(window) == self; }

// A record whose flags went from `oldFlags` to its current ones: in-use or picked changes repaint
// the whole record, otherwise the selection parts and the cursor frame are redrawn as they
// changed. Filtered records are never drawn. False when a repaint failed.
bool RedrawEmphasis(ContainerInstance* self, RecordNode* node, uint32_t oldFlags) {
    if (!node || IsFiltered(node)) return true;
    const ViewOps& view = OpsFor(self);
    const uint32_t changed = oldFlags ^ node->flags;
    if (changed & (kRecordInUse | kRecordPicked)) return view.RepaintRecord(self, node);
    bool ok = true;
    if (changed & kRecordSelected) ok = view.RedrawSelectionParts(self, node) && ok;
    if (changed & kRecordCursored) ok = view.RedrawCursorFrame(self, node) && ok;
    return ok;
}

// The rubber band outline, drawn by inverting: drawing it a second time erases it.
void DrawBand(HWND window, const BandRect& band) {
    tarn::gdi::WindowDC dc(window);
    if (!dc.get()) return;
    tarn::gdi::SavedState saved(dc.get());
    SetROP2(dc.get(), R2_NOT);
    SelectObject(dc.get(), GetStockObject(BLACK_PEN));
    SelectObject(dc.get(), GetStockObject(NULL_BRUSH));
    Rectangle(dc.get(), band.left, band.top, band.right + 1, band.bottom + 1);
}

// Returns false when the container is gone.
bool ReportChange(ContainerInstance* self, HWND window, const EmphasisChange& change, bool& painted) {
    RecordNode* node = NodeOf(self->records, change.record);
    if (!node) return true;  // removed by the owner meanwhile
    SyncRecord(node);
    if (change.notify) {
        EmphasisInfo info;
        std::memset(&info, 0, sizeof info);  // the padding word too: nothing of the stack leaves
        info.window = window;
        info.record = reinterpret_cast<ContainerRecord*>(change.record);
        info.changed = static_cast<WORD>(change.oldFlags ^ change.newFlags);
        NotifyOwner(window, CTN_EMPHASIS, reinterpret_cast<LPARAM>(&info));
        if (!StillAlive(self, window)) return false;
        node = NodeOf(self->records, change.record);
        if (!node) return true;
    }
    if (change.repaint && !RedrawEmphasis(self, node, change.oldFlags)) painted = false;
    return true;
}

void StartBlinking(ContainerInstance* self, HWND window) {
    if (SetTimer(window, kAddModeBlinkTimer, kBlinkPeriodMs, nullptr)) {
        self->view.stateFlags |= kAddModeBlinking;
    }
}

void StopBlinking(ContainerInstance* self, HWND window) {
    KillTimer(window, kAddModeBlinkTimer);
    RecordNode* cursor = self->records.cursorNode;
    if (cursor && !(cursor->flags & kRecordFiltered)) OpsFor(self).RedrawCursoredRecord(self, cursor);
}

bool HasCapture(HWND window) { return GetCapture() == window; }

}  // namespace

// ---- the emphasis messages ----

LRESULT OnSetRecordEmphasis(ContainerInstance* self, WPARAM wParam, LPARAM lParam) {
    HWND window = self->window;
    RecordNode* node = NodeOf(self->records, reinterpret_cast<const RecordHeader*>(wParam));
    const bool on = LOWORD(lParam) != 0;
    const uint32_t bits = HIWORD(lParam);
    SelectionOutcome outcome;
    SelectionStep step{self->records, CurrentSelectionRules(self, window), self->view.stateFlags, outcome};
    const int result = SetRecordEmphasis(step, node, on, bits);
    const bool painted = DeliverSelection(self, window, outcome);
    return result && painted ? 1 : 0;
}

LRESULT OnQueryRecordEmphasis(ContainerInstance* self, WPARAM wParam, LPARAM lParam) {
    HWND window = self->window;
    const bool tree = tarn::container::IsTreeView(self->info.viewFlags);
    RecordNode* start = nullptr;
    if (wParam == CTQ_FIRST) {
        start = self->records.firstNode;
    } else {
        RecordNode* node = NodeOf(self->records, reinterpret_cast<const RecordHeader*>(wParam));
        if (!node || (CheckPointers(window) && !tree && node->parent)) return -1;
        start = NextNode(node, tree);
    }
    RecordNode* found = FindEmphasis(start, static_cast<uint32_t>(lParam), tree);
    if (!found) return 0;
    SyncRecord(found);
    return reinterpret_cast<LRESULT>(found->record);
}

// ---- selection steps ----

SelectionRules CurrentSelectionRules(ContainerInstance* self, HWND window) {
    return SelectionRulesOf(ContainerStyle(window), self->info.viewFlags);
}

bool DeliverSelection(ContainerInstance* self, HWND window, SelectionOutcome& outcome) {
    // Window work first: it belongs to the state the step left, which the owner may change next.
    if (outcome.addModeEnded) StopBlinking(self, window);
    if (outcome.addModeStarted) StartBlinking(self, window);
    if (outcome.releaseMouse && HasCapture(window)) ReleaseCapture();
    if (outcome.captureMouse) SetCapture(window);
    if (outcome.bandStarted) DrawBand(window, BandOutline(self->records));
    if (outcome.incomplete) OpsFor(self).InvalidateAll(self);
    bool painted = true;
    for (const EmphasisChange& change : outcome.changes) {
        if (!ReportChange(self, window, change, painted)) return painted;
    }
    return painted;
}

void SelectionClick(ContainerInstance* self, HWND window, ClickInput click, BandGeometry* geometry) {
    click.mouseCaptured = GetCapture() != nullptr;
    Step step(self, window);
    ClickSelect(*step, click, geometry);
    DeliverSelection(self, window, step.outcome());
}

void SelectionMouseMove(ContainerInstance* self, HWND window, RecordNode* node, int32_t x, int32_t y,
                        BandGeometry* geometry) {
    Step step(self, window);
    if (self->view.stateFlags & kSwipeSelecting) {
        if (!geometry) return;
        DrawBand(window, BandOutline(self->records));  // erase at the old corner
        MoveBand(*step, x, y, *geometry);
        DrawBand(window, BandOutline(self->records));
    } else {
        DragSelect(*step, node);
    }
    DeliverSelection(self, window, step.outcome());
}

void SelectionButtonUp(ContainerInstance* self, HWND window) {
    if (self->view.stateFlags & kSwipeSelecting) DrawBand(window, BandOutline(self->records));
    Step step(self, window);
    EndDragSelect(*step);
    DeliverSelection(self, window, step.outcome());
}

RecordNode* SelectionCursorKey(ContainerInstance* self, HWND window, RecordNode* from, RecordNode* to,
                               KeyModifiers keys) {
    Step step(self, window);
    MoveCursorTo(*step, from, to, keys);
    RecordHeader* visible = step.outcome().makeVisible ? step.outcome().makeVisible->record : nullptr;
    DeliverSelection(self, window, step.outcome());
    if (!visible || !StillAlive(self, window)) return nullptr;
    return NodeOf(self->records, visible);
}

void SelectionSpace(ContainerInstance* self, HWND window, KeyModifiers keys) {
    Step step(self, window);
    SpaceSelect(*step, keys);
    DeliverSelection(self, window, step.outcome());
}

void SelectionToggleAddMode(ContainerInstance* self, HWND window) {
    Step step(self, window);
    ToggleAddMode(*step);
    DeliverSelection(self, window, step.outcome());
}

void SelectionSelectAll(ContainerInstance* self, HWND window, bool on) {
    Step step(self, window);
    SelectAll(*step, on);
    DeliverSelection(self, window, step.outcome());
}

void BlinkAddModeFrame(ContainerInstance* self, HWND window) {
    uint32_t& state = self->view.stateFlags;
    RecordNode* cursor = self->records.cursorNode;
    if (!(state & kAddMode) || !cursor || (cursor->flags & kRecordFiltered)) {
        // Nothing to blink around: add mode is over, and nothing is drawn.
        KillTimer(window, kAddModeBlinkTimer);
        state &= ~(kAddMode | kAddModeBlinking | kBlinkFrameShown);
        return;
    }
    state ^= kBlinkFrameShown;
    OpsFor(self).DrawAddModeFrame(self, cursor, (state & kBlinkFrameShown) != 0);
}

void RedrawCursorFrame(ContainerInstance* self) {
    RecordNode* cursor = self->records.cursorNode;
    if (cursor && !(cursor->flags & kRecordFiltered)) OpsFor(self).RedrawCursorFrame(self, cursor);
}

void EnterTreeSelection(ContainerInstance* self) {
    Step step(self, self->window);
    EnterTreeSelection(*step);
    DeliverSelection(self, self->window, step.outcome());
}

void LeaveTreeSelection(ContainerInstance* self) {
    Step step(self, self->window);
    LeaveTreeSelection(*step);
    DeliverSelection(self, self->window, step.outcome());
}
