// The container's column messages and the column operations other parts of the container call.
// The work is the column store's; the handlers unpack the messages, cancel an open edit where the
// message asks for it, and run the container-side effects.
#pragma once
#include <windows.h>

struct ContainerInstance;

LRESULT OnAllocColumns(ContainerInstance* self, WPARAM count, LPARAM);
LRESULT OnFreeColumns(ContainerInstance* self, WPARAM columnArray, LPARAM count);
LRESULT OnInsertColumns(ContainerInstance* self, WPARAM firstColumn, LPARAM insertInfo);
LRESULT OnInvalidateColumns(ContainerInstance* self, WPARAM, LPARAM);
LRESULT OnQueryColumn(ContainerInstance* self, WPARAM column, LPARAM command);
LRESULT OnRemoveColumns(ContainerInstance* self, WPARAM columnArray, LPARAM countAndFlags);

// Rebuilds the visible-column chain and, in the detail view, clears the detail layout so that
// widths, rows, title band, window placement and scroll ranges are computed again, then repaints
// the container and its detail windows without erasing. Returns 1.
int InvalidateColumns(ContainerInstance* self);
