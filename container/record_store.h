// The container's record store: record nodes, the display-order and z-order lists, the tree, the
// record-related instance state and the traversal helpers. A record's node in a container is found
// through the registry of records (record_registry.h), which keeps each record's chain of nodes,
// one per container that holds it.
// Platform-free: a container handle is an opaque pointer, callbacks arrive as plain functions.
// An all-zero RecordStore is a valid empty store (the instance that holds it is zero-filled).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "container/container_bits.h"
#include "frame/pointer_map.h"

struct RecordRegistry;  // record_registry.h

// The record flags, as the store and the code working on it name them.
using tarn::container::kRecordCollapsed;
using tarn::container::kRecordCursored;
using tarn::container::kRecordExpanded;
using tarn::container::kRecordFiltered;
using tarn::container::kRecordInUse;
using tarn::container::kRecordPicked;
using tarn::container::kRecordReadOnly;
using tarn::container::kRecordSelected;
using tarn::container::kRecordTarget;

// The client-visible record header, exactly ContainerRecord of the public header (56 bytes in the
// 32-bit layout, 96 in the 64-bit one; the short header ends before miniIcon: 28 or 40 bytes);
// record_messages.cpp checks that.
struct RecordHeader {
    uint32_t cb;
    uint32_t flags;
    int32_t x;
    int32_t y;
    RecordHeader* nextRecord;
    char* iconText;
    void* icon;
    void* miniIcon;  // the short header ends before this field
    void* bitmap;
    void* miniBitmap;
    void* treeImages;
    char* text;
    char* name;
    char* treeText;
};
constexpr uint32_t kShortHeaderSize = offsetof(RecordHeader, miniIcon);
constexpr uint32_t kFullHeaderSize = sizeof(RecordHeader);
constexpr uint32_t kMaxExtraBytes = 64000;

// One record in one container. The first fields follow the documented node layout; `lastChild`
// keeps insertion at the end and backward walks constant-time per step (the ends of a parent's
// children in z-order are kept by the store, RecordStore::zChildren: most nodes have no children).
struct RecordNode {
    void* container;
    RecordNode* nextForRecord;
    RecordNode* prev;
    RecordNode* next;
    RecordNode* zPrev;
    RecordNode* zNext;
    RecordNode* parent;
    RecordNode* firstChild;
    uint32_t flags;
    int32_t x;
    int32_t y;
    int32_t listX;
    int32_t listY;
    int32_t textBoxWidth;
    int32_t textBoxHeight;
    uint16_t columnTextWidth;
    uint16_t rowHeight;
    RecordHeader* record;
    RecordNode* lastChild;
    // Icons this node registered in its container's icon caches (icon, mini icon, the tree
    // descriptor's expanded and collapsed icons): released exactly, whatever the record says now.
    void* registeredImages[4];
    struct CellIconList* cellIcons;  // icons of this record's handle cells, registered per column
    uint16_t blockBytes;  // bytes of the record's block from its header on: cells are read within
    uint8_t fullHeader;  // the block was allocated with the 56-byte header: views may read it all
    uint8_t mark;        // scratch mark of one store operation, always 0 between operations
};
static_assert(kFullHeaderSize + kMaxExtraBytes <= 0xFFFF, "RecordNode::blockBytes holds every block size");

// The first and last child of a parent in z-order.
struct ZOrderEnds {
    RecordNode* first;
    RecordNode* last;
};

// First record to paint, one per view and flow setting.
struct ViewTopNodes {
    RecordNode* topRowNode;
    RecordNode* nameTopNode;
    RecordNode* textTopNode;
    RecordNode* nameFlowTopNode;
    RecordNode* textFlowTopNode;
    RecordNode* detailTopNode;
    RecordNode* treeTopNode;
};
// The seven caches in one list, for the steps that treat them alike.
inline std::array<RecordNode**, 7> AllTopNodes(ViewTopNodes& tops) {
    return {&tops.topRowNode,      &tops.nameTopNode,     &tops.textTopNode, &tops.nameFlowTopNode,
            &tops.textFlowTopNode, &tops.detailTopNode, &tops.treeTopNode};
}


// One record noted by the rubber band of the icon view; entries are allocated with calloc (removal
// frees the entries of the records it takes out).
struct RubberBandEntry {
    RecordNode* node;
    uint32_t wasSelected;
    RubberBandEntry* next;
    RubberBandEntry* prev;
};

struct RubberBand {
    RubberBandEntry* first;
    RubberBandEntry* last;
    int32_t startX, startY, currentX, currentY;
};

// Where the records of the last insertion went.
struct InsertState {
    uint32_t cb;
    uint32_t invalidate;
    uint32_t count;
    RecordNode* displayAfter;  // 0 = first
    RecordNode* parent;        // 0 = top level
    RecordNode* zAfter;        // 0 = first
};

// Nodes come from chunks kept by the store; freed nodes are reused.
struct NodePool {
    void* chunks;
    RecordNode* freeList;
    uint32_t freeCount;
    uint32_t liveCount;
};

struct RecordStore {
    RecordNode* firstNode;
    RecordNode* lastNode;
    RecordNode* zOrderFirst;
    RecordNode* zOrderLast;
    RecordNode* cursorNode;
    ViewTopNodes tops;
    RecordNode* pressNode;
    RecordNode* editNode;
    RecordNode* anchorNode;
    RecordNode* rangeEndNode;
    RubberBand band;
    uint32_t pressSelected;
    uint32_t recordCount;       // top-level records; the window copies it to ContainerInfo
    int32_t tallestRowHeight;   // tallest detail row measured so far
    InsertState insertState;
    void* owner;                // the container handle written into every node
    uint32_t callbackDepth;     // > 0 while a client callback runs: the lists must not change
    RecordRegistry* registry;   // where the records of its nodes live; set by the first insertion
    tarn::PointerMap<ZOrderEnds> zChildren;  // parent node -> its children's ends in z-order
    NodePool pool;
};

// How the container is set up right now: read from the window style and view flags per message.
struct StoreRules {
    bool treeView = false;           // CTV_TREE
    bool singleSelection = true;     // neither CTS_EXTENDEDSEL nor CTS_MULTIPLESEL
    bool multipleSelection = false;  // CTS_MULTIPLESEL
    bool shortRecords = false;       // CTS_SHORTRECORDS
    bool autoArrange = false;        // CTS_AUTOARRANGE
    uint32_t viewFlags = tarn::container::kViewIcon | tarn::container::kViewDrawIcons;
};

// ---- Looking records up (constant time) ----

// What the store's nodes carry in `container`: the owner, or the store itself when it has none.
inline const void* StoreOwner(const RecordStore& store) { return store.owner ? store.owner : &store; }
// This container's node of `record`, or 0 (also for 0 and for any address that is not one of its
// records). Never reads through `record` before the registry has found it live. NodeOfLocked is
// the same inside a RegistryLock.
RecordNode* NodeOf(const RecordStore& store, const RecordHeader* record);
RecordNode* NodeOfLocked(const RecordStore& store, const RecordHeader* record);
bool RecordInContainer(const RecordStore& store, const RecordHeader* record);
// True when every entry of the array is in the container (true for count 0).
bool RecordsInContainer(const RecordStore& store, RecordHeader* const* array, uint32_t count);
// Copies the node's flags and position into the record's header.
void SyncRecord(RecordNode* node);

// ---- Traversal; a record is shown when it is not filtered ----

RecordNode* NextNode(const RecordNode* node, bool treeView);
RecordNode* PrevNode(const RecordNode* node, bool treeView);
RecordNode* NextShownSibling(const RecordNode* node);
RecordNode* PrevShownSibling(const RecordNode* node);
RecordNode* NextShown(const RecordNode* node, bool treeView);
RecordNode* PrevShown(const RecordNode* node, bool treeView);
// Pre-order over the whole tree, whatever the view.
RecordNode* NextInTree(const RecordNode* node);
bool ShownInTree(const RecordNode* node);
RecordNode* TopAncestor(RecordNode* node);
bool IsAncestor(const RecordNode* ancestor, const RecordNode* node);  // strict
int Depth(const RecordNode* node);  // 1 at the top level
bool HasShownChild(const RecordNode* node);
// Last child in display order, and the first and last in z-order (0 for no children; 0 as parent
// means the top level).
RecordNode* LastChild(const RecordStore& store, const RecordNode* parent);
RecordNode* FirstChild(const RecordStore& store, const RecordNode* parent);
RecordNode* ZFirstChild(const RecordStore& store, const RecordNode* parent);
RecordNode* ZLastChild(const RecordStore& store, const RecordNode* parent);

// ---- List surgery ----

enum class RecordList { Display, ZOrder };
// Makes room for the z-order ends of `parent`'s children (nothing to do for 0 or for a parent that
// has children); false when memory ran out. A run goes under a parent only once this succeeded.
bool PrepareChildren(RecordStore& store, RecordNode* parent);
// Puts an already linked run first..last after `after` (0 = first) among the children of `parent`
// (0 = top level) in one list.
void LinkNodes(RecordStore& store, RecordNode* first, RecordNode* last, RecordNode* after,
               RecordNode* parent, RecordList list);
// Takes a node out of one list, updating its neighbours and the list heads.
void UnlinkNode(RecordStore& store, RecordNode* node, RecordList list);

// Each first-shown cache that is 0 becomes the first record.
void FillEmptyTopNodes(RecordStore& store);

// Checks the lists, the tree, the counts and that every node is found from its record. For debug
// builds and tests.
bool CheckRecordStore(const RecordStore& store);
// Frees every node and the store's own memory (records stay allocated); the store is empty after.
void ReleaseRecordStore(RecordStore& store);

// Flag tests shared by the store and the selection rules.
inline bool IsFiltered(const RecordNode* node) { return (node->flags & kRecordFiltered) != 0; }
inline bool IsSelected(const RecordNode* node) { return (node->flags & kRecordSelected) != 0; }
