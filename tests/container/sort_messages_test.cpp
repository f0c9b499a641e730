// The container's sorting, filtering, searching and arranging messages under Wine, as a client
// sends them: sorted orders against a reference at every level of a tree, the comparisons a small
// sort makes, the sort at once of a new sortCompare, filtering with the notifications the parent
// receives, the search table with detail cells and bad blocks, callbacks that try to change the
// lists or destroy the container, and the arrangement request.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "tarnlib.h"
#include "tests/support/test_window.h"

namespace {

using tarntest::ExpectNotices;
using tarntest::TestParent;

constexpr int kId = 0x432;
// These bits are sent in the mask of CTM_SETRECORDEMPHASIS or read back from a record's flags.
// kFiltered is only read here, because the tests change it by sending CTM_FILTER.
constexpr DWORD kSelected = 0x1;
constexpr DWORD kCursored = 0x4;
constexpr DWORD kFiltered = 0x10;

// Every letter has its own two bytes in static storage, and the second byte stays zero, so the
// result is a terminated string that lives as long as the program and is not freed. Records with
// the same letter share one pointer: the four records of "kkkk" all point at the same name.
char* NameOf(char c) {
    static char names[256][2];
    names[static_cast<unsigned char>(c)][0] = c;
    return names[static_cast<unsigned char>(c)];
}
// A null record or a record without a name gives '?', so callbacks and list walks can call this
// without checking first.
char Key(const ContainerRecord* r) { return r && r->name ? r->name[0] : '?'; }

// A container in a recording parent; CTN_EMPHASIS is seen with its record as the detail.
class Box {
public:
    // parent is declared before window, so it already exists when the control is created here, and
    // it is destroyed only after the destructor body has destroyed the control.
    explicit Box(DWORD style = 0, DWORD viewFlags = 0) {
        window = tarntest::CreateControl(TARN_CONTAINER_CLASS, style | WS_VISIBLE, 10, 10, 300, 200,
                                         parent.hwnd(), kId);
        EXPECT_NE(window, nullptr);
        // For CTN_EMPHASIS the parameter points to an EmphasisInfo block whose address a test
        // can't predict. Recording the block's record instead lets an expected notice be written
        // with a pointer the test already has.
        parent.detailOf = [](UINT code, LPARAM lp) -> LPARAM {
            if (code != CTN_EMPHASIS) return lp;
            return reinterpret_cast<LPARAM>(reinterpret_cast<const EmphasisInfo*>(lp)->record);
        };
        // Zero means that no view is set and the container keeps the one it starts with. Messages
        // are then pumped and the record of notices cleared, so that a test sees only what it
        // causes itself.
        if (viewFlags) SetView(viewFlags);
        tarntest::PumpMessages();
        parent.Clear();
    }
    ~Box() {
        // A test may have destroyed the control already from inside a callback, so the handle is
        // checked first.
        if (IsWindow(window)) DestroyWindow(window);
    }

    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return SendMessageA(window, message, wParam, lParam);
    }
    void SetView(DWORD viewFlags) const {
        ContainerInfo info{};
        info.viewFlags = viewFlags;
        EXPECT_EQ(Send(CTM_SETINFO, reinterpret_cast<WPARAM>(&info), CTI_VIEWFLAGS), 1);
    }
    // Records named by the letters of `names`, inserted at the end of `under`'s children.
    std::vector<ContainerRecord*> Add(const std::string& names, ContainerRecord* under = nullptr,
                                      WPARAM extra = 0) const {
        // The allocation returns the records chained through nextRecord, one for each letter.
        // `extra` asks for that many additional bytes in each record, which the detail cell test
        // uses to store its cells.
        auto* first = reinterpret_cast<ContainerRecord*>(Send(CTM_ALLOCRECORDS, extra, names.size()));
        std::vector<ContainerRecord*> out;
        // The pointers are collected before the insertion, while nextRecord is still the chain
        // that the allocation made. The returned vector therefore keeps the order of `names`,
        // whatever order the container later shows.
        for (ContainerRecord* r = first; r; r = r->nextRecord) out.push_back(r);
        for (size_t i = 0; i < out.size(); ++i) out[i]->name = NameOf(names[i]);
        RecordInsertInfo info{sizeof(RecordInsertInfo), CTQ_END, under, 0, 0, static_cast<WORD>(names.size())};
        EXPECT_GT(Send(CTM_INSERTRECORDS, reinterpret_cast<WPARAM>(first), reinterpret_cast<LPARAM>(&info)), 0);
        return out;
    }
    LRESULT Query(ContainerRecord* record, WORD command, WORD order = CTO_DISPLAY) const {
        return Send(CTM_QUERYRECORD, reinterpret_cast<WPARAM>(record), MAKELPARAM(command, order));
    }
    // One level, walked with the queries: the top level or `under`'s children.
    std::string Level(ContainerRecord* under = nullptr, WORD order = CTO_DISPLAY) const {
        std::string out;
        LRESULT r = under ? Query(under, CTQ_FIRSTCHILD) : Query(nullptr, CTQ_FIRST, order);
        // 0 ends the list and -1 reports a failed query. The guard stops the walk after 1000
        // records, so a damaged list that loops gives a failed comparison instead of a hanging
        // test; the longest list here has 200.
        for (int guard = 0; r != 0 && r != -1 && guard < 1000; ++guard) {
            out += Key(reinterpret_cast<ContainerRecord*>(r));
            r = Query(reinterpret_cast<ContainerRecord*>(r), CTQ_NEXT, order);
        }
        return out;
    }
    // The query brings the record's header up to date before flags is read, so reading the field
    // without it could give an old value. The message takes an array of record pointers, and the
    // address of the parameter serves as an array of one.
    DWORD Flags(ContainerRecord* record) const {
        EXPECT_EQ(Send(CTM_QUERYRECORDINFO, reinterpret_cast<WPARAM>(&record), 1), 1);
        return record->flags;
    }
    // The keys come out in the order of the vector passed in, normally the order of insertion, and
    // not in display order.
    std::string Filtered(const std::vector<ContainerRecord*>& records) const {
        std::string out;
        for (ContainerRecord* r : records) {
            if (Flags(r) & kFiltered) out += Key(r);
        }
        return out;
    }
    // No cursor gives "-", and two records with the cursor bit would give two letters, so
    // comparing with one letter also proves that the cursor is in one place only.
    std::string Cursored(const std::vector<ContainerRecord*>& records) const {
        std::string out;
        for (ContainerRecord* r : records) {
            if (Flags(r) & kCursored) out += Key(r);
        }
        return out.empty() ? "-" : out;
    }

    TestParent parent;
    HWND window = nullptr;
};

// ---- Sorting ----

std::string g_calls;  // comparisons seen, as pairs of keys
// The userData of the latest ByName call. Tests set it beforehand to a value that differs from the
// expected one, so a match shows that the comparison really ran.
LPARAM g_userData;

// Logs the pair before answering: comparing b with a appends "ba " and returns 'b' - 'a' = 1,
// which puts b after a.
LONG CALLBACK ByName(ContainerRecord* a, ContainerRecord* b, LPARAM userData) {
    g_calls += Key(a);
    g_calls += Key(b);
    g_calls += ' ';
    g_userData = userData;
    return Key(a) - Key(b);
}

TEST(SortRecordsMessage, TablesOfKeysAgainstAReference) {
    // The fixed seed makes the keys the same on every run. With 200 keys from 26 letters there
    // must be duplicates, so this row covers equal keys within a long list.
    std::mt19937 random(11);
    std::string randomKeys;
    for (int i = 0; i < 200; ++i) randomKeys += static_cast<char>('a' + random() % 26);
    // c_str() gives all the entries one type, const char*, which the braced list needs. The
    // pointer stays valid because randomKeys outlives the loop.
    for (const std::string keys : {"abcdef", "fedcba", "kkkk", "q", randomKeys.c_str()}) {
        SCOPED_TRACE(keys);
        Box box;
        box.Add(keys);
        box.parent.Clear();
        g_userData = 0;
        EXPECT_EQ(box.Send(CTM_SORTRECORDS, reinterpret_cast<WPARAM>(ByName), 0x5150), 1);
        std::string expected = keys;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(box.Level(), expected);
        // Sorting changes the display order only; the z-order still lists the records as they were
        // inserted.
        EXPECT_EQ(box.Level(nullptr, CTO_ZORDER), keys);
        // A single record needs no comparison, so for "q" the callback may never run and
        // g_userData would keep its 0.
        if (keys.size() > 1) {
            EXPECT_EQ(g_userData, 0x5150);
        }
        ExpectNotices(box.parent, {});
    }
}

TEST(SortRecordsMessage, ExactComparisonsAndEveryLevelOfTheTree) {
    Box box;
    box.Add("cab");
    // The log is shared by the whole file and only grows, so it has to be cleared before an exact
    // comparison.
    g_calls.clear();
    EXPECT_EQ(box.Send(CTM_SORTRECORDS, reinterpret_cast<WPARAM>(ByName), 0), 1);
    // This pins the exact calls for three records. The pair b and a is asked about twice, so a
    // comparison must give the same answer each time; a change of sorting method would show up
    // here even if the final order stayed right.
    EXPECT_EQ(g_calls, "ba cb ba ");

    Box tree(0, CTV_TREE | CTV_NAME);
    // The tree built here has b with children y and x, and a with children q and p, where q has t
    // and s below it. Each of the four levels holds two records in the wrong order, so each adds
    // exactly one pair to the log.
    auto top = tree.Add("ba");
    tree.Add("yx", top[0]);
    auto inner = tree.Add("qp", top[1]);
    tree.Add("ts", inner[0]);
    g_calls.clear();
    EXPECT_EQ(tree.Send(CTM_SORTRECORDS, reinterpret_cast<WPARAM>(ByName), 0), 1);
    EXPECT_EQ(g_calls, "yx ts qp ba ");  // children before their parents' level
    EXPECT_EQ(tree.Level(), "ab");
    EXPECT_EQ(tree.Level(top[0]), "xy");
    EXPECT_EQ(tree.Level(top[1]), "pq");
    EXPECT_EQ(tree.Level(inner[0]), "st");
    // Sorting reorders siblings but must not move a record to another parent: q is still under a.
    EXPECT_EQ(tree.Query(inner[0], CTQ_PARENT), reinterpret_cast<LRESULT>(top[1]));
}

LONG CALLBACK AllEqual(ContainerRecord*, ContainerRecord*, LPARAM) {
    g_calls += '=';
    return 0;
}

TEST(SortRecordsMessage, EqualKeysEmptyContainerAndNullCompare) {
    Box box;
    g_calls.clear();
    EXPECT_EQ(box.Send(CTM_SORTRECORDS, reinterpret_cast<WPARAM>(AllEqual), 0), 1);  // empty
    // With no records, a null comparison still answers 1. The same message fails with 0 below,
    // once there are records to sort and no comparison to sort them by.
    EXPECT_EQ(box.Send(CTM_SORTRECORDS, 0, 0), 1);
    EXPECT_EQ(g_calls, "");
    box.Add("xyz");
    EXPECT_EQ(box.Send(CTM_SORTRECORDS, 0, 0), 0);
    EXPECT_EQ(box.Level(), "xyz");
    EXPECT_EQ(box.Send(CTM_SORTRECORDS, reinterpret_cast<WPARAM>(AllEqual), 0), 1);
    // No order is promised for equal keys, so the letters are sorted before they are compared.
    // What remains tested is that no record was lost or doubled.
    std::string order = box.Level();
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, "xyz");  // some order of the three
    EXPECT_FALSE(g_calls.empty());
}

TEST(SortRecordsMessage, SortCompareSortsAtOnceWithUserDataZero) {
    Box box;
    box.Add("dcab");
    ContainerInfo info{};
    info.sortCompare = ByName;
    // 99 is a value the container is not expected to pass, so the 0 checked below must come from a
    // comparison made during CTM_SETINFO.
    g_userData = 99;
    EXPECT_EQ(box.Send(CTM_SETINFO, reinterpret_cast<WPARAM>(&info), CTI_SORTCOMPARE), 1);
    EXPECT_EQ(box.Level(), "abcd");
    EXPECT_EQ(g_userData, 0);
    // Add asks for the end of the list, but while a sortCompare is set the comparison decides the
    // place: the new b lands next to the other b and not after d.
    box.Add("b");
    EXPECT_EQ(box.Level(), "abbcd");  // and kept sorted
}

// ---- Callbacks that try to change the lists ----

struct Reentry {
    const Box* box = nullptr;
    std::string results;  // each attempt's result
    // Lets the next callback make one round of attempts; the callback clears it before it starts.
    bool armed = false;
};
Reentry g_reentry;

// Sends the container each message that would change its lists and notes the answers in order:
// insert, remove one, remove all, sort, filter, set sortCompare. When all are refused the text is
// "0 -1 -1 0 0 0", since removal reports failure with -1 and the others with 0.
void TryListChanges(ContainerRecord* record) {
    const Box& box = *g_reentry.box;
    std::string& out = g_reentry.results;
    auto* fresh = reinterpret_cast<ContainerRecord*>(box.Send(CTM_ALLOCRECORDS, 0, 1));
    RecordInsertInfo insert{sizeof(RecordInsertInfo), CTQ_END, nullptr, 0, 0, 1};
    out += std::to_string(box.Send(CTM_INSERTRECORDS, reinterpret_cast<WPARAM>(fresh),
                                   reinterpret_cast<LPARAM>(&insert))) + " ";
    // A refused insertion leaves the new record outside the container, so it is freed here.
    box.Send(CTM_FREERECORDS, reinterpret_cast<WPARAM>(&fresh), 1);
    out += std::to_string(box.Send(CTM_REMOVERECORDS, reinterpret_cast<WPARAM>(&record), 1)) + " ";
    out += std::to_string(box.Send(CTM_REMOVERECORDS, 0, CTR_FREE)) + " ";
    out += std::to_string(box.Send(CTM_SORTRECORDS, reinterpret_cast<WPARAM>(ByName), 0)) + " ";
    out += std::to_string(box.Send(CTM_FILTER, 0, 0)) + " ";
    ContainerInfo info{};
    info.sortCompare = ByName;
    out += std::to_string(box.Send(CTM_SETINFO, reinterpret_cast<WPARAM>(&info), CTI_SORTCOMPARE));
}

LONG CALLBACK CompareAndChange(ContainerRecord* a, ContainerRecord* b, LPARAM) {
    if (g_reentry.armed) {
        // Disarmed before the attempts, so that a callback run by one of them would not start
        // another round.
        g_reentry.armed = false;
        TryListChanges(a);
    }
    return Key(a) - Key(b);
}

LONG CALLBACK FilterAndChange(ContainerRecord* r, LPARAM) {
    if (g_reentry.armed) {
        g_reentry.armed = false;
        TryListChanges(r);
    }
    // The comparison gives 0 for b, which hides it, and 1 for other keys, which keeps them.
    return Key(r) != 'b';
}

TEST(SortAndFilterCallbacks, ListChangingMessagesFailMeanwhile) {
    Box box;
    auto records = box.Add("cab");
    g_reentry = Reentry{&box, "", true};
    // The refused attempts must not spoil the sort that was running: it still answers 1 and leaves
    // the records in order.
    EXPECT_EQ(box.Send(CTM_SORTRECORDS, reinterpret_cast<WPARAM>(CompareAndChange), 0), 1);
    EXPECT_EQ(g_reentry.results, "0 -1 -1 0 0 0");
    EXPECT_EQ(box.Level(), "abc");

    g_reentry = Reentry{&box, "", true};
    EXPECT_EQ(box.Send(CTM_FILTER, reinterpret_cast<WPARAM>(FilterAndChange), 0), 1);
    EXPECT_EQ(g_reentry.results, "0 -1 -1 0 0 0");
    EXPECT_EQ(box.Level(), "abc");
    EXPECT_EQ(box.Filtered(records), "b");

    // Sorted insertion: its comparisons refuse the same messages.
    ContainerInfo info{};
    info.sortCompare = CompareAndChange;
    // Setting the comparison sorts the three records at once. g_reentry was used up by the filter
    // above, so those calls only compare; it is armed again afterwards, just for the insertion of
    // d.
    ASSERT_EQ(box.Send(CTM_SETINFO, reinterpret_cast<WPARAM>(&info), CTI_SORTCOMPARE), 1);
    g_reentry = Reentry{&box, "", true};
    box.Add("d");
    EXPECT_EQ(g_reentry.results, "0 -1 -1 0 0 0");
    EXPECT_EQ(box.Level(), "abcd");
}

// Removing every record from inside the comparison of a sorted insertion is refused, and the
// comparison is only ever called with two live records of the container.
struct CompareSeen {
    const Box* box = nullptr;
    bool removeOnFirstCall = false;
    LRESULT removal = 0;
    int calls = 0;
    int strangers = 0;  // arguments that were null or not in the container
};
CompareSeen g_seen;

// The query answers 1 when it recognises the one record it is given. Null is rejected before
// anything is sent.
bool InContainer(const Box& box, ContainerRecord* r) {
    return r && box.Send(CTM_QUERYRECORDINFO, reinterpret_cast<WPARAM>(&r), 1) == 1;
}

LONG CALLBACK CompareAndRemoveAll(ContainerRecord* a, ContainerRecord* b, LPARAM) {
    ++g_seen.calls;
    if (g_seen.removeOnFirstCall) {
        g_seen.removeOnFirstCall = false;
        g_seen.removal = g_seen.box->Send(CTM_REMOVERECORDS, 0, CTR_FREE);
    }
    // Both records are checked before Key reads their names. Had the removal gone through, the
    // pointers could refer to freed memory, so a stranger is counted and never read.
    if (!InContainer(*g_seen.box, a) || !InContainer(*g_seen.box, b)) {
        ++g_seen.strangers;
        return 0;
    }
    return Key(a) - Key(b);
}

TEST(SortAndFilterCallbacks, RemovingAllRecordsInsideTheComparisonIsRefused) {
    Box box;
    g_seen = CompareSeen{&box};
    ContainerInfo info{};
    info.sortCompare = CompareAndRemoveAll;
    ASSERT_EQ(box.Send(CTM_SETINFO, reinterpret_cast<WPARAM>(&info), CTI_SORTCOMPARE), 1);
    box.Add("bdf");
    // The last record is inserted by hand and not with Add, because the exact answer of the
    // insertion is wanted. Removal is armed only now, after b, d and f are in place, so it is
    // tried while e is being compared with them.
    auto* e = reinterpret_cast<ContainerRecord*>(box.Send(CTM_ALLOCRECORDS, 0, 1));
    e->name = NameOf('e');
    g_seen.removeOnFirstCall = true;
    g_seen.calls = 0;
    RecordInsertInfo insert{sizeof(RecordInsertInfo), CTQ_END, nullptr, 0, 0, 1};
    // The answer is the number of records after the insertion, 3 + 1 = 4, which also shows that
    // the three older ones survived.
    EXPECT_EQ(box.Send(CTM_INSERTRECORDS, reinterpret_cast<WPARAM>(e), reinterpret_cast<LPARAM>(&insert)), 4);
    EXPECT_EQ(g_seen.removal, -1);
    EXPECT_EQ(g_seen.strangers, 0);
    EXPECT_GT(g_seen.calls, 0);
    EXPECT_EQ(box.Level(), "bdef");
}

// Callbacks that destroy the container: the message returns on lists that still exist, which go
// when it returns.
HWND g_destroyNow;
LONG CALLBACK CompareAndDestroy(ContainerRecord* a, ContainerRecord* b, LPARAM) {
    if (HWND w = g_destroyNow) {
        // Cleared before the window is destroyed, so only one call destroys it and later
        // comparisons in the same sort just compare.
        g_destroyNow = nullptr;
        DestroyWindow(w);
    }
    return Key(a) - Key(b);
}
LONG CALLBACK FilterAndDestroy(ContainerRecord* r, LPARAM) {
    // Passing the record twice is enough, since only the destroying part is wanted. The result of
    // 0 then hides every record.
    CompareAndDestroy(r, r, 0);
    return 0;
}

TEST(SortAndFilterCallbacks, DestroyingTheContainerInsideACallback) {
    for (UINT message : {CTM_SORTRECORDS, CTM_FILTER}) {
        Box box;
        box.Add("dcba");
        box.parent.Clear();
        g_destroyNow = box.window;
        const WPARAM callback = message == CTM_FILTER ? reinterpret_cast<WPARAM>(FilterAndDestroy)
                                                      : reinterpret_cast<WPARAM>(CompareAndDestroy);
        // The window is gone when SendMessageA returns, yet the message that was running still
        // reports success.
        EXPECT_EQ(box.Send(message, callback, 0), 1);
        EXPECT_FALSE(IsWindow(box.window));
        EXPECT_EQ(g_destroyNow, nullptr);
        ExpectNotices(box.parent, {});  // the cursor moved off a hidden record, but nobody is left to tell
    }
}

// ---- Filtering ----

const char* g_hide;  // keys the filter hides
// A key found in g_hide gives 0 and hides the record; an empty g_hide hides nothing. The check on
// userData runs at each call, so every CTM_FILTER sent with this callback must pass 0x77.
LONG CALLBACK HideListed(ContainerRecord* r, LPARAM userData) {
    EXPECT_EQ(userData, 0x77);
    return std::strchr(g_hide, Key(r)) ? 0 : 1;
}

TEST(FilterMessage, CursorResultsAndNotices) {
    // In the third row c has the cursor while b and c are hidden. Searching backwards skips b and
    // finds a, so a takes the cursor and is the record the parent hears of.
    struct Row {
        const char* cursor;   // clicked to the cursor first
        const char* hide;     // 0: no filter
        LRESULT result;
        const char* filtered;
        const char* cursorAfter;
        char told;            // the record the parent hears of (CTN_EMPHASIS), 0 for none
    } rows[] = {
        {"c", "c", 1, "c", "b", 'b'},      // to the previous unfiltered sibling
        {"a", "a", 1, "a", "b", 'b'},      // the first: to the next one
        {"c", "bc", 1, "bc", "a", 'a'},
        {"c", "", 1, "", "c", 0},          // a filter that keeps everything still answers 1
        {"c", nullptr, 0, "", "c", 0},     // nothing filtered, no filter: 0
        {"c", "abcd", 1, "abcd", "-", 0},  // none left to take the cursor
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("cursor ") + row.cursor + " hide " + (row.hide ? row.hide : "(none)"));
        Box box;
        auto records = box.Add("abcd");
        // The records were added as "abcd", so a letter's distance from 'a' is its index: 'c' -
        // 'a' = 2.
        ContainerRecord* cursor = records[*row.cursor - 'a'];
        // The low word 1 switches the bits on and the high word says which ones. The notices this
        // causes are cleared before the filter is sent.
        ASSERT_EQ(box.Send(CTM_SETRECORDEMPHASIS, reinterpret_cast<WPARAM>(cursor),
                           MAKELPARAM(1, kCursored | kSelected)), 1);
        box.parent.Clear();
        g_hide = row.hide;
        const WPARAM filter = row.hide ? reinterpret_cast<WPARAM>(HideListed) : 0;
        EXPECT_EQ(box.Send(CTM_FILTER, filter, 0x77), row.result);
        EXPECT_EQ(box.Filtered(records), row.filtered);
        EXPECT_EQ(box.Cursored(records), row.cursorAfter);
        if (row.told) {
            ContainerRecord* told = records[row.told - 'a'];
            ExpectNotices(box.parent, {{CTN_EMPHASIS, kId, reinterpret_cast<LPARAM>(told)}});
            // The record that takes over from a hidden cursor gets the selection along with it.
            EXPECT_EQ(box.Flags(told) & (kCursored | kSelected), kCursored | kSelected);
        } else {
            ExpectNotices(box.parent, {});
        }
    }
}

TEST(FilterMessage, ShowAllAgainAndEmptyContainer) {
    Box box;
    g_hide = "";
    // An empty container answers 0 with a filter or without one, whereas a filter that hides none
    // of the existing records answers 1.
    EXPECT_EQ(box.Send(CTM_FILTER, reinterpret_cast<WPARAM>(HideListed), 0x77), 0);  // empty
    EXPECT_EQ(box.Send(CTM_FILTER, 0, 0), 0);
    auto records = box.Add("abc");
    g_hide = "ac";
    EXPECT_EQ(box.Send(CTM_FILTER, reinterpret_cast<WPARAM>(HideListed), 0x77), 1);
    EXPECT_EQ(box.Filtered(records), "ac");
    box.parent.Clear();
    // Without a filter the answer tells whether anything was shown again: first 1, as a and c come
    // back, then 0, as nothing is hidden any more.
    EXPECT_EQ(box.Send(CTM_FILTER, 0, 0), 1);
    EXPECT_EQ(box.Filtered(records), "");
    EXPECT_EQ(box.Send(CTM_FILTER, 0, 0), 0);
    ExpectNotices(box.parent, {});  // the filter bit is never told
}

TEST(FilterMessage, HiddenCursorWithNoShownSiblingThenTheFirstShownRecord) {
    Box box;
    auto records = box.Add("ab");
    g_hide = "b";
    ASSERT_EQ(box.Send(CTM_FILTER, reinterpret_cast<WPARAM>(HideListed), 0x77), 1);
    EXPECT_EQ(box.Cursored(records), "a");
    box.parent.Clear();
    // a goes while b is still hidden, so nothing is left for the cursor; then b is shown again and,
    // with no cursor anywhere, takes the cursor bit alone.
    g_hide = "a";
    ASSERT_EQ(box.Send(CTM_FILTER, reinterpret_cast<WPARAM>(HideListed), 0x77), 1);
    EXPECT_EQ(box.Filtered(records), "a");
    // Unlike a takeover from a sibling, this gives b the cursor without the selection.
    EXPECT_EQ(box.Flags(records[1]) & (kCursored | kSelected), kCursored);
    ExpectNotices(box.parent, {{CTN_EMPHASIS, kId, reinterpret_cast<LPARAM>(records[1])}});
}

// ---- Searching ----

LRESULT Search(const Box& box, const char* string, bool prefix, bool caseSensitive, WORD view,
               LPARAM start = CTQ_FIRST, DWORD cb = sizeof(SearchInfo)) {
    // The search answers with the record found, 0 when nothing matches, or -1 when the block, the
    // view or the start is not accepted. The size is a parameter so that a test can pass a wrong
    // one.
    SearchInfo info{cb, string, prefix ? 1u : 0u, caseSensitive ? 1u : 0u, view, 0};
    return box.Send(CTM_SEARCHSTRING, reinterpret_cast<WPARAM>(&info), start);
}

TEST(SearchStringMessage, TableOfStringsAndViews) {
    Box box;
    auto records = box.Add("xy");
    records[0]->name = const_cast<char*>("Apple");
    records[1]->name = const_cast<char*>("Banana");
    records[1]->text = const_cast<char*>("Yellow");
    records[0]->iconText = const_cast<char*>("");
    const LRESULT banana = reinterpret_cast<LRESULT>(records[1]);
    struct Row {
        const char* string;
        bool prefix;
        bool caseSensitive;
        WORD view;
        LRESULT expected;
    } rows[] = {
        {"ba", true, false, CTV_NAME, banana},
        {"ba", true, true, CTV_NAME, 0},
        {"an", false, false, CTV_NAME, banana},
        {"an", true, false, CTV_NAME, 0},
        {"LLO", false, false, CTV_TEXT, banana},
        {"ppl", false, true, CTV_NAME, reinterpret_cast<LRESULT>(records[0])},
        {"a", true, false, CTV_ICON, 0},  // an empty text and no text
        {"", false, false, CTV_NAME, 0},
        {nullptr, false, false, CTV_NAME, 0},
        {"ba", true, false, 3, -1},
        {"ba", true, false, 0x10, -1},
    };
    // "ba" fits the start of "Banana" only when case is ignored, and "an" is found inside the name
    // but not as a prefix. The last two rows use the same "ba" that matches by name, so their -1
    // comes from the view value alone.
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.string ? row.string : "(null)") + " view " + std::to_string(row.view));
        EXPECT_EQ(Search(box, row.string, row.prefix, row.caseSensitive, row.view), row.expected);
    }
    // After a start record; the last one leaves nothing to search.
    EXPECT_EQ(Search(box, "a", false, false, CTV_NAME, reinterpret_cast<LPARAM>(records[0])), banana);
    // "Banana" contains an a itself, so 0 shows that the start record is not searched, only those
    // after it.
    EXPECT_EQ(Search(box, "a", false, false, CTV_NAME, banana), 0);
    for (auto& r : records) r->name = r->text = r->iconText = nullptr;
}

TEST(SearchStringMessage, BadBlocksAndStarts) {
    Box box;
    auto records = box.Add("ab");
    EXPECT_EQ(box.Send(CTM_SEARCHSTRING, 0, CTQ_FIRST), -1);
    EXPECT_EQ(Search(box, "a", true, true, CTV_NAME, CTQ_FIRST, sizeof(SearchInfo) - 1), -1);
    // A start of 0 is an error and not another way to ask for the first record; that takes
    // CTQ_FIRST.
    EXPECT_EQ(Search(box, "a", true, true, CTV_NAME, 0), -1);
    Box other;
    auto stranger = other.Add("a");
    EXPECT_EQ(Search(box, "b", true, true, CTV_NAME, reinterpret_cast<LPARAM>(stranger[0])), -1);
    EXPECT_EQ(Search(box, "b", true, true, CTV_NAME, 0x1234), -1);  // not a record at all
    // The same search with a start from this container succeeds, which shows that the two failures
    // above come from their start values.
    EXPECT_EQ(Search(box, "b", true, true, CTV_NAME, reinterpret_cast<LPARAM>(records[0])),
              reinterpret_cast<LRESULT>(records[1]));
}

TEST(SearchStringMessage, FilteredAndCollapsedRecordsAreFound) {
    Box box(0, CTV_TREE | CTV_NAME);
    auto top = box.Add("ab");
    auto kids = box.Add("c", top[0]);  // a stays collapsed
    // Add fills in only the name, while a search in the tree view reads treeText.
    for (ContainerRecord* r : {top[0], top[1], kids[0]}) r->treeText = r->name;
    g_hide = "b";
    ASSERT_EQ(box.Send(CTM_FILTER, reinterpret_cast<WPARAM>(HideListed), 0x77), 1);
    EXPECT_EQ(Search(box, "c", true, true, CTV_TREE), reinterpret_cast<LRESULT>(kids[0]));
    EXPECT_EQ(Search(box, "b", true, true, CTV_TREE), reinterpret_cast<LRESULT>(top[1]));
    EXPECT_EQ(Search(box, "b", true, true, CTV_TREE, reinterpret_cast<LPARAM>(kids[0])),
              reinterpret_cast<LRESULT>(top[1]));  // outline order climbs back up
    EXPECT_EQ(Search(box, "c", true, true, CTV_NAME), 0);  // the top level only
    // The record found has its header refreshed.
    kids[0]->flags = 0;
    ASSERT_EQ(Search(box, "c", true, true, CTV_TREE), reinterpret_cast<LRESULT>(kids[0]));
    // flags is read directly here. Going through Flags() would send a query that refreshes the
    // header itself and hide whether the search had done so.
    EXPECT_EQ(kids[0]->flags & (CTE_EXPANDED | CTE_COLLAPSED), static_cast<DWORD>(CTE_COLLAPSED));
}

TEST(SearchStringMessage, DetailCellsInColumnOrder) {
    Box box;
    constexpr DWORD kPointer = sizeof(char*);
    // The additional bytes of a record begin at CT_RECORDSIZE, so the two cells are pointers
    // stored one after the other from there.
    constexpr DWORD kCellA = CT_RECORDSIZE;
    constexpr DWORD kCellB = CT_RECORDSIZE + kPointer;
    auto records = box.Add("pq", nullptr, 2 * kPointer);
    const char* cells[2][2] = {{"Kiwi", nullptr}, {"", "Lime"}};
    for (int i = 0; i < 2; ++i) {
        // The cell receives the pointer to the text and not the text, so the string has to outlive
        // the searches; these are literals.
        std::memcpy(reinterpret_cast<BYTE*>(records[i]) + kCellA, &cells[i][0], kPointer);
        std::memcpy(reinterpret_cast<BYTE*>(records[i]) + kCellB, &cells[i][1], kPointer);
    }
    auto* first = reinterpret_cast<ColumnInfo*>(box.Send(CTM_ALLOCCOLUMNS, 3));
    ASSERT_NE(first, nullptr);
    ColumnInfo* second = first->nextColumn;
    ColumnInfo* third = second->nextColumn;
    first->dataFlags = CTC_STRING;
    first->dataOffset = kCellA;
    second->dataFlags = CTC_STRING;
    second->dataOffset = kCellB;
    third->dataFlags = CTC_STRING;
    // With 4-byte pointers, for example, the cells end 8 bytes after CT_RECORDSIZE, while a
    // pointer read from here would end at byte 10.
    third->dataOffset = kCellB + 2;  // reaches past the block: never read
    ColumnInsertInfo insert{sizeof(ColumnInsertInfo), CTQ_END, 0, 3, 0};
    ASSERT_EQ(box.Send(CTM_INSERTCOLUMNS, reinterpret_cast<WPARAM>(first), reinterpret_cast<LPARAM>(&insert)), 3);
    EXPECT_EQ(Search(box, "kiw", true, false, CTV_DETAIL), reinterpret_cast<LRESULT>(records[0]));
    // The first cell of q is an empty string, so the search has to go on to the second column to
    // find "Lime".
    EXPECT_EQ(Search(box, "ime", false, true, CTV_DETAIL), reinterpret_cast<LRESULT>(records[1]));
    // No cell contains an x, so the search has to pass the null cell, the empty one and the third
    // column of both records before it can answer 0.
    EXPECT_EQ(Search(box, "x", false, false, CTV_DETAIL), 0);
}

// ---- Arranging ----

TEST(ArrangeMessage, DetailViewChangesNothingVisible) {
    Box box(0, CTV_DETAIL);
    auto records = box.Add("abc");
    // Pending painting is finished before each capture, so a difference could only come from the
    // arrangement.
    tarntest::PumpMessages();
    const tarntest::Pixels before = tarntest::CapturePixels(box.window);
    EXPECT_EQ(box.Send(CTM_ARRANGE), 1);
    tarntest::PumpMessages();
    const tarntest::Pixels after = tarntest::CapturePixels(box.window);
    EXPECT_EQ(before.bgr, after.bgr);
    for (ContainerRecord* r : records) {
        // Called only for its query, which refreshes the record before x and y are read; the flags
        // are not needed.
        box.Flags(r);
        EXPECT_EQ(r->x, 0);
        EXPECT_EQ(r->y, 0);
    }
}

// The arrangement asked for in another view happens when the icon view is shown again.
TEST(ArrangeMessage, IconViewArrangesWhenShownAgain) {
    Box box(0, CTV_DETAIL);
    auto records = box.Add("abc");
    records[0]->iconText = const_cast<char*>("First");
    records[1]->iconText = const_cast<char*>("Second");
    records[2]->iconText = const_cast<char*>("Third");
    EXPECT_EQ(box.Send(CTM_ARRANGE), 1);
    // Switching to the icon view, updating the window and pumping messages gives the postponed
    // arrangement its chance to run before the positions are read.
    box.SetView(CTV_ICON);
    UpdateWindow(box.window);
    tarntest::PumpMessages();
    // Starting at -1 allows the first record to stand at x = 0; each later one must be further
    // right than the one before.
    LONG lastX = -1;
    for (ContainerRecord* r : records) {
        box.Flags(r);
        EXPECT_GT(r->x, lastX);  // one row, left to right
        EXPECT_GT(r->y, 0);
        lastX = r->x;
    }
    for (ContainerRecord* r : records) r->iconText = nullptr;
}

}  // namespace
