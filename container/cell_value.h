// The value a detail cell shows: a handle or string pointer as stored, or a number, date or time
// formatted with the national settings. Cells are read only within the record's own block.
// Platform-free.
#pragma once
#include "container/column_cell.h"
#include "container/record_store.h"
#include "container/value_format.h"

namespace tarn::container {

struct CellShown {
    CellKind kind;   // None: nothing to show (no record, column or kind, or outside the block)
    uintptr_t raw;   // Handle and String: the stored value (0 = empty)
    ValueText text;  // Number, Date and Time: the formatted value
};

// The cell of `column` in the node's record.
CellShown ColumnCellValue(const NationalSettings& intl, const RecordNode* node, const ColumnDescriptor* column);
// The text a cell shows: a string cell's pointer, a formatted value, or 0 (handles, empty cells).
const char* CellText(const CellShown& cell);
const char* CellText(const CellShown&& cell) = delete;  // the text lives in the CellShown

}  // namespace tarn::container
