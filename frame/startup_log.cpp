// Start-up failures: one error entry in the event log under "tarnctl".
#include <cstring>

#include "frame/library.h"

namespace {

// The system keeps the event log out of reach of the program whose load failed, so the same text
// is also appended to a process environment variable where that program can read it.
void RememberFailureText(const char* text) {
    const char* name = "TARNLIB_STARTUP_FAILURE";
    char buffer[512];
    DWORD length = GetEnvironmentVariableA(name, buffer, sizeof buffer);
    if (length >= sizeof buffer) length = 0;
    const size_t add = strlen(text);
    if (length + add >= sizeof buffer) return;
    memcpy(buffer + length, text, add + 1);
    SetEnvironmentVariableA(name, buffer);
}

}  // namespace

void ReportStartupFailure(const char* text) {
    RememberFailureText(text);
    HANDLE source = RegisterEventSourceA(nullptr, "tarnctl");
    if (!source) return;
    const char* strings[1] = {text};
    ReportEventA(source, EVENTLOG_ERROR_TYPE, 0, 1, nullptr, 1, 0, strings, nullptr);
    DeregisterEventSource(source);
}
