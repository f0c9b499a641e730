// The container's column store: the column chain, the visible-column chain, the column count, the
// split and emphasis columns and the shown-column bookkeeping of the detail halves, with the
// allocation, insertion, removal, freeing and queries of columns. Platform-free.
//
// Columns are the client's blocks: the library allocates each as one block, a hidden header followed
// by the 32-byte descriptor the client sees, and links the descriptors into a container's chain
// without copying them. A client pointer is never followed before it has been found in the
// process-wide registry of blocks this library allocated (for allocation state) or in the
// container's own index (for membership); both lookups take constant time.
//
// ColumnStore is valid when all zero (it may live in zero-filled instance memory); DestroyColumns
// gives back everything it holds.
#pragma once
#include <cstddef>
#include <cstdint>

#include "frame/pointer_map.h"

// The client-visible column descriptor, as the public header's ColumnInfo (the DLL checks that both
// layouts agree).
struct ColumnDescriptor {
    uint32_t cb;          // 32
    uint32_t dataFlags;   // kind, alignment and options of the cells
    uint32_t titleFlags;  // alignment and options of the title
    const void* titleData;  // title text, or an icon or bitmap handle with kColumnHandle
    uint32_t dataOffset;  // byte offset of the cell value from the start of each record
    uintptr_t userData;   // the client's
    ColumnDescriptor* nextColumn;  // client chain of a batch
    uint32_t width;       // low 16 bits: content width in pixels, 0 = measured
};

// The insert block of CTM_INSERTCOLUMNS, as the public header's ColumnInsertInfo.
struct ColumnInsertBlock {
    uint32_t cb;            // kColumnInsertBlockSize
    uintptr_t insertAfter;  // kColumnFirst, kColumnEnd or an inserted column
    uint32_t invalidate;    // nonzero: full column invalidation after the insert
    uint16_t count;
    uint16_t reserved;
};

// 32 and 16 bytes in the 32-bit layout, 56 and 24 in the 64-bit one.
constexpr uint32_t kColumnDescriptorSize = sizeof(ColumnDescriptor);
constexpr uint32_t kColumnInsertBlockSize = sizeof(ColumnInsertBlock);
static_assert(sizeof(void*) != 4 || (kColumnDescriptorSize == 32 && kColumnInsertBlockSize == 16));

// Data and title flags.
constexpr uint32_t kColumnRight = 0x00000002;
constexpr uint32_t kColumnCenter = 0x00000004;
constexpr uint32_t kColumnTop = 0x00000008;
constexpr uint32_t kColumnBottom = 0x00000020;
constexpr uint32_t kColumnInvisible = 0x00000040;
constexpr uint32_t kColumnHandle = 0x00000100;
constexpr uint32_t kColumnVSeparator = 0x00000200;
constexpr uint32_t kColumnHSeparator = 0x00000400;
constexpr uint32_t kColumnString = 0x00000800;
constexpr uint32_t kColumnOwnerDraw = 0x00001000;
constexpr uint32_t kColumnDate = 0x00002000;
constexpr uint32_t kColumnTime = 0x00004000;
constexpr uint32_t kColumnReadOnly = 0x00008000;
constexpr uint32_t kColumnTitleReadOnly = 0x00010000;
constexpr uint32_t kColumnNumber = 0x00020000;

// Query commands and insert positions.
constexpr uint32_t kColumnFirst = 0x10;
constexpr uint32_t kColumnLast = 0x20;
constexpr uint32_t kColumnEnd = 0x40;
constexpr uint32_t kColumnPrev = 0x80;
constexpr uint32_t kColumnNext = 0x100;
constexpr uint32_t kColumnWidth = 0x200;

// Registration of the icons a column shows (its handle cells and its handle title) in the icon
// cache. Each column whose icons were registered is released exactly once when it leaves the chain.
// Null functions: nothing to register.
struct ColumnIconHooks {
    void* context;
    bool (*registerIcons)(void* context, const ColumnDescriptor& column);
    void (*releaseIcons)(void* context, const ColumnDescriptor& column);
};

struct ColumnStore {
    ColumnDescriptor* columnList;          // first column in container order
    ColumnDescriptor* lastColumn;          // last column in container order
    ColumnDescriptor* firstVisibleColumn;  // first column without kColumnInvisible
    // Last visible column of the left half: splitColumn when visible, else the nearest visible
    // column before it; 0 when there is none or the view is not split.
    ColumnDescriptor* leftHalfLastColumn;
    ColumnDescriptor* leftFirstShownColumn;   // first column drawn in each detail half (0 = start)
    ColumnDescriptor* rightFirstShownColumn;
    ColumnDescriptor* leftLastShownColumn;    // last column drawn in each half (detail layout)
    ColumnDescriptor* rightLastShownColumn;
    // The settings CTM_QUERYINFO reports as splitColumn, emphasisColumn and columnCount.
    ColumnDescriptor* splitColumn;
    ColumnDescriptor* emphasisColumn;
    uint32_t columnCount;
    tarn::PointerSet index;  // the columns of this chain

    // True when `column` is in this container's chain; never follows the pointer.
    bool Contains(const void* column) const { return index.Contains(column); }
};

// Allocation and freeing (the registry is shared by every container of the process).
// `count` zeroed descriptors with cb 32, chained through nextColumn; 0 for count 0 or no memory.
ColumnDescriptor* AllocColumns(uint32_t count);
// Frees each entry in order; stops with false at a null entry, a pointer this library did not
// allocate (or already freed), or a column that a container holds. True after the last.
bool FreeColumns(ColumnDescriptor* const* columns, uint32_t count);
// True for a live block of this library.
bool IsAllocatedColumn(const void* column);
// True for a live block that some container holds (this one or another).
bool IsInsertedColumn(const void* column);

// Insertion: every column of the batch must be a live block of this library that no container
// holds, the chain must have `count` columns and no duplicates, and insertAfter must be in this
// chain (when the chain is not empty). Then the icons are registered (drawIcons), then the batch is
// linked and the visible chain rebuilt. Returns the new column count, 0 on failure (no change).
uint32_t InsertColumns(ColumnStore& store, ColumnDescriptor* first, const ColumnInsertBlock* info,
                       bool drawIcons, const ColumnIconHooks& hooks);

struct ColumnRemoval {
    int32_t result;    // remaining column count, or -1
    bool removedAny;   // the caller runs InvalidateColumns or leaves it at the rebuild done here
};
// count 0 removes all. Without checkPointers entries not in the chain are skipped; with it one
// such entry refuses the whole request. With freeBlocks exactly the columns unlinked by this call
// are freed, once each.
ColumnRemoval RemoveColumns(ColumnStore& store, ColumnDescriptor* const* columns, uint32_t count,
                            bool freeBlocks, bool checkPointers, const ColumnIconHooks& hooks);

// CTM_QUERYCOLUMN: a column pointer, 0, a width, or -1. A column not in the chain gives -1.
intptr_t QueryColumn(const ColumnStore& store, const void* column, uint32_t command);

// Rebuilds the visible chain from kColumnInvisible and recomputes the column pointers that depend
// on it (first visible, last of the left half, first shown of each half).
void RebuildVisibleColumns(ColumnStore& store);

// CTI_SPLITCOLUMN: 0 or a column of this chain (anything else is refused with false, nothing
// changes). Stores it as the split column and the last of the left half, resets the shown-column
// bookkeeping of both halves and rebuilds the visible chain.
bool SetSplitColumn(ColumnStore& store, const void* column);
// CTI_EMPHASISCOLUMN: 0 or a column of this chain; anything else is refused with false.
bool SetEmphasisColumn(ColumnStore& store, const void* column);

// Icons of every column in the chain, for a change of the drawing mode. Registering stops at the
// first failure (columns registered before it stay registered); releasing skips columns that were
// not registered.
bool RegisterAllColumnIcons(ColumnStore& store, const ColumnIconHooks& hooks);
void ReleaseAllColumnIcons(ColumnStore& store, const ColumnIconHooks& hooks);

// Destruction of the container: removes and frees every column and gives back the index.
void DestroyColumns(ColumnStore& store, const ColumnIconHooks& hooks);

// Hidden-header fields, for columns of a chain (callers check Contains first).
ColumnDescriptor* NextColumn(const ColumnDescriptor* column);
ColumnDescriptor* NextVisibleColumn(const ColumnDescriptor* column);
uint16_t MeasuredWidth(const ColumnDescriptor* column);
void SetMeasuredWidth(ColumnDescriptor* column, uint16_t width);
// The width the layout uses: the low 16 bits of width, or the measured width when they are 0.
uint16_t EffectiveColumnWidth(const ColumnDescriptor* column);
