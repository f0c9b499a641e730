// The window side of selection: the emphasis messages, and the selection steps, each of which runs
// one selection step of the core on the container and then reports and shows what changed
// (CTN_EMPHASIS per change, in order, and one view operation per repaint), and does the window's
// part: the add-mode blink timer, the mouse capture, the rubber band outline. The keyboard, mouse
// and icon view code calls the steps.
#pragma once
#include <windows.h>

#include "container/selection.h"

struct ContainerInstance;

// CTM_SETRECORDEMPHASIS: wParam the record, LOWORD(lParam) on or off, HIWORD(lParam) the bits.
LRESULT OnSetRecordEmphasis(ContainerInstance* self, WPARAM record, LPARAM onAndBits);
// CTM_QUERYRECORDEMPHASIS: the first record after wParam (or from CTQ_FIRST) holding every bit of
// lParam. The start record must be the container's; under CTS_CHECKPOINTERS outside the tree view
// it must also be a top-level record.
LRESULT OnQueryRecordEmphasis(ContainerInstance* self, WPARAM start, LPARAM mask);

// The selection type and view of the container right now.
SelectionRules CurrentSelectionRules(ContainerInstance* self, HWND window);

// Reports and shows the outcome of one step. Each record is looked up again before it is reported
// and again before it is drawn: the owner may remove records, or send the container other
// messages, while it is told. Stops when the owner destroyed the container. False when a repaint
// failed (the flags stay changed).
bool DeliverSelection(ContainerInstance* self, HWND window, SelectionOutcome& outcome);

// ---- Steps the input code calls ----

// Left button down; `click.mouseCaptured` is filled in here. `geometry` is the icon view's (0 in
// the other views).
void SelectionClick(ContainerInstance* self, HWND window, ClickInput click, BandGeometry* geometry);
// The mouse moved while the button is down: a drag step over `node`, or, with the rubber band out,
// the band follows the point.
void SelectionMouseMove(ContainerInstance* self, HWND window, RecordNode* node, int32_t x, int32_t y,
                        BandGeometry* geometry);
// Button up: the band is erased, the capture released, drag selection ends.
void SelectionButtonUp(ContainerInstance* self, HWND window);
// Cursor keys; returns the record to scroll into sight (0 when it is gone meanwhile).
RecordNode* SelectionCursorKey(ContainerInstance* self, HWND window, RecordNode* from, RecordNode* to,
                               KeyModifiers keys);
void SelectionSpace(ContainerInstance* self, HWND window, KeyModifiers keys);
// Shift+F8.
void SelectionToggleAddMode(ContainerInstance* self, HWND window);
// Ctrl+"/" (on) and Ctrl+"\" (off).
void SelectionSelectAll(ContainerInstance* self, HWND window, bool on);

// ---- Steps the window and settings code call ----

// Timer 0xFF10: one blink of the add-mode frame. With no cursored record nothing is drawn and add
// mode ends.
void BlinkAddModeFrame(ContainerInstance* self, HWND window);
// Focus gained or lost: the cursored record's frame is drawn or erased (it keeps its cursor).
void RedrawCursorFrame(ContainerInstance* self);
// Entering the tree view keeps only the cursored record selected (every other selected or
// cursored record loses both; the first record takes both when there is no cursor); leaving it
// moves the cursor, with the selection, to the cursored record's top-level ancestor. Nothing
// happens in an empty container, or on leaving without a cursor.
void EnterTreeSelection(ContainerInstance* self);
void LeaveTreeSelection(ContainerInstance* self);
