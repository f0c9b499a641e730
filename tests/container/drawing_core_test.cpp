// Native tests of the item-drawing cores: line splitting, text measuring, line placement, the
// in-use hatch, value formatting with the national settings, and the icon cache's bookkeeping
// and size rules.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "container/cell_value.h"
#include "container/icon_cache.h"
#include "container/record_registry.h"
#include "container/text_layout.h"
#include "container/value_format.h"

namespace cs = tarn::container;

namespace {

// ---- lines ----

std::vector<std::string> Lines(const char* text) {
    std::vector<std::string> lines;
    cs::TextLine line;
    // NextLine both fetches a line and moves the cursor, since the cursor is the only thing the
    // loop passes on. The loop ends when it returns false, which it must also do for a null
    // cursor, because the table below passes one.
    for (const char* cursor = text; cs::NextLine(cursor, line);) lines.emplace_back(line.start, line.length);
    return lines;
}

// A CR LF pair counts as one break, while LF CR LF is two and leaves an empty line between. A
// break at the very end opens no further line. In "ab\n\ncd\r\r" the first CR ends "cd" and the
// second ends an empty line, so the result is "ab", "", "cd", "".
TEST(LineSplitting, EachLineEndIsOneBreak) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {nullptr, {}},
        {"ab", {"ab"}},
        {"ab\r\ncd", {"ab", "cd"}},
        {"ab\ncd", {"ab", "cd"}},
        {"ab\rcd", {"ab", "cd"}},
        {"ab\r", {"ab"}},
        {"ab\n", {"ab"}},
        {"ab\r\n", {"ab"}},
        {"\n\nab", {"", "", "ab"}},
        {"ab\n\r\ncd", {"ab", "", "cd"}},
        {"ab\n\ncd\r\r", {"ab", "", "cd", ""}},
    };
    for (const Case& c : cases) EXPECT_EQ(Lines(c.text), c.lines) << (c.text ? c.text : "(null)");
}

TEST(LineSplitting, LoneCrAtTheEndStopsAtTheTerminator) {
    // The CR is the last byte of an exactly sized buffer: nothing after the zero may be read.
    std::vector<char> exact = {'a', 'b', '\r', '\0'};
    // After the CR the splitter may look one byte ahead for an LF. That byte is the zero at index
    // 3, the last element of the vector, so stepping over it would leave the buffer.
    EXPECT_EQ(Lines(exact.data()), std::vector<std::string>{"ab"});
}

// ---- measuring ----

// Every character is 6 pixels wide, except 'W' (11); counts its calls.
struct FixedMeasurer final : cs::LineMeasurer {
    // Counted before perLine is looked at, so both ways of measuring are seen. The tests use it to
    // show that measuring was skipped or stopped early, which the resulting size alone would not
    // prove.
    int calls = 0;
    int32_t perLine = -1;  // >= 0: every line is this wide
    int32_t LineWidth(const char* line, size_t length) override {
        ++calls;
        if (perLine >= 0) return perLine;
        int32_t width = 0;
        for (size_t i = 0; i < length; ++i) width += line[i] == 'W' ? 11 : 6;
        return width;
    }
};

// The values differ so that an expected height tells which one was used: two lines give 2 * 18 =
// 36, while an empty text under kMeasureEmptyLine gives 16.
constexpr cs::FontMetrics kFont{7, 16, 18};

// The size starts at -1, -1, values no measurement here yields, so a test can tell a size left
// alone from one set to zero. Pass measured only where the return value matters.
cs::TextSize Measure(const char* text, uint32_t options, int32_t minWidth, FixedMeasurer& m,
                     bool* measured = nullptr) {
    cs::TextSize size{-1, -1};
    bool ok = cs::MeasureText(text, options, minWidth, kFont, m, size);
    if (measured) *measured = ok;
    return size;
}

// The width is that of the widest line and the height is 18 for each line: "WW\nabc" has lines of
// 22 and 18 pixels, giving 22 by 36. With kMeasureMinWidth a width below minWidth + 4 becomes
// minWidth + 3, so a minimum of 32 gives 35. For empty text kMeasureEmptyLine wins over the
// minimum width and gives 0 by 16; for other text it changes nothing.
TEST(MeasureText, CasesOfThePart) {
    struct Case {
        const char* text;
        uint32_t options;
        int32_t minWidth;
        cs::TextSize expected;
    } cases[] = {
        {"ab\r\ncde", 0, 0, {18, 36}},
        {"abc\nde", 0, 0, {18, 36}},
        {"ab\r", 0, 0, {12, 18}},
        {"WW\nabc", 0, 0, {22, 36}},
        {"", cs::kMeasureEmptyLine, 0, {0, 16}},
        {nullptr, cs::kMeasureEmptyLine, 0, {0, 16}},
        {"", cs::kMeasureMinWidth, 32, {35, 0}},
        {"", cs::kMeasureMinWidth | cs::kMeasureEmptyLine, 32, {0, 16}},
        {"a", cs::kMeasureMinWidth, 32, {35, 18}},
        {"aaaaa", cs::kMeasureMinWidth, 26, {30, 18}},  // 30 = minWidth + 4 stays
        {"aaaaa", cs::kMeasureMinWidth, 27, {30, 18}},  // 30 < 31 becomes 30
        {"\n\nab", cs::kMeasureEmptyLine, 0, {12, 54}},
    };
    for (const Case& c : cases) {
        FixedMeasurer m;
        cs::TextSize size = Measure(c.text, c.options, c.minWidth, m);
        EXPECT_EQ(size.width, c.expected.width) << (c.text ? c.text : "(null)") << " options " << c.options;
        EXPECT_EQ(size.height, c.expected.height) << (c.text ? c.text : "(null)") << " options " << c.options;
    }
}

// The minimum of 32 is passed without kMeasureMinWidth and so must have no effect. A false return
// means the size was not written, and a caller has to supply its own values beforehand.
TEST(MeasureText, EmptyTextWithoutOptionsKeepsTheCallersValues) {
    FixedMeasurer m;
    bool measured = true;
    cs::TextSize size = Measure("", 0, 32, m, &measured);
    EXPECT_FALSE(measured);
    EXPECT_EQ(size.width, -1);
    EXPECT_EQ(size.height, -1);
    EXPECT_EQ(m.calls, 0);
}

TEST(MeasureText, WidthStopsAtTheCapAndLinesAtTheirLimit) {
    FixedMeasurer wide;
    // Each line is 50 pixels over the cap, so the first one already reaches it. Later lines could
    // not widen the result, and the height therefore covers one line instead of three.
    wide.perLine = kFont.avgCharWidth * cs::kMaxWidthInChars + 50;
    cs::TextSize size = Measure("a\nb\nc", 0, 0, wide);
    EXPECT_EQ(size.width, kFont.avgCharWidth * cs::kMaxWidthInChars);
    EXPECT_EQ(size.height, kFont.lineHeight);  // measuring stopped after the first line
    EXPECT_EQ(wide.calls, 1);

    std::string many;
    // The number of lines has to stay above kMaxMeasuredLines, or the limit is never reached and
    // the height expected below would be wrong.
    for (int i = 0; i < 40000; ++i) many += "a\n";
    FixedMeasurer m;
    size = Measure(many.c_str(), 0, 0, m);
    EXPECT_EQ(size.height, cs::kMaxMeasuredLines * kFont.lineHeight);
    // Lines past the limit are not merely left out of the height, they are never handed to the
    // measurer.
    EXPECT_EQ(m.calls, cs::kMaxMeasuredLines);
}

TEST(AdvanceTable, SumsBytesAsUnsignedWithTheOverhangOnce) {
    cs::AdvanceTable table{};
    // The advances run from 1 to 7 in turn, so neighbouring bytes differ and a wrong index changes
    // the sum. Here 'A' gives 3, 0xE9 gives 3 and 0xFF gives 4; with the overhang of 2 the line is
    // 12 wide.
    for (int i = 0; i < 256; ++i) table.advance[i] = i % 7 + 1;
    table.overhang = 2;
    // Where char is signed, the last two bytes are negative. Used as an index without a cast to
    // unsigned they would read in front of the table.
    const char line[] = {'A', static_cast<char>(0xE9), static_cast<char>(0xFF)};
    EXPECT_EQ(cs::TableLineWidth(table, line, 3), ('A' % 7 + 1) + (0xE9 % 7 + 1) + (0xFF % 7 + 1) + 2);
    // An empty line is 0 wide, so the overhang is not added when there is no character.
    EXPECT_EQ(cs::TableLineWidth(table, line, 0), 0);
}

// ---- placing lines ----

TEST(LinePlacement, AlignedOnlyWhenTheLineFits) {
    struct Case {
        int32_t left, right, width, align, expected;
    } cases[] = {
        {10, 110, 40, cs::kAlignLeft, 10},
        {10, 110, 40, cs::kAlignCenter, 40},
        {10, 110, 41, cs::kAlignCenter, 39},   // (100 - 41) / 2 rounds down
        {10, 110, 40, cs::kAlignRight, 70},
        {10, 110, 100, cs::kAlignRight, 10},   // exactly the box's width: left edge
        {10, 110, 150, cs::kAlignRight, 10},   // wider than the box: left edge
        {10, 110, 150, cs::kAlignCenter, 10},
        {-20, 20, 10, cs::kAlignRight, 10},
    };
    // The result is the x of the line's left end. Centring 40 pixels in 10..110 gives 10 + (100 -
    // 40) / 2 = 40, and right alignment gives 110 - 40 = 70. A line too wide for the box starts at
    // the left edge, so that its beginning stays visible instead of moving out to the left.
    for (const Case& c : cases)
        EXPECT_EQ(cs::AlignedLineLeft(c.left, c.right, c.width, c.align), c.expected)
            << c.left << ".." << c.right << " width " << c.width << " align " << c.align;
}

// When both bits are set, 0x2 (right) wins over 0x4 (centre). Flags with neither bit, such as
// 0x100, mean left.
TEST(LinePlacement, ColumnFlagsChooseRightThenCentre) {
    EXPECT_EQ(cs::AlignmentOfColumnFlags(0x2 | 0x4), cs::kAlignRight);
    EXPECT_EQ(cs::AlignmentOfColumnFlags(0x4), cs::kAlignCenter);
    EXPECT_EQ(cs::AlignmentOfColumnFlags(0x100), cs::kAlignLeft);
}

// ---- hatch ----

TEST(Hatch, LinesRunAt45DegreesFromTopOrRightToLeftOrBottom) {
    // A wide rectangle, a tall narrow one, a single pixel and one with negative coordinates. In
    // the narrow one most lines start on the right edge, in the wide one most start on the top.
    const int32_t rects[][4] = {{10, 10, 30, 20}, {0, 0, 8, 40}, {5, 7, 6, 8}, {-3, -3, 50, 50}};
    for (const auto& r : rects) {
        const int32_t l = r[0], t = r[1], rt = r[2], b = r[3];
        const int32_t count = cs::HatchLineCount(l, t, rt, b);
        ASSERT_GT(count, 0);
        for (int32_t n = 0; n < count; ++n) {
            cs::HatchLine line = cs::HatchLineAt(l, t, rt, b, n);
            SCOPED_TRACE(testing::Message() << "rect " << l << "," << t << "," << rt << "," << b << " n " << n);
            EXPECT_EQ(line.x0 - line.x1, line.y1 - line.y0);        // down and to the left at 45 degrees
            EXPECT_TRUE(line.y0 == t || line.x0 == rt - 1);           // starts on the top or right edge
            EXPECT_TRUE(line.x1 == l - 1 || line.y1 == b);            // ends on the left or bottom edge
            // Along such a line x + y is constant, so this sum identifies the line whichever edge
            // it starts on. It grows by 4 with each n, without a jump where the starts turn the
            // corner from the top to the right edge.
            EXPECT_EQ(line.x0 + line.y0, l - 1 + t + 4 * n);          // lines 4 pixels apart
        }
        // The next line would start beyond the bottom right corner.
        EXPECT_GE(l - 1 + 4 * count, (rt - 1) + b - t);
    }
    EXPECT_EQ(cs::HatchLineCount(10, 10, 10, 10), 0);
}

TEST(Hatch, EndsOfTheFirstLinesOfASmallRectangle) {
    // (10, 10, 20, 14): starts at x 9, 13, 17, then on the right edge x 19.
    const cs::HatchLine expected[] = {{9, 10, 9, 10}, {13, 10, 9, 14}, {17, 10, 13, 14}, {19, 12, 17, 14}};
    ASSERT_EQ(cs::HatchLineCount(10, 10, 20, 14), 4);
    for (int n = 0; n < 4; ++n) {
        cs::HatchLine line = cs::HatchLineAt(10, 10, 20, 14, n);
        EXPECT_EQ(line.x0, expected[n].x0) << n;
        EXPECT_EQ(line.y0, expected[n].y0) << n;
        EXPECT_EQ(line.x1, expected[n].x1) << n;
        EXPECT_EQ(line.y1, expected[n].y1) << n;
    }
}

// ---- formatting ----

cs::NationalSettings Defaults() {
    // The zeroed numeric settings matter as well: month first in dates, the 12-hour clock, and no
    // leading zeros. Tests change only the settings they are about.
    cs::NationalSettings intl{};
    std::strcpy(intl.intlDateSep, "/");
    std::strcpy(intl.intlTimeSep, ":");
    std::strcpy(intl.intlThousandSep, ",");
    std::strcpy(intl.intlAm, "am");
    std::strcpy(intl.intlPm, "pm");
    return intl;
}

std::string Text(const cs::ValueText& v) {
    // Checked here so that each formatted value is also tested for a terminating zero exactly at
    // its stated length.
    EXPECT_EQ(std::strlen(v.text), v.length);
    return std::string(v.text, v.length);
}

TEST(FormatNumber, GroupsOfThreeFromTheRight) {
    cs::NationalSettings intl = Defaults();
    struct Case {
        uint32_t n;
        const char* expected;
    } cases[] = {{0, "0"}, {7, "7"}, {999, "999"}, {1000, "1,000"}, {12345, "12,345"},
                 {1200034, "1,200,034"}, {4294967295u, "4,294,967,295"}};
    // The last case is the largest 32-bit value and the longest output: ten digits with three
    // separators.
    for (const Case& c : cases) EXPECT_EQ(Text(cs::FormatNumber(intl, c.n)), c.expected) << c.n;
    std::strcpy(intl.intlThousandSep, ".");
    EXPECT_EQ(Text(cs::FormatNumber(intl, 1200034)), "1.200.034");
    // A separator whose first byte is zero switches grouping off; the digits are then written
    // without gaps.
    intl.intlThousandSep[0] = '\0';
    EXPECT_EQ(Text(cs::FormatNumber(intl, 1200034)), "1200034");
}

// Clock 0 is the 12-hour clock with a mark, 1 the 24-hour clock without one. Hour 0 becomes 12 am,
// 12 stays 12 pm and 13 becomes 1 pm. The leading zero setting touches the hour alone; minutes and
// seconds have at least two digits either way. A value out of range also drops the conversion and
// the mark, so 24 is written as "24:00:00" even on the 12-hour clock.
TEST(FormatTime, ClocksMarksAndLeadingZeros) {
    struct Case {
        int32_t clock, leadingZero;
        uint8_t h, m, s;
        const char* expected;
    } cases[] = {
        {0, 0, 0, 5, 9, "12:05:09 am"},
        {0, 0, 12, 0, 0, "12:00:00 pm"},
        {0, 0, 13, 7, 0, "1:07:00 pm"},
        {0, 1, 13, 7, 0, "01:07:00 pm"},
        {0, 0, 11, 59, 59, "11:59:59 am"},
        {0, 0, 23, 0, 1, "11:00:01 pm"},
        {1, 0, 13, 7, 0, "13:07:00"},
        {1, 0, 0, 5, 9, "0:05:09"},
        {1, 1, 9, 5, 9, "09:05:09"},
        // Bytes out of range are written as their numbers.
        {0, 1, 24, 0, 0, "24:00:00"},
        {0, 0, 255, 255, 255, "255:255:255"},
        {1, 1, 7, 60, 99, "07:60:99"},
    };
    for (const Case& c : cases) {
        cs::NationalSettings intl = Defaults();
        intl.intlTime = c.clock;
        intl.intlLeadingZero = c.leadingZero;
        // The casts make the message print numbers; a uint8_t would be streamed as a character.
        EXPECT_EQ(Text(cs::FormatTime(intl, c.h, c.m, c.s)), c.expected)
            << int(c.h) << ":" << int(c.m) << ":" << int(c.s) << " clock " << c.clock;
    }
}

TEST(FormatTime, ProfileTextsAreReadOnlyWithinTheirFields) {
    cs::NationalSettings intl = Defaults();
    std::memcpy(intl.intlAm, "ABCDEFGHI", 9);  // no terminating zero inside the field
    std::memcpy(intl.intlTimeSep, "..", 2);
    // Three-digit parts and a two-character separator make 13 characters. No mark follows, because
    // the hour is out of range.
    EXPECT_EQ(Text(cs::FormatTime(intl, 255, 255, 255)), "255..255..255");
    EXPECT_EQ(Text(cs::FormatTime(intl, 1, 2, 3)), "1..02..03 ABCDEFGHI");
}

// Order 0 is month, day, year; 1 is day, month, year; 2 is year, month, day. The year has at least
// two digits whatever the leading zero setting, so 5 becomes "05". The setting pads day and month,
// but not in a date out of range: 0, 0, 0 gives "0/0/00" with it on.
TEST(FormatDate, OrdersSeparatorsAndLeadingZeros) {
    struct Case {
        int32_t order, leadingZero;
        uint8_t d, m;
        uint16_t y;
        const char* sep;
        const char* expected;
    } cases[] = {
        {1, 0, 3, 4, 1997, "/", "3/4/1997"},
        {2, 0, 3, 4, 1997, "/", "1997/4/3"},
        {0, 0, 3, 4, 1997, "/", "4/3/1997"},
        {0, 1, 3, 4, 1997, "/", "04/03/1997"},
        {1, 0, 31, 12, 5, ".", "31.12.05"},
        {2, 1, 1, 1, 65535, "-", "65535-01-01"},
        {7, 0, 3, 4, 1997, "/", "4/3/1997"},   // an order outside 0 to 2 counts as 0
        {-1, 0, 3, 4, 1997, "/", "4/3/1997"},
        {0, 1, 0, 0, 0, "/", "0/0/00"},         // out of range: plain numbers
        {1, 1, 255, 255, 2000, "", "2552552000"},
    };
    for (const Case& c : cases) {
        cs::NationalSettings intl = Defaults();
        intl.intlDate = c.order;
        intl.intlLeadingZero = c.leadingZero;
        // strncpy fills the rest of the field with zeros, so nothing of the default separator is
        // left behind, even for the empty one.
        std::strncpy(intl.intlDateSep, c.sep, sizeof intl.intlDateSep);
        EXPECT_EQ(Text(cs::FormatDate(intl, c.d, c.m, c.y)), c.expected)
            << int(c.d) << "." << int(c.m) << "." << c.y << " order " << c.order;
    }
}

// ---- icon cache ----

// Hands out numbered bitmaps and counts those alive; sizes equal to the system's make none.
struct FakeMaker final : cs::IconBitmapMaker {
    // alive falls with each deletion while made only grows. Both are needed: deleting and remaking
    // a pair leaves alive unchanged and shows only in made.
    int alive = 0;
    int made = 0;
    uintptr_t next = 0x1000;
    void MakeBitmaps(void*, int32_t& cx, int32_t& cy, void*& mask, void*& color) override {
        // Returning early leaves mask and color as the cache passed them in, which the tests below
        // expect to be null. The fake thus takes 32 by 32 as the system's size.
        if (cx == 32 && cy == 32) return;
        mask = reinterpret_cast<void*>(next++);
        color = reinterpret_cast<void*>(next++);
        alive += 2;
        made += 2;
    }
    // Any deletion counts, whatever the handle, so deleting a bitmap twice or deleting a null one
    // makes alive too low and fails a test.
    void DeleteBitmap(void*) override { --alive; }
};

// These are plain numbers and not real handles, so the cache may use an icon as a key but must
// leave anything done with the icon itself to the maker.
void* Icon(uintptr_t n) { return reinterpret_cast<void*>(n); }

// Each add needs its own release. The second add only raises the count, making no bitmaps for the
// other size; the first release lowers it again, and the second removes the entry and deletes both
// bitmaps.
TEST(IconCache, SharedByCountAndFreedWithItsBitmaps) {
    cs::IconCache cache{};
    FakeMaker maker;
    cs::IconCacheEntry* first = cs::IconCacheAdd(cache, Icon(0x10), 16, 16, maker);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cs::IconCacheAdd(cache, Icon(0x10), 48, 48, maker), first);  // the first size stays
    EXPECT_EQ(first->refCount, 2u);
    EXPECT_EQ(first->cx, 16);
    EXPECT_EQ(maker.alive, 2);
    EXPECT_EQ(cache.count, 1u);

    cs::IconCacheRelease(cache, Icon(0x10), maker);
    EXPECT_EQ(cs::IconCacheLookup(cache, Icon(0x10)), first);
    EXPECT_EQ(maker.alive, 2);
    cs::IconCacheRelease(cache, Icon(0x10), maker);
    EXPECT_EQ(cs::IconCacheLookup(cache, Icon(0x10)), nullptr);
    EXPECT_EQ(maker.alive, 0);
    EXPECT_EQ(cache.count, 0u);
    EXPECT_EQ(cache.first, nullptr);
    cs::IconCacheRelease(cache, Icon(0x10), maker);  // not in the list: ignored
    cs::IconCacheFreeAll(cache, maker);
}

TEST(IconCache, SystemSizeEntriesHaveNoBitmapsAndResizeRemakesOthers) {
    cs::IconCache cache{};
    FakeMaker maker;
    cs::IconCacheEntry* native = cs::IconCacheAdd(cache, Icon(0x20), 32, 32, maker);
    cs::IconCacheEntry* small = cs::IconCacheAdd(cache, Icon(0x24), 16, 16, maker);
    ASSERT_TRUE(native && small);
    EXPECT_EQ(native->mask, nullptr);
    EXPECT_EQ(native->color, nullptr);
    EXPECT_NE(small->mask, nullptr);

    cs::IconCacheResize(cache, 24, 24, maker);
    // The small entry's old pair was deleted and replaced, and the native one received its first
    // pair, since 24 by 24 is not the system's size: 2 + 2 = 4.
    EXPECT_EQ(maker.alive, 4);
    EXPECT_EQ(native->cx, 24);
    EXPECT_NE(native->mask, nullptr);
    const int madeBefore = maker.made;
    cs::IconCacheResize(cache, 24, 24, maker);  // same size: nothing stretched again
    EXPECT_EQ(maker.made, madeBefore);
    // Back at the system's size no entry needs bitmaps, so the existing pairs are deleted and none
    // are made.
    cs::IconCacheResize(cache, 32, 32, maker);
    EXPECT_EQ(maker.alive, 0);

    cs::IconCacheFreeAll(cache, maker);
    EXPECT_EQ(cache.first, nullptr);
    EXPECT_EQ(cache.count, 0u);
    // The index by icon is kept beside the list and has to be emptied with it, or a later lookup
    // could find a freed entry.
    EXPECT_EQ(cache.byIcon.count, 0u);
}

TEST(IconCache, FindAddsOnceAndManyIconsStayFindable) {
    cs::IconCache cache{};
    FakeMaker maker;
    EXPECT_EQ(cs::IconCacheFind(cache, nullptr, 16, 16, maker), nullptr);
    cs::IconCacheEntry* found = cs::IconCacheFind(cache, Icon(0x30), 16, 16, maker);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(cs::IconCacheFind(cache, Icon(0x30), 16, 16, maker), found);
    // A user who needs the entry to last must add it; a lookup through find does not keep it alive
    // against a release.
    EXPECT_EQ(found->refCount, 1u);  // finding is not a new user

    // At 32 by 32 these entries have no bitmaps, so the only pair alive is that of icon 0x30.
    // Releasing the odd half leaves 2500 entries plus that one, 2501.
    for (uintptr_t i = 1; i <= 5000; ++i) ASSERT_NE(cs::IconCacheAdd(cache, Icon(i * 4 + 0x1000), 32, 32, maker), nullptr);
    for (uintptr_t i = 1; i <= 5000; i += 2) cs::IconCacheRelease(cache, Icon(i * 4 + 0x1000), maker);
    EXPECT_EQ(cache.count, 2501u);
    // Removing every second key must neither hide a remaining icon from the index nor leave a
    // removed one findable.
    for (uintptr_t i = 1; i <= 5000; ++i) {
        cs::IconCacheEntry* e = cs::IconCacheLookup(cache, Icon(i * 4 + 0x1000));
        EXPECT_EQ(e != nullptr, i % 2 == 0) << i;
        if (e) {
            EXPECT_EQ(e->icon, Icon(i * 4 + 0x1000));
        }
    }
    cs::IconCacheFreeAll(cache, maker);
    EXPECT_EQ(maker.alive, 0);
}

TEST(IconSizes, RulesOfEachList) {
    const cs::SystemIconSizes system{32, 32, 16, 16};
    struct Case {
        uint32_t viewFlags;
        int32_t iconWidth, iconHeight;
        // written is what info holds after IconSize. A client size counts as set when either side
        // is nonzero, so 0 by 20 is kept as it is. Without kViewMini, the mini size is the
        // system's small one unless kViewDrawIcons is set, which gives 32 by 32 here.
        cs::IconDimensions iconSize, written, record, column, mini;
    } cases[] = {
        // Nothing set: the system size, written back.
        {cs::kViewIcon, 0, 0, {32, 32}, {32, 32}, {32, 32}, {32, 32}, {16, 16}},
        {cs::kViewIcon | cs::kViewDrawIcons, 0, 0, {32, 32}, {32, 32}, {32, 32}, {32, 32}, {32, 32}},
        // The client's size.
        {cs::kViewIcon, 40, 24, {40, 24}, {40, 24}, {40, 24}, {40, 24}, {16, 16}},
        {cs::kViewIcon, 0, 20, {0, 20}, {0, 20}, {0, 20}, {0, 20}, {16, 16}},
        // CTV_MINI: the small size everywhere but record icons, which follow the written size.
        {cs::kViewIcon | cs::kViewMini, 40, 24, {16, 16}, {16, 16}, {40, 24}, {16, 16}, {16, 16}},
        {cs::kViewIcon | cs::kViewMini | cs::kViewDrawIcons, 0, 0, {16, 16}, {16, 16}, {32, 32}, {16, 16}, {16, 16}},
    };
    for (const Case& c : cases) {
        cs::SettingsBlock info{};
        info.viewFlags = c.viewFlags;
        info.iconWidth = c.iconWidth;
        info.iconHeight = c.iconHeight;
        SCOPED_TRACE(testing::Message() << "flags " << c.viewFlags << " size " << c.iconWidth << "x" << c.iconHeight);
        const cs::IconDimensions record = cs::RecordIconSize(info, system);
        EXPECT_EQ(record.cx, c.record.cx);
        EXPECT_EQ(record.cy, c.record.cy);
        const cs::IconDimensions column = cs::ColumnIconSize(info, system);
        EXPECT_EQ(column.cx, c.column.cx);
        EXPECT_EQ(column.cy, c.column.cy);
        const cs::IconDimensions mini = cs::MiniIconSize(info, system);
        EXPECT_EQ(mini.cx, c.mini.cx);
        EXPECT_EQ(mini.cy, c.mini.cy);
        // Called last because it writes its result into info, which the other functions read. In
        // the 40 by 24 case with kViewMini an earlier call would leave 16 by 16 there, and the
        // record size would no longer come out as 40 by 24.
        const cs::IconDimensions size = cs::IconSize(info, system);
        EXPECT_EQ(size.cx, c.iconSize.cx);
        EXPECT_EQ(size.cy, c.iconSize.cy);
        EXPECT_EQ(info.iconWidth, c.written.cx);
        EXPECT_EQ(info.iconHeight, c.written.cy);
    }
    // Icons are the default when neither flag is set, and they win when both are. Only the bitmap
    // flag by itself turns them off.
    EXPECT_TRUE(cs::DrawsIcons(0));
    EXPECT_TRUE(cs::DrawsIcons(cs::kViewDrawIcons | cs::kViewDrawBitmaps));
    EXPECT_FALSE(cs::DrawsIcons(cs::kViewDrawBitmaps));
}

// ---- cell values ----

// A record allocated by the library with `extra` client bytes, known to a node as an inserted
// record is: the node learns the block's size from the registry.
struct HeldRecord {
    RecordHeader* record;
    RecordNode node{};
    // Appending under the registry lock is what fills in the node's block size and header kind;
    // the test sets only node.record itself. The node's address is handed to the registry and used
    // again on removal, so a HeldRecord must not be copied or moved.
    HeldRecord(uint32_t extra, bool shortHeader) : record(AllocateRecords(extra, 1, shortHeader)) {
        RegistryLock lock;
        EXPECT_TRUE(ChainAppendLocked(record, &node));
        node.record = record;
    }
    ~HeldRecord() {
        {
            // The node leaves the chain before the record is freed, and the inner block ends the
            // lock before FreeRecords is called.
            RegistryLock lock;
            ChainRemoveLocked(record, &node);
        }
        EXPECT_TRUE(FreeRecords(&record, 1));
    }
    // Counted from the start of the header, as a column's dataOffset is, so client bytes begin at
    // the header's size.
    uint8_t* bytes() { return reinterpret_cast<uint8_t*>(record); }
};

// A cell is shown only if all its bytes lie in the block. With 6 client bytes a 4-byte number fits
// up to offset 2 and a 3-byte time up to offset 3. Both header kinds are run because the same
// offset from the header's end is a different dataOffset in each.
TEST(CellValues, ReadOnlyWithinTheRecordsBlock) {
    const cs::NationalSettings intl = Defaults();
    HeldRecord full(6, false);  // 56 + 6 bytes
    HeldRecord brief(6, true);  // 28 + 6 bytes
    EXPECT_EQ(full.node.blockBytes, kFullHeaderSize + 6);
    EXPECT_EQ(brief.node.blockBytes, kShortHeaderSize + 6);
    struct Case {
        uint32_t flags;
        uint32_t offset;  // from the end of the header
        bool shown;
    } cases[] = {
        {kColumnNumber, 0, true},   // bytes 0..3 of 6
        {kColumnNumber, 2, true},   // bytes 2..5: the last cell inside
        {kColumnNumber, 3, false},  // straddles the end
        {kColumnTime, 3, true},
        {kColumnTime, 4, false},
        {kColumnDate, 6, false},    // past the block
        {kColumnNumber, 4000, false},
    };
    for (HeldRecord* held : {&full, &brief}) {
        const uint32_t header = held->node.fullHeader ? kFullHeaderSize : kShortHeaderSize;
        for (const Case& c : cases) {
            ColumnDescriptor column{};
            column.dataFlags = c.flags;
            column.dataOffset = header + c.offset;
            const cs::CellShown cell = cs::ColumnCellValue(intl, &held->node, &column);
            EXPECT_EQ(cell.kind != CellKind::None, c.shown) << "header " << header << " flags " << c.flags << " at " << c.offset;
        }
    }
}

TEST(CellValues, FormattedOrRaw) {
    const cs::NationalSettings intl = Defaults();
    HeldRecord held(12, false);
    uint8_t* extra = held.bytes() + kFullHeaderSize;
    const uint32_t number = 1234567;
    std::memcpy(extra, &number, 4);
    // Day, month, then the year with its low byte first: 1997 is 0x07CD, stored as 0xCD, 0x07. The
    // default order puts the month first, hence "4/3/1997".
    const uint8_t date[4] = {3, 4, 1997 & 0xFF, 1997 >> 8};
    std::memcpy(extra + 4, date, 4);
    const uint8_t time[3] = {13, 7, 0};
    std::memcpy(extra + 8, time, 3);
    const char* text = "cell text";
    // A string column's offset names the field that holds the pointer, not the characters, so the
    // cell follows the pointer to reach the text.
    held.record->name = const_cast<char*>(text);
    struct Case {
        uint32_t flags, offset;
        const char* expected;
    } cases[] = {
        {kColumnNumber, kFullHeaderSize, "1,234,567"},
        {kColumnDate, kFullHeaderSize + 4, "4/3/1997"},
        {kColumnTime, kFullHeaderSize + 8, "1:07:00 pm"},
        {kColumnString, offsetof(RecordHeader, name), "cell text"},
    };
    for (const Case& c : cases) {
        ColumnDescriptor column{};
        column.dataFlags = c.flags;
        column.dataOffset = c.offset;
        const cs::CellShown cell = cs::ColumnCellValue(intl, &held.node, &column);
        const char* shown = cs::CellText(cell);
        ASSERT_NE(shown, nullptr) << c.expected;
        EXPECT_STREQ(shown, c.expected);
    }
    ColumnDescriptor handle{};
    handle.dataFlags = kColumnHandle | kColumnNumber;  // the handle kind wins
    handle.dataOffset = offsetof(RecordHeader, name);
    const cs::CellShown cell = cs::ColumnCellValue(intl, &held.node, &handle);
    EXPECT_EQ(cell.kind, CellKind::Handle);
    // A handle cell carries the field's value unread and has no text, so CellText returns null and
    // the caller has to draw it from raw.
    EXPECT_EQ(cell.raw, reinterpret_cast<uintptr_t>(text));
    EXPECT_EQ(cs::CellText(cell), nullptr);
    EXPECT_EQ(cs::ColumnCellValue(intl, nullptr, &handle).kind, CellKind::None);
    // Without any kind flag there is nothing to say how the bytes at the offset should be read, so
    // the cell is None even though the record is valid.
    ColumnDescriptor noKind{};
    EXPECT_EQ(cs::ColumnCellValue(intl, &held.node, &noKind).kind, CellKind::None);
}

}  // namespace
