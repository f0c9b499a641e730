// The column store: column blocks and their registry, the chain of one container, its visible
// chain and the column pointers the container keeps.
#include "container/column_store.h"

#include <cstdlib>
#include <mutex>

namespace {

// The hidden header in front of every descriptor. In the 32-bit layout it is 20 bytes: next,
// nextVisible, two reserved words (here: the previous column and the holding container), the
// measured width and a reserved half-word (here: bookkeeping marks).
struct ColumnHeader {
    ColumnDescriptor* next;         // next column in container order
    ColumnDescriptor* nextVisible;  // next column without kColumnInvisible
    ColumnDescriptor* prev;         // previous column in container order
    const ColumnStore* owner;       // the container holding the column, 0 when not inserted
    // Pixels; EffectiveColumnWidth falls back to it when the client leaves the low 16 bits of
    // width at 0.
    uint16_t measuredWidth;
    // kIconsRegistered stays set for as long as the icons are registered; kInBatch is set only
    // while CheckBatch runs.
    uint16_t marks;
};

// AllocColumns gets the whole block from one calloc and hands out the address of `column`; the
// header sits at a fixed distance before it, so the block is freed through BlockOf, never through
// the descriptor's own address.
struct ColumnBlock {
    ColumnHeader header;
    ColumnDescriptor column;
};

// The sum for 32 bits: four 4-byte pointers and two half-words make 20, and the 32-byte descriptor
// brings the block to 52.
static_assert(sizeof(void*) != 4 || (sizeof(ColumnHeader) == 20 && offsetof(ColumnBlock, column) == 20 &&
                                     sizeof(ColumnBlock) == 52 && sizeof(ColumnDescriptor) == 32),
              "32-bit column block layout");

constexpr uint16_t kIconsRegistered = 0x1;  // the column's icons are in the icon cache
constexpr uint16_t kInBatch = 0x2;          // met while walking the batch being inserted

// Plain address arithmetic with no check: the result means something only for a descriptor that
// came from AllocColumns, so a client pointer must pass a registry or index lookup first.
ColumnBlock* BlockOf(const ColumnDescriptor* column) {
    return reinterpret_cast<ColumnBlock*>(reinterpret_cast<uintptr_t>(column) - offsetof(ColumnBlock, column));
}
ColumnHeader& HeaderOf(const ColumnDescriptor* column) { return BlockOf(column)->header; }

// Every block this library allocated and has not freed; shared by all containers of the process,
// which may run on different threads.
tarn::PointerSet gRegistry;
// Guards the set alone, not headers or stores. It is not recursive, so code holding it must not
// call IsAllocatedColumn or ReleaseBlock.
std::mutex gRegistryLock;

bool ShowsIcons(const ColumnDescriptor* column) {
    return (column->dataFlags & kColumnHandle) || (column->titleFlags & kColumnHandle);
}

// True also when there is nothing to do: no handle shown, no hook, or icons already registered.
// The mark is set only after the hook succeeds, so a failed column is not released later.
bool RegisterIcons(ColumnDescriptor* column, const ColumnIconHooks& hooks) {
    ColumnHeader& h = HeaderOf(column);
    if (!ShowsIcons(column) || !hooks.registerIcons || (h.marks & kIconsRegistered)) return true;
    if (!hooks.registerIcons(hooks.context, *column)) return false;
    h.marks |= kIconsRegistered;
    return true;
}

// Goes by the mark and not by the flags, which the client may have changed since registration.
// This keeps every release paired with one registration.
void ReleaseIcons(ColumnDescriptor* column, const ColumnIconHooks& hooks) {
    ColumnHeader& h = HeaderOf(column);
    if (!(h.marks & kIconsRegistered)) return;
    h.marks &= ~kIconsRegistered;
    if (hooks.releaseIcons) hooks.releaseIcons(hooks.context, *column);
}

// The address leaves the registry before the memory is freed. The other way round, another thread
// could be given the same address by calloc and register it, and the Erase here would then drop
// that live block's entry.
void ReleaseBlock(ColumnDescriptor* column) {
    {
        std::lock_guard<std::mutex> lock(gRegistryLock);
        gRegistry.Erase(column);
    }
    std::free(BlockOf(column));
}

// The visible column after `column` in container order, reading the flags as they are now.
ColumnDescriptor* FollowingVisible(const ColumnDescriptor* column) {
    // Walks the full chain rather than nextVisible, because RemoveColumns unlinks several columns
    // before one rebuild, and until then nextVisible may still lead to a column already taken out.
    ColumnDescriptor* c = HeaderOf(column).next;
    while (c && (c->dataFlags & kColumnInvisible)) c = HeaderOf(c).next;
    return c;
}

// Takes a column of the chain out, moving every column pointer of the store off it.
void UnlinkColumn(ColumnStore& store, ColumnDescriptor* column, const ColumnIconHooks& hooks) {
    // The column must be in this store's chain. The store's pointers are moved first, since
    // FollowingVisible still needs h.next, which is cleared further down. The visible chain is
    // left stale; the caller runs RebuildVisibleColumns afterwards.
    ColumnHeader& h = HeaderOf(column);
    if (store.leftFirstShownColumn == column) store.leftFirstShownColumn = nullptr;
    if (store.rightFirstShownColumn == column) store.rightFirstShownColumn = FollowingVisible(column);
    if (store.leftLastShownColumn == column) store.leftLastShownColumn = nullptr;
    if (store.rightLastShownColumn == column) store.rightLastShownColumn = nullptr;
    // Without its split column the view has no left half to end, so both pointers go together.
    if (store.splitColumn == column) {
        store.splitColumn = nullptr;
        store.leftHalfLastColumn = nullptr;
    }
    if (store.emphasisColumn == column) store.emphasisColumn = nullptr;
    if (store.firstVisibleColumn == column) store.firstVisibleColumn = FollowingVisible(column);
    if (store.leftHalfLastColumn == column) store.leftHalfLastColumn = nullptr;  // rebuilt below

    // A missing neighbour means the column was at that end of the chain, so the store's own first
    // or last pointer takes the change instead.
    if (h.prev) HeaderOf(h.prev).next = h.next;
    else store.columnList = h.next;
    if (h.next) HeaderOf(h.next).prev = h.prev;
    else store.lastColumn = h.prev;

    // The links and owner are cleared so that the block can be inserted again or freed;
    // FreeColumns and CheckBatch both refuse a column whose owner is set.
    ReleaseIcons(column, hooks);
    h.next = h.nextVisible = h.prev = nullptr;
    h.owner = nullptr;
    // From here on Contains is false for this column, which is how RemoveColumns skips a second
    // listing of it.
    store.index.Erase(column);
    --store.columnCount;
}

// Visits just the columns that were marked, so a chain that turned out short or foreign is not
// followed past its last checked column.
void ClearBatchMarks(ColumnDescriptor* first, uint32_t walked) {
    ColumnDescriptor* c = first;
    for (uint32_t i = 0; i < walked && c; ++i, c = c->nextColumn) HeaderOf(c).marks &= ~kInBatch;
}

// Checks the batch; returns its last column, or 0 when one column is unusable.
ColumnDescriptor* CheckBatch(ColumnDescriptor* first, uint32_t count) {
    ColumnDescriptor* c = first;
    ColumnDescriptor* last = nullptr;
    uint32_t walked = 0;
    // Each pointer is looked up in the registry before its header is read. For count 3 and a chain
    // A, B, A the third step finds A already marked and stops with walked 2; the marks of A and B
    // are cleared and the result is 0.
    for (; walked < count; ++walked) {
        if (!c || !IsAllocatedColumn(c)) break;  // short chain, or not a block of ours
        ColumnHeader& h = HeaderOf(c);
        if (h.owner || (h.marks & kInBatch)) break;  // held by a container, or a duplicate
        h.marks |= kInBatch;
        last = c;
        // The last column's nextColumn is not followed, so it may hold anything.
        if (walked + 1 < count) c = c->nextColumn;
    }
    ClearBatchMarks(first, walked);
    return walked == count ? last : nullptr;
}

void RemoveAllColumns(ColumnStore& store, bool freeBlocks, const ColumnIconHooks& hooks) {
    // The store is emptied first and the old chain is then walked from this saved head.
    ColumnDescriptor* c = store.columnList;
    store.columnList = store.lastColumn = store.firstVisibleColumn = nullptr;
    store.leftHalfLastColumn = store.leftFirstShownColumn = store.rightFirstShownColumn = nullptr;
    store.leftLastShownColumn = store.rightLastShownColumn = nullptr;
    store.splitColumn = store.emphasisColumn = nullptr;
    store.columnCount = 0;
    store.index.Release();
    while (c) {
        ColumnHeader& h = HeaderOf(c);
        // Read before the header is cleared and the block possibly freed.
        ColumnDescriptor* next = h.next;
        ReleaseIcons(c, hooks);
        h.next = h.nextVisible = h.prev = nullptr;
        h.owner = nullptr;
        if (freeBlocks) ReleaseBlock(c);
        c = next;
    }
}

}  // namespace

// For blocks not yet in the registry, linked only through nextColumn. It takes no lock, because
// AllocColumns also calls it while holding gRegistryLock, where ReleaseBlock would deadlock.
static void FreeUnregisteredChain(ColumnDescriptor* first) {
    while (first) {
        ColumnDescriptor* next = first->nextColumn;
        std::free(BlockOf(first));
        first = next;
    }
}

ColumnDescriptor* AllocColumns(uint32_t count) {
    if (count == 0) return nullptr;
    ColumnDescriptor* first = nullptr;
    ColumnDescriptor* last = nullptr;
    for (uint32_t i = 0; i < count; ++i) {
        // Zeroed memory gives a header with no links, no owner and no marks, the state CheckBatch
        // expects of a new column.
        auto* block = static_cast<ColumnBlock*>(std::calloc(1, sizeof(ColumnBlock)));
        if (!block) {
            FreeUnregisteredChain(first);
            return nullptr;
        }
        block->column.cb = kColumnDescriptorSize;
        if (last) last->nextColumn = &block->column;
        else first = &block->column;
        last = &block->column;
    }
    std::lock_guard<std::mutex> lock(gRegistryLock);
    // Room for the whole batch is secured before the first entry is added, so running out of
    // memory leaves no part of the batch registered.
    if (!gRegistry.ReserveMore(count)) {
        FreeUnregisteredChain(first);
        return nullptr;
    }
    for (ColumnDescriptor* c = first; c; c = c->nextColumn) gRegistry.AddNew(c);  // room reserved
    return first;
}

bool IsAllocatedColumn(const void* column) {
    std::lock_guard<std::mutex> lock(gRegistryLock);
    return gRegistry.Contains(column);
}

bool IsInsertedColumn(const void* column) {
    // The order matters: the header may be read only once the registry has confirmed the block.
    return IsAllocatedColumn(column) && HeaderOf(static_cast<const ColumnDescriptor*>(column)).owner;
}

bool FreeColumns(ColumnDescriptor* const* columns, uint32_t count) {
    if (!columns || count == 0) return false;
    for (uint32_t i = 0; i < count; ++i) {
        ColumnDescriptor* c = columns[i];
        // Entries before the refused one stay freed. For A, B, A the first two are freed, and the
        // third fails because A's address has left the registry.
        if (!IsAllocatedColumn(c) || HeaderOf(c).owner) return false;
        ReleaseBlock(c);
    }
    return true;
}

uint32_t InsertColumns(ColumnStore& store, ColumnDescriptor* first, const ColumnInsertBlock* info,
                       bool drawIcons, const ColumnIconHooks& hooks) {
    if (!first || !info || info->cb != kColumnInsertBlockSize || info->count == 0) return 0;
    uint32_t count = info->count;
    // All checks and everything that can fail come before linking, so an early return leaves the
    // chain as it was.
    ColumnDescriptor* last = CheckBatch(first, count);
    if (!last) return 0;

    ColumnDescriptor* after = nullptr;  // 0: before all columns
    if (store.columnList) {
        if (info->insertAfter == kColumnEnd) after = store.lastColumn;
        else if (info->insertAfter != kColumnFirst) {
            // The client's pointer is only compared through the index, not followed, until it is
            // known to be in this chain. With an empty chain insertAfter is not looked at.
            after = reinterpret_cast<ColumnDescriptor*>(info->insertAfter);
            if (!store.Contains(after)) return 0;
        }
    }
    // Done before the icons are registered, so a lack of memory needs no undoing; a later failure
    // leaves only spare room behind.
    if (!store.index.ReserveMore(count)) return 0;

    if (drawIcons) {
        ColumnDescriptor* c = first;
        for (uint32_t i = 0; i < count; ++i, c = c->nextColumn) {
            if (RegisterIcons(c, hooks)) continue;
            // Gives back the columns before the failing one; that one holds no registration.
            for (ColumnDescriptor* r = first; r != c; r = r->nextColumn) ReleaseIcons(r, hooks);
            return 0;
        }
    }

    // Chain the batch through the hidden links, then put it after `after`.
    ColumnDescriptor* prev = nullptr;
    for (ColumnDescriptor* c = first;; c = c->nextColumn) {
        ColumnHeader& h = HeaderOf(c);
        h.prev = prev;
        h.owner = &store;
        store.index.AddNew(c);  // room reserved, the batch checked free of duplicates
        // Stops before copying the last column's nextColumn, which is not part of the batch; its
        // link is set to the successor below.
        if (c == last) break;
        h.next = c->nextColumn;
        prev = c;
    }
    // Must be read before after's link is overwritten, or the rest of the chain would be lost.
    ColumnDescriptor* successor = after ? HeaderOf(after).next : store.columnList;
    HeaderOf(last).next = successor;
    last->nextColumn = successor;
    if (successor) HeaderOf(successor).prev = last;
    else store.lastColumn = last;
    HeaderOf(first).prev = after;
    if (after) {
        HeaderOf(after).next = first;
        after->nextColumn = first;
    } else {
        store.columnList = first;
    }

    store.columnCount += count;
    RebuildVisibleColumns(store);
    // Only the low 16 bits are returned: 65,540 columns would give 4.
    return store.columnCount & 0xFFFF;
}

ColumnRemoval RemoveColumns(ColumnStore& store, ColumnDescriptor* const* columns, uint32_t count,
                            bool freeBlocks, bool checkPointers, const ColumnIconHooks& hooks) {
    // Comes before the array check, so an empty store answers 0 even for a null array.
    if (store.columnCount == 0) return {0, false};
    if (count == 0) {
        RemoveAllColumns(store, freeBlocks, hooks);
        return {0, true};
    }
    if (!columns) return {-1, false};
    // Checks every entry before the first is unlinked, so a refusal changes nothing. A column
    // listed twice passes here and is skipped below.
    if (checkPointers)
        for (uint32_t i = 0; i < count; ++i)
            if (!store.Contains(columns[i])) return {-1, false};

    // The unlinked columns wait for freeing in a chain through their (now unused) prev link.
    ColumnDescriptor* pending = nullptr;
    bool removedAny = false;
    for (uint32_t i = 0; i < count; ++i) {
        ColumnDescriptor* c = columns[i];
        if (!store.Contains(c)) continue;  // foreign, or listed twice
        UnlinkColumn(store, c, hooks);
        removedAny = true;
        if (freeBlocks) {
            // UnlinkColumn has just cleared prev, so the link can carry the list without any
            // allocation.
            HeaderOf(c).prev = pending;
            pending = c;
        }
    }
    while (pending) {
        ColumnDescriptor* next = HeaderOf(pending).prev;
        ReleaseBlock(pending);
        pending = next;
    }
    // One rebuild serves all removals and replaces the visible links that UnlinkColumn left stale.
    if (removedAny) RebuildVisibleColumns(store);
    return {static_cast<int32_t>(store.columnCount), removedAny};
}

intptr_t QueryColumn(const ColumnStore& store, const void* column, uint32_t command) {
    // First and last ignore `column`; the other commands look it up before reading its header. An
    // unknown command gives -1.
    if (command == kColumnFirst) return reinterpret_cast<intptr_t>(store.columnList);
    if (command == kColumnLast) return reinterpret_cast<intptr_t>(store.lastColumn);
    if (command != kColumnPrev && command != kColumnNext && command != kColumnWidth) return -1;
    if (!column || !store.Contains(column)) return -1;
    const auto* c = static_cast<const ColumnDescriptor*>(column);
    if (command == kColumnPrev) return reinterpret_cast<intptr_t>(HeaderOf(c).prev);
    if (command == kColumnNext) return reinterpret_cast<intptr_t>(HeaderOf(c).next);
    return EffectiveColumnWidth(c);
}

void RebuildVisibleColumns(ColumnStore& store) {
    ColumnDescriptor* lastVisible = nullptr;
    ColumnDescriptor* leftHalfLast = nullptr;
    bool splitMet = false;
    store.firstVisibleColumn = nullptr;
    for (ColumnDescriptor* c = store.columnList; c; c = HeaderOf(c).next) {
        if (c->dataFlags & kColumnInvisible) {
            HeaderOf(c).nextVisible = nullptr;
            if (store.leftFirstShownColumn == c) store.leftFirstShownColumn = nullptr;
            if (store.rightFirstShownColumn == c) store.rightFirstShownColumn = nullptr;
        } else {
            if (lastVisible) HeaderOf(lastVisible).nextVisible = c;
            else store.firstVisibleColumn = c;
            lastVisible = c;
        }
        // leftHalfLast follows the last visible column up to and including the split column, then
        // stays fixed. For A, B (invisible), C with the split at B it stays A; if A were invisible
        // too, it would be 0.
        if (!splitMet) {
            leftHalfLast = lastVisible;
            splitMet = (c == store.splitColumn);
        }
    }
    if (lastVisible) HeaderOf(lastVisible).nextVisible = nullptr;
    store.leftHalfLastColumn = (store.splitColumn && splitMet) ? leftHalfLast : nullptr;
}

bool SetSplitColumn(ColumnStore& store, const void* column) {
    if (column && !store.Contains(column)) return false;
    auto* c = static_cast<ColumnDescriptor*>(const_cast<void*>(column));
    // When the column is invisible, the rebuild below replaces leftHalfLastColumn with the nearest
    // visible one before it. A null column ends the split.
    store.splitColumn = c;
    store.leftHalfLastColumn = c;
    store.leftFirstShownColumn = store.rightFirstShownColumn = nullptr;
    store.leftLastShownColumn = store.rightLastShownColumn = nullptr;
    RebuildVisibleColumns(store);
    return true;
}

bool SetEmphasisColumn(ColumnStore& store, const void* column) {
    if (column && !store.Contains(column)) return false;
    store.emphasisColumn = static_cast<ColumnDescriptor*>(const_cast<void*>(column));
    return true;
}

// Calling it again after a failure goes on where it stopped, since marked columns are passed over.
bool RegisterAllColumnIcons(ColumnStore& store, const ColumnIconHooks& hooks) {
    for (ColumnDescriptor* c = store.columnList; c; c = HeaderOf(c).next)
        if (!RegisterIcons(c, hooks)) return false;
    return true;
}

void ReleaseAllColumnIcons(ColumnStore& store, const ColumnIconHooks& hooks) {
    for (ColumnDescriptor* c = store.columnList; c; c = HeaderOf(c).next) ReleaseIcons(c, hooks);
}

void DestroyColumns(ColumnStore& store, const ColumnIconHooks& hooks) {
    // Leaves the store empty and its pointers null, so it can be filled again.
    RemoveAllColumns(store, true, hooks);
}

ColumnDescriptor* NextColumn(const ColumnDescriptor* column) { return HeaderOf(column).next; }
// As of the last rebuild; 0 for the last visible column and for an invisible one.
ColumnDescriptor* NextVisibleColumn(const ColumnDescriptor* column) { return HeaderOf(column).nextVisible; }
uint16_t MeasuredWidth(const ColumnDescriptor* column) { return HeaderOf(column).measuredWidth; }
void SetMeasuredWidth(ColumnDescriptor* column, uint16_t width) { HeaderOf(column).measuredWidth = width; }

uint16_t EffectiveColumnWidth(const ColumnDescriptor* column) {
    // The high half of width is ignored: 0x10050 gives 80, while 0x10000 counts as 0 and gives the
    // measured width.
    uint16_t width = static_cast<uint16_t>(column->width & 0xFFFF);
    return width ? width : HeaderOf(column).measuredWidth;
}
