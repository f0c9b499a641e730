// Operations of the container window (see container_ops.h): font metrics, national settings,
// first-shown caches, quiet destruction of records and columns, and the empty operations that
// later container code fills in.
#include "container/container_ops.h"

#include <initializer_list>

#include "container/record_draw.h"
#include "container/record_ops.h"
#include "container/selection_window.h"

// ---- done here ----

void MeasureContainerFont(ContainerInstance* self) {
    // Without a device context the method returns early and self->metrics keeps what it held,
    // which is all zero in a new instance.
    HDC dc = GetDC(self->window);
    if (!dc) return;
    MeasureContainerFontWidths(self, dc);
    ReleaseDC(self->window, dc);
}

void ReadNationalSettings(ContainerInstance* self) {
    tarn::container::NationalSettings& intl = self->intl;
    // A missing key yields 0, which stands for a 12-hour clock, month-day-year order and no
    // leading zeros.
    intl.intlTime = static_cast<int32_t>(GetProfileIntA("intl", "iTime", 0));
    intl.intlDate = static_cast<int32_t>(GetProfileIntA("intl", "iDate", 0));
    intl.intlLeadingZero = static_cast<int32_t>(GetProfileIntA("intl", "iLzero", 0));
    // Each size passed is that of the field itself, and GetProfileStringA cuts a longer value so
    // that it fits with its terminating zero. The separators have 2 bytes, so a value of "--" is
    // kept as "-"; the am and pm texts have 9 bytes and keep up to 8 characters.
    GetProfileStringA("intl", "sDate", "/", intl.intlDateSep, sizeof intl.intlDateSep);
    GetProfileStringA("intl", "sTime", ":", intl.intlTimeSep, sizeof intl.intlTimeSep);
    GetProfileStringA("intl", "sThousand", ",", intl.intlThousandSep, sizeof intl.intlThousandSep);
    GetProfileStringA("intl", "s1159", "am", intl.intlAm, sizeof intl.intlAm);
    GetProfileStringA("intl", "s2359", "pm", intl.intlPm, sizeof intl.intlPm);
}

void FillEmptyTopNodes(ContainerInstance* self) {
    RecordNode* first = self->records.firstNode;
    ViewTopNodes& tops = self->records.tops;
    // The loop runs over the addresses of the fields so that the assignment reaches the store
    // itself. A view that already has a first-shown record keeps it; when the store has no first
    // node, the unset entries simply stay 0.
    for (RecordNode** top : {&tops.topRowNode, &tops.nameTopNode, &tops.textTopNode,
                             &tops.nameFlowTopNode, &tops.textFlowTopNode, &tops.detailTopNode,
                             &tops.treeTopNode})
        if (!*top) *top = first;
}

// The order matters: the images are released while the records that refer to them still exist, and
// the icon caches are freed last because the hooks given to DestroyColumns release column icons.
void ReleaseAllRecordsAndColumns(ContainerInstance* self) {
    // The store's own removal: no repaint and no notification while the window goes away.
    ReleaseAllRecordImages(self);
    RemoveAllRecords(self->records, true);
    ReleaseRecordStore(self->records);
    DestroyColumns(self->columns, ColumnIconHooksOf(self));
    FreeIconCaches(self);
}

// ---- left to later code ----

void CancelEdit(ContainerInstance*) {}
bool CommitEdit(ContainerInstance*) { return true; }
void ReleaseRecordIconsFromCaches(ContainerInstance* self) { ReleaseAllRecordImages(self); }
bool RegisterRecordIconsInCaches(ContainerInstance* self) { return RegisterAllRecordImages(self); }
ColumnIconHooks ColumnIconHooksOf(ContainerInstance* self) { return ColumnIconHooksFor(self); }
void ResizeIconCaches(ContainerInstance* self) { ResizeRecordIconCaches(self); }
void ResizeTreeIconCache(ContainerInstance* self) { ResizeTreeIcons(self); }
void ReleaseTreeIcons(ContainerInstance* self, HICON expanded, HICON collapsed) {
    ReleaseTreeButtonIcons(self, expanded, collapsed);
}
void RegisterTreeIcons(ContainerInstance* self, HICON expanded, HICON collapsed) {
    RegisterTreeButtonIcons(self, expanded, collapsed);
}
void EnterTreeEmphasis(ContainerInstance* self) { SelectionEnterTree(self, self->window); }
void LeaveTreeEmphasis(ContainerInstance* self) { SelectionLeaveTree(self, self->window); }
void SortRecordsWith(ContainerInstance*, ContainerCompareProc) {}
void ExtendIconWorkspace(ContainerInstance*) {}
int32_t MeasureTitleHeight(ContainerInstance* self, HDC, const char*) {
    return self->view.titleHeight;
}
void RedrawCursoredRecord(ContainerInstance* self) { SelectionFocusChanged(self, self->window); }
void BlinkAddModeCursor(ContainerInstance* self) { BlinkAddModeFrame(self, self->window); }
