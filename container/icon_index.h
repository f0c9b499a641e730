// An index of the icon view's item boxes: a grid of workspace cells, each listing the records
// whose box reaches into it, so that painting, repainting a record, raising it, noting the rubber
// band's records and hit testing cost what lies in their rectangle rather than every record.
// Each record carries a rank that follows the z-order; queries answer in rank order. Platform-free;
// memory comes from malloc, and a failure to grow says so (the caller then walks the z-order).
#pragma once
#include <cstddef>
#include <cstdint>

#include "container/record_array.h"
#include "container/view_geometry.h"

struct RecordNode;

namespace tarn::container {

// Open-addressing map from a nonzero 64-bit key to a 32-bit value.
class KeyMap {
public:
    KeyMap() = default;
    ~KeyMap();
    KeyMap(const KeyMap&) = delete;
    KeyMap& operator=(const KeyMap&) = delete;
    // The value of `key`, or 0xFFFFFFFF.
    uint32_t Find(uint64_t key) const;
    bool Put(uint64_t key, uint32_t value);
    void Erase(uint64_t key);
    void Clear();
    uint32_t size() const { return count_; }
    size_t Bytes() const { return size_t{capacity_} * (sizeof(uint64_t) + sizeof(uint32_t)); }

private:
    bool Grow();
    uint64_t* keys_ = nullptr;
    uint32_t* values_ = nullptr;
    uint32_t capacity_ = 0;  // a power of two, or 0
    uint32_t count_ = 0;
};

class IconIndex {
public:
    static constexpr int64_t kCellSize = 128;
    // Boxes reaching into more cells than this are kept in one list checked by every query.
    static constexpr int64_t kMaxCellsPerBox = 64;
    static constexpr uint32_t kNone = 0xFFFFFFFFu;

    IconIndex() = default;
    ~IconIndex();
    IconIndex(const IconIndex&) = delete;
    IconIndex& operator=(const IconIndex&) = delete;

    void Clear();
    // Enters the record with its box and rank, or moves it there. False when memory ran out (the
    // record is then not in the index).
    bool Put(RecordNode* node, const Box& box, int64_t rank);
    void Remove(const RecordNode* node);
    bool Contains(const RecordNode* node) const { return slots_.Find(Key(node)) != kNone; }
    // The record's rank; false when it is not in the index.
    bool RankOf(const RecordNode* node, int64_t& rank) const;
    bool SetRank(const RecordNode* node, int64_t rank);
    // The box the record was entered with; false when it is not in the index.
    bool BoxOf(const RecordNode* node, Box& box) const;
    // Replaces `out` by the records whose box meets `area` (strictly), in rank order. False when
    // memory ran out.
    bool Query(const Box& area, PodArray<RecordNode*>& out);
    uint32_t Count() const { return slots_.size(); }
    // Bytes the index holds now.
    size_t Bytes() const;

private:
    struct Entry {
        RecordNode* node;
        Box box;
        int64_t rank;
        uint32_t stamp;    // the query that last took it
        uint32_t version;  // counts the entry's moves: cell items of an older version are stale
        bool large;
    };
    // A cell's items are never searched for removal: a moved or removed entry leaves stale items
    // behind, dropped when the cell would grow, so every change costs the same however many
    // records share a cell.
    struct CellItem {
        uint32_t slot;
        uint32_t version;
    };
    struct Cell {
        CellItem* items;
        uint32_t count, capacity;
    };
    struct CellRange {
        int64_t x0, y0, x1, y1;  // inclusive
    };
    static uint64_t Key(const RecordNode* node) { return reinterpret_cast<uintptr_t>(node); }
    static CellRange CellsOf(const Box& box);
    static bool IsLarge(const CellRange& r);
    bool Link(uint32_t slot);
    void Unlink(uint32_t slot);
    bool AddToCell(int64_t cx, int64_t cy, uint32_t slot);
    bool Live(const CellItem& item) const;
    void Take(const CellItem& item, const Box& area);

    PodArray<Entry> entries_;
    PodArray<uint32_t> freeSlots_;
    PodArray<CellItem> large_;
    PodArray<Cell> cells_;
    PodArray<uint32_t> found_;
    KeyMap slots_;     // node -> entry
    KeyMap cellMap_;   // packed cell coordinates -> cells_ index
    uint32_t stamp_ = 0;
    bool short_ = false;  // the query's list could not grow
};

// What the icon view keeps beside its records: the index, and where its last arrangement ended so
// that records appended since are placed without arranging the others again.
struct IconViewData {
    IconIndex index;
    bool indexValid;         // every unfiltered top-level record is in the index, ranked in z-order
    bool arrangedValid;      // `cursor` ends the arrangement of the list up to `lastKnown`
    ArrangeCursor cursor;
    ArrangeParams params;
    RecordNode* lastArranged;  // the last record the arrangement placed
    RecordNode* lastKnown;     // the last record of the list as the view last saw it
    RecordNode* appendFrom;    // the first record appended since the arrangement (0: none)
    uint32_t flagsBeforeChange;  // stateFlags as records began to be inserted or removed
    int32_t savedOriginX, savedOriginY;  // the origin when the container was maximised
};

}  // namespace tarn::container
