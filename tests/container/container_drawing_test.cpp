// The container's drawing through its public messages under Wine: the background hand-off to a
// window procedure in front of the container (what it is given, a nonzero answer suppressing the
// fill, a container destroyed meanwhile), and the icon caches' stretched images counted as live
// GDI objects over insertion, removal, drawing-mode changes and destruction.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <vector>

#include "tarnlib.h"
#include "tests/container/container_fixture.h"
#include "tests/support/test_window.h"

namespace {

// Tests drive one container window by messages and judge it from outside, by pixels and by GDI
// object counts. The background tests put a static spy in front of the container's window
// procedure, force a synchronous paint, then read what the spy recorded. The icon tests note a
// baseline count, insert, change or remove records and columns, and compare the surplus with two
// objects per distinct stretched icon. The order matters: the source icons exist before the
// baseline is taken, and they are destroyed only after the test body has let go of its container.
constexpr COLORREF kBack = RGB(30, 160, 90);
// Differs from kBack, so a single pixel tells whether the spy or the container filled the
// background.
constexpr COLORREF kOwnerPaint = RGB(200, 0, 200);

// The shared container fixture, with the drawing tests' own steps.
struct Container : tarntest::ContainerBox {
    // The base constructor has already created the window and applied viewFlags. Pumping here
    // handles the messages still queued from the setup, before a test installs a spy or takes a
    // baseline.
    explicit Container(DWORD viewFlags = 0) : ContainerBox(0, viewFlags) {
        Send(CTM_SETCOLOR, 1, kBack);
        tarntest::PumpMessages();
    }
    LRESULT SetIconSize(LONG cx, LONG cy) const {
        ContainerInfo info{};
        info.size = sizeof info;
        info.iconWidth = cx;
        info.iconHeight = cy;
        return Send(CTM_SETINFO, reinterpret_cast<WPARAM>(&info), CTI_ICONSIZE);
    }
    // Records with no name, chained, not inserted.
    ContainerRecord* Blank(WORD count, WPARAM extra = 0) const {
        // wParam carries the extra bytes wanted per record and lParam the number of records.
        // Unlike Alloc(), this does not add the records to `all`, so R() cannot find them.
        return reinterpret_cast<ContainerRecord*>(Send(CTM_ALLOCRECORDS, extra, count));
    }
    LRESULT RemoveOne(ContainerRecord* record, DWORD flags = 0) const { return Remove({record}, flags); }
    // A null array with a count of 0 stands for every record.
    LRESULT RemoveAll(DWORD flags = 0) const { return Send(CTM_REMOVERECORDS, 0, MAKELPARAM(0, flags)); }
    void Repaint() const {
        // InvalidateRect only marks the area, while UpdateWindow sends WM_PAINT straight to the
        // window procedure. The paint, and any call into the spy, is therefore over when Repaint
        // returns.
        InvalidateRect(window, nullptr, TRUE);
        UpdateWindow(window);
    }
};

// ---- background ----

// A window procedure in front of the container that sees CTM_PAINTBACKGROUND.
struct BackgroundSpy {
    // The state is static because Windows calls Proc without an object pointer. Only one window
    // can be spied on at a time.
    static inline WNDPROC original = nullptr;
    // Holds copies, because the sender's block is used only during the send. The copied dc may be
    // compared later but not drawn with.
    static inline std::vector<BackgroundPaintInfo> seen;
    static inline LRESULT answer = 0;
    static inline bool destroyOnPaint = false;

    // Handles CTM_PAINTBACKGROUND entirely by itself, so the container's own handler never sees it
    // while the spy is installed. Everything else is passed on.
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == CTM_PAINTBACKGROUND) {
            const auto* info = reinterpret_cast<const BackgroundPaintInfo*>(wParam);
            // A direct send with a zero wParam only asks for the answer, so nothing is recorded or
            // drawn.
            if (!info) return answer;
            seen.push_back(*info);
            if (destroyOnPaint) {
                // The copy was stored beforehand, and the function returns at once, because the
                // window being painted no longer exists after this call.
                DestroyWindow(window);
                return 0;
            }
            // Painting in a colour of its own shows that a nonzero answer is respected: had the
            // container filled afterwards, kBack would cover it.
            if (answer) {
                HBRUSH brush = CreateSolidBrush(kOwnerPaint);
                FillRect(info->dc, &info->area, brush);
                DeleteObject(brush);
            }
            return answer;
        }
        // A procedure obtained from SetWindowLongPtrA may be a special handle and not a plain
        // address, so it has to be called through CallWindowProcA.
        return CallWindowProcA(original, window, message, wParam, lParam);
    }
    // Clears what an earlier test left in the static state before installing Proc, since messages
    // can reach Proc from then on. The saved procedure is not put back here; a test that needs the
    // container's own answers restores it.
    explicit BackgroundSpy(HWND window) {
        seen.clear();
        answer = 0;
        destroyOnPaint = false;
        original = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
    }
};

TEST(Background, OfferedOnlyUnderOwnerBackground) {
    Container c;
    BackgroundSpy spy(c.window);
    c.Repaint();
    EXPECT_TRUE(BackgroundSpy::seen.empty());
    EXPECT_EQ(tarntest::CapturePixels(c.window).At(50, 50), kBack);

    ASSERT_EQ(c.SetView(CTV_ICON | CTV_OWNERBACKGROUND), 1);
    // Drops any offer made during the view change, so the count of 1 below belongs to the Repaint
    // alone.
    BackgroundSpy::seen.clear();
    c.Repaint();
    ASSERT_EQ(BackgroundSpy::seen.size(), 1u);
    // Refers into the vector, and a further paint may push an element and move the storage. All
    // reads through `info` therefore come before the next capture or repaint.
    const BackgroundPaintInfo& info = BackgroundSpy::seen[0];
    EXPECT_EQ(info.window, c.window);
    EXPECT_EQ(info.windowId, static_cast<DWORD>(tarntest::kContainerId));
    RECT client{};
    GetClientRect(c.window, &client);
    EXPECT_TRUE(EqualRect(&info.area, &client));
    EXPECT_NE(info.dc, nullptr);
    EXPECT_EQ(tarntest::CapturePixels(c.window).At(50, 50), kBack) << "an answer of 0 leaves the fill to the container";

    BackgroundSpy::answer = 1;
    c.Repaint();
    EXPECT_EQ(tarntest::CapturePixels(c.window).At(50, 50), kOwnerPaint) << "a nonzero answer suppresses the fill";
    EXPECT_EQ(c.Send(CTM_PAINTBACKGROUND, 0, 0), 1) << "the spy answers in front of the container";
    // With the original procedure back in place, the same message now reaches the container, which
    // answers 0 where the spy answered 1.
    SetWindowLongPtrA(c.window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(BackgroundSpy::original));
    EXPECT_EQ(c.Send(CTM_PAINTBACKGROUND, 0, 0), 0) << "the container's own answer";
}

// The window is destroyed inside its own WM_PAINT, so the container's paint code resumes after the
// offer with its window gone. The fixture's destructor checks IsWindow, so it does not destroy the
// window a second time.
TEST(Background, ContainerDestroyedWhileThePaintIsOffered) {
    Container c(CTV_ICON | CTV_OWNERBACKGROUND);
    BackgroundSpy spy(c.window);
    BackgroundSpy::destroyOnPaint = true;
    c.Repaint();
    EXPECT_EQ(BackgroundSpy::seen.size(), 1u);
    EXPECT_FALSE(IsWindow(c.window));
    tarntest::PumpMessages();
}

// ---- icon caches, seen as live GDI objects ----

// A 32 x 32 colour icon of one colour.
HICON SolidIcon(COLORREF colour) {
    HDC screen = GetDC(nullptr);
    HBITMAP image = CreateCompatibleBitmap(screen, 32, 32);
    // Created without initial bits, so its content is undefined until the black fill below. Black
    // means 0 in the mask, which makes every pixel of the icon opaque.
    HBITMAP mask = CreateBitmap(32, 32, 1, 1, nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, image);
    RECT all{0, 0, 32, 32};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    SelectObject(dc, mask);
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // Takes the mask out of the DC; the image already left it when the mask was selected. A bitmap
    // still selected into a DC should not be handed to CreateIconIndirect or deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    ICONINFO info{TRUE, 0, 0, mask, image};
    HICON icon = CreateIconIndirect(&info);
    // CreateIconIndirect copies both bitmaps, so the originals remain the caller's to delete.
    DeleteObject(image);
    DeleteObject(mask);
    return icon;
}

class IconCacheObjects : public testing::Test {
protected:
    void SetUp() override {
        for (COLORREF colour : {RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 200, 0)}) icons.push_back(SolidIcon(colour));
    }
    void TearDown() override {
        // Runs after the test body's locals are gone, so the icons outlive any container that used
        // them.
        for (HICON icon : icons) DestroyIcon(icon);
    }
    // Objects above the baseline; each distinct stretched icon holds two (mask and colour).
    int Extra() const { return tarntest::CountGdiObjects() - baseline; }

    std::vector<HICON> icons;
    // Extra() means nothing until the test has set this, just before the first step it measures.
    int baseline = 0;
};

TEST_F(IconCacheObjects, StretchedOncePerIconAndFreedWithTheLastUser) {
    Container c;
    ASSERT_EQ(c.SetIconSize(20, 20), 1);
    // The system keeps objects of its own from the first record the process draws: one is drawn
    // and removed before the count starts.
    ContainerRecord* warm = c.Blank(1);
    warm->icon = icons[0];
    warm->iconText = const_cast<char*>("warm");
    ASSERT_EQ(c.Insert(warm, 1), 1);
    tarntest::PumpMessages();
    ASSERT_EQ(c.RemoveOne(warm), 0);
    tarntest::PumpMessages();
    // Removal without CTR_FREE leaves the record allocated, so it is freed separately through an
    // array of record pointers.
    ContainerRecord* warmList[] = {warm};
    ASSERT_EQ(c.Send(CTM_FREERECORDS, reinterpret_cast<WPARAM>(warmList), 1), 1);
    baseline = tarntest::CountGdiObjects();
    ContainerRecord* first = c.Blank(3);
    ContainerRecord* second = first->nextRecord;
    ContainerRecord* third = second->nextRecord;
    first->icon = icons[0];
    second->icon = icons[0];
    third->icon = icons[1];
    third->miniIcon = icons[2];
    ASSERT_EQ(c.Insert(first, 3), 3);
    // Two shared icons stretched; without CTV_MINI the mini icon keeps the system size.
    EXPECT_EQ(Extra(), 4);

    second->icon = icons[2];  // the client changes a field: removal releases what was registered
    // What was registered for this record is icons[0], which `first` still uses, so the count
    // stays at 4. Releasing by the current field would look for icons[2] instead.
    EXPECT_EQ(c.RemoveOne(second), 2);
    EXPECT_EQ(Extra(), 4);
    // The last user of icons[0] goes: 4 - 2 leaves the pair for icons[1].
    EXPECT_EQ(c.RemoveOne(first), 1);
    EXPECT_EQ(Extra(), 2);
    EXPECT_EQ(c.RemoveOne(third), 0);
    EXPECT_EQ(Extra(), 0);
    ContainerRecord* all[] = {first, second, third};
    EXPECT_EQ(c.Send(CTM_FREERECORDS, reinterpret_cast<WPARAM>(all), 3), 1);
}

TEST_F(IconCacheObjects, DrawingModeChildrenAndDestruction) {
    // Held by pointer so the test can destroy the container midway and still count afterwards.
    auto c = std::make_unique<Container>();
    ASSERT_EQ(c->SetIconSize(24, 24), 1);
    baseline = tarntest::CountGdiObjects();
    ContainerRecord* top = c->Blank(1);
    ContainerRecord* child = c->Blank(1);
    top->icon = icons[0];
    child->icon = icons[1];
    ASSERT_EQ(c->Insert(top, 1), 1);
    ASSERT_EQ(c->Insert(child, 1, CTQ_END, top), 1) << "a child inserted outside the tree view";
    EXPECT_EQ(Extra(), 4);

    ASSERT_EQ(c->SetView(CTV_ICON | CTV_DRAWBITMAPS), 1);
    EXPECT_EQ(Extra(), 0) << "bitmaps drawn: no icon kept";
    ASSERT_EQ(c->SetView(CTV_ICON | CTV_DRAWICONS), 1);
    EXPECT_EQ(Extra(), 4) << "icons drawn again: registered again";
    // Setting the same mode again must not register the icons a second time, or later removals
    // would leave users behind.
    ASSERT_EQ(c->SetView(CTV_ICON | CTV_DRAWICONS), 1);
    EXPECT_EQ(Extra(), 4);

    EXPECT_EQ(c->RemoveOne(top), 0) << "the child goes with its parent";
    EXPECT_EQ(Extra(), 0);

    ContainerRecord* again = c->Blank(2);
    again->icon = icons[2];
    again->nextRecord->icon = icons[0];
    ASSERT_EQ(c->Insert(again, 2), 2);
    EXPECT_EQ(Extra(), 4);
    c.reset();  // destroyed with records inside
    EXPECT_EQ(Extra(), 0);
}

TEST_F(IconCacheObjects, SystemSizeNeedsNoStretchedImages) {
    Container c;
    baseline = tarntest::CountGdiObjects();
    ContainerRecord* first = c.Blank(2);
    first->icon = icons[0];
    first->nextRecord->icon = icons[1];
    ASSERT_EQ(c.Insert(first, 2), 2);
    EXPECT_EQ(Extra(), 0);
    // The two 32 x 32 icons now need stretched copies, 2 x 2 = 4 objects; going back to 32 x 32
    // drops them again.
    ASSERT_EQ(c.SetIconSize(16, 16), 1);
    EXPECT_EQ(Extra(), 4) << "a new icon size stretches every entry again";
    ASSERT_EQ(c.SetIconSize(32, 32), 1);
    EXPECT_EQ(Extra(), 0);
    c.RemoveAll(CTR_FREE);
}

TEST_F(IconCacheObjects, HandleColumnsRegisterTheirTitlesAndTheirCells) {
    Container c;
    ASSERT_EQ(c.SetIconSize(20, 20), 1);
    baseline = tarntest::CountGdiObjects();
    // Records with extra bytes holding a cell's icon right after the header.
    auto* first = reinterpret_cast<ContainerRecord*>(c.Send(CTM_ALLOCRECORDS, sizeof(HICON), 2));
    ASSERT_NE(first, nullptr);
    // The client's extra bytes start CT_RECORDSIZE bytes after the start of the record.
    auto cell = [](ContainerRecord* r) { return reinterpret_cast<HICON*>(reinterpret_cast<BYTE*>(r) + CT_RECORDSIZE); };
    *cell(first) = icons[0];
    *cell(first->nextRecord) = icons[1];
    ASSERT_EQ(c.Insert(first, 2), 2);
    // The handles lie in the extra bytes, but no column points at them yet, so nothing is
    // registered.
    EXPECT_EQ(Extra(), 0);

    // Inserts one column whose title is always icons[2] and whose cells are read as icon handles
    // at `offset` bytes from the start of each record.
    auto insertColumn = [&](DWORD offset) {
        auto* column = reinterpret_cast<ColumnInfo*>(c.Send(CTM_ALLOCCOLUMNS, 1));
        column->dataFlags = CTC_HANDLE;
        column->titleFlags = CTC_HANDLE;
        column->titleData = icons[2];
        column->dataOffset = offset;
        ColumnInsertInfo info{sizeof info, CTQ_END, 0, 1, 0};
        EXPECT_EQ(c.Send(CTM_INSERTCOLUMNS, reinterpret_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&info)), 1);
        return column;
    };
    ColumnInfo* column = insertColumn(CT_RECORDSIZE);
    EXPECT_EQ(Extra(), 6) << "two cell icons and the title icon";

    auto* later = reinterpret_cast<ContainerRecord*>(c.Send(CTM_ALLOCRECORDS, sizeof(HICON), 1));
    *cell(later) = icons[0];
    ASSERT_EQ(c.Insert(later, 1), 3);
    EXPECT_EQ(Extra(), 6) << "a later record shares the entry of its cell's icon";
    *cell(later) = nullptr;  // changed in place: its removal still releases what it registered
    // `later` registered icons[0] at insertion, and `first` still shares it, so the pair goes only
    // with the next removal: 6 - 2 = 4.
    EXPECT_EQ(c.RemoveOne(later), 2);
    EXPECT_EQ(c.RemoveOne(first), 1);
    EXPECT_EQ(Extra(), 4) << "icons[0] gone with its last user; icons[1] and the title stay";

    EXPECT_EQ(c.Send(CTM_REMOVECOLUMNS, reinterpret_cast<WPARAM>(&column), MAKELPARAM(1, CTR_FREE)), 0);
    EXPECT_EQ(Extra(), 0) << "the column takes its title and its cells with it";

    // A cell that would straddle the end of the block is not read.
    ColumnInfo* straddling = insertColumn(CT_RECORDSIZE + 2);
    // Each record has sizeof(HICON) extra bytes, so a handle read 2 bytes in would end 2 bytes
    // past the block. Only the title's pair is counted.
    EXPECT_EQ(Extra(), 2) << "the title alone";
    EXPECT_EQ(c.Send(CTM_REMOVECOLUMNS, reinterpret_cast<WPARAM>(&straddling), MAKELPARAM(1, CTR_FREE)), 0);
    EXPECT_EQ(Extra(), 0);
    c.RemoveAll(CTR_FREE);
    // These two were removed without CTR_FREE and are still allocated; the record between them was
    // freed by RemoveAll.
    ContainerRecord* rest[] = {first, later};
    EXPECT_EQ(c.Send(CTM_FREERECORDS, reinterpret_cast<WPARAM>(rest), 2), 1);
}

TEST_F(IconCacheObjects, ReReadingARecordRegistersWhatItShowsNow) {
    Container c;
    ASSERT_EQ(c.SetIconSize(20, 20), 1);
    baseline = tarntest::CountGdiObjects();
    ContainerRecord* first = c.Blank(2);
    ContainerRecord* second = first->nextRecord;
    first->icon = icons[0];
    second->icon = icons[1];
    ASSERT_EQ(c.Insert(first, 2), 2);
    EXPECT_EQ(Extra(), 4);
    second->icon = icons[0];
    // Only `second` is read again. It moves from icons[1] to icons[0], which `first` already
    // holds, so one pair remains.
    EXPECT_EQ(c.Send(CTM_INVALIDATERECORD, reinterpret_cast<WPARAM>(&second), MAKELPARAM(1, CTU_KEEPTEXT)), 1);
    EXPECT_EQ(Extra(), 2) << "icons[1] has no user left";
    first->icon = icons[2];
    second->icon = icons[2];
    EXPECT_EQ(c.Send(CTM_INVALIDATERECORD, 0, 0), 1) << "every record";
    EXPECT_EQ(Extra(), 2) << "icons[0] went, icons[2] came";
    EXPECT_EQ(c.RemoveAll(CTR_FREE), 0);
    EXPECT_EQ(Extra(), 0);
}

TEST_F(IconCacheObjects, BalancedOverManyContainerLifetimes) {
    // Taken once, before any container exists, so objects left by one cycle would show in the
    // check that ends it.
    baseline = tarntest::CountGdiObjects();
    for (int cycle = 0; cycle < 40; ++cycle) {
        auto c = std::make_unique<Container>(cycle % 2 ? CTV_ICON | CTV_MINI | CTV_DRAWICONS : CTV_ICON);
        ASSERT_EQ(c->SetIconSize(24, 24), 1);
        ContainerRecord* first = c->Blank(10, sizeof(HICON));
        int i = 0;
        for (ContainerRecord* r = first; r; r = r->nextRecord, ++i) {
            // The three choices are shifted by one: record 0 uses icons 0, 1 and 2 as icon, mini
            // icon and cell, record 1 uses 1, 2 and 0. Each handle thus serves in all three roles.
            r->icon = icons[i % 3];
            r->miniIcon = icons[(i + 1) % 3];
            *reinterpret_cast<HICON*>(reinterpret_cast<BYTE*>(r) + CT_RECORDSIZE) = icons[(i + 2) % 3];
        }
        ASSERT_EQ(c->Insert(first, 10), 10);
        auto* column = reinterpret_cast<ColumnInfo*>(c->Send(CTM_ALLOCCOLUMNS, 1));
        column->dataFlags = CTC_HANDLE;
        column->dataOffset = CT_RECORDSIZE;
        ColumnInsertInfo info{sizeof info, CTQ_END, 0, 1, 0};
        ASSERT_EQ(c->Send(CTM_INSERTCOLUMNS, reinterpret_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&info)), 1);
        ASSERT_GT(Extra(), 0);
        c->Repaint();
        ASSERT_EQ(c->RemoveOne(first->nextRecord, CTR_FREE), 9);
        // Cycles 0, 3, 6 and so on switch to bitmaps first, so containers are destroyed both after
        // and without that change, from even and odd cycles' views alike.
        if (cycle % 3 == 0) {
            ASSERT_EQ(c->SetView(CTV_ICON | CTV_DRAWBITMAPS), 1);
        }
        c.reset();  // destroyed with records and the column inside
        ASSERT_EQ(Extra(), 0) << "cycle " << cycle;
    }
}

}  // namespace
