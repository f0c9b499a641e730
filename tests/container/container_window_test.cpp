// The container window under Wine: creation and its child windows, the settings block through
// CTM_QUERYINFO and CTM_SETINFO, the detail windows of the detail view, colours, fonts, focus
// notifications, painting in every view, scrolling, and the owner answer of a dialog parent.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tarnlib.h"
#include "tests/support/test_window.h"

namespace {

using tarntest::TestParent;

// Comes back in the low word of wParam when the container notifies its parent, which the focus
// test checks.
constexpr int kContainerId = 0x321;

class ContainerTest : public ::testing::Test {
protected:
    // Builds the parent and a visible container of 300 by 200 inside it. A failed ASSERT here
    // leaves this function but not the test that called it.
    void Create(DWORD style = 0, TestParent::Kind kind = TestParent::Kind::Window) {
        parent_ = std::make_unique<TestParent>(kind);
        container_ = tarntest::CreateControl(TARN_CONTAINER_CLASS, style | WS_VISIBLE, 10, 10, 300,
                                             200, parent_->hwnd(), kContainerId);
        ASSERT_NE(container_, nullptr);
        // Messages caused by creation are handled and the parent's record is then emptied, so a
        // test sees just what it causes itself.
        tarntest::PumpMessages();
        parent_->Clear();
    }
    void TearDown() override {
        // The container goes before its parent, because destroying the parent would destroy the
        // child too and leave a dead handle here. A test that destroys the container itself sets
        // the handle to null first.
        if (container_) DestroyWindow(container_);
        parent_.reset();
    }
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendMessageA(container_, message, wParam, lParam);
    }
    // Fills the block with 0xAB before asking, so a field the container fails to write shows up as
    // that pattern and not as a plausible zero. The answer must equal the full block size.
    ContainerInfo Query() {
        ContainerInfo info;
        std::memset(&info, 0xAB, sizeof info);
        EXPECT_EQ(Send(CTM_QUERYINFO, reinterpret_cast<WPARAM>(&info), sizeof info), LRESULT{sizeof info});
        return info;
    }
    // Returns the container's answer so that tests can expect 1 or 0. The mask names the view
    // flags alone, so the zeros in the other fields are not applied.
    LRESULT SetView(DWORD flags) {
        ContainerInfo info{};
        info.viewFlags = flags;
        return Send(CTM_SETINFO, reinterpret_cast<WPARAM>(&info), CTI_VIEWFLAGS);
    }
    // Null means that no direct child has this id, which is how the tests recognise a window that
    // was not created or is gone.
    HWND Child(int id) {
        HWND child = GetDlgItem(container_, id);
        return child && GetParent(child) == container_ ? child : nullptr;
    }
    std::string ClassOf(HWND window) {
        char name[64] = {0};
        GetClassNameA(window, name, sizeof name);
        return name;
    }
    // Validates everything, then reports whether the container asks to be painted.
    bool NeedsPaint() {
        // Asks without erasing and without validating, so a pending update stays pending and the
        // question can be repeated.
        RECT r;
        return GetUpdateRect(container_, &r, FALSE) != 0;
    }

    std::unique_ptr<TestParent> parent_;
    // Null as long as there is no container to destroy.
    HWND container_ = nullptr;
};

// Most fields start at zero or null. The exceptions are the view flags, a line spacing of 2, a
// tree line width of 1, and -1 for both the tree indent and the split bar.
TEST_F(ContainerTest, InitialSettingsFieldByField) {
    Create();
    const ContainerInfo info = Query();
    EXPECT_EQ(info.size, sizeof(ContainerInfo));  // 92 in the 32-bit build
    EXPECT_EQ(info.sortCompare, nullptr);
    EXPECT_EQ(info.splitColumn, nullptr);
    EXPECT_EQ(info.emphasisColumn, nullptr);
    EXPECT_EQ(info.title, nullptr);
    EXPECT_EQ(info.viewFlags, static_cast<DWORD>(CTV_ICON | CTV_DRAWICONS));
    EXPECT_EQ(info.originX, 0);
    EXPECT_EQ(info.originY, 0);
    EXPECT_EQ(info.delta, 0);
    EXPECT_EQ(info.recordCount, 0u);
    EXPECT_EQ(info.iconWidth, 0);
    EXPECT_EQ(info.iconHeight, 0);
    EXPECT_EQ(info.treeIconWidth, 0);
    EXPECT_EQ(info.treeIconHeight, 0);
    EXPECT_EQ(info.treeExpandedBitmap, nullptr);
    EXPECT_EQ(info.treeCollapsedBitmap, nullptr);
    EXPECT_EQ(info.treeExpandedIcon, nullptr);
    EXPECT_EQ(info.treeCollapsedIcon, nullptr);
    EXPECT_EQ(info.lineSpacing, 2);
    EXPECT_EQ(info.treeIndent, -1);
    EXPECT_EQ(info.treeLineWidth, 1);
    EXPECT_EQ(info.columnCount, 0u);
    EXPECT_EQ(info.splitBarX, -1);
    EXPECT_EQ(Send(WM_GETDLGCODE), 0x81);
    // Zero means that no font has been set; the system font is then in use.
    EXPECT_EQ(Send(WM_GETFONT), 0);
}

TEST_F(ContainerTest, FourChildWindowsAtCreationAndNoDetailWindows) {
    Create();
    struct Row {
        int id;
        const char* className;
        // SBS_VERT for the vertical bar and zero for the rest, so the horizontal bar is also
        // checked for not being vertical.
        DWORD styleBit;
    };
    const Row rows[] = {
        {CTID_EDGE, TARN_CONTAINER_EDGE_CLASS, 0},
        {CTID_HSCROLL, "ScrollBar", 0},
        {CTID_TITLE, TARN_CONTAINER_TITLE_CLASS, 0},
        {CTID_VSCROLL, "ScrollBar", SBS_VERT},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        HWND child = Child(row.id);
        ASSERT_NE(child, nullptr);
        // Window class names are not case sensitive, and the system may report a different case
        // from the one used at creation.
        EXPECT_EQ(lstrcmpiA(ClassOf(child).c_str(), row.className), 0) << ClassOf(child);
        const DWORD style = static_cast<DWORD>(GetWindowLongA(child, GWL_STYLE));
        // All three bits have to be set together; one missing bit fails the comparison.
        EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS),
                  static_cast<DWORD>(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS));
        EXPECT_EQ(style & SBS_VERT, row.styleBit);
    }
    for (int id : {CTID_RIGHTHSCROLL, CTID_LEFTDETAIL, CTID_RIGHTDETAIL, CTID_LEFTCOLUMNTITLES,
                   CTID_RIGHTCOLUMNTITLES})
        EXPECT_EQ(Child(id), nullptr) << id;
}

// The low word of lParam limits the copy, up to the size of the block: 200 gives the full block,
// 20 gives 20 bytes, and 0x10014 gives 20 again because its high word is ignored.
TEST_F(ContainerTest, QueryInfoCopySizes) {
    Create();
    struct Case {
        LPARAM size;
        LRESULT copied;
    };
    constexpr LRESULT kSize = sizeof(ContainerInfo);  // 92 in the 32-bit build
    const Case cases[] = {{200, kSize}, {kSize, kSize}, {20, 20}, {0x10014, 20}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // As large as the biggest size asked for, so even a copy of all 200 bytes would stay
        // inside it and be found by the pattern check.
        unsigned char block[200];
        std::memset(block, 0xAB, sizeof block);
        EXPECT_EQ(Send(CTM_QUERYINFO, reinterpret_cast<WPARAM>(block), c.size), c.copied);
        // A full query supplies the expected bytes, so a short copy is proved to be the beginning
        // of the same block.
        ContainerInfo expected = Query();
        EXPECT_EQ(std::memcmp(block, &expected, static_cast<size_t>(c.copied)), 0);
        // Each byte after the reported count must still hold the fill pattern. The assertion stops
        // at the first one that was overwritten, to avoid up to 200 failures for one fault.
        for (size_t i = static_cast<size_t>(c.copied); i < sizeof block; ++i)
            ASSERT_EQ(block[i], 0xAB) << "byte " << i << " written";
    }
    // With no block to write to, the answer is 0 although the size is valid.
    EXPECT_EQ(Send(CTM_QUERYINFO, 0, kSize), 0);  // no block
}

TEST_F(ContainerTest, SetInfoWithoutABlockFails) {
    Create();
    // The mask is valid, so the missing block alone is the reason for the failure.
    EXPECT_EQ(Send(CTM_SETINFO, 0, CTI_VIEWFLAGS), 0);
    EXPECT_EQ(Query().viewFlags, static_cast<DWORD>(CTV_ICON | CTV_DRAWICONS));
}

// The values differ from the defaults and, apart from the zeros, from one another, so a field that
// is skipped or swapped with its neighbour does not pass unnoticed.
TEST_F(ContainerTest, EverySettableFieldRoundTrips) {
    Create();
    char title[] = "Documents";
    ContainerInfo in{};
    in.title = title;
    in.viewFlags = CTV_TEXT | CTV_FLOW | CTV_TITLE;
    // A negative origin must survive the trip with its sign.
    in.originX = -40;
    in.originY = 25;
    in.delta = 6;
    in.iconWidth = 24;
    in.iconHeight = 20;
    in.treeIconWidth = 9;
    in.treeIconHeight = 11;
    // These are made-up handle values that are compared and nothing more.
    in.treeExpandedBitmap = reinterpret_cast<HBITMAP>(0x1234);
    in.treeCollapsedBitmap = reinterpret_cast<HBITMAP>(0x5678);
    in.lineSpacing = 5;
    in.treeIndent = 14;
    in.treeLineWidth = 3;
    in.splitBarX = 90;
    in.recordCount = 77;  // read only
    in.columnCount = 66;  // read only
    // The mask has no bit for the two counts, so the 77 and 66 above cannot reach the container by
    // this route.
    const DWORD mask = CTI_TITLE | CTI_VIEWFLAGS | CTI_ORIGIN | CTI_DELTA | CTI_ICONSIZE |
                       CTI_TREEICONSIZE | CTI_TREEBITMAPS | CTI_LINESPACING | CTI_TREEINDENT |
                       CTI_TREELINEWIDTH | CTI_SPLITBAR;
    ASSERT_EQ(Send(CTM_SETINFO, reinterpret_cast<WPARAM>(&in), mask), 1);
    const ContainerInfo out = Query();
    // The pointers are compared, not the text: the container gives back the caller's own pointer.
    EXPECT_EQ(out.title, title);
    // Neither drawing bit was requested, so drawing icons is added to the stored flags.
    EXPECT_EQ(out.viewFlags, static_cast<DWORD>(CTV_TEXT | CTV_FLOW | CTV_TITLE | CTV_DRAWICONS));
    EXPECT_EQ(out.originX, -40);
    EXPECT_EQ(out.originY, 25);
    EXPECT_EQ(out.delta, 6);
    EXPECT_EQ(out.iconWidth, 24);
    EXPECT_EQ(out.iconHeight, 20);
    EXPECT_EQ(out.treeIconWidth, 9);
    EXPECT_EQ(out.treeIconHeight, 11);
    EXPECT_EQ(out.treeExpandedBitmap, in.treeExpandedBitmap);
    EXPECT_EQ(out.treeCollapsedBitmap, in.treeCollapsedBitmap);
    EXPECT_EQ(out.lineSpacing, 5);
    EXPECT_EQ(out.treeIndent, 14);
    EXPECT_EQ(out.treeLineWidth, 3);
    EXPECT_EQ(out.splitBarX, 90);
    // Nothing was inserted, so both counts still report 0 and not the values passed in.
    EXPECT_EQ(out.recordCount, 0u);
    EXPECT_EQ(out.columnCount, 0u);
}

TEST_F(ContainerTest, SetInfoFailingHalfWayKeepsTheEarlierSteps) {
    Create();
    char title[] = "Later";
    ContainerInfo in{};
    in.viewFlags = CTV_NAME | CTV_DRAWICONS;
    in.iconWidth = 32;
    in.iconHeight = -1;
    in.title = title;
    // One message carries all three settings. The view flags are applied first, the negative icon
    // height then fails the message, and the title that would follow is not stored.
    EXPECT_EQ(Send(CTM_SETINFO, reinterpret_cast<WPARAM>(&in), CTI_VIEWFLAGS | CTI_ICONSIZE | CTI_TITLE), 0);
    const ContainerInfo out = Query();
    EXPECT_EQ(out.viewFlags, static_cast<DWORD>(CTV_NAME | CTV_DRAWICONS));
    EXPECT_EQ(out.iconHeight, 0);
    EXPECT_EQ(out.title, nullptr);
    // Zero view flags change nothing.
    EXPECT_EQ(SetView(0), 0);
    // The view set by the partly failed message is still there, so the refused zero neither
    // cleared it nor fell back to the initial flags.
    EXPECT_EQ(Query().viewFlags, static_cast<DWORD>(CTV_NAME | CTV_DRAWICONS));
}

TEST_F(ContainerTest, DetailWindowsComeAndGoWithTheDetailView) {
    Create(CTS_MULTIPLESEL);  // the client's selection stands as inserted
    struct Row {
        int id;
        const char* className;
    };
    const Row rows[] = {
        {CTID_RIGHTHSCROLL, "ScrollBar"},
        {CTID_LEFTDETAIL, TARN_CONTAINER_LDETAIL_CLASS},
        {CTID_RIGHTDETAIL, TARN_CONTAINER_RDETAIL_CLASS},
        {CTID_LEFTCOLUMNTITLES, TARN_CONTAINER_LCOLTITLE_CLASS},
        {CTID_RIGHTCOLUMNTITLES, TARN_CONTAINER_RCOLTITLE_CLASS},
    };
    // Three records, the middle one selected by the client.
    auto* first = reinterpret_cast<ContainerRecord*>(Send(CTM_ALLOCRECORDS, 0, 3));
    ASSERT_NE(first, nullptr);
    constexpr DWORD kSelected = 0x1;  // the selected emphasis bit
    // Allocated records come linked through nextRecord, so this is the second of the three.
    first->nextRecord->flags = kSelected;
    RecordInsertInfo insert{};
    insert.cb = sizeof insert;
    insert.order = CTQ_END;
    insert.count = 3;
    ASSERT_EQ(Send(CTM_INSERTRECORDS, reinterpret_cast<WPARAM>(first),
                   reinterpret_cast<LPARAM>(&insert)),
              3);
    // Walks the records from the first and collects their flags. The size limit ends the walk
    // after three even if the chain were longer or closed on itself.
    auto flagsOfRecords = [&] {
        std::vector<DWORD> flags;
        EXPECT_EQ(Send(CTM_QUERYRECORDINFO, 0, 0), 1);
        for (ContainerRecord* r = first; r && flags.size() < 3; r = r->nextRecord)
            flags.push_back(r->flags);
        return flags;
    };
    // Taken after the insertion and before any view change, as the state that the switches below
    // have to preserve.
    const std::vector<DWORD> flagsBefore = flagsOfRecords();
    ASSERT_EQ(flagsBefore.size(), 3u);
    EXPECT_TRUE(flagsBefore[1] & kSelected);
    ASSERT_EQ(SetView(CTV_DETAIL | CTV_DRAWICONS), 1);
    std::vector<HWND> made;
    for (const Row& row : rows) {
        HWND child = Child(row.id);
        ASSERT_NE(child, nullptr) << row.id;
        EXPECT_EQ(lstrcmpiA(ClassOf(child).c_str(), row.className), 0) << ClassOf(child);
        // The handles are kept so that the next steps can tell the same windows from new ones with
        // the same ids.
        made.push_back(child);
    }
    // Staying in the detail view makes no second set.
    ASSERT_EQ(SetView(CTV_DETAIL | CTV_DRAWICONS | CTV_COLUMNTITLES), 1);
    // Equal handles prove that the windows were kept; a destroyed and recreated set would have the
    // right ids and classes too.
    for (size_t i = 0; i < made.size(); ++i) EXPECT_EQ(Child(rows[i].id), made[i]);
    ASSERT_EQ(SetView(CTV_ICON | CTV_DRAWICONS), 1);
    for (size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(Child(rows[i].id), nullptr) << rows[i].id;
        // The old handles must be dead, which rules out windows that were merely hidden or given
        // another id.
        EXPECT_FALSE(IsWindow(made[i]));
    }
    EXPECT_EQ(Query().recordCount, 3u);
    // Going to the detail view and back must not change the selection or any other record flag.
    EXPECT_EQ(flagsOfRecords(), flagsBefore);
    // Detail and icon together are the icon view: no detail windows.
    ASSERT_EQ(SetView(CTV_DETAIL | CTV_ICON), 1);
    EXPECT_EQ(Query().viewFlags, static_cast<DWORD>(CTV_ICON | CTV_DRAWICONS));
    EXPECT_EQ(Child(CTID_LEFTDETAIL), nullptr);
}

// Refuses the creation of every window of one class on this thread while it lives.
class RefuseClass {
public:
    // The class name is stored before the hook is set, so the hook procedure has a name to compare
    // from its first call. The string is not copied and must outlive the object.
    explicit RefuseClass(const char* className) {
        refused_ = className;
        hook_ = SetWindowsHookExA(WH_CBT, Hook, nullptr, GetCurrentThreadId());
    }
    ~RefuseClass() {
        // The hook is removed before the name is cleared, so no creation is checked against a name
        // that is gone.
        if (hook_) UnhookWindowsHookEx(hook_);
        refused_ = nullptr;
    }
    // Tests assert this first; without the hook nothing would be refused, and a failure they
    // expect could not happen.
    bool active() const { return hook_ != nullptr; }

private:
    // The system calls this while a window is being created, when its handle already exists and
    // its class can be read. A nonzero answer makes it destroy the window again, and the create
    // call returns null.
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HCBT_CREATEWND && refused_) {
            char name[64] = {0};
            GetClassNameA(reinterpret_cast<HWND>(wParam), name, sizeof name);
            if (lstrcmpiA(name, refused_) == 0) return 1;
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    // Static because a hook procedure receives no pointer to an object. Only one instance can
    // therefore be in use at a time on this thread.
    static inline const char* refused_ = nullptr;
    HHOOK hook_ = nullptr;
};

// A container that lacks one of its children is of no use, so its own creation has to fail as
// well. The fixture's handle stays null, and the cleanup then has just the parent to destroy.
TEST_F(ContainerTest, AFailedChildWindowFailsTheCreation) {
    parent_ = std::make_unique<TestParent>();
    for (const char* child : {TARN_CONTAINER_EDGE_CLASS, "ScrollBar", TARN_CONTAINER_TITLE_CLASS}) {
        SCOPED_TRACE(child);
        // Lives for one round of the loop, so each round refuses a single class.
        RefuseClass refuse(child);
        ASSERT_TRUE(refuse.active());
        HWND container = tarntest::CreateControl(TARN_CONTAINER_CLASS, WS_VISIBLE, 0, 0, 100, 100,
                                                 parent_->hwnd(), 5);
        EXPECT_EQ(container, nullptr);
        // A null result alone could hide a half-made container left under the parent; this search
        // shows that there is none.
        EXPECT_EQ(FindWindowExA(parent_->hwnd(), nullptr, TARN_CONTAINER_CLASS, nullptr), nullptr);
    }
}

TEST_F(ContainerTest, FailedDetailWindowsLeaveTheOldView) {
    Create();
    const DWORD before = Query().viewFlags;
    {
        // Refusing the last window means the others already exist when the failure comes, so the
        // checks below also prove that they are cleaned up.
        RefuseClass refuse(TARN_CONTAINER_RCOLTITLE_CLASS);  // the last of the five
        ASSERT_TRUE(refuse.active());
        EXPECT_EQ(SetView(CTV_DETAIL | CTV_DRAWICONS), 0);
    }
    EXPECT_EQ(Query().viewFlags, before);
    for (int id : {CTID_RIGHTHSCROLL, CTID_LEFTDETAIL, CTID_RIGHTDETAIL, CTID_LEFTCOLUMNTITLES,
                   CTID_RIGHTCOLUMNTITLES})
        EXPECT_EQ(Child(id), nullptr) << id;
    // Nothing is left half-made: the next switch works.
    ASSERT_EQ(SetView(CTV_DETAIL | CTV_DRAWICONS), 1);
    EXPECT_NE(Child(CTID_RIGHTCOLUMNTITLES), nullptr);
}

TEST_F(ContainerTest, ColumnsNotInTheContainerAreRefused) {
    // The refusal must not depend on the pointer-checking style, so the whole sequence runs
    // without it and with it.
    for (DWORD style : {0ul, static_cast<unsigned long>(CTS_CHECKPOINTERS)}) {
        SCOPED_TRACE(style);
        Create(style);
        auto* column = reinterpret_cast<ColumnInfo*>(Send(CTM_ALLOCCOLUMNS, 1));
        ASSERT_NE(column, nullptr);
        ContainerInfo in{};
        // The pointer is genuine, but the container does not list the column yet, and that is
        // enough to refuse it.
        in.splitColumn = column;  // allocated but not inserted
        EXPECT_EQ(Send(CTM_SETINFO, reinterpret_cast<WPARAM>(&in), CTI_SPLITCOLUMN), 0);
        in.splitColumn = nullptr;
        in.emphasisColumn = column;
        EXPECT_EQ(Send(CTM_SETINFO, reinterpret_cast<WPARAM>(&in), CTI_EMPHASISCOLUMN), 0);
        EXPECT_EQ(Query().emphasisColumn, nullptr);
        ColumnInsertInfo insert{};
        insert.cb = sizeof insert;
        insert.insertAfter = CTQ_END;
        insert.count = 1;
        // The answer is the number of columns in the container after the insertion.
        ASSERT_EQ(Send(CTM_INSERTCOLUMNS, reinterpret_cast<WPARAM>(column),
                       reinterpret_cast<LPARAM>(&insert)),
                  1);
        // The emphasis column still holds the same pointer from the refused attempt above, so both
        // settings now name an inserted column.
        in.splitColumn = column;
        EXPECT_EQ(Send(CTM_SETINFO, reinterpret_cast<WPARAM>(&in),
                       CTI_SPLITCOLUMN | CTI_EMPHASISCOLUMN),
                  1);
        const ContainerInfo out = Query();
        EXPECT_EQ(out.splitColumn, column);
        EXPECT_EQ(out.emphasisColumn, column);
        EXPECT_EQ(out.columnCount, 1u);
        // This has to happen before the next round, which overwrites the handle. Setting it to
        // null keeps the cleanup from destroying the window twice.
        DestroyWindow(container_);  // frees the inserted column
        container_ = nullptr;
    }
}

TEST_F(ContainerTest, ColoursSetQueryAndRepaint) {
    Create();
    const int systemColours[] = {COLOR_WINDOWTEXT, COLOR_WINDOW, COLOR_HIGHLIGHTTEXT,
                                 COLOR_HIGHLIGHT, COLOR_WINDOWFRAME};
    // Until a colour is set, each slot answers with the system colour at the same place in this
    // list.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(static_cast<COLORREF>(Send(CTM_QUERYCOLOR, i)), GetSysColor(systemColours[i])) << i;
    EXPECT_EQ(Send(CTM_QUERYCOLOR, 5), 0);
    tarntest::PumpMessages();
    // The checks below mean something only if no paint is waiting beforehand.
    ASSERT_FALSE(NeedsPaint());
    // An index above 4 is refused and repaints nothing.
    EXPECT_EQ(Send(CTM_SETCOLOR, 5, RGB(1, 2, 3)), 0);
    EXPECT_FALSE(NeedsPaint());
    // The background colour is painted at once.
    const COLORREF red = RGB(200, 30, 40);
    EXPECT_EQ(Send(CTM_SETCOLOR, CTCOLOR_BACK, red), 1);
    EXPECT_EQ(static_cast<COLORREF>(Send(CTM_QUERYCOLOR, CTCOLOR_BACK)), red);
    // Nothing is pending even though no messages were pumped, so the repaint took place inside the
    // call.
    EXPECT_FALSE(NeedsPaint());
    const tarntest::Pixels pixels = tarntest::CapturePixels(container_);
    // The pixel read next must lie inside the captured picture.
    ASSERT_GT(pixels.width, 150);
    EXPECT_EQ(pixels.At(150, 100), red);
    // Only the low word is the index.
    EXPECT_EQ(Send(CTM_SETCOLOR, 0x10000 | CTCOLOR_LINE, RGB(9, 9, 9)), 1);
    EXPECT_EQ(static_cast<COLORREF>(Send(CTM_QUERYCOLOR, CTCOLOR_LINE)), RGB(9, 9, 9));
}

// Each view has its own painting to do and must validate the update area in the end; otherwise
// Windows would keep sending WM_PAINT for it.
TEST_F(ContainerTest, EveryViewValidatesWhatItPaints) {
    Create();
    const COLORREF green = RGB(20, 160, 60);
    Send(CTM_SETCOLOR, CTCOLOR_BACK, green);
    const DWORD views[] = {CTV_ICON, CTV_NAME, CTV_TEXT | CTV_FLOW, CTV_DETAIL, CTV_TREE | CTV_NAME};
    for (DWORD view : views) {
        SCOPED_TRACE(view);
        ASSERT_EQ(SetView(view | CTV_DRAWICONS), 1);
        InvalidateRect(container_, nullptr, TRUE);
        // Sends WM_PAINT directly and returns when it has been handled, so the next check needs no
        // message pump.
        UpdateWindow(container_);
        EXPECT_FALSE(NeedsPaint());
        // The container is empty, so its middle shows the background colour whichever view is on.
        EXPECT_EQ(tarntest::CapturePixels(container_).At(150, 100), green);
    }
    // Minimised, too.
    ShowWindow(container_, SW_MINIMIZE);
    InvalidateRect(container_, nullptr, TRUE);
    UpdateWindow(container_);
    EXPECT_FALSE(NeedsPaint());
}

// A window of the same thread that never validates its paint.
LRESULT CALLBACK NeverValidates(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Returning without BeginPaint leaves the update area in place, so Windows keeps producing
    // WM_PAINT for this window.
    if (message == WM_PAINT) return 0;
    return DefWindowProcA(window, message, wParam, lParam);
}

// Destroyed on every path: a window that never validates would keep any later pump busy.
struct WindowGuard {
    HWND window;
    ~WindowGuard() {
        // The handle is null when the creation failed, and there is then nothing to destroy.
        if (window) DestroyWindow(window);
    }
};

TEST_F(ContainerTest, ScrollingFlushesOnlyTheContainersPaints) {
    Create();
    WNDCLASSA wc{};
    wc.lpfnWndProc = NeverValidates;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "TarnNeverValidates";
    RegisterClassA(&wc);
    // The guard takes the handle before the assertion, so each way out of the test destroys the
    // window.
    WindowGuard stubborn{CreateWindowExA(0, wc.lpszClassName, "", WS_OVERLAPPED | WS_VISIBLE, 400,
                                         300, 100, 100, nullptr, nullptr, wc.hInstance, nullptr)};
    ASSERT_NE(stubborn.window, nullptr);
    InvalidateRect(stubborn.window, nullptr, TRUE);
    for (UINT message : {WM_VSCROLL, WM_HSCROLL}) {
        InvalidateRect(container_, nullptr, TRUE);
        ASSERT_TRUE(NeedsPaint());
        // If scrolling flushed paints by handling WM_PAINT for the whole thread, it would never
        // finish, because the other window always has one more.
        Send(message, SB_LINEDOWN, 0);  // returns although the other window never validates
        EXPECT_FALSE(NeedsPaint()) << message;
    }
    RECT r;
    // Its update area is still there, so the container did not validate a window that is not its
    // own.
    EXPECT_TRUE(GetUpdateRect(stubborn.window, &r, FALSE));  // left alone
}

TEST_F(ContainerTest, FontIsKeptAndRepaintedAsAsked) {
    Create();
    // A negative height asks for a character height of 30, not a cell height.
    HFONT font = CreateFontA(-30, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    ASSERT_NE(font, nullptr);
    // With lParam 1 the repaint is done inside the call; the zero answer carries no result.
    EXPECT_EQ(Send(WM_SETFONT, reinterpret_cast<WPARAM>(font), 1), 0);
    EXPECT_EQ(Send(WM_GETFONT), reinterpret_cast<LRESULT>(font));
    EXPECT_FALSE(NeedsPaint());  // lParam 1: repainted at once
    Send(WM_SETFONT, 0, 0);
    EXPECT_EQ(Send(WM_GETFONT), 0);
    // The container has to give the font up first, as it did above; deleting it earlier would
    // leave the container painting with a dead handle.
    DeleteObject(font);
}

TEST_F(ContainerTest, FocusChangesNotifyTheOwner) {
    Create();
    // The focus starts on the parent and its record is emptied, so exactly two notifications can
    // follow: one for gaining the focus and one for losing it.
    SetFocus(parent_->hwnd());
    parent_->Clear();
    SetFocus(container_);
    SetFocus(parent_->hwnd());
    const auto commands = parent_->Commands();
    // Stops the test here if the count is wrong, since the lines below index both entries.
    ASSERT_EQ(commands.size(), 2u);
    // As usual for WM_COMMAND, the control id is in the low word, the notification code in the
    // high word, and the control's handle in lParam.
    EXPECT_EQ(commands[0].wParam, static_cast<WPARAM>(MAKEWPARAM(kContainerId, CTN_SETFOCUS)));
    EXPECT_EQ(commands[0].lParam, reinterpret_cast<LPARAM>(container_));
    EXPECT_EQ(commands[1].wParam, static_cast<WPARAM>(MAKEWPARAM(kContainerId, CTN_KILLFOCUS)));
    EXPECT_EQ(commands[1].lParam, reinterpret_cast<LPARAM>(container_));
    EXPECT_EQ(Send(WM_SETFOCUS), 1);
}

TEST_F(ContainerTest, SplitBarCursorOnlyInTheDetailView) {
    Create();
    // Null when the DLL carries no such cursor. Both outcomes are covered further down, so the
    // test does not depend on the resource.
    const HCURSOR drag = LoadCursorA(GetModuleHandleA("TARNLIB.DLL"), MAKEINTRESOURCEA(TARN_IDC_SPLITBAR));
    const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    // Sets a known cursor, so that any change made by the mouse message can be seen.
    SetCursor(arrow);
    EXPECT_EQ(Send(WM_MOUSEMOVE, 0, MAKELPARAM(50, 50)), 0);  // icon view: the default answer
    EXPECT_EQ(GetCursor(), arrow);
    ASSERT_EQ(SetView(CTV_DETAIL | CTV_DRAWICONS), 1);
    // Split after the only column at x 100: the gap between the halves is the container's own.
    auto* column = reinterpret_cast<ColumnInfo*>(Send(CTM_ALLOCCOLUMNS, 1));
    ASSERT_NE(column, nullptr);
    column->dataFlags = CTC_STRING;
    ColumnInsertInfo insert{sizeof insert, CTQ_END, 0, 1, 0};
    ASSERT_EQ(Send(CTM_INSERTCOLUMNS, reinterpret_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&insert)), 1);
    ContainerInfo split{};
    split.splitColumn = column;
    // Puts the split at x 100, which makes 50 a point inside the left half and 101 a point just
    // past the split.
    split.splitBarX = 100;
    ASSERT_EQ(Send(CTM_SETINFO, reinterpret_cast<WPARAM>(&split), CTI_SPLITCOLUMN | CTI_SPLITBAR), 1);
    UpdateWindow(container_);
    // The arrow is set again so that changes of cursor during the switch and layout do not count.
    SetCursor(arrow);
    EXPECT_EQ(Send(WM_MOUSEMOVE, 0, MAKELPARAM(50, 50)), 0);  // over the left half
    EXPECT_EQ(GetCursor(), arrow);
    const LRESULT answer = Send(WM_MOUSEMOVE, 0, MAKELPARAM(101, 50));
    if (drag) {
        // The answer 1 says that the container has set the cursor itself; 0 is the default answer
        // seen in the icon view.
        EXPECT_EQ(answer, 1);
        EXPECT_EQ(GetCursor(), drag);
    } else {  // the cursor resource is missing: nothing changes
        EXPECT_EQ(answer, 0);
        EXPECT_EQ(GetCursor(), arrow);
    }
}

TEST_F(ContainerTest, UnusedAndSelfSentMessagesAnswerZero) {
    Create();
    EXPECT_EQ(Send(0xF03F, 1, 2), 0);  // not used
    EXPECT_EQ(Send(CTM_PAINTBACKGROUND), 0);
    // The message is sent directly and the test starts no timer of its own, so just the answer is
    // checked.
    EXPECT_EQ(Send(WM_TIMER, 0xFF10), 0);
}

// The answer a dialog parent gives to CTN_REALLOCTEXT is stored by CTM_SETOWNERANSWER, which
// always succeeds; the frame's notify tests check how the stored answer is read back.
TEST_F(ContainerTest, SetOwnerAnswerSucceeds) {
    Create(0, TestParent::Kind::Dialog);
    // A nonzero and a zero value both get 1, so the result reports that the answer was stored and
    // says nothing about its value.
    EXPECT_EQ(Send(CTM_SETOWNERANSWER, 0x40077), 1);
    EXPECT_EQ(Send(CTM_SETOWNERANSWER, 0), 1);
}

}  // namespace
