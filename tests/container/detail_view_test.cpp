// The detail view under Wine, through the container's messages and its child windows: where the
// halves, titles and bars go, which cells are painted for an update area (an owner-draw log),
// separator and split-bar pixels, the three scroll bars and their notifications, and what the
// halves hand to the container from the mouse.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tarnlib.h"
#include "tests/container/container_fixture.h"
#include "tests/support/test_window.h"

namespace {

// Both colours are compared exactly by the pixel tests, so they must stay different from each
// other and from the selection colour, or a missing line would go unnoticed.
constexpr COLORREF kBack = RGB(250, 250, 240);
constexpr COLORREF kLine = RGB(200, 0, 0);

// One owner-drawn cell or title as the parent saw it.
struct Drawn {
    char record;  // '-' for a title
    int column;   // index among the inserted columns
    HWND window;
    RECT rect;
};

// A container in detail view that logs the cells and titles its parent is asked to draw. Column
// indexes in the log refer to `columns`, so a test must insert its columns through AddColumns; any
// other column is logged as -1.
struct Detail : tarntest::ContainerBox {
    explicit Detail(DWORD viewFlags = CTV_DETAIL | CTV_COLUMNTITLES) : ContainerBox(0, viewFlags) {
        Send(CTM_SETCOLOR, 1, kBack);
        Send(CTM_SETCOLOR, 4, kLine);
        // The handler already installed is copied before it is replaced, and gets each message
        // that is not this container's WM_DRAWITEM, so the fixture's own answers keep working.
        auto previous = parent->answer;
        // The lambda holds `this`, so a Detail must stay where it was constructed for as long as
        // the parent can call it.
        parent->answer = [this, previous](UINT m, WPARAM wp, LPARAM lp, LRESULT& result) {
            if (m == WM_DRAWITEM && wp == tarntest::kContainerId) {
                const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
                const auto* data = reinterpret_cast<const OwnerDrawItemData*>(item->itemData);
                // A record without a name is logged as '-' too, and DrawnRecords then leaves it
                // out like a title.
                const char name = data->record && data->record->name ? *data->record->name : '-';
                // The entry is stored before onDraw runs, because the callback may remove the
                // record or destroy the window that the item describes.
                drawn.push_back(Drawn{name, ColumnIndex(data->column), item->hwndItem, item->rcItem});
                if (onDraw) onDraw();
                result = ownerAnswer;
                return true;
            }
            return previous(m, wp, lp, result);
        };
    }
    // Columns of fixed widths over the record's name (a string cell), flags added to each.
    std::vector<ColumnInfo*> AddColumns(std::vector<DWORD> widths, DWORD dataFlags = 0, DWORD titleFlags = 0) {
        const WORD count = static_cast<WORD>(widths.size());
        auto* first = reinterpret_cast<ColumnInfo*>(Send(CTM_ALLOCCOLUMNS, count, 0));
        std::vector<ColumnInfo*> made;
        int i = 0;
        // The allocated columns come back as a chain linked by nextColumn. It is walked in step
        // with `widths`, so the chain must not be longer than that vector.
        for (ColumnInfo* c = first; c; c = c->nextColumn, ++i) {
            c->dataFlags = CTC_STRING | dataFlags;
            c->titleFlags = titleFlags;
            c->titleData = const_cast<char*>("T");
            // The cell text is found through this offset from the start of the record, so every
            // column made here shows the same name.
            c->dataOffset = offsetof(ContainerRecord, name);
            c->width = widths[i];
            made.push_back(c);
        }
        ColumnInsertInfo info{sizeof info, CTQ_END, 0, count, 0};
        // The message returns the number of columns after the insertion: 3 for a first call with
        // three widths, 5 if a second call adds two. The old size is needed here, so `columns` may
        // only grow after this check.
        EXPECT_EQ(Send(CTM_INSERTCOLUMNS, reinterpret_cast<WPARAM>(first), reinterpret_cast<LPARAM>(&info)),
                  static_cast<LRESULT>(columns.size() + count));
        columns.insert(columns.end(), made.begin(), made.end());
        return made;
    }
    // Compares addresses, not contents, since the columns made by one call can be equal in
    // everything but their place.
    int ColumnIndex(const ColumnInfo* c) const {
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i] == c) return static_cast<int>(i);
        return -1;
    }
    // The mask limits the change to the two split fields, so the zeros in the rest of the block
    // are not taken as settings. The tests pass x = -1 for a view that is not split.
    LRESULT SetSplit(LONG x, ColumnInfo* column) const {
        ContainerInfo info{};
        info.size = sizeof info;
        info.splitBarX = x;
        info.splitColumn = column;
        return Send(CTM_SETINFO, reinterpret_cast<WPARAM>(&info), CTI_SPLITBAR | CTI_SPLITCOLUMN);
    }
    HWND Child(int id) const { return GetDlgItem(window, id); }
    // A child window's place in the container's client area.
    RECT Place(int id) const {
        RECT r{};
        HWND child = Child(id);
        // A missing child gives an empty rectangle at -1, which still satisfies left <= right;
        // only checks on exact positions can notice it.
        if (!child) return RECT{-1, -1, -1, -1};
        GetWindowRect(child, &r);
        // The null source window means screen coordinates, and the count of 2 converts the RECT as
        // its two corner points.
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    void Paint() const {
        // RDW_UPDATENOW paints before the call returns, so the log and the pixels can be read at
        // once. RDW_ALLCHILDREN is needed because the halves and titles are child windows.
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    COLORREF Pixel(int id, int x, int y) const {
        HDC dc = GetDC(Child(id));
        // GetPixel gives CLR_INVALID for a point outside the clipping region. No RGB value equals
        // it, so a hidden or empty child cannot match an expected colour by accident.
        const COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(Child(id), dc);
        return c;
    }
    // Joins the log for one window in drawing order, a letter and a column index per cell: record
    // 'a' in column 1 adds "a1". Callers that cut the text by length rely on indexes of one digit.
    std::string DrawnRecords(HWND in) const {
        std::string out;
        for (const Drawn& d : drawn)
            if (d.window == in && d.record != '-') out += d.record + std::to_string(d.column);
        return out;
    }

    std::vector<ColumnInfo*> columns;
    std::vector<Drawn> drawn;
    LRESULT ownerAnswer = 1;
    std::function<void()> onDraw;
};

// ---- placement ----

TEST(DetailPlacement, ChildWindowsFollowTheSplitAndTheTitles) {
    // The bar and frame sizes are read from the system, because they vary with its settings and
    // the expected edges are computed from them.
    const int cxV = GetSystemMetrics(SM_CXVSCROLL);
    const int cyH = GetSystemMetrics(SM_CYHSCROLL);
    const int frame = GetSystemMetrics(SM_CXFRAME);
    struct Case {
        DWORD viewFlags;
        LONG splitX;
        bool split;
    } cases[] = {
        {CTV_DETAIL | CTV_COLUMNTITLES, -1, false}, {CTV_DETAIL, -1, false},
        {CTV_DETAIL | CTV_COLUMNTITLES, 120, true}, {CTV_DETAIL, 120, true},
        {CTV_DETAIL | CTV_COLUMNTITLES, 5000, true}, {CTV_DETAIL, 0, true},
    };
    for (const Case& c : cases) {
        Detail box(c.viewFlags);
        auto cols = box.AddColumns({40, 40, 40});
        ASSERT_EQ(box.SetSplit(c.splitX, cols[0]), 1);
        box.Paint();
        RECT client{};
        GetClientRect(box.window, &client);
        for (int id : {CTID_LEFTCOLUMNTITLES, CTID_RIGHTCOLUMNTITLES, CTID_LEFTDETAIL, CTID_RIGHTDETAIL,
                       CTID_HSCROLL, CTID_RIGHTHSCROLL, CTID_VSCROLL, CTID_EDGE}) {
            const RECT r = box.Place(id);
            EXPECT_LE(r.left, r.right) << id << " split " << c.splitX;
            EXPECT_LE(r.top, r.bottom) << id << " split " << c.splitX;
            // An empty window may lie anywhere, so only those with some width are held to the
            // client area.
            if (r.right > r.left) {
                EXPECT_LE(r.right, client.right) << id;
                EXPECT_LE(r.bottom, client.bottom) << id;
            }
        }
        const RECT rows = box.Place(CTID_LEFTDETAIL);
        const RECT right = box.Place(CTID_RIGHTDETAIL);
        const RECT titles = box.Place(CTID_LEFTCOLUMNTITLES);
        EXPECT_EQ(rows.bottom, client.bottom - cyH);
        EXPECT_EQ(titles.bottom - titles.top > 0, (c.viewFlags & CTV_COLUMNTITLES) != 0) << c.splitX;
        // The height is used and not titles.bottom, so the check also holds with titles off, when
        // the empty title window has no prescribed place.
        EXPECT_EQ(rows.top, titles.bottom - titles.top);
        if (!c.split) {
            EXPECT_EQ(rows.right, client.right - cxV);
            EXPECT_EQ(right.right - right.left, 0);
        } else if (c.splitX < client.right - cxV) {
            // With a split at 120 the left rows end at 120 and the right ones start after the
            // frame, at 120 + frame. A split at 0 takes the same branch and leaves the left half
            // empty.
            EXPECT_EQ(rows.right, c.splitX);
            EXPECT_EQ(right.left, c.splitX + frame);
            EXPECT_EQ(right.right, client.right - cxV);
        } else {  // beyond the width: the left half takes the room
            EXPECT_EQ(rows.right, client.right - cxV);
            EXPECT_EQ(right.right - right.left, 0);
        }
    }
}

// ---- painting ----

TEST(DetailPaint, OwnerDrawnCellsOfTheUpdateArea) {
    Detail box(CTV_DETAIL | CTV_OWNERDRAW);
    box.AddColumns({40, 40, 40});
    box.Add("abcdefghijklmnopqrstuvwxyz");
    box.Paint();
    ASSERT_FALSE(box.drawn.empty());
    const HWND rows = box.Child(CTID_LEFTDETAIL);
    // Twelve characters are six cells, the first two rows: all columns of a row are drawn before
    // the next row starts. How many of the 26 rows fit does not matter.
    EXPECT_EQ(box.DrawnRecords(rows).substr(0, 12), "a0a1a2b0b1b2");
    // Only the cells that meet an update area are offered: one pixel inside the second row's
    // middle cell.
    const Drawn middle = box.drawn[4];
    // Entry 4 is the second cell of the second row, as three columns fill entries 0 to 2 with the
    // first row. This counting needs a view without titles. The entry was copied because the log
    // is cleared next.
    ASSERT_EQ(middle.record, 'b');
    ASSERT_EQ(middle.column, 1);
    box.drawn.clear();
    const LONG x = (middle.rect.left + middle.rect.right) / 2;
    const LONG y = (middle.rect.top + middle.rect.bottom) / 2;
    // The right and bottom edges of a RECT are exclusive, so this covers exactly one pixel.
    // Paint() would not do here, since it invalidates everything.
    const RECT area{x, y, x + 1, y + 1};
    InvalidateRect(rows, &area, TRUE);
    UpdateWindow(rows);
    EXPECT_EQ(box.DrawnRecords(rows), "b1");
}

TEST(DetailPaint, FirstColumnAfterScrollingRight) {
    Detail box(CTV_DETAIL | CTV_OWNERDRAW);
    box.AddColumns({200, 200, 200});
    box.Add("ab");
    box.Paint();
    box.drawn.clear();
    const HWND bar = box.Child(CTID_HSCROLL);
    // The new position travels in the high word and the bar is identified by its handle in lParam.
    // With a character width of 8 the second column starts at 8 + 200 + 24 = 232, so it is cut at
    // the left but still drawn.
    box.Send(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 250), reinterpret_cast<LPARAM>(bar));
    box.Paint();
    // 250 pixels in, the first column (8..208) is out of sight: painting starts at the second.
    EXPECT_EQ(box.DrawnRecords(box.Child(CTID_LEFTDETAIL)).substr(0, 2), "a1");
}

TEST(DetailPaint, SeparatorAndSplitBarPixels) {
    Detail box(CTV_DETAIL);
    auto cols = box.AddColumns({50, 70, 30}, CTC_VSEPARATOR);
    box.Add("ab");
    ASSERT_EQ(box.SetSplit(150, cols[1]), 1);
    box.Paint();
    // The gaps between columns are multiples of the font's average character width, so it is
    // measured with the container's own font, or the system font if none is set.
    const int a = [&] {
        HDC dc = GetDC(box.window);
        SelectObject(dc, reinterpret_cast<HFONT>(box.Send(WM_GETFONT)) ? reinterpret_cast<HFONT>(box.Send(WM_GETFONT))
                                                                        : GetStockObject(SYSTEM_FONT));
        TEXTMETRICA tm{};
        GetTextMetricsA(dc, &tm);
        ReleaseDC(box.window, dc);
        return static_cast<int>(tm.tmAveCharWidth);
    }();
    // The separator stands one and a half character widths after the column's right edge: with a =
    // 8 that is 8 + 50 + 12 = 70.
    const int firstSeparator = a + 50 + (3 * a) / 2;
    // Below the two rows: the line runs over the whole height of the window.
    const RECT rows = box.Place(CTID_LEFTDETAIL);
    const int y = rows.bottom - rows.top - 3;
    EXPECT_EQ(box.Pixel(CTID_LEFTDETAIL, firstSeparator, y), kLine) << a;
    EXPECT_EQ(box.Pixel(CTID_LEFTDETAIL, firstSeparator + 1, y), kBack);
    EXPECT_EQ(box.Pixel(CTID_LEFTDETAIL, firstSeparator - 1, y), kBack);
    // The split bar: a line, the background, a line, in the container's own area.
    HDC dc = GetDC(box.window);
    const int border = GetSystemMetrics(SM_CXBORDER);
    const int frame = GetSystemMetrics(SM_CXFRAME);
    EXPECT_EQ(GetPixel(dc, 150, 40), kLine);
    // Only a frame wider than its two border lines has background between them. With a frame of 4
    // and a border of 1 the pixels tested are 150, 151 and 153.
    if (frame > 2 * border) EXPECT_EQ(GetPixel(dc, 150 + border, 40), kBack);
    EXPECT_EQ(GetPixel(dc, 150 + frame - border, 40), kLine);
    ReleaseDC(box.window, dc);
}

TEST(DetailPaint, PaintLeavesTheSettingsAlone) {
    Detail box(CTV_DETAIL | CTV_COLUMNTITLES);
    box.AddColumns({0, 40}, CTC_HANDLE);
    box.Add("abc");
    const ContainerInfo before = box.Info();
    box.Paint();
    const ContainerInfo after = box.Info();
    // Compares every byte of the block, so any setting that painting changes and does not put back
    // shows up, not just the fields named here.
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
    EXPECT_EQ(after.emphasisColumn, nullptr);
}

TEST(DetailPaint, OwnerRemovingRecordsWhileDrawingEndsThePaint) {
    Detail box(CTV_DETAIL | CTV_OWNERDRAW);
    box.AddColumns({40, 40});
    box.Add("abcd");
    // Runs inside the first WM_DRAWITEM, while the paint is still going through the rows it is
    // about to lose. The later count of 0 shows that this message, with its count of 0, removes
    // all records.
    box.onDraw = [&] {
        box.onDraw = nullptr;
        box.Send(CTM_REMOVERECORDS, 0, MAKELPARAM(0, CTR_FREE));
    };
    box.Paint();
    EXPECT_EQ(box.RecordCount(), 0u);
    box.drawn.clear();
    box.Paint();
    EXPECT_TRUE(box.drawn.empty());
}

TEST(DetailPaint, OwnerDestroyingTheContainerWhileDrawing) {
    Detail box(CTV_DETAIL | CTV_OWNERDRAW);
    box.AddColumns({40, 40});
    box.Add("abcd");
    box.onDraw = [&] {
        box.onDraw = nullptr;
        DestroyWindow(box.window);
    };
    box.Paint();
    EXPECT_FALSE(IsWindow(box.window));
}

TEST(DetailPaint, SelectionRepaintsTheRowInPlaceInBothHalves) {
    Detail box(CTV_DETAIL);
    constexpr COLORREF kSelBack = RGB(10, 20, 200);
    box.Send(CTM_SETCOLOR, 3, kSelBack);
    auto cols = box.AddColumns({40, 40});
    box.Add("abc");
    ASSERT_EQ(box.SetSplit(100, cols[0]), 1);
    box.Paint();
    ASSERT_EQ(box.Send(CTM_SETRECORDEMPHASIS, reinterpret_cast<WPARAM>(box.R('c')), MAKELPARAM(1, CTE_SELECTED)), 1);
    // No paint message ran since: the row was drawn at once, its cells on the selection fill.
    ASSERT_TRUE(box.FlagsOf(box.R('c')) & CTE_SELECTED);
    int yC = -1;
    // Searches down from the top for the first pixel of the selection fill, because the row height
    // depends on the font. -1 means none was found and stops the test before yC is used as a
    // coordinate.
    for (int y = 0; y < 80 && yC < 0; ++y)
        if (box.Pixel(CTID_LEFTDETAIL, 4, y) == kSelBack) yC = y;
    ASSERT_GE(yC, 0) << "no selected row in the left half";
    // Both halves must show the row at the same height, so the y found on the left is reused on
    // the right.
    EXPECT_EQ(box.Pixel(CTID_RIGHTDETAIL, 4, yC), kSelBack);
    EXPECT_GT(yC, 20);  // the third row
    EXPECT_NE(box.Pixel(CTID_RIGHTDETAIL, 4, 2), kSelBack);  // the first row is not selected
}

// ---- scrolling ----

struct Scrolled {
    LONG pixels;
    WORD direction;
};

std::vector<Scrolled> ScrolledOf(const tarntest::TestParent& parent) {
    std::vector<Scrolled> out;
    // Undoes the packing done by the detailOf callback of the scroll test: 36 pixels with
    // direction 0x404 arrive as 0x240404, the direction in the low 16 bits and the distance above
    // them.
    for (const tarntest::SeenNotice& n : parent.notices)
        if (n.code == CTN_SCROLLED) out.push_back(Scrolled{static_cast<LONG>(n.detail >> 16), static_cast<WORD>(n.detail & 0xFFFF)});
    return out;
}

TEST(DetailScroll, BarsDirectionsAndTheLastPage) {
    Detail box(CTV_DETAIL);
    auto cols = box.AddColumns({300, 300});
    // Packs the two fields into one value while the notification is being handled, so the log
    // holds the numbers and not a pointer to the sender's block.
    box.parent->detailOf = [](UINT code, LPARAM lp) -> LPARAM {
        if (code != CTN_SCROLLED) return lp;
        const auto* info = reinterpret_cast<const ScrollInfo*>(lp);
        return (static_cast<LPARAM>(info->pixels) << 16) | info->direction;
    };
    box.Add("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    box.Paint();
    const HWND vbar = box.Child(CTID_VSCROLL);
    SCROLLINFO si{sizeof si, SIF_ALL};
    ASSERT_TRUE(GetScrollInfo(vbar, SB_CTL, &si));
    EXPECT_GT(si.nMax, 0);
    box.parent->Clear();
    box.Send(WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(vbar));
    std::vector<Scrolled> seen = ScrolledOf(*box.parent);
    ASSERT_EQ(seen.size(), 1u);
    // The four codes expected in this test combine an axis, 0x400 vertical or 0x200 horizontal,
    // with the halves, 4 left and 8 right. An unsplit view counts as left; a vertical scroll of a
    // split one gives 0x400 + 4 + 8 = 0x40C.
    EXPECT_EQ(seen[0].direction, 0x404);
    EXPECT_GT(seen[0].pixels, 0);
    // To the end, then a page down on the last page sends nothing.
    box.Send(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, si.nMax), reinterpret_cast<LPARAM>(vbar));
    // The jump to the end sends a notification of its own, which must be dropped before the page
    // down is judged.
    box.parent->Clear();
    box.Send(WM_VSCROLL, SB_PAGEDOWN, reinterpret_cast<LPARAM>(vbar));
    EXPECT_TRUE(ScrolledOf(*box.parent).empty());
    // Split: the vertical code names both halves; each horizontal bar its own half.
    ASSERT_EQ(box.SetSplit(100, cols[0]), 1);
    box.Paint();
    box.parent->Clear();
    box.Send(WM_VSCROLL, SB_PAGEUP, reinterpret_cast<LPARAM>(vbar));
    box.Send(WM_HSCROLL, SB_LINERIGHT, reinterpret_cast<LPARAM>(box.Child(CTID_HSCROLL)));
    box.Send(WM_HSCROLL, SB_LINERIGHT, reinterpret_cast<LPARAM>(box.Child(CTID_RIGHTHSCROLL)));
    box.Send(WM_HSCROLL, SB_LINERIGHT, reinterpret_cast<LPARAM>(box.parent->hwnd()));  // not our bar
    box.Send(WM_HSCROLL, SB_LINERIGHT, 0);
    seen = ScrolledOf(*box.parent);
    // Five messages were sent; the one with a foreign window and the one with no window as the bar
    // must scroll nothing.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].direction, 0x40C);
    EXPECT_LT(seen[0].pixels, 0);
    EXPECT_EQ(seen[1].direction, 0x204);
    EXPECT_EQ(seen[2].direction, 0x208);
}

TEST(DetailScroll, LinesStillMoveAtAMillionRows) {
    Detail box(CTV_DETAIL);
    box.AddColumns({40});
    // Counts are passed as a WORD, at most 65535, so the million records go in as 20 batches of
    // 50000.
    constexpr WORD kBatch = 50000;
    for (int i = 0; i < 20; ++i) {
        auto* first = reinterpret_cast<ContainerRecord*>(box.Send(CTM_ALLOCRECORDS, 0, kBatch));
        ASSERT_NE(first, nullptr);
        ASSERT_NE(box.Insert(first, kBatch), 0);
    }
    box.Paint();
    const HWND vbar = box.Child(CTID_VSCROLL);
    SCROLLINFO before{sizeof before, SIF_ALL};
    ASSERT_TRUE(GetScrollInfo(vbar, SB_CTL, &before));
    // The range is divided into units larger than a pixel to stay within this limit. Rows of 18
    // pixels would make 18000000 in total, and units of 563 bring that down to 31972.
    EXPECT_LE(before.nMax, 32000);
    for (UINT code : {SB_LINEDOWN, SB_PAGEDOWN}) {
        SCROLLINFO a{sizeof a, SIF_POS};
        GetScrollInfo(vbar, SB_CTL, &a);
        box.Send(WM_VSCROLL, code, reinterpret_cast<LPARAM>(vbar));
        SCROLLINFO b{sizeof b, SIF_POS};
        GetScrollInfo(vbar, SB_CTL, &b);
        // A line is far shorter than one unit at this size, so a plain division would give 0
        // steps; it must still move by at least one. The position is read anew for each code, as
        // the page starts where the line ended.
        EXPECT_GT(b.nPos, a.nPos) << code;
    }
}

// ---- mouse ----

TEST(DetailMouse, TitleDoubleClickSendsEnterWithoutARecord) {
    Detail box(CTV_DETAIL | CTV_COLUMNTITLES);
    box.AddColumns({40});
    box.Paint();
    struct Block {
        HWND window;
        void* record;
        DWORD zero;
    };
    // Starts with values the checks below reject, so the test fails if no notification arrives.
    Block seen{nullptr, reinterpret_cast<void*>(1), 1};
    box.parent->detailOf = [&](UINT code, LPARAM lp) -> LPARAM {
        if (code == CTN_ENTER) seen = *reinterpret_cast<const Block*>(lp);
        return lp;
    };
    box.parent->Clear();
    SendMessageA(box.Child(CTID_LEFTCOLUMNTITLES), WM_LBUTTONDBLCLK, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(seen.window, box.window);
    EXPECT_EQ(seen.record, nullptr);
    EXPECT_EQ(seen.zero, 0u);
}

// The container's procedure seen from in front of it: what the halves forward.
struct ForwardSpy {
    static inline WNDPROC original = nullptr;
    static inline std::vector<std::pair<UINT, LPARAM>> seen;
    static LRESULT CALLBACK Proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
        if (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) seen.emplace_back(m, lp);
        // The saved value may be a handle and not a plain function address, so it has to be called
        // through CallWindowProcA.
        return CallWindowProcA(original, w, m, wp, lp);
    }
};

TEST(DetailMouse, RowsForwardTheirButtonsUnchanged) {
    Detail box(CTV_DETAIL);
    auto cols = box.AddColumns({40, 40});
    box.Add("ab");
    ASSERT_EQ(box.SetSplit(100, cols[0]), 1);
    box.Paint();
    ForwardSpy::seen.clear();
    ForwardSpy::original = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(box.window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ForwardSpy::Proc)));
    const HWND right = box.Child(CTID_RIGHTDETAIL);
    const HWND left = box.Child(CTID_LEFTDETAIL);
    // The point must arrive as (3, 4) in the half's own coordinates; converted to the container's,
    // x would lie beyond the split at 100.
    SendMessageA(right, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 4));
    SendMessageA(right, WM_LBUTTONUP, 0, MAKELPARAM(3, 4));
    SendMessageA(left, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 6));
    SendMessageA(left, WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(5, 6));  // not forwarded
    // A click in a half gives the keyboard focus to the container, not to the child that was hit.
    EXPECT_EQ(GetFocus(), box.window);
    const std::vector<std::pair<UINT, LPARAM>> expected = {
        {WM_LBUTTONDOWN, MAKELPARAM(3, 4)}, {WM_LBUTTONUP, MAKELPARAM(3, 4)}, {WM_RBUTTONDOWN, MAKELPARAM(5, 6)}};
    EXPECT_EQ(ForwardSpy::seen, expected);
    EXPECT_EQ(SendMessageA(left, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
    // The container's procedure is put back before `box` is destroyed, so its teardown does not
    // run through the spy.
    SetWindowLongPtrA(box.window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ForwardSpy::original));
}

TEST(DetailMouse, SplitCursorWaitsForTheButtonRelease) {
    Detail box(CTV_DETAIL);
    auto cols = box.AddColumns({40, 40});
    ASSERT_EQ(box.SetSplit(100, cols[0]), 1);
    box.Paint();
    const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    // LoadCursorA returns a shared cursor, the same handle for each load of one resource, which is
    // what makes the comparison with GetCursor() meaningful.
    const HCURSOR drag = LoadCursorA(GetModuleHandleA("TARNLIB.DLL"), MAKEINTRESOURCEA(TARN_IDC_SPLITBAR));
    ASSERT_NE(drag, nullptr);
    const HWND left = box.Child(CTID_LEFTDETAIL);
    SendMessageA(left, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 4));
    // Sets a known cursor first, so that a move the container ignores can be told from one that
    // sets the split cursor.
    SetCursor(arrow);
    EXPECT_EQ(box.Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(101, 50)), 0);  // a button is held in a half
    EXPECT_EQ(GetCursor(), arrow);
    SendMessageA(left, WM_LBUTTONUP, 0, MAKELPARAM(3, 4));
    // x = 101 lies on the split bar that starts at 100. The same point returned 0 before the
    // release, so only the end of the press in the half makes the difference.
    EXPECT_EQ(box.Send(WM_MOUSEMOVE, 0, MAKELPARAM(101, 50)), 1);
    EXPECT_EQ(GetCursor(), drag);
}

}  // namespace
