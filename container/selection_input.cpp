// The selection rules of the keys and the mouse: cursor keys, Space, add mode, clicks, drag
// selection and the rubber band of the icon view. Which key or button leads here is decided by the
// input code; these functions only change the selection and say what the window must do.
#include "container/selection.h"

#include <algorithm>
#include <cstdlib>

#include "container/record_nodes.h"

namespace {

bool ExtendedOrMultiple(const SelectionRules& r) { return r.type != SelectionType::Single; }
bool InList(const SelectionRules& r) { return r.view == SelectionView::List; }
bool InIcon(const SelectionRules& r) { return r.view == SelectionView::Icon; }

// ApplyEmphasis takes its operation as a plain uint8_t, so the enum values are cast once here.
constexpr uint8_t kSet = static_cast<uint8_t>(EmphasisOp::Set);
constexpr uint8_t kClear = static_cast<uint8_t>(EmphasisOp::Clear);
constexpr uint8_t kToggle = static_cast<uint8_t>(EmphasisOp::Toggle);

// The old cursored record (if another) loses `bits`, `node` gains them and takes the cursor.
void TakeCursorWith(SelectionStep& step, RecordNode* node, uint32_t bits) {
    RecordStore& store = step.store;
    RecordNode* old = store.cursorNode;
    // The old record is cleared first, so its change is listed ahead of the new one. ApplyEmphasis
    // touches only node flags, which is why store.cursorNode is set by hand.
    if (old && old != node) ApplyEmphasis(step, old, bits, kClear, true);
    store.cursorNode = node;
    ApplyEmphasis(step, node, bits, kSet, true);
}

// The order matters: pressSelected records the state after the toggle. Toggling a selected record
// leaves it 0, so a later Paint range from this anchor deselects.
void ToggleAndAnchor(SelectionStep& step, RecordNode* node) {
    ApplyEmphasis(step, node, kRecordSelected, kToggle, true);
    SetAnchor(step, node);
    step.store.pressSelected = IsSelected(node) ? 1 : 0;
}

// A range repeats what the last press did to its anchor: Select if the press left it selected,
// otherwise Deselect.
RangeKind KindFromPress(const RecordStore& store) {
    return store.pressSelected ? RangeKind::Select : RangeKind::Deselect;
}

// ---- The rubber band ----

void FreeBand(SelectionStep& step) {
    // Range selection keeps its noted states in this same list. Entries left behind once the swipe
    // bit is off could be taken for a range's own if the first one happened to be the anchor.
    DropBandEntries(step.store, nullptr);
    step.stateFlags &= ~kSwipeSelecting;
}

// A record that could not be noted is not in the list, so MoveBand never changes it; the outcome
// is only marked incomplete.
void NoteForBand(RecordStore& store, RecordNode* node, bool& incomplete) {
    if (!AppendBandEntry(store, node)) incomplete = true;
}

// Notes the candidate records once, with the selection they have now; MoveBand afterwards works
// from that list alone. Any deselecting must therefore be done before this call.
void StartBand(SelectionStep& step, int32_t x, int32_t y, BandGeometry& geometry) {
    RecordStore& store = step.store;
    DropBandEntries(store, nullptr);  // noted range states are over
    PodArray<RecordNode*> visible;
    if (geometry.ListVisible(visible)) {
        for (RecordNode* n : visible) NoteForBand(store, n, step.out.incomplete);
    } else {
        for (RecordNode* n = store.firstNode; n; n = n->next) {
            if (!IsFiltered(n) && geometry.ItemBoxVisible(n)) NoteForBand(store, n, step.out.incomplete);
        }
    }
    store.band.startX = store.band.currentX = x;
    store.band.startY = store.band.currentY = y;
    // From here on RangeSelect does nothing and SetAnchor leaves the list alone, so the band's
    // entries last until FreeBand.
    step.stateFlags |= kSwipeSelecting;
    step.out.captureMouse = true;
    step.out.bandStarted = true;
}

// ---- Clicks ----

void PlainClickOnRecord(SelectionStep& step, RecordNode* node, bool ctrl) {
    RecordStore& store = step.store;
    const SelectionType type = step.rules.type;
    // Toggling leaves the other records' selection as it is; the other branch makes this the only
    // selected record.
    if (type == SelectionType::Multiple || (type == SelectionType::Extended && ctrl)) {
        ApplyEmphasis(step, node, kRecordSelected, kToggle, true);
        MoveCursor(step, node, false);
    } else {
        const uint32_t both = kRecordSelected | kRecordCursored;
        if (type == SelectionType::Single) {
            // Under single selection only the cursored record may be selected, so clearing that
            // one replaces a walk over all records.
            RecordNode* old = store.cursorNode;
            if (old && old != node) ApplyEmphasis(step, old, both, kClear, true);
        } else {
            DeselectOthers(step, node, both);
        }
        store.cursorNode = node;
        ApplyEmphasis(step, node, both, kSet, true);
    }
    store.pressNode = node;
    store.cursorNode = node;
    SetAnchor(step, node);
    // Read after the emphasis change: a Ctrl click that toggled the record off stores 0, and an
    // icon drag then deselects the records it passes over.
    store.pressSelected = IsSelected(node) ? 1 : 0;
}

void PlainClickOnSpace(SelectionStep& step, const ClickInput& click, BandGeometry* geometry) {
    const SelectionType type = step.rules.type;
    if (InIcon(step.rules)) {
        if (type == SelectionType::Single || !click.insideClient) return;
        // Must come before StartBand, or the old selection would be noted and the band would keep
        // it. With Ctrl, or under multiple selection, keeping it is intended.
        if (type == SelectionType::Extended && !click.keys.ctrl) DeselectOthers(step, nullptr, kRecordSelected);
        if (geometry) StartBand(step, click.x, click.y, *geometry);
    } else if (InList(step.rules) && type == SelectionType::Extended) {
        DeselectOthers(step, nullptr, kRecordSelected);
    }
}

void PlainClick(SelectionStep& step, const ClickInput& click, BandGeometry* geometry) {
    if (click.node) PlainClickOnRecord(step, click.node, click.keys.ctrl);
    else PlainClickOnSpace(step, click, geometry);
}

// DragSelect ignores mouse moves unless this bit is set; EndDragSelect clears it.
void CaptureForDrag(SelectionStep& step) {
    step.stateFlags |= kDragCaptured;
    step.out.captureMouse = true;
}

// ---- Drag steps ----

void DragInIcon(SelectionStep& step, RecordNode* node) {
    RecordStore& store = step.store;
    // pressNode follows the drag, so further moves over the same record change nothing.
    if (node == store.pressNode) return;
    const SelectionType type = step.rules.type;
    if (type == SelectionType::Multiple ||
        (type == SelectionType::Extended && (step.stateFlags & kDragWithCtrl))) {
        MoveCursor(step, node, false);
        ApplyEmphasis(step, node, kRecordSelected, store.pressSelected ? kSet : kClear, true);
    } else {
        MoveCursor(step, node, false);
        ApplyEmphasis(step, node, kRecordSelected, kSet, true);
    }
    store.pressNode = node;
}

}  // namespace

// ---- Keyboard ----

void MoveCursorTo(SelectionStep& step, RecordNode* /*from*/, RecordNode* to, KeyModifiers keys) {
    if (!to) return;
    RecordStore& store = step.store;
    const SelectionRules& rules = step.rules;
    const uint32_t both = kRecordSelected | kRecordCursored;
    if (rules.view == SelectionView::Tree) {
        TakeCursorWith(step, to, both);  // `from` is the cursored record
    } else if (rules.type == SelectionType::Multiple || (step.stateFlags & kAddMode)) {
        MoveCursor(step, to, false);
    } else if (rules.type == SelectionType::Extended && keys.shift && !InIcon(rules)) {
        // RangeSelect moves the cursor itself. Ctrl makes the range non-exclusive, so selections
        // outside it survive.
        RangeSelect(step, to, KindFromPress(store), !keys.ctrl);
    } else {
        DeselectOthers(step, to, both);
        // MoveCursor returns early when its target already is the cursor; with none set, it always
        // puts the cursor bit on `to`.
        store.cursorNode = nullptr;
        ApplyEmphasis(step, to, kRecordSelected, kSet, true);
        SetAnchor(step, to);
        store.pressSelected = 1;
        MoveCursor(step, to, false);
    }
    step.out.makeVisible = to;
}

void SpaceSelect(SelectionStep& step, KeyModifiers keys) {
    RecordStore& store = step.store;
    RecordNode* cursor = store.cursorNode;
    const SelectionRules& rules = step.rules;
    if (!cursor || !ExtendedOrMultiple(rules) || rules.view == SelectionView::Tree) return;
    const bool extended = rules.type == SelectionType::Extended;
    if (step.stateFlags & kAddMode) {
        // For example, Space selects A and anchors there, three Down keys move the cursor to D,
        // and Shift+Space selects A to D while other selections stay.
        if (keys.shift) RangeSelect(step, cursor, RangeKind::Paint, false);
        else ToggleAndAnchor(step, cursor);
        return;
    }
    if (keys.shift && !InIcon(rules)) {
        RangeSelect(step, cursor, RangeKind::Paint, extended);
        return;
    }
    // The cursored record is spared so that the toggle sees its real state: if it was selected,
    // Space leaves nothing selected.
    if (extended) DeselectOthers(step, cursor, kRecordSelected);
    ToggleAndAnchor(step, cursor);
}

bool ToggleAddMode(SelectionStep& step) {
    if (step.stateFlags & kAddMode) {
        EndAddMode(step);
        return true;
    }
    // These conditions guard only switching on; an active add mode can be ended under any
    // selection type.
    if (step.rules.type != SelectionType::Extended || !step.store.cursorNode) return false;
    step.stateFlags |= kAddMode;
    step.stateFlags &= ~kBlinkFrameShown;
    step.out.addModeStarted = true;
    return true;
}

void EndAddMode(SelectionStep& step) {
    if (!(step.stateFlags & (kAddMode | kAddModeBlinking))) return;
    step.stateFlags &= ~(kAddMode | kAddModeBlinking | kBlinkFrameShown);
    step.out.addModeEnded = true;
}

// ---- Mouse ----

void ClickSelect(SelectionStep& step, const ClickInput& click, BandGeometry* geometry) {
    // Comes before the view test, so a click in the tree view ends add mode too.
    EndAddMode(step);
    const SelectionRules& rules = step.rules;
    if (rules.view == SelectionView::Tree) return;
    RecordStore& store = step.store;
    RecordNode* node = click.node;
    const bool several = ExtendedOrMultiple(rules);
    const bool extended = rules.type == SelectionType::Extended;
    // Tested before Shift alone, which would otherwise catch it. Neither Shift branch captures the
    // mouse, so no drag follows.
    if (click.keys.shift && click.keys.ctrl) {
        if (several && InList(rules) && node) RangeSelect(step, node, KindFromPress(store), false);
    } else if (click.keys.shift) {
        if (several && InList(rules) && node) RangeSelect(step, node, RangeKind::Select, extended);
    } else if (click.keys.ctrl) {
        step.stateFlags |= kDragWithCtrl;
        if (several && InList(rules) && node) {
            MoveCursor(step, node, false);
            ToggleAndAnchor(step, node);
        } else if (several && InIcon(rules)) {
            PlainClick(step, click, geometry);
        }
        // A band that has just started has already asked for the capture and is moved by MoveBand,
        // so the drag bit stays off.
        if (!(step.stateFlags & kSwipeSelecting) && several) CaptureForDrag(step);
    } else {
        // Forgets the earlier press; after a click on empty space, the first record dragged over
        // in the icon view is then handled.
        store.pressNode = nullptr;
        PlainClick(step, click, geometry);
        if (!(step.stateFlags & kSwipeSelecting) && !click.mouseCaptured) CaptureForDrag(step);
    }
}

void DragSelect(SelectionStep& step, RecordNode* node) {
    if (!node || !(step.stateFlags & kDragCaptured) || (step.stateFlags & kSwipeSelecting)) return;
    const SelectionRules& rules = step.rules;
    if (rules.view == SelectionView::Tree) return;
    if (rules.type == SelectionType::Single) {
        TakeCursorWith(step, node, kRecordSelected | kRecordCursored);
    } else if (InIcon(rules)) {
        DragInIcon(step, node);
    } else if (rules.type == SelectionType::Multiple || (step.stateFlags & kDragWithCtrl)) {
        // Non-exclusive, so a shrinking drag restores records: press on record 2, drag to 5 and
        // back to 3, and records 4 and 5 regain their noted state.
        RangeSelect(step, node, RangeKind::Paint, false);
    } else {
        RangeSelect(step, node, RangeKind::Select, false);
    }
}

void EndDragSelect(SelectionStep& step) {
    const bool had = step.stateFlags & (kDragCaptured | kSwipeSelecting);
    // Without a band, the list may hold the range's noted states. They must outlive the button so
    // that a later Ctrl+Shift click from the same anchor can still shrink the range.
    if (step.stateFlags & kSwipeSelecting) FreeBand(step);
    step.stateFlags &= ~(kDragCaptured | kDragWithCtrl);
    step.store.pressNode = nullptr;
    if (had) step.out.releaseMouse = true;
}

void MoveBand(SelectionStep& step, int32_t x, int32_t y, BandGeometry& geometry) {
    if (!(step.stateFlags & kSwipeSelecting)) return;
    RecordStore& store = step.store;
    const BandRect client = geometry.ClientArea();
    // The right edge is exclusive: with a client area from 0 to 200, x = 250 becomes 199. The
    // inner max keeps the upper bound from falling below the lower one when the area is empty, as
    // std::clamp requires.
    store.band.currentX = std::clamp(x, client.left, std::max(client.left, client.right - 1));
    store.band.currentY = std::clamp(y, client.top, std::max(client.top, client.bottom - 1));
    const BandRect band = BandOutline(store);
    for (RubberBandEntry* e = store.band.first; e; e = e->next) {
        // Worked out from the noted state, not the current flags, so a record the band leaves
        // returns to how it was. Records whose flags stay the same are not listed as changes.
        const bool on = e->wasSelected || geometry.ItemMeets(e->node, band);
        ApplyEmphasis(step, e->node, kRecordSelected, on ? kSet : kClear, true);
    }
}

// Orders the corners whichever way the band was pulled: from (120, 80) to (40, 200) gives left 40,
// top 80, right 120, bottom 200.
BandRect BandOutline(const RecordStore& store) {
    const RubberBand& b = store.band;
    return {std::min(b.startX, b.currentX), std::min(b.startY, b.currentY), std::max(b.startX, b.currentX),
            std::max(b.startY, b.currentY)};
}
