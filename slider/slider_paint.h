// The slider's drawing: the process-wide shared resources, painting, the arm image and the redraws
// the value operations ask for.
#pragma once
#include <windows.h>

#include "slider/slider_instance.h"

namespace tarn::slider {

// Every slider that got an instance holds one share; the last release frees the resources.
bool AcquireShared();
void ReleaseShared();

void PaintSlider(HWND window, SliderInstance& self);
// Rebuilds the arm image after a layout or focus change.
void RebuildArmImage(HWND window, SliderInstance& self);
// Redraws what an arm operation changed: the arm's old and new places, the buttons at an end.
void RedrawArmMove(HWND window, SliderInstance& self, const ArmMove& move);

}  // namespace tarn::slider
