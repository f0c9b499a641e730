// The view operations that show emphasis changes: one named operation per drawing step. Until
// record drawing lands, each step that would redraw a part of a record invalidates the container;
// the rubber band is drawn for real.
#pragma once
#include <windows.h>

#include <cstdint>

#include "container/selection.h"

struct ContainerInstance;

// A record whose flags went from `oldFlags` to its current ones: in-use or picked changes repaint
// the whole record area, otherwise the selection parts and
// the cursor frame are redrawn as they changed. Filtered records are never drawn. False when the
// repaint failed.
bool ViewRedrawEmphasis(ContainerInstance* self, HWND window, RecordNode* node, uint32_t oldFlags);
// The record's whole area erased and drawn again, as re-reading it with keep-text and repaint does
// (CTM_INVALIDATERECORD with CTU_KEEPTEXT | CTU_REPAINT).
bool ViewRepaintWholeRecord(ContainerInstance* self, HWND window, RecordNode* node);
// The text part (and in the icon and name views the image part) with or without selection colours.
bool ViewRedrawSelectionParts(ContainerInstance* self, HWND window, RecordNode* node);
// The cursor frame around the record shown or erased.
bool ViewRedrawCursorFrame(ContainerInstance* self, HWND window, RecordNode* node);
// One blink of the add-mode frame around the cursored record: drawn (dotted) or erased.
void ViewDrawAddModeFrame(ContainerInstance* self, HWND window, RecordNode* node, bool shown);
// Add mode is over: the cursored record is drawn as usual, with its cursor frame.
void ViewRedrawCursoredRecord(ContainerInstance* self, HWND window, RecordNode* node);
// The rubber band outline, drawn by inverting: drawing it a second time erases it.
void ViewDrawBand(HWND window, const BandRect& band);
// Everything, when a step could not list all its changes.
void ViewRepaintEverything(ContainerInstance* self, HWND window);
