// Record queries, the re-reading of changed records, and expanding and collapsing.
#include "container/record_nodes.h"
#include "container/record_ops.h"

namespace {

// An order must equal one of the two values exactly; 0 or both bits together (0x9) is refused.
bool OrderValid(uint32_t order) { return order == kOrderDisplay || order == kOrderZ; }

// Every entry of the array must be a record of the container.
bool AllInContainer(const RecordStore& store, RecordHeader* const* array, uint32_t count) {
    return array && RecordsInContainer(store, array, count);
}

}  // namespace

int QueryRecord(const RecordStore& store, const RecordHeader* record, uint32_t command,
                uint32_t order, RecordNode** found) {
    *found = nullptr;
    const bool z = order == kOrderZ;
    switch (command) {
    case kQueryFirst:
    case kQueryLast:
        if (!OrderValid(order)) return -1;
        *found = command == kQueryFirst ? (z ? store.zOrderFirst : store.firstNode)
                                        : (z ? store.zOrderLast : store.lastNode);
        break;
    case kQueryPrev:
    case kQueryNext: {
        if (!OrderValid(order)) return -1;
        const RecordNode* node = NodeOf(store, record);
        if (!node) return -1;
        *found = command == kQueryPrev ? (z ? node->zPrev : node->prev) : (z ? node->zNext : node->next);
        break;
    }
    // These commands ignore `order`: an unknown order is not refused here, and the children are
    // looked up the same way whatever it says.
    case kQueryParent:
    case kQueryFirstChild:
    case kQueryLastChild: {
        const RecordNode* node = nullptr;
        // Without a record, the first- and last-child commands leave `node` null, which stands for
        // the top level. The parent command needs a real node because it reads `node->parent`.
        if (record || command == kQueryParent) {
            node = NodeOf(store, record);
            if (!node) return -1;
        }
        if (command == kQueryParent) *found = node->parent;
        else if (command == kQueryFirstChild) *found = FirstChild(store, node);
        else *found = LastChild(store, node);
        break;
    }
    default:
        return -1;
    }
    // Reached only by well-formed queries, so 0 means an ordinary end: an empty container, the
    // last sibling's next, a top-level record's parent.
    return *found ? 1 : 0;
}

bool QueryRecordInfo(RecordStore& store, RecordHeader* const* array, uint32_t count) {
    if (count == 0) {
        for (RecordNode* n = store.firstNode; n; n = NextInTree(n)) SyncRecord(n);
        return true;
    }
    // The whole array is checked before the first header is written, so one foreign record leaves
    // the others untouched.
    if (!AllInContainer(store, array, count)) return false;
    for (uint32_t i = 0; i < count; ++i) SyncRecord(NodeOf(store, array[i]));
    return true;
}

namespace {

// Bits in `kept` come from the node, the rest from the header. If a header claims the cursor but
// its node lacks it, the node stays without it. The sync must come last, since it copies node
// state over the header values read above.
void Reread(RecordNode* node, uint32_t kept) {
    RecordHeader* record = node->record;
    record->flags = NormaliseTreeState(record->flags);
    node->flags = (record->flags & ~kept) | (node->flags & kept);
    node->x = record->x;
    node->y = record->y;
    SyncRecord(node);
}

}  // namespace

bool RereadRecords(RecordStore& store, const StoreRules& rules, RecordHeader* const* array,
                   uint32_t count, PodArray<RecordNode*>& nodes) {
    // The cursor (and an exclusive selection) belongs to the container: a stale header must not
    // give a second record the cursor or take it from the cursored one.
    const uint32_t kept = kRecordCursored | (rules.treeView || rules.singleSelection ? kRecordSelected : 0);
    if (count == 0) {
        for (RecordNode* n = store.firstNode; n; n = NextInTree(n)) {
            Reread(n, kept);
            if (!nodes.Push(n)) return false;
        }
        return true;
    }
    // Room for all nodes is reserved before the first one is reread, so running out of memory here
    // changes nothing.
    if (!AllInContainer(store, array, count) || !nodes.Reserve(count)) return false;
    for (uint32_t i = 0; i < count; ++i) {
        RecordNode* node = NodeOf(store, array[i]);
        Reread(node, kept);
        nodes.Push(node);
    }
    return true;
}

namespace {

// Moves the cursor, with selection, to `to` for collapsing.
void MoveCursorSelected(RecordStore& store, RecordNode* to, RecordEvents& events) {
    // Callers make sure there is a cursor, as `from` is used without a null check.
    RecordNode* from = store.cursorNode;
    if (from == to) return;
    const uint32_t bits = kRecordSelected | kRecordCursored;
    // Only bits really held are reported: a cursored but unselected record reports the cursor bit
    // alone. The loss is queued before the gain.
    const uint32_t lost = from->flags & bits;
    from->flags &= ~bits;
    if (lost) events.Push({from->record, lost, RecordEventKind::Emphasis});
    const uint32_t gained = bits & ~to->flags;
    to->flags |= bits;
    store.cursorNode = to;
    if (gained) events.Push({to->record, gained, RecordEventKind::Emphasis});
}

bool Shown(const RecordNode* node) { return !(node->flags & kRecordFiltered) && ShownInTree(node); }

}  // namespace

// Collapsing first moves the cursor out of the part about to be hidden, so its events precede the
// collapse events. Then the state bits are swapped, and last the shown records among the changed
// ones are found.
bool ChangeTreeState(RecordStore& store, const StoreRules& rules, RecordHeader* record, bool expand,
                     TreeOutcome& outcome) {
    RecordNode* node = nullptr;
    if (record) {
        node = NodeOf(store, record);
        if (!node) return false;
    }
    const uint32_t oldBit = expand ? kRecordCollapsed : kRecordExpanded;
    const uint32_t newBit = expand ? kRecordExpanded : kRecordCollapsed;
    const RecordEventKind kind = expand ? RecordEventKind::Expanded : RecordEventKind::Collapsed;
    if (!expand && store.cursorNode) {
        // This runs even if `node` is already collapsed; then the outcome can hold cursor events
        // but no changed node.
        if (node && IsAncestor(node, store.cursorNode)) {
            MoveCursorSelected(store, node, outcome.events);
        } else if (!node && store.cursorNode->parent) {
            MoveCursorSelected(store, TopAncestor(store.cursorNode), outcome.events);
        }
    }
    auto change = [&](RecordNode* n) {
        // A record already in the wanted state lacks the old bit, so it is neither listed nor
        // reported.
        if (!(n->flags & oldBit)) return;
        n->flags = (n->flags & ~oldBit) | newBit;
        SyncRecord(n);
        outcome.changed.Push(n);
        outcome.events.Push({n->record, 0, kind});
    };
    if (node) {
        change(node);
        if (!outcome.changed.empty() && Shown(node)) outcome.firstChangedShown = node;
        return true;
    }
    for (RecordNode* n = store.firstNode; n; n = NextInTree(n)) change(n);
    // Which changed records are shown is decided once all have changed.
    bool passedTop = false;
    // `changed` was filled in this same pre-order, so one index pairs the two. With A, B, C, D and
    // changed {B, D}, `next` becomes 1 at B and 2 at D, which ends the walk.
    uint32_t next = 0;
    for (RecordNode* n = store.firstNode; n && next < outcome.changed.size(); n = NextInTree(n)) {
        // Tested before the match below, so a change to the top record itself does not count as
        // lying before it.
        if (n == store.tops.treeTopNode) passedTop = true;
        if (n != outcome.changed[next]) continue;
        ++next;
        if (!Shown(n)) continue;
        if (!outcome.firstChangedShown) outcome.firstChangedShown = n;
        if (!passedTop && store.tops.treeTopNode) outcome.changedShownBeforeTop = true;
    }
    return true;
}
