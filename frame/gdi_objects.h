// Small owning wrappers for the controls' drawing: a GDI object deleted on scope exit, an object
// selected into a device context for a scope, a saved device context state, a memory context and a
// window's device context, so that every pen, brush, bitmap and device context is released on every
// path; and the solid fill that every painter needs.
#pragma once
#include <windows.h>

namespace tarn::gdi {

template <typename Handle>
class Owned {
public:
    explicit Owned(Handle h = nullptr) : handle_(h) {}
    ~Owned() {
        if (handle_) DeleteObject(handle_);
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

private:
    Handle handle_;
};

// Selects an object for the scope; a null object is not selected.
class Selected {
public:
    Selected(HDC dc, HGDIOBJ object) : dc_(dc), old_(object ? SelectObject(dc, object) : nullptr) {}
    ~Selected() {
        if (old_) SelectObject(dc_, old_);
    }
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

class SavedState {
public:
    explicit SavedState(HDC dc) : dc_(dc), saved_(SaveDC(dc)) {}
    ~SavedState() {
        if (saved_) RestoreDC(dc_, saved_);
    }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;
    explicit operator bool() const { return saved_ != 0; }  // false: the state could not be saved

private:
    HDC dc_;
    int saved_;
};

class MemoryDC {
public:
    explicit MemoryDC(HDC like) : dc_(CreateCompatibleDC(like)) {}
    ~MemoryDC() {
        if (dc_) DeleteDC(dc_);
    }
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;
    HDC get() const { return dc_; }

private:
    HDC dc_;
};

// A window's client-area device context for a scope (GetDC / ReleaseDC); get() is 0 when none
// could be had.
class WindowDC {
public:
    explicit WindowDC(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~WindowDC() {
        if (dc_) ReleaseDC(window_, dc_);
    }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    HDC get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// Fills a rectangle with one colour through a brush made for this fill alone; an empty rectangle
// (or one whose brush cannot be had) paints nothing. Returns nonzero when it painted.
inline bool FillSolid(HDC dc, const RECT& rect, COLORREF colour) {
    if (rect.left >= rect.right || rect.top >= rect.bottom) return false;
    Owned<HBRUSH> brush(CreateSolidBrush(colour));
    return brush && FillRect(dc, &rect, brush.get()) != 0;
}

}  // namespace tarn::gdi
