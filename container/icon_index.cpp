// The grid of item boxes (see icon_index.h).
#include "container/icon_index.h"

#include <algorithm>
#include <cstdlib>

namespace tarn::container {

// ---- KeyMap ----

namespace {

// capacity must be a power of two, since the mask stands in for a remainder. The shifts bring the
// upper half of the key down into the bits that are kept; otherwise cells that differ only in cx
// would collide.
uint32_t HashOf(uint64_t key, uint32_t capacity) {
    key ^= key >> 33;
    key *= 0xFF51AFD7ED558CCDull;
    key ^= key >> 33;
    return static_cast<uint32_t>(key) & (capacity - 1);
}

}  // namespace

KeyMap::~KeyMap() { Clear(); }

void KeyMap::Clear() {
    std::free(keys_);
    std::free(values_);
    keys_ = nullptr;
    values_ = nullptr;
    capacity_ = count_ = 0;
}

uint32_t KeyMap::Find(uint64_t key) const {
    if (!capacity_) return 0xFFFFFFFFu;
    // Key 0 marks an empty place, so it cannot be stored. The probe ends because Put keeps at
    // least half of the places empty.
    for (uint32_t i = HashOf(key, capacity_);; i = (i + 1) & (capacity_ - 1)) {
        if (keys_[i] == key) return values_[i];
        if (keys_[i] == 0) return 0xFFFFFFFFu;
    }
}

bool KeyMap::Grow() {
    // At 0x80000000 places, doubling would overflow to 0.
    if (capacity_ > 0x40000000u) return false;
    const uint32_t capacity = capacity_ ? capacity_ * 2 : 64;
    auto* keys = static_cast<uint64_t*>(std::calloc(capacity, sizeof(uint64_t)));
    auto* values = static_cast<uint32_t*>(std::calloc(capacity, sizeof(uint32_t)));
    // The old table is still untouched, so a failure leaves the map as it was.
    if (!keys || !values) {
        std::free(keys);
        std::free(values);
        return false;
    }
    for (uint32_t i = 0; i < capacity_; ++i) {
        if (!keys_[i]) continue;
        uint32_t j = HashOf(keys_[i], capacity);
        while (keys[j]) j = (j + 1) & (capacity - 1);
        keys[j] = keys_[i];
        values[j] = values_[i];
    }
    std::free(keys_);
    std::free(values_);
    keys_ = keys;
    values_ = values;
    capacity_ = capacity;
    return true;
}

bool KeyMap::Put(uint64_t key, uint32_t value) {
    // At most half full: with 64 places the 32nd key still fits (64 > 64 is false), while the 33rd
    // gives 66 and the table grows to 128.
    if ((uint64_t{count_} + 1) * 2 > capacity_ && !Grow()) return false;
    uint32_t i = HashOf(key, capacity_);
    while (keys_[i] && keys_[i] != key) i = (i + 1) & (capacity_ - 1);
    if (!keys_[i]) ++count_;
    keys_[i] = key;
    values_[i] = value;
    return true;
}

// Linear probing: the entries after the hole move back where their probe allows it.
void KeyMap::Erase(uint64_t key) {
    if (!capacity_) return;
    const uint32_t mask = capacity_ - 1;
    uint32_t i = HashOf(key, capacity_);
    while (keys_[i] != key) {
        if (!keys_[i]) return;
        i = (i + 1) & mask;
    }
    --count_;
    for (uint32_t j = (i + 1) & mask; keys_[j]; j = (j + 1) & mask) {
        const uint32_t home = HashOf(keys_[j], capacity_);
        // An entry may fill hole i unless its home lies after i on the way to j, where a probe
        // from home would not pass i. With 64 places, hole 62 and j = 1, home 61 moves, while home
        // 63 stays: its probe runs 63, 0, 1.
        const bool movable = i <= j ? (home <= i || home > j) : (home <= i && home > j);
        if (!movable) continue;
        keys_[i] = keys_[j];
        values_[i] = values_[j];
        i = j;
    }
    keys_[i] = 0;
}

// ---- IconIndex ----

namespace {

// Rounds down for negative positions too, where plain division would put -1 into cell 0: -1 and
// -kCellSize give -1, and -kCellSize - 1 gives -2.
int64_t CellOf(int64_t v) { return v >= 0 ? v / IconIndex::kCellSize : -((-v + IconIndex::kCellSize - 1) / IconIndex::kCellSize); }

uint64_t CellKey(int64_t cx, int64_t cy) {
    // Cells of 32-bit positions lie well within 31 bits either way; the key is never 0.
    return (static_cast<uint64_t>(cx + 0x40000000) << 32) | static_cast<uint32_t>(cy + 0x40000000);
}

}  // namespace

IconIndex::~IconIndex() { Clear(); }

void IconIndex::Clear() {
    for (Cell& c : cells_) std::free(c.items);
    cells_.Clear();
    entries_.Clear();
    freeSlots_.Clear();
    large_.Clear();
    slots_.Clear();
    cellMap_.Clear();
}

IconIndex::CellRange IconIndex::CellsOf(const Box& b) {
    // right and bottom lie just outside the box, so a box ending exactly on a cell border does not
    // enter the next cell.
    return {CellOf(b.left), CellOf(b.top), CellOf(b.right - 1), CellOf(b.bottom - 1)};
}

// A box over too many cells goes into large_, which Query scans whole, instead of being listed in
// all of them. So does one whose range runs backwards, as Link's loops would list it nowhere.
bool IconIndex::IsLarge(const CellRange& r) {
    return (r.x1 - r.x0 + 1) * (r.y1 - r.y0 + 1) > kMaxCellsPerBox || r.x1 < r.x0 || r.y1 < r.y0;
}

// Items are not searched out when a box moves or goes; they die by version. The node test covers
// slots that are free.
bool IconIndex::Live(const CellItem& item) const {
    const Entry& e = entries_[item.slot];
    return e.node && e.version == item.version;
}

bool IconIndex::AddToCell(int64_t cx, int64_t cy, uint32_t slot) {
    const uint64_t key = CellKey(cx, cy);
    uint32_t at = cellMap_.Find(key);
    if (at == kNone) {
        if (!cells_.Push(Cell{nullptr, 0, 0})) return false;
        at = cells_.size() - 1;
        if (!cellMap_.Put(key, at)) return false;
    }
    Cell& c = cells_[at];
    // Dead items are dropped only when the array is full, and it grows only if none were found:
    // with 4 of 4 used and 1 dead, the new item fits without realloc.
    if (c.count == c.capacity) {
        uint32_t kept = 0;
        for (uint32_t i = 0; i < c.count; ++i) {
            if (Live(c.items[i])) c.items[kept++] = c.items[i];
        }
        c.count = kept;
    }
    if (c.count == c.capacity) {
        const uint32_t capacity = c.capacity ? c.capacity * 2 : 4;
        auto* items = static_cast<CellItem*>(std::realloc(c.items, capacity * sizeof(CellItem)));
        if (!items) return false;
        c.items = items;
        c.capacity = capacity;
    }
    c.items[c.count++] = CellItem{slot, entries_[slot].version};
    return true;
}

bool IconIndex::Link(uint32_t slot) {
    Entry& e = entries_[slot];
    const CellRange r = CellsOf(e.box);
    e.large = IsLarge(r);
    if (e.large) {
        if (large_.size() == large_.capacity()) {
            uint32_t kept = 0;
            for (uint32_t i = 0; i < large_.size(); ++i) {
                if (Live(large_[i])) large_[kept++] = large_[i];
            }
            while (large_.size() > kept) large_.Pop();
        }
        return large_.Push(CellItem{slot, e.version});
    }
    for (int64_t cy = r.y0; cy <= r.y1; ++cy) {
        for (int64_t cx = r.x0; cx <= r.x1; ++cx) {
            // A failure half way leaves items in some cells; Put then unlinks the slot, which
            // makes them dead.
            if (!AddToCell(cx, cy, slot)) return false;
        }
    }
    return true;
}

// One step of the version outdates the slot's items in the cells and in large_ alike.
void IconIndex::Unlink(uint32_t slot) { ++entries_[slot].version; }

bool IconIndex::Put(RecordNode* node, const Box& box, int64_t rank) {
    uint32_t slot = slots_.Find(Key(node));
    if (slot != kNone) {
        Unlink(slot);
    } else if (!freeSlots_.empty()) {
        slot = freeSlots_[freeSlots_.size() - 1];
        freeSlots_.Pop();
    } else {
        if (!entries_.Push(Entry{})) return false;
        slot = entries_.size() - 1;
    }
    // The version is carried over, or items left from the slot's earlier use could count as live
    // again. Stamp 0 means not yet seen, as queries number from 1.
    entries_[slot] = Entry{node, box, rank, 0, entries_[slot].version, false};
    if (slots_.Put(Key(node), slot) && Link(slot)) return true;
    // After a failure the node is out of the index, even if it had an entry before.
    Unlink(slot);
    slots_.Erase(Key(node));
    entries_[slot].node = nullptr;
    freeSlots_.Push(slot);
    return false;
}

void IconIndex::Remove(const RecordNode* node) {
    const uint32_t slot = slots_.Find(Key(node));
    if (slot == kNone) return;
    Unlink(slot);
    slots_.Erase(Key(node));
    entries_[slot].node = nullptr;
    freeSlots_.Push(slot);  // a slot that cannot be listed again stays unused
}

bool IconIndex::RankOf(const RecordNode* node, int64_t& rank) const {
    const uint32_t slot = slots_.Find(Key(node));
    if (slot == kNone) return false;
    rank = entries_[slot].rank;
    return true;
}

bool IconIndex::BoxOf(const RecordNode* node, Box& box) const {
    const uint32_t slot = slots_.Find(Key(node));
    if (slot == kNone) return false;
    box = entries_[slot].box;
    return true;
}

bool IconIndex::SetRank(const RecordNode* node, int64_t rank) {
    const uint32_t slot = slots_.Find(Key(node));
    if (slot == kNone) return false;
    // The rank only orders Query's result, so the cells need no change.
    entries_[slot].rank = rank;
    return true;
}

void IconIndex::Take(const CellItem& item, const Box& area) {
    if (!Live(item)) return;
    Entry& e = entries_[item.slot];
    // A box is listed in each cell it covers; the stamp lets one query take it just once.
    if (e.stamp == stamp_) return;
    e.stamp = stamp_;
    if (Meets(e.box, area) && !found_.Push(item.slot)) short_ = true;
}

bool IconIndex::Query(const Box& area, PodArray<RecordNode*>& out) {
    out.Clear();
    found_.Clear();
    short_ = false;
    // After the counter wraps, old stamps could equal new ones, so they are reset.
    if (++stamp_ == 0) {
        for (Entry& e : entries_) e.stamp = 0;
        stamp_ = 1;
    }
    if (area.right <= area.left || area.bottom <= area.top) return true;
    const CellRange r = CellsOf(area);
    const int64_t areaCells = (r.x1 - r.x0 + 1) * (r.y1 - r.y0 + 1);
    // With fewer cells in use than the area spans, walking them all costs less: an area of 100 by
    // 100 cells would take 10,000 look-ups. Boxes outside the area are dropped by Meets in Take.
    if (areaCells > int64_t{cells_.size()}) {
        for (const Cell& c : cells_) {
            for (uint32_t i = 0; i < c.count; ++i) Take(c.items[i], area);
        }
    } else {
        for (int64_t cy = r.y0; cy <= r.y1; ++cy) {
            for (int64_t cx = r.x0; cx <= r.x1; ++cx) {
                const uint32_t at = cellMap_.Find(CellKey(cx, cy));
                if (at == kNone) continue;
                const Cell& c = cells_[at];
                for (uint32_t i = 0; i < c.count; ++i) Take(c.items[i], area);
            }
        }
    }
    for (const CellItem& item : large_) Take(item, area);
    // Slots were found cell by cell, so the rank order is made here; boxes of equal rank come in
    // no fixed order.
    std::sort(found_.begin(), found_.end(),
              [this](uint32_t a, uint32_t b) { return entries_[a].rank < entries_[b].rank; });
    // out is still empty here, so a lack of memory gives no partial list.
    if (short_ || !out.Reserve(found_.size())) return false;
    for (uint32_t slot : found_) out.Push(entries_[slot].node);
    return true;
}

size_t IconIndex::Bytes() const {
    size_t bytes = entries_.capacity() * sizeof(Entry) + freeSlots_.capacity() * sizeof(uint32_t) +
                   large_.capacity() * sizeof(CellItem) + cells_.capacity() * sizeof(Cell) +
                   found_.capacity() * sizeof(uint32_t) + slots_.Bytes() + cellMap_.Bytes();
    // Each cell's item array is allocated apart from cells_ itself.
    for (const Cell& c : cells_) bytes += c.capacity * sizeof(CellItem);
    return bytes;
}

}  // namespace tarn::container
