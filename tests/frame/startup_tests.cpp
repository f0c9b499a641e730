// Start-up failures provoked for real: a global class that the library wants to register exists
// before the load. The library is loaded at run time here, never through its import library.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "tarnlib.h"

namespace {

// Loads TARNLIB.DLL at run time with one of its window class names already taken, and checks
// whether the load fails, what it reports and which classes remain. SquattedClass holds the name
// for one scope, so it must be built before LoadLibraryA runs. The library reports through the
// environment variable TARNLIB_STARTUP_FAILURE, which is shared by the whole process; the Startup
// fixture clears it before each test and FailureLog reads it back. ClassExists then shows whether
// a failed load or an unload took its registrations back.
LRESULT CALLBACK Dummy(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, m, wp, lp); }

// Registers a global class of that name for the test's lifetime.
class SquattedClass {
public:
    // Keeps the pointer, not a copy, so the name must outlive the object; the callers pass class
    // name constants. Tests assert registered() first, because without the squatter they would
    // prove nothing.
    explicit SquattedClass(const char* name) : name_(name) {
        WNDCLASSA wc{};
        // A global class is visible to other modules of the process, which is what makes the
        // library's own registration of the same name collide.
        wc.style = CS_GLOBALCLASS;
        wc.lpfnWndProc = Dummy;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = name;
        registered_ = RegisterClassA(&wc) != 0;
    }
    ~SquattedClass() { UnregisterClassA(name_, GetModuleHandleA(nullptr)); }
    bool registered() const { return registered_; }

private:
    const char* name_;
    bool registered_;
};

// An unset variable leaves the zeroed buffer alone, so the empty string means that no failure was
// reported.
std::string FailureLog() {
    char text[512] = {0};
    GetEnvironmentVariableA("TARNLIB_STARTUP_FAILURE", text, sizeof text);
    return text;
}

bool ClassExists(const char* name) {
    WNDCLASSA wc;
    return GetClassInfoA(nullptr, name, &wc) != 0;
}

const char* const kAllClasses[] = {
    TARN_CONTAINER_CLASS,      TARN_CONTAINER_EDGE_CLASS,       TARN_CONTAINER_TITLE_CLASS,
    TARN_CONTAINER_LDETAIL_CLASS, TARN_CONTAINER_RDETAIL_CLASS, TARN_CONTAINER_LCOLTITLE_CLASS,
    TARN_CONTAINER_RCOLTITLE_CLASS, TARN_NOTEBOOK_CLASS,        TARN_NOTEBOOK_PAGE_CLASS,
    TARN_NOTEBOOK_PAGE_BUTTON_CLASS, TARN_NOTEBOOK_SCROLL_TAB_CLASS, TARN_SLIDER_CLASS,
    TARN_CIRCULAR_SLIDER_CLASS, TARN_SPIN_BUTTON_CLASS,         TARN_SPIN_BUTTON_ARROWS_CLASS,
};

class Startup : public ::testing::Test {
protected:
    // A null value deletes the variable, so a message left by an earlier failed load cannot reach
    // a test that expects an empty log.
    void SetUp() override { SetEnvironmentVariableA("TARNLIB_STARTUP_FAILURE", nullptr); }
};

TEST_F(Startup, NotebookPageClassTakenFailsTheLoad) {
    SquattedClass squat(TARN_NOTEBOOK_PAGE_CLASS);
    ASSERT_TRUE(squat.registered());
    EXPECT_EQ(LoadLibraryA("TARNLIB.DLL"), nullptr);
    EXPECT_EQ(FailureLog(), "NotebookLibMain failed\n");
    for (const char* name : {TARN_SLIDER_CLASS, TARN_CIRCULAR_SLIDER_CLASS, TARN_SPIN_BUTTON_CLASS,
                             TARN_SPIN_BUTTON_ARROWS_CLASS})
        EXPECT_FALSE(ClassExists(name)) << name;
    // What this attach did register is taken back before the library is unmapped.
    for (const char* name : {TARN_CONTAINER_CLASS, TARN_CONTAINER_RCOLTITLE_CLASS, TARN_NOTEBOOK_CLASS})
        EXPECT_FALSE(ClassExists(name)) << name;
}

TEST_F(Startup, SpinButtonArrowsClassTakenFailsTheLoad) {
    SquattedClass squat(TARN_SPIN_BUTTON_ARROWS_CLASS);
    ASSERT_TRUE(squat.registered());
    EXPECT_EQ(LoadLibraryA("TARNLIB.DLL"), nullptr);
    EXPECT_EQ(FailureLog(), "SpinbuttonLibMain failed\n");
    for (const char* name : kAllClasses) {
        // The squatter still holds this name until the end of the test, so it does exist and must
        // be left out. The std::string comparison goes by content, not by pointer.
        if (std::string(name) == TARN_SPIN_BUTTON_ARROWS_CLASS) continue;
        EXPECT_FALSE(ClassExists(name)) << name;
    }
}

TEST_F(Startup, ExistingContainerClassIsSkipped) {
    SquattedClass squat(TARN_CONTAINER_EDGE_CLASS);
    ASSERT_TRUE(squat.registered());
    HMODULE library = LoadLibraryA("TARNLIB.DLL");
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(FailureLog(), "");
    WNDCLASSA wc;
    // Asks with the executable's instance, under which the squatter registered, so that the window
    // procedure can be compared with Dummy.
    ASSERT_TRUE(GetClassInfoA(GetModuleHandleA(nullptr), TARN_CONTAINER_EDGE_CLASS, &wc));
    EXPECT_EQ(wc.lpfnWndProc, Dummy);  // still the squatter's
    EXPECT_TRUE(ClassExists(TARN_CONTAINER_CLASS));
    EXPECT_TRUE(FreeLibrary(library));
}

TEST_F(Startup, UnloadAndLoadAgain) {
    // Rounds two and three can pass only if the unload before them really freed the class names.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        HMODULE library = LoadLibraryA("TARNLIB.DLL");
        ASSERT_NE(library, nullptr);
        for (const char* name : kAllClasses) EXPECT_TRUE(ClassExists(name)) << name;
        // A window of a library class works while the library is loaded.
        HWND w = CreateWindowExA(0, TARN_SLIDER_CLASS, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 nullptr, nullptr);
        EXPECT_NE(w, nullptr);
        // Must come before FreeLibrary: a class cannot be unregistered while a window of it
        // exists.
        DestroyWindow(w);
        EXPECT_TRUE(FreeLibrary(library));
        for (const char* name : kAllClasses) EXPECT_FALSE(ClassExists(name)) << name;
    }
    EXPECT_EQ(FailureLog(), "");
}

TEST_F(Startup, KeyPressAfterFailedLoadReachesNoHook) {
    {
        SquattedClass squat(TARN_SLIDER_CLASS);
        EXPECT_EQ(LoadLibraryA("TARNLIB.DLL"), nullptr);
        EXPECT_EQ(FailureLog(), "SliderLibMain failed\n");
    }
    EXPECT_EQ(GetModuleHandleA("TARNLIB.DLL"), nullptr);
    // A keystroke through the thread's hook chain: a hook left behind would run unmapped code.
    HWND w = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, nullptr, nullptr,
                             nullptr, nullptr);
    SetForegroundWindow(w);
    SetFocus(w);
    INPUT keys[2] = {};
    keys[0].type = keys[1].type = INPUT_KEYBOARD;
    keys[0].ki.wVk = keys[1].ki.wVk = 'A';
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, keys, sizeof keys[0]);
    MSG msg;
    int seen = 0;
    // Input arrives asynchronously, so this polls up to 50 times with 10 ms sleeps, about half a
    // second, and stops once key down and key up have both been seen.
    for (int i = 0; i < 50 && seen < 2; ++i) {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP) ++seen;
            DispatchMessageA(&msg);
        }
        Sleep(10);
    }
    EXPECT_EQ(seen, 2);
    DestroyWindow(w);
}

}  // namespace
