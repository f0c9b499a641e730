// The container's settings core: view-bit normalisation and view choice, the query copy size,
// colour slots, and the CTM_SETINFO steps against a host that records what it is asked to do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "container/container_settings.h"

namespace {

using namespace tarn::container;

// ---- view bits ----

struct NormaliseCase {
    uint32_t in;
    uint32_t out;
};

// Each row gives a raw set of view bits and the whole word expected back, so it checks the
// surviving view and the bits that pass through. Outside the trees icon beats name, name beats
// text and text beats detail: kViewName | kViewText | kViewDetail comes back as kViewName alone.
// Flow stays beside name or text and is dropped beside icon, detail or a tree.
TEST(ViewBits, NormalisationNamesExactlyOneView) {
    const NormaliseCase cases[] = {
        {kViewTree, kViewTree | kViewIcon},                        // a bare tree is the icon tree
        {kViewTree | kViewName | kViewFlow, kViewTree | kViewName},  // trees do not flow
        {kViewTree | kViewDetail | kViewText, kViewTree | kViewText},
        {kViewDetail | kViewIcon, kViewIcon},
        {kViewIcon | kViewName | kViewText | kViewFlow, kViewIcon},
        {kViewName | kViewFlow, kViewName | kViewFlow},            // unchanged
        {kViewName | kViewText | kViewDetail, kViewName},
        {kViewText | kViewDetail | kViewFlow, kViewText | kViewFlow},
        {kViewDetail | kViewFlow, kViewDetail},
        {kViewFlow, kViewFlow | kViewIcon},  // no view: the icon view (the flow bit stays, unused)
        {kViewMini, kViewMini | kViewIcon},
        {kViewTitle | kViewDrawIcons, kViewTitle | kViewDrawIcons | kViewIcon},
        {kViewDetail | kViewMini | kViewColumnTitles, kViewDetail | kViewMini | kViewColumnTitles},
    };
    for (const NormaliseCase& c : cases) {
        // The input goes into the failure message in hex, since the loop gives no other sign of
        // which row failed.
        EXPECT_EQ(NormaliseViewBits(c.in), c.out) << std::hex << "in 0x" << c.in;
    }
}

struct ViewCase {
    uint32_t flags;
    View view;
};

// CurrentView is given raw words here and ranks them differently from NormaliseViewBits:
// kViewDetail | kViewIcon reads as Detail, while normalising the same pair leaves the icon view.
// The order of the two calls therefore matters, and stored flags have to be normalised first.
TEST(ViewBits, CurrentViewFollowsThePriorityOfTheBits) {
    const ViewCase cases[] = {
        {kViewTree | kViewName, View::Tree},  {kViewText | kViewDetail, View::NameText},
        {kViewName, View::NameText},          {kViewDetail | kViewIcon, View::Detail},
        {kViewIcon, View::Icon},              {0, View::Icon},
        {kViewFlow | kViewMini, View::Icon},
    };
    // Comparing the views as int lets a failure print both as plain numbers.
    for (const ViewCase& c : cases)
        EXPECT_EQ(static_cast<int>(CurrentView(c.flags)), static_cast<int>(c.view))
            << std::hex << c.flags;
    // A plain text view needs the text bit and no tree bit; flow makes no difference.
    EXPECT_TRUE(IsPlainTextView(kViewText | kViewFlow));
    EXPECT_FALSE(IsPlainTextView(kViewText | kViewTree));
    EXPECT_FALSE(IsPlainTextView(kViewName));
    // A name tree needs both bits, so the name view alone does not count.
    EXPECT_TRUE(IsNameTree(kViewTree | kViewName));
    EXPECT_FALSE(IsNameTree(kViewName));
}

// The result is the smaller of the low word and the block size. A caller with a shorter block, say
// 20 bytes, gets just those 20, and one that asks for more cannot make the copy run past the
// settings block.
TEST(QueryInfo, CopiesAtMostTheBlockAndOnlyTheLowWord) {
    EXPECT_EQ(QueryInfoCopySize(200), kSettingsBlockSize);  // 92 in the 32-bit build
    EXPECT_EQ(QueryInfoCopySize(kSettingsBlockSize), kSettingsBlockSize);
    EXPECT_EQ(QueryInfoCopySize(20), 20u);
    EXPECT_EQ(QueryInfoCopySize(0), 0u);
    // 0x10014 has 0x14, which is 20, in its low word; the 1 above it is ignored.
    EXPECT_EQ(QueryInfoCopySize(0x10014), 20u);
    EXPECT_EQ(QueryInfoCopySize(0xFFFF), kSettingsBlockSize);
}

// A slot number above 4 gives -1, so a caller can tell a refused index from slot 0. Bits above the
// low word do not count: 0x30001 is slot 1.
TEST(Colours, SlotsZeroToFourFromTheLowWord) {
    EXPECT_EQ(ColourSlot(0), 0);
    EXPECT_EQ(ColourSlot(4), 4);
    EXPECT_EQ(ColourSlot(5), -1);
    EXPECT_EQ(ColourSlot(0xFFFF), -1);
    EXPECT_EQ(ColourSlot(0x30001), 1);
}

// The state words are compared whole, so a flag set by mistake fails the test as surely as a
// missing one. Auto-arrange adds one bit to kNotSplit and takes nothing away.
TEST(InitialState, AutoArrangeMarksTheArrangementPending) {
    EXPECT_EQ(InitialViewState(0).stateFlags, kNotSplit);
    EXPECT_EQ(InitialViewState(kStyleAutoArrange).stateFlags, kNotSplit | kArrangePending);
    EXPECT_EQ(InitialViewState(kStyleAutoArrange).inputFlags, 0x183u);
}

// ---- CTM_SETINFO steps ----

class RecordingHost final : public SettingsHost {
public:
    // Calls are kept in the order they arrive. Tests either compare the whole list, which also
    // proves that nothing else was logged, or look for one name when the order does not matter.
    std::vector<std::string> calls;
    // The failure switches start out as success, so a test turns off just the one step it wants to
    // see fail. The call is logged either way.
    bool detailCreation = true;
    bool iconRegistration = true;
    bool hasDC = true;
    bool records = false;
    int32_t titleHeight = 0;
    // The one column this host accepts. While it is null, each non-null column is refused.
    const void* knownColumn = nullptr;
    int32_t clientWidth = 300, clientHeight = 200;

    bool CreateDetailWindows() override { return Log("createDetail", detailCreation); }
    void DestroyDetailWindows() override { Log("destroyDetail"); }
    void ReleaseRecordIcons() override { Log("releaseRecordIcons"); }
    bool RegisterAllIcons() override { return Log("registerIcons", iconRegistration); }
    void ResizeIconCaches() override { Log("resizeIconCaches"); }
    void ResizeTreeIconCache() override { Log("resizeTreeCache"); }
    void ReleaseTreeIcons(void*, void*) override { Log("releaseTreeIcons"); }
    void RegisterTreeIcons(void*, void*) override { Log("registerTreeIcons"); }
    // The two sizes differ by one on purpose of the check: a swap of width and height would show
    // up in the stored icon size. This query is not logged, so it does not appear in the exact
    // call lists.
    void SmallIconSize(int32_t& w, int32_t& h) override {
        w = 16;
        h = 15;
    }
    void FillEmptyTopNodes() override { Log("fillTops"); }
    void EnterTreeSelection() override { Log("enterTree"); }
    void LeaveTreeSelection() override { Log("leaveTree"); }
    // Answers from the records switch without logging, so a test that compares the full list sees
    // the sort but not the question before it.
    bool HasRecords() override { return records; }
    void SortRecords(void*) override { Log("sort"); }
    void ExtendIconBounds() override { Log("extendBounds"); }
    // Null is accepted because it clears the column; otherwise the pointer has to be the known
    // one. Just the address is compared, so the column is never read.
    bool SetEmphasisColumn(const void* c) override {
        return Log("emphasisColumn", !c || c == knownColumn);
    }
    bool SetSplitColumn(const void* c) override { return Log("splitColumn", !c || c == knownColumn); }
    // Without a device context the height is left untouched and false is returned. The log then
    // says noDC in place of measureTitle, which lets a test tell the two paths apart.
    bool MeasureTitle(const char*, int32_t& h) override {
        if (!hasDC) return Log("noDC", false);
        h = titleHeight;
        return Log("measureTitle", true);
    }
    // Setting clientWidth to 0 is how a test makes the client area empty.
    void ClientSize(int32_t& w, int32_t& h) override {
        w = clientWidth;
        h = clientHeight;
    }
    void RunDetailLayout() override { Log("detailLayout"); }
    void RepaintAll() override { Log("repaintAll"); }
    void InvalidateTitle() override { Log("invalidateTitle"); }

    bool Has(const std::string& call) const {
        for (const std::string& c : calls)
            if (c == call) return true;
        return false;
    }

private:
    // Records the call and hands the result straight back, so an override can log and answer in
    // one expression. The void overrides ignore the result.
    bool Log(const char* name, bool result = true) {
        calls.push_back(name);
        return result;
    }
};

// Holds what ApplySettings reads and changes, starting from the initial state without styles. Each
// test builds its own, so no flags or logged calls carry over.
struct Container {
    SettingsBlock info = InitialSettings();
    ViewState view = InitialViewState(0);
    uint32_t style = 0;
    RecordingHost host;

    bool Set(const SettingsBlock& in, uint32_t mask) {
        return ApplySettings(info, view, style, in, mask, host);
    }
    // The other fields of the block are zero, but the mask names the view flags alone, so those
    // zeros are not applied.
    bool SetView(uint32_t flags) {
        SettingsBlock in{};
        in.viewFlags = flags;
        return Set(in, kSetViewFlags);
    }
};

TEST(SetInfo, ZeroViewFlagsFailAndChangeNothing) {
    Container c;
    const SettingsBlock before = c.info;
    EXPECT_FALSE(c.SetView(0));
    EXPECT_EQ(c.info.viewFlags, before.viewFlags);
    // An empty log shows that the request was refused before the host was asked for anything.
    EXPECT_TRUE(c.host.calls.empty());
}

// All five settings travel in one mask, so the fixed step order decides what survives. Steps 1 and
// 3 run before the icon size fails at step 11 and are not rolled back; steps 12 and 15 are never
// reached.
TEST(SetInfo, AFailingStepKeepsTheEarlierStepsAndSkipsTheLaterOnes) {
    Container c;
    char title[] = "Files";
    SettingsBlock in{};
    in.viewFlags = kViewName | kViewDrawIcons;  // step 1
    in.lineSpacing = 7;                          // step 3
    in.iconWidth = 32;
    in.iconHeight = -1;                          // step 11 fails
    in.title = title;                            // step 12
    in.delta = 5;                                // step 15
    EXPECT_FALSE(c.Set(in, kSetViewFlags | kSetLineSpacing | kSetIconSize | kSetTitle | kSetDelta));
    EXPECT_EQ(c.info.viewFlags, kViewName | kViewDrawIcons);
    EXPECT_EQ(c.info.lineSpacing, 7);
    EXPECT_EQ(c.info.iconHeight, 0);
    // The width of 32 was valid by itself, yet it is not stored: one negative side rejects the
    // pair.
    EXPECT_EQ(c.info.iconWidth, 0);
    EXPECT_EQ(c.info.title, nullptr);
    EXPECT_EQ(c.info.delta, 0);
    EXPECT_FALSE(c.host.Has("measureTitle"));
    EXPECT_FALSE(c.host.Has("repaintAll"));  // a failure repaints nothing
}

// Here the width is the bad half. The valid height of 9 must not be stored, and the delta, which
// comes later, must be skipped.
TEST(SetInfo, NegativeTreeIconSizeFails) {
    Container c;
    SettingsBlock in{};
    in.treeIconWidth = -2;
    in.treeIconHeight = 9;
    in.delta = 3;
    EXPECT_FALSE(c.Set(in, kSetTreeIconSize | kSetDelta));
    EXPECT_EQ(c.info.treeIconHeight, 0);
    EXPECT_EQ(c.info.delta, 0);
}

TEST(SetInfo, DetailWindowsFollowTheDetailView) {
    Container c;
    ASSERT_TRUE(c.SetView(kViewDetail | kViewDrawIcons));
    // The full list fixes the order: the windows have to exist before the detail layout can place
    // them, and the repaint comes last so that it shows the finished layout.
    EXPECT_EQ(c.host.calls, (std::vector<std::string>{"createDetail", "fillTops", "detailLayout",
                                                      "repaintAll"}));
    // Clearing the log makes the next checks see the calls of the next change alone.
    c.host.calls.clear();
    ASSERT_TRUE(c.SetView(kViewDetail | kViewDrawIcons | kViewMini));  // still the detail view
    EXPECT_FALSE(c.host.Has("createDetail"));
    EXPECT_FALSE(c.host.Has("destroyDetail"));
    c.host.calls.clear();
    ASSERT_TRUE(c.SetView(kViewIcon | kViewDrawIcons));
    EXPECT_TRUE(c.host.Has("destroyDetail"));
    EXPECT_FALSE(c.host.Has("createDetail"));
}

// The bits are normalised before the detail windows are considered; otherwise the detail bit in
// the request would create windows for a view that is not shown.
TEST(SetInfo, DetailAndIconTogetherIsTheIconViewWithoutDetailWindows) {
    Container c;
    ASSERT_TRUE(c.SetView(kViewDetail | kViewIcon | kViewDrawIcons));
    EXPECT_EQ(c.info.viewFlags, kViewIcon | kViewDrawIcons);
    EXPECT_FALSE(c.host.Has("createDetail"));
}

TEST(SetInfo, FailedDetailWindowsRestoreTheOldViewFlags) {
    Container c;
    c.view.scrollY = 40;
    c.host.detailCreation = false;
    // The title bit is requested too, so the check below also catches a restore that puts back the
    // view but keeps the other new bits.
    EXPECT_FALSE(c.SetView(kViewDetail | kViewDrawIcons | kViewTitle));
    EXPECT_EQ(c.info.viewFlags, kViewIcon | kViewDrawIcons);
    EXPECT_EQ(c.view.scrollY, 40);  // the view change did not happen
    EXPECT_FALSE(c.host.Has("repaintAll"));
}

TEST(SetInfo, AViewChangeResetsScrollingLayoutAndForwardedHalves) {
    Container c;
    // Each value is set away from its initial state first, so the checks below prove a reset and
    // not merely an untouched default.
    c.view.stateFlags |= kAllLayoutFlags | kArrangePending;
    c.view.inputFlags |= kMouseInLeftHalf | kMouseInRightHalf;
    c.view.scrollX = c.view.scrollY = c.view.vScrollPos = c.view.hScrollMax = 9;
    c.view.rightScrollPos = c.view.rightScrollX = 9;
    c.view.vScrollUnit = 12;
    ASSERT_TRUE(c.SetView(kViewText | kViewDrawIcons));
    EXPECT_EQ(c.view.stateFlags & kAllLayoutFlags, 0u);
    // Clearing the layout flags must not take the pending arrangement with them, since the records
    // still have to be arranged in the new view.
    EXPECT_TRUE(c.view.stateFlags & kArrangePending);
    EXPECT_EQ(c.view.inputFlags, kInitialInputFlags);
    EXPECT_EQ(c.view.scrollX + c.view.scrollY + c.view.vScrollPos + c.view.hScrollMax, 0);
    EXPECT_EQ(c.view.rightScrollPos + c.view.rightScrollX, 0);
    EXPECT_EQ(c.view.vScrollUnit, 12);  // units are kept
}

struct DrawBitsCase {
    uint32_t drawBits;  // requested with the icon view
    uint32_t stored;
    const char* call;   // the icon cache call, or ""
};

TEST(SetInfo, DrawingModeBitsAndTheirIconRegistration) {
    const DrawBitsCase cases[] = {
        {kViewDrawBitmaps, kViewDrawBitmaps, "releaseRecordIcons"},
        {kViewDrawBitmaps | kViewDrawIcons, kViewDrawIcons, "registerIcons"},  // icons win
        {0, kViewDrawIcons, ""},                                  // neither: icons
    };
    for (const DrawBitsCase& dc : cases) {
        // A fresh container starts out drawing icons, so each row is a change from that mode and
        // not from the row before.
        Container c;
        ASSERT_TRUE(c.SetView(kViewIcon | dc.drawBits));
        EXPECT_EQ(c.info.viewFlags, kViewIcon | dc.stored) << std::hex << dc.drawBits;
        // The call is looked up where the row names one; the remaining row rests on the stored
        // bits alone.
        if (*dc.call) {
            EXPECT_TRUE(c.host.Has(dc.call)) << dc.call;
        }
    }
    // From bitmaps back to both bits: icons win and every icon is registered again.
    Container c;
    ASSERT_TRUE(c.SetView(kViewIcon | kViewDrawBitmaps));
    c.host.calls.clear();
    ASSERT_TRUE(c.SetView(kViewIcon | kViewDrawBitmaps | kViewDrawIcons));
    EXPECT_EQ(c.info.viewFlags, kViewIcon | kViewDrawIcons);
    EXPECT_TRUE(c.host.Has("registerIcons"));
    // A failed registration fails the message.
    c.host.iconRegistration = false;
    // This succeeds although registration is set to fail, because going to bitmaps releases icons
    // and registers none. The way back to icons is what needs the registration and fails.
    ASSERT_TRUE(c.SetView(kViewIcon | kViewDrawBitmaps));
    EXPECT_FALSE(c.SetView(kViewIcon | kViewDrawIcons | kViewTitle));
}

TEST(SetInfo, MiniIconsTakeTheSmallIconSize) {
    Container c;
    ASSERT_TRUE(c.SetView(kViewName | kViewMini | kViewDrawIcons));
    EXPECT_EQ(c.info.iconWidth, 16);
    EXPECT_EQ(c.info.iconHeight, 15);
    EXPECT_TRUE(c.host.Has("resizeIconCaches"));
    // An explicit icon size switches the small icons off again.
    SettingsBlock in{};
    // The view flags in this block are zero, which would fail if applied, but the mask leaves them
    // out.
    in.iconWidth = 48;
    in.iconHeight = 40;
    ASSERT_TRUE(c.Set(in, kSetIconSize));
    EXPECT_EQ(c.info.viewFlags & kViewMini, 0u);
    EXPECT_EQ(c.info.iconWidth, 48);
}

TEST(SetInfo, TreeEntryAndExitMoveTheEmphasis) {
    Container c;
    // A bare tree is stored as the icon tree, and the move from a flat view into it enters the
    // tree selection.
    ASSERT_TRUE(c.SetView(kViewTree | kViewDrawIcons));
    EXPECT_EQ(c.info.viewFlags, kViewTree | kViewIcon | kViewDrawIcons);
    EXPECT_TRUE(c.host.Has("enterTree"));
    c.host.calls.clear();
    ASSERT_TRUE(c.SetView(kViewTree | kViewName | kViewDrawIcons));  // another tree: no move
    EXPECT_FALSE(c.host.Has("enterTree"));
    EXPECT_FALSE(c.host.Has("leaveTree"));
    // The log is not cleared here; the check above has just shown that leaveTree was not in it.
    ASSERT_TRUE(c.SetView(kViewName | kViewDrawIcons));
    EXPECT_TRUE(c.host.Has("leaveTree"));
}

TEST(SetInfo, ColumnsNotInTheContainerAreRefusedWhateverTheStyle) {
    // Only the addresses matter. Both hold the same value, so nothing but identity can tell them
    // apart.
    const int known = 0, stranger = 0;
    for (uint32_t style : {0u, kStyleCheckPointers}) {
        Container c;
        c.style = style;
        c.host.knownColumn = &known;
        SettingsBlock in{};
        in.emphasisColumn = &stranger;
        EXPECT_FALSE(c.Set(in, kSetEmphasisColumn));
        // A refused column must leave the stored pointer as it was, here null.
        EXPECT_EQ(c.info.emphasisColumn, nullptr);
        in.emphasisColumn = nullptr;
        in.splitColumn = &stranger;
        EXPECT_FALSE(c.Set(in, kSetSplitColumn));
        EXPECT_EQ(c.info.splitColumn, nullptr);
        in.splitColumn = &known;
        in.emphasisColumn = &known;
        EXPECT_TRUE(c.Set(in, kSetSplitColumn | kSetEmphasisColumn));
        EXPECT_EQ(c.info.splitColumn, &known);
        EXPECT_EQ(c.info.emphasisColumn, &known);
    }
}

TEST(SetInfo, SplitBarSetsOrClearsNotSplitAndLaysTheDetailViewOut) {
    Container c;
    ASSERT_TRUE(c.SetView(kViewDetail));
    c.host.calls.clear();
    SettingsBlock in{};
    in.splitBarX = 120;
    // 120 clears kNotSplit and lays the detail view out again; -1 means no split bar and sets the
    // bit.
    ASSERT_TRUE(c.Set(in, kSetSplitBar));
    EXPECT_EQ(c.view.stateFlags & kNotSplit, 0u);
    EXPECT_EQ(c.host.calls, (std::vector<std::string>{"detailLayout", "repaintAll"}));
    // Outside the detail view a split bar needs no relayout.
    Container icon;
    ASSERT_TRUE(icon.Set(in, kSetSplitBar));
    EXPECT_TRUE(icon.host.calls.empty());
    in.splitBarX = -1;
    ASSERT_TRUE(icon.Set(in, kSetSplitBar));
    EXPECT_TRUE(icon.view.stateFlags & kNotSplit);
    // An empty client area is not laid out.
    Container hidden;
    // The switch to the detail view still succeeds with a width of 0; just the layout is left out.
    hidden.host.clientWidth = 0;
    ASSERT_TRUE(hidden.SetView(kViewDetail));
    EXPECT_FALSE(hidden.host.Has("detailLayout"));
}

TEST(SetInfo, TitleRepaintsOnlyTheTitleUnlessItsHeightChanged) {
    char title[] = "Inbox";
    SettingsBlock in{};
    in.title = title;
    {
        Container c;
        // The host measures a height of 0, the same as before, so nothing below the title moves
        // and repainting the title is enough.
        ASSERT_TRUE(c.Set(in, kSetTitle));
        EXPECT_EQ(c.info.title, title);
        EXPECT_TRUE(c.view.inputFlags & kTitleMeasured);
        EXPECT_EQ(c.host.calls, (std::vector<std::string>{"measureTitle", "invalidateTitle"}));
    }
    {
        Container c;
        // The style is set after the view state was built without it, so the pending arrangement
        // checked below comes from the title step and not from creation.
        c.style = kStyleAutoArrange;
        c.host.titleHeight = 18;
        ASSERT_TRUE(c.Set(in, kSetTitle));
        EXPECT_EQ(c.view.titleHeight, 18);
        EXPECT_TRUE(c.view.stateFlags & kArrangePending);
        EXPECT_EQ(c.host.calls, (std::vector<std::string>{"measureTitle", "repaintAll"}));
    }
    {
        Container c;  // without a device context the step is skipped
        c.host.hasDC = false;
        // The step is skipped without failing: the message still succeeds, but the title is not
        // stored.
        ASSERT_TRUE(c.Set(in, kSetTitle));
        EXPECT_EQ(c.info.title, nullptr);
        EXPECT_FALSE(c.host.Has("invalidateTitle"));
    }
}

TEST(SetInfo, RelayoutOfTheTreeSettingsDependsOnTheView) {
    SettingsBlock in{};
    in.treeIndent = 12;
    in.treeLineWidth = 2;
    // The block's own address serves as a non-null bitmap value; it is stored and compared, not
    // drawn.
    in.treeCollapsedBitmap = &in;
    Container icon;
    // The values are stored even though the icon view does not use them, so a later switch to a
    // tree finds them; just the repaint is saved.
    ASSERT_TRUE(icon.Set(in, kSetTreeIndent | kSetTreeLineWidth | kSetTreeBitmaps));
    EXPECT_EQ(icon.info.treeIndent, 12);
    EXPECT_EQ(icon.info.treeLineWidth, 2);
    EXPECT_EQ(icon.info.treeCollapsedBitmap, &in);
    EXPECT_FALSE(icon.host.Has("repaintAll"));
    Container nameTree;
    ASSERT_TRUE(nameTree.SetView(kViewTree | kViewName));
    nameTree.host.calls.clear();
    ASSERT_TRUE(nameTree.Set(in, kSetTreeBitmaps));  // the name tree does not use them
    EXPECT_FALSE(nameTree.host.Has("repaintAll"));
    // The indent does shape a name tree, unlike the bitmaps, so this change has to be shown.
    ASSERT_TRUE(nameTree.Set(in, kSetTreeIndent));
    EXPECT_TRUE(nameTree.host.Has("repaintAll"));
}

TEST(SetInfo, SortCompareSortsOnlyWhenRecordsExist) {
    int compare = 0;
    SettingsBlock in{};
    in.sortCompare = &compare;
    Container empty;
    // The comparison is kept even when there is nothing to sort yet.
    ASSERT_TRUE(empty.Set(in, kSetSortCompare));
    EXPECT_EQ(empty.info.sortCompare, &compare);
    EXPECT_FALSE(empty.host.Has("sort"));
    Container full;
    full.host.records = true;
    ASSERT_TRUE(full.Set(in, kSetSortCompare));
    EXPECT_EQ(full.host.calls, (std::vector<std::string>{"sort", "repaintAll"}));
}

TEST(SetInfo, TreeIconsAreReleasedBeforeTheNewOnesAreRegistered) {
    Container c;
    int expanded = 0, collapsed = 0;
    SettingsBlock in{};
    in.treeExpandedIcon = &expanded;
    in.treeCollapsedIcon = &collapsed;
    ASSERT_TRUE(c.Set(in, kSetTreeIcons | kSetOrigin));
    EXPECT_EQ(c.info.treeExpandedIcon, &expanded);
    // Releasing must come first, while the old icons can still be told from the new ones. Two
    // settings were applied, yet the list ends in a single repaint.
    EXPECT_EQ(c.host.calls, (std::vector<std::string>{"extendBounds", "releaseTreeIcons",
                                                      "registerTreeIcons", "repaintAll"}));
}

}  // namespace
