// The tab rows over real page books: shown runs, restarts and scrolling, stagger steps, scroll
// button states, hit testing, the cursor's moves, and the rows kept sound through insertions,
// removals and turns.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "notebook/notebook_style.h"
#include "notebook/tab_rows.h"
#include "tests/notebook/page_book_fixture.h"

namespace {

using namespace nbtest;

TEST(TabRows, RowsWhoseTabsAllFitShowThemWithoutScrollButtons) {
    RowBook b;
    b.AddAll("J1 m1 m2 J2 J3");
    EXPECT_EQ(b.Run(kMajorKind), "J1 J2 J3");
    EXPECT_EQ(b.Run(kMinorKind), "m1 m2");
    EXPECT_EQ(b.Rows().RowLength(kMajorKind), 3);
    EXPECT_EQ(b.Rows().CountTabs(kMajorKind, 1), 2);  // counted up to limit + 1
    EXPECT_EQ(b.Rows().CountTabs(kMajorKind, -1), 0);
    EXPECT_FALSE(b.Pair(kMajorKind).shown);
    EXPECT_FALSE(b.Pair(kMajorKind).backEnabled);
    EXPECT_FALSE(b.Pair(kMajorKind).forwardEnabled);
    EXPECT_EQ(b.Check(), nullptr);
}

TEST(TabRows, RestartCentresTheRunOnItsPage) {
    struct Case {
        const char* at;
        const char* run;
        bool back, forward;
    };
    const Case cases[] = {
        {"J3", "J3 J4", true, true},    // half of two places after the page, the rest before it
        {"J5", "J4 J5", true, false},   // too few after: the room goes before
        {"J1", "J1 J2", false, true},
    };
    for (const Case& c : cases) {
        RowBook b({3, 2, 20, 19});
        b.AddAll("J1 J2 J3 J4 J5");
        b.Rows().ScrollTabRow(b[c.at], kMajorKind, 0);
        EXPECT_EQ(b.Run(kMajorKind), c.run) << c.at;
        EXPECT_TRUE(b.Pair(kMajorKind).shown) << c.at;
        EXPECT_EQ(b.Pair(kMajorKind).backEnabled, c.back) << c.at;
        EXPECT_EQ(b.Pair(kMajorKind).forwardEnabled, c.forward) << c.at;
    }
}

TEST(TabRows, ScrollingStopsAtTheEndsAndARestartWithoutPageEmptiesTheRow) {
    RowBook b({3, 2, 20, 19});
    b.AddAll("J1 J2 J3 J4 J5");
    TabRows rows = b.Rows();
    rows.ScrollTabRow(b["J5"], kMajorKind, 0);
    rows.ScrollTabRow(nullptr, kMajorKind, kPosNext);
    EXPECT_EQ(b.Run(kMajorKind), "J4 J5");
    EXPECT_FALSE(b.Pair(kMajorKind).forwardEnabled);
    rows.ScrollTabRow(nullptr, kMajorKind, kPosPrev);
    EXPECT_EQ(b.Run(kMajorKind), "J3 J4");
    EXPECT_TRUE(b.Pair(kMajorKind).forwardEnabled);
    rows.ScrollTabRow(nullptr, kMajorKind, 0);
    EXPECT_EQ(b.Run(kMajorKind), "");
    EXPECT_FALSE(b.Pair(kMajorKind).shown);
    EXPECT_FALSE(b.Pair(kMajorKind).backEnabled);
    rows.ScrollTabRow(b["J2"], kMinorKind, 0);  // a major page cannot anchor the minor row
    EXPECT_EQ(b.Run(kMinorKind), "");
}

TEST(TabRows, StaggerStepsAroundTheSelectedTab) {
    RowBook b;
    b.AddAll("J1 J2 J3 J4 J5 J6 J7");
    b.Turn("J3");
    EXPECT_EQ(b.Steps(kMajorKind), "6 6 0 1 2 3 4");
    // A selected major tab with minor tabs pushes the next major tab two steps out.
    RowBook s;
    s.AddAll("J1 m1 m2 m3 m4 m5 J2 J3");
    s.Turn("m1");
    EXPECT_EQ(s.Steps(kMinorKind), "0 1 2 2 2");
    EXPECT_EQ(s.Steps(kMajorKind), "0 2 3");
    s.Turn("m3");
    EXPECT_EQ(s.Steps(kMinorKind), "2 2 0 1 2");
    EXPECT_EQ(s.Check(), nullptr);
}

TEST(TabRows, TabsArePlacedByStepAndIndex) {
    RowBook b;
    b.AddAll("J1 J2 J3");
    b.Turn("J2");
    const NotebookPage* j3 = b["J3"];
    EXPECT_EQ(j3->tab->rowIndex, 3);
    EXPECT_EQ(j3->tab->tabRect, PlaceTab(b.wiring.style, kMajorKind, 1, 3, b.wiring.geometry, b.wiring.metrics, false));
    EXPECT_EQ(b.Check(), nullptr);
}

TEST(TabRows, HitTestingFindsTheMajorRowFirst) {
    RowBook b;
    b.AddAll("J1 m1 J2");
    const Rect inMajor = b["J2"]->tab->tabRect;
    EXPECT_EQ(b.Rows().HitTestTabs(inMajor.left, inMajor.top), b["J2"]);
    EXPECT_EQ(b.Rows().HitTestTabs(inMajor.right, inMajor.top), nullptr);  // right edge is outside
    b["m1"]->tab->tabRect = inMajor;  // overlapping tabs
    EXPECT_EQ(b.Rows().HitTestTabs(inMajor.left + 1, inMajor.top + 1), b["J2"]);
    const Rect far{0, 0, 1, 1};
    EXPECT_EQ(b.Rows().HitTestTabs(far.left - 5, far.top - 5), nullptr);
}

TEST(TabRows, TheCursorMovesAlongItsRowAndScrollsItIntoView) {
    RowBook b({3, 2, 20, 19});
    b.AddAll("J1 J2 J3 J4 J5");
    b.Turn("J1");
    EXPECT_EQ(b.Run(kMajorKind), "J1 J2");
    const std::string top = b.Current();
    TabRows rows = b.Rows();
    RowDamage d = rows.MoveTabCursor(kPosNext);
    EXPECT_EQ(b.book.cursorTab, b["J2"]);
    EXPECT_FALSE(d.major.Empty());
    EXPECT_EQ(b.Run(kMajorKind), "J1 J2");
    d = rows.MoveTabCursor(kPosNext);
    EXPECT_EQ(b.book.cursorTab, b["J3"]);
    EXPECT_EQ(b.book.cursorMajor, b["J3"]);
    EXPECT_EQ(b.Run(kMajorKind), "J2 J3");  // scrolled by one
    EXPECT_TRUE(d.minor.Empty());
    EXPECT_EQ(b.Current(), top);  // the top page never changes
    rows.MoveTabCursor(kPosPrev);
    rows.MoveTabCursor(kPosPrev);
    rows.MoveTabCursor(kPosPrev);
    EXPECT_EQ(b.book.cursorTab, b["J1"]);
    EXPECT_EQ(b.Run(kMajorKind), "J1 J2");
    EXPECT_EQ(b.Check(), nullptr);
}

TEST(TabRows, ScrollButtonsScrollTheirRow) {
    RowBook b({3, 2, 3, 2});  // major tabs right: 8000 and 8001 serve the major row
    b.AddAll("J1 m1 m2 m3 m4 J2 J3 J4");
    b.Turn("m1");
    EXPECT_EQ(b.Run(kMinorKind), "m1 m2");
    const Rect before = b.Rows().RowRect(kMinorKind);
    RowDamage d = b.Rows().ScrollButtonClicked(8003);
    EXPECT_EQ(b.Run(kMinorKind), "m2 m3");
    EXPECT_EQ(d.minor, Union(before, b.Rows().RowRect(kMinorKind)));
    EXPECT_TRUE(d.major.Empty());
    b.Rows().ScrollButtonClicked(8001);
    EXPECT_EQ(b.Run(kMajorKind), "J2 J3");
    b.Rows().ScrollButtonClicked(8000);
    EXPECT_EQ(b.Run(kMajorKind), "J1 J2");
    EXPECT_EQ(b.Check(), nullptr);
}

TEST(TabRows, TurnsShowTheNewSectionsTabs) {
    RowBook b({3, 2, 3, 2});
    b.AddAll("J1 m1 m2 J2 m3 m4 m5 m6 J3 J4 J5");
    b.Turn("m6");
    EXPECT_EQ(b.Run(kMinorKind), "m5 m6");
    EXPECT_TRUE(b.Pair(kMinorKind).shown);
    b.Turn("J5");
    EXPECT_EQ(b.Run(kMinorKind), "");  // a section without minor tabs empties the row
    EXPECT_EQ(b.Run(kMajorKind), "J4 J5");
    b.Turn("J1");
    EXPECT_EQ(b.Run(kMajorKind), "J1 J2");
    EXPECT_EQ(b.Run(kMinorKind), "m1 m2");
    EXPECT_FALSE(b.Pair(kMinorKind).shown);
    EXPECT_EQ(b.Check(), nullptr);
}

TEST(TabRows, NewTabsAreShownWhereThereIsRoom) {
    RowBook b({3, 2, 3, 2});
    b.AddAll("J1 J2");
    // At the head of a row that still has room: shown, although outside the old run.
    ASSERT_TRUE(b.Add("J0", kPosFirst));
    EXPECT_EQ(b.Run(kMajorKind), "J0 J1 J2");
    ASSERT_TRUE(b.Add("m1", kPosNext, "J1"));
    EXPECT_EQ(b.Run(kMinorKind), "m1");
    EXPECT_EQ(b.book.cursorMinor, b["m1"]);
    ASSERT_TRUE(b.Add("m0", kPosNext, "J1"));
    EXPECT_EQ(b.Run(kMinorKind), "m0 m1");
    EXPECT_EQ(b.Check(), nullptr);
}

TEST(TabRows, RemovedTabsLeaveNoRowOrCursorPointer) {
    RowBook b({3, 2, 3, 2});
    b.AddAll("J1 m1 m2 m3 J2 J3 J4");
    b.Turn("m2");
    for (const char* name : {"m2", "J1", "J3", "m3"}) {
        b.Remove(name);
        EXPECT_EQ(b.Check(), nullptr) << name;
    }
    EXPECT_EQ(b.Run(kMajorKind), "J2 J4");
    b.Remove("J4");
    EXPECT_EQ(b.Run(kMajorKind), "J2");
    EXPECT_FALSE(b.Pair(kMajorKind).shown);
    EXPECT_EQ(b.Check(), nullptr);
}

TEST(TabRows, RemovingTheUntabbedTopPageKeepsTheChosenTopAndRestartsTheRows) {
    RowBook b({3, 2, 3, 2});
    b.AddAll("J1 m1 p1 J2");
    b.Turn("p1");
    b.wiring.damage = {};
    b.Remove("p1");
    EXPECT_EQ(b.Current(), "m1 J=J1 m=m1");
    EXPECT_EQ(b.Run(kMajorKind), "J1 J2");
    EXPECT_EQ(b.Run(kMinorKind), "m1");
    EXPECT_FALSE(b.wiring.damage.major.Empty());
    EXPECT_FALSE(b.wiring.damage.minor.Empty());
}

TEST(TabRows, RemovingEveryPageEmptiesBothRows) {
    RowBook b({3, 2, 3, 2});
    b.AddAll("J1 m1 m2 m3 m4 J2 J3 J4");
    b.Turn("m1");
    ASSERT_TRUE(b.Pair(kMinorKind).shown);
    ASSERT_TRUE(RemovePages(b.book, b.host, nullptr, kRemoveAll, false));
    b.pages.clear();
    EXPECT_EQ(b.Run(kMajorKind), "");
    EXPECT_EQ(b.Run(kMinorKind), "");
    for (const ScrollPair& p : b.wiring.state.pairs) EXPECT_FALSE(p.shown || p.backEnabled || p.forwardEnabled);
}

// Random books, edits and moves in every corner: after each step every pointer names a page of
// the book and every shown tab stands where its step and index place it.
TEST(TabRows, StaySoundThroughRandomEdits) {
    for (std::uint32_t windowStyle : {0x00u, 0x80u, 0x22u, 0x04u, 0x48u}) {
        std::mt19937 random(windowStyle + 7);
        RowBook b({4, 3, 3, 2}, windowStyle);
        int made = 0;
        for (int step = 0; step < 400; ++step) {
            const int action = static_cast<int>(random() % 10);
            std::vector<std::string> names;
            for (const auto& [name, page] : b.pages) names.push_back(name);
            const std::string some = names.empty() ? "" : names[random() % names.size()];
            if (action < 4 || names.size() < 3) {
                static const char* kinds[] = {"J", "m", "p"};
                const std::string name = kinds[random() % 3] + std::to_string(made++);
                const std::uint16_t positions[] = {kPosLast, kPosFirst, kPosNext, kPosPrev};
                const std::uint16_t position = names.empty() ? kPosLast : positions[random() % 4];
                b.Add(name, position, position == kPosNext || position == kPosPrev ? some : "");
            } else if (action < 6) {
                b.Remove(some);
            } else if (action < 8) {
                b.Turn(some);
            } else if (action < 9) {
                b.Rows().MoveTabCursor(random() % 2 ? kPosNext : kPosPrev);
            } else {
                b.Rows().ScrollButtonClicked(8000 + static_cast<int>(random() % 4));
            }
            ASSERT_EQ(b.Check(), nullptr) << std::hex << windowStyle << std::dec << " step " << step;
            for (std::uint16_t kind : {kMajorKind, kMinorKind})
                b.Rows().ForEachShown(kind, [&](NotebookPage* t) { ASSERT_TRUE(t->flags & kind); });
        }
    }
}

}  // namespace

// A major tab put in front of the top page's minor tabs gives them a section whose minor tabs no
// longer fit; after the turn that follows the minor row scrolls, and its tabs stand clear of its
// scroll buttons.
TEST(TabRows, AMinorRowThatComesToScrollIsLaidOutBesideItsButtons) {
    RowBook b({7, 6, 3, 2}, 0x04);
    ASSERT_TRUE(b.Add("m0"));
    for (const char* name : {"m1", "m2", "m3", "m4"}) ASSERT_TRUE(b.Add(name, kPosFirst));
    b.Turn("m0");
    ASSERT_TRUE(b.Add("J1", kPosNext, "m4"));
    b.Turn("m1");
    EXPECT_EQ(b.Current(), "m1 J=J1 m=m1");
    EXPECT_TRUE(b.Pair(kMinorKind).shown);
    EXPECT_EQ(b.Run(kMinorKind), "m1 m0");
    EXPECT_EQ(b.Check(), nullptr);  // every shown tab where its step and index place it
}

// A turn to a page before every tab leaves the minor row with the minor tabs of that page's
// section, those before the first major tab, so tabs added there later are laid out in their row.
TEST(TabRows, ATurnBeforeEveryTabShowsTheMinorTabsOfThatSection) {
    RowBook b({5, 4, 4, 3});
    b.AddAll("J1 ma mb");
    ASSERT_TRUE(b.Add("m0", kPosFirst));
    ASSERT_TRUE(b.Add("p0", kPosFirst));
    EXPECT_EQ(b.Run(kMinorKind), "ma mb");
    b.Turn("p0");
    EXPECT_EQ(b.Current(), "p0 J=- m=-");
    EXPECT_EQ(b.Run(kMajorKind), "J1");
    EXPECT_EQ(b.Run(kMinorKind), "m0");
    ASSERT_TRUE(b.Add("mc", kPosNext, "ma"));
    ASSERT_TRUE(b.Add("m1", kPosNext, "m0"));
    EXPECT_EQ(b.Run(kMinorKind), "m0 m1");
    EXPECT_EQ(b.Check(), nullptr);  // every shown tab where its step and index place it
}

// A major tab put in front of the top page opens its section: the book selects it, and the minor
// row keeps to the minor tabs of that section as tabs are added around it.
TEST(TabRows, AMajorTabPutInFrontOfTheTopPageOpensItsSection) {
    struct Case {
        const char *book, *top, *after, *current, *minorRun;
    };
    const Case cases[] = {
        {"ma mb mc md", "mc", "ma", "mc J=Jn m=mc", "mb mc md"},      // the section before every major tab
        {"J0 ma p1 mb mc", "mb", "p1", "mb J=Jn m=mb", "mb mc"},   // between a section's tab and the top
        {"J0 ma p1 mb", "p1", "ma", "p1 J=Jn m=-", "mb"},          // a plain top page loses its subsection
    };
    for (const Case& c : cases) {
        RowBook b({5, 4, 3, 2});
        b.AddAll(c.book);
        b.Turn(c.top);
        ASSERT_TRUE(b.Add("Jn", kPosNext, c.after)) << c.book;
        EXPECT_EQ(b.Current(), c.current) << c.book;
        EXPECT_EQ(b.Run(kMinorKind), c.minorRun) << c.book;
        ASSERT_TRUE(b.Add("mz", kPosFirst));
        ASSERT_TRUE(b.Add("my", kPosFirst));
        EXPECT_EQ(b.Run(kMinorKind), c.minorRun) << c.book;
        EXPECT_EQ(b.Check(), nullptr) << c.book;
    }
}
