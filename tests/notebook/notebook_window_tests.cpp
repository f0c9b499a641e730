// The notebook window under Wine: its children, the notices a parent receives in order, client
// page windows, texts, refused identifiers, colours, mouse relays and destruction.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tarnlib.h"
#include "tests/support/test_window.h"

namespace {

using tarntest::TestParent;

// Drives the notebook through its messages and checks return values, child windows and the notices
// its parent gets. The parent stores each WM_COMMAND from the notebook as raw addresses while it
// is being sent. A test later reads the record back as one text, which also empties it, so a
// comparison covers only what happened since the last reading. Pages must have been named by then,
// which happens as they are added. A callback lets a test act in the middle of a notice, to refuse
// a turn, ask questions or destroy the notebook.
constexpr int kNotebookId = 77;

LRESULT Send(HWND w, UINT m, WPARAM wp = 0, LPARAM lp = 0) { return SendMessageA(w, m, wp, lp); }
// A page's address is its identifier in messages; a null page becomes 0, which stands for no page.
WPARAM Id(NotebookPage* p) { return reinterpret_cast<WPARAM>(p); }

// A parent that copies each notebook notice while it is sent (the blocks live only during the
// send) and writes them as text later, when the test has named the pages they refer to.
struct NoticeParent {
    struct Notice {
        WORD code;
        const void* first;   // page left, client window or page
        const void* second;  // new page
        ULONG_PTR data;
    };
    TestParent parent;
    std::vector<std::pair<NotebookPage*, std::string>> names;
    std::vector<Notice> notices;
    std::function<void(WORD code, LPARAM lParam)> during;

    // The callback captures this, so the object must stay at one address while its parent window
    // can call it. Commands from other controls, such as a client button with identifier 5, are
    // not recorded as notices.
    NoticeParent() {
        parent.answer = [this](UINT m, WPARAM wp, LPARAM lp, LRESULT&) {
            if (m != WM_COMMAND || LOWORD(wp) != kNotebookId) return false;
            // Copied before the test's callback runs: a turn refused by clearing newPage is still
            // recorded as the notebook asked for it, as in "showing B>A".
            notices.push_back(Copy(HIWORD(wp), lp));
            if (during) during(HIWORD(wp), lp);
            return false;
        };
    }
    // The code decides what lParam means: a turn block, a removal block, or a plain value kept as
    // it is, such as the notebook's handle for NBN_RESIZED.
    static Notice Copy(WORD code, LPARAM lp) {
        if (code == NBN_PAGESHOWING || code == NBN_PAGESHOWN) {
            const auto* b = reinterpret_cast<const NotebookTurnBlock*>(lp);
            return {code, b->pageLeft, b->newPage, 0};
        }
        if (code == NBN_PAGEREMOVED) {
            const auto* b = reinterpret_cast<const NotebookRemoveBlock*>(lp);
            return {code, b->pageWindow, nullptr, b->data};
        }
        return {code, reinterpret_cast<const void*>(lp), nullptr, 0};
    }
    // A null page is written as a dash, so the first turn reads "showing ->A": dash, separator, A.
    // A question mark means an address that has not been entered in the names.
    std::string Name(const void* p) const {
        if (!p) return "-";
        for (const auto& [page, name] : names)
            if (page == p) return name;
        return "?";
    }
    std::string Describe(const Notice& n) const {
        switch (n.code) {
            case NBN_PAGESHOWING: return "showing " + Name(n.first) + ">" + Name(n.second);
            case NBN_PAGESHOWN: return "shown " + Name(n.first) + ">" + Name(n.second);
            // The copy holds no page address here, so removed pages are told apart by the data the
            // test gave them; a page without any shows 0.
            case NBN_PAGEREMOVED:
                return "removed data=" + std::to_string(n.data) + (n.first ? " with window" : "");
            case NBN_RESIZED: return "resized";
            case NBN_HELP: return "help " + Name(n.first);
            default: return "code " + std::to_string(n.code);
        }
    }
    std::string Take() {
        std::string s;
        for (const Notice& n : notices) s += (s.empty() ? "" : "; ") + Describe(n);
        notices.clear();
        return s;
    }
};

struct NotebookFixture : ::testing::Test {
    NoticeParent owner;
    HWND notebook = nullptr;

    void SetUp() override {
        notebook = tarntest::CreateControl(TARN_NOTEBOOK_CLASS, WS_VISIBLE, 10, 10, 400, 300, owner.parent.hwnd(),
                                           kNotebookId);
        ASSERT_TRUE(notebook);
        owner.Take();
    }
    void TearDown() override {
        if (IsWindow(notebook)) DestroyWindow(notebook);
    }
    // The name is entered only after the message returns, yet adding the first page already sends
    // notices. That works because names are looked up later, in Take. A refused page is null and
    // gets no name.
    NotebookPage* Add(const char* name, WORD flags = 0, WORD position = NBP_LAST, NotebookPage* ref = nullptr) {
        auto* page = reinterpret_cast<NotebookPage*>(Send(notebook, NBM_ADDPAGE, Id(ref), MAKELPARAM(flags, position)));
        if (page) owner.names.push_back({page, name});
        return page;
    }
    HWND PageWindow() const { return GetDlgItem(notebook, 8006); }
    HWND Static(const char* text) {
        return CreateWindowExA(0, "STATIC", text, WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, owner.parent.hwnd(), nullptr,
                               nullptr, nullptr);
    }
};

// A, B and J stand in this order and carry data 41, 42 and 0. When B is removed, its predecessor A
// comes up without a showing notice, so the parent gets no chance to refuse that turn. NBR_ALL
// then reports A and J in book order and shows nothing.
TEST_F(NotebookFixture, NoticesWhenPagesAreAddedShownTurnedAndRemoved) {
    NotebookPage* a = Add("A");
    EXPECT_EQ(owner.Take(), "showing ->A; shown ->A");  // the first page, nothing being left
    NotebookPage* b = Add("B");
    EXPECT_EQ(owner.Take(), "");
    NotebookPage* j = Add("J", NBPS_MAJOR);
    EXPECT_EQ(owner.Take(), "showing A>J; shown A>J");  // the first tab turns the book to it
    Send(notebook, NBM_SETPAGEDATA, Id(a), 41);
    Send(notebook, NBM_SETPAGEDATA, Id(b), 42);

    EXPECT_EQ(Send(notebook, NBM_SHOWPAGE, Id(b)), 1);
    EXPECT_EQ(owner.Take(), "showing J>B; shown J>B");
    EXPECT_EQ(Send(notebook, NBM_FINDPAGE, 0, NBP_TOP), reinterpret_cast<LRESULT>(b));

    // Refused by the parent: no shown notice, the top page stays.
    owner.during = [](WORD code, LPARAM lp) {
        // Clearing newPage in the notebook's own block is the refusal, so it has to happen before
        // the send returns.
        if (code == NBN_PAGESHOWING) reinterpret_cast<NotebookTurnBlock*>(lp)->newPage = nullptr;
    };
    EXPECT_EQ(Send(notebook, NBM_SHOWPAGE, Id(a)), 0);
    EXPECT_EQ(owner.Take(), "showing B>A");
    owner.during = nullptr;
    EXPECT_EQ(Send(notebook, NBM_FINDPAGE, 0, NBP_TOP), reinterpret_cast<LRESULT>(b));

    // Removing the top page: the new top page is shown before the old one is reported removed.
    EXPECT_EQ(Send(notebook, NBM_REMOVEPAGES, Id(b), NBR_SINGLE), 1);
    EXPECT_EQ(owner.Take(), "shown B>A; removed data=42");
    EXPECT_EQ(Send(notebook, NBM_REMOVEPAGES, 0, NBR_ALL), 1);
    EXPECT_EQ(owner.Take(), "removed data=41; removed data=0");
    EXPECT_EQ(Send(notebook, NBM_COUNTPAGES, 0, NBCOUNT_END), 0);
    (void)j;
}

// The turn to B sends two notices and the removal of A one. Each time the page asked for is A,
// hence three equal answers. Outside a notice both questions answer 0.
TEST_F(NotebookFixture, PagesNamedDuringNotices) {
    NotebookPage* a = Add("A");
    NotebookPage* b = Add("B");
    std::vector<LRESULT> seen;
    owner.during = [&](WORD code, LPARAM) {
        const WORD query = code == NBN_PAGEREMOVED ? NBP_REMOVING : NBP_TURNINGFROM;
        seen.push_back(Send(notebook, NBM_FINDPAGE, 0, query));
    };
    Send(notebook, NBM_SHOWPAGE, Id(b));
    Send(notebook, NBM_REMOVEPAGES, Id(a), NBR_SINGLE);
    // The callback refers to the local vector and must be gone before the vector is, as the
    // notebook lives on until TearDown.
    owner.during = nullptr;
    const std::vector<LRESULT> expected = {reinterpret_cast<LRESULT>(a), reinterpret_cast<LRESULT>(a),
                                           reinterpret_cast<LRESULT>(a)};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(Send(notebook, NBM_FINDPAGE, 0, NBP_TURNINGFROM), 0);
    EXPECT_EQ(Send(notebook, NBM_FINDPAGE, 0, NBP_REMOVING), 0);
}

// The first client's window procedure shows whether the notebook has subclassed it: replaced while
// A is on top, its own again once B is shown, and its own after removal. Both clients go back to
// the notebook's parent, hidden, and the test then destroys them.
TEST_F(NotebookFixture, PageWindowsAreShownHiddenAndGivenBack) {
    HWND first = Static("first");
    HWND second = Static("second");
    const LONG_PTR ownProc = GetWindowLongPtrA(first, GWLP_WNDPROC);
    NotebookPage* a = Add("A", NBPS_AUTOSIZE);
    NotebookPage* b = Add("B");
    ASSERT_EQ(Send(notebook, NBM_SETPAGEWINDOW, Id(a), reinterpret_cast<LPARAM>(first)), 1);
    ASSERT_EQ(Send(notebook, NBM_SETPAGEWINDOW, Id(b), reinterpret_cast<LPARAM>(second)), 1);
    EXPECT_EQ(Send(notebook, NBM_GETPAGEWINDOW, Id(a)), reinterpret_cast<LRESULT>(first));
    EXPECT_EQ(GetParent(first), PageWindow());
    EXPECT_EQ(GetParent(second), PageWindow());
    EXPECT_TRUE(IsWindowVisible(PageWindow()));
    EXPECT_TRUE(IsWindowVisible(first));
    EXPECT_FALSE(IsWindowVisible(second));
    // The auto-sized window fills the page window.
    RECT page, client;
    GetClientRect(PageWindow(), &page);
    GetWindowRect(first, &client);
    EXPECT_EQ(client.right - client.left, page.right);
    EXPECT_EQ(client.bottom - client.top, page.bottom);
    EXPECT_NE(GetWindowLongPtrA(first, GWLP_WNDPROC), ownProc);  // kept for the notebook's keys

    Send(notebook, NBM_SHOWPAGE, Id(b));
    EXPECT_FALSE(IsWindowVisible(first));
    EXPECT_TRUE(IsWindowVisible(second));
    EXPECT_EQ(GetWindowLongPtrA(first, GWLP_WNDPROC), ownProc);

    // A comes back on top so that the removal meets a client that is visible and subclassed at
    // that moment.
    Send(notebook, NBM_SHOWPAGE, Id(a));
    owner.Take();
    ASSERT_EQ(Send(notebook, NBM_REMOVEPAGES, 0, NBR_ALL), 1);
    EXPECT_EQ(owner.Take(), "removed data=0 with window; removed data=0 with window");
    for (HWND w : {first, second}) {
        EXPECT_EQ(GetParent(w), owner.parent.hwnd());
        EXPECT_FALSE(IsWindowVisible(w));
    }
    EXPECT_EQ(GetWindowLongPtrA(first, GWLP_WNDPROC), ownProc);  // given back without the subclass
    EXPECT_FALSE(IsWindowVisible(PageWindow()));
    DestroyWindow(first);
    DestroyWindow(second);
}

TEST_F(NotebookFixture, DestructionGivesClientWindowsBack) {
    HWND client = Static("client");
    const LONG_PTR ownProc = GetWindowLongPtrA(client, GWLP_WNDPROC);
    NotebookPage* a = Add("A");
    Send(notebook, NBM_SETPAGEWINDOW, Id(a), reinterpret_cast<LPARAM>(client));
    ASSERT_TRUE(IsWindowVisible(client));
    owner.Take();
    // DestroyWindow also destroys all descendants, and the client is one through the page window.
    // It survives only if the notebook hands it back to the parent before that happens.
    DestroyWindow(notebook);
    ASSERT_TRUE(IsWindow(client));
    EXPECT_EQ(GetParent(client), owner.parent.hwnd());
    EXPECT_FALSE(IsWindowVisible(client));
    EXPECT_EQ(GetWindowLongPtrA(client, GWLP_WNDPROC), ownProc);
    EXPECT_EQ(owner.Take(), "");  // no removal notices at destruction
    DestroyWindow(client);
}

// One buffer serves both texts and is overwritten and freed before anything is read back, so a
// notebook that kept the pointer would fail to return them.
TEST_F(NotebookFixture, TextsAreCopied) {
    NotebookPage* tab = Add("T", NBPS_MAJOR | NBPS_STATUSTEXT);
    char* text = static_cast<char*>(std::malloc(32));
    std::strcpy(text, "&Summary");
    ASSERT_EQ(Send(notebook, NBM_SETTABTEXT, Id(tab), reinterpret_cast<LPARAM>(text)), 1);
    std::strcpy(text, "Page 1 of 3");
    ASSERT_EQ(Send(notebook, NBM_SETSTATUSTEXT, Id(tab), reinterpret_cast<LPARAM>(text)), 1);
    std::memset(text, 'x', 31);
    std::free(text);

    char out[16];
    NotebookTextBuffer buffer{out, sizeof out};
    EXPECT_EQ(Send(notebook, NBM_GETTABTEXT, Id(tab), reinterpret_cast<LPARAM>(&buffer)), 8);
    EXPECT_STREQ(out, "&Summary");
    EXPECT_EQ(Send(notebook, NBM_GETSTATUSTEXT, Id(tab), reinterpret_cast<LPARAM>(&buffer)), 11);
    EXPECT_STREQ(out, "Page 1 of 3");
    // The size counts the terminator: 5 bytes hold "Page" and a zero, and the answer is the 4
    // characters copied. With size 0 the answer is the full length, 8 for the tab text.
    buffer.size = 5;
    EXPECT_EQ(Send(notebook, NBM_GETSTATUSTEXT, Id(tab), reinterpret_cast<LPARAM>(&buffer)), 4);
    EXPECT_STREQ(out, "Page");
    buffer.size = 0;
    EXPECT_EQ(Send(notebook, NBM_GETTABTEXT, Id(tab), reinterpret_cast<LPARAM>(&buffer)), 8);
    // NBPS_TABTEXT was not passed when the page was added; setting the text turned it on.
    EXPECT_EQ(Send(notebook, NBM_GETPAGEFLAGS, Id(tab)), NBPS_MAJOR | NBPS_STATUSTEXT | NBPS_TABTEXT);
}

// Identifiers must be matched against the book's pages, not followed as pointers: one page is
// already removed, one address is a local integer, and 1 is no usable address. Questions answer
// -1, because 0 can be a real answer such as page data; actions answer 0. The last count shows
// that only P remains.
TEST_F(NotebookFixture, UnknownPageIdentifiersAreRefused) {
    NotebookPage* plain = Add("P");
    NotebookPage* gone = Add("G", NBPS_MAJOR);
    ASSERT_EQ(Send(notebook, NBM_REMOVEPAGES, Id(gone), NBR_SINGLE), 1);
    char out[8];
    NotebookTextBuffer buffer{out, sizeof out};
    const LPARAM text = reinterpret_cast<LPARAM>("x");
    const LPARAM block = reinterpret_cast<LPARAM>(&buffer);
    struct Refusal {
        UINT message;
        WPARAM page;
        LPARAM lParam;
        LRESULT result;
    };
    int local = 0;  // an address the notebook never made
    const WPARAM strays[] = {Id(gone), reinterpret_cast<WPARAM>(&local), 1};
    for (WPARAM stray : strays) {
        const Refusal cases[] = {
            {NBM_SHOWPAGE, stray, 0, 0},
            {NBM_REMOVEPAGES, stray, NBR_SINGLE, 0},
            {NBM_REMOVEPAGES, stray, NBR_TABGROUP, 0},
            {NBM_ADDPAGE, stray, MAKELPARAM(0, NBP_NEXT), 0},
            {NBM_ADDPAGE, stray, MAKELPARAM(0, NBP_PREV | NBP_TOP), 0},
            {NBM_COUNTPAGES, stray, NBCOUNT_END, -1},
            {NBM_FINDPAGE, stray, NBP_NEXT, -1},
            {NBM_GETPAGEDATA, stray, 0, -1},
            {NBM_GETPAGEWINDOW, stray, 0, -1},
            {NBM_GETPAGEFLAGS, stray, 0, -1},
            {NBM_GETTABBITMAP, stray, 0, -1},
            {NBM_GETTABTEXT, stray, block, -1},
            {NBM_GETSTATUSTEXT, stray, block, -1},
            {NBM_SETPAGEDATA, stray, 5, 0},
            {NBM_SETPAGEWINDOW, stray, 0, 0},
            {NBM_SETSTATUSTEXT, stray, text, 0},
            {NBM_SETTABTEXT, stray, text, 0},
            {NBM_SETTABBITMAP, stray, 0, 0},
        };
        for (const Refusal& c : cases) EXPECT_EQ(Send(notebook, c.message, c.page, c.lParam), c.result) << std::hex << c.message;
    }
    // A page of the wrong kind, and the notebook itself as a page window.
    EXPECT_EQ(Send(notebook, NBM_GETTABTEXT, Id(plain), block), -1);
    EXPECT_EQ(Send(notebook, NBM_GETTABBITMAP, Id(plain)), -1);
    EXPECT_EQ(Send(notebook, NBM_GETSTATUSTEXT, Id(plain), block), -1);
    EXPECT_EQ(Send(notebook, NBM_GETTABTEXT, Id(plain), 0), -1);
    // The page window lies inside the notebook, which lies inside the owner; taking either as a
    // client would make a window the child of its own descendant.
    EXPECT_EQ(Send(notebook, NBM_SETPAGEWINDOW, Id(plain), reinterpret_cast<LPARAM>(notebook)), 0);
    EXPECT_EQ(Send(notebook, NBM_SETPAGEWINDOW, Id(plain), reinterpret_cast<LPARAM>(owner.parent.hwnd())), 0);
    EXPECT_EQ(Send(notebook, NBM_COUNTPAGES, 0, NBCOUNT_END), 1);
}

TEST_F(NotebookFixture, ChildWindowsAndStandardAnswers) {
    struct Child {
        int id;
        const char* className;
        bool disabled;
        bool visible;  // in an empty book only the (disabled) page buttons show
    };
    const Child children[] = {
        {8000, TARN_NOTEBOOK_SCROLL_TAB_CLASS, true, false},  {8001, TARN_NOTEBOOK_SCROLL_TAB_CLASS, true, false},
        {8002, TARN_NOTEBOOK_SCROLL_TAB_CLASS, true, false},  {8003, TARN_NOTEBOOK_SCROLL_TAB_CLASS, true, false},
        {8004, TARN_NOTEBOOK_PAGE_BUTTON_CLASS, true, true},  {8005, TARN_NOTEBOOK_PAGE_BUTTON_CLASS, true, true},
        {8006, TARN_NOTEBOOK_PAGE_CLASS, false, false},
    };
    for (const Child& c : children) {
        HWND w = GetDlgItem(notebook, c.id);
        ASSERT_TRUE(w) << c.id;
        char name[64];
        GetClassNameA(w, name, sizeof name);
        EXPECT_STREQ(name, c.className);
        EXPECT_EQ(IsWindowEnabled(w) == FALSE, c.disabled) << c.id;
        EXPECT_EQ(IsWindowVisible(w) != FALSE, c.visible) << c.id;
    }
    EXPECT_TRUE(GetWindowLongA(notebook, GWL_STYLE) & WS_CLIPCHILDREN);
    EXPECT_EQ(Send(notebook, WM_GETDLGCODE), DLGC_WANTALLKEYS);
    // Answering 1 says that the background is dealt with, so nothing is erased before painting.
    EXPECT_EQ(Send(notebook, WM_ERASEBKGND), 1);
    HFONT font = static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT));
    Send(notebook, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    EXPECT_EQ(Send(notebook, WM_GETFONT), reinterpret_cast<LRESULT>(font));
    // The answer tells whether there was a tab to draw: 0 in the empty book, 1 once J has been
    // added.
    EXPECT_EQ(Send(notebook, NBM_REDRAWTABS), 0);
    Add("J", NBPS_MAJOR);
    EXPECT_EQ(Send(notebook, NBM_REDRAWTABS), 1);
    owner.Take();
    SetWindowPos(notebook, nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(owner.Take(), "resized");

    // Page buttons follow the top page: previous enabled off the first page, next off the last.
    NotebookPage* second = Add("K");
    HWND prev = GetDlgItem(notebook, 8004);
    HWND next = GetDlgItem(notebook, 8005);
    EXPECT_FALSE(IsWindowEnabled(prev));
    EXPECT_TRUE(IsWindowEnabled(next));
    Send(notebook, NBM_SHOWPAGE, Id(second));
    EXPECT_TRUE(IsWindowEnabled(prev));
    EXPECT_FALSE(IsWindowEnabled(next));
}

// A zero side is taken only as 0 x 0. The words are unsigned here: read as signed 16-bit values,
// 60000 is -5536 and 0xFFFF is -1, and both are refused.
TEST_F(NotebookFixture, SizesAreCheckedBeforeTheyAreTaken) {
    struct SizeCase {
        WORD width, height;
        WORD kind;
        LRESULT result;
    };
    const SizeCase cases[] = {
        {6, 20, NBSZ_MAJORTAB, 0},  {7, 7, NBSZ_MAJORTAB, 1},      {0, 0, NBSZ_MINORTAB, 1},
        {0, 9, NBSZ_MINORTAB, 0},   {60000, 20, NBSZ_MAJORTAB, 0}, {0, 0, NBSZ_PAGEBUTTON, 1},
        {0xFFFF, 10, NBSZ_PAGEBUTTON, 0}, {20, 20, 3, 0},
    };
    for (const SizeCase& c : cases)
        EXPECT_EQ(Send(notebook, NBM_SETSIZES, MAKEWPARAM(c.width, c.height), c.kind), c.result)
            << c.width << "x" << c.height << " kind " << c.kind;
}

TEST_F(NotebookFixture, ColoursAndTheirIndexes) {
    // 10 lies just past the highest index, NBC_MINORTABTEXT, and is refused; 0 is accepted.
    EXPECT_EQ(Send(notebook, NBM_SETCOLOR, RGB(1, 2, 3), 10), 0);
    EXPECT_EQ(Send(notebook, NBM_SETCOLOR, RGB(1, 2, 3), 0), 1);
    // An empty book keeps its page window hidden, so a page is needed before its pixels can be
    // checked.
    Add("A");
    ASSERT_EQ(Send(notebook, NBM_SETCOLOR, RGB(200, 0, 0), NBC_BACKGROUND), 1);
    ASSERT_EQ(Send(notebook, NBM_SETCOLOR, RGB(0, 0, 200), NBC_PAGE), 1);
    ASSERT_EQ(Send(notebook, NBM_SETCOLOR, RGB(0, 150, 0), NBC_MINORTABTEXT), 1);  // the highest index
    UpdateWindow(notebook);
    UpdateWindow(PageWindow());
    tarntest::PumpMessages();
    const tarntest::Pixels book = tarntest::CapturePixels(notebook);
    EXPECT_EQ(book.At(0, 0), RGB(200, 0, 0));  // outside the book
    const tarntest::Pixels page = tarntest::CapturePixels(PageWindow());
    ASSERT_GT(page.width, 4);
    EXPECT_EQ(page.At(page.width / 2, page.height / 2), RGB(0, 0, 200));
}

// The relay is a WM_SETCURSOR with the notebook as wParam, 0 in the low word of lParam and the
// mouse message in the high word; the coordinates 5, 5 are not passed on. The page window and the
// button name the notebook too, not themselves.
TEST_F(NotebookFixture, MouseMessagesAreRelayedToTheOwner) {
    Add("A");
    owner.parent.Clear();
    Send(notebook, WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5));
    Send(PageWindow(), WM_RBUTTONUP, 0, 0);
    // With a single page this button is disabled and would get no real mouse input, but a sent
    // message still reaches it.
    Send(GetDlgItem(notebook, 8004), WM_MOUSEMOVE, 0, 0);
    std::vector<std::pair<WPARAM, LPARAM>> relays;
    for (const auto& m : owner.parent.messages)
        if (m.message == WM_SETCURSOR) relays.push_back({m.wParam, m.lParam});
    const WPARAM nb = reinterpret_cast<WPARAM>(notebook);
    const std::vector<std::pair<WPARAM, LPARAM>> expected = {
        {nb, MAKELPARAM(0, WM_LBUTTONDOWN)}, {nb, MAKELPARAM(0, WM_RBUTTONUP)}, {nb, MAKELPARAM(0, WM_MOUSEMOVE)}};
    EXPECT_EQ(relays, expected);
}

// As a page's client the button has the page window for its parent, and that is where its
// WM_COMMAND goes. The click reaches the owner only if it is passed on with the button's handle
// and code unchanged.
TEST_F(NotebookFixture, ClientControlNotificationsReachTheirOwnParent) {
    HWND button = CreateWindowExA(0, "BUTTON", "Go", WS_CHILD | BS_PUSHBUTTON, 0, 0, 40, 20, owner.parent.hwnd(),
                                  reinterpret_cast<HMENU>(5), nullptr, nullptr);
    NotebookPage* a = Add("A");
    Send(notebook, NBM_SETPAGEWINDOW, Id(a), reinterpret_cast<LPARAM>(button));
    owner.parent.Clear();
    Send(button, BM_CLICK);
    tarntest::PumpMessages();
    bool clicked = false;
    for (const auto& m : owner.parent.Commands())
        clicked |= m.lParam == reinterpret_cast<LPARAM>(button) && HIWORD(m.wParam) == BN_CLICKED;
    EXPECT_TRUE(clicked);
}

// The notebook is destroyed from inside its own NBM_SHOWPAGE, which still has to return, so what
// follows the notice there must not count on the window being alive.
TEST_F(NotebookFixture, ParentDestroysTheNotebookDuringANotice) {
    NotebookPage* a = Add("A");
    NotebookPage* b = Add("B");
    owner.during = [&](WORD code, LPARAM) {
        if (code == NBN_PAGESHOWN && IsWindow(notebook)) DestroyWindow(notebook);
    };
    Send(notebook, NBM_SHOWPAGE, Id(b));
    EXPECT_FALSE(IsWindow(notebook));
    (void)a;
}

// Lifetimes overlap: one ends while two lives, and three begins before two ends. After each round
// none of them is left. Anything notebooks share has to last through the first case and work again
// after the second.
TEST(NotebookLifetime, NotebooksComeAndGo) {
    TestParent parent;
    for (int round = 0; round < 3; ++round) {
        HWND one = tarntest::CreateControl(TARN_NOTEBOOK_CLASS, 0, 0, 0, 200, 150, parent.hwnd(), 1);
        HWND two = tarntest::CreateControl(TARN_NOTEBOOK_CLASS, 0, 0, 0, 200, 150, parent.hwnd(), 2);
        ASSERT_TRUE(one && two) << round;
        DestroyWindow(one);
        HWND three = tarntest::CreateControl(TARN_NOTEBOOK_CLASS, 0, 0, 0, 200, 150, parent.hwnd(), 3);
        ASSERT_TRUE(three);
        DestroyWindow(two);
        DestroyWindow(three);
    }
}

}  // namespace
