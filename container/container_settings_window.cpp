// CTM_SETINFO and CTM_QUERYINFO on a container window (see container_settings_window.h). Each step
// that needs the window, a store, a cache or the title calls one named operation of the container
// through WindowSettingsHost; the five detail windows are made and destroyed here.
#include <windows.h>

#include <cstring>
#include <initializer_list>

#include "container/container_instance.h"
#include "container/container_settings_window.h"
#include "container/record_draw.h"
#include "container/record_window.h"
#include "container/selection_window.h"
#include "container/sort_window.h"
#include "container/view_ops.h"
#include "frame/gdi_objects.h"
#include "frame/library.h"
#include "tarnlib.h"

namespace cs = tarn::container;

// Handles the set and query messages for container settings. OnSetInfo turns away requests it
// cannot take, copies the client's block and runs cs::ApplySettings with a WindowSettingsHost,
// through which the steps act on the instance's windows, stores, caches and title. OnQueryInfo
// refreshes info from the stores and copies the requested part to the client. Both work on the
// same self->info, so values applied by one are the starting point for the other. The helpers and
// the host are local to this unit; the two handlers are its entry points.
static_assert(sizeof(cs::SettingsBlock) == sizeof(ContainerInfo));

namespace {

// ---- the detail windows, in the order 0x7FF4, 0x7FF7, 0x7FF8, 0x7FF0, 0x7FF1: all or none ----

void DestroyDetailWindows(ContainerInstance* self) {
    // Serves both as the normal teardown and as the undo for a creation that stopped halfway, so
    // it accepts any mix of null and live handles and leaves all five null.
    ContainerChildren& c = self->children;
    for (HWND* w : {&c.rightHScroll, &c.leftDetail, &c.rightDetail, &c.leftColumnTitles,
                    &c.rightColumnTitles}) {
        if (*w) DestroyWindow(*w);
        *w = nullptr;
    }
}

bool CreateDetailWindows(ContainerInstance* self) {
    ContainerChildren& c = self->children;
    c.rightHScroll = CreateContainerChild(self, "SCROLLBAR", SBS_HORZ, CTID_RIGHTHSCROLL);
    // A failure passes down the chain: if the right half cannot be made, both column title handles
    // become null without a creation attempt, and the scroll bar and left half are then destroyed.
    // Testing the last handle is thus enough to know that the set is complete. Call this only when
    // no set exists, since the old handles are overwritten.
    c.leftDetail = c.rightHScroll ? CreateContainerChild(self, TARN_CONTAINER_LDETAIL_CLASS, 0, CTID_LEFTDETAIL) : nullptr;
    c.rightDetail = c.leftDetail ? CreateContainerChild(self, TARN_CONTAINER_RDETAIL_CLASS, 0, CTID_RIGHTDETAIL) : nullptr;
    c.leftColumnTitles = c.rightDetail ? CreateContainerChild(self, TARN_CONTAINER_LCOLTITLE_CLASS, 0, CTID_LEFTCOLUMNTITLES) : nullptr;
    c.rightColumnTitles = c.leftColumnTitles ? CreateContainerChild(self, TARN_CONTAINER_RCOLTITLE_CLASS, 0, CTID_RIGHTCOLUMNTITLES) : nullptr;
    if (c.rightColumnTitles) return true;
    DestroyDetailWindows(self);
    return false;
}

// The counts and the split and emphasis columns the stores keep, as the settings block reports them.
void ContainerInfoFromStores(ContainerInstance* self) {
    // The stores hold the values in force. These four fields are refreshed on a query, before info
    // is copied out; the other fields of info are left as they are.
    self->info.recordCount = self->records.recordCount;
    self->info.columnCount = self->columns.columnCount;
    self->info.splitColumn = self->columns.splitColumn;
    self->info.emphasisColumn = self->columns.emphasisColumn;
}

// Lives on the stack of OnSetInfo for one ApplySettings call. It keeps no state besides the
// borrowed instance pointer, so each step sees what earlier steps left in the instance.
class WindowSettingsHost final : public cs::SettingsHost {
public:
    explicit WindowSettingsHost(ContainerInstance* self) : self_(self) {}

    bool CreateDetailWindows() override { return ::CreateDetailWindows(self_); }
    void DestroyDetailWindows() override { ::DestroyDetailWindows(self_); }
    void ReleaseRecordIcons() override { ReleaseAllRecordImages(self_); }
    bool RegisterAllIcons() override {
        // Stops at the first failure and reports it to the settings step. Records registered
        // before a column failure are not released here.
        if (!RegisterAllRecordImages(self_)) return false;
        return !self_->columns.columnList ||
               RegisterAllColumnIcons(self_->columns, ColumnIconHooksFor(self_));
    }
    void ResizeIconCaches() override { ResizeRecordIconCaches(self_); }
    void ResizeTreeIconCache() override { ResizeTreeIcons(self_); }
    void ReleaseTreeIcons(void* expanded, void* collapsed) override {
        ReleaseTreeButtonIcons(self_, static_cast<HICON>(expanded), static_cast<HICON>(collapsed));
    }
    void RegisterTreeIcons(void* expanded, void* collapsed) override {
        RegisterTreeButtonIcons(self_, static_cast<HICON>(expanded), static_cast<HICON>(collapsed));
    }
    void SmallIconSize(int32_t& width, int32_t& height) override {
        width = GetSystemMetrics(SM_CXSMICON);
        height = GetSystemMetrics(SM_CYSMICON);
    }
    void FillEmptyTopNodes() override { ::FillEmptyTopNodes(self_->records); }
    void EnterTreeSelection() override { ::EnterTreeSelection(self_); }
    void LeaveTreeSelection() override { ::LeaveTreeSelection(self_); }
    // Looks at the head of the node list itself, not at info.recordCount, which is refreshed only
    // on a query.
    bool HasRecords() override { return self_->records.firstNode != nullptr; }
    void SortRecords(void* compare) override {
        SortRecordsWith(self_, reinterpret_cast<ContainerCompareProc>(compare));
    }
    void ExtendIconBounds() override { ExtendIconWorkspace(self_); }
    bool SetEmphasisColumn(const void* column) override {
        return ::SetEmphasisColumn(self_->columns, column);
    }
    bool SetSplitColumn(const void* column) override {
        return ::SetSplitColumn(self_->columns, column);
    }
    bool MeasureTitle(const char* title, int32_t& height) override {
        tarn::gdi::WindowDC dc(self_->window);
        // A false result means that nothing was measured and height was not written.
        if (!dc.get()) return false;
        height = MeasureTitleHeight(self_, dc.get(), title);
        return true;
    }
    void ClientSize(int32_t& width, int32_t& height) override {
        RECT client{};
        GetClientRect(self_->window, &client);
        // Client rectangles start at 0,0, so these differences equal right and bottom. The zeroed
        // RECT gives 0 by 0 if the call fails.
        width = client.right - client.left;
        height = client.bottom - client.top;
    }
    // The layout also sets kDetailWindowsPlaced, which stops the next WM_PAINT of the detail view
    // from running it again. A size change clears the flag.
    void RunDetailLayout() override { LayOutDetailView(self_); }
    // Invalidates without erasing, then updates the container window before returning, so painting
    // can happen inside the settings step. The instance must be fit to draw by then.
    void RepaintAll() override { ::RepaintAll(self_, false, false); }
    void InvalidateTitle() override {
        // Only marks the title for a later paint. The test matters because InvalidateRect with a
        // null handle affects every window on the screen, not none.
        if (self_->children.title) InvalidateRect(self_->children.title, nullptr, TRUE);
    }

private:
    ContainerInstance* self_;
};

}  // namespace

// ---- CTM_SETINFO, CTM_QUERYINFO ----

LRESULT OnSetInfo(ContainerInstance* self, WPARAM wParam, LPARAM lParam) {
    if (!wParam) return 0;
    // A new comparison sorts the records: refused while a client callback holds the lists.
    if ((lParam & cs::kSetSortCompare) && self->records.callbackDepth) return 0;
    // Placed after both refusals, so a null block or a refused sort request returns before
    // touching the edit or the settings.
    CancelEdit(self);
    cs::SettingsBlock in;
    // Works from a private copy, so the steps do not depend on the client's memory while they call
    // out to windows and stores. All of the block is read, even for a mask with one bit set.
    std::memcpy(&in, reinterpret_cast<const void*>(wParam), sizeof in);
    WindowSettingsHost host(self);
    const uint32_t style = ContainerStyle(self->window);
    // The mask is cut to its low 32 bits. Success becomes 1 and failure 0, the same 0 that the
    // refusals above return, so the client cannot tell them apart by the result.
    return cs::ApplySettings(self->info, self->view, style, in, static_cast<uint32_t>(lParam), host)
               ? 1
               : 0;
}

LRESULT OnQueryInfo(ContainerInstance* self, WPARAM wParam, LPARAM lParam) {
    if (!wParam) return 0;
    ContainerInfoFromStores(self);
    const uint32_t bytes = cs::QueryInfoCopySize(static_cast<uintptr_t>(lParam));
    // Copies from the start of info, so a smaller size gives the client the leading fields and
    // leaves the rest of its buffer alone. The returned count tells it how much was filled.
    std::memcpy(reinterpret_cast<void*>(wParam), &self->info, bytes);
    return bytes;
}
