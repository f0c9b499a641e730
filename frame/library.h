// Library-wide state set when the library attaches: module handles, screen and font metrics,
// the thread keyboard hook. One copy per process, all zero until attach.
#pragma once
#include <windows.h>

struct LibraryState {
    HINSTANCE libraryModule;
    HINSTANCE containerModule;
    HINSTANCE notebookModule;      // nonzero: the notebook classes are registered
    HINSTANCE sliderModule;        // nonzero: the slider class is registered
    HINSTANCE circularSliderModule;
    HINSTANCE spinButtonModule;
    HHOOK keyboardHook;
};

extern LibraryState g_library;
extern unsigned short ScreenWidth;
extern unsigned short ScreenHeight;
extern unsigned short FontScaleX;

// Registration routines, run by the entry point in this order; each returns 1 or 0.
BOOL ContainerLibMain(HINSTANCE module, DWORD reason, LPVOID reserved);
BOOL NotebookLibMain(HINSTANCE module, DWORD reason, LPVOID reserved);  // also the detach routine
BOOL SliderLibMain(HINSTANCE module, DWORD reason, LPVOID reserved);
BOOL CircularSliderLibMain(HINSTANCE module, DWORD reason, LPVOID reserved);
BOOL SpinbuttonLibMain(HINSTANCE module, DWORD reason, LPVOID reserved);

// Unregisters every class this process's attach registered (a failed attach, or FreeLibrary).
void UnregisterLibraryClasses();

// Writes one error entry under the event source "tarnctl". The same text is appended to the
// process environment variable TARNLIB_STARTUP_FAILURE, since the system keeps the log out of reach
// of the program whose load failed.
void ReportStartupFailure(const char* text);
