// The view area every view and the in-place editor lay out in, the title window's place in it,
// and the icon metrics of the icon view. Window-side.
#pragma once
#include <windows.h>

#include <cstdint>

#include "container/view_geometry.h"

struct ContainerInstance;

// The client rectangle less the vertical bar's window width at the right and the horizontal bar's
// window height at the bottom, starting below the title window: left 0, top the title height.
// Its width and height are the view width and view height.
RECT ViewArea(const ContainerInstance* self);
// The title window's height (0 while it is hidden or not placed).
int32_t TitleWindowHeight(const ContainerInstance* self);
// Places the container title window over the top of the client area and marks the title laid
// out (kTitleLaidOut). Every view's paint calls it while the mark is clear.
void PlaceTitle(ContainerInstance* self);
// The client size the container has now.
SIZE ClientSize(const ContainerInstance* self);

// The icon view's item metrics: the icon size (Part of the settings) and the font's metrics.
tarn::container::IconMetrics IconMetricsOf(ContainerInstance* self);
// A workspace box in client coordinates of the icon view (shifted by the origin, saturated).
RECT IconBoxToClient(const ContainerInstance* self, const tarn::container::Box& box);
// The client rectangle in the icon view's workspace coordinates.
tarn::container::Box ClientToIconBox(const ContainerInstance* self, const RECT& rect);
