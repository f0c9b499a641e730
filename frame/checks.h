// Structure checks of the checked build. With TARN_CHECKS defined (the DLL the Wine tests run
// against) a control verifies its structures on entry to and exit from its window procedure, and
// the first broken one stops the process at the message that broke it, naming what broke. Without
// it (the shipped DLL) the checks compile to nothing.
#pragma once
#include <cstdio>

namespace tarn {

#ifdef TARN_CHECKS
constexpr bool kCheckedBuild = true;
#else
constexpr bool kCheckedBuild = false;
#endif

// Stops the process when `ok` is false; `what` names the structure and `message` the window
// message being answered.
inline void CheckStructure(bool ok, const char* what, unsigned message) {
    if (!kCheckedBuild || ok) return;
    std::fprintf(stderr, "TARN_CHECKS: %s broken at message 0x%04X\n", what, message);
    std::fflush(stderr);
    __builtin_trap();
}

}  // namespace tarn
