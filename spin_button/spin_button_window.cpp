// The "Tarn Spin Button" window: creation and destruction of its entry field and arrow window,
// layout and painting, the value messages over the model of spin_model.h, the entry field's
// notifications and the linking of servants to a master.
#include <new>

#include "frame/library.h"
#include "frame/notify.h"
#include "frame/relay.h"
#include "frame/window_procs.h"
#include "frame/gdi_objects.h"
#include "spin_button/spin_instance.h"

using namespace tarn::spin;

static_assert(SPNS_ARROWS == kStyleArrows && SPNS_ZEROPAD == kStyleZeroPad &&
              SPNS_NUMERIC == kStyleNumeric && SPNS_FASTSPIN == kStyleFastSpin);
static_assert(SPNF_NOSPIN == kFlagNoSpin && SPNF_TYPING == kFlagTyping && SPNF_ARRAY == kFlagArray);

WNDPROC g_entryClassProc;

namespace {

// ---- shared helpers ----

// A parent may destroy the spin button while a notification is being handled; the instance stays
// readable until the outermost message returns.
bool StillAlive(const SpinButtonInstance* self) { return !self->destroyed; }

DWORD StyleOf(HWND w) { return static_cast<DWORD>(GetWindowLongPtrA(w, GWL_STYLE)); }

// The system's ANSI upper-casing, one character at a time.
char FoldAnsi(char c) {
    char buffer[1] = {c};
    CharUpperBuffA(buffer, 1);
    return buffer[0];
}

struct FieldText {
    char text[kMaxShownText + 1];
};

FieldText ReadEntryText(const SpinButtonInstance* self) {
    FieldText t{};
    GetWindowTextA(self->entry, t.text, sizeof t.text);
    return t;
}

// The current value's text, cut to what the entry field reads back.
FieldText WantedEntryText(const SpinButtonInstance* self) {
    char number[kNumberTextSize];
    const char* wanted = WantedText(self->model, number);
    FieldText t{};
    lstrcpynA(t.text, wanted, sizeof t.text);
    return t;
}

// Shows the current value; true when the entry field's text changed.
bool UpdateText(SpinButtonInstance* self) {
    const FieldText shown = ReadEntryText(self);
    const FieldText wanted = WantedEntryText(self);
    if (SameShownText(shown.text, wanted.text)) return false;
    SetWindowTextA(self->entry, wanted.text);
    UpdateWindow(self->entry);
    return true;
}

// Every change of the shown text by the spin button itself is reported once.
void RefreshText(HWND w, SpinButtonInstance* self) {
    if (UpdateText(self)) NotifySpinParent(w, SPNN_CHANGE);
}

void SyncStyle(HWND w, SpinButtonInstance* self) {
    self->model.style = StyleOf(w);
}

// ---- creation and destruction ----

void DeleteBitmaps(SpinButtonInstance* self) {
    HBITMAP* bitmaps[] = {&self->up, &self->down, &self->upDisabled, &self->downDisabled};
    for (HBITMAP* b : bitmaps) {
        if (*b) DeleteObject(*b);
        *b = nullptr;
    }
}

void FreeInstance(SpinButtonInstance* self) {
    DeleteBitmaps(self);
    if (self->entryBrush) DeleteObject(self->entryBrush);
    FreeStrings(self->model.strings);
    self->~SpinButtonInstance();
    LocalFree(self);
}

// A bitmap that is missing from the module leaves its arrow plain; it does not fail creation.
void LoadArrowBitmaps(SpinButtonInstance* self) {
    const HINSTANCE library = g_library.spinButtonModule;
    self->up = LoadBitmapA(library, "Up");
    self->down = LoadBitmapA(library, "Down");
    self->upDisabled = LoadBitmapA(library, "UpDisabled");
    self->downDisabled = LoadBitmapA(library, "DownDisabled");
}

bool CreateArrows(HWND w, SpinButtonInstance* self) {
    LoadArrowBitmaps(self);
    self->arrows = CreateWindowExA(0, "Tarn Spin Button Arrows", nullptr, WS_CHILD | WS_VISIBLE, 0, 0,
                                   0, 0, w, nullptr, self->module, nullptr);
    return self->arrows != nullptr;
}

bool CreateEntryField(HWND w, SpinButtonInstance* self) {
    // Size of the block, text limit, selection start and end.
    static WORD editParams[4] = {8, 255, 0, 0};
    self->entry = CreateWindowExA(0, "Edit", "", self->entryStyle, 0, 0, 0, 0, w,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEntryFieldId)),
                                  self->module, editParams);
    if (!self->entry) return false;
    // All entry fields are of the one system class: every spin button stores the same procedure.
    g_entryClassProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
        self->entry, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SpinEntryFilterProc)));
    return true;
}

LRESULT Create(HWND w, const CREATESTRUCTA* create) {
    void* memory = LocalAlloc(LPTR, sizeof(SpinButtonInstance));
    if (!memory) return -1;
    auto* self = new (memory) SpinButtonInstance{};
    SetWindowLongPtrA(w, kSpinInstanceOffset, reinterpret_cast<LONG_PTR>(self));
    self->module = create->hInstance;
    self->model.style = static_cast<uint32_t>(create->style);
    if ((create->style & kStyleArrows) && !CreateArrows(w, self)) {
        SetWindowLongPtrA(w, kSpinInstanceOffset, 0);
        FreeInstance(self);
        return -1;
    }
    self->model.padWidth = kMaxPadWidth;
    self->model.textLimit = kMaxTextLimit;
    self->entryStyle = EditStyleFor(static_cast<uint32_t>(create->style));
    self->spinAmount = 1;
    self->background = GetSysColor(COLOR_WINDOW);
    self->text = GetSysColor(COLOR_WINDOWTEXT);
    self->master = w;
    if (!CreateEntryField(w, self)) {
        if (self->arrows) DestroyWindow(self->arrows);
        SetWindowLongPtrA(w, kSpinInstanceOffset, 0);
        FreeInstance(self);
        return -1;
    }
    SendControlMessage(self->entry, WM_SETFONT, 0, 1);
    return 0;
}

// A WM_CREATE sent by hand, without a creation structure or to a spin button that already has its
// instance, changes nothing.
LRESULT OnCreate(HWND w, const SpinButtonInstance* self, const CREATESTRUCTA* create) {
    if (self || !create) return 0;
    return Create(w, create);
}

// The children go first, while the instance is still there for their last notifications; then the
// window long is cleared, so every later message finds no instance. The memory goes when the
// outermost message of this spin button returns.
LRESULT OnDestroy(HWND w, SpinButtonInstance* self) {
    DropKeyTimer(w, self);
    if (g_entryClassProc)
        SetWindowLongPtrA(self->entry, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_entryClassProc));
    DestroyWindow(self->entry);
    if (self->arrows) DestroyWindow(self->arrows);
    SetWindowLongPtrA(w, kSpinInstanceOffset, 0);
    self->destroyed = true;
    return DefWindowProcA(w, WM_DESTROY, 0, 0);
}

// ---- layout and painting ----

void LayoutEntryField(HWND w, SpinButtonInstance* self, int width, int height) {
    const bool arrows = (StyleOf(w) & kStyleArrows) != 0;
    const EntryRect r = EntryRectFor(width, height, arrows, GetSystemMetrics(SM_CXVSCROLL));
    MoveWindow(self->entry, r.x, r.y, r.width, r.height, FALSE);
    self->entryRect = {r.x, r.y, r.width, r.height};
}

// The arrows are placed at every paint; placing them here as well gives them their size before
// a hidden spin button is first painted.
LRESULT OnSize(HWND w, SpinButtonInstance* self, UINT type, int width, int height) {
    if (type == SIZE_MINIMIZED || type == SIZE_MAXSHOW || type == SIZE_MAXHIDE) return 1;
    LayoutEntryField(w, self, width, height);
    if (self->arrows) {
        const RECT& e = self->entryRect;  // left, top, width, height
        MoveWindow(self->arrows, e.right + 2, e.top - 1, GetSystemMetrics(SM_CXVSCROLL), e.bottom + 2, FALSE);
    }
    return 1;
}

// The system's edit control may take WS_BORDER out of its style and draw the border itself, so
// the border bit is compared with what was last applied, not with the live style.
void ApplyEntryStyle(HWND w, SpinButtonInstance* self) {
    const DWORD wanted = EditStyleFor(StyleOf(w));
    const DWORD live = static_cast<DWORD>(GetWindowLongPtrA(self->entry, GWL_STYLE));
    if (wanted == self->entryStyle && ((wanted ^ live) & ~WS_BORDER) == 0) return;
    const bool borderChanged = ((wanted ^ self->entryStyle) & WS_BORDER) != 0;
    const DWORD applied = borderChanged ? wanted : (wanted & ~WS_BORDER) | (live & WS_BORDER);
    self->entryStyle = wanted;
    SetWindowLongPtrA(self->entry, GWL_STYLE, static_cast<LONG_PTR>(applied));
    InvalidateRect(self->entry, nullptr, TRUE);
}

void PlaceArrows(SpinButtonInstance* self) {
    const RECT& e = self->entryRect;  // left, top, width, height
    MoveWindow(self->arrows, e.right + 2, e.top - 1, GetSystemMetrics(SM_CXVSCROLL), e.bottom + 2,
               TRUE);
    InvalidateRect(self->arrows, nullptr, FALSE);
}

LRESULT OnPaint(HWND w, SpinButtonInstance* self) {
    SyncStyle(w, self);
    ApplyEntryStyle(w, self);
    if (self->arrows) PlaceArrows(self);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(w, &ps);
    {
        tarn::gdi::SavedState saved(dc);
        tarn::gdi::Owned<HPEN> pen(CreatePen(PS_SOLID, 0, GetSysColor(COLOR_WINDOW)));
        tarn::gdi::Selected usePen(dc, pen.get());
        tarn::gdi::Selected useBrush(dc, GetStockObject(NULL_BRUSH));
        const RECT& e = self->entryRect;
        Rectangle(dc, e.left - 1, e.top - 1, e.right + 2, e.bottom + 2);
    }
    EndPaint(w, &ps);
    return 0;
}

LRESULT OnSetFont(HWND w, SpinButtonInstance* self, HFONT font, LPARAM lParam) {
    self->font = font;
    RECT client;
    GetClientRect(w, &client);
    LayoutEntryField(w, self, client.right, client.bottom);
    SendControlMessage(self->entry, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    SyncStyle(w, self);
    SetWindowTextA(self->entry, WantedEntryText(self).text);
    InvalidateRect(w, nullptr, TRUE);
    return DefWindowProcA(w, WM_SETFONT, reinterpret_cast<WPARAM>(font), lParam);
}

LRESULT OnEnable(HWND w, SpinButtonInstance* self, WPARAM enable, LPARAM lParam) {
    EnableWindow(self->entry, enable != 0);
    if (self->arrows) {
        EnableWindow(self->arrows, enable != 0);
        InvalidateRect(self->arrows, nullptr, FALSE);  // its faces follow the owner's state
    }
    return DefWindowProcA(w, WM_ENABLE, enable, lParam);
}

// A brush for the entry field's background. The old one is deleted only once the new one exists,
// so the field never holds a deleted handle.
LRESULT OnCtlColorEdit(SpinButtonInstance* self, HDC dc) {
    HBRUSH brush = CreateSolidBrush(self->background);
    if (!brush) return 0;
    if (self->entryBrush) DeleteObject(self->entryBrush);
    self->entryBrush = brush;
    SetBkColor(dc, self->background);
    SetTextColor(dc, self->text);
    UnrealizeObject(brush);
    SetBrushOrgEx(dc, 0, 0, nullptr);
    return reinterpret_cast<LRESULT>(brush);
}

// ---- value messages ----

LRESULT OnSetLimitsQuiet(HWND w, SpinButtonInstance* self, int32_t upper, int32_t lower) {
    return SetLimits(self->model, upper, lower) ? 1 : 0;
}

LRESULT OnSetLimits(HWND w, SpinButtonInstance* self, int32_t upper, int32_t lower) {
    if (!SetLimits(self->model, upper, lower)) return 0;
    const ParsedNumber typed = ParseNumber(ReadEntryText(self).text);
    if (typed.complete) self->model.value = typed.value;
    self->model.value = LimitValue(self->model.value, lower, upper);
    SyncStyle(w, self);
    RefreshText(w, self);
    return 1;
}

LRESULT OnGetLimits(HWND w, SpinButtonInstance* self, WPARAM wParam, LPARAM lParam) {
    auto* upper = reinterpret_cast<int32_t*>(wParam);
    auto* lower = reinterpret_cast<int32_t*>(lParam);
    if (!self->model.Ready() || self->model.ArrayMode() || !upper || !lower)
        return DefWindowProcA(w, SPNM_GETLIMITS, wParam, lParam);
    *upper = self->model.upper;
    *lower = self->model.lower;
    return 1;
}

LRESULT OnSetTextLimit(HWND w, SpinButtonInstance* self, UINT limit) {
    if (limit > kMaxTextLimit) return 0;
    SyncStyle(w, self);
    self->model.padWidth = static_cast<uint16_t>(limit < kMaxPadWidth ? limit : kMaxPadWidth);
    SendControlMessage(self->entry, EM_LIMITTEXT, limit, 0);
    RefreshText(w, self);
    if (!StillAlive(self)) return 1;
    if (self->model.ArrayMode() && limit > self->model.textLimit) {
        const int found =
            FindArrayEntry(self->model.strings, self->model.value, ReadEntryText(self).text, true,
                           FoldAnsi);
        // Only an item that was found becomes current.
        if (found >= 0) self->model.value = found;
        RefreshText(w, self);
    }
    self->model.textLimit = static_cast<uint16_t>(limit);
    return 1;
}

LRESULT QueryValue(HWND w, SpinButtonInstance* self, void* out, UINT size, UINT mode) {
    SyncStyle(w, self);
    const QueryOutcome o = PlanQuery(self->model, ReadEntryText(self).text, mode, FoldAnsi);
    if (o.updateText) RefreshText(w, self);
    if (o.output && out) {
        if (size == 0)
            *static_cast<int32_t*>(out) = o.outputNumber;
        else
            GetWindowTextA(self->entry, static_cast<char*>(out), static_cast<int>(size));
    }
    return o.result;
}

LRESULT Spin(HWND w, SpinButtonInstance* self, uint32_t count, bool up) {
    ValueModel& m = self->model;
    if (!m.Ready()) return 0;
    SyncStyle(w, self);
    m.value = LimitValue(m.value, m.lower, m.upper);
    if (PullTypedNumberIntoRange(m, ReadEntryText(self).text)) {
        RefreshText(w, self);
        return 1;
    }
    if (self->master)
        SendControlMessage(w, SPNM_GETVALUE, 0, MAKELPARAM(0, kQueryAcceptOrRestore));
    if (!StillAlive(self)) return 1;  // destroyed by a notification of the query
    m.value = SpinValue(m.value, m.lower, m.upper, count, up);
    RefreshText(w, self);
    return 1;
}

LRESULT OnSetArray(HWND w, SpinButtonInstance* self, WPARAM wParam, LPARAM lParam) {
    if (!wParam || !lParam) return DefWindowProcA(w, SPNM_SETARRAY, wParam, lParam);
    const auto count = static_cast<uint16_t>(LOWORD(lParam));
    // An empty list would have no item to show: refused, the old state stays.
    if (count == 0) return 0;
    StringList fresh;
    if (!CopyStrings(reinterpret_cast<const char* const*>(wParam), count, fresh,
                     self->model.longestItem))
        return 0;
    AdoptStrings(self->model, fresh);
    SyncStyle(w, self);
    RefreshText(w, self);
    return 1;
}

LRESULT OnSetValue(HWND w, SpinButtonInstance* self, int32_t value) {
    const ValueModel& m = self->model;
    if (!m.Ready() || value < m.lower || value > m.upper) return 0;
    self->model.value = value;
    SyncStyle(w, self);
    RefreshText(w, self);
    return 1;
}

LRESULT OnSetMaster(SpinButtonInstance* self, HWND master) {
    if (master) {
        self->master = master;
        self->model.flags &= ~kFlagNoSpin;
    } else {
        self->model.flags |= kFlagNoSpin;
    }
    return 1;
}

COLORREF* ColorFor(SpinButtonInstance* self, WPARAM selector) {
    switch (LOWORD(selector)) {
        case 1: return &self->text;
        case 2: return &self->background;
        default: return nullptr;
    }
}

// The entry field takes its colours when it paints: it is repainted with the spin button.
void RepaintColors(HWND w, SpinButtonInstance* self) {
    InvalidateRect(w, nullptr, FALSE);
    InvalidateRect(self->entry, nullptr, TRUE);
}

LRESULT OnGetColor(SpinButtonInstance* self, WPARAM selector) {
    const COLORREF* color = ColorFor(self, selector);
    return color ? static_cast<LRESULT>(*color) : 0;
}

LRESULT OnSetColor(HWND w, SpinButtonInstance* self, WPARAM selector, COLORREF value) {
    COLORREF* color = ColorFor(self, selector);
    if (!color) return 0;
    *color = value;
    RepaintColors(w, self);
    return 1;
}

LRESULT OnResetColor(HWND w, SpinButtonInstance* self, WPARAM selector) {
    COLORREF* color = ColorFor(self, selector);
    if (!color) return 0;
    *color = GetSysColor(color == &self->text ? COLOR_WINDOWTEXT : COLOR_WINDOW);
    RepaintColors(w, self);
    return 1;
}

// ---- entry field events and linking ----

void OnEntryEvent(HWND w, SpinButtonInstance* self, UINT code, WPARAM wParam, LPARAM lParam) {
    switch (code) {
        case EN_SETFOCUS: {
            NotifySpinParent(w, SPNN_SETFOCUS);
            if (!StillAlive(self)) return;
            SendControlMessage(self->master, WM_COMMAND,
                               MAKEWPARAM(GetDlgCtrlID(w), SPNN_SETFOCUS),
                               reinterpret_cast<LPARAM>(w));
            break;
        }
        case EN_CHANGE: NotifySpinParent(w, SPNN_CHANGE); break;
        case EN_KILLFOCUS: {
            NotifySpinParent(w, SPNN_KILLFOCUS);
            if (!StillAlive(self)) return;
            SendControlMessage(self->master, WM_COMMAND,
                               MAKEWPARAM(GetDlgCtrlID(w), SPNN_KILLFOCUS),
                               reinterpret_cast<LPARAM>(w));
            if (StillAlive(self)) StopKeyTimer(w, self);
            break;
        }
        default: break;
    }
}

// Focus reports of linked spin buttons reach their master as WM_COMMAND. Only a real spin button
// of this thread that names this window as its master is taken as the focused one.
void OnLinkedFocus(HWND w, SpinButtonInstance* self, UINT code, HWND reporter) {
    if (!IsLinkedSpinButton(w, reporter)) return;
    self->focused = code == SPNN_SETFOCUS ? reporter : nullptr;
    StopKeyTimer(w, self);
}

LRESULT OnCommand(HWND w, SpinButtonInstance* self, WPARAM wParam, LPARAM lParam) {
    const UINT code = HIWORD(wParam);
    if (LOWORD(wParam) == kEntryFieldId && reinterpret_cast<HWND>(lParam) == self->entry)
        OnEntryEvent(w, self, code, wParam, lParam);
    else if (code == SPNN_SETFOCUS || code == SPNN_KILLFOCUS)
        OnLinkedFocus(w, self, code, reinterpret_cast<HWND>(lParam));
    return DefWindowProcA(w, WM_COMMAND, wParam, lParam);
}

LRESULT OnSetFocus(HWND w, WPARAM wParam, LPARAM lParam) {
    SendControlMessage(w, SPNM_FOCUSENTRY, 0, 0);
    return DefWindowProcA(w, WM_SETFOCUS, wParam, lParam);
}

LRESULT OnFocusEntry(SpinButtonInstance* self) {
    SetFocus(self->entry);
    return 1;
}

}  // namespace

SpinButtonInstance* SpinInstanceOf(HWND spinButton) {
    if (!spinButton || !IsWindow(spinButton)) return nullptr;
    if (GetWindowThreadProcessId(spinButton, nullptr) != GetCurrentThreadId()) return nullptr;
    // The class procedure, not the window's: a client subclass does not hide a spin button.
    if (reinterpret_cast<WNDPROC>(GetClassLongPtrA(spinButton, GCLP_WNDPROC)) != SpinButtonWindowProc)
        return nullptr;
    return SpinButtonOf(spinButton);
}

bool IsLinkedSpinButton(HWND master, HWND candidate) {
    const SpinButtonInstance* other = SpinInstanceOf(candidate);
    return other && other->master == master;
}

void NotifySpinParent(HWND spinButton, UINT code) {
    NotifyOwner(spinButton, code, reinterpret_cast<LPARAM>(spinButton));
}

namespace {

LRESULT Dispatch(HWND w, SpinButtonInstance* self, UINT m, WPARAM wp, LPARAM lp) {
    switch (m) {
        case WM_DESTROY: return OnDestroy(w, self);
        case WM_SIZE: return OnSize(w, self, static_cast<UINT>(wp), LOWORD(lp), HIWORD(lp));
        case WM_PAINT: return OnPaint(w, self);
        case WM_SETFONT: return OnSetFont(w, self, reinterpret_cast<HFONT>(wp), lp);
        case WM_GETFONT: return reinterpret_cast<LRESULT>(self->font);
        case WM_ENABLE: return OnEnable(w, self, wp, lp);
        case WM_SETFOCUS: return OnSetFocus(w, wp, lp);
        case WM_COMMAND: return OnCommand(w, self, wp, lp);
        case WM_CTLCOLOREDIT: return OnCtlColorEdit(self, reinterpret_cast<HDC>(wp));
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: return SpinClickMarker;
        case SPNM_SETLIMITSQUIET:
            return OnSetLimitsQuiet(w, self, static_cast<int32_t>(wp), static_cast<int32_t>(lp));
        case SPNM_GETLIMITS: return OnGetLimits(w, self, wp, lp);
        case SPNM_SETTEXTLIMIT: return OnSetTextLimit(w, self, LOWORD(wp));
        case SPNM_SPINUP: return Spin(w, self, static_cast<uint32_t>(wp), true);
        case SPNM_SPINDOWN: return Spin(w, self, static_cast<uint32_t>(wp), false);
        case SPNM_GETVALUE:
            return QueryValue(w, self, reinterpret_cast<void*>(wp), LOWORD(lp), HIWORD(lp));
        case SPNM_SETARRAY: return OnSetArray(w, self, wp, lp);
        case SPNM_SETLIMITS:
            return OnSetLimits(w, self, static_cast<int32_t>(wp), static_cast<int32_t>(lp));
        case SPNM_SETVALUE: return OnSetValue(w, self, static_cast<int32_t>(wp));
        case SPNM_SETMASTER: return OnSetMaster(self, reinterpret_cast<HWND>(wp));
        case SPNM_GETCOLOR: return OnGetColor(self, wp);
        case SPNM_SETCOLOR: return OnSetColor(w, self, wp, static_cast<COLORREF>(lp));
        case SPNM_RESETCOLOR: return OnResetColor(w, self, wp);
        case SPNM_FOCUSENTRY: return OnFocusEntry(self);
        default: return DefWindowProcA(w, m, wp, lp);
    }
}

}  // namespace

LRESULT CALLBACK SpinButtonWindowProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (!UnpackRelayedMessage(w, m, wp, lp)) m = WM_NULL;
    SpinButtonInstance* self = SpinButtonOf(w);
    if (m == WM_CREATE) return OnCreate(w, self, reinterpret_cast<const CREATESTRUCTA*>(lp));
    if (!self) return DefWindowProcA(w, m, wp, lp);
    ++self->activeCalls;
    const LRESULT result = Dispatch(w, self, m, wp, lp);
    if (--self->activeCalls == 0 && self->destroyed) FreeInstance(self);
    return result;
}
