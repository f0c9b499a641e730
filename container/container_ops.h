// Operations of the container window that the settings, creation, destruction and standard
// messages call. Some are done here; the others belong to code that lands later (icon cache,
// sorting, emphasis, in-place editing, title) and are empty until then: each says what it will do.
#pragma once
#include <windows.h>

#include "container/container_instance.h"
#include "tarnlib.h"

// ---- done here (container_ops.cpp) ----
// Text metrics of the container's font (or the device context's default font).
void MeasureContainerFont(ContainerInstance* self);
// Date, time and number settings from the "intl" profile section, bounded to their fields.
void ReadNationalSettings(ContainerInstance* self);
// Each view's first-shown record that is 0 becomes the first record.
void FillEmptyTopNodes(ContainerInstance* self);
// Removes and frees every record and column without repainting or notifying (destruction).
void ReleaseAllRecordsAndColumns(ContainerInstance* self);
// CTN_REALLOCTEXT to the owner: a dialog parent answers through CTM_SETOWNERANSWER
// (container_owner_answer.cpp).
LRESULT NotifyReallocText(ContainerInstance* self);

// ---- left to later code (container_ops.cpp, empty until then) ----
// In-place editing: closes an open edit without taking its text.
void CancelEdit(ContainerInstance* self);
// In-place editing: commits an open edit; false when it cannot be committed. True with no edit.
bool CommitEdit(ContainerInstance* self);
// Icon cache: releases the records' icons (drawing switched to bitmaps).
void ReleaseRecordIconsFromCaches(ContainerInstance* self);
// Icon cache: registers the icons of every record; false when an entry cannot be made.
bool RegisterRecordIconsInCaches(ContainerInstance* self);
// Icon cache: the functions that register and release a column's icons.
ColumnIconHooks ColumnIconHooksOf(ContainerInstance* self);
// Icon cache: remakes the entries of the icon and mini-icon caches at the current icon size.
void ResizeIconCaches(ContainerInstance* self);
// Icon cache: remakes the tree icon cache's entries at the tree icon size.
void ResizeTreeIconCache(ContainerInstance* self);
// Icon cache: releases and registers the expand and collapse icons of the tree view.
void ReleaseTreeIcons(ContainerInstance* self, HICON expanded, HICON collapsed);
void RegisterTreeIcons(ContainerInstance* self, HICON expanded, HICON collapsed);
// Emphasis: entering the tree view keeps only the cursored record selected (every other selected
// or cursored record loses both; the cursored record, or the first when there is none, becomes
// selected and cursored). Nothing happens in an empty container.
void EnterTreeEmphasis(ContainerInstance* self);
// Emphasis: leaving the tree view moves the cursor to the cursored record's top-level ancestor
// (the old record loses selected and cursored, the new one gains both). Nothing without a cursor.
void LeaveTreeEmphasis(ContainerInstance* self);
// Sorting: sorts the records with the kept comparison and user data 0, clears the list layouts
// and the first-shown caches; a failure is ignored.
void SortRecordsWith(ContainerInstance* self, ContainerCompareProc compare);
// Icon view: extends the workspace bounds to take in the origin.
void ExtendIconWorkspace(ContainerInstance* self);
// Title: the height of the title's lines in the container's font; the current height until then.
int32_t MeasureTitleHeight(ContainerInstance* self, HDC dc, const char* title);
// Emphasis: redraws the cursored record with or without its cursor frame (focus change).
void RedrawCursoredRecord(ContainerInstance* self);
// Emphasis: one blink of the add-mode cursor frame (timer 0xFF10).
void BlinkAddModeCursor(ContainerInstance* self);
