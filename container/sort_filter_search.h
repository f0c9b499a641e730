// Sorting, filtering and searching the records of a container, free of the platform. The client's
// comparison and filter arrive wrapped as plain functions; while either runs the store's
// callbackDepth is raised, so every change of the lists (insertion, removal, sorting, filtering) is
// refused and the callback only ever sees live records of this container.
#pragma once
#include <cstdint>

#include "container/column_store.h"
#include "container/record_ops.h"

// ---- Sorting ----

// Sorts the children of `parent` (0: the top level) and every level below it with the store's heap
// sort: each record's children before the record's own level, as a depth-first walk would, but
// without recursion, so a tree of any depth sorts. Display order only; the z-order is kept. False,
// with the order unchanged, when the array of nodes cannot be allocated or while a client callback
// of this container runs.
bool SortSiblings(RecordStore& store, RecordNode* parent, const RecordComparer& comparer);

// ---- Filtering ----

// A client filter callback, wrapped by the window layer: nonzero keeps the record shown.
struct RecordFilter {
    int32_t (*keep)(void* context, RecordHeader* record);
    void* context;
};

struct FilterOutcome {
    bool changed = false;  // some record gained or lost the filter bit
    RecordEvents events;   // emphasis the owner is told of (the cursor moving), in order
};

enum class FilterResult { Refused, Unchanged, Done };

// Asks the filter about every record in pre-order over the whole tree (without a filter every
// record is shown again). A record hidden now takes the filter bit and the cursor and the views'
// first-shown records move off it; anchor and range end stay. When anything changed and no record
// is cursored, the first shown record from the top takes the cursor (the cursor bit alone). The
// filter bit itself is never listed in the events. Unchanged for an empty container, or without a
// filter when no record was filtered; Refused (nothing asked, nothing changed) while a client
// callback of this container runs.
FilterResult FilterRecords(RecordStore& store, const StoreRules& rules, const RecordFilter* filter,
                           FilterOutcome& outcome);

// ---- Searching ----

// The texts a search reads: the view bits of the public header.
constexpr uint32_t kSearchText = 0x1;
constexpr uint32_t kSearchName = 0x2;
constexpr uint32_t kSearchIcon = 0x4;
constexpr uint32_t kSearchDetail = 0x8;
constexpr uint32_t kSearchTree = 0x40;
bool IsSearchView(uint32_t view);

struct SearchRequest {
    const char* string;  // 0 or empty: nothing is found
    bool caseSensitive;  // false: letters compare without regard to case
    bool prefix;         // true: only the start of a text is tried
    uint32_t view;       // one of the kSearch values; the tree walks in pre-order, the others along siblings
    bool shownOnly;      // skip filtered records and those inside a collapsed or filtered ancestor
};

// The record's text for a view other than the detail view: the icon text for every view of a short
// record (or one whose block has no room for the full header), else the view's own field; may be 0.
const char* RecordViewText(const RecordNode* node, uint32_t view);

// The first record from `from` on whose text for the view matches; the walk ends after `stop` has
// been tested (0: at the end). In the detail view the record's string cells are tried in column
// order (shown-only: the visible columns), each read only inside the record's block. 0 when none.
RecordNode* SearchRecords(const ColumnStore& columns, RecordNode* from, const RecordNode* stop,
                          const SearchRequest& request);
