// The name and text views through the container's messages: the records drawn for an update
// rectangle (an owner-draw log), flowed and not, after scrolling forwards and back; scroll ranges
// and the bars shown; the parent changing the records while it draws; pixels of the selection fill
// across the column and the cursor frames.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <cstdio>
#include <string>
#include <vector>

#include "tarnlib.h"
#include "tests/container/container_fixture.h"
#include "tests/support/test_window.h"

using tarntest::ContainerBox;

namespace {

// These are the ids under which Bar looks for the container's child windows. A wrong id yields a
// null window, which Shown reports as hidden, so the cases that expect a bar or the edge box are
// the ones that would notice.
constexpr int kVScrollId = 0x7FF9;
constexpr int kHScrollId = 0x7FF3;
constexpr int kEdgeId = 0x7FF2;

// One WM_DRAWITEM the parent was offered.
struct Offer {
    UINT part;
    char name;
    RECT rect;
};

// A container whose parent draws every part itself and logs the offers.
struct OwnerDrawnBox {
    ContainerBox box;
    std::vector<Offer> offers;
    // The answer given to WM_DRAWITEM: true claims that the parent has drawn the part, although
    // the handler puts nothing on the screen.
    bool draws = true;
    // Called within the offer, while the container is still in the middle of its paint, so a test
    // can change the container from here.
    std::function<void(const Offer&)> during;

    // The handler captures this, so an OwnerDrawnBox must stay where it was built and not be
    // copied or moved.
    explicit OwnerDrawnBox(DWORD viewFlags, DWORD style = 0) : box(style, viewFlags | CTV_OWNERDRAW) {
        // The fixture's own handler is kept and still answers every message other than
        // WM_DRAWITEM.
        auto previous = box.parent->answer;
        box.parent->answer = [this, previous](UINT m, WPARAM wp, LPARAM lp, LRESULT& result) {
            if (m == WM_DRAWITEM) {
                const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
                const auto* data = reinterpret_cast<const OwnerDrawItemData*>(item->itemData);
                // Offers that carry no named record are logged as '?'.
                Offer offer{item->itemID, data && data->record && data->record->name ? *data->record->name : '?',
                            item->rcItem};
                offers.push_back(offer);
                // The callback gets the local copy, not the element just logged, so it stays valid
                // if a nested paint makes the log grow or a test clears it.
                if (during) during(offer);
                result = draws;
                return true;
            }
            return previous(m, wp, lp, result);
        };
    }
    // Invalidates `rect` (0: everything), paints now and returns the offered text parts' names.
    std::string Paint(const RECT* rect = nullptr) {
        offers.clear();
        InvalidateRect(box.window, rect, TRUE);
        // UpdateWindow delivers WM_PAINT before it returns, so the log is complete when the names
        // are gathered.
        UpdateWindow(box.window);
        std::string names;
        // The names come in the order of painting. Icon offers are left out, otherwise a record
        // with both parts would appear twice.
        for (const Offer& o : offers)
            if (o.part == CTX_TEXT) names += o.name;
        return names;
    }
    // Null means the text was not offered in the logged paint, which the tests use to tell that a
    // record was left alone.
    const Offer* TextOf(char name) const {
        for (const Offer& o : offers)
            if (o.part == CTX_TEXT && o.name == name) return &o;
        return nullptr;
    }
};

// Names in ascending order, one character each: '0' onwards (up to 78 records).
std::string Letters(int count) {
    // 40 records run from '0' to 'W', and 78 end at '}', still a printable character.
    std::string s;
    for (int i = 0; i < count; ++i) s += static_cast<char>('0' + i);
    return s;
}

// Gives every record a text "Item x" after its name (the text view shows texts).
void GiveTexts(ContainerBox& box, const std::vector<ContainerRecord*>& records) {
    // The records keep just a pointer to their text, so the storage is static and outlives every
    // container. A second container with the same names writes the same texts into the same slots.
    static char texts[128][16];
    for (ContainerRecord* r : records) {
        char* t = texts[static_cast<unsigned char>(*r->name) & 127];
        std::snprintf(t, 16, "Item %c", *r->name);
        r->text = t;
    }
    // Sent once after all texts are set, so that the container reads the final ones.
    box.Send(CTM_INVALIDATERECORD, 0, MAKELPARAM(0, CTU_TEXTCHANGED));
}

HWND Bar(const ContainerBox& box, int id) { return GetDlgItem(box.window, id); }
// A bar counts as shown when it exists, is visible and covers some area, so one shrunk to nothing
// counts as hidden.
bool Shown(HWND window) {
    RECT r{};
    return window && IsWindowVisible(window) && GetWindowRect(window, &r) && r.right > r.left && r.bottom > r.top;
}
// Both ends start at 0, so a missing bar reads as an empty range.
int RangeMax(HWND bar) {
    int low = 0, high = 0;
    GetScrollRange(bar, SB_CTL, &low, &high);
    return high;
}

// ---- positions through the owner-draw log ----

TEST(ListView, TextViewStepsByTextHeightPlusSixAndPaintsOnlyTheUpdateRectangle) {
    OwnerDrawnBox v(CTV_TEXT);
    v.box.Add("abcdefghijklmnopqrstuvwxyz");
    const std::string all = v.Paint();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.substr(0, 3), "abc");
    const Offer a = *v.TextOf('a'), b = *v.TextOf('b');
    const int textHeight = a.rect.bottom - a.rect.top - 2;  // the text rectangle grown by 1
    // The same rule as in the layout's own tests, where a text 13 high steps by 19.
    EXPECT_EQ(b.rect.top - a.rect.top, textHeight + 6);
    EXPECT_EQ(a.rect.left, b.rect.left);
    // the records shown end at the view's bottom
    RECT client;
    GetClientRect(v.box.window, &client);
    const Offer& last = v.offers.back();
    EXPECT_LT(last.rect.top, client.bottom);
    // One more row would reach the bottom edge, so the paint did not stop early.
    EXPECT_GE(last.rect.bottom + textHeight + 6, client.bottom);
    // a band across the third record only
    RECT band{0, v.TextOf('c')->rect.top + 2, 50, v.TextOf('c')->rect.top + 3};
    EXPECT_EQ(v.Paint(&band), "c");
}

TEST(ListView, NameViewOffersIconsThenTextsCentredOnThem) {
    OwnerDrawnBox v(CTV_NAME | CTV_MINI | CTV_DRAWICONS);
    v.box.Add("abc");
    v.Paint();
    // Three records with two parts each, where a record's icon comes right before its text.
    ASSERT_EQ(v.offers.size(), 6u);
    EXPECT_EQ(v.offers[0].part, UINT{CTX_ICON});
    EXPECT_EQ(v.offers[1].part, UINT{CTX_TEXT});
    const int cy = GetSystemMetrics(SM_CYSMICON);
    const RECT icon = v.offers[0].rect, text = v.offers[1].rect;
    // the icon rectangle is offered grown by 4 left, 3 up, 4 right, 4 down
    EXPECT_EQ(icon.bottom - icon.top, cy + 7);
    const int iconTop = icon.top + 3;
    const int textHeight = text.bottom - text.top;
    // The division rounds towards zero: with an icon of 16 and a text of 13, -3 / 2 is -1, which
    // puts the text 1 below the icon's top.
    EXPECT_EQ(text.top, iconTop - (textHeight - cy) / 2);
    // Offer 2 is the second record's icon. With the same 16 and 13 the step is 20 + 2 = 22.
    EXPECT_EQ(v.offers[2].rect.top - icon.top, std::max(cy + 4, textHeight + 4) + 2);
}

TEST(ListView, FlowedTextViewFillsColumnsAndPaintsByColumn) {
    OwnerDrawnBox v(CTV_TEXT | CTV_FLOW);
    GiveTexts(v.box, v.box.Add(Letters(40)));
    v.Paint();
    const Offer a = *v.TextOf('0');
    // records go down the first column, then the next column starts at the top
    std::vector<Offer> column;
    // A shared left edge identifies the first column, whose length depends on the font and the
    // window and so is counted here instead of assumed.
    for (const Offer& o : v.offers)
        if (o.part == CTX_TEXT && o.rect.left == a.rect.left) column.push_back(o);
    ASSERT_GT(column.size(), 2u);
    ASSERT_LT(column.size(), 40u);
    // The names follow on from '0', so the column's length gives the first name of the next one:
    // after 10 records that is ':'.
    const char next = static_cast<char>('0' + column.size());
    const Offer* second = v.TextOf(next);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->rect.top, a.rect.top);
    EXPECT_GT(second->rect.left, a.rect.right);
    // a strip inside the second column only draws that column's records
    RECT strip{second->rect.left + 1, 0, second->rect.left + 2, 200};
    const std::string names = v.Paint(&strip);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names[0], next);
    for (char c : names) EXPECT_EQ(v.TextOf(c)->rect.left, second->rect.left) << c;
}

TEST(ListView, PaintingFollowsTheScrollPositionForwardsAndBack) {
    for (DWORD flow : {DWORD{0}, DWORD{CTV_FLOW}}) {
        SCOPED_TRACE(flow ? "flowed" : "one column");
        OwnerDrawnBox v(CTV_TEXT | flow);
        GiveTexts(v.box, v.box.Add(Letters(78)));
        const std::string top = v.Paint();
        EXPECT_EQ(top[0], '0');
        // A flowed view scrolls sideways by columns, the other one downwards by rows.
        const UINT message = flow ? WM_HSCROLL : WM_VSCROLL;
        v.box.Send(message, SB_PAGEDOWN);
        v.box.Send(message, SB_PAGEDOWN);
        const std::string later = v.Paint();
        ASSERT_FALSE(later.empty());
        EXPECT_GT(later[0], '0');
        // Two pages on, the last record drawn must be one that was not on the first page.
        EXPECT_EQ(top.find(later.back()), std::string::npos) << top << " / " << later;
        v.box.Send(message, SB_PAGEUP);
        v.box.Send(message, SB_PAGEUP);
        // Going back must give exactly the first paint again, so the search for the first record
        // to draw has to work upwards as well as downwards.
        EXPECT_EQ(v.Paint(), top);
        // a thumb far past the end stops at the last page, whoever sends it
        v.box.Send(message, MAKEWPARAM(SB_THUMBPOSITION, 30000), 12345);
        const std::string end = v.Paint();
        ASSERT_FALSE(end.empty());
        // The last record, '}', is in sight and the first one is not.
        EXPECT_NE(end.find(static_cast<char>('0' + 77)), std::string::npos) << end;
        EXPECT_EQ(end.find('0'), std::string::npos) << end;
    }
}

TEST(ListView, NoRecordsPaintsOnlyTheBackground) {
    OwnerDrawnBox v(CTV_NAME);
    EXPECT_EQ(v.Paint(), "");
    EXPECT_TRUE(v.offers.empty());
    const tarntest::Pixels p = tarntest::CapturePixels(v.box.window);
    // Two points far apart have the same colour, as expected of a plain background.
    EXPECT_EQ(p.At(20, 20), p.At(100, 100));
}

TEST(ListView, FilteredRecordsAreNotDrawn) {
    OwnerDrawnBox v(CTV_TEXT);
    v.box.Add("abcd");
    v.box.Filter('b');
    const std::string names = v.Paint();
    EXPECT_EQ(names, "acd");
    // Both distances are one row. A gap left for the hidden b would make the first one twice as
    // long.
    EXPECT_EQ(v.TextOf('c')->rect.top - v.TextOf('a')->rect.top,
              v.TextOf('d')->rect.top - v.TextOf('c')->rect.top);
}

TEST(ListView, RecordsAppendedOneByOneGoWhereOneInsertionPutsThem) {
    static char texts[40][24];
    // The precision takes 1 to 13 letters from the string: 1, 8, 2, 9 and so on. 7 and 13 share no
    // factor, so all 13 lengths occur before they repeat, and wide texts come after narrow ones.
    for (int i = 0; i < 40; ++i) std::snprintf(texts[i], sizeof texts[i], "Item %.*s", 1 + (i * 7) % 13, "wwwwwwwwwwwww");
    for (DWORD view : {DWORD{CTV_TEXT}, DWORD{CTV_TEXT | CTV_FLOW}, DWORD{CTV_NAME | CTV_MINI},
                       DWORD{CTV_NAME | CTV_MINI | CTV_FLOW}}) {
        SCOPED_TRACE(view);
        OwnerDrawnBox once(view), oneByOne(view);
        const std::string names = Letters(40);
        ContainerRecord* chain = once.box.Alloc(names);
        int i = 0;
        for (ContainerRecord* r = chain; r; r = r->nextRecord) r->text = texts[i++];
        once.box.Insert(chain, 40);
        // The empty container is painted first, so its records arrive in a view that has already
        // been laid out and shown.
        oneByOne.Paint();
        for (int k = 0; k < 40; ++k) {
            // Each record is allocated and inserted on its own, which makes the container extend
            // its layout 40 times where the other lays out once.
            ContainerRecord* r = oneByOne.box.Alloc(names.substr(k, 1));
            r->text = texts[k];
            oneByOne.box.Insert(r, 1);
        }
        const std::string expected = once.Paint();
        EXPECT_EQ(oneByOne.Paint(), expected);
        ASSERT_EQ(once.offers.size(), oneByOne.offers.size());
        for (size_t n = 0; n < once.offers.size(); ++n) {
            EXPECT_EQ(once.offers[n].rect.left, oneByOne.offers[n].rect.left) << n;
            EXPECT_EQ(once.offers[n].rect.top, oneByOne.offers[n].rect.top) << n;
            // The right edge shows the column's width, so this fails if an early record keeps the
            // width it had before a wider one arrived.
            EXPECT_EQ(once.offers[n].rect.right, oneByOne.offers[n].rect.right) << n;
        }
    }
}

// ---- the parent changes things while it draws ----

TEST(ListView, AParentRemovingRecordsWhileItDrawsEndsThatPaint) {
    OwnerDrawnBox v(CTV_TEXT);
    v.box.Add("abcdef");
    bool once = true;
    v.during = [&](const Offer& o) {
        if (o.name == 'b' && once) {
            // Cleared before the change, so that an offer of b arriving during or after it does
            // not start the change again.
            once = false;
            // The record being drawn and the one after it both go and are freed, so the paint can
            // continue from neither.
            v.box.Remove({v.box.R('b'), v.box.R('c')}, CTR_FREE);
        }
    };
    v.Paint();
    // The callback refers to local variables and is dropped before the paint that checks the
    // result.
    v.during = nullptr;
    EXPECT_EQ(v.Paint(), "adef");
}

TEST(ListView, AParentSwitchingViewsWhileItDrawsEndsThatPaint) {
    OwnerDrawnBox v(CTV_TEXT);
    v.box.Add("abcdef");
    bool once = true;
    v.during = [&](const Offer& o) {
        if (o.name == 'b' && once) {
            once = false;
            // The new view keeps the owner-draw flag, so its parts are offered to the parent and
            // logged too.
            v.box.SetView(CTV_ICON | CTV_OWNERDRAW);
        }
    };
    v.Paint();
    const std::string seen = [&] {
        std::string s;
        for (const Offer& o : v.offers) s += o.name;
        return s;
    }();
    // The first two offers come from the text view. What follows is left open, since the icon view
    // may paint within the same update.
    EXPECT_EQ(seen.substr(0, 2), "ab");
    v.during = nullptr;
    v.box.SetView(CTV_TEXT | CTV_OWNERDRAW);
    EXPECT_EQ(v.Paint(), "abcdef");
}

// ---- scroll bars ----

TEST(ListView, ScrollBarsOfBothFlows) {
    struct Case {
        const char* what;
        DWORD view;
        int records;
        // The edge box fills the corner between the bars, so it is expected where both of them
        // show.
        bool vertical, horizontal, edge;
    } cases[] = {
        {"one column, wide enough: only the vertical bar", CTV_NAME | CTV_MINI | CTV_DRAWICONS, 40, true, false, false},
        {"one column, few records: the vertical bar, disabled", CTV_TEXT, 2, true, false, false},
        {"flowed: only the horizontal bar", CTV_TEXT | CTV_FLOW, 60, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ContainerBox box(0, c.view);
        box.Add(Letters(c.records));
        UpdateWindow(box.window);
        EXPECT_EQ(Shown(Bar(box, kVScrollId)), c.vertical);
        EXPECT_EQ(Shown(Bar(box, kHScrollId)), c.horizontal);
        EXPECT_EQ(Shown(Bar(box, kEdgeId)), c.edge);
    }
    ContainerBox few(0, CTV_TEXT);
    few.Add("ab");
    UpdateWindow(few.window);
    // With everything in sight the vertical bar stays visible but has nothing to scroll: its range
    // is 0 and it is disabled.
    EXPECT_EQ(RangeMax(Bar(few, kVScrollId)), 0);
    EXPECT_FALSE(IsWindowEnabled(Bar(few, kVScrollId)));
}

TEST(ListView, AViewTooSmallForOneRecordShowsBothBarsAndTheEdgeBox) {
    ContainerBox box(0, CTV_TEXT);
    auto records = box.Add("a");
    // Static because the record keeps the pointer for as long as the container lives.
    static char wide[] = "a very long text that is far wider than the three hundred pixel container";
    records[0]->text = wide;
    box.Send(CTM_INVALIDATERECORD, 0, MAKELPARAM(0, CTU_TEXTCHANGED));
    UpdateWindow(box.window);
    EXPECT_TRUE(Shown(Bar(box, kVScrollId)));
    EXPECT_TRUE(Shown(Bar(box, kHScrollId)));
    EXPECT_TRUE(Shown(Bar(box, kEdgeId)));
    EXPECT_GT(RangeMax(Bar(box, kHScrollId)), 0);
    // flowed, a container lower than one record
    ContainerBox low(0, CTV_TEXT | CTV_FLOW);
    // The window is 10 pixels higher than a horizontal bar, which leaves at most 10 for the
    // records, less than one text needs. Position and stacking order stay as they are.
    SetWindowPos(low.window, nullptr, 0, 0, 300, GetSystemMetrics(SM_CYHSCROLL) + 10, SWP_NOMOVE | SWP_NOZORDER);
    low.Add("abc");
    UpdateWindow(low.window);
    EXPECT_TRUE(Shown(Bar(low, kVScrollId)));
    EXPECT_TRUE(Shown(Bar(low, kHScrollId)));
    EXPECT_TRUE(Shown(Bar(low, kEdgeId)));
}

TEST(ListView, VerticalRangeCoversEveryRecordAndScrollingNotifies) {
    OwnerDrawnBox v(CTV_TEXT);
    v.box.Add(Letters(52));
    v.Paint();
    const Offer a = *v.TextOf('0');
    const int step = v.TextOf('1')->rect.top - a.rect.top;
    const int max = RangeMax(Bar(v.box, kVScrollId));
    // The range is the height of all rows less that of the view, so it stays below 52 steps. Above
    // 40 it shows that the records out of sight are counted too.
    EXPECT_GT(max, 40 * step);
    EXPECT_LT(max, 52 * step);
    // Earlier notices are dropped, so the count below covers this one scroll.
    v.box.parent->Clear();
    v.box.Send(WM_VSCROLL, SB_LINEDOWN);
    v.Paint();
    // a line is one text height: less than a record's step
    EXPECT_GT(v.TextOf('1')->rect.top, a.rect.top);
    // A line is the step less 6, so the second record ends up 6 below the place where the first
    // one was.
    EXPECT_LT(v.TextOf('1')->rect.top, a.rect.top + step);
    int scrolled = 0;
    for (const auto& n : v.box.parent->notices)
        if (n.code == CTN_SCROLLED) ++scrolled;
    EXPECT_EQ(scrolled, 1);
    // at the start a line up changes nothing and sends nothing
    v.box.Send(WM_VSCROLL, SB_TOP);
    v.box.Send(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0));
    v.box.parent->Clear();
    v.box.Send(WM_VSCROLL, SB_LINEUP);
    EXPECT_TRUE(v.box.parent->notices.empty());
}

// ---- re-read records ----

TEST(ListView, ARecordGrowingWiderThanItsColumnWidensTheHighlightOfOthers) {
    OwnerDrawnBox v(CTV_TEXT);
    auto records = v.box.Add("abc");
    v.box.Set('c', true, CTE_SELECTED);
    v.Paint();
    const LONG before = v.TextOf('c')->rect.right;
    static char longer[] = "a longer text than before";
    records[0]->text = longer;
    // The log is emptied by hand instead of through Paint, since the offers wanted here are those
    // the container makes itself while it handles the message.
    v.offers.clear();
    ContainerRecord* changed = records[0];
    // The message takes an array of record pointers and its length, here a single pointer.
    EXPECT_EQ(v.box.Send(CTM_INVALIDATERECORD, reinterpret_cast<WPARAM>(&changed), MAKELPARAM(1, CTU_TEXTCHANGED)), 1);
    // the changed record and the selected one are drawn again, both across the new width
    ASSERT_NE(v.TextOf('a'), nullptr);
    ASSERT_NE(v.TextOf('c'), nullptr);
    // Record b is neither changed nor selected, so the wider column alters none of its pixels and
    // it is left alone.
    EXPECT_EQ(v.TextOf('b'), nullptr);
    EXPECT_GT(v.TextOf('c')->rect.right, before);
    // The selected text is drawn across the whole column, so both offers end at the same new edge.
    EXPECT_EQ(v.TextOf('c')->rect.right, v.TextOf('a')->rect.right);
}

// ---- pixels ----

class ListPixels : public ::testing::Test {
protected:
    static constexpr COLORREF kSelBack = RGB(0, 0, 200);
    static constexpr COLORREF kBack = RGB(255, 255, 255);
    // Fixed colours make the fills recognisable whatever the system's colours are. Entry 1 is the
    // background and entry 3 the selection fill.
    void Colour(ContainerBox& box) {
        box.Send(CTM_SETCOLOR, 1, kBack);
        box.Send(CTM_SETCOLOR, 3, kSelBack);
    }
    // The first column left to right along row y holding `colour`: [from, to).
    static std::pair<int, int> Run(const tarntest::Pixels& p, int y, COLORREF colour) {
        int from = -1, to = -1;
        for (int x = 0; x < p.width; ++x) {
            if (p.At(x, y) == colour) {
                // The run goes from the first match to one past the last and ignores gaps, so
                // letters drawn over a fill do not cut it short: matches at 5, 6 and 9 give [5,
                // 10). Without a match both ends are -1.
                if (from < 0) from = x;
                to = x + 1;
            }
        }
        return {from, to};
    }
    // Rows are searched from the top, so this is the upper edge of the fill, or -1 when the colour
    // is missing.
    static int RowWith(const tarntest::Pixels& p, COLORREF colour) {
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                if (p.At(x, y) == colour) return y;
        return -1;
    }
};

TEST_F(ListPixels, SelectionFillSpansTheColumnWidth) {
    ContainerBox box(0, CTV_TEXT);
    Colour(box);
    auto records = box.Add("ab");
    static char wide[] = "wwwwwwwwwwwwwwww";
    records[0]->text = wide;
    box.Send(CTM_INVALIDATERECORD, 0, MAKELPARAM(0, CTU_TEXTCHANGED));
    // The selected record is the narrow one. Its fill can reach the measured width only if it
    // follows the column and not its own text.
    box.Set('b', true, CTE_SELECTED);
    UpdateWindow(box.window);
    const tarntest::Pixels p = tarntest::CapturePixels(box.window);
    const int y = RowWith(p, kSelBack);
    ASSERT_GE(y, 0);
    HDC dc = GetDC(box.window);
    SIZE w{};
    GetTextExtentPoint32A(dc, wide, static_cast<int>(sizeof wide - 1), &w);
    ReleaseDC(box.window, dc);
    const auto run = Run(p, y + 1, kSelBack);
    // Two pixels are allowed for differences at the ends.
    EXPECT_GE(run.second - run.first, w.cx - 2);
}

TEST_F(ListPixels, ASelectedTextOfTwoLinesShowsBothLines) {
    ContainerBox box(0, CTV_TEXT);
    Colour(box);
    // Entry 2 colours the text of a selected record, so its letters can be counted apart from the
    // fill.
    box.Send(CTM_SETCOLOR, 2, RGB(255, 255, 0));
    auto records = box.Add("a");
    static char twoLines[] = "First line\r\nSecond line";
    records[0]->text = twoLines;
    box.Send(CTM_INVALIDATERECORD, 0, MAKELPARAM(0, CTU_TEXTCHANGED));
    box.Set('a', true, CTE_SELECTED);
    UpdateWindow(box.window);
    const tarntest::Pixels p = tarntest::CapturePixels(box.window);
    const int top = RowWith(p, kSelBack);
    ASSERT_GE(top, 0);
    // Every row of the block holds some fill, even those crossed by letters, so the first row
    // without any marks its end.
    int bottom = top;
    while (bottom < p.height && Run(p, bottom, kSelBack).first >= 0) ++bottom;
    // The block is cut in half, one text line in each: rows 10 to 40 would be split at 25.
    const int middle = (top + bottom) / 2;
    auto inkIn = [&](int from, int to) {
        int ink = 0;
        for (int y = from; y < to; ++y)
            for (int x = 0; x < p.width; ++x) ink += p.At(x, y) == RGB(255, 255, 0);
        return ink;
    };
    // More than 10 text pixels in each half means both lines were drawn. With the second line
    // missing, the lower half would hold fill alone.
    EXPECT_GT(inkIn(top, middle), 10);
    EXPECT_GT(inkIn(middle, bottom), 10);
}

TEST_F(ListPixels, CursorFramesOfBothViews) {
    for (DWORD view : {DWORD{CTV_TEXT}, DWORD{CTV_NAME | CTV_MINI | CTV_DRAWICONS}}) {
        SCOPED_TRACE(view == CTV_TEXT ? "text view" : "name view");
        ContainerBox box(0, view);
        Colour(box);
        box.Add("abc");
        // Focus is set before the first capture, so a change of focus does not add to the
        // difference counted below.
        SetFocus(box.window);
        box.Set('b', true, CTE_CURSORED);
        UpdateWindow(box.window);
        tarntest::PumpMessages();
        const tarntest::Pixels with = tarntest::CapturePixels(box.window);
        // No call takes the cursor from b: giving it to a has to do that.
        box.Set('a', true, CTE_CURSORED);
        UpdateWindow(box.window);
        tarntest::PumpMessages();
        const tarntest::Pixels without = tarntest::CapturePixels(box.window);
        // the frame around b went away when the cursor moved to a
        int differing = 0;
        for (int y = 0; y < with.height; ++y)
            for (int x = 0; x < with.width; ++x) differing += with.At(x, y) != without.At(x, y);
        // The count takes in both the frame lost around b and the one gained around a, and 8
        // pixels are far fewer than a frame has.
        EXPECT_GT(differing, 8);
    }
}

}  // namespace
