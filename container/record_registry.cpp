// The process-wide registry of record blocks: address -> (first node of the record's chain | the
// full-header bit). A block is one allocation: a pointer-sized hidden word, then the header, then
// the client's extra bytes.
#include "container/record_registry.h"

#include <cstdlib>
#include <mutex>

#include "container/record_index.h"

namespace {

constexpr uintptr_t kFullHeaderBit = 1;

PointerMap g_records;
std::mutex g_lock;

uintptr_t* HiddenWord(RecordHeader* record) { return reinterpret_cast<uintptr_t*>(record) - 1; }

RecordNode* HeadOf(uintptr_t entry) { return reinterpret_cast<RecordNode*>(entry & ~kFullHeaderBit); }

void SetHead(RecordHeader* record, uintptr_t entry, RecordNode* head) {
    MapAssign(g_records, reinterpret_cast<uintptr_t>(record),
              reinterpret_cast<uintptr_t>(head) | (entry & kFullHeaderBit));
    *HiddenWord(record) = reinterpret_cast<uintptr_t>(head);
}

void FreeBlock(RecordHeader* record) { std::free(HiddenWord(record)); }

}  // namespace

RegistryLock::RegistryLock() { g_lock.lock(); }
RegistryLock::~RegistryLock() { g_lock.unlock(); }

RecordHeader* AllocateRecords(uint32_t extra, uint32_t count, bool shortHeader) {
    if (extra > kMaxExtraBytes || count == 0) return nullptr;
    const uint32_t header = shortHeader ? kShortHeaderSize : kFullHeaderSize;
    const size_t blockSize = sizeof(uintptr_t) + header + extra;
    RegistryLock lock;
    if (!MapReserve(g_records, g_records.count + count)) return nullptr;
    RecordHeader* first = nullptr;
    RecordHeader* last = nullptr;
    for (uint32_t i = 0; i < count; ++i) {
        void* block = std::calloc(1, blockSize);
        if (!block) {
            // Give back what this call allocated: a failed allocation leaves nothing behind.
            for (RecordHeader* r = first; r;) {
                RecordHeader* next = r->nextRecord;
                MapErase(g_records, reinterpret_cast<uintptr_t>(r));
                FreeBlock(r);
                r = next;
            }
            return nullptr;
        }
        RecordHeader* record = reinterpret_cast<RecordHeader*>(static_cast<uintptr_t*>(block) + 1);
        record->cb = header;
        MapPut(g_records, reinterpret_cast<uintptr_t>(record), shortHeader ? 0 : kFullHeaderBit);
        if (last) last->nextRecord = record; else first = record;
        last = record;
    }
    return first;
}

bool FreeRecords(RecordHeader* const* array, uint32_t count) {
    if (!array || count == 0) return false;
    RegistryLock lock;
    for (uint32_t i = 0; i < count; ++i) {
        if (!FreeRecordLocked(array[i])) return false;
    }
    return true;
}

bool IsLibraryRecord(const RecordHeader* record) {
    RegistryLock lock;
    return IsLibraryRecordLocked(record);
}

bool RecordHeldByAnyContainer(const RecordHeader* record) {
    RegistryLock lock;
    return HeadOf(MapFind(g_records, reinterpret_cast<uintptr_t>(record))) != nullptr;
}

uint32_t LiveRecordCount() {
    RegistryLock lock;
    return g_records.count;
}

bool IsLibraryRecordLocked(const RecordHeader* record) {
    return MapContains(g_records, reinterpret_cast<uintptr_t>(record));
}

bool ChainAppendLocked(RecordHeader* record, RecordNode* node) {
    const uintptr_t key = reinterpret_cast<uintptr_t>(record);
    if (!MapContains(g_records, key)) return false;
    const uintptr_t entry = MapFind(g_records, key);
    node->nextForRecord = nullptr;
    node->fullHeader = (entry & kFullHeaderBit) ? 1 : 0;
    RecordNode* head = HeadOf(entry);
    if (!head) {
        SetHead(record, entry, node);
        return true;
    }
    while (head->nextForRecord) head = head->nextForRecord;
    head->nextForRecord = node;
    return true;
}

bool ChainRemoveLocked(RecordHeader* record, RecordNode* node) {
    const uintptr_t entry = MapFind(g_records, reinterpret_cast<uintptr_t>(record));
    RecordNode* head = HeadOf(entry);
    if (head == node) {
        SetHead(record, entry, node->nextForRecord);
    } else {
        for (RecordNode* n = head; n; n = n->nextForRecord) {
            if (n->nextForRecord == node) {
                n->nextForRecord = node->nextForRecord;
                break;
            }
        }
    }
    node->nextForRecord = nullptr;
    return HeadOf(MapFind(g_records, reinterpret_cast<uintptr_t>(record))) == nullptr;
}

void PrefetchRecordLocked(const RecordHeader* record) {
    MapPrefetch(g_records, reinterpret_cast<uintptr_t>(record));
}

bool FreeRecordLocked(RecordHeader* record) {
    const uintptr_t key = reinterpret_cast<uintptr_t>(record);
    if (!record || !MapContains(g_records, key)) return false;
    if (HeadOf(MapFind(g_records, key))) return false;
    MapErase(g_records, key);
    FreeBlock(record);
    return true;
}
