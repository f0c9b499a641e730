// Cell reading for the detail view and the icon registration of handle columns.
#include "container/column_cell.h"

#include <cstring>

// The order of the tests is the priority when several flags are set: a column flagged both date
// and number reads as a date.
CellKind ColumnCellKind(uint32_t dataFlags) {
    if (dataFlags & kColumnHandle) return CellKind::Handle;
    if (dataFlags & kColumnString) return CellKind::String;
    if (dataFlags & kColumnDate) return CellKind::Date;
    if (dataFlags & kColumnTime) return CellKind::Time;
    if (dataFlags & kColumnNumber) return CellKind::Number;
    return CellKind::None;
}

size_t CellBytes(CellKind kind) {
    switch (kind) {
    case CellKind::Handle:
    case CellKind::String: return sizeof(uintptr_t);  // a pointer or handle, 4 bytes in the DLL
    case CellKind::Date:
    case CellKind::Number: return 4;
    case CellKind::Time: return 3;
    case CellKind::None: break;
    }
    return 0;
}

bool ReadCell(const void* record, size_t recordBytes, const ColumnDescriptor* column, CellValue& out) {
    out = CellValue{};
    if (!record || !column) return false;
    CellKind kind = ColumnCellKind(column->dataFlags);
    size_t bytes = CellBytes(kind);
    size_t offset = column->dataOffset;
    // Comparing the offset first keeps the unsigned subtraction from wrapping. In a 20-byte block
    // a date at offset 16 just fits, while at offset 18 only 2 of its 4 bytes remain and it is
    // refused.
    if (bytes == 0 || offset > recordBytes || recordBytes - offset < bytes) return false;

    const auto* at = static_cast<const uint8_t*>(record) + offset;
    switch (kind) {
    case CellKind::Handle:
    // Copied bytewise because nothing here requires the column's offset to be aligned.
    case CellKind::String: std::memcpy(&out.raw, at, sizeof(uintptr_t)); break;
    case CellKind::Number: {
        uint32_t number;
        std::memcpy(&number, at, 4);
        out.raw = number;
        break;
    }
    case CellKind::Date:
        out.day = at[0];
        out.month = at[1];
        // The low byte comes first: bytes 0xE8, 0x07 give 0x07E8, the year 2024.
        out.year = static_cast<uint16_t>(at[2] | (at[3] << 8));
        break;
    case CellKind::Time:
        out.hours = at[0];
        out.minutes = at[1];
        out.seconds = at[2];
        break;
    case CellKind::None: break;
    }
    // Set last, so every refusal above leaves the kind None from the reset.
    out.kind = kind;
    return true;
}
