// The steps record insertion, removal and re-reading hand to the current view: measuring, image
// registration, showing new or removed records, drawing one record, laying the tree out again.
// Each view step is one named operation; until the views exist each one repaints the container.
#pragma once
#include <windows.h>

#include "container/record_ops.h"

struct ContainerInstance;

// Insertion: the new records' texts are measured and their images registered (steps of the icon
// caches and the text measuring); then, when asked, the view shows them at once.
void ViewMeasureInsertedRecords(ContainerInstance* self, HWND window, const InsertOutcome& outcome);
void ViewShowInsertedRecords(ContainerInstance* self, HWND window, const InsertOutcome& outcome);
// Removal of given records: images released (before the nodes go), then the view shows the removal
// from the first affected record (or everything).
void ViewReleaseRecordImages(ContainerInstance* self, HWND window, RecordNode* node);
void ViewShowRemoval(ContainerInstance* self, HWND window, const RemovalOutcome& outcome);
// Removal of every record: the icon-cache entries of all records are released, everything repainted.
void ViewReleaseAllRecordImages(ContainerInstance* self, HWND window);
void ViewShowRemoveAll(ContainerInstance* self, HWND window);
// Re-read records: measured and repainted as the request bits say. Returns the view's result.
LRESULT ViewInvalidateRecords(ContainerInstance* self, HWND window, const PodArray<RecordNode*>& nodes,
                              bool all, UINT requestBits);
// Draws one record at once with a device context of the container. Returns 1 drawn, 0 failed.
LRESULT ViewDrawRecord(ContainerInstance* self, HWND window, RecordNode* node);
// One record expanded or collapsed: the tree is laid out again and repainted from it down.
void ViewTreeRecordChanged(ContainerInstance* self, HWND window, RecordNode* node);
// All records expanded or collapsed.
void ViewTreeAllChanged(ContainerInstance* self, HWND window, const TreeOutcome& outcome);
