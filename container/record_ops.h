// The record operations behind the container's record messages. Each checks every client pointer
// against the registry and the container's node chains before it changes anything, and reports what the
// owner must be told as a list of events: the window layer sends them after the operation, when
// the lists are consistent again, re-checking each record before each send.
#pragma once
#include <cstdint>

#include "container/record_array.h"
#include "container/record_store.h"

enum class RecordEventKind : uint8_t { Emphasis, Collapsed, Expanded };
struct RecordEvent {
    RecordHeader* record;
    uint32_t changed;  // the emphasis bits that changed (Emphasis events)
    RecordEventKind kind;
};
using RecordEvents = PodArray<RecordEvent>;

// A client comparison callback, wrapped by the window layer.
struct RecordComparer {
    int32_t (*compare)(void* context, RecordHeader* a, RecordHeader* b);
    void* context;
};

// Query commands and orders.
constexpr uint32_t kQueryParent = 0x1;
constexpr uint32_t kQueryFirstChild = 0x2;
constexpr uint32_t kQueryLastChild = 0x4;
constexpr uint32_t kQueryFirst = 0x10;
constexpr uint32_t kQueryEnd = 0x40;  // insertion order: after all siblings
constexpr uint32_t kQueryLast = 0x20;
constexpr uint32_t kQueryPrev = 0x80;
constexpr uint32_t kQueryNext = 0x100;
constexpr uint32_t kOrderDisplay = 0x1;
constexpr uint32_t kOrderZ = 0x8;
// The client's insert block (RecordInsertInfo): 20 bytes in the 32-bit layout, 32 in the 64-bit one.
constexpr uint32_t kInsertInfoSize = sizeof(void*) == 4 ? 20 : 32;
constexpr uint16_t kZOrderBottom = 2;

// ---- Insertion ----

struct InsertRequest {
    RecordHeader* first;
    uint32_t cb;
    uintptr_t order;  // kQueryFirst, kQueryEnd or a record of the container
    RecordHeader* parent;
    uint32_t invalidate;
    uint16_t zOrder;
    uint16_t count;
};

struct InsertOutcome {
    RecordNode* firstNew = nullptr;  // first node in chain order
    RecordNode* lastNew = nullptr;
    uint32_t count = 0;
    bool topLevel = false;
    bool firstAtLevel = false;      // the parent had no children / the container was empty
    bool anyUnfiltered = false;
    RecordEvents events;
};

// Inserts the chain as the request says. False (nothing changed) for a bad request, a chain
// shorter than `count`, a record that is not a live library record, is listed twice or is already
// in this container, a parent or order record that is not in the container, exhausted memory, or
// while a client callback of this container runs.
bool InsertRecords(RecordStore& store, const StoreRules& rules, const InsertRequest& request,
                   const RecordComparer* comparer, InsertOutcome& outcome);
// The first positions of the new records until their view lays them out (icon view under
// auto-arrange: after the previous sibling, else at (0, iconTop); list views: the previous
// sibling's list position).
void SeedInsertedPositions(RecordStore& store, const StoreRules& rules, const InsertOutcome& outcome,
                           int32_t iconTop);
// Ascending in-place heap sort of nodes by their records.
void HeapSort(RecordNode** nodes, uint32_t count, const RecordComparer& comparer);

// ---- Removal ----

struct RemovalOutcome {
    PodArray<RecordHeader*> records;  // the records removed, in array order
    PodArray<RecordNode*> nodes;      // their nodes, unlinked, freed by CompleteRemoval
    bool anyShownRemoved = false;
    RecordNode* firstAffected = nullptr;  // earliest removed shown record in the view's order
    bool fullRepaint = false;  // the view's first-shown record moved off or lies after firstAffected
    bool cursorMoved = false;
    RecordEvents events;
};

// Removes every record; with `freeRecords` the records left in no container are freed. False,
// with nothing changed, while a client callback of this container runs.
bool RemoveAllRecords(RecordStore& store, bool freeRecords);
// First step of removing the given records: all must be in the container and listed once, else
// -1 and nothing changed. Unlinks them, moves the cursor, the anchor, the range end, the press,
// edit and rubber-band entries and the view caches off them, and chains the removed records
// through nextRecord. Returns 1; the nodes stay allocated until CompleteRemoval.
int BeginRemoval(RecordStore& store, const StoreRules& rules, RecordHeader* const* array,
                 uint32_t count, RemovalOutcome& outcome);
// The views' first-shown records leave `node` and its descendants: to the nearest shown record
// after the subtree, else before it (removal and filtering).
void MoveTopCachesOff(RecordStore& store, const StoreRules& rules, const RecordNode* node);
// When the cursored record is `node` or one of its descendants, the cursor moves to the nearest
// preceding unfiltered sibling of `node`, else the following one, else its parent; at the top level
// with no such sibling the container is left without a cursor. The record that gains emphasis is
// listed in `events` (removal and filtering).
void MoveCursorOffSubtree(RecordStore& store, const StoreRules& rules, RecordNode* node,
                          RecordEvents& events);
// Frees the removed nodes and their subtrees (and, with `freeRecords`, the records left in no
// container).
void CompleteRemoval(RecordStore& store, RemovalOutcome& outcome, bool freeRecords);

// ---- Queries and re-reading ----

// 1 with *found set, 0 when there is no such record, -1 for a bad command, order or record.
int QueryRecord(const RecordStore& store, const RecordHeader* record, uint32_t command,
                uint32_t order, RecordNode** found);
// Copies node state into the given records' headers (all for count 0). False when a record is not
// in the container (nothing is written then).
bool QueryRecordInfo(RecordStore& store, RecordHeader* const* array, uint32_t count);
// Re-reads flags and positions from the given records (all for count 0) into their nodes; the
// container keeps its own cursor (and, where selection is exclusive, the selection). Fills `nodes`.
// False when a record is not in the container (nothing changed then).
bool RereadRecords(RecordStore& store, const StoreRules& rules, RecordHeader* const* array,
                   uint32_t count, PodArray<RecordNode*>& nodes);

// ---- Expanding and collapsing ----

struct TreeOutcome {
    PodArray<RecordNode*> changed;  // nodes whose state changed, in pre-order
    RecordNode* firstChangedShown = nullptr;
    bool changedShownBeforeTop = false;  // a changed shown record lies before treeTopNode
    RecordEvents events;
};

// Expands or collapses one record (or all for 0). False when the record is not in the container.
bool ChangeTreeState(RecordStore& store, const StoreRules& rules, RecordHeader* record, bool expand,
                     TreeOutcome& outcome);
