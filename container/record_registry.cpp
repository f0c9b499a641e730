// The process-wide registry of record blocks: address -> (first node of the record's chain | the
// full-header bit). A block is one allocation: a pointer-sized word holding the bytes of header and
// extra bytes, a pointer-sized hidden word, then the header, then the client's extra bytes.
#include "container/record_registry.h"

#include <cstdlib>
#include <mutex>

#include "frame/pointer_map.h"

namespace {

constexpr uintptr_t kFullHeaderBit = 1;

tarn::PointerMap<uintptr_t> g_records;
std::mutex g_lock;

uintptr_t* HiddenWord(RecordHeader* record) { return reinterpret_cast<uintptr_t*>(record) - 1; }
uintptr_t* SizeWord(RecordHeader* record) { return reinterpret_cast<uintptr_t*>(record) - 2; }

RecordNode* HeadOf(uintptr_t entry) { return reinterpret_cast<RecordNode*>(entry & ~kFullHeaderBit); }

void SetHead(RecordHeader* record, uintptr_t entry, RecordNode* head) {
    g_records.Assign(record, reinterpret_cast<uintptr_t>(head) | (entry & kFullHeaderBit));
    *HiddenWord(record) = reinterpret_cast<uintptr_t>(head);
}

void FreeBlock(RecordHeader* record) { std::free(SizeWord(record)); }

}  // namespace

RegistryLock::RegistryLock() { g_lock.lock(); }
RegistryLock::~RegistryLock() { g_lock.unlock(); }

RecordHeader* AllocateRecords(uint32_t extra, uint32_t count, bool shortHeader) {
    if (extra > kMaxExtraBytes || count == 0) return nullptr;
    const uint32_t header = shortHeader ? kShortHeaderSize : kFullHeaderSize;
    const size_t blockSize = 2 * sizeof(uintptr_t) + header + extra;
    RegistryLock lock;
    if (!g_records.ReserveMore(count)) return nullptr;
    RecordHeader* first = nullptr;
    RecordHeader* last = nullptr;
    for (uint32_t i = 0; i < count; ++i) {
        void* block = std::calloc(1, blockSize);
        if (!block) {
            // Give back what this call allocated: a failed allocation leaves nothing behind.
            for (RecordHeader* r = first; r;) {
                RecordHeader* next = r->nextRecord;
                g_records.Erase(r);
                FreeBlock(r);
                r = next;
            }
            return nullptr;
        }
        RecordHeader* record = reinterpret_cast<RecordHeader*>(static_cast<uintptr_t*>(block) + 2);
        *SizeWord(record) = header + extra;
        record->cb = header;
        g_records.AddNew(record, shortHeader ? 0 : kFullHeaderBit);  // room reserved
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
    return HeadOf(g_records.Find(record)) != nullptr;
}

uint32_t LiveRecordCount() {
    RegistryLock lock;
    return g_records.count;
}

bool IsLibraryRecordLocked(const RecordHeader* record) {
    return g_records.Contains(record);
}

bool ChainAppendLocked(RecordHeader* record, RecordNode* node) {
    if (!g_records.Contains(record)) return false;
    const uintptr_t entry = g_records.Find(record);
    node->nextForRecord = nullptr;
    node->fullHeader = (entry & kFullHeaderBit) ? 1 : 0;
    node->blockBytes = static_cast<uint32_t>(*SizeWord(record));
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
    const uintptr_t entry = g_records.Find(record);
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
    return HeadOf(g_records.Find(record)) == nullptr;
}

void PrefetchRecordLocked(const RecordHeader* record) {
    g_records.Prefetch(record);
}

bool FreeRecordLocked(RecordHeader* record) {
    if (!g_records.Contains(record)) return false;
    if (HeadOf(g_records.Find(record))) return false;
    g_records.Erase(record);
    FreeBlock(record);
    return true;
}
