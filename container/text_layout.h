// Multi-line texts of records, titles and cells: line splitting, measuring, the placement of each
// line in its box, and the lines of the in-use hatch. Platform-free: widths come from a
// LineMeasurer, which the window side answers from a per-font advance-width table or from GDI.
#pragma once
#include <cstddef>
#include <cstdint>

namespace tarn::container {

// ---- lines ----

struct TextLine {
    const char* start;
    size_t length;
};

// The next line of `text` from `*cursor` (the start of the text at first). A line ends at CR, LF
// or CR LF, each one end; false once no characters remain. Never reads past the terminating zero.
bool NextLine(const char*& cursor, TextLine& line);

// ---- measuring ----

constexpr uint32_t kMeasureEmptyLine = 4;  // MT_EMPTYLINE: an empty text is one line high
constexpr uint32_t kMeasureMinWidth = 8;   // MT_MINWIDTH: never narrower than minWidth + 3

constexpr int32_t kMaxMeasuredLines = 32767;
constexpr int32_t kMaxWidthInChars = 32767;  // widths stop at avgCharWidth times this

struct FontMetrics {
    int32_t avgCharWidth;
    int32_t textHeight;
    int32_t lineHeight;  // ascent + descent + external leading
};

struct TextSize {
    int32_t width;
    int32_t height;
};

class LineMeasurer {
public:
    virtual int32_t LineWidth(const char* line, size_t length) = 0;

protected:
    ~LineMeasurer() = default;
};

// Measures `text` (0 counts as empty). Returns false, leaving `size` as it was, for an empty text
// without either option.
bool MeasureText(const char* text, uint32_t options, int32_t minWidth, const FontMetrics& font,
                 LineMeasurer& measurer, TextSize& size);

// Advance widths of one font's 256 single-byte characters. `exact` says that a line's width is the
// sum of its characters' advances plus `overhang`, as GDI itself measures it (no kerning pairs,
// a single-byte code page); otherwise every line goes to GDI.
struct AdvanceTable {
    int32_t advance[256];
    int32_t overhang;
    bool exact;
};

// The width of one line from the table (only meaningful when the table is exact), capped at
// INT32_MAX.
int32_t TableLineWidth(const AdvanceTable& table, const char* line, size_t length);

// ---- placing lines ----

constexpr int32_t kAlignLeft = 4;
constexpr int32_t kAlignCenter = 8;
constexpr int32_t kAlignRight = 16;

// The alignment of a column's title or cells: right wins over centre, left otherwise.
int32_t AlignmentOfColumnFlags(uint32_t flags);
// Left edge of a line `width` wide in [left, right): centred or right-aligned only when it fits;
// a line as wide as the box or wider starts at the left edge.
int32_t AlignedLineLeft(int32_t left, int32_t right, int32_t width, int32_t align);

// ---- the in-use hatch ----

struct HatchLine {
    int32_t x0, y0, x1, y1;
};
// Number of 45-degree lines, 4 pixels apart, that cover (l, t, r, b).
int32_t HatchLineCount(int32_t l, int32_t t, int32_t r, int32_t b);
// The n-th of them, from the top or right edge to the left or bottom edge.
HatchLine HatchLineAt(int32_t l, int32_t t, int32_t r, int32_t b, int32_t n);

}  // namespace tarn::container
