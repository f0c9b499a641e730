// The library's registry of the record blocks it allocated: every record pointer a client hands
// over is looked up here before the library reads or writes through it. It also keeps, per record,
// the head of its node chain (one node per container that holds it), mirrored into the record's
// hidden word. Shared by every container of the process, so each call takes the registry's lock.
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
// Number of live records, for tests and memory figures.
uint32_t LiveRecordCount();

// Holds the registry's lock for a scope: the store calls the Locked functions inside one.
class RegistryLock {
public:
    RegistryLock();
    ~RegistryLock();
    RegistryLock(const RegistryLock&) = delete;
    RegistryLock& operator=(const RegistryLock&) = delete;
};
bool IsLibraryRecordLocked(const RecordHeader* record);
// Appends `node` to the end of the record's node chain when the record is a live record of this
// library (one look-up); false, with nothing changed, when it is not. Sets node->fullHeader and
// node->blockBytes.
bool ChainAppendLocked(RecordHeader* record, RecordNode* node);
// Takes `node` out of the record's chain; returns true when the chain is empty afterwards.
bool ChainRemoveLocked(RecordHeader* record, RecordNode* node);
// Fetches the record's registry slot ahead of a look-up (reads nothing through `record`).
void PrefetchRecordLocked(const RecordHeader* record);
// Frees a record that no container holds; false when it is not a live record or still held.
bool FreeRecordLocked(RecordHeader* record);
