// Settings of the container: initial values, view-bit normalisation and the CTM_SETINFO steps
// (see container_settings.h).
#include "container/container_settings.h"

namespace tarn::container {

SettingsBlock InitialSettings() {
    SettingsBlock info{};
    info.size = kSettingsBlockSize;
    info.viewFlags = kViewIcon | kViewDrawIcons;
    info.lineSpacing = 2;
    info.treeIndent = -1;
    info.treeLineWidth = 1;
    // A negative position means no split bar, as in StepSplitBar; InitialViewState sets kNotSplit
    // so that the two blocks agree from the start.
    info.splitBarX = -1;
    return info;
}

ViewState InitialViewState(uint32_t style) {
    ViewState view{};
    view.inputFlags = kInitialInputFlags;
    view.stateFlags = kNotSplit;
    if (style & kStyleAutoArrange) view.stateFlags |= kArrangePending;
    return view;
}

uint32_t NormaliseViewBits(uint32_t flags) {
    // The tree bit is handled first because it rules out detail and flow whatever else is set.
    // After that the first match wins in the order icon, name, text, detail. Tree with detail thus
    // loses detail, finds no other view and becomes an icon tree, while name with text and flow
    // becomes name with flow.
    if (flags & kViewTree) flags &= ~(kViewDetail | kViewFlow);
    if (flags & kViewIcon)
        flags &= ~(kViewText | kViewName | kViewDetail | kViewFlow);
    else if (flags & kViewName)
        flags &= ~(kViewText | kViewDetail);
    else if (flags & kViewText)
        flags &= ~kViewDetail;
    else if (flags & kViewDetail)
        flags &= ~kViewFlow;
    else
        flags |= kViewIcon;
    return flags;
}

uint32_t QueryInfoCopySize(uintptr_t lParam) {
    // Only the low 16 bits count, and the block size is the ceiling: 0x10028 asks for 40 bytes,
    // and 0xFFFF gets the whole block.
    const uint32_t asked = static_cast<uint32_t>(lParam & 0xFFFF);
    return asked < kSettingsBlockSize ? asked : kSettingsBlockSize;
}

int ColourSlot(uintptr_t wParam) {
    // The high bits are dropped before the range check, so 0x10004 gives slot 4 and 5 gives -1.
    const uint32_t index = static_cast<uint32_t>(wParam & 0xFFFF);
    return index <= 4 ? static_cast<int>(index) : -1;
}

namespace {

// One CTM_SETINFO call: what the steps share.
struct SettingsRun {
    // The blocks are held by reference, so each step writes straight into the caller's settings
    // and a later failure does not undo it.
    SettingsBlock& info;
    ViewState& view;
    uint32_t style;
    const SettingsBlock& in;
    SettingsHost& host;
    // Steps only raise these flags; ApplySettings acts on them once at the end, so several changes
    // cost one repaint.
    bool relayout = false;
    bool titleOnly = false;
    bool splitBarSet = false;

    void MarkArrangeUnderAutoArrange() {
        if (style & kStyleAutoArrange) view.stateFlags |= kArrangePending;
    }
    bool TreeButNotNameTree() const {
        return IsTreeView(info.viewFlags) && !IsNameTree(info.viewFlags);
    }
};

// Icons or bitmaps: CTV_DRAWICONS wins, and a value with neither draws icons.
bool ApplyDrawBits(SettingsRun& run, uint32_t changed) {
    uint32_t& flags = run.info.viewFlags;
    const uint32_t drawBits = kViewDrawBitmaps | kViewDrawIcons;
    if (changed & drawBits) {
        run.relayout = true;
        // Bitmaps are drawn only when their bit stands alone. With both bits or neither, the code
        // below settles on icons and has to register them, which can fail the whole call.
        if ((flags & drawBits) == kViewDrawBitmaps) {
            run.host.ReleaseRecordIcons();
            return true;
        }
        flags = (flags | kViewDrawIcons) & ~kViewDrawBitmaps;
        return run.host.RegisterAllIcons();
    }
    if (!(flags & drawBits)) flags |= kViewDrawIcons;
    return true;
}

// The scroll units, the scaled flags and the title height are left as they are.
void ResetScrolling(ViewState& view) {
    view.scrollX = view.scrollY = 0;
    view.vScrollPos = view.hScrollPos = 0;
    view.vScrollMax = view.hScrollMax = 0;
    view.rightScrollPos = view.rightScrollMax = 0;
    view.rightScrollX = 0;
}

// A change of view: the detail windows follow the detail view; a failure to create them leaves
// the old view in place.
bool ApplyViewChange(SettingsRun& run, uint32_t old) {
    uint32_t& flags = run.info.viewFlags;
    run.relayout = true;
    flags = NormaliseViewBits(flags);
    const bool wasDetail = IsDetailView(old);
    const bool isDetail = IsDetailView(flags);
    if (wasDetail && !isDetail) run.host.DestroyDetailWindows();
    // On this path the old view had no detail windows and the scroll and layout state is still
    // untouched, so putting the flags back is enough to stay in the old view.
    if (!wasDetail && isDetail && !run.host.CreateDetailWindows()) {
        flags = old;
        return false;
    }
    // Only switching mini on fetches the small size; switching it off keeps the current one. The
    // size is stored first because ResizeIconCaches takes no size of its own.
    if (!(old & kViewMini) && (flags & kViewMini)) {
        run.host.SmallIconSize(run.info.iconWidth, run.info.iconHeight);
        run.host.ResizeIconCaches();
    }
    run.view.inputFlags &= ~(kMouseInLeftHalf | kMouseInRightHalf);
    // Dropping the layout flags makes the new view lay itself out afresh instead of relying on
    // results kept from before the switch.
    run.view.stateFlags &= ~kAllLayoutFlags;
    run.host.FillEmptyTopNodes();
    ResetScrolling(run.view);
    // The comparison uses the normalised flags, so the selection is converted only when the tree
    // bit really flips, not on a move between two tree views.
    if ((old ^ flags) & kViewTree) {
        if (flags & kViewTree)
            run.host.EnterTreeSelection();
        else
            run.host.LeaveTreeSelection();
    }
    return true;
}

bool StepViewFlags(SettingsRun& run) {
    if (run.in.viewFlags == 0) return false;
    const uint32_t old = run.info.viewFlags;
    // The new value is installed before the helpers run, because they correct info.viewFlags in
    // place; the old value is kept for comparison and for going back.
    run.info.viewFlags = run.in.viewFlags;
    const uint32_t changed = old ^ run.in.viewFlags;
    if (!ApplyDrawBits(run, changed)) return false;
    if (changed & kViewColumnTitles) {
        run.relayout = true;
        run.view.stateFlags &= ~(kDetailWindowsPlaced | kColumnTitlesMeasured);
    }
    if (changed & kViewTitle) {
        run.relayout = true;
        run.view.inputFlags &= ~kTitleMeasured;
        run.view.stateFlags &= ~kTitleLaidOut;
    }
    if (changed & kViewBits) return ApplyViewChange(run, old);
    return true;
}

void StepOrigin(SettingsRun& run) {
    run.info.originX = run.in.originX;
    run.info.originY = run.in.originY;
    if (IsIconView(run.info.viewFlags)) run.relayout = true;
    // The bounds are extended in every view, not just the icon view, and only after the new origin
    // is stored, since the call passes no coordinates.
    run.host.ExtendIconBounds();
}

void StepLineSpacing(SettingsRun& run) {
    run.info.lineSpacing = run.in.lineSpacing;
    run.relayout = true;
    if (!IsIconView(run.info.viewFlags)) run.view.stateFlags &= ~kListLayoutFlags;
    run.MarkArrangeUnderAutoArrange();
}

bool StepTreeIconSize(SettingsRun& run) {
    // Negative sizes are refused before anything is stored; 0 is accepted.
    if (run.in.treeIconWidth < 0 || run.in.treeIconHeight < 0) return false;
    run.info.treeIconWidth = run.in.treeIconWidth;
    run.info.treeIconHeight = run.in.treeIconHeight;
    run.host.ResizeTreeIconCache();
    if (run.TreeButNotNameTree()) run.relayout = true;
    return true;
}

void StepTreeIcons(SettingsRun& run) {
    // The old handles must be released before they are overwritten, and the new pair is registered
    // only once it is stored.
    run.host.ReleaseTreeIcons(run.info.treeExpandedIcon, run.info.treeCollapsedIcon);
    run.info.treeExpandedIcon = run.in.treeExpandedIcon;
    run.info.treeCollapsedIcon = run.in.treeCollapsedIcon;
    run.host.RegisterTreeIcons(run.info.treeExpandedIcon, run.info.treeCollapsedIcon);
    if (run.TreeButNotNameTree()) run.relayout = true;
}

void StepTreeBitmaps(SettingsRun& run) {
    run.info.treeExpandedBitmap = run.in.treeExpandedBitmap;
    run.info.treeCollapsedBitmap = run.in.treeCollapsedBitmap;
    if (run.TreeButNotNameTree()) run.relayout = true;
}

void StepTreeIndent(SettingsRun& run) {
    run.info.treeIndent = run.in.treeIndent;
    if (IsTreeView(run.info.viewFlags)) run.relayout = true;
}

void StepTreeLineWidth(SettingsRun& run) {
    run.info.treeLineWidth = run.in.treeLineWidth;
    if (IsTreeView(run.info.viewFlags)) run.relayout = true;
}

void StepSortCompare(SettingsRun& run) {
    run.info.sortCompare = run.in.sortCompare;
    run.relayout = true;
    // A null comparison is stored too, but sorts nothing and leaves the records in their present
    // order.
    if (run.info.sortCompare && run.host.HasRecords()) run.host.SortRecords(run.info.sortCompare);
}

void StepSplitBar(SettingsRun& run) {
    run.info.splitBarX = run.in.splitBarX;
    if (run.info.splitBarX < 0) {
        run.view.stateFlags |= kNotSplit;
    } else {
        run.view.stateFlags &= ~kNotSplit;
        // Position 0 already counts as split. The flag makes LayOutDetailIfNeeded run the layout
        // even when the bar lies inside the window.
        run.splitBarSet = true;
    }
    if (IsDetailView(run.info.viewFlags)) run.relayout = true;
}

bool StepIconSize(SettingsRun& run) {
    if (run.in.iconWidth < 0 || run.in.iconHeight < 0) return false;
    run.info.iconWidth = run.in.iconWidth;
    run.info.iconHeight = run.in.iconHeight;
    // An explicit size replaces the small-icon size, so mini no longer applies. As this step runs
    // after StepViewFlags, a call that sets mini and also gives 24 by 24 ends with 24 by 24 and
    // mini off.
    run.info.viewFlags &= ~kViewMini;
    run.host.ResizeIconCaches();
    if (!IsPlainTextView(run.info.viewFlags)) run.relayout = true;
    run.MarkArrangeUnderAutoArrange();
    return true;
}

void StepTitle(SettingsRun& run) {
    int32_t height = run.view.titleHeight;
    // Failing to measure is not an error of the call: the old title stays and the remaining steps
    // still run.
    if (!run.host.MeasureTitle(run.in.title, height)) return;
    run.info.title = run.in.title;
    run.view.inputFlags |= kTitleMeasured;
    if (height != run.view.titleHeight) {
        run.view.titleHeight = height;
        run.relayout = true;
        run.MarkArrangeUnderAutoArrange();
    } else {
        // With an unchanged height nothing else moves, so repainting the title window is enough
        // unless another step asks for a relayout.
        run.titleOnly = true;
    }
}

bool StepEmphasisColumn(SettingsRun& run) {
    // The host checks the column first, so a refused one never reaches the settings block;
    // StepSplitColumn works the same way.
    if (!run.host.SetEmphasisColumn(run.in.emphasisColumn)) return false;
    run.info.emphasisColumn = run.in.emphasisColumn;
    if (IsDetailView(run.info.viewFlags)) run.relayout = true;
    return true;
}

bool StepSplitColumn(SettingsRun& run) {
    if (!run.host.SetSplitColumn(run.in.splitColumn)) return false;
    run.info.splitColumn = run.in.splitColumn;
    if (IsDetailView(run.info.viewFlags)) run.relayout = true;
    return true;
}

void LayOutDetailIfNeeded(SettingsRun& run) {
    if (!run.relayout || !IsDetailView(run.info.viewFlags)) return;
    int32_t width = 0, height = 0;
    run.host.ClientSize(width, height);
    if (width <= 0 || height <= 0) return;
    // With a client width of 400, a bar at 500 forces the layout, while a bar at 150 that this
    // call did not set is left to the repaint alone.
    if ((run.view.stateFlags & kNotSplit) || run.info.splitBarX > width || run.splitBarSet)
        run.host.RunDetailLayout();
}

}  // namespace

bool ApplySettings(SettingsBlock& info, ViewState& view, uint32_t style, const SettingsBlock& in,
                   uint32_t mask, SettingsHost& host) {
    SettingsRun run{info, view, style, in, host};
    // The view flags go first because later steps test info.viewFlags to decide whether their
    // change affects the current view.
    if ((mask & kSetViewFlags) && !StepViewFlags(run)) return false;
    if (mask & kSetOrigin) StepOrigin(run);
    if (mask & kSetLineSpacing) StepLineSpacing(run);
    if ((mask & kSetTreeIconSize) && !StepTreeIconSize(run)) return false;
    if (mask & kSetTreeIcons) StepTreeIcons(run);
    if (mask & kSetTreeBitmaps) StepTreeBitmaps(run);
    if (mask & kSetTreeIndent) StepTreeIndent(run);
    if (mask & kSetTreeLineWidth) StepTreeLineWidth(run);
    if (mask & kSetSortCompare) StepSortCompare(run);
    if (mask & kSetSplitBar) StepSplitBar(run);
    if ((mask & kSetIconSize) && !StepIconSize(run)) return false;
    if (mask & kSetTitle) StepTitle(run);
    if ((mask & kSetEmphasisColumn) && !StepEmphasisColumn(run)) return false;
    if ((mask & kSetSplitColumn) && !StepSplitColumn(run)) return false;
    if (mask & kSetDelta) info.delta = in.delta;
    // The detail layout runs before the repaint so that the windows are drawn in their new places.
    LayOutDetailIfNeeded(run);
    if (run.relayout)
        host.RepaintAll();
    else if (run.titleOnly)
        host.InvalidateTitle();
    return true;
}

}  // namespace tarn::container
