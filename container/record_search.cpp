// Searching records by the text they show: prefix or anywhere, byte for byte or without regard to
// case, along the siblings or in pre-order over the tree, over every record or the shown ones only.
// Client texts are read through the client's pointers; detail cells only inside the record's block.
#include <cstring>

#include "container/column_cell.h"
#include "container/sort_filter_search.h"

namespace {

// Letters fold as the C locale folds them: A to Z only.
char Folded(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The first `length` bytes of `text` equal those of `string` (which has no zero among them), so a
// text that ends sooner never matches.
bool MatchesAt(const char* text, const char* string, size_t length, bool caseSensitive) {
    if (caseSensitive) return std::strncmp(text, string, length) == 0;
    for (size_t i = 0; i < length; ++i) {
        if (Folded(text[i]) != Folded(string[i])) return false;
    }
    return true;
}

bool TextMatches(const char* text, const SearchRequest& request, size_t length) {
    if (!text) return false;
    if (request.prefix) return MatchesAt(text, request.string, length, request.caseSensitive);
    const size_t textLength = std::strlen(text);
    if (textLength < length) return false;
    for (size_t at = 0; at + length <= textLength; ++at) {
        if (MatchesAt(text + at, request.string, length, request.caseSensitive)) return true;
    }
    return false;
}

bool CellsMatch(const ColumnStore& columns, const RecordNode* node, const SearchRequest& request,
                size_t length) {
    if (!columns.columnList) return false;
    const uint32_t bytes = node->blockBytes;
    const ColumnDescriptor* column = request.shownOnly ? columns.firstVisibleColumn : columns.columnList;
    for (; column; column = request.shownOnly ? NextVisibleColumn(column) : NextColumn(column)) {
        if (ColumnCellKind(column->dataFlags) != CellKind::String) continue;
        CellValue cell;
        if (!ReadCell(node->record, bytes, column, cell)) continue;
        if (TextMatches(reinterpret_cast<const char*>(cell.raw), request, length)) return true;
    }
    return false;
}

bool RecordMatches(const ColumnStore& columns, const RecordNode* node, const SearchRequest& request,
                   size_t length) {
    if (request.view == kSearchDetail) return CellsMatch(columns, node, request, length);
    return TextMatches(RecordViewText(node, request.view), request, length);
}

bool HidesItsChildren(const RecordNode* node) {
    return IsFiltered(node) || !(node->flags & kRecordExpanded);
}

// The next record after `node` in pre-order, passing over the descendants of `node` when `skipBelow`.
RecordNode* NextInPreOrder(const RecordNode* node, bool skipBelow) {
    if (!skipBelow && node->firstChild) return node->firstChild;
    for (const RecordNode* n = node; n; n = n->parent) {
        if (n->next) return n->next;
    }
    return nullptr;
}

// Where a shown-only walk of the tree really starts: past the subtree of the outermost ancestor
// that hides `from`, when there is one.
RecordNode* FirstShownFrom(RecordNode* from) {
    const RecordNode* hider = nullptr;
    for (const RecordNode* a = from->parent; a; a = a->parent) {
        if (HidesItsChildren(a)) hider = a;
    }
    return hider ? NextInPreOrder(hider, true) : from;
}

}  // namespace

bool IsSearchView(uint32_t view) {
    return view == kSearchText || view == kSearchName || view == kSearchIcon || view == kSearchDetail ||
           view == kSearchTree;
}

const char* RecordViewText(const RecordNode* node, uint32_t view) {
    const RecordHeader* record = node->record;
    const bool full = node->fullHeader && record->cb == kFullHeaderSize;
    if (!full) return record->iconText;
    switch (view) {
        case kSearchTree: return record->treeText;
        case kSearchName: return record->name;
        case kSearchText: return record->text;
        default: return record->iconText;
    }
}

RecordNode* SearchRecords(const ColumnStore& columns, RecordNode* from, const RecordNode* stop,
                          const SearchRequest& request) {
    if (!from || !request.string || !request.string[0]) return nullptr;
    const size_t length = std::strlen(request.string);
    const bool tree = request.view == kSearchTree;
    if (request.shownOnly) {
        if (!tree && from->parent) return nullptr;  // outside the tree only the top level is shown
        if (tree) from = FirstShownFrom(from);
    }
    for (RecordNode* node = from; node;) {
        const bool skipped = request.shownOnly && IsFiltered(node);
        if (!skipped && RecordMatches(columns, node, request, length)) return node;
        if (node == stop) return nullptr;
        if (!tree) {
            node = node->next;
        } else {
            node = NextInPreOrder(node, request.shownOnly && HidesItsChildren(node));
        }
    }
    return nullptr;
}
