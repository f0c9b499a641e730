// CTM_SETINFO on a container window: the settings steps of container_settings.cpp run against this
// container's windows, stores and caches. Steps whose work belongs to code that has not landed yet
// (icon cache, sorting, title measuring, tree emphasis) call one named operation each, below.
#include <windows.h>

#include <cstring>
#include <initializer_list>

#include "container/container_instance.h"
#include "container/container_ops.h"
#include "frame/library.h"
#include "tarnlib.h"

namespace cs = tarn::container;

// Applies a client's settings block to a container window and answers queries for the current
// settings. SetContainerInfo copies the block and hands it, with the instance's info and view, to
// cs::ApplySettings; the steps reach windows, stores and caches through WindowSettingsHost, whose
// overrides work on that same instance. A query runs the other way: the counts and columns are
// pulled from the stores into info, then info is copied out. The detail windows are made and
// destroyed as one set, with their handles kept in self->children.
static_assert(sizeof(cs::SettingsBlock) == sizeof(ContainerInfo));

namespace {

// The child starts at zero size and position, so it shows nothing until a layout places it. For a
// WS_CHILD window the menu argument carries the child id; going through INT_PTR widens the int to
// pointer size before the cast to HMENU.
HWND CreateDetailChild(ContainerInstance* self, const char* className, DWORD style, int id) {
    return CreateWindowExA(0, className, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, 0, 0,
                           0, 0, self->window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           g_library.containerModule, nullptr);
}

// Adapter between the settings steps and one container. Where an override shares its name with a
// free function, the leading :: is needed: inside the class the plain name finds the member, which
// hides the free function.
class WindowSettingsHost final : public cs::SettingsHost {
public:
    explicit WindowSettingsHost(ContainerInstance* self) : self_(self) {}

    bool CreateDetailWindows() override { return ::CreateDetailWindows(self_); }
    void DestroyDetailWindows() override { ::DestroyDetailWindows(self_); }
    void ReleaseRecordIcons() override { ReleaseRecordIconsFromCaches(self_); }
    bool RegisterAllIcons() override {
        if (!RegisterRecordIconsInCaches(self_)) return false;
        // A container without a column list has no column icons to register, so it counts as
        // success. Record icons come first, and their failure returns before the columns are
        // touched.
        return !self_->columns.columnList ||
               RegisterAllColumnIcons(self_->columns, ColumnIconHooksOf(self_));
    }
    void ResizeIconCaches() override { ::ResizeIconCaches(self_); }
    void ResizeTreeIconCache() override { ::ResizeTreeIconCache(self_); }
    void ReleaseTreeIcons(void* expanded, void* collapsed) override {
        ::ReleaseTreeIcons(self_, static_cast<HICON>(expanded), static_cast<HICON>(collapsed));
    }
    void RegisterTreeIcons(void* expanded, void* collapsed) override {
        ::RegisterTreeIcons(self_, static_cast<HICON>(expanded), static_cast<HICON>(collapsed));
    }
    void SmallIconSize(int32_t& width, int32_t& height) override {
        width = GetSystemMetrics(SM_CXSMICON);
        height = GetSystemMetrics(SM_CYSMICON);
    }
    void FillEmptyTopNodes() override { ::FillEmptyTopNodes(self_); }
    void EnterTreeEmphasis() override { ::EnterTreeEmphasis(self_); }
    void LeaveTreeEmphasis() override { ::LeaveTreeEmphasis(self_); }
    bool HasRecords() override { return self_->records.firstNode != nullptr; }
    void SortRecords(void* compare) override {
        // The settings carry the comparison as void*; turning that into a function pointer needs
        // reinterpret_cast, as static_cast does not allow it.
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
        HDC dc = GetDC(self_->window);
        // Without a device context height stays unwritten, so the caller may use it only after a
        // true result.
        if (!dc) return false;
        height = MeasureTitleHeight(self_, dc, title);
        ReleaseDC(self_->window, dc);
        return true;
    }
    void ClientSize(int32_t& width, int32_t& height) override {
        // Zeroed first, so that a failing GetClientRect yields 0 by 0 instead of stack contents.
        RECT client{};
        GetClientRect(self_->window, &client);
        width = client.right - client.left;
        height = client.bottom - client.top;
    }
    void RunDetailLayout() override { LayOutDetailView(self_); }
    // The second false lets a detail view be laid out again when the split bar no longer fits:
    // with splitBarX 400 and a client width of 300, the layout runs before the windows are
    // invalidated.
    void RepaintAll() override { ::RepaintAll(self_, false, false); }
    void InvalidateTitle() override {
        if (self_->children.title) InvalidateRect(self_->children.title, nullptr, TRUE);
    }

private:
    // Borrowed, not owned: the host is a local of SetContainerInfo and must not outlive the
    // instance.
    ContainerInstance* self_;
};

}  // namespace

// ---- the detail windows ----

bool CreateDetailWindows(ContainerInstance* self) {
    ContainerChildren& c = self->children;
    c.rightHScroll = CreateDetailChild(self, "SCROLLBAR", SBS_HORZ, kRightHScrollId);
    // Each window is attempted only if the one before it exists, and otherwise its handle becomes
    // null. The last handle therefore stands for all five. If the left half fails, the three after
    // it are null and the cleanup destroys just the scroll bar. Existing handles are overwritten,
    // so an earlier set must be destroyed first.
    c.leftDetail = c.rightHScroll ? CreateDetailChild(self, TARN_CONTAINER_LDETAIL_CLASS, 0, kLeftDetailId) : nullptr;
    c.rightDetail = c.leftDetail ? CreateDetailChild(self, TARN_CONTAINER_RDETAIL_CLASS, 0, kRightDetailId) : nullptr;
    c.leftColumnTitles = c.rightDetail ? CreateDetailChild(self, TARN_CONTAINER_LCOLTITLE_CLASS, 0, kLeftColumnTitlesId) : nullptr;
    c.rightColumnTitles = c.leftColumnTitles ? CreateDetailChild(self, TARN_CONTAINER_RCOLTITLE_CLASS, 0, kRightColumnTitlesId) : nullptr;
    if (c.rightColumnTitles) return true;
    DestroyDetailWindows(self);
    return false;
}

void DestroyDetailWindows(ContainerInstance* self) {
    ContainerChildren& c = self->children;
    // Walks the addresses of the fields, not their values, so that each handle can be cleared
    // after its window is gone. Null entries are skipped, which makes this usable on a partly
    // built set and harmless when repeated.
    for (HWND* w : {&c.rightHScroll, &c.leftDetail, &c.rightDetail, &c.leftColumnTitles,
                    &c.rightColumnTitles}) {
        if (*w) DestroyWindow(*w);
        *w = nullptr;
    }
}

// ---- CTM_SETINFO, CTM_QUERYINFO ----

LRESULT SetContainerInfo(ContainerInstance* self, WPARAM wParam, LPARAM lParam) {
    if (!wParam) return 0;
    CancelEdit(self);
    cs::SettingsBlock in;
    // Reads the whole block whatever the mask selects, so the client must supply a full
    // ContainerInfo. The size assertion above keeps this copy within it.
    std::memcpy(&in, reinterpret_cast<const void*>(wParam), sizeof in);
    WindowSettingsHost host(self);
    const uint32_t style = ContainerStyle(self->window);
    return cs::ApplySettings(self->info, self->view, style, in, static_cast<uint32_t>(lParam), host)
               ? 1
               : 0;
}

LRESULT QueryContainerInfo(ContainerInstance* self, WPARAM wParam, LPARAM lParam) {
    if (!wParam) return 0;
    // Must come before the copy: info is what the client receives, and its counts and columns may
    // lag behind the stores.
    ContainerInfoFromStores(self);
    const uint32_t bytes = cs::QueryInfoCopySize(static_cast<uintptr_t>(lParam));
    std::memcpy(reinterpret_cast<void*>(wParam), &self->info, bytes);
    return bytes;
}

void ContainerInfoFromStores(ContainerInstance* self) {
    self->info.recordCount = self->records.recordCount;
    self->info.columnCount = self->columns.columnCount;
    self->info.splitColumn = self->columns.splitColumn;
    self->info.emphasisColumn = self->columns.emphasisColumn;
}
