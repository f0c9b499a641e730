// Detail cell values over ReadCell and the formatters.
#include "container/cell_value.h"

namespace tarn::container {

// Starts from a zeroed result, so a null node or a cell that ReadCell refuses comes back as kind
// None. Otherwise the kind decides which one field is filled: raw for handles and strings, text
// for the rest.
CellShown ColumnCellValue(const NationalSettings& intl, const RecordNode* node, const ColumnDescriptor* column) {
    CellShown shown{};
    CellValue value;
    if (!node || !ReadCell(node->record, node->blockBytes, column, value)) return shown;
    shown.kind = value.kind;
    switch (value.kind) {
        case CellKind::Handle:
        case CellKind::String: shown.raw = value.raw; break;
        // The narrowing loses nothing, because ReadCell loads a number from just four bytes.
        case CellKind::Number: shown.text = FormatNumber(intl, static_cast<uint32_t>(value.raw)); break;
        case CellKind::Date: shown.text = FormatDate(intl, value.day, value.month, value.year); break;
        case CellKind::Time: shown.text = FormatTime(intl, value.hours, value.minutes, value.seconds); break;
        case CellKind::None: break;
    }
    return shown;
}

const char* CellText(const CellShown& cell) {
    switch (cell.kind) {
        // This pointer comes out of the record, so it can be null and the cell does not keep its
        // characters alive.
        case CellKind::String: return reinterpret_cast<const char*>(cell.raw);
        case CellKind::Number:
        case CellKind::Date:
        case CellKind::Time: return cell.text.text;
        case CellKind::Handle:
        case CellKind::None: break;
    }
    return nullptr;
}

}  // namespace tarn::container
