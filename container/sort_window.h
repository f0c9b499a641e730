// The container's sorting, filtering, searching and arranging messages. Each hands its parameters
// to the record store's core operation and then marks, resets and repaints what the views must
// redo. A client callback that destroys the container leaves the instance in place until the
// outermost message returns; the handlers do no view work for a destroyed container.
#pragma once
#include <windows.h>

#include "container/container_instance.h"
#include "tarnlib.h"

// CTM_SORTRECORDS: wParam the comparison, lParam its user data.
LRESULT OnSortRecords(ContainerInstance* self, WPARAM compare, LPARAM userData);
// CTM_FILTER: wParam the filter (0 shows every record), lParam its user data.
LRESULT OnFilter(ContainerInstance* self, WPARAM filter, LPARAM userData);
// CTM_SEARCHSTRING: wParam a SearchInfo, lParam the record to start after or CTQ_FIRST.
LRESULT OnSearchString(ContainerInstance* self, WPARAM info, LPARAM start);
// CTM_ARRANGE.
LRESULT OnArrange(ContainerInstance* self, WPARAM, LPARAM);
// The sort at once of CTI_SORTCOMPARE, with user data 0: the list layouts and first-shown records
// are reset, the scroll positions kept, nothing repainted. A failure leaves the order as it was.
void SortRecordsWith(ContainerInstance* self, ContainerCompareProc compare);
