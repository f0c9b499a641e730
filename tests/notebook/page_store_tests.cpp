// Page store: insertion, the section rules, turns, deletion, the notices and what the parent may do
// while they are sent, queries and texts.
#include <cstdlib>
#include <cstring>

#include "tests/notebook/page_book_fixture.h"

namespace {

using namespace nbtest;

// Lists read the same forwards and backwards, and the index holds exactly the listed pages.
void ExpectConsistent(const Book& b) {
    // A wrong prev link shows up as a missing or misplaced name in the backward text.
    EXPECT_EQ(b.Order(), b.BackwardOrder());
    std::size_t count = 0;
    for (const NotebookPage* p = b.book.firstPage; p; p = p->next) {
        ++count;
        EXPECT_TRUE(IsValidPage(b.book, p));
    }
    // The loop proves that listed pages are in the index; comparing the sizes also catches an
    // entry left behind for a page no longer listed.
    EXPECT_EQ(b.book.index.size(), count);
    // Trails the walk by one tab. It starts as null, so the first tab must have no predecessor,
    // and it ends as the last tab seen, or null in a book without tabs.
    const NotebookPage* prev = nullptr;
    for (const NotebookPage* p = b.book.firstTab; p; p = p->tab->nextTab) {
        EXPECT_EQ(p->tab->prevTab, prev);
        prev = p;
    }
    EXPECT_EQ(b.book.lastTab, prev);
}

// One plain page before any tab, then section J1 with subsections m1 and m2, then section J2 with
// subsection m3. Both m1 and m3 are preceded by a plain page that belongs to the section only.
const char kSampleBook[] = "p0 J1 p1 m1 p2 m2 J2 p3 m3 p4";

// ---- insertion ----

struct AddStep {
    const char* name;
    std::uint16_t position;
    // An empty string stands for no reference page.
    const char* ref;
    // Whether the add is expected to return a page; a refused step must leave the book as the
    // earlier steps made it.
    bool added;
};

struct InsertCase {
    const char* label;
    std::vector<AddStep> steps;
    const char* order;
    const char* tabs;
    const char* current;  // top page, section and subsection tabs
};

// The tab list has to follow the page order even where the reference page has no tab. With P and
// JT in the book, adding JN after P gives pages P JN JT, so JN must enter the tab list before JT.
// The top page changes only for the first page and for the first tab of a book.
TEST(PageInsertion, PositionsKindsAndTopPage) {
    const InsertCase cases[] = {
        {"appending", {{"A", kPosLast, "", true}, {"B", kPosLast, "", true}, {"C", kPosLast, "", true}},
         "A B C", "", "A J=- m=-"},
        {"at the head", {{"A", kPosLast, "", true}, {"B", kPosFirst, "", true}}, "B A", "", "A J=- m=-"},
        {"around a middle page",
         {{"A", kPosLast, "", true}, {"C", kPosLast, "", true}, {"B", kPosNext, "A", true}, {"D", kPosPrev, "A", true}},
         "D A B C", "", "A J=- m=-"},
        {"before the first and after the last",
         {{"A", kPosLast, "", true}, {"B", kPosPrev, "A", true}, {"C", kPosNext, "A", true}}, "B A C", "",
         "A J=- m=-"},
        {"next into an empty book", {{"X", kPosNext, "", false}}, "", "", "- J=- m=-"},
        {"an empty book takes only first or last",
         {{"X", kPosLast | kPosNext, "", false}, {"Y", kPosFirst, "", true}}, "Y", "", "Y J=- m=-"},
        {"no position", {{"A", kPosLast, "", true}, {"B", 0, "", false}, {"C", kPosTop, "", false}}, "A", "",
         "A J=- m=-"},
        {"a first tab turns a plain book to it",
         {{"A", kPosLast, "", true}, {"B", kPosLast, "", true}, {"J1", kPosLast, "", true}}, "A B J1", "J1",
         "J1 J=J1 m=-"},
        {"a later tab does not turn",
         {{"J1", kPosLast, "", true}, {"J2", kPosLast, "", true}, {"m1", kPosNext, "J1", true}}, "J1 m1 J2",
         "J1 m1 J2", "J1 J=J1 m=-"},
        {"a major tab after a plain page goes before the later tab",
         {{"P", kPosLast, "", true}, {"JT", kPosLast, "", true}, {"JN", kPosNext, "P", true}}, "P JN JT", "JN JT",
         "JT J=JT m=-"},
        {"a minor tab before any major tab",
         {{"m1", kPosLast, "", true}, {"J1", kPosLast, "", true}, {"m2", kPosLast, "", true}}, "m1 J1 m2",
         "m1 J1 m2", "m1 J=- m=m1"},
        {"a tab at the head of the book",
         {{"J1", kPosLast, "", true}, {"p", kPosLast, "", true}, {"J2", kPosLast, "", true}, {"m0", kPosFirst, "", true}},
         "m0 J1 p J2", "m0 J1 J2", "J1 J=J1 m=-"},
        {"a tab before the first tab, after a plain page",
         {{"p", kPosLast, "", true}, {"J1", kPosLast, "", true}, {"J0", kPosPrev, "J1", true}}, "p J0 J1", "J0 J1",
         "J1 J=J1 m=-"},
        {"a tab between plain pages of two sections",
         {{"J1", kPosLast, "", true},
          {"a", kPosLast, "", true},
          {"b", kPosLast, "", true},
          {"J2", kPosLast, "", true},
          {"m1", kPosNext, "a", true}},
         "J1 a m1 b J2", "J1 m1 J2", "J1 J=J1 m=-"},
    };
    for (const InsertCase& c : cases) {
        SCOPED_TRACE(c.label);
        // A new book for each case, because which page is on top depends on everything added
        // before.
        Book b;
        for (const AddStep& s : c.steps)
            EXPECT_EQ(b.Add(s.name, s.position, s.ref) != nullptr, s.added) << s.name;
        EXPECT_EQ(b.Order(), c.order);
        EXPECT_EQ(b.Tabs(), c.tabs);
        EXPECT_EQ(b.Current(), c.current);
        ExpectConsistent(b);
    }
}

TEST(PageInsertion, FlagsFromTheClientWord) {
    struct FlagCase {
        // What the client passes as flags; the next field is what the page must keep of it. The
        // first two rows show that 0x0040 alone gives a major tab, while adding 0x0080 makes it
        // minor.
        std::uint16_t word;
        std::uint16_t flags;
        bool tab;
    };
    const FlagCase cases[] = {
        {0x00C0, kPageMinor, true},  // both kinds: minor only
        {0x0040, kPageMajor, true},
        {0x0101, kPageAutoSize | kPageStatusText, false},
        {0x0C3E, 0, false},  // tab text and bitmap bits and the rest are dropped
    };
    for (const FlagCase& c : cases) {
        Book b;
        // Calls AddPage directly, since Book::Add would mix in the flags taken from the name. The
        // page has no entry in the map, so the log shows it as "?".
        NotebookPage* p = AddPage(b.book, b.host, nullptr, c.word, kPosLast);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->flags, c.flags) << c.word;
        EXPECT_EQ(p->tab != nullptr, c.tab);
    }
}

TEST(PageInsertion, FirstPageIsTurnedToWithNothingBeingLeft) {
    Book b;
    b.Add("A");
    b.Add("B");
    // The "-" before ">" is the null page being left. Adding B sends nothing, because A is already
    // on top and B has no tab.
    EXPECT_EQ(b.Log(), "showing ->A; shown ->A");
    b.host.log.clear();
    b.Add("J1");
    // The first tab of the book is turned to when it is added, this time with A as the page being
    // left.
    EXPECT_EQ(b.Log(), "showing A>J1; shown A>J1");
}

TEST(PageInsertion, ReferenceThatIsNotAPageIsNeverFollowed) {
    Book b;
    b.AddAll("A B");
    // Addresses that are not pages of this book; reading through them would be caught by ASan.
    char* stray = static_cast<char*>(std::malloc(sizeof(NotebookPage)));
    std::free(stray);
    // An extra kPosTop bit must not let the reference past the check either.
    for (std::uint16_t position : {kPosNext, kPosPrev, static_cast<std::uint16_t>(kPosNext | kPosTop),
                                   static_cast<std::uint16_t>(kPosPrev | kPosTop)})
        EXPECT_FALSE(AddPage(b.book, b.host, reinterpret_cast<NotebookPage*>(stray), 0, position)) << position;
    EXPECT_EQ(b.Order(), "A B");
}

// Refuses every request whatever its size, which stands for memory having run out.
void* FailingAllocate(std::size_t) { return nullptr; }

TEST(PageInsertion, OutOfMemoryLeavesTheBookAsItWas) {
    Book b;
    b.AddAll("A J1");
    b.host.log.clear();
    // Replaced only after A and J1 exist, so the failures below meet a book that has both a plain
    // page and a tab to keep intact.
    b.book.allocate = FailingAllocate;
    EXPECT_FALSE(b.Add("B"));
    EXPECT_FALSE(b.Add("J2"));
    EXPECT_FALSE(SetTabText(b.book, b["J1"], "x"));
    // Put back before the checks, so that the rest of the test and the destructor do not run with
    // the failing function.
    b.book.allocate = nullptr;
    EXPECT_EQ(b.Order(), "A J1");
    // A failed add must not have announced the page to the parent.
    EXPECT_EQ(b.Log(), "");
    ExpectConsistent(b);
}

// ---- sections and turns ----

TEST(PageTurns, SectionAndSubsectionOfEveryPage) {
    // The section is the last major tab at or before the page, and the subsection the last minor
    // tab after that major tab. So p2 belongs to J1 and m1, while p3 has no subsection because J2
    // starts afresh.
    const char* expected[][2] = {
        {"p0", "p0 J=- m=-"}, {"J1", "J1 J=J1 m=-"}, {"p1", "p1 J=J1 m=-"}, {"m1", "m1 J=J1 m=m1"},
        {"p2", "p2 J=J1 m=m1"}, {"m2", "m2 J=J1 m=m2"}, {"J2", "J2 J=J2 m=-"}, {"p3", "p3 J=J2 m=-"},
        {"m3", "m3 J=J2 m=m3"}, {"p4", "p4 J=J2 m=m3"},
    };
    Book direct, forward, backward;
    direct.AddAll(kSampleBook);
    forward.AddAll(kSampleBook);
    backward.AddAll(kSampleBook);
    // Adding the first tab left each book on J1, so the two stepping books are first moved to
    // their ends.
    ASSERT_TRUE(TurnToPage(forward.book, forward.host, forward["p0"], 0, false));
    ASSERT_TRUE(TurnToPage(backward.book, backward.host, backward["p4"], 0, false));
    for (const auto& row : expected) {
        SCOPED_TRACE(row[0]);
        ASSERT_TRUE(TurnToPage(direct.book, direct.host, direct[row[0]], 0, false));
        EXPECT_EQ(direct.Current(), row[1]);
    }
    // Stepping page by page reaches the same state as turning straight to the page.
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(forward.Current(), expected[i][1]);
        // The backward book starts on p4, so after i steps it stands on row 9 - i: p4 for 0, m3
        // for 1, p0 for 9.
        EXPECT_EQ(backward.Current(), expected[9 - i][1]);
        // Ten pages are joined by nine steps; another step in either direction would be refused
        // and fail the checks.
        if (i < 9) {
            // With a null page the direction is taken from the page on top.
            EXPECT_TRUE(TurnToPage(forward.book, forward.host, nullptr, kPosNext, false));
            EXPECT_TRUE(TurnToPage(backward.book, backward.host, nullptr, kPosPrev, false));
        }
    }
    // Past either end the turn is refused, after a showing notice with no new page.
    forward.host.log.clear();
    EXPECT_FALSE(TurnToPage(forward.book, forward.host, nullptr, kPosNext, false));
    EXPECT_EQ(forward.Log(), "showing p4>-");
    // The refusal must leave the top page, the section and the subsection as they were.
    EXPECT_EQ(forward.Current(), "p4 J=J2 m=m3");
}

TEST(PageTurns, MinorTabBeforeAnyMajorTab) {
    Book b;
    // The page p follows m0 with no major tab before it, so it has a subsection but no section; J1
    // comes too late to count.
    b.AddAll("m0 p J1");
    ASSERT_TRUE(TurnToPage(b.book, b.host, b["p"], 0, false));
    EXPECT_EQ(b.Current(), "p J=- m=m0");
}

TEST(PageTurns, NoticesCursorAndRefusal) {
    Book b;
    b.AddAll(kSampleBook);
    // Drops the notices sent while the book was built: the turns to p0 and then to J1.
    b.host.log.clear();
    ASSERT_TRUE(TurnToPage(b.book, b.host, b["p2"], 0, false));
    EXPECT_EQ(b.Log(), "showing J1>p2; shown J1>p2");  // the first tab added took the book to J1
    // The three names are joined without spaces. The plain page p2 has no tab of its own, so the
    // cursor goes to m1, the tab of its subsection, with J1 as the major one.
    EXPECT_EQ(b.Name(b.book.cursorTab) + b.Name(b.book.cursorMajor) + b.Name(b.book.cursorMinor), "m1J1m1");
    ASSERT_TRUE(TurnToPage(b.book, b.host, b["J1"], 0, false));
    // A major tab's cursor row moves to the minor tab that follows it.
    EXPECT_EQ(b.Name(b.book.cursorTab) + b.Name(b.book.cursorMajor) + b.Name(b.book.cursorMinor), "J1J1m1");

    // Turning to the top page itself still reports both notices.
    b.host.log.clear();
    EXPECT_TRUE(TurnToPage(b.book, b.host, b["J1"], 0, false));
    EXPECT_EQ(b.Log(), "showing J1>J1; shown J1>J1");

    b.host.log.clear();
    b.host.onTurn = [](std::uint16_t code, TurnNotice& n) {
        // Clearing newPage in the showing notice is how the parent refuses a turn. No shown notice
        // follows, and the book stays on J1.
        if (code == kNotifyPageShowing) n.newPage = nullptr;
    };
    EXPECT_FALSE(TurnToPage(b.book, b.host, b["p3"], 0, false));
    EXPECT_EQ(b.Log(), "showing J1>p3");
    EXPECT_EQ(b.Current(), "J1 J=J1 m=-");
}

TEST(PageTurns, ClientWindowsFollowTheTopPageAndTakeTheFocus) {
    Book b;
    b.AddAll("A B C");
    // Makes both windows exist, with 5 as the parent they have before the book takes them.
    b.host.parentOf = {{11, 5}, {12, 5}};
    ASSERT_TRUE(SetPageWindow(b.book, b.host, b["A"], 11));
    ASSERT_TRUE(SetPageWindow(b.book, b.host, b["B"], 12));
    EXPECT_EQ(b.host.parentOf[11], b.host.pageWindow);
    // Window 12 has been taken too, but it belongs to B, which is not on top, so it must stay
    // hidden.
    EXPECT_EQ(b.host.visible, (std::set<WindowRef>{11}));
    // The focus is put on the window of the page about to be left, so the turn has to carry it
    // over to window 12.
    b.host.focus = 11;
    ASSERT_TRUE(TurnToPage(b.book, b.host, b["B"], 0, false));
    EXPECT_EQ(b.host.visible, (std::set<WindowRef>{12}));
    EXPECT_EQ(b.host.subclassed, 12u);
    EXPECT_EQ(b.host.focus, 12u);
    // To a page without a window the focus stays where it was.
    ASSERT_TRUE(TurnToPage(b.book, b.host, b["C"], 0, false));
    EXPECT_TRUE(b.host.visible.empty());
    EXPECT_EQ(b.host.focus, 12u);
}

// ---- deletion ----

struct RemoveCase {
    const char* label;
    // The page turned to before the removal; it decides whether a replacement has to be found.
    const char* top;
    // An empty string passes a null page.
    const char* page;
    std::uint16_t code;
    bool removed;
    const char* order;
    const char* current;
    // Holds only what the removal itself logs, as the log is cleared after the book is built and
    // turned.
    const char* log;
};

// When the top page goes, its replacement is reported with a shown notice before the remove
// notice, and without a showing notice. The tab of its subsection or section takes over, so p2
// gives way to m1 and p3 to J2. The first page has no tab before it and gives way to J1. Once J2
// itself is gone, p3 gives way to J1 and not to the nearer m2. Removing the whole book reports no
// turn at all.
TEST(PageRemoval, SinglePagesGroupsAndAll) {
    const RemoveCase cases[] = {
        {"a page that is not on top", "p0", "p4", kRemoveSingle, true, "p0 J1 p1 m1 p2 m2 J2 p3 m3", "p0 J=- m=-",
         "removed p4"},
        {"the top page, first of the book", "p0", "p0", kRemoveSingle, true, "J1 p1 m1 p2 m2 J2 p3 m3 p4",
         "J1 J=J1 m=-", "shown p0>J1; removed p0"},
        {"a top page between two tabs", "p2", "p2", kRemoveSingle, true, "p0 J1 p1 m1 m2 J2 p3 m3 p4",
         "m1 J=J1 m=m1", "shown p2>m1; removed p2"},
        {"the section tab takes over from the top page", "p3", "p3", kRemoveSingle, true, "p0 J1 p1 m1 p2 m2 J2 m3 p4",
         "J2 J=J2 m=-", "shown p3>J2; removed p3"},
        {"the section tab of the top page", "p1", "J1", kRemoveSingle, true, "p0 p1 m1 p2 m2 J2 p3 m3 p4",
         "p1 J=J2 m=-", "removed J1"},
        {"a major tab's section", "p0", "J1", kRemoveTabGroup, true, "p0 J2 p3 m3 p4", "p0 J=- m=-",
         "removed J1; removed p1; removed m1; removed p2; removed m2"},
        {"a minor tab's subsection", "p0", "m1", kRemoveTabGroup, true, "p0 J1 p1 m2 J2 p3 m3 p4", "p0 J=- m=-",
         "removed m1; removed p2"},
        {"a section holding the top page", "p3", "J2", kRemoveTabGroup, true, "p0 J1 p1 m1 p2 m2", "J1 J=J1 m=-",
         "removed J2; shown p3>J1; removed p3; removed m3; removed p4"},
        {"a group needs a tab", "p0", "p1", kRemoveTabGroup, false, kSampleBook, "p0 J=- m=-", ""},
        {"the whole book", "p2", "", kRemoveAll, true, "", "- J=- m=-",
         "removed p0; removed J1; removed p1; removed m1; removed p2; removed m2; removed J2; removed p3; "
         "removed m3; removed p4"},
        {"all and single: the first page", "p0", "", kRemoveAll | kRemoveSingle, true, "J1 p1 m1 p2 m2 J2 p3 m3 p4",
         "J1 J=J1 m=-", "shown p0>J1; removed p0"},
        {"no code", "p0", "p1", 0, false, kSampleBook, "p0 J=- m=-", ""},
        {"an unknown code", "p0", "p1", 8, false, kSampleBook, "p0 J=- m=-", ""},
        {"tab group combined with another bit", "p0", "J1", kRemoveTabGroup | 8, false, kSampleBook, "p0 J=- m=-",
         ""},
    };
    for (const RemoveCase& c : cases) {
        SCOPED_TRACE(c.label);
        Book b;
        b.AddAll(kSampleBook);
        ASSERT_TRUE(TurnToPage(b.book, b.host, b[c.top], 0, false));
        b.host.log.clear();
        NotebookPage* page = *c.page ? b[c.page] : nullptr;
        EXPECT_EQ(RemovePages(b.book, b.host, page, c.code, true), c.removed);
        EXPECT_EQ(b.Order(), c.order);
        EXPECT_EQ(b.Current(), c.current);
        EXPECT_EQ(b.Log(), c.log);
        ExpectConsistent(b);
    }
}

TEST(PageRemoval, UnknownPagesAreRefused) {
    Book b;
    b.AddAll("J1 A");
    // Kept past the removal on purpose: the address no longer names a page, so both codes must
    // refuse it.
    NotebookPage* gone = b["A"];
    ASSERT_TRUE(RemovePages(b.book, b.host, gone, kRemoveSingle, true));
    for (std::uint16_t code : {kRemoveSingle, kRemoveTabGroup})
        EXPECT_FALSE(RemovePages(b.book, b.host, gone, code, true));
    EXPECT_FALSE(RemovePages(b.book, b.host, nullptr, kRemoveSingle, true));
    Book empty;
    // With the single bit added the call is for the first page, which an empty book does not have.
    // The whole-book code alone succeeds with nothing to do.
    EXPECT_FALSE(RemovePages(empty.book, empty.host, nullptr, kRemoveAll | kRemoveSingle, true));
    EXPECT_TRUE(RemovePages(empty.book, empty.host, nullptr, kRemoveAll, true));
}

// Whatever page goes and whichever page is on top, no pointer of the book is left on it.
TEST(PageRemoval, NoPointerStaysOnARemovedPage) {
    const std::vector<std::string> names = Book::Split(kSampleBook);
    for (const std::string& top : names) {
        // Ten pages on top times ten removed gives a hundred rounds, each with a new book,
        // including those where the top page itself goes.
        for (const std::string& gone : names) {
            SCOPED_TRACE(top + " on top, removing " + gone);
            Book b;
            b.AddAll(kSampleBook);
            ASSERT_TRUE(TurnToPage(b.book, b.host, b[top], 0, false));
            NotebookPage* page = b[gone];
            // This host keeps no tab rows that would fill these pointers, so they are set by hand.
            // J1, m1 and m2 are each removed in some rounds, and the pointers must then move off
            // them.
            b.book.firstShownMajor = b.book.lastShownMajor = b["J1"];
            b.book.firstShownMinor = b["m1"];
            b.book.lastShownMinor = b["m2"];
            ASSERT_TRUE(RemovePages(b.book, b.host, page, kRemoveSingle, true));
            const PageBook& k = b.book;
            for (const NotebookPage* p :
                 {k.currentMajor, k.currentMinor, k.currentPlain, k.firstPage, k.lastPage, k.firstTab, k.lastTab,
                  k.firstShownMajor, k.firstShownMinor, k.lastShownMajor, k.lastShownMinor, k.cursorTab,
                  k.cursorMajor, k.cursorMinor}) {
                EXPECT_NE(p, page);
                // Null is allowed, for instance for the subsection of a page that has none;
                // anything else has to be in the index.
                EXPECT_TRUE(!p || IsValidPage(k, p));
            }
            // Nine pages are left in every round, so the book must have found a top page.
            EXPECT_TRUE(TopPage(k));
            ExpectConsistent(b);
        }
    }
}

TEST(PageRemoval, ClientWindowsGoBackWhenTheLastPageUsingThemGoes) {
    Book b;
    b.AddAll("A B C");
    b.host.parentOf = {{21, 7}, {22, 8}};
    ASSERT_TRUE(SetPageWindow(b.book, b.host, b["A"], 21));
    ASSERT_TRUE(SetPageWindow(b.book, b.host, b["B"], 21));  // shared
    ASSERT_TRUE(SetPageWindow(b.book, b.host, b["C"], 22));
    // Window 21 already had the page window as its parent when B took it. B must record the parent
    // A found, 7, or the window would later be handed back to the book itself.
    EXPECT_EQ(b["B"]->clientParent, 7u);
    b.host.log.clear();
    ASSERT_TRUE(RemovePages(b.book, b.host, b["A"], kRemoveSingle, true));
    EXPECT_EQ(b.host.parentOf[21], b.host.pageWindow);  // still used by B, now on top
    EXPECT_EQ(b.host.visible, (std::set<WindowRef>{21}));
    // B was the last holder of 21, so the window returns to 7, and C comes on top with window 22.
    ASSERT_TRUE(RemovePages(b.book, b.host, b["B"], kRemoveSingle, true));
    EXPECT_EQ(b.host.parentOf[21], 7u);
    EXPECT_EQ(b.host.visible, (std::set<WindowRef>{22}));
    // Removing everything undoes the subclass of the top page's window before handing it back.
    ASSERT_TRUE(RemovePages(b.book, b.host, nullptr, kRemoveAll, true));
    EXPECT_EQ(b.host.parentOf[22], 8u);
    // GiveWindowBack logs this text when the window is still subclassed, so its absence shows that
    // the order was kept.
    EXPECT_EQ(b.Log().find("while subclassed"), std::string::npos) << b.Log();
    EXPECT_TRUE(b.host.visible.empty());
}

// Each shared window goes back to its own parent exactly once, when its last holder goes, however
// the holders go: replaced, removed singly or all at once.
TEST(PageWindows, SharedWindowsGoBackOnceWithTheirLastHolder) {
    Book b;
    b.AddAll("A B C D");
    b.host.parentOf = {{41, 5}, {42, 6}};
    for (const char* name : {"A", "B", "C"}) ASSERT_TRUE(SetPageWindow(b.book, b.host, b[name], 41));
    ASSERT_TRUE(SetPageWindow(b.book, b.host, b["D"], 42));
    // Known only through the earlier holders, since the host now reports the page window as the
    // parent of 41.
    EXPECT_EQ(b["C"]->clientParent, 5u);
    EXPECT_EQ(ClientParentOf(b.book, 41), 5u);
    b.host.log.clear();
    // A joins D in holding 42 and must take over the parent D recorded, 6, which is checked below.
    ASSERT_TRUE(SetPageWindow(b.book, b.host, b["A"], 42));  // replaced: B and C still hold 41
    ASSERT_TRUE(RemovePages(b.book, b.host, b["B"], kRemoveSingle, false));
    EXPECT_EQ(b.Log().find("give back"), std::string::npos) << b.Log();
    EXPECT_EQ(b["A"]->clientParent, 6u);
    ASSERT_TRUE(RemovePages(b.book, b.host, nullptr, kRemoveAll, false));
    // The false argument keeps remove notices out of the log. Going through A, C and D, the call
    // hands back 41 with C and 42 with D; at A nothing is handed back, because D still holds 42.
    EXPECT_EQ(b.Log(), "give back 41; give back 42");
    EXPECT_EQ(b.host.parentOf[41], 5u);
    EXPECT_EQ(b.host.parentOf[42], 6u);
    // With no holder left the book has no parent on record for the window and answers 0.
    EXPECT_EQ(ClientParentOf(b.book, 41), 0u);
    // The pages are gone, so the map would hold only stale addresses.
    b.pages.clear();
}

TEST(PageWindows, ReplacedWindowGoesBackAndBadWindowsAreRefused) {
    Book b;
    b.AddAll("A B");
    b.host.parentOf = {{31, 3}, {32, 4}};
    ASSERT_TRUE(SetPageWindow(b.book, b.host, b["B"], 31));
    EXPECT_TRUE(b.host.visible.empty());  // B is not on top
    ASSERT_TRUE(SetPageWindow(b.book, b.host, b["B"], 32));
    EXPECT_EQ(b.host.parentOf[31], 3u);
    EXPECT_EQ(b["B"]->clientParent, 4u);
    // The host refuses the page window itself through MayHoldWindow; a window cannot become its
    // own child.
    EXPECT_FALSE(SetPageWindow(b.book, b.host, b["A"], b.host.pageWindow));
    // Zero takes the window away from the page, which hands it back just as a replacement does.
    ASSERT_TRUE(SetPageWindow(b.book, b.host, b["B"], 0));
    EXPECT_EQ(b.host.parentOf[32], 4u);
    EXPECT_EQ(b["B"]->clientWindow, 0u);
}

// ---- the parent acting during notices ----

TEST(NoticesAndReentry, PagesNamedDuringNoticesAreKeptPerBookAndRestored) {
    Book one, two;
    one.AddAll("A B");
    two.AddAll("X Y");
    std::vector<std::string> seen;
    two.host.onTurn = [&](std::uint16_t code, TurnNotice&) {
        if (code == kNotifyPageShowing)
            seen.push_back("two:" + two.Name(reinterpret_cast<NotebookPage*>(FindPage(two.book, nullptr, kPosTurningFrom, 0))));
    };
    one.host.onTurn = [&](std::uint16_t code, TurnNotice&) {
        // Acts on the showing notice only; otherwise the shown notice would start the nested turn
        // a second time.
        if (code != kNotifyPageShowing) return;
        TurnToPage(two.book, two.host, two["Y"], 0, false);  // a nested turn in another notebook
        seen.push_back("one:" + one.Name(reinterpret_cast<NotebookPage*>(FindPage(one.book, nullptr, kPosTurningFrom, 0))));
        seen.push_back("two after:" + two.Name(reinterpret_cast<NotebookPage*>(FindPage(two.book, nullptr, kPosTurningFrom, 0))));
    };
    ASSERT_TRUE(TurnToPage(one.book, one.host, one["B"], 0, false));
    // The nested turn runs first, so its entry leads. Afterwards the first book still names A as
    // the page being left, while the second, whose turn has ended, names none.
    EXPECT_EQ(seen, (std::vector<std::string>{"two:X", "one:A", "two after:-"}));
    EXPECT_EQ(FindPage(one.book, nullptr, kPosTurningFrom, 0), 0);

    // A nested turn in the same notebook: the outer notice still names its own page afterwards.
    Book same;
    same.AddAll("A B C");
    std::string outer;
    same.host.onTurn = [&](std::uint16_t code, TurnNotice& n) {
        // The test for B also stops the recursion: the nested turn to C sends its own showing
        // notice, which reaches this same handler.
        if (code != kNotifyPageShowing || n.newPage != same["B"]) return;
        TurnToPage(same.book, same.host, same["C"], 0, false);
        outer = same.Name(reinterpret_cast<NotebookPage*>(FindPage(same.book, nullptr, kPosTurningFrom, 0)));
    };
    same.host.log.clear();
    ASSERT_TRUE(TurnToPage(same.book, same.host, same["B"], 0, false));
    EXPECT_EQ(outer, "A");
    // The outer turn goes on from the page the nested one left on top.
    EXPECT_EQ(same.Log(), "showing A>B; showing A>C; shown A>C; shown C>B");
    EXPECT_EQ(same.Current(), "B J=- m=-");

    // The page being removed, also around a nested removal.
    Book b;
    b.AddAll("A B C");
    std::vector<std::string> removing;
    b.host.onRemove = [&](const NotebookPage& p) {
        // Removing C sends a notice that enters this handler again. That inner call is not for B,
        // so it only records its page.
        if (&p == b["B"]) RemovePages(b.book, b.host, b["C"], kRemoveSingle, true);
        removing.push_back(b.Name(reinterpret_cast<NotebookPage*>(FindPage(b.book, nullptr, kPosRemoving, 0))));
    };
    ASSERT_TRUE(RemovePages(b.book, b.host, b["B"], kRemoveSingle, true));
    // The inner call records C first. Back in the notice for B, the book must name B again and not
    // C or nothing.
    EXPECT_EQ(removing, (std::vector<std::string>{"C", "B"}));
    EXPECT_EQ(FindPage(b.book, nullptr, kPosRemoving, 0), 0);
}

TEST(NoticesAndReentry, TargetRemovedWhileTheTurnIsAnnounced) {
    Book b;
    b.AddAll("A B C");
    b.host.log.clear();
    b.host.onTurn = [&](std::uint16_t code, TurnNotice& n) {
        // Removes the target after it was announced but before the turn is made, so the turn has
        // to check again that the page exists.
        if (code == kNotifyPageShowing && n.newPage == b["B"]) RemovePages(b.book, b.host, b["B"], kRemoveSingle, true);
    };
    // Refused without a shown notice. A was on top all along, so removing B causes no turn of its
    // own.
    EXPECT_FALSE(TurnToPage(b.book, b.host, b["B"], 0, false));
    EXPECT_EQ(b.Log(), "showing A>B; removed B");
    EXPECT_EQ(b.Current(), "A J=- m=-");
    // The same for a turn by direction.
    b.Forget("B");
    b.host.log.clear();
    // The earlier handler looks up B, which would throw now that the name is forgotten, so it has
    // to be replaced before the next turn.
    b.host.onTurn = [&](std::uint16_t code, TurnNotice& n) {
        if (code == kNotifyPageShowing && n.newPage == b["C"]) RemovePages(b.book, b.host, b["C"], kRemoveSingle, true);
    };
    // With B gone the next page after A is C, which the handler removes in the same way.
    EXPECT_FALSE(TurnToPage(b.book, b.host, nullptr, kPosNext, false));
    EXPECT_EQ(b.Order(), "A");
    ExpectConsistent(b);
}

TEST(NoticesAndReentry, AddedPageRemovedByItsOwnNotice) {
    Book b;
    b.host.onTurn = [&](std::uint16_t code, TurnNotice& n) {
        // Takes the new page out again while AddPage is still running, so AddPage must return null
        // and not the address of a page that is gone.
        if (code == kNotifyPageShown) RemovePages(b.book, b.host, n.newPage, kRemoveSingle, true);
    };
    EXPECT_EQ(b.Add("A"), nullptr);
    // The book is empty again at this point, so J1 is turned to as its first page and meets the
    // same handler.
    EXPECT_EQ(b.Add("J1"), nullptr);
    EXPECT_EQ(b.Order(), "");
    ExpectConsistent(b);
}

TEST(NoticesAndReentry, GroupRemovalStopsAtAPageTheParentRemoved) {
    Book b;
    b.AddAll(kSampleBook);
    b.host.onRemove = [&](const NotebookPage& p) {
        // The page p1 is the next one the group removal would take, so the removal cannot rely on
        // a pointer it read before the notice.
        if (&p == b["J1"]) RemovePages(b.book, b.host, b["p1"], kRemoveSingle, true);
    };
    ASSERT_TRUE(RemovePages(b.book, b.host, b["J1"], kRemoveTabGroup, true));
    // J1 and p1 are gone, but m1, p2 and m2 stay although they were in the section: the removal
    // ends there and still reports success.
    EXPECT_EQ(b.Order(), "p0 m1 p2 m2 J2 p3 m3 p4");
    ExpectConsistent(b);
}

TEST(NoticesAndReentry, ParentEmptiesTheBookDuringATurn) {
    Book b;
    b.AddAll("A B");
    b.host.onTurn = [&](std::uint16_t code, TurnNotice&) {
        if (code == kNotifyPageShown) RemovePages(b.book, b.host, nullptr, kRemoveAll, true);
    };
    // The turn was complete when the shown notice went out, so it counts as done even though no
    // page is left afterwards.
    EXPECT_TRUE(TurnToPage(b.book, b.host, b["B"], 0, false));
    EXPECT_EQ(b.Current(), "- J=- m=-");
    ExpectConsistent(b);
}

// ---- queries ----

TEST(PageQueries, CountPages) {
    Book b;
    EXPECT_EQ(CountPages(b.book, nullptr, 0), 0);  // an empty book counts nothing, whatever the mask
    b.AddAll(kSampleBook);
    struct CountCase {
        // An empty string passes a null start page, which in a filled book is accepted only
        // together with kCountToEnd.
        const char* start;
        std::uint16_t mask;
        std::int32_t count;
    };
    // The count includes the start page and stops before the next tab of a kind in the mask. From
    // J1 with kPageMajor it takes J1, p1, m1, p2 and m2, which makes 5, and stops at J2.
    const CountCase cases[] = {
        {"", kCountToEnd, 10},
        {"", 0, -1},
        {"", kPageStatusText, -1},
        {"J1", kPageMajor, 5},
        {"m1", kPageMinor, 2},
        {"m1", kPageMajor | kPageMinor, 2},
        {"p3", kPageMajor, 3},
        {"J2", kCountToEnd, 4},
        {"p4", kPageMajor, 1},
    };
    for (const CountCase& c : cases)
        EXPECT_EQ(CountPages(b.book, *c.start ? b[c.start] : nullptr, c.mask), c.count) << c.start << " " << c.mask;
    NotebookPage* gone = b["p4"];
    ASSERT_TRUE(RemovePages(b.book, b.host, gone, kRemoveSingle, true));
    // A page that was removed gives -1, the same answer as a bad request, and not 0.
    EXPECT_EQ(CountPages(b.book, gone, kCountToEnd), -1);
}

TEST(PageQueries, FindPage) {
    Book b;
    b.AddAll(kSampleBook);
    // Puts p2 on top so that the row for kPosTop has an answer different from the first page and
    // from any tab.
    ASSERT_TRUE(TurnToPage(b.book, b.host, b["p2"], 0, false));
    struct FindCase {
        const char* page;
        std::uint16_t code;
        std::uint16_t filter;
        const char* found;  // a page name, "-" for 0, "bad" for -1
    };
    // From m2 a search for minor tabs ends at J2 without an answer, though m3 lies beyond it; with
    // both kinds in the filter J2 itself is found. The last two rows ask outside any notice, when
    // no page is being removed or left.
    const FindCase cases[] = {
        {"", kPosLast, 0, "p4"},
        {"", kPosLast, kPageMajor, "J2"},
        {"", kPosLast, kPageMinor, "m3"},
        {"", kPosFirst, 0, "p0"},
        {"", kPosFirst, kPageMajor, "J1"},
        {"", kPosFirst, kPageMinor, "-"},  // only a minor tab before the first major tab counts
        {"", kPosFirst, kPageMajor | kPageMinor, "J1"},
        {"p4", kPosNext, 0, "-"},
        {"p1", kPosNext, kPageMinor, "m1"},
        {"m2", kPosNext, kPageMinor, "-"},  // a minor search stays in its section
        {"m2", kPosNext, kPageMajor | kPageMinor, "J2"},
        {"p3", kPosPrev, kPageMajor, "J2"},
        {"m1", kPosPrev, 0, "p1"},
        {"p0", kPosPrev, 0, "-"},
        {"", kPosNext, 0, "bad"},
        {"", 3, 0, "bad"},
        {"", 0, 0, "bad"},
        {"", kPosTop, 0, "p2"},
        {"", kPosRemoving, 0, "-"},
        {"", kPosTurningFrom, 0, "-"},
    };
    for (const FindCase& c : cases) {
        const std::intptr_t r = FindPage(b.book, *c.page ? b[c.page] : nullptr, c.code, c.filter);
        // The value -1 has to be sorted out before the cast, as it is no page address. Zero
        // becomes a null pointer, which Name shows as "-".
        const std::string got = r == -1 ? "bad" : b.Name(reinterpret_cast<NotebookPage*>(r));
        EXPECT_EQ(got, c.found) << c.page << " code " << c.code << " filter " << c.filter;
    }
}

// ---- texts ----

TEST(PageTexts, ReadTextRule) {
    struct ReadCase {
        const char* text;
        std::uint16_t size;
        // When false, a null buffer is passed.
        bool buffer;
        std::int32_t result;
        const char* copied;
    };
    // The size counts the terminator: 3 leaves room for "He" and returns 2, and 6 is the smallest
    // that takes all of "Hello". Size 0 without a buffer asks for the length, 5. A null buffer
    // with another size gives -1.
    const ReadCase cases[] = {
        {nullptr, 10, true, 0, "untouched"}, {"Hello", 0, false, 5, "untouched"}, {"Hello", 1, true, 0, ""},
        {"Hello", 3, true, 2, "He"},         {"Hello", 6, true, 5, "Hello"},      {"Hello", 100, true, 5, "Hello"},
        {"Hello", 4, false, -1, "untouched"},
    };
    for (const ReadCase& c : cases) {
        // One case claims a size of 100, more than this array has. ReadText may therefore write
        // only the text and its terminator, here 6 bytes, and must not fill up the rest.
        char out[16];
        // Tells a buffer that was left alone from one that was set to an empty string.
        std::strcpy(out, "untouched");
        EXPECT_EQ(ReadText(c.text, c.buffer ? out : nullptr, c.size), c.result) << c.size;
        EXPECT_STREQ(out, c.copied) << c.size;
    }
}

TEST(PageTexts, Mnemonics) {
    struct MnemonicCase {
        const char* text;
        std::uint8_t mnemonic;
    };
    // The mnemonic is the character after the first mark, in lower case, so "&File" gives f. A
    // mark at the very end has nothing after it and gives 0, and a doubled mark gives the second
    // mark itself.
    const MnemonicCase cases[] = {{"&File", 'f'}, {"E&xit", 'x'}, {"&Item", 'i'}, {"No mark", 0},
                                  {"End&", 0},    {"a&&b", '&'},  {"&1st", '1'},  {nullptr, 0}};
    for (const MnemonicCase& c : cases) EXPECT_EQ(MnemonicOf(c.text), c.mnemonic) << (c.text ? c.text : "null");
}

TEST(PageTexts, TextsAreCopiesAndBitmapsReplaceThem) {
    Book b;
    b.AddAll("J1 A");
    NotebookPage* tabbed = b["J1"];
    char* text = static_cast<char*>(std::malloc(16));
    std::strcpy(text, "&Intro");
    ASSERT_TRUE(SetTabText(b.book, tabbed, text));
    // The caller's buffer is overwritten and freed before the tab is read, so a tab that had kept
    // the pointer instead of a copy would fail the comparison or read freed memory.
    std::memset(text, 'x', 15);
    std::free(text);
    EXPECT_STREQ(tabbed->tab->text, "&Intro");
    EXPECT_EQ(tabbed->tab->mnemonic, 'i');
    // Of these two flags exactly one is set after each change, matching what the tab holds at that
    // time.
    EXPECT_EQ(tabbed->flags & (kPageTabText | kPageTabBitmap), kPageTabText);
    ASSERT_TRUE(SetTabText(b.book, tabbed, "Plain"));
    // A text without a mark must also clear the mnemonic left by the earlier text.
    EXPECT_EQ(tabbed->tab->mnemonic, 0);
    ASSERT_TRUE(SetTabBitmap(b.book, tabbed, 0x1234));
    // Setting a bitmap drops the text, so a tab does not hold both.
    EXPECT_EQ(tabbed->tab->text, nullptr);
    EXPECT_EQ(tabbed->tab->bitmap, 0x1234u);
    EXPECT_EQ(tabbed->flags & (kPageTabText | kPageTabBitmap), kPageTabBitmap);
    ASSERT_TRUE(SetTabText(b.book, tabbed, nullptr));  // no text, still a text tab
    EXPECT_EQ(tabbed->tab->bitmap, 0u);
    EXPECT_EQ(tabbed->flags & (kPageTabText | kPageTabBitmap), kPageTabText);

    // Tab texts need a tab, status texts the status flag.
    EXPECT_FALSE(SetTabText(b.book, b["A"], "x"));
    EXPECT_FALSE(SetTabBitmap(b.book, b["A"], 1));
    EXPECT_FALSE(SetStatusText(b.book, b.host, b["A"], "x"));
    // The status flag is given when the page is made; the plain page A above lacks it and was
    // refused.
    NotebookPage* status = AddPage(b.book, b.host, nullptr, kPageStatusText, kPosLast);
    ASSERT_TRUE(SetStatusText(b.book, b.host, status, "Ready"));
    EXPECT_STREQ(status->statusText, "Ready");
    ASSERT_TRUE(SetStatusText(b.book, b.host, status, nullptr));
    // A null text removes the stored one, and the call still succeeds.
    EXPECT_EQ(status->statusText, nullptr);
}

}  // namespace
