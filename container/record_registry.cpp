// The process-wide registry of records, kept as slabs. A slab is one granule-aligned block of
// memory holding records of one size (each a pointer-sized hidden word, the header, the client's
// extra bytes) and, apart from it, a table of one word per record:
//   live record: kLive | first node of its chain (0 when no container holds it),
//   free record: (index + 1 of the next free record, 0 at the end) << 1.
// Every granule a slab covers maps to the slab, so an address finds its slab with one look-up.
// Freed records are reused by later allocations of the same size once their slab has no other
// room; a slab whose last record is freed is given back, except one small slab per size that
// stays for the next allocation.
#include "container/record_registry.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "frame/pointer_map.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

constexpr uintptr_t kLive = 1;
constexpr uintptr_t kGranule = uintptr_t{1} << 16;  // the system's allocation granularity
constexpr size_t kPage = 4096;
constexpr size_t kFirstSlabBytes = 16 * 1024;  // records of a size start in a slab this big
constexpr size_t kGrowthLimit = 256 * 1024;    // and slabs double up to this size (a call of
                                               // more records gets a slab of its own size)
constexpr size_t kKeptSlabBytes = 64 * 1024;   // an emptied slab up to this size is kept

struct SlabPool;

struct RecordSlab {
    char* memory;  // granule-aligned
    size_t bytes;
    uint32_t stride;
    uint32_t recordBytes;  // of each record from its header on: the header and the extra bytes
    uint32_t capacity;   // records the slab holds
    uint32_t used;       // records handed out from the start so far (live or free)
    uint32_t live;
    uint32_t freeCount;  // freed records waiting for reuse
    uint32_t firstFree;  // index + 1, 0 for none
    bool fullHeader;
    bool inRoomList;
    bool touched;          // in the list of slabs the running operation changed (checked build)
    SlabPool* pool;
    RecordSlab* roomNext;  // the pool's slabs with room for another record
    RecordSlab* roomPrev;
    RecordSlab* next;      // every slab of the process
    RecordSlab* prev;
    RecordSlab* touchedNext;
    uintptr_t* words;      // `capacity` words, allocated with the slab's description
};

struct SlabPool {
    uint32_t recordBytes;
    uint32_t stride;
    bool fullHeader;
    uint32_t nextCapacity;
    RecordSlab* roomFirst;
    SlabPool* next;
};

}  // namespace

struct RecordRegistry {
    std::atomic_flag lock;
    tarn::PointerMap<RecordSlab*> granules;  // granule address -> slab
    RecordSlab* slabs;
    RecordSlab* lastFound;  // most look-ups land in the slab of the one before
    SlabPool* pools;
    uint32_t liveRecords;
    uint32_t slabCount;
    RecordSlab* touched;
};

namespace {

RecordRegistry g_registry{};

#if defined(TARN_CHECKS) || !defined(NDEBUG)
constexpr bool kChecked = true;
#else
constexpr bool kChecked = false;
#endif

uintptr_t Address(const void* p) { return reinterpret_cast<uintptr_t>(p); }
uintptr_t* HiddenWord(RecordHeader* record) { return reinterpret_cast<uintptr_t*>(record) - 1; }
RecordNode* HeadOf(uintptr_t word) { return reinterpret_cast<RecordNode*>(word & ~kLive); }

// ---- slab memory: zero-filled, granule-aligned ----

void* TakeMemory(size_t bytes) {
#ifdef _WIN32
    return VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
#else
    void* memory = std::aligned_alloc(kGranule, (bytes + kGranule - 1) & ~(kGranule - 1));
    if (memory) std::memset(memory, 0, bytes);
    return memory;
#endif
}

void GiveBackMemory(void* memory) {
#ifdef _WIN32
    VirtualFree(memory, 0, MEM_RELEASE);
#else
    std::free(memory);
#endif
}

// ---- finding records ----

RecordSlab* SlabAt(RecordRegistry& r, uintptr_t address) {
    if (r.lastFound && address - Address(r.lastFound->memory) < r.lastFound->bytes) return r.lastFound;
    auto* slab = r.granules.Find(reinterpret_cast<const void*>(address & ~(kGranule - 1)));
    if (slab && address - Address(slab->memory) < slab->bytes) r.lastFound = slab;
    else slab = nullptr;
    return slab;
}

// The word of a live record, or 0 (any other address: outside every slab, not at a record's
// header, a freed record, a record never handed out).
uintptr_t* LiveWord(RecordRegistry& r, const RecordHeader* record, RecordSlab** slabOut = nullptr) {
    RecordSlab* slab = SlabAt(r, Address(record));
    if (!slab) return nullptr;
    const uintptr_t offset = Address(record) - Address(slab->memory) - sizeof(uintptr_t);
    if (offset >= uintptr_t{slab->used} * slab->stride || offset % slab->stride) return nullptr;
    uintptr_t* word = &slab->words[offset / slab->stride];
    if (!(*word & kLive)) return nullptr;
    if (slabOut) *slabOut = slab;
    return word;
}

void SetHead(RecordHeader* record, uintptr_t* word, RecordNode* head) {
    *word = kLive | Address(head);
    *HiddenWord(record) = Address(head);
}

RecordHeader* RecordAt(RecordSlab* slab, uint32_t index) {
    return reinterpret_cast<RecordHeader*>(slab->memory + size_t{index} * slab->stride + sizeof(uintptr_t));
}

// ---- the room lists ----

void JoinRoomList(RecordSlab* slab) {
    if (slab->inRoomList) return;
    SlabPool* pool = slab->pool;
    slab->roomPrev = nullptr;
    slab->roomNext = pool->roomFirst;
    if (pool->roomFirst) pool->roomFirst->roomPrev = slab;
    pool->roomFirst = slab;
    slab->inRoomList = true;
}

void LeaveRoomList(RecordSlab* slab) {
    if (!slab->inRoomList) return;
    if (slab->roomPrev) slab->roomPrev->roomNext = slab->roomNext; else slab->pool->roomFirst = slab->roomNext;
    if (slab->roomNext) slab->roomNext->roomPrev = slab->roomPrev;
    slab->roomNext = slab->roomPrev = nullptr;
    slab->inRoomList = false;
}

uint32_t RoomIn(const RecordSlab* slab) { return slab->freeCount + (slab->capacity - slab->used); }

// ---- making and giving back slabs ----

// The pool of records of one header and size: their stride adds the hidden word and rounds up to
// pointers.
SlabPool* PoolFor(RecordRegistry& r, uint32_t recordBytes, bool fullHeader) {
    for (SlabPool* pool = r.pools; pool; pool = pool->next) {
        if (pool->recordBytes == recordBytes && pool->fullHeader == fullHeader) return pool;
    }
    auto* pool = static_cast<SlabPool*>(std::calloc(1, sizeof(SlabPool)));
    if (!pool) return nullptr;
    const uint32_t align = sizeof(uintptr_t);
    const uint32_t stride = (static_cast<uint32_t>(sizeof(uintptr_t)) + recordBytes + align - 1) & ~(align - 1);
    pool->recordBytes = recordBytes;
    pool->stride = stride;
    pool->fullHeader = fullHeader;
    pool->nextCapacity = static_cast<uint32_t>(kFirstSlabBytes / stride);
    if (pool->nextCapacity == 0) pool->nextCapacity = 1;
    pool->next = r.pools;
    r.pools = pool;
    return pool;
}

void Unregister(RecordRegistry& r, RecordSlab* slab, size_t granules) {
    for (size_t i = 0; i < granules; ++i) r.granules.Erase(slab->memory + i * kGranule);
}

// A new slab for at least `count` records of the pool's stride, in the room list; 0 when memory
// ran out (nothing changed then).
RecordSlab* MakeSlab(RecordRegistry& r, SlabPool* pool, uint32_t count) {
    const uint32_t wanted = count > pool->nextCapacity ? count : pool->nextCapacity;
    const size_t bytes = (size_t{wanted} * pool->stride + kPage - 1) & ~(kPage - 1);
    const uint32_t capacity = static_cast<uint32_t>(bytes / pool->stride);
    auto* slab = static_cast<RecordSlab*>(std::calloc(1, sizeof(RecordSlab) + capacity * sizeof(uintptr_t)));
    if (!slab) return nullptr;
    slab->words = reinterpret_cast<uintptr_t*>(slab + 1);
    slab->memory = static_cast<char*>(TakeMemory(bytes));
    const size_t granules = (bytes + kGranule - 1) / kGranule;
    if (!slab->memory || !r.granules.ReserveMore(static_cast<uint32_t>(granules))) {
        if (slab->memory) GiveBackMemory(slab->memory);
        std::free(slab);
        return nullptr;
    }
    for (size_t i = 0; i < granules; ++i) r.granules.AddNew(slab->memory + i * kGranule, slab);
    slab->bytes = bytes;
    slab->stride = pool->stride;
    slab->recordBytes = pool->recordBytes;
    slab->capacity = capacity;
    slab->fullHeader = pool->fullHeader;
    slab->pool = pool;
    slab->next = r.slabs;
    if (r.slabs) r.slabs->prev = slab;
    r.slabs = slab;
    ++r.slabCount;
    JoinRoomList(slab);
    if (bytes < kGrowthLimit) pool->nextCapacity = capacity * 2;
    return slab;
}

void Untouch(RecordRegistry& r, RecordSlab* slab) {
    for (RecordSlab** at = &r.touched; *at; at = &(*at)->touchedNext) {
        if (*at == slab) {
            *at = slab->touchedNext;
            break;
        }
    }
}

void ReleaseSlab(RecordRegistry& r, RecordSlab* slab) {
    if (slab->touched) Untouch(r, slab);
    LeaveRoomList(slab);
    Unregister(r, slab, (slab->bytes + kGranule - 1) / kGranule);
    if (slab->prev) slab->prev->next = slab->next; else r.slabs = slab->next;
    if (slab->next) slab->next->prev = slab->prev;
    if (r.lastFound == slab) r.lastFound = nullptr;
    --r.slabCount;
    GiveBackMemory(slab->memory);
    std::free(slab);
}

// A slab whose last record went: given back, unless it is small and the only one of its pool with
// room, which stays (emptied) for the next allocation of its size.
void SlabEmptied(RecordRegistry& r, RecordSlab* slab) {
    const bool alone = slab->pool->roomFirst == slab && !slab->roomNext;
    if (slab->bytes > kKeptSlabBytes || !alone) {
        ReleaseSlab(r, slab);
        return;
    }
    std::memset(slab->memory, 0, size_t{slab->used} * slab->stride);
    std::memset(slab->words, 0, slab->used * sizeof(uintptr_t));
    slab->used = slab->freeCount = slab->firstFree = 0;
}

// ---- taking and freeing records ----

// The checked build notes each slab whose counts an operation changes, and checks those slabs when
// the registry's lock is let go.
void Touch(RecordRegistry& r, RecordSlab* slab) {
    if (!kChecked || slab->touched) return;
    slab->touched = true;
    slab->touchedNext = r.touched;
    r.touched = slab;
}

RecordHeader* TakeRecord(RecordRegistry& r, RecordSlab* slab, uint32_t header) {
    // Records never handed out go first: a freed record's address stays refused for as long as
    // the slab has other room.
    uint32_t index;
    if (slab->used < slab->capacity) {
        index = slab->used++;  // still zero
    } else {
        index = slab->firstFree - 1;
        slab->firstFree = static_cast<uint32_t>(slab->words[index] >> 1);
        --slab->freeCount;
        std::memset(slab->memory + size_t{index} * slab->stride, 0, slab->stride);
    }
    Touch(r, slab);
    slab->words[index] = kLive;
    ++slab->live;
    ++r.liveRecords;
    if (RoomIn(slab) == 0) LeaveRoomList(slab);
    RecordHeader* record = RecordAt(slab, index);
    record->cb = header;
    return record;
}

void FreeSlot(RecordRegistry& r, RecordSlab* slab, uintptr_t* word) {
    const uint32_t index = static_cast<uint32_t>(word - slab->words);
    Touch(r, slab);
    *word = uintptr_t{slab->firstFree} << 1;
    slab->firstFree = index + 1;
    ++slab->freeCount;
    --slab->live;
    --r.liveRecords;
    JoinRoomList(slab);
    if (slab->live == 0) SlabEmptied(r, slab);
}

// Checks the words and counts of one slab.
bool CheckSlab(RecordRegistry& r, const RecordSlab* slab) {
    if (slab->used > slab->capacity || slab->live + slab->freeCount != slab->used) return false;
    uint32_t live = 0;
    for (uint32_t i = 0; i < slab->used; ++i) live += (slab->words[i] & kLive) ? 1 : 0;
    for (uint32_t i = slab->used; i < slab->capacity; ++i) {
        if (slab->words[i]) return false;
    }
    uint32_t free = 0;
    for (uint32_t at = slab->firstFree; at; at = static_cast<uint32_t>(slab->words[at - 1] >> 1)) {
        if (at > slab->used || (slab->words[at - 1] & kLive) || ++free > slab->freeCount) return false;
    }
    if (live != slab->live || free != slab->freeCount) return false;
    if (slab->inRoomList != (RoomIn(slab) > 0)) return false;
    for (uintptr_t at = 0; at < slab->bytes; at += kGranule) {
        if (r.granules.Find(slab->memory + at) != slab) return false;
    }
    return true;
}

void CheckTouchedSlabs(RecordRegistry& r) {
    for (RecordSlab* slab = r.touched; slab; slab = slab->touchedNext) {
        slab->touched = false;
        if (!CheckSlab(r, slab)) std::abort();  // a broken slab is caught by the operation that broke it
    }
    r.touched = nullptr;
}

}  // namespace

RecordRegistry& ModuleRegistry() { return g_registry; }

RegistryLock::RegistryLock(RecordRegistry& registry) : registry(registry) {
    while (registry.lock.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
}
RegistryLock::~RegistryLock() {
    if (kChecked && registry.touched) CheckTouchedSlabs(registry);
    registry.lock.clear(std::memory_order_release);
}

RecordHeader* AllocateRecords(uint32_t extra, uint32_t count, bool shortHeader) {
    if (extra > kMaxExtraBytes || count == 0) return nullptr;
    const uint32_t header = shortHeader ? kShortHeaderSize : kFullHeaderSize;
    RecordRegistry& r = g_registry;
    RegistryLock lock(r);
    SlabPool* pool = PoolFor(r, header + extra, !shortHeader);
    if (!pool) return nullptr;
    // Room is made first, so that a failure leaves nothing behind.
    uint32_t room = 0;
    for (RecordSlab* slab = pool->roomFirst; slab && room < count; slab = slab->roomNext) room += RoomIn(slab);
    if (room < count && !MakeSlab(r, pool, count - room)) return nullptr;
    RecordHeader* first = nullptr;
    RecordHeader* last = nullptr;
    for (uint32_t made = 0; made < count;) {
        RecordSlab* slab = pool->roomFirst;
        for (uint32_t n = RoomIn(slab); n > 0 && made < count; --n, ++made) {
            RecordHeader* record = TakeRecord(r, slab, header);
            if (last) last->nextRecord = record; else first = record;
            last = record;
        }
    }
    return first;
}

bool FreeRecords(RecordHeader* const* array, uint32_t count) {
    if (!array || count == 0) return false;
    RegistryLock lock(g_registry);
    for (uint32_t i = 0; i < count; ++i) {
        if (!FreeRecordLocked(g_registry, array[i])) return false;
    }
    return true;
}

bool IsLibraryRecord(const RecordHeader* record) {
    RegistryLock lock(g_registry);
    return IsLibraryRecordLocked(g_registry, record);
}

bool RecordHeldByAnyContainer(const RecordHeader* record) {
    RegistryLock lock(g_registry);
    return FirstNodeLocked(g_registry, record) != nullptr;
}

uint32_t LiveRecordCount() {
    RegistryLock lock(g_registry);
    return g_registry.liveRecords;
}

uint32_t SlabCount() {
    RegistryLock lock(g_registry);
    return g_registry.slabCount;
}

bool CheckRecordRegistry() {
    RecordRegistry& r = g_registry;
    RegistryLock lock(r);
    uint32_t live = 0;
    uint32_t slabs = 0;
    for (const RecordSlab* slab = r.slabs; slab; slab = slab->next) {
        if (!CheckSlab(r, slab)) return false;
        live += slab->live;
        ++slabs;
    }
    return live == r.liveRecords && slabs == r.slabCount;
}

bool IsLibraryRecordLocked(RecordRegistry& r, const RecordHeader* record) { return LiveWord(r, record) != nullptr; }

RecordNode* FirstNodeLocked(RecordRegistry& r, const RecordHeader* record) {
    const uintptr_t* word = LiveWord(r, record);
    return word ? HeadOf(*word) : nullptr;
}

bool ChainAppendLocked(RecordRegistry& r, RecordHeader* record, RecordNode* node) {
    RecordSlab* slab = nullptr;
    uintptr_t* word = LiveWord(r, record, &slab);
    if (!word) return false;
    node->nextForRecord = nullptr;
    node->fullHeader = slab->fullHeader ? 1 : 0;
    node->blockBytes = slab->recordBytes;
    RecordNode* head = HeadOf(*word);
    if (!head) {
        SetHead(record, word, node);
        return true;
    }
    RecordNode* tail = head;
    for (;; tail = tail->nextForRecord) {
        if (tail->container == node->container) return false;
        if (!tail->nextForRecord) break;
    }
    tail->nextForRecord = node;
    return true;
}

bool ChainRemoveLocked(RecordRegistry& r, RecordHeader* record, RecordNode* node) {
    uintptr_t* word = LiveWord(r, record);
    if (!word) return true;
    RecordNode* head = HeadOf(*word);
    if (head == node) {
        SetHead(record, word, node->nextForRecord);
    } else {
        for (RecordNode* n = head; n; n = n->nextForRecord) {
            if (n->nextForRecord == node) {
                n->nextForRecord = node->nextForRecord;
                break;
            }
        }
    }
    node->nextForRecord = nullptr;
    return HeadOf(*word) == nullptr;
}

bool FreeRecordLocked(RecordRegistry& r, RecordHeader* record) {
    RecordSlab* slab = nullptr;
    uintptr_t* word = record ? LiveWord(r, record, &slab) : nullptr;
    if (!word || HeadOf(*word)) return false;
    FreeSlot(r, slab, word);
    return true;
}
