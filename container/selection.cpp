// Emphasis primitives, the client's set and query requests, range selection and select-all.
// Range selection remembers, per anchor, the state each record had before the first range from
// that anchor touched it (in the store's noted-record list, which the rubber band uses only while
// a swipe is out), so that a range that shrinks gives records back the state they had.
#include "container/selection.h"

#include <cstdlib>

#include "container/record_nodes.h"

namespace {

// node->mark while a range selection runs: 1 + state noted before the ranges, plus kInRange.
constexpr uint8_t kNotedOff = 1;
constexpr uint8_t kNotedOn = 2;
constexpr uint8_t kNotedMask = 3;
constexpr uint8_t kInRange = 4;


void ListChange(SelectionStep& step, RecordNode* node, uint32_t oldFlags, bool notify, bool paint) {
    const EmphasisChange change{node->record, oldFlags, node->flags, notify, paint && !IsFiltered(node)};
    if (!step.out.changes.Push(change)) step.out.incomplete = true;
}

bool SetSelected(SelectionStep& step, RecordNode* node, bool on) {
    return ApplyEmphasis(step, node, kRecordSelected, static_cast<uint8_t>(on ? EmphasisOp::Set : EmphasisOp::Clear),
                         true);
}

// ---- The noted states of the current anchor's ranges ----

void ForgetNotedStates(RecordStore& store) { DropBandEntries(store, nullptr); }

bool NoteState(RecordStore& store, RecordNode* node) {
    if (!AppendBandEntry(store, node)) return false;
    node->mark = IsSelected(node) ? kNotedOn : kNotedOff;
    return true;
}

// The list belongs to the anchor when the anchor is its first entry and no band is out.
void LoadNotedStates(SelectionStep& step) {
    RecordStore& store = step.store;
    const bool ours = store.band.first && store.band.first->node == store.anchorNode &&
                      !(step.stateFlags & kSwipeSelecting);
    if (!ours) {
        ForgetNotedStates(store);
        NoteState(store, store.anchorNode);
        return;
    }
    for (RubberBandEntry* e = store.band.first; e; e = e->next) {
        e->node->mark = e->wasSelected ? kNotedOn : kNotedOff;
    }
}

void ClearMarks(RecordStore& store, RecordNode* from, RecordNode* to, bool forward) {
    for (RubberBandEntry* e = store.band.first; e; e = e->next) e->node->mark = 0;
    for (RecordNode* n = from; n; n = forward ? NextShownSibling(n) : PrevShownSibling(n)) {
        n->mark = 0;
        if (n == to) break;
    }
}

// ---- Range direction ----

bool PositionBefore(const RecordNode* a, const RecordNode* b) {
    if (a->listX != b->listX) return a->listX < b->listX;
    return a->listY < b->listY;
}

bool SamePosition(const RecordNode* a, const RecordNode* b) {
    return a->listX == b->listX && a->listY == b->listY;
}

RecordNode* Step(const RecordNode* n, bool forward) {
    return forward ? NextShownSibling(n) : PrevShownSibling(n);
}

bool Meets(const RecordNode* from, const RecordNode* target, bool forward) {
    for (const RecordNode* n = from; n; n = Step(n, forward)) {
        if (n == target) return true;
    }
    return false;
}

// Forward when the anchor's list position comes first. Positions that tie (no layout made)
// leave the display order to decide, which is what a valid layout would say.
bool RangeForward(const RecordNode* anchor, const RecordNode* node) {
    if (SamePosition(anchor, node)) return Meets(anchor, node, true);
    return PositionBefore(anchor, node);
}

void ApplyRangeKind(SelectionStep& step, RecordNode* n, RangeKind kind) {
    switch (kind) {
        case RangeKind::Select:
            if (n != step.store.anchorNode) SetSelected(step, n, true);
            break;
        case RangeKind::Deselect: SetSelected(step, n, false); break;
        case RangeKind::Paint: SetSelected(step, n, step.store.pressSelected != 0); break;
    }
}

// Records beyond `node` that the previous range covered (up to the old range end) take back the
// state noted for them; nothing when the old range end does not lie beyond `node`.
void RestoreBeyond(SelectionStep& step, RecordNode* node, RecordNode* oldEnd, bool forward) {
    if (oldEnd == node || !Meets(node, oldEnd, forward)) return;
    for (RecordNode* n = Step(node, forward); n; n = Step(n, forward)) {
        if (n->mark & kNotedMask) SetSelected(step, n, (n->mark & kNotedMask) == kNotedOn);
        if (n == oldEnd) break;
    }
}

void DeselectOutside(SelectionStep& step, RecordNode* from, bool forward) {
    for (RecordNode* n = from; n; n = forward ? n->next : n->prev) {
        if (!(n->mark & kInRange) && IsSelected(n)) SetSelected(step, n, false);
    }
}

}  // namespace

SelectionRules SelectionRulesOf(uint32_t style, uint32_t viewFlags) {
    SelectionRules rules;
    namespace cs = tarn::container;
    if (style & cs::kStyleMultipleSel) rules.type = SelectionType::Multiple;
    else if (style & cs::kStyleExtendedSel) rules.type = SelectionType::Extended;
    if (cs::IsTreeView(viewFlags)) rules.view = SelectionView::Tree;
    else if (cs::IsListView(viewFlags)) rules.view = SelectionView::List;
    return rules;
}

uint32_t ExclusiveBits(const SelectionRules& rules) {
    const bool single = rules.type == SelectionType::Single || rules.view == SelectionView::Tree;
    return kRecordCursored | (single ? kRecordSelected : 0);
}

bool ApplyEmphasis(SelectionStep& step, RecordNode* node, uint32_t mask, uint8_t op, bool paint) {
    if (!node) return false;
    const uint32_t old = node->flags;
    switch (static_cast<EmphasisOp>(op)) {
        case EmphasisOp::Set: node->flags = old | mask; break;
        case EmphasisOp::Clear: node->flags = old & ~mask; break;
        case EmphasisOp::Toggle: node->flags = old ^ mask; break;
        case EmphasisOp::Assign: node->flags = (old & ~kEmphasisBits) | mask; break;
        default: return false;
    }
    if (node->flags == old) return false;
    SyncRecord(node);
    ListChange(step, node, old, (mask & kRecordFiltered) == 0, paint);
    return true;
}

void MoveCursor(SelectionStep& step, RecordNode* node, bool noOldRepaint) {
    RecordStore& store = step.store;
    if (node == store.cursorNode) return;
    RecordNode* old = store.cursorNode;
    if (old) ApplyEmphasis(step, old, kRecordCursored, 2, !noOldRepaint);
    store.cursorNode = node;
    if (node) ApplyEmphasis(step, node, kRecordCursored, 1, true);
}

void DeselectOthers(SelectionStep& step, RecordNode* except, uint32_t mask) {
    RecordStore& store = step.store;
    for (RecordNode* n = store.firstNode; n; n = n->next) {
        if (n == except || !(n->flags & mask)) continue;
        ApplyEmphasis(step, n, mask, 2, true);
        if (n == store.cursorNode && (mask & kRecordCursored)) store.cursorNode = nullptr;
    }
}

void SetAnchor(SelectionStep& step, RecordNode* node) {
    step.store.anchorNode = node;
    step.store.rangeEndNode = node;
    if (!(step.stateFlags & kSwipeSelecting)) ForgetNotedStates(step.store);
}

void RangeSelect(SelectionStep& step, RecordNode* node, RangeKind kind, bool exclusive) {
    RecordStore& store = step.store;
    RecordNode* anchor = store.anchorNode;
    if (!anchor || !node || (step.stateFlags & kSwipeSelecting)) return;
    if (!store.rangeEndNode) store.rangeEndNode = anchor;
    if (node == anchor && store.rangeEndNode == anchor) return;
    // A range back to the anchor alone looks the way the previous range went.
    const bool forward = RangeForward(anchor, node == anchor ? store.rangeEndNode : node);
    // A record that is not a shown sibling on that side (not a sibling at all, or stale
    // positions) is never met: the walk would run off the list, so nothing is done.
    if (!Meets(anchor, node, forward)) return;

    LoadNotedStates(step);
    for (RecordNode* n = anchor; n; n = Step(n, forward)) {
        if (!(n->mark & kNotedMask) && !NoteState(store, n)) step.out.incomplete = true;
        n->mark |= kInRange;
        ApplyRangeKind(step, n, kind);
        if (n == node) break;
    }
    if (exclusive) {
        DeselectOutside(step, forward ? node->next : node->prev, forward);
        DeselectOutside(step, forward ? anchor->prev : anchor->next, !forward);
    } else {
        RestoreBeyond(step, node, store.rangeEndNode, forward);
    }
    ClearMarks(store, anchor, node, forward);
    MoveCursor(step, node, false);
    store.rangeEndNode = node;
}

void SelectAll(SelectionStep& step, bool on) {
    if (step.rules.type == SelectionType::Single || step.rules.view == SelectionView::Tree) return;
    for (RecordNode* n = step.store.firstNode; n; n = n->next) SetSelected(step, n, on);
}

void EnterTreeSelection(SelectionStep& step) {
    RecordStore& store = step.store;
    RecordNode* keep = store.cursorNode;
    if (!keep) keep = store.firstNode && IsFiltered(store.firstNode) ? NextShownSibling(store.firstNode) : store.firstNode;
    if (!keep) return;
    const uint32_t both = kRecordSelected | kRecordCursored;
    for (RecordNode* n = store.firstNode; n; n = NextInTree(n)) {
        if (n != keep && (n->flags & both)) ApplyEmphasis(step, n, both, 2, true);
    }
    store.cursorNode = keep;
    ApplyEmphasis(step, keep, both, 1, true);
}

void LeaveTreeSelection(SelectionStep& step) {
    RecordStore& store = step.store;
    RecordNode* old = store.cursorNode;
    RecordNode* top = old ? TopAncestor(old) : nullptr;
    if (!top || top == old) return;
    const uint32_t both = kRecordSelected | kRecordCursored;
    ApplyEmphasis(step, old, both, 2, true);
    store.cursorNode = top;
    ApplyEmphasis(step, top, both, 1, true);
}

int SetRecordEmphasis(SelectionStep& step, RecordNode* node, bool on, uint32_t bits) {
    if (!(bits & kSettableEmphasis) || !node) return 0;
    // The tree state changes only by expanding and collapsing, which lay the tree out again; a
    // record always carries exactly one of the two bits.
    bits &= ~kTreeStateBits;
    RecordStore& store = step.store;
    const uint32_t exclusive = ExclusiveBits(step.rules);
    const bool tree = step.rules.view == SelectionView::Tree;
    const bool shown = !IsFiltered(node) && (tree ? ShownInTree(node) : node->parent == nullptr);
    int result = 1;
    if (on && (bits & exclusive)) {
        if (shown) {
            bits |= exclusive;
            if (node != store.cursorNode) {
                RecordNode* old = store.cursorNode;
                store.cursorNode = node;
                if (old) ApplyEmphasis(step, old, exclusive, 2, true);
            }
        } else {
            result = 0;
            bits &= ~exclusive;
        }
    } else if (!on && (bits & exclusive) && (node->flags & exclusive)) {
        result = 0;
        bits &= ~exclusive;
    }
    ApplyEmphasis(step, node, bits, on ? 1 : 2, shown);
    return result;
}

RecordNode* FindEmphasis(RecordNode* start, uint32_t mask, bool treeView) {
    for (RecordNode* n = start; n; n = NextNode(n, treeView)) {
        if ((n->flags & mask) == mask) return n;
    }
    return nullptr;
}
