// Filtering: the client's filter decides for every record of the tree, in pre-order, whether it is
// shown. Hiding a record moves the cursor and the views' first-shown records off it; the filter bit
// itself is never reported to the owner.
#include "container/sort_filter_search.h"

namespace {

bool Keeps(RecordStore& store, const RecordFilter& filter, RecordNode* node) {
    SyncRecord(node);
    ++store.callbackDepth;
    const int32_t keep = filter.keep(filter.context, node->record);
    --store.callbackDepth;
    return keep != 0;
}

void Show(RecordNode* node) {
    node->flags &= ~kRecordFiltered;
    SyncRecord(node);
}

void Hide(RecordStore& store, const StoreRules& rules, RecordNode* node, RecordEvents& events) {
    node->flags |= kRecordFiltered;
    SyncRecord(node);
    MoveCursorOffSubtree(store, rules, node, events);
    MoveTopCachesOff(store, rules, node);
}

// The first shown record from the top takes the cursor bit alone.
void GiveCursorToFirstShown(RecordStore& store, const StoreRules& rules, RecordEvents& events) {
    RecordNode* node = store.firstNode;
    if (node && IsFiltered(node)) node = NextShown(node, rules.treeView);
    if (!node) return;
    node->flags |= kRecordCursored;
    store.cursorNode = node;
    events.Push({node->record, kRecordCursored, RecordEventKind::Emphasis});
}

// The cursor may pass over several records on its way (each one it reaches may be hidden next); the
// owner hears only of the record where it ends.
void ReportWhereTheCursorEnds(const RecordStore& store, const RecordEvents& moves, RecordEvents& events) {
    if (moves.empty() || !store.cursorNode) return;
    const RecordEvent& last = moves[moves.size() - 1];
    if (last.record == store.cursorNode->record) events.Push(last);
}

}  // namespace

FilterResult FilterRecords(RecordStore& store, const StoreRules& rules, const RecordFilter* filter,
                           FilterOutcome& outcome) {
    if (store.callbackDepth) return FilterResult::Refused;
    if (!store.firstNode) return FilterResult::Unchanged;
    RecordEvents moves;
    // The lists cannot change while the filter runs, so the walk may go on from the node it asked.
    for (RecordNode* node = store.firstNode; node; node = NextInTree(node)) {
        const bool keep = !filter || Keeps(store, *filter, node);
        if (keep && IsFiltered(node)) {
            Show(node);
            outcome.changed = true;
        } else if (!keep && !IsFiltered(node)) {
            Hide(store, rules, node, moves);
            outcome.changed = true;
        }
    }
    ReportWhereTheCursorEnds(store, moves, outcome.events);
    if (outcome.changed && !store.cursorNode) GiveCursorToFirstShown(store, rules, outcome.events);
    return filter || outcome.changed ? FilterResult::Done : FilterResult::Unchanged;
}
