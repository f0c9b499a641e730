// Column operations of the container window that other parts of the container call.
#pragma once

struct ContainerInstance;

// Rebuilds the visible-column chain and, in the detail view, clears the detail layout so that
// widths, rows, title band, window placement and scroll ranges are computed again, then repaints
// the container and its detail windows without erasing. Returns 1.
int InvalidateColumns(ContainerInstance* self);
// Whether the container draws icons (CTV_DRAWICONS, or neither drawing bit): then the icons the
// columns show are kept in the icon cache.
bool ContainerDrawsIcons(const ContainerInstance* self);
