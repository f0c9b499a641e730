// Scrolling shared by the icon, name, text and tree views: the WM_HSCROLL / WM_VSCROLL handler
// (ScrollView), the scroll bars' ranges and positions, and the placement of the bars and the edge
// box (PlaceScrollBars). The detail view scrolls and places its bars itself. Window-side.
#pragma once
#include <windows.h>

#include <cstdint>

#include "container/view_geometry.h"

struct ContainerInstance;

// What a view tells ScrollView about itself.
struct ScrollViewHooks {
    // One line in pixels in the direction (before it is divided by the scroll unit).
    int64_t (*LinePixels)(ContainerInstance* self, bool vertical);
    // Moves what the view shows by `pixels` (negative towards the start): the icon view moves its
    // origin, the other views their scroll offsets.
    void (*MoveBy)(ContainerInstance* self, bool vertical, int64_t pixels);
    // Works out the view's cached first shown record again (may be 0).
    void (*RefreshFirstShown)(ContainerInstance* self);
};

// WM_VSCROLL (vertical) or WM_HSCROLL: the code in the low word of wParam, the thumb position in
// the high word. lParam is not read: the view scrolls with its own bars, whoever sent the message.
// Steps by lines and pages, clamps into the range, moves the view, runs the delta check in the
// name and text views, sends CTN_SCROLLED with a ScrollInfo, and scrolls or invalidates the view
// area. Returns 0.
LRESULT ScrollView(ContainerInstance* self, bool vertical, WPARAM wParam, const ScrollViewHooks& hooks);

// The direction's scroll state as kept in the instance.
tarn::container::AxisScroll AxisOf(const ContainerInstance* self, bool vertical);
// Keeps a direction's state (position, maximum, unit, the mark that scaling is in force) and sets
// the container's own bar to it; a bar whose maximum is 0 is disabled.
void SetAxis(ContainerInstance* self, bool vertical, const tarn::container::AxisScroll& axis);

// Places the vertical and horizontal bars and the edge box for a client of width x height from the
// view's needs; hidden windows go to (0, 0) with size (0, 0). Every move repaints.
void PlaceScrollBars(ContainerInstance* self, int32_t width, int32_t height,
                     const tarn::container::ScrollBarNeeds& needs);

// CTN_QUERYDELTA near the ends of the records (the name, text and detail views scroll with a
// ContainerInfo delta): the owner's answer, or 1 when it is not asked.
LRESULT DeltaCheck(ContainerInstance* self, bool towardsEnd);
