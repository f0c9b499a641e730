// The main of every Wine test program: loads the library as a client would, then runs the tests.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    HMODULE library = LoadLibraryA("TARNLIB.DLL");
    if (!library) {
        std::fprintf(stderr, "TARNLIB.DLL did not load (error %lu)\n", GetLastError());
        return 1;
    }
    const int result = RUN_ALL_TESTS();
    FreeLibrary(library);
    return result;
}
