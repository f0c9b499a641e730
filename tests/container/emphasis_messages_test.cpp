// The emphasis messages and the selection steps under Wine, on real containers with a parent that
// records every CTN_EMPHASIS as it arrives: set and query of each bit under each selection type,
// records not shown, bad bits and pointers, the notification block, range selection and
// select-all with their exact notification sequences, a parent that changes or destroys the
// container while it is told, and the add-mode blink timer.
//
// The selection steps the keyboard and mouse will call are driven here through the window-side
// functions on the container's own instance.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "container/container_instance.h"
#include "container/selection_window.h"
#include "tarnlib.h"
#include "tests/support/test_window.h"

namespace {

using tarntest::TestParent;

constexpr int kContainerId = 0x4E5;
constexpr DWORD SC = CTE_SELECTED | CTE_CURSORED;

// A notification as the parent saw it during the send.
struct Told {
    ContainerRecord* record;
    DWORD changed;
    DWORD flags;  // the record's header as it was at the send
    HWND window;
    WORD reserved;
};

class Box {
public:
    explicit Box(DWORD style = 0, DWORD viewFlags = 0) {
        parent = std::make_unique<TestParent>();
        window = tarntest::CreateControl(TARN_CONTAINER_CLASS, style | WS_VISIBLE, 10, 10, 300, 200,
                                         parent->hwnd(), kContainerId);
        EXPECT_NE(window, nullptr);
        parent->answer = [this](UINT m, WPARAM wp, LPARAM lp, LRESULT&) {
            if (m != WM_COMMAND || LOWORD(wp) != kContainerId || HIWORD(wp) != CTN_EMPHASIS) return false;
            const auto* info = reinterpret_cast<const EmphasisInfo*>(lp);
            told.push_back({info->record, info->changed, info->record->flags, info->window, info->reserved});
            if (onTold) onTold(info->record);
            return false;
        };
        if (viewFlags) {
            ContainerInfo info{};
            info.viewFlags = viewFlags;
            EXPECT_EQ(Send(CTM_SETINFO, reinterpret_cast<WPARAM>(&info), CTI_VIEWFLAGS), 1);
        }
        tarntest::PumpMessages();
    }
    ~Box() {
        if (IsWindow(window)) DestroyWindow(window);
    }

    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return SendMessageA(window, message, wParam, lParam);
    }
    // Inserts records named by the letters (under `under` when given); returns them by name.
    std::vector<ContainerRecord*> Add(const std::string& names, ContainerRecord* under = nullptr) {
        auto* first = reinterpret_cast<ContainerRecord*>(Send(CTM_ALLOCRECORDS, 0, names.size()));
        std::vector<ContainerRecord*> out;
        for (ContainerRecord* r = first; r; r = r->nextRecord) {
            r->name = Name(names[out.size()]);
            out.push_back(r);
        }
        RecordInsertInfo info{sizeof(RecordInsertInfo), CTQ_END, under, 1, 0, static_cast<WORD>(names.size())};
        EXPECT_NE(Send(CTM_INSERTRECORDS, reinterpret_cast<WPARAM>(first), reinterpret_cast<LPARAM>(&info)), 0);
        for (ContainerRecord* r : out) all.push_back(r);
        told.clear();
        return out;
    }
    ContainerRecord* R(char c) const {
        for (ContainerRecord* r : all) {
            if (*r->name == c) return r;
        }
        ADD_FAILURE() << c;
        return nullptr;
    }
    LRESULT Set(char c, bool on, DWORD bits) const { return Set(R(c), on, bits); }
    LRESULT Set(ContainerRecord* r, bool on, DWORD bits) const {
        return Send(CTM_SETRECORDEMPHASIS, reinterpret_cast<WPARAM>(r), MAKELPARAM(on ? 1 : 0, bits));
    }
    LRESULT Query(WPARAM start, DWORD mask) const { return Send(CTM_QUERYRECORDEMPHASIS, start, mask); }
    // Every record with all of `mask`, walked with the query from CTQ_FIRST.
    std::string With(DWORD mask) const {
        std::string out;
        LRESULT r = Query(CTQ_FIRST, mask);
        for (int guard = 0; r != 0 && r != -1 && guard < 100; ++guard) {
            out += *reinterpret_cast<ContainerRecord*>(r)->name;
            r = Query(static_cast<WPARAM>(r), mask);
        }
        return out;
    }
    // The notifications as "name:changed".
    std::string Sequence() const {
        std::string out;
        for (const Told& t : told) {
            if (!out.empty()) out += ' ';
            out += *t.record->name;
            out += ':' + std::to_string(t.changed);
        }
        return out;
    }
    DWORD FlagsOf(char c) const {
        ContainerRecord* r = R(c);
        EXPECT_EQ(Send(CTM_QUERYRECORDINFO, reinterpret_cast<WPARAM>(&r), 1), 1);
        return r->flags & (SC | CTE_INUSE | CTE_PICKED | CTE_FILTERED);
    }
    // Marks a record filtered the way a client re-reads one.
    void Filter(char c) const {
        ContainerRecord* r = R(c);
        r->flags |= CTE_FILTERED;
        EXPECT_NE(Send(CTM_INVALIDATERECORD, reinterpret_cast<WPARAM>(&r), 1), 0);
    }
    ContainerInstance* Self() const { return ContainerOf(window); }
    RecordNode* Node(char c) const { return NodeOf(Self()->records, reinterpret_cast<RecordHeader*>(R(c))); }
    void Click(char c, KeyModifiers keys = {}) {
        ClickInput click;
        click.node = c == '.' ? nullptr : Node(c);
        click.keys = keys;
        SelectionClick(Self(), window, click, nullptr);
        SelectionButtonUp(Self(), window);
    }

    static char* Name(char c) {
        static char names[256][2];
        names[static_cast<unsigned char>(c)][0] = c;
        return names[static_cast<unsigned char>(c)];
    }

    std::unique_ptr<TestParent> parent;
    HWND window = nullptr;
    std::vector<ContainerRecord*> all;
    std::vector<Told> told;
    std::function<void(ContainerRecord*)> onTold;
};

// ---- Set and query ----

struct SetCase {
    const char* what;
    DWORD style;
    DWORD viewFlags;
    char target;  // 'f' is filtered, '1' a child of 'a'
    bool on;
    DWORD bits;
    LRESULT result;
    const char* selected;
    const char* cursored;
    const char* sequence;
};

TEST(EmphasisMessages, SetUnderEachSelectionType) {
    const DWORD tree = CTV_TREE | CTV_NAME;
    const SetCase cases[] = {
        {"single: selection moves with the cursor", 0, 0, 'b', true, CTE_SELECTED, 1, "b", "b", "a:5 b:5"},
        {"single: cursoring selects", 0, 0, 'c', true, CTE_CURSORED, 1, "c", "c", "a:5 c:5"},
        {"single: cursored record keeps its cursor", 0, 0, 'a', false, CTE_CURSORED, 0, "a", "a", ""},
        {"single: cursored record keeps its selection", 0, 0, 'a', false, CTE_SELECTED, 0, "a", "a", ""},
        {"single: filtered record refused", 0, 0, 'f', true, CTE_SELECTED, 0, "a", "a", ""},
        {"single: child outside the tree refused", 0, 0, '1', true, CTE_SELECTED, 0, "a", "a", ""},
        {"extended: selection stays where it is", CTS_EXTENDEDSEL, 0, 'b', true, CTE_SELECTED, 1, "ab", "a", "b:1"},
        {"extended: cursor moves alone", CTS_EXTENDEDSEL, 0, 'c', true, CTE_CURSORED, 1, "a", "c", "a:4 c:4"},
        {"extended: clearing the cursored record's selection", CTS_EXTENDEDSEL, 0, 'a', false, CTE_SELECTED, 1, "", "a", "a:1"},
        {"extended: both cleared, cursor refused", CTS_EXTENDEDSEL, 0, 'a', false, SC, 0, "", "a", "a:1"},
        {"multiple: cursor not moved by selecting", CTS_MULTIPLESEL, 0, 'c', true, CTE_SELECTED, 1, "c", "a", "c:1"},
        {"multiple: filtered may be selected", CTS_MULTIPLESEL, 0, 'f', true, CTE_SELECTED, 1, "f", "a", "f:1"},
        {"multiple: filtered may not be cursored", CTS_MULTIPLESEL, 0, 'f', true, SC, 0, "f", "a", "f:1"},
        {"tree: selection is exclusive", CTS_MULTIPLESEL, tree, 'b', true, CTE_SELECTED, 1, "b", "b", "a:5 b:5"},
        {"tree: a collapsed child is not shown", CTS_MULTIPLESEL, tree, '1', true, CTE_SELECTED, 0, "a", "a", ""},
        {"in use", 0, 0, 'b', true, CTE_INUSE, 1, "a", "a", "b:8"},
        {"picked", 0, 0, 'b', true, CTE_PICKED, 1, "a", "a", "b:16384"},
        {"target alone is no settable bit", 0, 0, 'b', true, CTE_TARGET, 0, "a", "a", ""},
        {"no bits", 0, 0, 'b', true, 0, 0, "a", "a", ""},
        {"a filter bit given along is not told", CTS_MULTIPLESEL, 0, 'b', true, CTE_SELECTED | CTE_FILTERED, 1, "b", "a", ""},
    };
    for (const SetCase& c : cases) {
        SCOPED_TRACE(c.what);
        Box box(c.style, c.viewFlags);
        box.Add("abcf");
        box.Add("1", box.R('a'));
        box.Filter('f');
        box.told.clear();
        EXPECT_EQ(box.Set(c.target, c.on, c.bits), c.result);
        EXPECT_EQ(box.Sequence(), c.sequence);
        std::string selected, cursored;
        for (char n : std::string("abcf1")) {
            if (box.FlagsOf(n) & CTE_SELECTED) selected += n;
            if (box.FlagsOf(n) & CTE_CURSORED) cursored += n;
        }
        EXPECT_EQ(selected, c.selected);
        EXPECT_EQ(cursored, c.cursored);
        for (const Told& t : box.told) {
            EXPECT_EQ(t.window, box.window);
            EXPECT_EQ(t.reserved, 0);  // the word after `changed` is never stack contents
        }
    }
}

TEST(EmphasisMessages, InUseClearedOnTheCursoredRecordWhileItStaysCursored) {
    Box box;
    box.Add("ab");
    EXPECT_EQ(box.Set('a', true, CTE_INUSE), 1);
    box.told.clear();
    EXPECT_EQ(box.Set('a', false, CTE_CURSORED | CTE_INUSE), 0);
    EXPECT_EQ(box.FlagsOf('a'), SC);
    EXPECT_EQ(box.Sequence(), "a:8");
    // The header the parent is handed is already up to date.
    ASSERT_EQ(box.told.size(), 1u);
    EXPECT_EQ(box.told[0].flags & (SC | CTE_INUSE), SC);
}

TEST(EmphasisMessages, RepeatedSetTellsNothing) {
    Box box(CTS_MULTIPLESEL);
    box.Add("ab");
    EXPECT_EQ(box.Set('b', true, CTE_SELECTED), 1);
    box.told.clear();
    EXPECT_EQ(box.Set('b', true, CTE_SELECTED), 1);
    EXPECT_EQ(box.Set('b', false, CTE_INUSE), 1);
    EXPECT_TRUE(box.told.empty());
}

TEST(EmphasisMessages, PointersThatAreNotTheContainersRecords) {
    for (DWORD style : {DWORD{0}, DWORD{CTS_CHECKPOINTERS}}) {
        SCOPED_TRACE(style);
        Box box(style);
        Box other(style);
        box.Add("ab");
        ContainerRecord* foreign = other.Add("x")[0];
        ContainerRecord stackRecord{};
        ContainerRecord* notInserted = reinterpret_cast<ContainerRecord*>(box.Send(CTM_ALLOCRECORDS, 0, 1));
        ContainerRecord* bad[] = {nullptr, &stackRecord, foreign, notInserted,
                                  reinterpret_cast<ContainerRecord*>(0x12345670)};
        for (ContainerRecord* r : bad) {
            EXPECT_EQ(box.Set(r, true, CTE_SELECTED), 0);
            EXPECT_EQ(box.Query(reinterpret_cast<WPARAM>(r), 0), -1);
        }
        EXPECT_TRUE(box.told.empty());
        EXPECT_EQ(other.FlagsOf('x') & SC, SC);  // the other container's record is untouched
        EXPECT_EQ(box.Send(CTM_FREERECORDS, reinterpret_cast<WPARAM>(&notInserted), 1), 1);
    }
}

TEST(EmphasisMessages, QueryWalksFromTheFirstOrAGivenRecord) {
    Box box(CTS_MULTIPLESEL);
    box.Add("abcde");
    box.Add("12", box.R('b'));
    for (char c : std::string("bd2")) box.Set(c, true, CTE_SELECTED);
    box.Set('c', true, CTE_INUSE | CTE_SELECTED);
    auto rec = [&](char c) { return reinterpret_cast<LRESULT>(box.R(c)); };
    auto at = [&](char c) { return static_cast<WPARAM>(rec(c)); };
    struct Case { WPARAM start; DWORD mask; LRESULT result; } cases[] = {
        {CTQ_FIRST, CTE_SELECTED, rec('b')},
        {at('b'), CTE_SELECTED, rec('c')},
        {at('c'), CTE_SELECTED, rec('d')},
        {at('d'), CTE_SELECTED, 0},
        {at('e'), CTE_SELECTED, 0},  // the last record: nothing after it
        {CTQ_FIRST, CTE_SELECTED | CTE_INUSE, rec('c')},
        {CTQ_FIRST, CTE_CURSORED, rec('a')},
        {CTQ_FIRST, 0, rec('a')},  // mask 0: the first record walked
        {at('a'), 0, rec('b')},
        {at('1'), CTE_SELECTED, rec('2')},  // among the children of b
        {CTQ_FIRST, CTE_PICKED, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(box.Query(c.start, c.mask), c.result) << c.start << " " << c.mask;
    // The record handed back carries its emphasis in its header.
    box.R('c')->flags = 0;
    EXPECT_EQ(box.Query(CTQ_FIRST, CTE_INUSE), rec('c'));
    EXPECT_EQ(box.R('c')->flags & (CTE_INUSE | CTE_SELECTED), static_cast<DWORD>(CTE_INUSE | CTE_SELECTED));

    Box none(CTS_MULTIPLESEL);  // records inserted here are cursored, not selected
    none.Add("ab");
    EXPECT_EQ(none.Query(CTQ_FIRST, CTE_SELECTED), 0);
    Box empty;
    EXPECT_EQ(empty.Query(CTQ_FIRST, CTE_SELECTED), 0);
}

TEST(EmphasisMessages, QueryInTheTreeWalksThePreOrder) {
    for (DWORD style : {DWORD{0}, DWORD{CTS_CHECKPOINTERS}}) {
        Box box(style | CTS_MULTIPLESEL);
        box.Add("ab");
        box.Add("12", box.R('a'));
        box.Set('1', true, CTE_INUSE);
        box.Set('b', true, CTE_INUSE);
        // Outside the tree view a child start walks its siblings, and under the pointer check a
        // child is no valid start at all.
        const LRESULT fromChild = box.Query(reinterpret_cast<WPARAM>(box.R('1')), CTE_INUSE);
        EXPECT_EQ(fromChild, style ? -1 : 0);
        ContainerInfo info{};
        info.viewFlags = CTV_TREE | CTV_NAME;
        ASSERT_EQ(box.Send(CTM_SETINFO, reinterpret_cast<WPARAM>(&info), CTI_VIEWFLAGS), 1);
        EXPECT_EQ(box.With(CTE_INUSE), "1b");
        EXPECT_EQ(box.Query(reinterpret_cast<WPARAM>(box.R('1')), CTE_INUSE), reinterpret_cast<LRESULT>(box.R('b')));
    }
}

// ---- Range selection and select-all through the window side ----

struct RangeCase {
    const char* what;
    DWORD style;
    char anchor;       // clicked first
    KeyModifiers anchorKeys;
    char target;       // then clicked with `keys`
    KeyModifiers keys;
    const char* selected;
    const char* sequence;  // notifications of the second click, in order
};

TEST(EmphasisSelection, RangeClicksTable) {
    const KeyModifiers none{}, shift{true, false}, ctrl{false, true}, both{true, true};
    const RangeCase cases[] = {
        {"extended: shift+click forward", CTS_EXTENDEDSEL, 'b', none, 'e', shift, "bcde", "c:1 d:1 e:1 b:4 e:4"},
        {"extended: shift+click backward", CTS_EXTENDEDSEL, 'd', none, 'a', shift, "abcd", "c:1 b:1 a:1 d:4 a:4"},
        {"extended: ctrl+click keeps the rest", CTS_EXTENDEDSEL, 'b', none, 'd', ctrl, "bd", "b:4 d:4 d:1"},
        {"extended: ctrl+shift adds a range to the rest", CTS_EXTENDEDSEL, 'b', ctrl, 'd', both, "abcd", "c:1 d:1 b:4 d:4"},
        {"extended: ctrl+shift from a toggled-off anchor clears", CTS_EXTENDEDSEL, 'a', ctrl, 'c', both, "", "a:4 c:4"},
        {"multiple: shift+click adds a range", CTS_MULTIPLESEL, 'b', none, 'd', shift, "bcd", "c:1 d:1 b:4 d:4"},
        {"single: shift+click is no range", 0, 'b', none, 'd', shift, "b", ""},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        Box box(c.style, CTV_NAME);
        box.Add("abcde");
        box.Click(c.anchor, c.anchorKeys);
        box.told.clear();
        box.Click(c.target, c.keys);
        EXPECT_EQ(box.With(CTE_SELECTED), c.selected);
        EXPECT_EQ(box.Sequence(), c.sequence);
    }
}

TEST(EmphasisSelection, SelectAllTable) {
    struct Case { DWORD style; DWORD viewFlags; bool on; const char* selected; const char* sequence; } cases[] = {
        {CTS_EXTENDEDSEL, CTV_NAME, true, "abcd", "b:1 c:1 d:1"},
        {CTS_MULTIPLESEL, CTV_ICON, true, "abcd", "b:1 c:1 d:1"},
        {CTS_EXTENDEDSEL, CTV_NAME, false, "", "a:1"},
        {0, CTV_NAME, true, "a", ""},
        {CTS_MULTIPLESEL, CTV_TREE | CTV_NAME, true, "a", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        Box box(c.style, c.viewFlags);
        box.Add("abcd");
        if (c.style & CTS_MULTIPLESEL) box.Set('a', true, CTE_SELECTED);
        box.Filter('c');  // filtered records are selected too, without a repaint
        box.told.clear();
        SelectionSelectAll(box.Self(), box.window, c.on);
        EXPECT_EQ(box.With(CTE_SELECTED), c.selected);
        EXPECT_EQ(box.Sequence(), c.sequence);
    }
}

// ---- The parent acts while it is told ----

TEST(EmphasisMessages, ParentRemovingTheNextRecordWhileTold) {
    Box box;
    box.Add("abc");
    // Selecting b under single selection tells a first; the parent then removes and frees b.
    box.onTold = [&](ContainerRecord* r) {
        if (r != box.R('a') || box.told.size() != 1) return;
        ContainerRecord* b = box.R('b');
        EXPECT_EQ(box.Send(CTM_REMOVERECORDS, reinterpret_cast<WPARAM>(&b), 1 | CTR_FREE), 2);
    };
    EXPECT_EQ(box.Set('b', true, CTE_SELECTED), 1);
    // a lost both bits, then regained them when the cursor moved off the removed b; b is not told.
    EXPECT_EQ(box.Sequence(), "a:5 a:5");
    EXPECT_EQ(box.With(CTE_SELECTED | CTE_CURSORED), "a");
    EXPECT_EQ(box.With(0), "ac");
}

TEST(EmphasisMessages, ParentSettingEmphasisWhileToldLeavesOneCursor) {
    Box box;
    box.Add("abc");
    box.onTold = [&](ContainerRecord* r) {
        if (r == box.R('a') && box.told.size() == 1) {
            EXPECT_EQ(box.Set('c', true, CTE_SELECTED), 1);
        }
    };
    EXPECT_EQ(box.Set('b', true, CTE_SELECTED), 1);
    EXPECT_EQ(box.Sequence(), "a:5 b:5 c:5 b:5");
    // The outer change of b is told last, its header already showing the state after c took over.
    EXPECT_EQ(box.told.back().flags & SC, 0u);
    EXPECT_EQ(box.With(CTE_SELECTED), "c");
    EXPECT_EQ(box.With(CTE_CURSORED), "c");
}

TEST(EmphasisMessages, ParentDestroyingTheContainerWhileTold) {
    Box box(CTS_EXTENDEDSEL, CTV_NAME);
    box.Add("abcd");
    box.Click('a');
    box.onTold = [&](ContainerRecord*) {
        if (box.told.size() == 1) DestroyWindow(box.window);
    };
    box.told.clear();
    SelectionSelectAll(box.Self(), box.window, true);
    EXPECT_FALSE(IsWindow(box.window));
    EXPECT_EQ(box.told.size(), 1u);
}

TEST(EmphasisSelection, ParentRemovingRecordsDuringARange) {
    Box box(CTS_EXTENDEDSEL, CTV_NAME);
    box.Add("abcdef");
    box.Click('a');
    box.onTold = [&](ContainerRecord* r) {
        if (r != box.R('b')) return;
        ContainerRecord* gone[] = {box.R('c'), box.R('e')};
        box.Send(CTM_REMOVERECORDS, reinterpret_cast<WPARAM>(gone), 2 | CTR_FREE);
    };
    box.told.clear();
    box.Click('f', {true, false});
    EXPECT_EQ(box.Sequence(), "b:1 d:1 f:1 a:4 f:4");
    EXPECT_EQ(box.With(CTE_SELECTED), "abdf");
    EXPECT_EQ(box.With(0), "abdf");
}

// ---- Add mode ----

TEST(EmphasisAddMode, BlinksAndEndsWithoutACursor) {
    Box box(CTS_EXTENDEDSEL, CTV_NAME);
    box.Add("ab");
    const uint32_t& state = box.Self()->view.stateFlags;
    SelectionToggleAddMode(box.Self(), box.window);
    ASSERT_TRUE(state & tarn::container::kAddMode);
    ASSERT_TRUE(state & tarn::container::kAddModeBlinking);
    bool sawShown = false, sawHidden = false;
    for (int i = 0; i < 40 && !(sawShown && sawHidden); ++i) {
        Sleep(20);
        tarntest::PumpMessages();
        if (state & tarn::container::kBlinkFrameShown) sawShown = true; else sawHidden = true;
    }
    EXPECT_TRUE(sawShown && sawHidden);
    // Every record goes: the next tick finds no cursored record, draws nothing and ends add mode.
    EXPECT_EQ(box.Send(CTM_REMOVERECORDS, 0, CTR_FREE), 0);
    for (int i = 0; i < 20 && (state & tarn::container::kAddMode); ++i) {
        Sleep(20);
        tarntest::PumpMessages();
    }
    EXPECT_FALSE(state & (tarn::container::kAddMode | tarn::container::kAddModeBlinking));
    EXPECT_FALSE(KillTimer(box.window, kAddModeBlinkTimer));  // the timer is gone too
}

TEST(EmphasisAddMode, AClickEndsItAndStopsTheTimer) {
    Box box(CTS_EXTENDEDSEL, CTV_NAME);
    box.Add("abc");
    SelectionToggleAddMode(box.Self(), box.window);
    ASSERT_TRUE(box.Self()->view.stateFlags & tarn::container::kAddMode);
    // In add mode the cursor keys move the cursor alone and Space toggles.
    SelectionCursorKey(box.Self(), box.window, box.Node('a'), box.Node('c'), {});
    SelectionSpace(box.Self(), box.window, {});
    EXPECT_EQ(box.With(CTE_SELECTED), "ac");
    box.Click('b');
    EXPECT_FALSE(box.Self()->view.stateFlags & (tarn::container::kAddMode | tarn::container::kAddModeBlinking));
    EXPECT_FALSE(KillTimer(box.window, kAddModeBlinkTimer));
    EXPECT_EQ(box.With(CTE_SELECTED), "b");
    // Only under extended selection.
    Box multiple(CTS_MULTIPLESEL, CTV_NAME);
    multiple.Add("a");
    SelectionToggleAddMode(multiple.Self(), multiple.window);
    EXPECT_FALSE(multiple.Self()->view.stateFlags & tarn::container::kAddMode);
}

}  // namespace
