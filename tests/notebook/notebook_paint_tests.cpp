// The notebook's painting under Wine, checked on the window's own pixels with a distinct value for
// every colour: back pages, cuts and back cover, both bindings, tabs (opened edge, stagger, cursor,
// text), owner-drawn tabs and parents that act while drawing, page-button faces, and that painting
// leaves no update region and no GDI object behind.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "tarnlib.h"
#include "tests/support/test_window.h"

namespace {

using tarntest::CapturePixels;
using tarntest::Pixels;
using tarntest::TestParent;

constexpr int kId = 61;
constexpr COLORREF kBackground = RGB(200, 10, 10), kStatus = RGB(10, 200, 10), kOutline = RGB(10, 10, 200),
                   kFocus = RGB(200, 200, 10), kPage = RGB(240, 240, 240), kMajorTab = RGB(200, 10, 200),
                   kMinorTab = RGB(10, 200, 200), kMajorText = RGB(90, 60, 30), kMinorText = RGB(30, 60, 90);

LRESULT Send(HWND w, UINT m, WPARAM wp = 0, LPARAM lp = 0) { return SendMessageA(w, m, wp, lp); }

struct Paint : ::testing::Test {
    TestParent parent{TestParent::Kind::Window, 520, 400};
    HWND notebook = nullptr;

    void Make(DWORD style = 0) {
        notebook = tarntest::CreateControl(TARN_NOTEBOOK_CLASS, WS_VISIBLE | style, 0, 0, 400, 300, parent.hwnd(), kId);
        ASSERT_TRUE(notebook);
        const COLORREF colours[] = {kBackground, kStatus, kOutline, kFocus, kPage, kMajorTab, kMinorTab, kMajorText,
                                    kMinorText};
        for (int i = 0; i < 9; ++i) Send(notebook, NBM_SETCOLOR, colours[i], i + 1);
        Send(notebook, NBM_SETSIZES, MAKEWPARAM(40, 20), NBSZ_MAJORTAB);
        Send(notebook, NBM_SETSIZES, MAKEWPARAM(40, 16), NBSZ_MINORTAB);
    }
    void TearDown() override {
        if (IsWindow(notebook)) DestroyWindow(notebook);
    }
    WPARAM Add(WORD flags, const char* text = nullptr) {
        const WPARAM p = static_cast<WPARAM>(Send(notebook, NBM_ADDPAGE, 0, MAKELPARAM(flags, NBP_LAST)));
        if (text) Send(notebook, NBM_SETTABTEXT, p, reinterpret_cast<LPARAM>(text));
        return p;
    }
    Pixels Shot() {
        RedrawWindow(notebook, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        tarntest::PumpMessages();
        return CapturePixels(notebook);
    }
};

int Count(const Pixels& p, RECT r, COLORREF c) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) n += p.At(x, y) == c;
    return n;
}

// Corner bottom-right, major tabs 40 x 20 on the right: the book is (1, 1, 340, 264), D = 18.
TEST_F(Paint, BackPagesCutsAndBackCover) {
    Make();
    const Pixels p = Shot();
    EXPECT_EQ(p.At(0, 0), kBackground);
    EXPECT_EQ(p.At(200, 1), kOutline);  // the front page's frame
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(p.At(340 + 3 * n, 200), kOutline) << "back page " << n << " on the right";
        EXPECT_EQ(p.At(200, 264 + 3 * n), kOutline) << "back page " << n << " below";
        EXPECT_EQ(p.At(340 + 3 * n - 1, 200), kPage) << "between back pages " << n;
        EXPECT_EQ(p.At(340 + 3 * n - 1, 1 + 3 * n - 2), kBackground) << "cut above back page " << n;
    }
    EXPECT_EQ(p.At(340 + 19, 200), kOutline);  // the back cover's outer edges, 3 pixels thick
    EXPECT_EQ(p.At(200, 264 + 19), kOutline);
    EXPECT_EQ(p.At(340 + 22, 200), kBackground);
}

TEST_F(Paint, SolidAndSpiralBindings) {
    Make();
    Pixels p = Shot();
    EXPECT_EQ(p.At(10, 100), kOutline);  // the solid binding, 20 pixels inside the book's left edge
    EXPECT_EQ(p.At(22, 100), kPage);
    DestroyWindow(notebook);
    Make(NBS_SPIRALBINDING);
    p = Shot();
    // The strip (1, 1, 17, 264): 263 long, 17 rings from 7 pixels in, the book edge 8 pixels in.
    int rings = 0;
    for (int k = 0; k < 20; ++k) rings += p.At(9, 1 + 7 + 15 * k + 1) == RGB(0, 0, 0);
    EXPECT_EQ(rings, 17);
    EXPECT_EQ(p.At(2, 8), kBackground);  // beyond the book edge, between the rings' wire
    EXPECT_EQ(p.At(12, 4 + 15 * 3), kPage);
}

TEST_F(Paint, TabsOpenTowardsTheBookStaggerAndShowTheCursorOnlyWithTheFocus) {
    Make();
    Add(NBPS_MAJOR, "One");
    Add(NBPS_MAJOR, "Two");
    SetFocus(parent.hwnd());
    Pixels p = Shot();
    // One, selected: (340, 21, 380, 41) against the book, its inner edge opened; Two a step out.
    EXPECT_EQ(p.At(340, 31), kPage);
    EXPECT_EQ(p.At(379, 31), kOutline);
    EXPECT_EQ(p.At(343, 53), kOutline);  // Two's inner edge, closed, 3 pixels out
    EXPECT_EQ(p.At(370, 45), kMajorTab);
    EXPECT_GT(Count(p, {343, 46, 383, 62}, kMajorText), 0);
    EXPECT_EQ(Count(p, {340, 21, 380, 41}, kFocus), 0);
    ShowWindow(parent.hwnd(), SW_SHOW);
    SetForegroundWindow(parent.hwnd());
    SetFocus(notebook);
    ASSERT_EQ(GetFocus(), notebook);
    p = Shot();
    EXPECT_EQ(p.At(342, 23), kFocus);  // the cursor's frame inside the tab
    EXPECT_EQ(p.At(377, 38), kFocus);
}

TEST_F(Paint, OwnerDrawnTabs) {
    Make();
    std::vector<DRAWITEMSTRUCT> seen;
    parent.answer = [&](UINT m, WPARAM, LPARAM lp, LRESULT& r) {
        if (m != WM_DRAWITEM) return false;
        seen.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lp));
        r = TRUE;
        return true;
    };
    const WPARAM drawn = Add(NBPS_MAJOR);
    const WPARAM empty = Add(NBPS_MAJOR);
    Send(notebook, NBM_SETTABTEXT, empty, 0);  // a null text: an empty tab, not drawn by the parent
    seen.clear();
    Shot();
    ASSERT_EQ(seen.size(), 1u);
    const DRAWITEMSTRUCT& d = seen[0];
    EXPECT_EQ(d.CtlType, 101u);
    EXPECT_EQ(d.CtlID, static_cast<UINT>(kId));
    EXPECT_EQ(d.itemID, static_cast<UINT>(drawn));
    EXPECT_EQ(d.itemAction, static_cast<UINT>(ODA_DRAWENTIRE));
    EXPECT_EQ(d.hwndItem, notebook);
    EXPECT_EQ(GetObjectType(d.hDC), static_cast<DWORD>(OBJ_MEMDC));
    EXPECT_LT(d.rcItem.left, d.rcItem.right);
    seen.clear();
    EXPECT_EQ(Send(notebook, NBM_REDRAWTABS), 1);
    EXPECT_EQ(seen.size(), 1u);  // one send per drawing

    // Tab sizes 0 x 0: nothing drawn, nobody asked.
    Send(notebook, NBM_SETSIZES, 0, NBSZ_MAJORTAB);
    seen.clear();
    Shot();
    EXPECT_TRUE(seen.empty());
}

TEST_F(Paint, ParentsThatChangeTheBookWhileDrawingATab) {
    Make();
    const WPARAM first = Add(NBPS_MAJOR);
    Add(NBPS_MAJOR);
    Add(NBPS_MAJOR);
    int sends = 0;
    parent.answer = [&](UINT m, WPARAM, LPARAM, LRESULT&) {
        if (m != WM_DRAWITEM) return false;
        ++sends;
        if (sends == 1) Send(notebook, NBM_REMOVEPAGES, first, NBR_SINGLE);
        if (sends == 2) Send(notebook, NBM_REDRAWTABS);
        return false;
    };
    Shot();
    Shot();
    EXPECT_EQ(Send(notebook, NBM_COUNTPAGES, 0, NBCOUNT_END), 2);
    parent.answer = [&](UINT m, WPARAM, LPARAM, LRESULT&) {
        if (m == WM_DRAWITEM && IsWindow(notebook)) DestroyWindow(notebook);
        return false;
    };
    RedrawWindow(notebook, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_FALSE(IsWindow(notebook));
    parent.answer = nullptr;
}

TEST_F(Paint, PageButtonFacesAndTheStatusLine) {
    Make(NBS_STATUSRIGHT);
    Send(notebook, NBM_SETSIZES, MAKEWPARAM(17, 17), NBSZ_PAGEBUTTON);
    const WPARAM page = Add(NBPS_STATUSTEXT);
    Add(0);
    Send(notebook, NBM_SETSTATUSTEXT, page, reinterpret_cast<LPARAM>("Page 1"));
    // The next button is enabled, the previous one disabled (bitmap 19 = 15 + 4).
    const Pixels p = Shot();
    HWND prev = GetDlgItem(notebook, 8004);
    RECT r;
    GetClientRect(prev, &r);
    const Pixels face = CapturePixels(prev);
    HBITMAP disabled = LoadBitmapA(GetModuleHandleA("TARNLIB.DLL"), MAKEINTRESOURCEA(19));
    ASSERT_TRUE(disabled);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, disabled);
    EXPECT_EQ(face.At(0, 0), kOutline);
    ASSERT_EQ(r.right, 17);
    ASSERT_EQ(r.bottom, 17);
    int differing = 0;  // the face drawn 1:1 inside the frame, its last column left out
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 15; ++x) differing += face.At(x + 1, y + 1) != GetPixel(memory, x, y);
    EXPECT_EQ(differing, 0);
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    DeleteObject(disabled);
    // The status text stands at the right end of the status line.
    int rightmost = -1;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.At(x, y) == kStatus && x > rightmost) rightmost = x;
    // The status line ends at 338 - 2 x 17 = 304, the text half a dialog unit before it.
    const int inset = LOWORD(GetDialogBaseUnits()) / 2;
    EXPECT_LT(rightmost, 304 - inset);
    EXPECT_GT(rightmost, 304 - inset - 12);
}

// The tab colours redraw their row at once: no paint message runs between the change and the look.
TEST_F(Paint, TabColoursRedrawTheirRowAtOnce) {
    Make();
    Add(NBPS_MAJOR, "One");
    Add(NBPS_MINOR, "Sub");
    Add(NBPS_MINOR, "Sub");
    Add(NBPS_MAJOR, "Two");  // two steps out: the selected tab before it has minor tabs
    Shot();
    const COLORREF newMajor = RGB(1, 120, 1), newMinor = RGB(120, 1, 1);
    Send(notebook, NBM_SETCOLOR, newMajor, NBC_MAJORTAB);
    Pixels p = CapturePixels(notebook);
    EXPECT_EQ(p.At(370, 44), newMajor);  // Two, not selected
    EXPECT_EQ(p.At(378, 30), kPage);     // One, the selected tab, stays in the page colour
    Send(notebook, NBM_SETCOLOR, newMinor, NBC_MINORTAB);
    p = CapturePixels(notebook);
    EXPECT_GT(Count(p, {0, 264, 400, 300}, newMinor), 0);  // the minor row below the book
    // The row's scroll buttons are invalidated, not drawn: they follow at the next paint.
    RECT dirty;
    EXPECT_FALSE(GetUpdateRect(notebook, &dirty, FALSE));
}

TEST_F(Paint, RedrawTabsWithoutTabsDrawsNothing) {
    Make();
    Shot();
    EXPECT_EQ(Send(notebook, NBM_REDRAWTABS), 0);
    Add(0);
    EXPECT_EQ(Send(notebook, NBM_REDRAWTABS), 0);
}

TEST_F(Paint, PaintsLeaveNoUpdateRegionAndNoGdiObjects) {
    const DWORD before = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    for (int round = 0; round < 10; ++round) {
        Make(round % 2 ? NBS_SPIRALBINDING | NBS_ROUNDTABS : NBS_POLYGONTABS);
        Add(NBPS_MAJOR, "Tab");
        Add(NBPS_MINOR, "Sub");
        Add(NBPS_MAJOR);
        for (int i = 0; i < 5; ++i) Shot();
        RECT dirty;
        EXPECT_FALSE(GetUpdateRect(notebook, &dirty, FALSE));
        DestroyWindow(notebook);
    }
    // The shared images stay loaded while a notebook lives; none does now.
    EXPECT_LE(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), before + 2);
}

}  // namespace
