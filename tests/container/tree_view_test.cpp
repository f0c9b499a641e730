// The tree view through the container's messages: rows laid out for expanded records only, the
// parts offered to an owner for an update area, buttons drawn from the built-in bitmaps, scroll
// bars as the tree's extents give them, and a tree far deeper than the stack.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "tarnlib.h"
#include "tests/container/container_fixture.h"

using tarntest::ContainerBox;

namespace {

constexpr DWORD kTextTree = CTV_TREE | CTV_TEXT;

// What the owner was offered in one paint: "part:name" for each WM_DRAWITEM, with its rectangle.
struct OwnerLog {
    std::vector<std::string> seen;
    std::vector<RECT> rects;
    void Attach(ContainerBox& box) {
        auto chained = box.parent->answer;
        box.parent->answer = [this, chained](UINT m, WPARAM wp, LPARAM lp, LRESULT& result) {
            if (m != WM_DRAWITEM) return chained(m, wp, lp, result);
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
            const auto* data = reinterpret_cast<const OwnerDrawItemData*>(item->itemData);
            const char* part = item->itemID == CTX_TREEBUTTON ? "button" : item->itemID == CTX_ICON ? "icon" : "text";
            seen.push_back(std::string(part) + ":" + (data->record ? *data->record->name : '?'));
            rects.push_back(item->rcItem);
            result = 1;
            return true;
        };
    }
    void Clear() {
        seen.clear();
        rects.clear();
    }
    std::string Joined() const {
        std::string out;
        for (const std::string& s : seen) out += (out.empty() ? "" : " ") + s;
        return out;
    }
};

// Paints the whole container (or `area`) and logs what the owner was offered.
void PaintLogged(ContainerBox& box, OwnerLog& log, const RECT* area = nullptr) {
    UpdateWindow(box.window);
    log.Clear();
    InvalidateRect(box.window, area, TRUE);
    UpdateWindow(box.window);
}

// The text rectangle offered for the record in the last paint; false when it was not offered.
bool RectOf(const OwnerLog& log, ContainerRecord* record, RECT& rect) {
    const std::string key = std::string("text:") + *record->name;
    for (size_t i = 0; i < log.seen.size(); ++i) {
        if (log.seen[i] != key) continue;
        rect = log.rects[i];
        return true;
    }
    return false;
}

// A > (B, C), D: A expanded on request; every part goes to the logging owner.
struct SmallTree {
    ContainerBox box;
    OwnerLog log;
    explicit SmallTree(DWORD viewFlags) : box(0, viewFlags | CTV_OWNERDRAW) {
        box.Add("AD");
        box.Add("BC", box.R('A'));
        for (ContainerRecord* r : box.all) r->treeText = r->name;  // the tree shows its tree texts
        EXPECT_EQ(box.Send(CTM_INVALIDATERECORD, 0, 0), 1);
        log.Attach(box);
    }
    bool Rect(char name, RECT& rect) { return RectOf(log, box.R(name), rect); }
    void Paint(const RECT* area = nullptr) { PaintLogged(box, log, area); }
};

TEST(TreeView, ChildrenOfCollapsedRecordsHaveNoRowsUntilExpanded) {
    for (DWORD flags : {kTextTree, DWORD{CTV_TREE | CTV_NAME}, DWORD{CTV_TREE}}) {
        SCOPED_TRACE(flags);
        SmallTree t(flags);
        RECT a{}, b{}, c{}, d{};
        t.Paint();
        ASSERT_TRUE(t.Rect('A', a));
        ASSERT_TRUE(t.Rect('D', d));
        EXPECT_FALSE(t.Rect('B', b)) << "a collapsed record's child is not painted";
        EXPECT_GT(d.top, a.top);
        const RECT dBefore = d;
        ASSERT_EQ(t.box.Send(CTM_EXPANDTREE, reinterpret_cast<WPARAM>(t.box.R('A'))), 1);
        t.Paint();
        ASSERT_TRUE(t.Rect('A', a));
        ASSERT_TRUE(t.Rect('B', b));
        ASSERT_TRUE(t.Rect('C', c));
        ASSERT_TRUE(t.Rect('D', d));
        EXPECT_GT(b.left, a.left) << "children are indented";
        EXPECT_EQ(b.left, c.left);
        EXPECT_GT(b.top, a.top);
        EXPECT_GT(c.top, b.top);
        EXPECT_GT(d.top, c.top);
        EXPECT_EQ(d.left, a.left);
        EXPECT_EQ(c.top - b.top, d.top - c.top) << "rows of one height are evenly spaced";
        EXPECT_GT(d.top, dBefore.top);
        ASSERT_EQ(t.box.Send(CTM_COLLAPSETREE, reinterpret_cast<WPARAM>(t.box.R('A'))), 1);
        t.Paint();
        EXPECT_FALSE(t.Rect('B', b));
        ASSERT_TRUE(t.Rect('D', d));
        EXPECT_EQ(d.top, dBefore.top);
    }
}

TEST(TreeView, OwnerIsOfferedTheButtonOfParentsAndThePartsOfEveryRowInTheArea) {
    struct Row {
        DWORD flags;
        const char* offers;
    } rows[] = {
        {kTextTree, "button:A text:A text:B text:C text:D"},
        {CTV_TREE, "button:A icon:A text:A icon:B text:B icon:C text:C icon:D text:D"},
        {CTV_TREE | CTV_NAME, "icon:A text:A icon:B text:B icon:C text:C icon:D text:D"},
    };
    for (const Row& r : rows) {
        SmallTree t(r.flags);
        ASSERT_EQ(t.box.Send(CTM_EXPANDTREE, reinterpret_cast<WPARAM>(t.box.R('A'))), 1);
        t.Paint();
        EXPECT_EQ(t.log.Joined(), r.offers);
        // Only the rows that meet the update rectangle are offered.
        RECT c{};
        ASSERT_TRUE(t.Rect('C', c));
        t.Paint(&c);
        EXPECT_EQ(t.log.Joined().find("B"), std::string::npos) << t.log.Joined();
        EXPECT_NE(t.log.Joined().find("text:C"), std::string::npos) << t.log.Joined();
    }
}

// Inserts records named by the letters under `under` after everything was painted, with the
// texts set first; the owner log holds what the insertion repainted at once.
void InsertLogged(SmallTree& t, const std::string& names, ContainerRecord* under) {
    UpdateWindow(t.box.window);
    t.log.Clear();
    ContainerRecord* first = t.box.Alloc(names);
    for (ContainerRecord* r = first; r; r = r->nextRecord) r->treeText = r->name;
    ASSERT_NE(t.box.Insert(first, static_cast<WORD>(names.size()), CTQ_END, under), 0);
}

TEST(TreeView, InsertionRepaintsWhatMoves) {
    struct Row {
        DWORD flags;
        char under;           // '-' for the top level
        bool expandFirst;     // A expanded before the insertion
        const char* repainted;
    } rows[] = {
        // a collapsed parent getting its first child: its button (the icon in the name tree) alone
        {kTextTree, 'D', false, "button:D"},
        {kTextTree | CTV_TREELINES, 'D', false, "button:D"},
        {CTV_TREE | CTV_NAME, 'D', false, "icon:D"},
        // a collapsed parent that had children: nothing moves
        {kTextTree, 'A', false, ""},
        // under an expanded parent: from the new record down, or from its previous sibling under lines
        {kTextTree, 'A', true, "text:E text:D"},
        {kTextTree | CTV_TREELINES, 'A', true, "text:C text:E text:D"},
        // at the end of the top level
        {kTextTree, '-', true, "text:E"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(1, r.under) + " " + std::to_string(r.flags));
        SmallTree t(r.flags);
        if (r.expandFirst) ASSERT_EQ(t.box.Send(CTM_EXPANDTREE, reinterpret_cast<WPARAM>(t.box.R('A'))), 1);
        InsertLogged(t, "E", r.under == '-' ? nullptr : t.box.R(r.under));
        EXPECT_EQ(t.log.Joined(), r.repainted);
        // The next full paint shows the tree as laid out from scratch.
        t.Paint();
        RECT e{};
        EXPECT_EQ(RectOf(t.log, t.box.R('E'), e), r.expandFirst);
    }
}

void Repaint(HWND window) {
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
}

COLORREF PixelAt(HWND window, int x, int y) {
    HDC dc = GetDC(window);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return c;
}

TEST(TreeView, BuiltInButtonsShowInFrontOfParentsOnly) {
    SmallTree t(kTextTree);
    t.Paint();
    RECT a{}, d{};
    ASSERT_TRUE(t.Rect('A', a));
    ASSERT_TRUE(t.Rect('D', d));
    // Without an owner the container draws the buttons itself.
    ContainerBox plain(0, kTextTree);
    plain.Add("AD");
    plain.Add("BC", plain.R('A'));
    UpdateWindow(plain.window);
    const COLORREF back = PixelAt(plain.window, 2, plain.Info().viewFlags ? 190 : 190);
    auto nonBackground = [&](const RECT& row) {
        int count = 0;
        for (int x = std::max<LONG>(0, row.left - 30); x < row.left; ++x)
            for (int y = row.top; y < row.bottom; ++y)
                if (PixelAt(plain.window, x, y) != back) ++count;
        return count;
    };
    EXPECT_GT(nonBackground(a), 10) << "the collapsed button (bitmap 101) before a parent";
    EXPECT_EQ(nonBackground(d), 0) << "no button before a leaf";
}

// A bitmap or icon of one colour, 16 x 16.
HBITMAP SolidBitmap(COLORREF colour) {
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 16, 16);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, 16, 16};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

HICON SolidIcon(COLORREF colour) {
    ICONINFO ii{TRUE, 0, 0, CreateBitmap(16, 16, 1, 1, nullptr), SolidBitmap(colour)};
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, ii.hbmMask);
    PatBlt(dc, 0, 0, 16, 16, BLACKNESS);  // opaque everywhere
    SelectObject(dc, old);
    DeleteDC(dc);
    HICON icon = CreateIconIndirect(&ii);
    DeleteObject(ii.hbmMask);
    DeleteObject(ii.hbmColor);
    return icon;
}

TEST(TreeView, ButtonsComeFromACompleteSetOnly) {
    const COLORREF kBitmapColour = RGB(200, 0, 0), kIconColour = RGB(0, 160, 0);
    HBITMAP expandedBitmap = SolidBitmap(kBitmapColour), collapsedBitmap = SolidBitmap(kBitmapColour);
    HICON expandedIcon = SolidIcon(kIconColour), collapsedIcon = SolidIcon(kIconColour);
    struct Row {
        bool expandedBitmap, collapsedBitmap, expandedIcon, collapsedIcon;
        DWORD drawing;
        const char* expect;  // "bitmap", "icon" or "built-in"
    } rows[] = {
        {true, true, false, false, CTV_DRAWBITMAPS, "bitmap"},
        {false, false, true, true, CTV_DRAWICONS, "icon"},
        {true, true, true, true, CTV_DRAWICONS, "icon"},
        {true, true, true, true, CTV_DRAWBITMAPS, "bitmap"},
        {true, true, true, false, CTV_DRAWICONS, "bitmap"},  // half a set of icons: the bitmaps
        {false, true, true, true, CTV_DRAWBITMAPS, "icon"},  // half a set of bitmaps: the icons
        {true, false, false, true, CTV_DRAWICONS, "built-in"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.expect);
        ContainerBox box(0, kTextTree | r.drawing);
        box.Add("AD");
        box.Add("B", box.R('A'));
        ContainerInfo info{};
        info.treeExpandedBitmap = r.expandedBitmap ? expandedBitmap : nullptr;
        info.treeCollapsedBitmap = r.collapsedBitmap ? collapsedBitmap : nullptr;
        info.treeExpandedIcon = r.expandedIcon ? expandedIcon : nullptr;
        info.treeCollapsedIcon = r.collapsedIcon ? collapsedIcon : nullptr;
        info.treeIconWidth = info.treeIconHeight = 16;
        ASSERT_EQ(box.Send(CTM_SETINFO, reinterpret_cast<WPARAM>(&info),
                           CTI_TREEBITMAPS | CTI_TREEICONS | CTI_TREEICONSIZE), 1);
        Repaint(box.window);
        int bitmapPixels = 0, iconPixels = 0, otherPixels = 0;
        const COLORREF back = PixelAt(box.window, 2, 190);
        for (int x = 0; x < 40; ++x) {
            for (int y = 0; y < 40; ++y) {
                const COLORREF c = PixelAt(box.window, x, y);
                if (c == kBitmapColour) ++bitmapPixels;
                else if (c == kIconColour) ++iconPixels;
                else if (c != back) ++otherPixels;
            }
        }
        const std::string expect = r.expect;
        EXPECT_EQ(bitmapPixels > 100, expect == "bitmap") << bitmapPixels;
        EXPECT_EQ(iconPixels > 100, expect == "icon") << iconPixels;
        if (expect == "built-in") EXPECT_GT(otherPixels, 10);
    }
    DeleteObject(expandedBitmap);
    DeleteObject(collapsedBitmap);
    DestroyIcon(expandedIcon);
    DestroyIcon(collapsedIcon);
}

TEST(TreeView, ScrollBarsFollowTheTreesExtentsAndScrollingMovesRows) {
    ContainerBox box(0, kTextTree | CTV_OWNERDRAW);
    OwnerLog log;
    log.Attach(box);
    box.Add("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    PaintLogged(box, log);
    HWND bar = GetDlgItem(box.window, CTID_VSCROLL);
    ASSERT_NE(bar, nullptr);
    RECT barRect{};
    GetWindowRect(bar, &barRect);
    EXPECT_GT(barRect.right - barRect.left, 0) << "a tree taller than the view has a vertical bar";
    RECT before{}, after{};
    ASSERT_TRUE(RectOf(log, box.R('E'), before));
    box.Send(WM_VSCROLL, SB_LINEDOWN);
    PaintLogged(box, log);
    ASSERT_TRUE(RectOf(log, box.R('E'), after));
    EXPECT_LT(after.top, before.top);
    EXPECT_FALSE(RectOf(log, box.R('A'), after)) << "the first row scrolled out of the view";
    ASSERT_TRUE(RectOf(log, box.R('E'), after));
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(bar, SB_CTL, &info);
    EXPECT_EQ(info.nPos, before.top - after.top) << "one pixel per unit: the offset is counted once";
    box.Send(WM_VSCROLL, SB_LINEUP);
    PaintLogged(box, log);
    ASSERT_TRUE(RectOf(log, box.R('E'), after));
    EXPECT_EQ(after.top, before.top);
    // A short tree needs no bar at all.
    ContainerBox small(0, kTextTree);
    small.Add("AB");
    UpdateWindow(small.window);
    GetWindowRect(GetDlgItem(small.window, CTID_VSCROLL), &barRect);
    EXPECT_EQ(barRect.right - barRect.left, 0);
}

TEST(TreeView, TreeFarDeeperThanTheStackLaysOutPaintsExpandsAndGoes) {
    constexpr int kDepth = 20000;
    ContainerBox box(0, kTextTree | CTV_TREELINES | CTV_OWNERDRAW);
    OwnerLog log;
    log.Attach(box);
    ContainerRecord* parent = nullptr;
    for (int i = 0; i < kDepth; ++i) {
        ContainerRecord* r = box.Alloc("x");
        ASSERT_NE(box.Insert(r, 1, CTQ_END, parent), 0) << i;
        parent = r;
    }
    ASSERT_EQ(box.Send(CTM_EXPANDTREE, 0), 1);
    PaintLogged(box, log);
    EXPECT_GT(log.seen.size(), 2u);
    box.Send(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 30000));
    PaintLogged(box, log);
    ASSERT_EQ(box.Send(CTM_COLLAPSETREE, 0), 1);
    PaintLogged(box, log);
    EXPECT_EQ(log.Joined(), "button:x text:x") << "the root alone";
    EXPECT_EQ(box.Send(CTM_REMOVERECORDS, 0, CTR_FREE), 0);
}

}  // namespace
