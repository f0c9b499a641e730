/*
 * tarnlib.h - the public interface of TARNLIB.DLL, five custom window controls for 32-bit Windows:
 * the Container, the Notebook, the Slider, the Circular Slider and the Spin Button.
 *
 * Load the library (LoadLibraryA("TARNLIB.DLL") or link libtarnlib.dll.a); its attach registers every
 * window class below. Create controls as child windows of those classes, drive them with the messages
 * below, and read their notifications from WM_COMMAND: HIWORD(wParam) is the code, LOWORD(wParam) the
 * control's identifier, lParam a notification block or a plain value.
 *
 * Plain C99 (also valid C++). Every block's size and field offsets are checked at compile time for
 * the 32-bit build.
 */
#ifndef TARNLIB_H
#define TARNLIB_H

#include <stddef.h>
#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__cplusplus)
#define TARN_STATIC_ASSERT(cond, msg) static_assert(cond, msg)
#else
#define TARN_STATIC_ASSERT(cond, msg) _Static_assert(cond, msg)
#endif

/* Layout checks apply to the 32-bit build, whose blocks are the fixed interface. */
#if defined(_WIN32) && !defined(_WIN64)
#define TARN_CHECK_SIZE(type, size) TARN_STATIC_ASSERT(sizeof(type) == (size), #type " size")
#define TARN_CHECK_OFFSET(type, field, off) \
    TARN_STATIC_ASSERT(offsetof(type, field) == (off), #type "." #field " offset")
#else
#define TARN_CHECK_SIZE(type, size)
#define TARN_CHECK_OFFSET(type, field, off)
#endif

/* ==== Library frame ======================================================================== */

/* Window classes, registered when the library attaches. */
#define TARN_CONTAINER_CLASS              "Tarn Container"
#define TARN_CONTAINER_EDGE_CLASS         "Tarn Container Edge"
#define TARN_CONTAINER_TITLE_CLASS        "Tarn Container Title"
#define TARN_CONTAINER_LDETAIL_CLASS      "Tarn Container LDetail"
#define TARN_CONTAINER_RDETAIL_CLASS      "Tarn Container RDetail"
#define TARN_CONTAINER_LCOLTITLE_CLASS    "Tarn Container LColumn Title"
#define TARN_CONTAINER_RCOLTITLE_CLASS    "Tarn Container RColumn Title"
#define TARN_NOTEBOOK_CLASS               "Tarn Notebook"
#define TARN_NOTEBOOK_PAGE_CLASS          "Tarn Notebook Page"
#define TARN_NOTEBOOK_PAGE_BUTTON_CLASS   "Tarn Notebook Page Button"
#define TARN_NOTEBOOK_SCROLL_TAB_CLASS    "Tarn Notebook Scroll Tab"
#define TARN_SLIDER_CLASS                 "Tarn Slider"
#define TARN_CIRCULAR_SLIDER_CLASS        "Tarn Circular Slider"
#define TARN_SPIN_BUTTON_CLASS            "Tarn Spin Button"
#define TARN_SPIN_BUTTON_ARROWS_CLASS     "Tarn Spin Button Arrows"

/* The library's module name and its event-log source for start-up failures. */
#define TARN_MODULE_NAME                  "TARNLIB"
#define TARN_EVENT_SOURCE                 "tarnctl"

/* The private message block shared by all controls. */
#define TARN_FIRST_MESSAGE                0xF000
#define TARN_LAST_MESSAGE                 0xF0BF
/* Carriers of messages parked in the relay table on the 16-bit host. */
#define TARN_RELAY_MESSAGE                0xF001  /* any relayed message other than WM_COMMAND */
#define TARN_RELAY_COMMAND                0xF002  /* a relayed WM_COMMAND (a notification) */
/* Notification codes that carry a pointer in lParam lie in this range. */
#define TARN_FIRST_POINTER_NOTIFICATION   0x64
#define TARN_LAST_POINTER_NOTIFICATION    0xA9

/* One slot of the relay table (100 slots; a slot whose wParam is 0 is free). */
#define TARN_RELAY_SLOTS                  100
typedef struct RelaySlot {
    DWORD wParam;
    DWORD lParam;
    DWORD message;
} RelaySlot;
TARN_CHECK_SIZE(RelaySlot, 12);
TARN_CHECK_OFFSET(RelaySlot, wParam, 0);
TARN_CHECK_OFFSET(RelaySlot, lParam, 4);
TARN_CHECK_OFFSET(RelaySlot, message, 8);

/* Relay functions, exported by plain name. On the 16-bit host a parent window receives a control's
 * notification as TARN_RELAY_COMMAND and turns it back into the WM_COMMAND with DllS16to32Message:
 *     UINT m = msg; WPARAM w = wParam; LPARAM l = lParam;
 *     if (m == TARN_RELAY_COMMAND) DllS16to32Message(hwnd, &m, &w, &l);   -- m is now WM_COMMAND
 * DllS16to32Message returns 0 when it gave back a parked message; for a slot index outside the table
 * or a slot that holds nothing it writes WM_NULL with zero parameters and returns 1. */
LRESULT WINAPI DllS32to16SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT WINAPI DllS32to16PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT WINAPI DllS16to32Message(HWND window, UINT *message, WPARAM *wParam, LPARAM *lParam);

/* ==== end Library frame ==================================================================== */

/* ==== Container: window, settings and views ================================================ */
/* ==== end Container: window, settings and views ============================================ */

/* ==== Container: records =================================================================== */
/* ==== end Container: records =============================================================== */

/* ==== Container: emphasis and selection ==================================================== */
/* ==== end Container: emphasis and selection ================================================ */

/* ==== Container: columns =================================================================== */
/* ==== end Container: columns =============================================================== */

/* ==== Notebook ============================================================================= */
/* ==== end Notebook ========================================================================= */

/* ==== Slider =============================================================================== */
/* ==== end Slider =========================================================================== */

/* ==== Circular Slider ====================================================================== */
/* ==== end Circular Slider ================================================================== */

/* ==== Spin Button ========================================================================== */
/* ==== end Spin Button ====================================================================== */

/* ==== Resources ============================================================================ */
/* ==== end Resources ======================================================================== */

#ifdef __cplusplus
}
#endif

#endif /* TARNLIB_H */
