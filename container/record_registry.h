// The library's registry of the records it allocated: every record pointer a client hands over is
// looked up here before the library reads or writes through it. Records are carved out of slabs,
// one kind of slab per record size: each allocation call takes its records from one slab (or a
// few), each slab keeps one word per record (live or free; for a live record the head of its node
// chain, one node per container that holds it, mirrored into the record's hidden word) and a count
// of its live records, and is given back when its last record is freed. A pointer is a live record
// when it falls inside a registered slab at a record boundary and that record is live: found from
// the address in constant time, without reading through it. Shared by every container of the
// process, so each call takes the registry's lock.
#pragma once
#include <cstdint>

#include "container/record_store.h"

// A chain of `count` zero-filled records with `extra` client bytes each, or 0 (extra above 64000,
// count 0, or memory exhausted; nothing stays allocated then).
RecordHeader* AllocateRecords(uint32_t extra, uint32_t count, bool shortHeader);
// Frees each record in order; stops with false at a null entry, an address that is not a live
// record of this library, or a record some container still holds (earlier entries stay freed).
bool FreeRecords(RecordHeader* const* array, uint32_t count);

// True for a record this library allocated and has not freed.
bool IsLibraryRecord(const RecordHeader* record);
// True when some container holds the record (its node chain is not empty).
bool RecordHeldByAnyContainer(const RecordHeader* record);
// Numbers of live records and of slabs held, for tests and memory figures.
uint32_t LiveRecordCount();
uint32_t SlabCount();
// Checks every slab: its live and free counts against its record words, its free list, its
// registration and the process totals. For the checked build and tests.
bool CheckRecordRegistry();

// The registry this module allocates from (the functions above use it). A store keeps a pointer
// to the registry of its records, so that code working on a store reaches that registry.
RecordRegistry& ModuleRegistry();
inline RecordRegistry& RegistryOf(const RecordStore& store) {
    return store.registry ? *store.registry : ModuleRegistry();
}

// Holds a registry's lock for a scope: the store calls the Locked functions inside one.
class RegistryLock {
public:
    explicit RegistryLock(RecordRegistry& registry);
    RegistryLock() : RegistryLock(ModuleRegistry()) {}
    ~RegistryLock();
    RegistryLock(const RegistryLock&) = delete;
    RegistryLock& operator=(const RegistryLock&) = delete;

private:
    RecordRegistry& registry;
};
bool IsLibraryRecordLocked(RecordRegistry& registry, const RecordHeader* record);
// The first node of the record's chain; 0 when the record is in no container or is not a live
// record of the registry.
RecordNode* FirstNodeLocked(RecordRegistry& registry, const RecordHeader* record);
// Appends `node` to the end of the record's node chain when the record is a live record of the
// registry and no node of the chain has node->container (one look-up); false, with nothing
// changed, otherwise. Sets node->fullHeader and node->blockBytes.
bool ChainAppendLocked(RecordRegistry& registry, RecordHeader* record, RecordNode* node);
// Takes `node` out of the record's chain; returns true when the chain is empty afterwards.
bool ChainRemoveLocked(RecordRegistry& registry, RecordHeader* record, RecordNode* node);
// Frees a record that no container holds; false when it is not a live record or still held.
bool FreeRecordLocked(RecordRegistry& registry, RecordHeader* record);
// The same in the module's registry.
inline bool ChainAppendLocked(RecordHeader* record, RecordNode* node) {
    return ChainAppendLocked(ModuleRegistry(), record, node);
}
inline bool ChainRemoveLocked(RecordHeader* record, RecordNode* node) {
    return ChainRemoveLocked(ModuleRegistry(), record, node);
}
