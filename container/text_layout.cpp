// Line splitting, text measuring, line placement and the hatch lines.
#include "container/text_layout.h"

#include <climits>

namespace tarn::container {

// Breaks text into lines, sizes it, and computes where aligned lines and hatch lines run, with
// integer arithmetic and no window calls. MeasureText advances a cursor through the text with
// NextLine, asks the measurer for line widths and multiplies the line count by the line height.
// Width and height sums are taken in 64 bits and capped before they go back into 32-bit sizes.
bool NextLine(const char*& cursor, TextLine& line) {
    const char* p = cursor;
    if (!p || !*p) return false;
    const char* start = p;
    while (*p && *p != '\r' && *p != '\n') ++p;
    line = TextLine{start, static_cast<size_t>(p - start)};
    if (*p == '\r' && p[1] == '\n') p += 2;
    else if (*p) ++p;
    cursor = p;
    return true;
}

bool MeasureText(const char* text, uint32_t options, int32_t minWidth, const FontMetrics& font,
                 LineMeasurer& measurer, TextSize& size) {
    if (!text || !*text) {
        if (options & kMeasureEmptyLine) size = TextSize{0, font.textHeight};
        else if (options & kMeasureMinWidth) size = TextSize{minWidth + 3, 0};
        else return false;
        return true;
    }
    const int64_t widthCap = static_cast<int64_t>(font.avgCharWidth) * kMaxWidthInChars;
    int64_t width = 0;
    int32_t lines = 0;
    TextLine line;
    for (const char* cursor = text; lines < kMaxMeasuredLines && NextLine(cursor, line);) {
        ++lines;
        const int64_t lineWidth = measurer.LineWidth(line.start, line.length);
        if (lineWidth > width) width = lineWidth;
        // The cap ends the loop, so lines after the one that reaches it add nothing to the height.
        if (widthCap > 0 && width >= widthCap) {
            width = widthCap;
            break;
        }
    }
    // With minWidth 20, a width up to 23 becomes 23, while 24 and more stay as measured.
    if ((options & kMeasureMinWidth) && width < static_cast<int64_t>(minWidth) + 4) width = minWidth + 3;
    size.width = static_cast<int32_t>(width > INT32_MAX ? INT32_MAX : width);
    const int64_t height = static_cast<int64_t>(lines) * font.lineHeight;
    size.height = static_cast<int32_t>(height > INT32_MAX ? INT32_MAX : height);
    return true;
}

int32_t TableLineWidth(const AdvanceTable& table, const char* line, size_t length) {
    if (length == 0) return 0;
    int64_t width = table.overhang;
    // Unsigned bytes keep characters above 127 from indexing in front of the table.
    const auto* bytes = reinterpret_cast<const unsigned char*>(line);
    for (size_t i = 0; i < length; ++i) width += table.advance[bytes[i]];
    return static_cast<int32_t>(width > INT32_MAX ? INT32_MAX : width);
}

int32_t AlignmentOfColumnFlags(uint32_t flags) {
    if (flags & 0x2) return kAlignRight;   // CTC_RIGHT
    if (flags & 0x4) return kAlignCenter;  // CTC_CENTER
    return kAlignLeft;
}

int32_t AlignedLineLeft(int32_t left, int32_t right, int32_t width, int32_t align) {
    if (align == kAlignLeft || static_cast<int64_t>(width) + left >= right) return left;
    if (align == kAlignCenter) return left + (right - width - left) / 2;
    return right - width;
}

int32_t HatchLineCount(int32_t l, int32_t t, int32_t r, int32_t b) {
    const int64_t span = static_cast<int64_t>(r - 1) + b - t - (l - 1);
    if (span <= 0) return 0;
    // Rounds up: for (0, 0, 10, 10) the span is 20, which gives 5 lines.
    return static_cast<int32_t>((span + 3) / 4);
}

HatchLine HatchLineAt(int32_t l, int32_t t, int32_t r, int32_t b, int32_t n) {
    HatchLine line{};
    const int32_t startX = l - 1 + 4 * n;
    if (startX < r - 1) {
        line.x0 = startX;
        line.y0 = t;
    } else {
        line.x0 = r - 1;
        line.y0 = t + startX - (r - 1);
    }
    const int32_t endY = t + 4 * n;
    if (endY < b) {
        line.x1 = l - 1;
        line.y1 = endY;
    } else {
        line.x1 = l - 1 + endY - b;
        line.y1 = b;
    }
    return line;
}

}  // namespace tarn::container
