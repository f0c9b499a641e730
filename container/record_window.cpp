// The container's record messages: allocation, insertion, removal, freeing, queries, re-reading,
// drawing one record, expanding and collapsing. Each translates its parameters into the record
// store, hands what must be shown to the current view's operations, and then tells the owner what changed,
// checking after every send that the container and the record still exist.
#include <windows.h>

#include <cstddef>

#include "container/container_instance.h"
#include "container/record_draw.h"
#include "container/icon_cache.h"
#include "container/record_ops.h"
#include "container/record_registry.h"
#include "container/record_window.h"
#include "container/view_ops.h"
#include "frame/notify.h"
#include "tarnlib.h"

namespace cs = tarn::container;

// The store's record header is the client's ContainerRecord, byte for byte.
#define TARN_SAME_FIELD(f) static_assert(offsetof(RecordHeader, f) == offsetof(ContainerRecord, f), #f)
// AsRecord, TellOwner and CallClientCompare cast between the two types without copying. A field
// that moves in either one must fail the build here, not misread client memory at run time.
TARN_SAME_FIELD(cb);
TARN_SAME_FIELD(flags);
TARN_SAME_FIELD(x);
TARN_SAME_FIELD(y);
TARN_SAME_FIELD(nextRecord);
TARN_SAME_FIELD(iconText);
TARN_SAME_FIELD(icon);
TARN_SAME_FIELD(miniIcon);
TARN_SAME_FIELD(bitmap);
TARN_SAME_FIELD(miniBitmap);
TARN_SAME_FIELD(treeImages);
TARN_SAME_FIELD(text);
TARN_SAME_FIELD(name);
TARN_SAME_FIELD(treeText);
#undef TARN_SAME_FIELD
static_assert(sizeof(RecordHeader) == sizeof(ContainerRecord));
static_assert(kFullHeaderSize == CT_RECORDSIZE && kShortHeaderSize == CT_SHORTRECORDSIZE);
// OnQueryRecord passes the client's command and order words to QueryRecord untranslated, so the
// store's constants must have the same values as the public ones.
static_assert(CTQ_PARENT == kQueryParent && CTQ_FIRSTCHILD == kQueryFirstChild &&
              CTQ_LASTCHILD == kQueryLastChild && CTQ_FIRST == kQueryFirst && CTQ_LAST == kQueryLast &&
              CTQ_END == kQueryEnd && CTQ_PREV == kQueryPrev && CTQ_NEXT == kQueryNext &&
              CTO_DISPLAY == kOrderDisplay && CTO_ZORDER == kOrderZ && CTZ_BOTTOM == kZOrderBottom);
static_assert(sizeof(RecordInsertInfo) == kInsertInfoSize);

StoreRules RulesOf(ContainerInstance* self, HWND window) {
    const uint32_t style = ContainerStyle(window);
    const uint32_t view = self->info.viewFlags;
    StoreRules rules;
    rules.treeView = (view & cs::kViewTree) != 0;
    rules.multipleSelection = (style & cs::kStyleMultipleSel) != 0;
    // The two selection fields are not opposites: with the extended style alone both are false.
    // With neither style, single selection is true.
    rules.singleSelection = !(style & (cs::kStyleMultipleSel | cs::kStyleExtendedSel));
    rules.shortRecords = (style & cs::kStyleShortRecords) != 0;
    rules.autoArrange = (style & cs::kStyleAutoArrange) != 0;
    rules.viewFlags = view;
    return rules;
}

void TellOwner(ContainerInstance* self, HWND window, const RecordEvents& events) {
    for (const RecordEvent& event : events) {
        // The owner may destroy the container while handling the previous notification, so this
        // test precedes any access to `self`. Comparing the instance as well catches a window that
        // lives on with a different one.
        if (!IsWindow(window) || ContainerOf(window) != self) return;
        // Events name records, not nodes, because an earlier notification may have removed a
        // record and its node may have been reused. Such an event is dropped and the rest still go
        // out.
        RecordNode* node = NodeOf(self->records, event.record);
        if (!node) continue;
        // The owner may read the header while it handles the notification, so the current flags
        // and position are copied into it first.
        SyncRecord(node);
        ContainerRecord* record = reinterpret_cast<ContainerRecord*>(event.record);
        switch (event.kind) {
            case RecordEventKind::Emphasis: {
                EmphasisInfo notice{window, record, static_cast<WORD>(event.changed), 0};
                NotifyOwner(window, CTN_EMPHASIS, reinterpret_cast<LPARAM>(&notice));
                break;
            }
            case RecordEventKind::Collapsed:
                NotifyOwner(window, CTN_COLLAPSED, reinterpret_cast<LPARAM>(record));
                break;
            case RecordEventKind::Expanded:
                NotifyOwner(window, CTN_EXPANDED, reinterpret_cast<LPARAM>(record));
                break;
        }
    }
}

namespace {

RecordHeader* AsRecord(WPARAM value) { return reinterpret_cast<RecordHeader*>(value); }
RecordHeader* const* AsArray(WPARAM value) { return reinterpret_cast<RecordHeader* const*>(value); }

// After records came or went: the count the settings report, and the layouts the views recompute.
void RecordsChanged(ContainerInstance* self) {
    self->info.recordCount = self->records.recordCount;
    self->view.stateFlags &= ~(cs::kLayoutValid | cs::kBoundsValid | cs::kScrollRangesValid |
                               cs::kScrollBarsValid | cs::kTopNodeValid);
}

int32_t CallClientCompare(void* context, RecordHeader* a, RecordHeader* b) {
    // The context is the client's function pointer itself, as OnInsertRecords stores it in the
    // comparer, so no separate context object has to be kept alive. The client's third argument is
    // 0.
    const auto compare = reinterpret_cast<ContainerCompareProc>(context);
    return compare(reinterpret_cast<ContainerRecord*>(a), reinterpret_cast<ContainerRecord*>(b), 0);
}

// Refused while a client callback runs: a sort or filter in progress holds the lists.
LRESULT RemoveAll(ContainerInstance* self, LPARAM flags) {
    if (self->records.callbackDepth) return -1;
    // Images are released while the nodes still exist, since each node holds the list of what it
    // registered in the icon caches.
    ReleaseAllRecordImages(self);
    RemoveAllRecords(self->records, (flags & CTR_FREE) != 0);
    self->info.originX = 0;
    self->info.originY = 0;
    RecordsChanged(self);
    OpsFor(self).ShowRemoveAll(self, (flags & CTR_INVALIDATE) != 0);
    return 0;
}

LRESULT ChangeTree(ContainerInstance* self, WPARAM record, bool expand) {
    CancelEdit(self);
    HWND window = self->window;
    const StoreRules rules = RulesOf(self, window);
    TreeOutcome outcome;
    // Record 0 stands for the whole tree. A refused change returns 0, whereas a change that
    // succeeds with nothing to alter skips the view step and still returns 1.
    if (!ChangeTreeState(self->records, rules, AsRecord(record), expand, outcome)) return 0;
    if (!outcome.changed.empty()) {
        if (record) OpsFor(self).ShowExpansion(self, outcome.changed[0]);
        else OpsFor(self).ShowExpansionAll(self, outcome);
    }
    // Comes last because the owner may destroy the container during a notification; `self` is not
    // touched afterwards.
    TellOwner(self, window, outcome.events);
    return 1;
}

}  // namespace

// ---- handlers ----

LRESULT OnAllocRecords(ContainerInstance* self, WPARAM extra, LPARAM count) {
    const bool shortHeader = (ContainerStyle(self->window) & cs::kStyleShortRecords) != 0;
    // Tested at full width, before the cast to 32 bits could cut a large value down to an
    // acceptable one. The limit also keeps a block's size within the node's 16-bit `blockBytes`:
    // 64000 plus a 96-byte header is 64096.
    if (extra > kMaxExtraBytes) return 0;
    return reinterpret_cast<LRESULT>(AllocateRecords(static_cast<uint32_t>(extra), LOWORD(count), shortHeader));
}

LRESULT OnInsertRecords(ContainerInstance* self, WPARAM first, LPARAM infoParam) {
    CancelEdit(self);
    // Kept in a local because TellOwner must be able to test the window without reading it through
    // `self`.
    HWND window = self->window;
    if (!first || !infoParam) return 0;
    // Copied so that the later steps, which run after client compare calls, do not depend on the
    // caller's structure staying unchanged.
    const RecordInsertInfo info = *reinterpret_cast<const RecordInsertInfo*>(infoParam);
    const StoreRules rules = RulesOf(self, window);
    const InsertRequest request{AsRecord(first), info.cb, info.order,
                                reinterpret_cast<RecordHeader*>(info.parent), info.invalidate,
                                info.zOrder, info.count};
    RecordComparer comparer{CallClientCompare, reinterpret_cast<void*>(self->info.sortCompare)};
    InsertOutcome outcome;
    // Without a compare function a null comparer is passed. A failed insertion returns 0 before
    // the view, the images or the owner hear of it.
    if (!InsertRecords(self->records, rules, request, self->info.sortCompare ? &comparer : nullptr, outcome)) return 0;
    const ViewOps& view = OpsFor(self);
    view.MarkRearrange(self);
    RecordsChanged(self);
    RegisterInsertedImages(self, outcome.firstNew, outcome.count);
    // Taken before the owner is told: a notification may insert or remove records, or destroy the
    // container and `self` with it.
    const LRESULT result = self->records.recordCount;
    // Children are neither laid out nor drawn outside the tree view.
    if (outcome.topLevel || rules.treeView) {
        view.MeasureInserted(self, outcome);
        // Runs after measuring. The view shows the records last, once they have been measured and
        // the position step has run.
        SeedInsertedPositions(self->records, rules, outcome, self->extents.itemBounds.top);
        const bool painted = (self->view.inputFlags & cs::kPaintedOnce) != 0;
        // Showing at once needs the client's request, at least one unfiltered new record and a
        // container that has painted before.
        if (info.invalidate && outcome.anyUnfiltered && painted) view.ShowInserted(self, outcome);
    }
    TellOwner(self, window, outcome.events);
    return result;
}

LRESULT OnRemoveRecords(ContainerInstance* self, WPARAM array, LPARAM countAndFlags) {
    CancelEdit(self);
    HWND window = self->window;
    if (!self->records.firstNode) return 0;
    const StoreRules rules = RulesOf(self, window);
    OpsFor(self).MarkRearrange(self);
    const uint32_t count = LOWORD(countAndFlags);
    // A count of 0 means all records and the array is not looked at. The flags travel in the same
    // parameter, so it is passed on whole.
    if (count == 0) return RemoveAll(self, countAndFlags);
    RemovalOutcome outcome;
    // Removal has two halves. After BeginRemoval the nodes still exist, so their images can be
    // released and the view can work from the outcome; CompleteRemoval then finishes the job. A
    // refusal returns -1 before either step.
    if (BeginRemoval(self->records, rules, AsArray(array), count, outcome) != 1) return -1;
    if (cs::DrawsIcons(self->info.viewFlags)) {
        for (RecordNode* node : outcome.nodes) ReleaseSubtreeImages(self, node);
    }
    OpsFor(self).ShowRemoval(self, outcome, (countAndFlags & CTR_INVALIDATE) != 0);
    CompleteRemoval(self->records, outcome, (countAndFlags & CTR_FREE) != 0);
    RecordsChanged(self);
    // Read before TellOwner, which may end with the container destroyed.
    const LRESULT result = self->records.recordCount;
    TellOwner(self, window, outcome.events);
    return result;
}

LRESULT OnQueryRecord(ContainerInstance* self, WPARAM record, LPARAM commandAndOrder) {
    RecordNode* found = nullptr;
    const int answer = QueryRecord(self->records, AsRecord(record), LOWORD(commandAndOrder),
                                   HIWORD(commandAndOrder), &found);
    // Three answers are kept apart: -1 for a failed query, 0 when there is no such record,
    // otherwise the record's address.
    if (answer < 0) return -1;
    if (!found) return 0;
    // The client reads the header straight from the returned pointer, so it is brought up to date
    // first.
    SyncRecord(found);
    return reinterpret_cast<LRESULT>(found->record);
}

LRESULT OnFreeRecords(ContainerInstance*, WPARAM array, LPARAM count) {
    // No store is passed: the array goes straight to FreeRecords, and this container's lists are
    // not consulted here.
    return FreeRecords(AsArray(array), LOWORD(count)) ? 1 : 0;
}

LRESULT OnQueryRecordInfo(ContainerInstance* self, WPARAM array, LPARAM count) {
    return QueryRecordInfo(self->records, AsArray(array), LOWORD(count)) ? 1 : 0;
}

LRESULT OnInvalidateRecord(ContainerInstance* self, WPARAM array, LPARAM countAndBits) {
    CancelEdit(self);
    HWND window = self->window;
    const uint32_t count = LOWORD(countAndBits);
    PodArray<RecordNode*> nodes;
    if (!RereadRecords(self->records, RulesOf(self, window), AsArray(array), count, nodes)) return 0;
    // Images are refreshed before the view is called, so that it works with the icons the records
    // name now. The view learns separately whether all records were meant, since `nodes` is a
    // plain list either way.
    RefreshRecordImages(self, nodes);
    return OpsFor(self).InvalidateRecords(self, nodes, count == 0, HIWORD(countAndBits));
}

LRESULT OnDrawRecord(ContainerInstance* self, WPARAM record, LPARAM) {
    CancelEdit(self);
    RecordNode* node = NodeOf(self->records, AsRecord(record));
    // An address that is not one of this container's records ends here with 0, the same answer as
    // a failed drawing.
    if (!node) return 0;
    return OpsFor(self).DrawRecord(self, node);
}

// Expanding and collapsing share ChangeTree, so edit cancelling, view update and notifications
// follow the same order in both directions.
LRESULT OnExpandTree(ContainerInstance* self, WPARAM record, LPARAM) { return ChangeTree(self, record, true); }
LRESULT OnCollapseTree(ContainerInstance* self, WPARAM record, LPARAM) { return ChangeTree(self, record, false); }
