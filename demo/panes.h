// The gallery's panes: one per control, plus the resource contact sheet. Each Populate function
// fills an empty pane window (kPaneWidth x kPaneHeight client area) with realistic content; the pane
// paints its title in the top kPaneTitleHeight pixels, so content starts below them.
#pragma once
#include <windows.h>

constexpr int kPaneWidth = 640;
constexpr int kPaneHeight = 480;
constexpr int kPaneTitleHeight = 32;

void PopulateContainerPane(HWND pane);
void PopulateNotebookPane(HWND pane);
// Puts the notebook pane in the state its picture shows (navigated by keys, a page button held).
void PrepareNotebookPicture(HWND pane);
void PopulateNotebookCornersPane(HWND pane);
void PopulateSliderPane(HWND pane);
// Puts the slider pane in the state its picture shows (an arrow button held down).
void PrepareSliderPicture(HWND pane);
void PopulateCircularSliderPane(HWND pane);
void PopulateSpinButtonPane(HWND pane);
void PopulateResourcesPane(HWND pane);
