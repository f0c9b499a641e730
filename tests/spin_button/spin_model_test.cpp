// The spin button's value model, natively: wrap-around stepping, number texts, typed-text parsing,
// the value read in each mode, the string list and the entry field's style and place.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "spin_button/spin_model.h"

using namespace tarn::spin;

namespace {

// An independent reference for stepping: 64-bit modular arithmetic on the offset from lower.
int32_t ReferenceSpin(int32_t value, int32_t lower, int32_t upper, uint32_t count, bool up) {
    // Widening comes first because the difference can exceed 32 bits: -1000000000..2000000000
    // holds 3000000001 values, more than an int32_t can hold.
    const int64_t range = static_cast<int64_t>(upper) - lower + 1;
    const int64_t offset = static_cast<int64_t>(value) - lower;
    // Reducing the count first keeps the step below the range, so the sums on the next line stay
    // small.
    const int64_t step = static_cast<int64_t>(count % static_cast<uint64_t>(range));
    // In C++ the remainder takes the sign of the dividend, so a step below lower gives a negative
    // offset. Adding the range and reducing again brings it back: 1 in 0..9 by 3 down gives -2,
    // then 8.
    const int64_t moved = ((offset + (up ? step : -step)) % range + range) % range;
    return static_cast<int32_t>(lower + moved);
}

// The rows fill this by position, so the limits come lower first here, while SetLimits takes the
// upper one first.
struct SpinCase {
    int32_t value, lower, upper;
    uint32_t count;
    bool up;
    int32_t expected;
};

TEST(SpinValue, WrapsAtTheLimitsForAnyCount) {
    // The large counts sit next to a full turn. -2000000000..2000000000 holds 4000000001 values,
    // so a count of 4000000001 returns to the start and 4000000000 up from the bottom ends at the
    // top. Over the whole 32-bit range a count of UINT_MAX up equals one step down, hence 0
    // becomes -1.
    const SpinCase cases[] = {
        {9, 0, 9, 1, true, 0},                       // wraps past the top
        {5, 0, 9, 23, false, 2},                     // 23 modulo 10 = 3 down
        {11, 1, 12, 3, true, 2},                     // past 12 to 1, then 2
        {0, 0, 9, 0, true, 0},                       // no steps
        {2, 0, 2, 7, true, 0},                       // a count larger than the range
        {5, 5, 5, 100, false, 5},                    // a range of one value
        {INT_MAX, INT_MAX - 2, INT_MAX, 1, true, INT_MAX - 2},
        {INT_MAX - 1, INT_MAX - 2, INT_MAX, 4, true, INT_MAX},
        {INT_MIN, INT_MIN, INT_MIN + 3, 1, false, INT_MIN + 3},
        {INT_MIN + 1, INT_MIN, INT_MIN + 3, 6, false, INT_MIN + 3},
        {-2000000000, -2000000000, 2000000000, 4000000000u, true, 2000000000},
        {2000000000, -2000000000, 2000000000, 4000000001u, true, 2000000000},
        {0, INT_MIN, INT_MAX - 1, UINT_MAX, true, 0},  // range 2^32 - 1
        // The whole 32-bit range: the range reads as 0 and must not be divided by.
        {INT_MAX, INT_MIN, INT_MAX, 1, true, INT_MIN},
        {INT_MIN, INT_MIN, INT_MAX, 1, false, INT_MAX},
        {0, INT_MIN, INT_MAX, UINT_MAX, true, -1},
        {-1, INT_MIN, INT_MAX, UINT_MAX, false, 0},
        {100, INT_MIN, INT_MAX, 0x80000000u, true, static_cast<int32_t>(0x80000064u)},
    };
    for (const SpinCase& c : cases) {
        // Adds the row's inputs to a failure message, since every row fails at the same source
        // line.
        SCOPED_TRACE(testing::Message() << c.value << " in " << c.lower << ".." << c.upper << " by "
                                        << c.count << (c.up ? " up" : " down"));
        EXPECT_EQ(SpinValue(c.value, c.lower, c.upper, c.count, c.up), c.expected);
    }
}

// Compares SpinValue with ReferenceSpin on 500 generated inputs for each pair of limits. The whole
// 32-bit range is not among the pairs; the table above covers it.
TEST(SpinValue, AgreesWithWideArithmeticAcrossRanges) {
    const int32_t bounds[][2] = {{0, 9},           {1, 12},        {-5, 5},
                                 {INT_MIN, -1},    {0, INT_MAX},   {INT_MIN, INT_MIN + 10},
                                 {INT_MAX - 7, INT_MAX}, {-1000000000, 2000000000}};
    // A fixed seed makes each run try the same inputs, so a mismatch can be reproduced.
    uint32_t seed = 12345;
    // Unsigned arithmetic wraps modulo 2^32 by definition. The seed is captured by reference, so
    // the sequence runs on from one pair of limits to the next.
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (const auto& b : bounds) {
        const uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(b[1]) - b[0] + 1);
        for (int i = 0; i < 500; ++i) {
            // The remainder lies in 0..range-1, so the start value is always inside the limits.
            // The sum is made in 64 bits before it is narrowed.
            const int32_t value = static_cast<int32_t>(b[0] + static_cast<int64_t>(next() % range));
            // Every third round takes a full 32-bit count, which can go round the range many
            // times; the others stay at 0..49 and try short moves. The direction alternates with
            // i, so both kinds of count are tried up and down.
            const uint32_t count = i % 3 == 0 ? next() : next() % 50;
            const bool up = (i & 1) != 0;
            ASSERT_EQ(SpinValue(value, b[0], b[1], count, up), ReferenceSpin(value, b[0], b[1], count, up))
                << value << " in " << b[0] << ".." << b[1] << " by " << count << (up ? " up" : " down");
        }
    }
}

struct FormatCase {
    int32_t value;
    bool zeroPad;
    unsigned padWidth;
    const char* expected;
};

TEST(FormatNumber, DigitsSignAndPadding) {
    // The pad width counts the sign as well as the digits: -42 at width 11 becomes a minus and ten
    // digits, and -7 at width 4 becomes "-007". Without zeroPad the width has no effect, as the
    // first rows show.
    const FormatCase cases[] = {
        {42, false, 11, "42"},
        {-42, false, 11, "-42"},
        {0, false, 11, "0"},
        {42, true, 11, "00000000042"},
        {-42, true, 11, "-0000000042"},
        {7, true, 4, "0007"},
        {-7, true, 4, "-007"},
        {-1234, true, 4, "-1234"},  // nothing dropped, the sign added
        {5, true, 1, "5"},
        {-5, true, 2, "-5"},
        {0, true, 0, "0"},
        {1, true, 20, "00000000001"},  // the pad width is at most 11
        {INT_MAX, true, 11, "02147483647"},
        {INT_MIN, false, 11, "-2147483648"},
        {INT_MIN, true, 11, "-2147483648"},
        {INT_MIN + 1, true, 11, "-2147483647"},
    };
    for (const FormatCase& c : cases) {
        // The four extra bytes give a text that is slightly too long somewhere to land, so the
        // length check below can report it.
        char out[kNumberTextSize + 4];
        // The filler is not zero, so the end of the text must come from a terminator that
        // FormatNumber wrote itself.
        std::memset(out, '#', sizeof out);
        FormatNumber(c.value, c.zeroPad, c.padWidth, out);
        EXPECT_STREQ(out, c.expected) << c.value << " pad " << c.zeroPad << "/" << c.padWidth;
        // Strictly less, because the terminator has to fit within kNumberTextSize too. INT_MIN
        // gives the longest text here, 11 characters.
        EXPECT_LT(std::strlen(out), kNumberTextSize);
    }
}

// end is the index of the first character not taken as part of the number. complete needs a text
// that is not empty and was taken to its last character.
struct ParseCase {
    const char* text;
    int32_t value;
    size_t end;
    bool complete;
};

TEST(ParseNumber, TypedTexts) {
    // A lone minus counts as complete with value 0, while an empty text does not. Parsing stops at
    // the first character that does not fit: "--5" ends at 1 after the first minus, and "5x" keeps
    // the 5 but is not complete. Ten digits count after leading zeros, so the thirteen characters
    // of "0000000000012" are all taken.
    const ParseCase cases[] = {
        {"", 0, 0, false},
        {"0", 0, 1, true},
        {"-", 0, 1, true},
        {"000", 0, 3, true},
        {"007", 7, 3, true},
        {"-42", -42, 3, true},
        {"-007", -7, 4, true},
        {" 5", 0, 0, false},
        {"5x", 5, 1, false},
        {"+5", 0, 0, false},
        {"--5", 0, 1, false},
        {"2147483647", INT_MAX, 10, true},
        {"2147483648", INT_MAX, 10, true},    // saturated, not wrapped
        {"9999999999", INT_MAX, 10, true},
        {"-2147483648", INT_MIN, 11, true},   // the smallest value's own text
        {"-2147483649", INT_MIN, 11, true},
        {"-9999999999", INT_MIN, 11, true},
        {"12345678901", 1234567890, 10, false},  // an eleventh digit is not taken
        {"0000000000012", 12, 13, true},         // leading zeros are not counted
    };
    for (const ParseCase& c : cases) {
        const ParsedNumber p = ParseNumber(c.text);
        EXPECT_EQ(p.value, c.value) << '"' << c.text << '"';
        EXPECT_EQ(p.end, c.end) << '"' << c.text << '"';
        EXPECT_EQ(p.complete, c.complete) << '"' << c.text << '"';
    }
}

// ---- the value read ----

struct NumericQueryCase {
    const char* name;
    // saved is the number that mode 1 falls back to when the typed number is out of range; value
    // is the current one before the query.
    int32_t lower, upper, value, saved;
    bool typing, zeroPad;
    const char* text;
    unsigned mode;
    int result;
    bool updateText, output;
    int32_t outputNumber, valueAfter;
    bool typingAfter;
};

TEST(PlanQuery, NumericModes) {
    // For text that is rejected, mode 0 leaves it in place, mode 1 has it replaced unless it is
    // empty, and mode 2 does not ask for a text update even when the value is taken. With limits
    // 0..20, "35" in mode 0 reports 35 but leaves the value at 3, while mode 1 goes back to the
    // saved 8. With the typing flag set, "007" takes no value unless zero padding is on.
    const NumericQueryCase cases[] = {
        {"standard form taken", 0, 20, 3, 3, false, false, "12", 0, 1, true, true, 12, 12, false},
        {"leading zeros rewritten", 0, 20, 3, 3, false, false, "007", 0, 1, true, true, 7, 7, false},
        {"typed-over text not yet standard", 0, 20, 3, 1, true, false, "007", 0, 1, false, false, 0, 3,
         false},
        {"typed-over text with padding", 0, 20, 3, 1, true, true, "007", 0, 1, true, true, 7, 7, true},
        {"typed-over text in standard form", 0, 20, 3, 1, true, false, "9", 1, 1, true, true, 9, 9, false},
        {"lone minus is zero", -5, 5, 3, 3, false, false, "-", 0, 1, true, true, 0, 0, false},
        {"negative in range", -10, 10, 3, 3, false, false, "-5", 1, 1, true, true, -5, -5, false},
        {"invalid kept in mode 0", 0, 20, 3, 3, false, false, "abc", 0, 0, false, true, 3, 3, false},
        {"invalid replaced in mode 1", 0, 20, 3, 3, false, false, "abc", 1, 0, true, true, 3, 3, false},
        {"empty left alone in mode 1", 0, 20, 3, 3, false, false, "", 1, 0, false, true, 3, 3, false},
        {"invalid peeked", 0, 20, 3, 3, false, false, "1x", 2, 0, false, true, 3, 3, false},
        {"out of range reported", 0, 20, 3, 3, false, false, "35", 0, 0, false, true, 35, 3, false},
        {"out of range restored", 0, 20, 3, 8, false, false, "35", 1, 0, true, true, 8, 8, false},
        {"out of range below", -5, 5, 3, 3, false, false, "-6", 2, 0, false, true, -6, 3, false},
        {"peek takes the value only", 0, 20, 3, 3, false, false, "012", 2, 1, false, true, 12, 12, false},
        {"negative below the limits", 0, 20, 3, 3, false, false, "-1", 0, 0, false, true, -1, 3, false},
    };
    for (const NumericQueryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // PlanQuery changes the value and the typing flag, so each row starts from a new model.
        ValueModel m;
        // The limits also make the model ready; without them PlanQuery would answer nothing, as
        // NotReadyAnswersNothing shows.
        ASSERT_TRUE(SetLimits(m, c.upper, c.lower));
        m.value = c.value;
        m.savedValue = c.saved;
        if (c.typing) m.flags |= kFlagTyping;
        if (c.zeroPad) m.style |= kStyleZeroPad;
        const QueryOutcome o = PlanQuery(m, c.text, c.mode);
        EXPECT_EQ(o.result, c.result);
        EXPECT_EQ(o.updateText, c.updateText);
        EXPECT_EQ(o.output, c.output);
        // When no output is expected, the row's outputNumber is only a filler and is not compared.
        if (c.output) {
            EXPECT_EQ(o.outputNumber, c.outputNumber);
        }
        EXPECT_EQ(m.value, c.valueAfter);
        EXPECT_EQ((m.flags & kFlagTyping) != 0, c.typingAfter);
    }
}

TEST(PlanQuery, NotReadyAnswersNothing) {
    // With neither limits nor strings set the model is not ready, so even the well-formed "12"
    // must leave the value at 4 in each mode.
    ValueModel m;
    m.value = 4;
    for (unsigned mode : {0u, 1u, 2u}) {
        const QueryOutcome o = PlanQuery(m, "12", mode);
        EXPECT_EQ(o.result, 0);
        EXPECT_FALSE(o.updateText);
        EXPECT_FALSE(o.output);
        EXPECT_EQ(m.value, 4);
    }
}

// Holds one model whose string list the fixture owns. Tests fill it through Adopt, and TearDown
// releases the list the model holds at the end.
class StringListFixture : public testing::Test {
protected:
    void Adopt(std::vector<const char*> items) {
        StringList fresh;
        // longestItem goes in as the longest so far and comes back updated, which is why it can
        // only grow over several calls. The ASSERT stops before AdoptStrings, so a failed copy is
        // not handed to the model.
        ASSERT_TRUE(CopyStrings(items.data(), static_cast<uint16_t>(items.size()), fresh, m.longestItem));
        // From here the model holds the copied strings, so fresh is not freed separately.
        AdoptStrings(m, fresh);
    }
    // Runs after a test that stopped at a failed ASSERT as well, so the strings are released in
    // that case too.
    void TearDown() override { FreeStrings(m.strings); }
    ValueModel m;
};

struct ArrayQueryCase {
    const char* text;
    unsigned mode;
    int result;
    bool updateText;
    int32_t valueAfter;
};

TEST_F(StringListFixture, ArrayQueryFindsItemsWithoutRegardToCase) {
    Adopt({"Red", "green", "Blue"});
    // A match must cover the whole item, ignoring case, and sets the value to its index: "blue"
    // gives 2. Without a match the value stays at 0, and only mode 1 replaces the typed text.
    const ArrayQueryCase cases[] = {
        {"GREEN", 0, 1, true, 1},  // the item's own spelling replaces the typed one
        {"green", 1, 1, true, 1},
        {"blue", 2, 1, false, 2},  // peek: value taken, text kept
        {"gre", 0, 0, false, 0},   // a prefix is not an item
        {"gre", 1, 0, true, 0},    // ...and is replaced in mode 1
        {"", 2, 0, false, 0},
    };
    for (const ArrayQueryCase& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" mode " << c.mode);
        // The rows share the fixture's model. Without this reset the "gre" rows would start from
        // the 2 left by "blue" and not end at 0.
        m.value = 0;
        const QueryOutcome o = PlanQuery(m, c.text, c.mode);
        EXPECT_EQ(o.result, c.result);
        EXPECT_EQ(o.updateText, c.updateText);
        EXPECT_TRUE(o.output);
        // The number reported is the index after the query, whether or not an item was found, so
        // one expected field serves for both checks.
        EXPECT_EQ(o.outputNumber, c.valueAfter);
        EXPECT_EQ(m.value, c.valueAfter);
    }
}

TEST_F(StringListFixture, FindArrayEntrySearchesFromTheCurrentItemAndWraps) {
    Adopt({"Apple", "Apricot", "Banana", "avocado"});
    // The search includes the starting item, so "A" from index 1 finds Apricot rather than going
    // on. The last argument allows a prefix; without it the whole item must match. From index 3
    // "apple" passes the end and finds index 0, and an empty prefix matches the starting item
    // itself.
    EXPECT_EQ(FindArrayEntry(m.strings, 1, "A", true), 1);
    EXPECT_EQ(FindArrayEntry(m.strings, 2, "a", true), 3);
    EXPECT_EQ(FindArrayEntry(m.strings, 3, "apple", false), 0);
    EXPECT_EQ(FindArrayEntry(m.strings, 0, "APR", true), 1);
    EXPECT_EQ(FindArrayEntry(m.strings, 0, "APR", false), -1);
    EXPECT_EQ(FindArrayEntry(m.strings, 0, "Bananas", true), -1);  // longer than the item
    EXPECT_EQ(FindArrayEntry(m.strings, 2, "", true), 2);
}

TEST_F(StringListFixture, OnlyTheShownLengthOfLongItemsCounts) {
    const std::string item(300, 'x');
    const std::string shown(255, 'X');
    Adopt({"short", item.c_str()});
    // Only the first 255 characters of an item take part. The 300-character item therefore equals
    // a text of 255, while 254 characters are one short and fail as a whole match.
    EXPECT_EQ(FindArrayEntry(m.strings, 0, shown.c_str(), false), 1);
    EXPECT_EQ(FindArrayEntry(m.strings, 0, std::string(254, 'x').c_str(), false), -1);
    // The two texts differ only after character 255, so they count as the same.
    EXPECT_TRUE(SameShownText(shown.c_str(), std::string(255, 'X').append("tail").c_str()));
    EXPECT_FALSE(SameShownText("abc", "abd"));
}

TEST_F(StringListFixture, CopiesAreOwnedNullEntriesEmptyAndLongStringsWhole) {
    // Longer than a 16-bit length can hold, so both the copy and the stored longest length are
    // tried beyond 65535.
    std::string long70k(70000, 'q');
    char editable[] = "Monday";
    Adopt({editable, nullptr, long70k.c_str()});
    editable[0] = 'X';  // the copy does not follow the client's buffer
    // The source now holds five characters, so the length of 70000 found below can only come from
    // the model's own copy.
    long70k.assign(5, 'z');
    ASSERT_EQ(m.strings.count, 3);
    EXPECT_STREQ(m.strings.items[0], "Monday");
    EXPECT_STREQ(m.strings.items[1], "");
    EXPECT_EQ(std::strlen(m.strings.items[2]), 70000u);
    // The stored length counts the terminator, so 70001 is what must fit. Wrapped to 16 bits it
    // would read 4465, shorter than many ordinary items.
    EXPECT_EQ(m.longestItem, 0xFFFF);  // saturated rather than wrapped
    // Adopting a list sets array mode and makes the model ready without a SetLimits call. The
    // limits become the valid indexes, 0..2 for three items.
    EXPECT_TRUE(m.ArrayMode());
    EXPECT_TRUE(m.Ready());
    EXPECT_EQ(m.lower, 0);
    EXPECT_EQ(m.upper, 2);
}

TEST_F(StringListFixture, ReplacingKeepsTheIndexWhenItFitsAndLongestOnlyGrows) {
    Adopt({"one", "three", "seventeen", "x", "y", "z"});
    // "seventeen" has nine letters, and the terminator makes ten.
    EXPECT_EQ(m.longestItem, 10);
    // Index 5 is valid in the six-item list but not in the next one, whose last index is 2.
    m.value = 5;
    Adopt({"a", "b", "c"});
    EXPECT_EQ(m.value, 2);  // moved to the nearest end
    EXPECT_EQ(m.longestItem, 10);
    // Index 1 exists in both the old and the new list, so it must survive the exchange.
    m.value = 1;
    Adopt({"p", "q", "r", "s"});
    EXPECT_EQ(m.value, 1);
    char number[kNumberTextSize];
    EXPECT_STREQ(WantedText(m, number), "q");
    // Limits switch back to numeric mode; the strings stay owned until replaced.
    ASSERT_TRUE(SetLimits(m, 9, 0));
    EXPECT_FALSE(m.ArrayMode());
    // The value is still 1, but without array mode it is shown as a number instead of as the item
    // "q".
    EXPECT_STREQ(WantedText(m, number), "1");
}

TEST(CopyStrings, EmptyListRefused) {
    const char* none[1] = {nullptr};
    StringList out;
    // A starting value other than zero shows that a refused copy leaves the caller's longest
    // length untouched, not merely cleared.
    uint16_t longest = 7;
    EXPECT_FALSE(CopyStrings(none, 0, out, longest));
    EXPECT_EQ(out.items, nullptr);
    EXPECT_EQ(longest, 7);
}

TEST(SetLimits, RefusedWhenUpperBelowLowerAndNothingChanges) {
    ValueModel m;
    // The upper limit is the first argument, so this asks for upper 1 and lower 2.
    EXPECT_FALSE(SetLimits(m, 1, 2));
    EXPECT_FALSE(m.Ready());
    // Equal limits are accepted and give a range of a single value.
    ASSERT_TRUE(SetLimits(m, 5, 5));
    // Set by hand because accepted limits clear this flag. Finding it still set after the refused
    // call shows that the refusal comes before any change.
    m.flags |= kFlagArray;
    EXPECT_FALSE(SetLimits(m, -1, 0));
    EXPECT_TRUE(m.ArrayMode());
    EXPECT_EQ(m.upper, 5);
}

TEST(PullTypedNumberIntoRange, OnlyCompleteNumbersOutsideTheLimits) {
    struct Case {
        const char* text;
        bool pulled;
        int32_t valueAfter;
    } cases[] = {{"50", true, 20}, {"15", false, 3}, {"-3", true, 10}, {"x", false, 3}, {"", false, 3}};
    for (const Case& c : cases) {
        ValueModel m;
        SetLimits(m, 20, 10);
        // 3 lies outside 10..20 on purpose: a value left alone stays at 3 and cannot be mistaken
        // for one moved to a limit. "50" is pulled to 20 and "-3" to 10, while "15" is in range
        // and is not taken over here.
        m.value = 3;
        EXPECT_EQ(PullTypedNumberIntoRange(m, c.text), c.pulled) << c.text;
        EXPECT_EQ(m.value, c.valueAfter) << c.text;
    }
}

TEST(EditStyleFor, AlignmentBorderAndPassedBits) {
    // Right alone gives alignment 2 in the lowest bits, left alone 0, and both together 1. The
    // no-border style removes 0x00800000 and the fast-spin style adds 0x100. In the row with tab
    // stop and disabled, 0x00010000 and 0x08000000 are carried over, which turns 0x50800084 into
    // 0x58810084.
    struct Case {
        uint32_t spin;
        uint32_t edit;
    } cases[] = {
        {0, 0x50800084},
        {kStyleRight, 0x50800086},
        {kStyleLeft, 0x50800084},
        {kStyleRight | kStyleLeft, 0x50800085},
        {kStyleNoBorder | kStyleNumeric | kStyleZeroPad, 0x50000084},
        {kStyleFastSpin, 0x50800184},
        {0x00010000 | 0x08000000 | 0x40000000 | kStyleArrows, 0x58810084},  // tab stop, disabled
        {0x00200000 | 0x00100000, 0x50800084},  // scroll bars are not passed on
    };
    for (const Case& c : cases) EXPECT_EQ(EditStyleFor(c.spin), c.edit) << std::hex << c.spin;
}

TEST(EntryRectFor, ArrowsTakeTheScrollBarWidth) {
    // One pixel is kept free on each side, so 100 by 24 leaves 98 by 22, and the arrows take
    // another 16 to leave 82. A width below the scroll bar's counts as 16: 10 gives 14 without
    // arrows and -2 with them, so the width can be negative.
    struct Case {
        int w, h;
        bool arrows;
        int width, height;
    } cases[] = {{100, 24, true, 82, 22}, {100, 24, false, 98, 22}, {10, 20, false, 14, 18},
                 {10, 20, true, -2, 18}};
    for (const Case& c : cases) {
        const EntryRect r = EntryRectFor(c.w, c.h, c.arrows, 16);
        EXPECT_EQ(r.x, 1);
        EXPECT_EQ(r.y, 1);
        EXPECT_EQ(r.width, c.width) << c.w << "x" << c.h << " " << c.arrows;
        EXPECT_EQ(r.height, c.height);
    }
}

}  // namespace

namespace {

TEST(ArrowGeometry, HalvesShareARowWhenOdd) {
    // Bottoms are exclusive. At height 23 the up half covers rows 0..11 and the down half starts
    // at row 11, so both include row 11; at height 22 they meet at 11 without sharing. At height 1
    // both halves are the same single row.
    struct Case {
        int height, upBottom, downTop, divide;
    } cases[] = {{16, 8, 8, 8}, {22, 11, 11, 11}, {23, 12, 11, 11}, {40, 20, 20, 20}, {1, 1, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(UpHalf(0, c.height).top, 0);
        EXPECT_EQ(UpHalf(0, c.height).bottom, c.upBottom) << c.height;
        EXPECT_EQ(DownHalf(0, c.height).top, c.downTop) << c.height;
        EXPECT_EQ(DownHalf(0, c.height).bottom, c.height);
        EXPECT_EQ(ClickDivide(0, c.height), c.divide) << c.height;
    }
    // A repaint of the lower rows only leaves the up button alone, and the other way round.
    EXPECT_TRUE(PaintsUpHalf(0, 0, 22));
    // With 22 rows the halves meet at 11. A repaint that starts at row 10 still touches the up
    // half and one that starts at 11 does not; one that ends at 12 reaches the down half and one
    // that ends at 11 does not.
    EXPECT_TRUE(PaintsUpHalf(10, 0, 22));
    EXPECT_FALSE(PaintsUpHalf(11, 0, 22));
    EXPECT_TRUE(PaintsDownHalf(22, 0, 22));
    EXPECT_TRUE(PaintsDownHalf(12, 0, 22));
    EXPECT_FALSE(PaintsDownHalf(11, 0, 22));
}

TEST(ArrowGeometry, BitmapPlacedUnscaledHeadOnlyOrStretched) {
    // Two rows stay free above and below the arrow, so a half of 8 rows leaves 4, one of 11 leaves
    // 7 and one of 20 leaves 16. With room for only 4 of the 7 rows, the part with the head is
    // kept: source rows 0..3 for the up arrow and 3..6 for the down arrow. With 16 rows all 7 are
    // stretched.
    struct Case {
        const char* what;
        int left, top, right, bottom;
        ArrowBlit expected;
    } cases[] = {
        {"16 high, upper half: the head rows", 0, 0, 16, 8, {4, 2, 7, 4, 0, 4}},
        {"16 high, lower half: the head rows", 0, 8, 16, 16, {4, 10, 7, 4, 3, 4}},
        {"22 high: unscaled, two rows down", 0, 0, 16, 11, {4, 2, 7, 7, 0, 7}},
        {"22 high, lower half", 0, 11, 16, 22, {4, 13, 7, 7, 0, 7}},
        {"40 high: stretched to 16 rows", 0, 20, 17, 40, {5, 22, 7, 16, 0, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ArrowBlit b = ArrowBlitFor(c.left, c.top, c.right, c.bottom, 8, 7);
        EXPECT_EQ(b.x, c.expected.x);
        EXPECT_EQ(b.y, c.expected.y);
        EXPECT_EQ(b.width, c.expected.width);
        EXPECT_EQ(b.height, c.expected.height);
        EXPECT_EQ(b.sourceY, c.expected.sourceY);
        EXPECT_EQ(b.sourceHeight, c.expected.sourceHeight);
    }
}

TEST(ArrowGeometry, AccelerationDoublesEveryTwoHundredRepeatsUpToTheCap) {
    uint16_t counter = 0;
    uint32_t amount = 1;
    std::vector<uint32_t> amounts;
    // Entry i holds the amount after call i + 1. The amount doubles when the counter is a multiple
    // of 200 before the call, so the first call already gives 2 and the next changes come at
    // entries 200, 400 and 600.
    for (int repeat = 1; repeat <= 601; ++repeat) {
        amount = AcceleratedAmount(counter, amount);
        amounts.push_back(amount);
    }
    EXPECT_EQ(amounts[0], 2u);
    EXPECT_EQ(amounts[199], 2u);
    EXPECT_EQ(amounts[200], 4u);
    EXPECT_EQ(amounts[399], 4u);
    EXPECT_EQ(amounts[400], 8u);
    EXPECT_EQ(amounts[600], 16u);
    EXPECT_EQ(counter, 601);
    uint16_t atZero = 0;
    EXPECT_EQ(AcceleratedAmount(atZero, 0x08000000u), 0x10000000u);
    // The call above moved the counter to 1, where nothing doubles. It has to go back to 0, or the
    // cap would not be what holds the amount.
    atZero = 0;
    EXPECT_EQ(AcceleratedAmount(atZero, 0x10000000u), 0x10000000u);  // the cap
    uint16_t wrapping = 0xFFFF;
    EXPECT_EQ(AcceleratedAmount(wrapping, 4), 4u);  // 65535 is no multiple of 200
    EXPECT_EQ(wrapping, 0);
    // The counter wrapped to 0, which is a multiple of 200, so this call doubles again.
    EXPECT_EQ(AcceleratedAmount(wrapping, 4), 8u);
}

TEST(ArrowGeometry, ArrowShape) {
    const char* up[] = {"...#...", "..###..", ".#####.", "#######", "..###..", "..###..", "..###.."};
    for (int y = 0; y < 7; ++y) {
        // The picture has seven columns but eight are checked: the last one must be blank in both
        // arrows.
        for (int x = 0; x < 8; ++x) {
            const bool ink = x < 7 && up[y][x] == '#';
            EXPECT_EQ(ArrowPixel(true, x, y), ink) << x << "," << y;
            // The down arrow is the up arrow turned over, so row y of the picture is compared with
            // row 6 - y.
            EXPECT_EQ(ArrowPixel(false, x, 6 - y), ink) << x << "," << y;
        }
    }
}

}  // namespace
