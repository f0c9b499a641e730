// Scrolling of the detail view: the rows of both halves together on the vertical bar, each half
// sideways on its own bar. Offsets are kept in pixels and clamped to what the rows and columns
// allow; the bars count in scroll units, and a line or page is never less than one unit.
#include <algorithm>

#include "container/detail_view.h"
#include "container/view_scroll.h"
#include "frame/notify.h"
#include "tarnlib.h"

namespace cs = tarn::container;

namespace {

constexpr WORD kVertical = 0x400;
constexpr WORD kHorizontal = 0x200;
constexpr WORD kLeftHalf = 0x4;
constexpr WORD kRightHalf = 0x8;

SIZE ClientSizeOf(HWND window) {
    RECT r{};
    if (window) GetClientRect(window, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

// Scrolls a window's contents by (dx, dy), or invalidates it when the distance exceeds it.
void ShiftWindow(HWND window, int32_t dx, int32_t dy) {
    if (!window) return;
    const SIZE size = ClientSizeOf(window);
    if (std::abs(static_cast<int64_t>(dx)) >= size.cx || std::abs(static_cast<int64_t>(dy)) >= size.cy)
        InvalidateRect(window, nullptr, TRUE);
    else
        ScrollWindowEx(window, dx, dy, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE | SW_ERASE);
    UpdateWindow(window);
}

void SetBarPosition(HWND bar, int32_t position) {
    if (bar) SetScrollPos(bar, SB_CTL, position, TRUE);
}

bool LayoutReady(ContainerInstance* self) {
    constexpr uint32_t ready = cs::kDetailWindowsPlaced | cs::kLayoutValid | cs::kScrollRangesValid;
    return (self->view.stateFlags & ready) == ready || RunDetailLayout(self);
}

// The new offset for a position moved to `position` of `maximum` units.
int32_t OffsetAt(int32_t position, int32_t maximum, int32_t unit, int32_t limit) {
    if (position >= maximum) return limit;
    return cs::Saturate(std::min<int64_t>(static_cast<int64_t>(position) * unit, limit));
}

void NotifyScrolled(ContainerInstance* self, int32_t pixels, WORD direction) {
    ScrollInfo block{self->window, pixels, direction, 0};
    NotifyOwner(self->window, CTN_SCROLLED, reinterpret_cast<LPARAM>(&block));
}

}  // namespace

LRESULT ScrollDetailVertical(ContainerInstance* self, UINT code, int32_t thumb) {
    if (!LayoutReady(self)) return 0;
    cs::ViewState& v = self->view;
    const int32_t unit = std::max(v.vScrollUnit, 1);
    const int32_t line = cs::StepUnits(self->info.iconHeight > 0 ? self->info.iconHeight : GetSystemMetrics(SM_CYICON), unit);
    const int32_t page = cs::StepUnits(ClientSizeOf(self->children.leftDetail).cy, unit);
    int32_t delta = cs::ScrollDelta(code, thumb, v.vScrollPos, v.vScrollMax, line, page);
    if (delta == 0) return 0;
    if (self->info.delta) {
        // The owner may insert or remove records while it answers: the rows are laid out again.
        DeltaCheck(self, delta > 0);
        if (self->destroyed || !LayoutReady(self)) return 0;
        delta = cs::ScrollDelta(code, thumb, v.vScrollPos, v.vScrollMax, line, page);
        if (delta == 0) return 0;
    }
    v.vScrollPos += delta;
    const int32_t target = OffsetAt(v.vScrollPos, v.vScrollMax, unit, self->detail.vLimit);
    const int32_t pixels = target - v.scrollY;
    v.scrollY = target;
    self->records.tops.detailTopNode = DetailRowAt(self, target);
    ShiftWindow(self->children.leftDetail, 0, -pixels);
    if (IsDetailSplit(self)) ShiftWindow(self->children.rightDetail, 0, -pixels);
    SetBarPosition(self->children.vScroll, v.vScrollPos);
    NotifyScrolled(self, pixels, IsDetailSplit(self) ? kVertical | kLeftHalf | kRightHalf : kVertical | kLeftHalf);
    return 0;
}

LRESULT ScrollDetailHorizontal(ContainerInstance* self, bool right, UINT code, int32_t thumb) {
    if (!LayoutReady(self) || (right && !IsDetailSplit(self))) return 0;
    cs::ViewState& v = self->view;
    const DetailHalf half = DetailHalfOf(self, right);
    int32_t& position = right ? v.rightScrollPos : v.hScrollPos;
    const int32_t maximum = right ? v.rightScrollMax : v.hScrollMax;
    int32_t& offset = right ? v.rightScrollX : v.scrollX;
    const int32_t unit = std::max(v.hScrollUnit, 1);
    const int32_t line = cs::StepUnits(self->info.iconWidth > 0 ? self->info.iconWidth : GetSystemMetrics(SM_CXICON), unit);
    const int32_t page = cs::StepUnits(ClientSizeOf(half.rows).cx, unit);
    const int32_t delta = cs::ScrollDelta(code, thumb, position, maximum, line, page);
    if (delta == 0) return 0;
    position += delta;
    const int32_t target = OffsetAt(position, maximum, unit, right ? self->detail.rightLimit : self->detail.leftLimit);
    const int32_t pixels = target - offset;
    offset = target;
    UpdateShownColumns(self, right);
    ShiftWindow(half.rows, -pixels, 0);
    ShiftWindow(half.titles, -pixels, 0);
    SetBarPosition(half.bar, position);
    NotifyScrolled(self, pixels, kHorizontal | (right ? kRightHalf : kLeftHalf));
    return 0;
}
