// The detail view under Wine, through the container's messages and its child windows: where the
// halves, titles and bars go, which cells are painted for an update area (an owner-draw log),
// separator and split-bar pixels, the three scroll bars and their notifications, and what the
// halves hand to the container from the mouse.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "tarnlib.h"
#include "tests/container/container_fixture.h"
#include "tests/support/test_window.h"

namespace {

constexpr COLORREF kBack = RGB(250, 250, 240);
constexpr COLORREF kLine = RGB(200, 0, 0);

// One owner-drawn cell or title as the parent saw it.
struct Drawn {
    char record;  // '-' for a title
    int column;   // index among the inserted columns
    HWND window;
    RECT rect;
};

struct Detail : tarntest::ContainerBox {
    explicit Detail(DWORD viewFlags = CTV_DETAIL | CTV_COLUMNTITLES) : ContainerBox(0, viewFlags) {
        Send(CTM_SETCOLOR, 1, kBack);
        Send(CTM_SETCOLOR, 4, kLine);
        auto previous = parent->answer;
        parent->answer = [this, previous](UINT m, WPARAM wp, LPARAM lp, LRESULT& result) {
            if (m == WM_DRAWITEM && wp == tarntest::kContainerId) {
                const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
                const auto* data = reinterpret_cast<const OwnerDrawItemData*>(item->itemData);
                const char name = data->record && data->record->name ? *data->record->name : '-';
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
        for (ColumnInfo* c = first; c; c = c->nextColumn, ++i) {
            c->dataFlags = CTC_STRING | dataFlags;
            c->titleFlags = titleFlags;
            c->titleData = const_cast<char*>("T");
            c->dataOffset = offsetof(ContainerRecord, name);
            c->width = widths[i];
            made.push_back(c);
        }
        ColumnInsertInfo info{sizeof info, CTQ_END, 0, count, 0};
        EXPECT_EQ(Send(CTM_INSERTCOLUMNS, reinterpret_cast<WPARAM>(first), reinterpret_cast<LPARAM>(&info)),
                  static_cast<LRESULT>(columns.size() + count));
        columns.insert(columns.end(), made.begin(), made.end());
        return made;
    }
    int ColumnIndex(const ColumnInfo* c) const {
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i] == c) return static_cast<int>(i);
        return -1;
    }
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
        if (!child) return RECT{-1, -1, -1, -1};
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    void Paint() const {
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    COLORREF Pixel(int id, int x, int y) const {
        HDC dc = GetDC(Child(id));
        const COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(Child(id), dc);
        return c;
    }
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

TEST(DetailPaint, OwnerDrawnCellsOfTheUpdateArea) {
    Detail box(CTV_DETAIL | CTV_OWNERDRAW);
    box.AddColumns({40, 40, 40});
    box.Add("abcdefghijklmnopqrstuvwxyz");
    box.Paint();
    ASSERT_FALSE(box.drawn.empty());
    EXPECT_EQ(box.DrawnRecords(box.Child(CTID_LEFTDETAIL)).substr(0, 12), "a0a1a2b0b1b2");
}

}  // namespace
