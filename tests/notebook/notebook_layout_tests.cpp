// The notebook's layout under Wine, through messages and the children's real rectangles: sizes,
// NBM_COMPUTEPAGERECT, the page window, an auto-sized client, the page and scroll buttons, and
// NBN_RESIZED at the end of each layout.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "tarnlib.h"
#include "tests/support/test_window.h"

namespace {

using tarntest::ExpectNotices;
using tarntest::TestParent;

// Checks where the notebook puts its page window and buttons by sending it messages and measuring
// its child windows. Each test gets a fresh 300 x 200 notebook in a parent that records notices.
// Helpers bring child rectangles into the notebook's client coordinates, so they can be compared
// exactly. The expected page area comes from the notebook's own NBM_COMPUTEPAGERECT, while button
// positions are fixed pixel numbers that hold only for this window size and the sizes a test sets.
constexpr int kId = 31;

LRESULT Send(HWND w, UINT m, WPARAM wp = 0, LPARAM lp = 0) { return SendMessageA(w, m, wp, lp); }

// GetWindowRect answers in screen coordinates. Mapping from the null window, which stands for the
// screen, treats the RECT as two POINTs and moves both corners at once.
RECT ChildRect(HWND notebook, HWND child) {
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, notebook, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

bool Same(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

std::string Text(const RECT& r) {
    char s[64];
    std::snprintf(s, sizeof s, "(%ld,%ld,%ld,%ld)", r.left, r.top, r.right, r.bottom);
    return s;
}

struct Layout : ::testing::Test {
    TestParent parent;
    HWND notebook = nullptr;
    void SetUp() override {
        notebook = tarntest::CreateControl(TARN_NOTEBOOK_CLASS, WS_VISIBLE, 0, 0, 300, 200, parent.hwnd(), kId);
        ASSERT_TRUE(notebook);
        parent.Clear();
    }
    void TearDown() override {
        if (IsWindow(notebook)) DestroyWindow(notebook);
    }
    // The zero wParam names no reference page; lParam carries the flags in its low word and the
    // position in its high word. The result is the identifier that later page messages take.
    WPARAM Add(WORD flags, WORD position = NBP_LAST) {
        return static_cast<WPARAM>(Send(notebook, NBM_ADDPAGE, 0, MAKELPARAM(flags, position)));
    }
    HWND Child(int id) const { return GetDlgItem(notebook, id); }
    // The notebook rewrites the rectangle in place; an lParam of 1 asks for book to page, 0 for
    // the way back.
    RECT PageOfClient() const {
        RECT r;
        GetClientRect(notebook, &r);
        Send(notebook, NBM_COMPUTEPAGERECT, reinterpret_cast<WPARAM>(&r), 1);
        return r;
    }
};

// For tabs, 0 x 0 and 7 x 7 are taken, while a side of 6, a single zero and a full screen
// dimension are refused. A page button may be one pixel narrower than the screen. MAKEWPARAM keeps
// 16 bits of each side, so -8 travels as 65528.
TEST_F(Layout, SizesAcceptedAndRefused) {
    struct Case {
        int width, height;
        WORD kind;
        LRESULT result;
    };
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    const Case cases[] = {
        {6, 20, NBSZ_MAJORTAB, 0},  {0, 0, NBSZ_MAJORTAB, 1},  {7, 7, NBSZ_MAJORTAB, 1},   {7, 0, NBSZ_MINORTAB, 0},
        {sw, 20, NBSZ_MAJORTAB, 0}, {20, sh, NBSZ_MINORTAB, 0}, {-8, 20, NBSZ_MAJORTAB, 0},
        {0, 0, NBSZ_PAGEBUTTON, 1}, {-1, 10, NBSZ_PAGEBUTTON, 0}, {sw - 1, 10, NBSZ_PAGEBUTTON, 1},
        {20, 20, 3, 0},             {20, 20, 0, 0},
    };
    for (const Case& c : cases) {
        parent.Clear();
        EXPECT_EQ(Send(notebook, NBM_SETSIZES, MAKEWPARAM(c.width, c.height), c.kind), c.result)
            << c.width << " x " << c.height << " kind " << c.kind;
        // An accepted size lays the notebook out; a refused one changes nothing.
        EXPECT_EQ(parent.notices.size(), static_cast<size_t>(c.result)) << c.width << " x " << c.height;
    }
}

// A null pointer and a rectangle with right before left are refused, the latter without being
// written to. For a valid one the two directions undo each other: 400 x 300 shrinks to its page
// and grows back exactly.
TEST_F(Layout, ComputePageRectBothWays) {
    EXPECT_EQ(Send(notebook, NBM_COMPUTEPAGERECT, 0, 1), 0);
    RECT inverted = {50, 10, 40, 90};
    EXPECT_EQ(Send(notebook, NBM_COMPUTEPAGERECT, reinterpret_cast<WPARAM>(&inverted), 1), 0);
    EXPECT_TRUE(Same(inverted, RECT{50, 10, 40, 90}));
    RECT r = {0, 0, 400, 300};
    ASSERT_EQ(Send(notebook, NBM_COMPUTEPAGERECT, reinterpret_cast<WPARAM>(&r), 1), 1);
    EXPECT_LT(r.right - r.left, 400);
    ASSERT_EQ(Send(notebook, NBM_COMPUTEPAGERECT, reinterpret_cast<WPARAM>(&r), 0), 1);
    EXPECT_TRUE(Same(r, RECT{0, 0, 400, 300})) << Text(r);
    // 30 x 30 leaves no room for a page: the call still succeeds, but left and right collapse onto
    // 0 instead of crossing.
    RECT tiny = {0, 0, 30, 30};
    ASSERT_EQ(Send(notebook, NBM_COMPUTEPAGERECT, reinterpret_cast<WPARAM>(&tiny), 1), 1);
    EXPECT_TRUE(IsRectEmpty(&tiny) && tiny.left == 0 && tiny.right == 0);

    // The page window stands where the client rectangle's page would be, also after a new font.
    EXPECT_TRUE(Same(ChildRect(notebook, Child(8006)), PageOfClient()));
    HFONT big = CreateFontA(-30, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    Send(notebook, WM_SETFONT, reinterpret_cast<WPARAM>(big), 0);
    EXPECT_TRUE(Same(ChildRect(notebook, Child(8006)), PageOfClient()))
        << Text(ChildRect(notebook, Child(8006))) << " " << Text(PageOfClient());
    // Takes the font away from the notebook first, as a font must not be deleted while a window
    // uses it.
    Send(notebook, WM_SETFONT, 0, 0);
    DeleteObject(big);
}

TEST_F(Layout, PageWindowAutoSizedClientAndPageButtons) {
    HWND client = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, parent.hwnd(), nullptr, nullptr, nullptr);
    const WPARAM page = Add(NBPS_AUTOSIZE);
    Send(notebook, NBM_SETPAGEWINDOW, page, reinterpret_cast<LPARAM>(client));
    const RECT pageRect = PageOfClient();
    EXPECT_TRUE(Same(ChildRect(notebook, Child(8006)), pageRect));
    RECT inside;
    GetClientRect(client, &inside);
    EXPECT_EQ(inside.right, pageRect.right - pageRect.left);
    EXPECT_EQ(inside.bottom, pageRect.bottom - pageRect.top);
    // Solid binding, corner bottom-right, 300 x 200: the book is (1, 1, 264, 164); the buttons sit
    // at its bottom-right corner, the next one over the previous one's last column.
    Send(notebook, NBM_SETSIZES, MAKEWPARAM(17, 15), NBSZ_PAGEBUTTON);
    // With 17 x 15 buttons kept one pixel inside the book, the next one starts at 263 - 17 = 246
    // and the previous one at 247 - 17 = 230; they share column 246.
    EXPECT_TRUE(Same(ChildRect(notebook, Child(8004)), RECT{230, 148, 247, 163})) << Text(ChildRect(notebook, Child(8004)));
    EXPECT_TRUE(Same(ChildRect(notebook, Child(8005)), RECT{246, 148, 263, 163})) << Text(ChildRect(notebook, Child(8005)));
    EXPECT_TRUE(IsWindowVisible(Child(8004)) && IsWindowVisible(Child(8005)));
    // The notebook goes first: the client belongs to the test and has to outlive it to be
    // destroyed separately.
    DestroyWindow(notebook);
    DestroyWindow(client);
}

TEST_F(Layout, ScrollButtonsFollowTheRows) {
    // Major tabs 40 x 20 on the right edge: six fit beside the book, five beside the buttons.
    Send(notebook, NBM_SETSIZES, MAKEWPARAM(40, 20), NBSZ_MAJORTAB);
    HWND back = Child(8000), forward = Child(8001);
    WPARAM pages[8];
    for (WPARAM& p : pages) p = Add(NBPS_MAJOR);
    // Eight tabs exceed the six that fit, so the major row gets its pair of buttons; 8002 and 8003
    // belong to the minor row, which has no tabs. The row stands at its start, hence only forward
    // is enabled.
    EXPECT_TRUE(IsWindowVisible(back) && IsWindowVisible(forward));
    EXPECT_FALSE(IsWindowVisible(Child(8002)) || IsWindowVisible(Child(8003)));
    EXPECT_FALSE(IsWindowEnabled(back));
    EXPECT_TRUE(IsWindowEnabled(forward));
    RECT r = ChildRect(notebook, back);
    EXPECT_EQ(r.right - r.left, 16);
    // The book is (1, 1, 240, 164), the back pages reach 258 and 182: the buttons stand 3 pixels
    // beyond them, at the ends of the row.
    EXPECT_TRUE(Same(r, RECT{261, 19, 277, 35})) << Text(r);
    EXPECT_TRUE(Same(ChildRect(notebook, forward), RECT{261, 169, 277, 185})) << Text(ChildRect(notebook, forward));
    // Showing the last page scrolls the row to its end, which swaps the enabled button.
    Send(notebook, NBM_SHOWPAGE, pages[7]);
    EXPECT_TRUE(IsWindowEnabled(back));
    EXPECT_FALSE(IsWindowEnabled(forward));
    for (int i = 0; i < 3; ++i) Send(notebook, NBM_REMOVEPAGES, pages[i], NBR_SINGLE);
    EXPECT_FALSE(IsWindowVisible(back) || IsWindowVisible(forward));  // five tabs fit without them
}

TEST_F(Layout, ResizedEndsEveryLayoutAndNothingElse) {
    const LPARAM self = reinterpret_cast<LPARAM>(notebook);
    Add(NBPS_MAJOR);
    Send(notebook, NBM_SETCOLOR, RGB(1, 2, 3), NBC_PAGE);
    Send(notebook, NBM_SETSIZES, MAKEWPARAM(6, 6), NBSZ_MAJORTAB);  // refused
    parent.Clear();
    ExpectNotices(parent, {});
    SetWindowPos(notebook, nullptr, 0, 0, 320, 220, SWP_NOMOVE | SWP_NOZORDER);
    Send(notebook, NBM_SETSIZES, MAKEWPARAM(30, 20), NBSZ_MAJORTAB);
    Send(notebook, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(ANSI_VAR_FONT)), 1);
    ExpectNotices(parent, {{NBN_RESIZED, kId, self}, {NBN_RESIZED, kId, self}, {NBN_RESIZED, kId, self}});
    parent.Clear();
    SetWindowLongA(notebook, GWL_STYLE, GetWindowLongA(notebook, GWL_STYLE) | NBS_SPIRALBINDING);
    ExpectNotices(parent, {});  // seen at the next paint
    // UpdateWindow paints only if there is an update region, so the window is invalidated first;
    // that paint finds the new binding and lays the book out.
    InvalidateRect(notebook, nullptr, FALSE);
    UpdateWindow(notebook);
    ExpectNotices(parent, {{NBN_RESIZED, kId, self}});
    parent.Clear();
    InvalidateRect(notebook, nullptr, FALSE);
    UpdateWindow(notebook);
    ExpectNotices(parent, {});
}

}  // namespace
