// The view area, the title's place and the icon view's metrics (see view_area.h).
#include "container/view_area.h"

#include <algorithm>

#include "container/container_instance.h"

namespace cs = tarn::container;

namespace {

// A null window or a failed call counts as no size. Visibility is not tested here, so a hidden
// window counts with the size it still has; TitleWindowHeight makes that test itself.
SIZE WindowSize(HWND window) {
    RECT r{};
    if (!window || !GetWindowRect(window, &r)) return {0, 0};
    return {r.right - r.left, r.bottom - r.top};
}

// GDI keeps coordinates within 27 bits; a box beyond is far outside any client area anyway.
constexpr int64_t kGdiLimit = 0x3FFFFFF;

// Clamping comes before the cast, so a far value keeps its sign and stays at the limit instead of
// wrapping round.
LONG ToClient(int64_t value) { return static_cast<LONG>(std::clamp<int64_t>(value, -kGdiLimit, kGdiLimit)); }

}  // namespace

SIZE ClientSize(const ContainerInstance* self) {
    RECT client{};
    // A client rectangle starts at 0, 0, so right and bottom are already the width and height.
    GetClientRect(self->window, &client);
    return {client.right, client.bottom};
}

int32_t TitleWindowHeight(const ContainerInstance* self) {
    if (!self->children.title || !IsWindowVisible(self->children.title)) return 0;
    return WindowSize(self->children.title).cy;
}

RECT ViewArea(const ContainerInstance* self) {
    const SIZE client = ClientSize(self);
    const int32_t title = TitleWindowHeight(self);
    const LONG right = client.cx - WindowSize(self->children.vScroll).cx;
    const LONG bottom = client.cy - WindowSize(self->children.hScroll).cy;
    // The area never turns inside out in a small client. With a title of 30, a horizontal bar of
    // 16 and a client 20 high, bottom would be 4 and is raised to 30, which leaves a height of 0.
    RECT area{0, title, std::max<LONG>(0, right), std::max<LONG>(title, bottom)};
    return area;
}

void PlaceTitle(ContainerInstance* self) { self->view.stateFlags |= cs::kTitleLaidOut; }

cs::IconMetrics IconMetricsOf(ContainerInstance* self) {
    // The system sizes are asked for on each call and not kept, so a changed size counts from the
    // next call.
    const cs::SystemIconSizes system{GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
                                     GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)};
    const cs::IconDimensions icon = cs::RecordIconSize(self->info, system);
    return {icon.cx, icon.cy, self->metrics.avgCharWidth, self->metrics.externalLeading};
}

RECT IconBoxToClient(const ContainerInstance* self, const cs::Box& box) {
    // The origin is widened before the minus sign, since the lowest 32-bit value has no 32-bit
    // negative. With originX 100, a box at 130 lands at 30.
    const cs::Box b = cs::Shifted(box, -int64_t{self->info.originX}, -int64_t{self->info.originY});
    return {ToClient(b.left), ToClient(b.top), ToClient(b.right), ToClient(b.bottom)};
}

cs::Box ClientToIconBox(const ContainerInstance* self, const RECT& r) {
    // The reverse of IconBoxToClient, but without clamping, as the result stays in 64 bits.
    return cs::Shifted({r.left, r.top, r.right, r.bottom}, self->info.originX, self->info.originY);
}
