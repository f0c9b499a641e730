// Wine tests of the container's own drawing steps on a container instance of the test's own over
// a plain child window: the owner-draw block the parent gets (control type, ids, item, window,
// device context, rectangle, the record and column, the record's header refreshed first), a
// nonzero answer suppressing our drawing, the device context restored after the owner, a parent
// that removes every record or destroys the container while it answers; and the measuring of new
// records (view texts and the detail row height).
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <vector>

#include "container/container_instance.h"
#include "container/column_store.h"
#include "container/record_draw.h"
#include "container/record_ops.h"
#include "container/record_registry.h"
#include "tarnlib.h"
#include "tests/support/test_window.h"

namespace {

using tarntest::TestParent;

constexpr int kId = 0x55;
constexpr COLORREF kBack = RGB(255, 255, 255);
// Strong blue against the white kBack, so reading one pixel is enough to tell whether the
// container filled the selection.
constexpr COLORREF kSelBack = RGB(0, 0, 160);

// What the parent saw of one WM_DRAWITEM, copied while it was sent.
struct SeenDraw {
    DRAWITEMSTRUCT item;
    OwnerDrawItemData data;
    // Read inside the callback, because a later look at the record could not show whether its
    // header was up to date during the send. It is 0 when the block carries no record.
    DWORD recordFlags;  // the record's header as the parent read it
    WPARAM wParam;
};

// Builds a container instance by hand around an ordinary STATIC window, so the drawing and
// measuring functions can be called directly, with no container window procedure in between. One
// record is inserted for each test, and the parent's answer handler logs every WM_DRAWITEM in
// seen.
class RecordDraw : public testing::Test {
protected:
    void SetUp() override {
        window = tarntest::CreateControl("STATIC", WS_VISIBLE, 10, 10, 200, 100, parent.hwnd(), kId);
        // Zeroed memory stands for an empty container: the fields not set below, such as the font
        // and the icon size, stay null or 0. No constructor runs, so TearDown releases the
        // contents itself and then uses std::free.
        self = static_cast<ContainerInstance*>(std::calloc(1, sizeof(ContainerInstance)));
        self->window = window;
        self->textColor = RGB(0, 0, 0);
        self->backColor = kBack;
        self->selTextColor = RGB(255, 255, 255);
        self->selBackColor = kSelBack;
        self->info.viewFlags = CTV_ICON | CTV_DRAWICONS;
        HDC dc = GetDC(window);
        // Fills the metrics that the tests later use as lineHeight, so it has to run before any of
        // them.
        MeasureContainerFontWidths(self, dc);
        ReleaseDC(window, dc);
        record = AllocateRecords(0, 1, false);
        record->iconText = const_cast<char*>("Budget");
        InsertRequest request{record, sizeof(RecordInsertInfo), kQueryEnd, nullptr, 0, 0, 1};
        InsertOutcome outcome;
        ASSERT_TRUE(InsertRecords(self->records, StoreRules{}, request, nullptr, outcome));
        node = outcome.firstNew;
        // The order inside matters: the block is copied first, then the context is altered, then
        // onDraw runs. An onDraw that removes the records therefore cannot spoil what was logged.
        // Other messages return false and are left to the parent's usual handling.
        parent.answer = [this](UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
            if (message != WM_DRAWITEM) return false;
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            const auto* data = reinterpret_cast<const OwnerDrawItemData*>(item->itemData);
            seen.push_back({*item, *data, data->record ? data->record->flags : 0, wParam});
            SetTextColor(item->hDC, RGB(1, 2, 3));  // the container restores its context
            if (onDraw) onDraw();
            result = answer;
            return true;
        };
    }
    void TearDown() override {
        // The stores and caches hang off self, so they are released before self is freed. A test
        // that has already removed and freed the record leaves an empty store here.
        RemoveAllRecords(self->records, true);
        ReleaseRecordStore(self->records);
        FreeIconCaches(self);
        std::free(self);
        DestroyWindow(window);
    }

    TestParent parent;
    HWND window = nullptr;
    ContainerInstance* self = nullptr;
    RecordHeader* record = nullptr;
    // The container's own entry for record, holding its state flags and measured text box. It goes
    // stale once the records are removed, and a new insertion yields a new node.
    RecordNode* node = nullptr;
    std::vector<SeenDraw> seen;
    LRESULT answer = 0;
    // Runs in the middle of the send, which lets a test change the container while the drawing
    // code is still waiting for its answer.
    std::function<void()> onDraw;
};

TEST_F(RecordDraw, TheParentGetsTheBlockWithTheHeaderRefreshed) {
    // The node says selected while the header says nothing, so CTE_SELECTED in the parent's copy
    // can only have been carried over from the node just before the send.
    node->flags |= kRecordSelected;
    record->flags = 0;
    HDC dc = GetDC(window);
    // Differs from the RGB(1, 2, 3) the handler sets, so reading this color back afterwards proves
    // a restore.
    SetTextColor(dc, RGB(9, 9, 9));
    const RECT rect{4, 5, 60, 30};
    const OwnerAnswer declined = SendOwnerDraw(self, window, dc, CTX_TEXT, rect, node, nullptr);
    EXPECT_FALSE(declined.drawn);
    EXPECT_FALSE(declined.gone);
    ASSERT_EQ(seen.size(), 1u);
    const SeenDraw& s = seen[0];
    EXPECT_EQ(s.wParam, static_cast<WPARAM>(kId));
    EXPECT_EQ(s.item.CtlType, static_cast<UINT>(TARN_ODT_CONTAINER));
    EXPECT_EQ(s.item.CtlID, static_cast<UINT>(kId));
    EXPECT_EQ(s.item.itemID, static_cast<UINT>(CTX_TEXT));
    EXPECT_EQ(s.item.itemAction, 0u);
    EXPECT_EQ(s.item.itemState, 0u);
    EXPECT_EQ(s.item.hwndItem, window);
    EXPECT_EQ(s.item.hDC, dc);
    EXPECT_TRUE(EqualRect(&s.item.rcItem, &rect));
    EXPECT_EQ(s.data.record, reinterpret_cast<ContainerRecord*>(record));
    EXPECT_EQ(s.data.column, nullptr);
    EXPECT_EQ(s.recordFlags & CTE_SELECTED, static_cast<DWORD>(CTE_SELECTED)) << "header refreshed before the send";
    EXPECT_EQ(GetTextColor(dc), RGB(9, 9, 9)) << "the owner's changes to the context are undone";

    answer = 1;
    EXPECT_TRUE(SendOwnerDraw(self, window, dc, 0, rect, nullptr, nullptr).drawn);
    EXPECT_EQ(seen.back().data.record, nullptr) << "a column title has no record";
    ReleaseDC(window, dc);
}

TEST_F(RecordDraw, ANonzeroAnswerSuppressesOurDrawing) {
    self->info.viewFlags |= CTV_OWNERDRAW;
    node->flags |= kRecordSelected;
    HDC dc = GetDC(window);
    const RECT rect{10, 10, 110, 10 + self->metrics.lineHeight};
    {
        // Paints the whole 200 by 100 window white first, so that blue found at the probed pixel
        // must come from the calls below.
        HBRUSH brush = CreateSolidBrush(kBack);
        RECT all{0, 0, 200, 100};
        FillRect(dc, &all, brush);
        DeleteObject(brush);
    }
    answer = 1;
    // The result is true here and also after the declined draw below: it tells the caller that
    // drawing may go on, not who painted the part. The probe at (12, 12) lies just inside the
    // rectangle that starts at (10, 10).
    EXPECT_TRUE(DrawRecordTextPart(self, dc, node, kPartText, rect, rect));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].item.itemID, static_cast<UINT>(CTX_TEXT));
    EXPECT_NE(GetPixel(dc, 12, 12), kSelBack) << "the owner drew it: no selection fill of ours";

    answer = 0;
    EXPECT_TRUE(DrawRecordTextPart(self, dc, node, kPartText, rect, rect));
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(GetPixel(dc, 12, 12), kSelBack) << "declined: the container draws the selected text";
    ReleaseDC(window, dc);
}

TEST_F(RecordDraw, AParentThatRemovesEveryRecordOrTheContainerStopsTheDrawing) {
    self->info.viewFlags |= CTV_OWNERDRAW;
    HDC dc = GetDC(window);
    const RECT rect{10, 10, 110, 40};
    // Passing false keeps the record's memory, so it can still be looked up afterwards and
    // inserted again.
    onDraw = [this] { RemoveAllRecords(self->records, false); };
    // The node passed in no longer exists when the parent returns. The false result is what stops
    // the caller from using it for further parts.
    EXPECT_FALSE(DrawRecordTextPart(self, dc, node, kPartText | kPartShowFrame, rect, rect));
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(NodeOf(self->records, record), nullptr);

    // Again with the record back, the container going away meanwhile.
    InsertRequest request{record, sizeof(RecordInsertInfo), kQueryEnd, nullptr, 0, 0, 1};
    InsertOutcome outcome;
    ASSERT_TRUE(InsertRecords(self->records, StoreRules{}, request, nullptr, outcome));
    // Only the flag is set. The window and the instance stay in place, so the test can go on using
    // self after the send.
    onDraw = [this] { self->destroyed = true; };
    // The second insertion made a new node, so outcome.firstNew is passed and not the fixture's
    // stale node.
    const OwnerAnswer answerSeen = SendOwnerDraw(self, window, dc, CTX_ICON, rect, outcome.firstNew, nullptr);
    EXPECT_TRUE(answerSeen.gone);
    self->destroyed = false;
    ReleaseDC(window, dc);
    // The record has to be out of the store before FreeRecords accepts it, and the store is then
    // empty for TearDown.
    RemoveAllRecords(self->records, false);
    EXPECT_TRUE(FreeRecords(&record, 1));
}

TEST_F(RecordDraw, NewRecordsAreMeasuredForTheViewAndTheDetailRow) {
    // Icon view: the icon text, never narrower than the icon plus 3.
    MeasureInsertedTexts(self, node, 1);
    EXPECT_EQ(node->textBoxHeight, self->metrics.lineHeight);
    // Taking off the 3 leaves 32 for the icon, although info.iconWidth is still 0 at this point.
    EXPECT_GE(node->textBoxWidth, 35);
    self->info.viewFlags = CTV_NAME;
    // The carriage return and line feed count as one break: two lines, so twice lineHeight.
    record->name = const_cast<char*>("two\r\nlines");
    MeasureInsertedTexts(self, node, 1);
    EXPECT_EQ(node->textBoxHeight, 2 * self->metrics.lineHeight);
    EXPECT_EQ(self->records.tallestRowHeight, 0) << "no columns, no row";

    // Columns: a string cell of three lines and a number; then a handle column 40 pixels high.
    ColumnDescriptor* first = AllocColumns(2);
    ASSERT_NE(first, nullptr);
    first->dataFlags = kColumnString;
    // A column finds its cell by byte offset from the start of the record header; for a string
    // column the field there is a char pointer.
    first->dataOffset = offsetof(RecordHeader, text);
    first->nextColumn->dataFlags = kColumnNumber;
    first->nextColumn->dataOffset = offsetof(RecordHeader, x);
    record->text = const_cast<char*>("a\nb\nc");
    ColumnInsertBlock insert{kColumnInsertBlockSize, kColumnEnd, 0, 2, 0};
    // The result is the number of columns now in the store, which is why the single handle column
    // further down gives 3.
    ASSERT_EQ(InsertColumns(self->columns, first, &insert, false, ColumnIconHooks{}), 2u);
    MeasureInsertedTexts(self, node, 1);
    // The row takes its tallest cell: the string has three lines, "a", "b" and "c".
    EXPECT_EQ(self->records.tallestRowHeight, 3 * self->metrics.lineHeight);

    self->info.iconWidth = 40;
    self->info.iconHeight = 40;
    ColumnDescriptor* handle = AllocColumns(1);
    handle->dataFlags = kColumnHandle;
    handle->dataOffset = offsetof(RecordHeader, icon);
    ColumnInsertBlock one{kColumnInsertBlockSize, kColumnEnd, 0, 1, 0};
    ASSERT_EQ(InsertColumns(self->columns, handle, &one, false, ColumnIconHooks{}), 3u);
    // Cleared so that the value checked next must come from the measure that follows.
    self->records.tallestRowHeight = 0;
    MeasureInsertedTexts(self, node, 1);
    // Either cell can win, depending on the font: a lineHeight of 13 gives 39 and the icon's 40
    // decides, while 16 gives 48 and the text decides.
    EXPECT_EQ(self->records.tallestRowHeight, std::max(40, 3 * self->metrics.lineHeight));

    node->flags |= kRecordFiltered;
    self->records.tallestRowHeight = 0;
    MeasureInsertedTexts(self, node, 1);
    EXPECT_EQ(self->records.tallestRowHeight, 0) << "a filtered record has no row";
    // TearDown does not release columns, so the test does it here.
    DestroyColumns(self->columns, ColumnIconHooks{});
}

// New texts are summed from the font's advance table when it is exact; otherwise each line is
// measured by GDI with the container's font selected. Both agree with a measure on a context
// that has the font.
TEST_F(RecordDraw, NewTextsAreMeasuredWithTheContainersFontFromTheTableOrThroughGdi) {
    HFONT font = CreateFontA(-30, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    ASSERT_NE(font, nullptr);
    self->font = font;
    self->info.viewFlags = CTV_NAME;
    record->name = const_cast<char*>("Budget for\r\nWide Travel");
    HDC dc = GetDC(window);
    HGDIOBJ old = SelectObject(dc, font);
    MeasureContainerFontWidths(self, dc);
    // A saved copy, because the second case overwrites the live table and each case starts again
    // from this one.
    const tarn::container::AdvanceTable table = self->metrics.advances;
    struct Case {
        const char* what;
        bool exact;
    };
    for (const Case& c : {Case{"the font's own table", table.exact}, Case{"a table GDI must stand in for", false}}) {
        self->metrics.advances = table;
        self->metrics.advances.exact = c.exact;
        // Makes a wrong use of the table obvious: the longer line, "Wide Travel", has 11
        // characters and would sum to 11, far below the 120 checked at the end.
        if (!c.exact) std::fill(std::begin(self->metrics.advances.advance), std::end(self->metrics.advances.advance), 1);
        tarn::container::TextSize want{0, 0};
        ASSERT_TRUE(MeasureContainerText(self, dc, record->name, tarn::container::kMeasureEmptyLine, 0, want));
        node->textBoxWidth = node->textBoxHeight = 0;
        // No device context is passed, so the function has to bring the container's font into play
        // by itself.
        MeasureInsertedTexts(self, node, 1);
        EXPECT_EQ(node->textBoxWidth, want.width) << c.what;
        EXPECT_EQ(node->textBoxHeight, want.height) << c.what;
        EXPECT_GT(node->textBoxWidth, 120) << c.what << ": the 30-pixel font, not the system font";
    }
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    // Cleared before the font is deleted, so the instance does not carry a dead handle into
    // TearDown. The font was also deselected from the context first, as GDI requires before
    // deleting it.
    self->font = nullptr;
    DeleteObject(font);
}

}  // namespace
