// The library entry point: attach runs the five registration routines in order, detach removes
// the keyboard hook. A failed attach undoes what it did, so no class or hook is left pointing into
// a library that is about to be unmapped.
#include "frame/library.h"

LibraryState g_library;
unsigned short ScreenWidth;
unsigned short ScreenHeight;
unsigned short FontScaleX;

namespace {

// Set once every routine succeeded. The C runtime's start-up code calls the entry point again with
// a detach after a failed attach; that detach has nothing left to do.
bool g_attached;

using RegistrationRoutine = BOOL (*)(HINSTANCE, DWORD, LPVOID);

struct RegistrationStep {
    RegistrationRoutine routine;
    const char* failure;
};

const RegistrationStep kRegistrationSteps[] = {
    {ContainerLibMain, "ContainerLibMain failed\n"},
    {NotebookLibMain, "NotebookLibMain failed\n"},
    {SliderLibMain, "SliderLibMain failed\n"},
    {CircularSliderLibMain, "CircularSliderLibMain failed\n"},
    {SpinbuttonLibMain, "SpinbuttonLibMain failed\n"},
};

void UndoFailedAttach(HINSTANCE module) {
    if (g_library.keyboardHook) NotebookLibMain(module, DLL_PROCESS_DETACH, nullptr);
    UnregisterLibraryClasses();
}

BOOL ProcessAttach(HINSTANCE module) {
    g_library.libraryModule = module;
    // The runtime library was started by the start-up code before this call; had that failed the
    // load would have ended there.
    BOOL result = FALSE;
    for (const RegistrationStep& step : kRegistrationSteps) {
        result = step.routine(module, DLL_PROCESS_ATTACH, nullptr);
        if (!result) {
            ReportStartupFailure(step.failure);
            UndoFailedAttach(module);
            return FALSE;
        }
    }
    g_attached = true;
    return result;
}

BOOL ProcessDetach(HINSTANCE module, LPVOID reserved) {
    if (!g_attached) return FALSE;
    g_attached = false;
    const BOOL result = NotebookLibMain(module, DLL_PROCESS_DETACH, reserved);
    if (!result) ReportStartupFailure("NotebookLibMain (detach) failed\n");
    // FreeLibrary (reserved null): the classes go with the library, so a later load can register
    // them again. At process exit the system discards them itself.
    if (reserved == nullptr) UnregisterLibraryClasses();
    return result;
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved) {
    switch (reason) {
        case DLL_PROCESS_ATTACH: return ProcessAttach(module);
        case DLL_PROCESS_DETACH: return ProcessDetach(module, reserved);
        default: return FALSE;  // thread attach and detach do nothing
    }
}
