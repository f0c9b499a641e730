// The slider's drawing: painting, the arm image, the off-screen redraw of an arm move, the drawing
// of a dragged arm over the saved screen, and the owner-draw requests to the parent. Every
// position comes from the core (slider_model, slider_geometry); these functions only draw it.
//
// With SLDS_OWNERDRAW the parent may do anything from its WM_DRAWITEM handler, destroying the
// slider included: each step checks the instance after every request and stops once it is gone.
#pragma once
#include <windows.h>

#include "slider/slider_instance.h"

namespace tarn::slider {

void PaintSlider(HWND window, SliderInstance& self);
// Draws the arm anew into its image after a layout or focus change; without a bitmap the slider
// has no arm image and draws no arm.
void RebuildArmImage(HWND window, SliderInstance& self);
// Redraws what an arm operation changed, on the screen and without a paint: the band between the
// arm's old and new places composed off-screen and copied once, the buttons when the end flags
// changed.
void RedrawArmMove(HWND window, SliderInstance& self, const ArmMove& move);

// Single steps for the input code, on a device context of the window.
void DrawArrowButtons(HWND window, SliderInstance& self, HDC dc);
void DrawShaftParts(HWND window, SliderInstance& self, HDC dc);
void DrawArm(SliderInstance& self, HDC dc);  // the arm image at the arm's rectangle

// A drag draws the arm on the window context it holds (DragResources): begin saves the screen
// under the arm and draws it, move puts back what the arm covered and draws it at its new place,
// end puts back the screen under its last place.
enum class DragMode { Begin, Move, End };
void DragDraw(SliderInstance& self, DragMode mode);

}  // namespace tarn::slider
