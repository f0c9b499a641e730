// Column messages of the container: allocation, insertion, queries, removal, freeing and
// invalidation of detail columns (see column_window.h).
#include <cstddef>

#include "container/column_store.h"
#include "container/column_window.h"
#include "container/container_instance.h"
#include "container/icon_cache.h"
#include "container/record_draw.h"
#include "container/view_ops.h"
#include "container/container_settings.h"
#include "tarnlib.h"

namespace cs = tarn::container;

// The store reads the client's blocks through its own declarations of them.
#define TARN_SAME_COLUMN_FIELD(type, mirror, field)                                            \
    static_assert(offsetof(type, field) == offsetof(mirror, field) &&                         \
                      sizeof(static_cast<type*>(nullptr)->field) == sizeof(static_cast<mirror*>(nullptr)->field), \
                  #type "." #field)
// The handlers below cast client pointers straight to the store's types, with no copy in between.
// Equal sizes and field offsets are what make that work, so a change to one declaration must be
// made in the other too.
static_assert(sizeof(ColumnInfo) == sizeof(ColumnDescriptor), "ColumnInfo size");
TARN_SAME_COLUMN_FIELD(ColumnInfo, ColumnDescriptor, cb);
TARN_SAME_COLUMN_FIELD(ColumnInfo, ColumnDescriptor, dataFlags);
TARN_SAME_COLUMN_FIELD(ColumnInfo, ColumnDescriptor, titleFlags);
TARN_SAME_COLUMN_FIELD(ColumnInfo, ColumnDescriptor, titleData);
TARN_SAME_COLUMN_FIELD(ColumnInfo, ColumnDescriptor, dataOffset);
TARN_SAME_COLUMN_FIELD(ColumnInfo, ColumnDescriptor, userData);
TARN_SAME_COLUMN_FIELD(ColumnInfo, ColumnDescriptor, nextColumn);
TARN_SAME_COLUMN_FIELD(ColumnInfo, ColumnDescriptor, width);
static_assert(sizeof(ColumnInsertInfo) == sizeof(ColumnInsertBlock), "ColumnInsertInfo size");
TARN_SAME_COLUMN_FIELD(ColumnInsertInfo, ColumnInsertBlock, cb);
TARN_SAME_COLUMN_FIELD(ColumnInsertInfo, ColumnInsertBlock, insertAfter);
TARN_SAME_COLUMN_FIELD(ColumnInsertInfo, ColumnInsertBlock, invalidate);
TARN_SAME_COLUMN_FIELD(ColumnInsertInfo, ColumnInsertBlock, count);
static_assert(kColumnInsertBlockSize == sizeof(ColumnInsertInfo), "insert block size");
// OnQueryColumn passes the client's command on unchanged, and insertAfter is compared with these
// values directly, so the two sets of numbers must agree.
static_assert(CTQ_FIRST == kColumnFirst && CTQ_LAST == kColumnLast && CTQ_END == kColumnEnd &&
                  CTQ_PREV == kColumnPrev && CTQ_NEXT == kColumnNext && CTQ_WIDTH == kColumnWidth,
              "query commands");
// The store tests the flags in the client's own descriptors, again without translating them.
static_assert(CTC_RIGHT == kColumnRight && CTC_CENTER == kColumnCenter && CTC_TOP == kColumnTop &&
                  CTC_BOTTOM == kColumnBottom && CTC_INVISIBLE == kColumnInvisible &&
                  CTC_HANDLE == kColumnHandle && CTC_VSEPARATOR == kColumnVSeparator &&
                  CTC_HSEPARATOR == kColumnHSeparator && CTC_STRING == kColumnString &&
                  CTC_OWNERDRAW == kColumnOwnerDraw && CTC_DATE == kColumnDate &&
                  CTC_TIME == kColumnTime && CTC_READONLY == kColumnReadOnly &&
                  CTC_TITLEREADONLY == kColumnTitleReadOnly && CTC_NUMBER == kColumnNumber,
              "column flags");

// The visible chain is rebuilt in every view, so it is current when the detail view is chosen
// later; only the detail view has layout to drop and something to repaint.
int InvalidateColumns(ContainerInstance* self) {
    RebuildVisibleColumns(self->columns);
    if (cs::IsDetailView(self->info.viewFlags)) {
        // Clears just the results that depend on columns; other flags, such as kTextMeasured and
        // kTopNodeValid, keep their state.
        self->view.stateFlags &= ~(cs::kLayoutValid | cs::kScrollPosValid | cs::kTitleLaidOut |
                                   cs::kScrollRangesValid | cs::kScrollBarsValid |
                                   cs::kDetailWindowsPlaced | cs::kColumnTitlesMeasured);
        RepaintAll(self, false, false);
    }
    return 1;
}

namespace {

ColumnDescriptor* const* ColumnArray(WPARAM wParam) {
    return reinterpret_cast<ColumnDescriptor* const*>(wParam);
}

// Read from the window at each call, so a style change takes effect with the next removal.
bool ChecksPointers(const ContainerInstance* self) {
    return ContainerStyle(self->window) & cs::kStyleCheckPointers;
}

}  // namespace

LRESULT OnAllocColumns(ContainerInstance*, WPARAM wParam, LPARAM) {
    // Only the low word counts: 0x10002 asks for 2 columns. The new blocks belong to no container
    // yet, so the instance is not needed.
    return reinterpret_cast<LRESULT>(AllocColumns(LOWORD(wParam)));
}

LRESULT OnFreeColumns(ContainerInstance* self, WPARAM wParam, LPARAM lParam) {
    // An open edit is ended before any block is freed, even if the request is then refused.
    CancelEdit(self);
    return FreeColumns(ColumnArray(wParam), LOWORD(lParam)) ? 1 : 0;
}

LRESULT OnInsertColumns(ContainerInstance* self, WPARAM wParam, LPARAM lParam) {
    CancelEdit(self);
    auto* first = reinterpret_cast<ColumnDescriptor*>(wParam);
    const auto* info = reinterpret_cast<const ColumnInsertBlock*>(lParam);
    // Success is judged by the column count, not by the result, which holds only the low 16 bits
    // of the count.
    uint32_t before = self->columns.columnCount;
    uint32_t result = InsertColumns(self->columns, first, info, cs::DrawsIcons(self->info.viewFlags),
                                    ColumnIconHooksFor(self));
    // A changed count means InsertColumns accepted `info`, so it cannot be null here. Without
    // `invalidate` the visible chain is already rebuilt, but layout and screen stay as they are.
    if (self->columns.columnCount != before && info->invalidate) InvalidateColumns(self);
    return result;
}

LRESULT OnRemoveColumns(ContainerInstance* self, WPARAM wParam, LPARAM lParam) {
    CancelEdit(self);
    // The low word of lParam is the count, where 0 means every column; the CTR_ flags are tested
    // in the same lParam.
    uint32_t count = LOWORD(lParam);
    ColumnRemoval removal = RemoveColumns(self->columns, ColumnArray(wParam), count,
                                          (lParam & CTR_FREE) != 0, ChecksPointers(self),
                                          ColumnIconHooksFor(self));
    // False for an empty store, a refused request or a list with no column of this chain; then
    // neither layout nor the top row is touched.
    if (removal.removedAny) {
        if (count == 0) self->records.tops.detailTopNode = nullptr;  // no columns, no rows shown
        // Runs after the top row is reset, so the repaint already sees the new state.
        if (lParam & CTR_INVALIDATE) InvalidateColumns(self);
    }
    return removal.result;
}

LRESULT OnQueryColumn(ContainerInstance* self, WPARAM wParam, LPARAM lParam) {
    // A plain lookup that changes nothing, so an open edit is left alone.
    return QueryColumn(self->columns, reinterpret_cast<const void*>(wParam), LOWORD(lParam));
}

LRESULT OnInvalidateColumns(ContainerInstance* self, WPARAM, LPARAM) {
    CancelEdit(self);
    return InvalidateColumns(self);
}

