/* A client of an installed TARNLIB: linked against its import library, it calls one of the
 * exports, creates each of the five controls, and checks that the header, the DLL's version
 * resource and (when the build passes it) the package's version agree. Exit code 0 when all holds. */
#include <stdio.h>
#include <string.h>
#include <windows.h>

#include "tarnlib.h"

/* Every check but the creation of single controls goes through Check, which prints the message of
   a failed one and raises this counter without stopping, so one run can report several mismatches.
   main calls the export, creates the controls, reads the version resource, and turns the count
   into exit code 0 or 1. */
static int failures;

static void Check(int ok, const char* what) {
    if (!ok) {
        printf("package client: %s\n", what);
        ++failures;
    }
}

static void CheckVersionResource(void) {
    char path[MAX_PATH];
    HMODULE library = GetModuleHandleA("TARNLIB.DLL");
    Check(library && GetModuleFileNameA(library, path, sizeof path) > 0, "TARNLIB.DLL is not loaded");
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeA(path, &ignored);
    /* fixed and text below are pointers into this block, not copies, so it must outlive their last
       use. A resource larger than the block takes the same failure path as a missing one. */
    static char block[8192];
    if (size == 0 || size > sizeof block || !GetFileVersionInfoA(path, 0, size, block)) {
        Check(0, "the DLL has no version resource");
        return;
    }
    VS_FIXEDFILEINFO* fixed = NULL;
    UINT length = 0;
    Check(VerQueryValueA(block, "\\", (void**)&fixed, &length) && fixed, "no fixed version information");
    if (fixed) {
        /* Each DWORD packs two 16-bit parts: version 1.2.3 has 0x00010002 in the MS half and 3 in
           the high word of the LS half. The low word of LS is not compared. */
        Check(HIWORD(fixed->dwFileVersionMS) == TARNLIB_VERSION_MAJOR &&
                  LOWORD(fixed->dwFileVersionMS) == TARNLIB_VERSION_MINOR &&
                  HIWORD(fixed->dwFileVersionLS) == TARNLIB_VERSION_PATCH,
              "the DLL's file version is not the header's");
    }
    char* text = NULL;
    Check(VerQueryValueA(block, "\\StringFileInfo\\040904E4\\FileVersion", (void**)&text, &length) && text &&
              strcmp(text, TARNLIB_VERSION_STRING) == 0,
          "the DLL's FileVersion text is not the header's");
}

/* A class that fails is only printed here; the failure is counted once, by main, when the returned
   total is not 5. */
static int CreateEveryControl(void) {
    static const char* const classes[] = {TARN_CONTAINER_CLASS, TARN_NOTEBOOK_CLASS, TARN_SLIDER_CLASS,
                                          TARN_CIRCULAR_SLIDER_CLASS, TARN_SPIN_BUTTON_CLASS};
    HWND parent = CreateWindowExA(0, "STATIC", "client", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, NULL, NULL,
                                  GetModuleHandleA(NULL), NULL);
    int made = 0;
    for (size_t i = 0; i < sizeof classes / sizeof classes[0]; ++i) {
        HWND control = CreateWindowExA(0, classes[i], "", WS_CHILD | WS_VISIBLE, 10, 10, 200, 100, parent,
                                       (HMENU)(INT_PTR)(100 + i), GetModuleHandleA(NULL), NULL);
        if (control) ++made;
        else printf("package client: no %s\n", classes[i]);
    }
    /* Destroying the parent destroys its child controls too, so their handles need not be kept. */
    DestroyWindow(parent);
    return made;
}

int main(void) {
    UINT message = 0;
    WPARAM wParam = 0xFFFF;  /* a slot index outside the relay table */
    LPARAM lParam = 0;
    Check(DllS16to32Message(NULL, &message, &wParam, &lParam) == 1 && message == WM_NULL,
          "DllS16to32Message did not answer a bad slot with WM_NULL");
    Check(CreateEveryControl() == 5, "not every control could be created");
    CheckVersionResource();
#ifdef TARN_PACKAGE_VERSION
    Check(strcmp(TARN_PACKAGE_VERSION, TARNLIB_VERSION_STRING) == 0, "the package version is not the header's");
#endif
    /* The cast applies to sizeof alone, then comes the product: 4 * 8 gives 32, 8 * 8 gives 64. */
    if (failures == 0) printf("package client: %d-bit, five controls, version %s\n", (int)sizeof(void*) * 8,
                              TARNLIB_VERSION_STRING);
    return failures == 0 ? 0 : 1;
}
