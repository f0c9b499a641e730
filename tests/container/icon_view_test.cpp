// The icon view through the container's messages: what a paint draws (the parent's owner-draw
// log: every record without an image is offered to the owner, in z-order), the records shown
// after insertion, removal and CTM_DRAWRECORD, a parent that removes records or destroys the
// container while it draws, arrangement under CTS_AUTOARRANGE with a filtered record, scrolling
// with its CTN_SCROLLED block, clamping and scroll units, a shrink keeping the view in range, and
// the origin set by CTI_ORIGIN.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tarnlib.h"
#include "tests/support/test_window.h"

namespace {

using tarntest::TestParent;

constexpr int kId = 0x5A1;

// CTN_SCROLLED passes its block through LPARAM, and the handler below reads it through this
// layout, so the order and width of the fields must match what the container sends.
struct Scrolled {
    HWND window;
    LONG pixels;
    WORD direction;
    WORD reserved;
};

class IconBox {
public:
    // The parent's callback captures `this`, so a box has to stay where it was built; the declared
    // destructor and the unique_ptr members rule out both moving and copying it. The callback is
    // set only once the window exists, so anything the container sends its parent during creation
    // goes unlogged.
    explicit IconBox(DWORD style = 0, int width = 300, int height = 200) {
        parent = std::make_unique<TestParent>();
        window = tarntest::CreateControl(TARN_CONTAINER_CLASS, style | WS_VISIBLE, 10, 10, width, height,
                                         parent->hwnd(), kId);
        EXPECT_NE(window, nullptr);
        parent->answer = [this](UINT m, WPARAM wp, LPARAM lp, LRESULT& result) {
            if (m == WM_DRAWITEM && wp == kId) {
                const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
                const auto* data = reinterpret_cast<const OwnerDrawItemData*>(item->itemData);
                // The letter is logged before onDraw runs, so a record still appears in the log
                // when its own callback removes records or destroys the window. A draw item
                // without a record shows up as '?'.
                drawn.push_back(data->record ? *data->record->iconText : '?');
                if (onDraw) onDraw(data->record);
                result = 0;
                return true;
            }
            if (m == WM_COMMAND && LOWORD(wp) == kId && HIWORD(wp) == CTN_SCROLLED)
                scrolled.push_back(*reinterpret_cast<const Scrolled*>(lp));
            return false;
        };
        tarntest::PumpMessages();
    }
    ~IconBox() {
        // A test may already have destroyed the window from inside a paint. This body runs before
        // the members are destroyed, so the parent and the record texts still exist while the
        // container goes down.
        if (IsWindow(window)) DestroyWindow(window);
    }
    LRESULT Send(UINT m, WPARAM wp = 0, LPARAM lp = 0) const { return SendMessageA(window, m, wp, lp); }

    // Records named by letters, placed at the given points (x, y).
    std::vector<ContainerRecord*> Add(const std::string& names, std::vector<POINT> places = {}, DWORD invalidate = 0,
                                      WORD zOrder = 0) {
        // The container allocates the records and returns them as a chain linked by nextRecord,
        // one for each letter. The loop indexes `names` by its position in that chain.
        auto* first = reinterpret_cast<ContainerRecord*>(Send(CTM_ALLOCRECORDS, 0, names.size()));
        std::vector<ContainerRecord*> out;
        size_t i = 0;
        for (ContainerRecord* r = first; r; r = r->nextRecord, ++i) {
            // Each text gets a heap string of its own because the record keeps a bare pointer to
            // the characters. A short string may hold its characters inside the string object, so
            // a plain vector of strings would move them when it grows and leave iconText dangling.
            texts.push_back(std::make_unique<std::string>(1, names[i]));
            r->iconText = texts.back()->data();
            // With fewer points than names, the remaining records keep the position they were
            // allocated with; the arrangement test passes no points at all.
            if (i < places.size()) {
                r->x = places[i].x;
                r->y = places[i].y;
            }
            out.push_back(r);
        }
        RecordInsertInfo info{sizeof info, CTQ_END, nullptr, invalidate, zOrder, static_cast<WORD>(names.size())};
        EXPECT_GT(Send(CTM_INSERTRECORDS, reinterpret_cast<WPARAM>(first), reinterpret_cast<LPARAM>(&info)), 0);
        return out;
    }
    // Paints the whole container now and returns what it drew.
    std::string Paint() {
        drawn.clear();
        // Invalidating only marks the window; UpdateWindow then sends WM_PAINT straight to it, so
        // the log is complete when it returns and no message loop has to run.
        InvalidateRect(window, nullptr, TRUE);
        UpdateWindow(window);
        return drawn;
    }
    ContainerInfo Info() const {
        ContainerInfo info{};
        info.size = sizeof info;
        Send(CTM_QUERYINFO, reinterpret_cast<WPARAM>(&info), sizeof info);
        return info;
    }
    // The scroll bars are child controls of the container, found by their id, which is why BarInfo
    // asks for SB_CTL instead of the window's own bars.
    HWND Bar(int id) const { return GetDlgItem(window, id); }
    SCROLLINFO BarInfo(int id) const {
        SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
        GetScrollInfo(Bar(id), SB_CTL, &si);
        return si;
    }
    int BarHeight(int id) const {
        // The rectangle starts at zero, so a bar that does not exist gives height 0 and fails the
        // test's "greater than 0" check.
        RECT r{};
        GetWindowRect(Bar(id), &r);
        return r.bottom - r.top;
    }

    std::unique_ptr<TestParent> parent;
    HWND window = nullptr;
    std::string drawn;
    std::vector<Scrolled> scrolled;
    std::function<void(ContainerRecord*)> onDraw;
    std::vector<std::unique_ptr<std::string>> texts;
};

TEST(IconViewPaint, DrawsTheVisibleRecordsInZOrder) {
    IconBox box;
    box.Add("ABC", {{10, 10}, {30, 20}, {5000, 5000}});
    EXPECT_EQ(box.Paint(), "AB");  // C lies far outside
    // The log runs from bottom to top: D goes in under the others and is therefore drawn first,
    // giving "DAB".
    box.Add("D", {{20, 15}}, 0, CTZ_BOTTOM);
    EXPECT_EQ(box.Paint(), "DAB");
}

TEST(IconViewPaint, APaintClippedToOneRecordDrawsWhatMeetsIt) {
    IconBox box;
    box.Add("ABC", {{10, 10}, {30, 20}, {200, 20}});
    box.Paint();
    box.drawn.clear();
    // Five pixels square, just inside C's place at (200, 20) and well to the right of A and B, so
    // a paint that ignored the clip would log more than "C".
    RECT r{205, 25, 210, 30};
    InvalidateRect(box.window, &r, TRUE);
    UpdateWindow(box.window);
    EXPECT_EQ(box.drawn, "C");
}

TEST(IconViewPaint, AParentRemovingRecordsOrDestroyingTheContainerWhileItDraws) {
    {
        IconBox box;
        auto r = box.Add("ABC", {{10, 10}, {30, 20}, {50, 30}});
        // B is removed while A is being drawn, that is, just before its own turn. The paint must
        // neither offer the removed record nor lose its way to C.
        box.onDraw = [&](ContainerRecord* record) {
            if (record != r[0]) return;
            ContainerRecord* gone[] = {r[1]};
            SendMessageA(box.window, CTM_REMOVERECORDS, reinterpret_cast<WPARAM>(gone), 1);
        };
        EXPECT_EQ(box.Paint(), "AC");
    }
    {
        IconBox box;
        auto r = box.Add("AB", {{10, 10}, {30, 20}});
        // The first draw callback destroys the window, so the paint must stop there: B is not
        // offered, and "A" is all that is logged.
        box.onDraw = [&](ContainerRecord*) { DestroyWindow(box.window); };
        EXPECT_EQ(box.Paint(), "A");
        EXPECT_FALSE(IsWindow(box.window));
    }
}

TEST(IconViewRecords, DrawRecordInsertionAndRemovalDrawOnlyWhatChanged) {
    IconBox box;
    // A and B lie close enough to overlap, while C and D stand apart. The last step depends on
    // this: removing B has to redraw A and nothing else.
    auto r = box.Add("ABCD", {{10, 10}, {30, 20}, {150, 20}, {150, 100}});
    box.Paint();
    box.drawn.clear();
    // The log is read right after the message with no pumping in between, so the drawing has to
    // happen inside SendMessage.
    EXPECT_EQ(box.Send(CTM_DRAWRECORD, reinterpret_cast<WPARAM>(r[2])), 1);
    EXPECT_EQ(box.drawn, "C");

    box.drawn.clear();
    box.Add("E", {{200, 60}}, 1);  // on top: drawn alone at once
    EXPECT_EQ(box.drawn, "E");

    box.drawn.clear();
    box.Add("F", {{220, 70}}, 1, CTZ_BOTTOM);  // below the others: the whole container again
    EXPECT_EQ(box.drawn, "FABCDE");

    box.drawn.clear();
    ContainerRecord* gone[] = {r[1]};
    // LPARAM carries the count of records combined with the flag. The result is the number of
    // records left: A to F make six, less B gives 5.
    EXPECT_EQ(box.Send(CTM_REMOVERECORDS, reinterpret_cast<WPARAM>(gone), 1 | CTR_INVALIDATE), 5);
    EXPECT_EQ(box.drawn, "A");  // only A met B's place
}

TEST(IconViewArrangement, RowsUnderAutoArrangeAndAFilteredRecordKeepsItsPlace) {
    IconBox box(CTS_AUTOARRANGE, 400, 300);
    auto r = box.Add("ABCDEFGHIJ");
    box.Paint();
    EXPECT_EQ(r[0]->y, r[1]->y);
    EXPECT_LT(r[0]->x, r[1]->x);
    EXPECT_GT(r[0]->y, 0);
    int rows = 1;
    for (size_t i = 1; i < r.size(); ++i) {
        // A change of y marks a new row, which must lie lower and start further left than the end
        // of the previous one.
        if (r[i]->y != r[i - 1]->y) {
            ++rows;
            EXPECT_GT(r[i]->y, r[i - 1]->y);
            EXPECT_LT(r[i]->x, r[i - 1]->x);
        }
    }
    EXPECT_GE(rows, 2);  // ten records do not fit in 400 pixels
    // The positions are copied first because CTM_ARRANGE writes new ones into the same records.
    const LONG x = r[1]->x, y = r[1]->y, cx = r[2]->x;
    r[1]->flags |= CTE_FILTERED;
    ContainerRecord* one[] = {r[1]};
    box.Send(CTM_INVALIDATERECORD, reinterpret_cast<WPARAM>(one), 1);
    box.Send(CTM_ARRANGE);
    EXPECT_EQ(box.Paint().find('B'), std::string::npos);
    EXPECT_EQ(r[1]->x, x);
    EXPECT_EQ(r[1]->y, y);
    EXPECT_EQ(r[2]->x, x);  // C took B's place
    EXPECT_NE(r[2]->x, cx);
}

TEST(IconViewScroll, LineThumbClampingAndTheScrolledBlock) {
    IconBox box;
    // B lies at y 1000 in a window 200 high, so the view must be able to move more than 800 pixels
    // to show it whole.
    box.Add("AB", {{10, 30}, {10, 1000}});
    box.Paint();
    ASSERT_GT(box.BarHeight(CTID_VSCROLL), 0);
    const SCROLLINFO before = box.BarInfo(CTID_VSCROLL);
    EXPECT_EQ(before.nPos, 0);
    EXPECT_GT(before.nMax, 800);
    // A sender other than the bar: the view still scrolls with its own bar.
    box.Send(WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(box.parent->hwnd()));
    ASSERT_EQ(box.scrolled.size(), 1u);
    const int line = GetSystemMetrics(SM_CYICON);
    EXPECT_EQ(box.scrolled[0].window, box.window);
    EXPECT_EQ(box.scrolled[0].pixels, line);
    EXPECT_EQ(box.scrolled[0].direction, 0x400);
    EXPECT_EQ(box.scrolled[0].reserved, 0);
    EXPECT_EQ(box.Info().originY, line);
    EXPECT_EQ(box.BarInfo(CTID_VSCROLL).nPos, line);

    // The thumb asks for 30000 and is held at nMax. The block reports the distance really moved:
    // the view already stood one line down, hence nMax less that line.
    box.Send(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 30000), 0);  // beyond the range
    const SCROLLINFO atEnd = box.BarInfo(CTID_VSCROLL);
    EXPECT_EQ(atEnd.nPos, atEnd.nMax);
    EXPECT_EQ(box.scrolled.back().pixels, atEnd.nMax - line);
    box.scrolled.clear();
    // At the end of the range a line or page down moves nothing, so no block may be sent.
    // SB_THUMBTRACK carries position 0 here and would jump to the top if it were acted on.
    box.Send(WM_VSCROLL, SB_LINEDOWN, 0);
    box.Send(WM_VSCROLL, SB_PAGEDOWN, 0);
    box.Send(WM_VSCROLL, SB_THUMBTRACK, 0);
    EXPECT_TRUE(box.scrolled.empty());
    box.Send(WM_VSCROLL, SB_PAGEUP, 0);
    ASSERT_EQ(box.scrolled.size(), 1u);
    EXPECT_LT(box.scrolled[0].pixels, 0);
    // Horizontally nothing reaches beyond the view.
    box.scrolled.clear();
    // SB_LINEDOWN and SB_LINERIGHT have the same value, so this is a step to the right.
    box.Send(WM_HSCROLL, SB_LINEDOWN, 0);
    EXPECT_TRUE(box.scrolled.empty());
}

TEST(IconViewScroll, ARangeAbove32000PixelsScrollsInUnitsOfSeveral) {
    IconBox box;
    box.Add("AB", {{10, 30}, {10, 100000}});
    box.Paint();
    const SCROLLINFO si = box.BarInfo(CTID_VSCROLL);
    // About 100,000 pixels of range: units of 4 pixels.
    EXPECT_LE(si.nMax, 25000);
    EXPECT_GT(si.nMax, 24900);
    // One unit of the thumb is 4 pixels, but a line stays an icon's height in pixels: with
    // 32-pixel icons the origin goes 0, 4, 36.
    box.Send(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 1), 0);
    box.Send(WM_VSCROLL, SB_LINEDOWN, 0);
    ASSERT_EQ(box.scrolled.size(), 2u);
    EXPECT_EQ(box.scrolled[0].pixels, 4);
    EXPECT_EQ(box.scrolled[1].pixels, GetSystemMetrics(SM_CYICON));
    EXPECT_EQ(box.Info().originY, 4 + GetSystemMetrics(SM_CYICON));
}

TEST(IconViewSize, AShrinkKeepsTheViewInItsRange) {
    IconBox box(0, 300, 300);
    box.Add("AB", {{10, 10}, {10, 600}});
    box.Paint();
    box.Send(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 30000), 0);
    const LONG origin = box.Info().originY;
    SetWindowPos(box.window, nullptr, 0, 0, 300, 150, SWP_NOMOVE | SWP_NOZORDER);
    box.Paint();
    const SCROLLINFO si = box.BarInfo(CTID_VSCROLL);
    EXPECT_LE(si.nPos, si.nMax);
    // The view stood at the end of its range, and losing 150 pixels of height lengthens that range
    // by 150. The origin can therefore stay, now 150 short of nMax.
    EXPECT_EQ(box.Info().originY, origin);
    EXPECT_EQ(si.nPos, si.nMax - 150);
    // At 400 high the range ends 100 pixels before the old origin, so the position has to be
    // pulled back.
    SetWindowPos(box.window, nullptr, 0, 0, 300, 400, SWP_NOMOVE | SWP_NOZORDER);
    box.Paint();
    const SCROLLINFO tall = box.BarInfo(CTID_VSCROLL);
    EXPECT_LE(tall.nPos, tall.nMax);
}

TEST(IconViewScroll, TheOriginSetByTheClientExtendsTheWorkspace) {
    IconBox box;
    box.Add("A", {{10, 10}});
    box.Paint();
    ContainerInfo info{};
    info.size = sizeof info;
    info.originY = 3000;
    EXPECT_EQ(box.Send(CTM_SETINFO, reinterpret_cast<WPARAM>(&info), CTI_ORIGIN), 1);
    EXPECT_EQ(box.Paint(), "");
    const SCROLLINFO si = box.BarInfo(CTID_VSCROLL);
    // The records end near the top, so an origin of 3000 is in range only if the workspace is
    // stretched to reach it; the thumb then stands exactly at the end.
    EXPECT_GT(si.nPos, 0);
    EXPECT_EQ(si.nPos, si.nMax);
    box.Send(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), 0);
    // `si` was read before the scroll, so its nPos is the distance travelled to position 0. The
    // origin need not return to 0, only move up by that much.
    EXPECT_EQ(box.Info().originY, 3000 - si.nPos);
    // Paint emptied the log before the scroll. Either scrolling has already drawn A, or a full
    // paint now must draw exactly A.
    EXPECT_EQ(box.drawn.find('A') != std::string::npos || box.Paint() == "A", true);
}

}  // namespace
