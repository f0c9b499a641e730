// The container's settings, free of the platform: the settings block and its initial values, the
// normalisation of the view bits, the scroll and layout state of the views, and the steps that
// CTM_SETINFO takes in order (the bits themselves are in container_bits.h). Whatever a step needs
// from the window or from the record, column, icon and title code arrives through SettingsHost, so
// the steps are tested natively.
#pragma once
#include <cstddef>
#include <cstdint>

#include "container/container_bits.h"

namespace tarn::container {

// ---- Set-mask bits of CTM_SETINFO ----
constexpr uint32_t kSetTitle = 0x1;
constexpr uint32_t kSetDelta = 0x2;
constexpr uint32_t kSetViewFlags = 0x4;
constexpr uint32_t kSetLineSpacing = 0x8;
constexpr uint32_t kSetSplitColumn = 0x10;
constexpr uint32_t kSetSortCompare = 0x20;
constexpr uint32_t kSetOrigin = 0x40;
constexpr uint32_t kSetIconSize = 0x80;
constexpr uint32_t kSetSplitBar = 0x100;
constexpr uint32_t kSetEmphasisColumn = 0x200;
constexpr uint32_t kSetTreeIcons = 0x400;
constexpr uint32_t kSetTreeBitmaps = 0x800;
constexpr uint32_t kSetTreeIndent = 0x1000;
constexpr uint32_t kSetTreeLineWidth = 0x2000;
constexpr uint32_t kSetTreeIconSize = 0x4000;

// The settings block. In the 32-bit build it is exactly the public ContainerInfo (92 bytes; the
// window code checks every offset); pointers and handles are opaque here.
struct SettingsBlock {
    uint32_t size;
    void* sortCompare;
    const void* splitColumn;
    const void* emphasisColumn;
    char* title;
    uint32_t viewFlags;
    int32_t originX;
    int32_t originY;
    int32_t delta;
    uint32_t recordCount;
    int32_t iconWidth;
    int32_t iconHeight;
    int32_t treeIconWidth;
    int32_t treeIconHeight;
    void* treeExpandedBitmap;
    void* treeCollapsedBitmap;
    void* treeExpandedIcon;
    void* treeCollapsedIcon;
    int32_t lineSpacing;
    int32_t treeIndent;
    int32_t treeLineWidth;
    uint32_t columnCount;
    int32_t splitBarX;
};
// The client-visible size: 92 bytes in the 32-bit layout, 136 in the 64-bit one.
constexpr uint32_t kSettingsBlockSize = sizeof(SettingsBlock);
static_assert(sizeof(void*) != 4 || kSettingsBlockSize == 92);

// Scroll offsets, positions, maxima and units of the views, and the layout and input flags.
struct ViewState {
    uint32_t stateFlags;
    uint32_t inputFlags;
    int32_t scrollX, scrollY;
    int32_t vScrollPos, hScrollPos;
    int32_t vScrollMax, hScrollMax;
    int32_t rightScrollPos, rightScrollMax;
    int32_t vScrollUnit, hScrollUnit;
    int32_t rightScrollX;
    int32_t titleHeight;  // measured height of the container title
    bool vScrollScaled, hScrollScaled;  // the range is above 32000 pixels: units of several
};

// National settings, read once at creation from the "intl" profile section.
struct NationalSettings {
    int32_t intlTime;         // 0 = 12-hour clock
    int32_t intlDate;         // 0 month day year, 1 day month year, 2 year month day
    int32_t intlLeadingZero;  // nonzero pads day, month and hour below 10
    char intlDateSep[2];
    char intlTimeSep[2];
    char intlThousandSep[2];
    char intlAm[9];
    char intlPm[9];
};

// The settings of a new container: size 92, icon view with icons, line spacing 2, tree indent -1,
// tree line width 1, no split bar; all else 0.
SettingsBlock InitialSettings();
// The state of a new container: inputFlags 0x183, not split, and under CTS_AUTOARRANGE the
// arrangement pending.
ViewState InitialViewState(uint32_t style);

// Makes the view bits name exactly one view; the other bits are kept.
uint32_t NormaliseViewBits(uint32_t viewFlags);

// Bytes CTM_QUERYINFO copies for the size in the low 16 bits of its lParam.
uint32_t QueryInfoCopySize(uintptr_t lParam);

// Colour slot of CTM_SETCOLOR and CTM_QUERYCOLOR, or -1 for an index above 4.
int ColourSlot(uintptr_t wParam);

// What the settings steps ask of the window and of the other parts of the container.
class SettingsHost {
public:
    // The five detail windows: all created (true) or, on a failure, none left (false).
    virtual bool CreateDetailWindows() = 0;
    virtual void DestroyDetailWindows() = 0;
    // Icon caches.
    virtual void ReleaseRecordIcons() = 0;
    virtual bool RegisterAllIcons() = 0;  // records' icons, and the columns' when columns exist
    virtual void ResizeIconCaches() = 0;
    virtual void ResizeTreeIconCache() = 0;
    virtual void ReleaseTreeIcons(void* expandedIcon, void* collapsedIcon) = 0;
    virtual void RegisterTreeIcons(void* expandedIcon, void* collapsedIcon) = 0;
    virtual void SmallIconSize(int32_t& width, int32_t& height) = 0;
    // Records.
    virtual void FillEmptyTopNodes() = 0;  // each first-shown cache that is 0 becomes firstNode
    virtual void EnterTreeSelection() = 0;  // only the cursored record stays selected
    virtual void LeaveTreeSelection() = 0;  // the cursor moves to its top-level ancestor
    virtual bool HasRecords() = 0;
    virtual void SortRecords(void* compare) = 0;  // a failure does not fail the settings
    virtual void ExtendIconBounds() = 0;           // the icon workspace takes in the origin
    // Columns: false refuses a column that is not in the container.
    virtual bool SetEmphasisColumn(const void* column) = 0;
    virtual bool SetSplitColumn(const void* column) = 0;
    // Title: false when no device context is available; else the measured height.
    virtual bool MeasureTitle(const char* title, int32_t& height) = 0;
    // Window.
    virtual void ClientSize(int32_t& width, int32_t& height) = 0;
    virtual void RunDetailLayout() = 0;
    virtual void RepaintAll() = 0;       // RepaintAll(0, 0)
    virtual void InvalidateTitle() = 0;  // the title window, with erasing

protected:
    ~SettingsHost() = default;
};

// CTM_SETINFO after its null check: the steps of `mask` in their fixed order. Returns false at the
// first failing step; the steps before it stay done and nothing is repainted.
bool ApplySettings(SettingsBlock& info, ViewState& view, uint32_t style, const SettingsBlock& in,
                   uint32_t mask, SettingsHost& host);

}  // namespace tarn::container
