// Reading one cell: the raw value a column takes from a record, bounded by the record's block.
// Platform-free.
#pragma once
#include <cstddef>
#include <cstdint>

#include "container/column_store.h"

enum class CellKind : uint8_t { None, Handle, String, Date, Time, Number };

struct CellValue {
    CellKind kind;
    uintptr_t raw;  // Handle and String: the stored handle or pointer; Number: the number
    uint8_t day, month;
    uint16_t year;
    uint8_t hours, minutes, seconds;
};

// The kind that decides a column's cells: the first of handle, string, date, time, number set.
CellKind ColumnCellKind(uint32_t dataFlags);
// Bytes a cell of that kind occupies in the record (0 for None).
size_t CellBytes(CellKind kind);

// Reads the cell of `column` in a record whose block holds `recordBytes` bytes from the start of
// its header. A missing record or column, no kind flag, or a value that does not lie wholly
// inside the block gives kind None and false; nothing outside the block is read.
bool ReadCell(const void* record, size_t recordBytes, const ColumnDescriptor* column, CellValue& out);
