// The page messages of the notebook window and the window side of the page store: notifications,
// client page windows (reparenting, showing, the keyboard subclass), the page buttons' states and
// the status line.
#include <windows.h>

#include "frame/notify.h"
#include "frame/relay.h"
#include "notebook/notebook_instance.h"
#include "tarnlib.h"

// Turns the notebook's page messages into calls on the core page book and carries the book's
// wishes back to real windows. HandlePageMessage wraps the instance in a NotebookHost and passes
// it with nb.pages to the core functions, which call back through it to notify the owner,
// reparent, show or hide client windows and refresh the buttons and status line. ShowTopPageWindow
// brings the window side in line with the top page and moves the keyboard subclass to its client
// window. The subclass lives in subclassedWindow, subclassedProc and a window property, which are
// set and cleared together. Once nb.destroyed is set, notices and repaints stop.
static_assert(tarn::kPageStatusText == NBPS_STATUSTEXT && tarn::kPageMajor == NBPS_MAJOR &&
              tarn::kPageMinor == NBPS_MINOR && tarn::kPageAutoSize == NBPS_AUTOSIZE &&
              tarn::kPageTabText == NBPS_TABTEXT && tarn::kPageTabBitmap == NBPS_TABBITMAP);
// Positions and notice codes pass between messages and core as plain numbers, without translation,
// so the two sets of constants must stay equal. The build stops here when one side is changed
// alone.
static_assert(tarn::kPosLast == NBP_LAST && tarn::kPosFirst == NBP_FIRST && tarn::kPosNext == NBP_NEXT &&
              tarn::kPosPrev == NBP_PREV && tarn::kPosTop == NBP_TOP && tarn::kPosRemoving == NBP_REMOVING &&
              tarn::kPosTurningFrom == NBP_TURNINGFROM);
static_assert(tarn::kRemoveAll == NBR_ALL && tarn::kRemoveSingle == NBR_SINGLE &&
              tarn::kRemoveTabGroup == NBR_TABGROUP && tarn::kCountToEnd == NBCOUNT_END);
static_assert(tarn::kNotifyPageShown == NBN_PAGESHOWN && tarn::kNotifyResized == NBN_RESIZED &&
              tarn::kNotifyHelp == NBN_HELP && tarn::kNotifyPageRemoved == NBN_PAGEREMOVED &&
              tarn::kNotifyPageShowing == NBN_PAGESHOWING);

namespace {

// Links a subclassed client window back to its notebook; PageSubclassProc has no other way to find
// the instance.
const char kSubclassProperty[] = "Tarn Notebook";

HWND AsWindow(tarn::WindowRef w) { return reinterpret_cast<HWND>(w); }
tarn::WindowRef AsRef(HWND w) { return reinterpret_cast<tarn::WindowRef>(w); }
NotebookPage* AsPage(WPARAM wp) { return reinterpret_cast<NotebookPage*>(wp); }
LRESULT FromPage(const NotebookPage* page) { return reinterpret_cast<LRESULT>(page); }

// Does nothing for a null or dead handle or when the window is already in the wanted state, so
// repeated calls cause no extra show or hide messages.
void SetVisible(HWND window, bool visible) {
    if (!window || !IsWindow(window)) return;
    if (!IsWindowVisible(window) == !visible) return;
    ShowWindow(window, visible ? SW_SHOW : SW_HIDE);
}

LRESULT CALLBACK PageSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Without the property the former procedure is unknown, so the default procedure has to
    // answer.
    auto* nb = static_cast<NotebookInstance*>(GetPropA(window, kSubclassProperty));
    if (!nb) return DefWindowProcA(window, message, wParam, lParam);
    // Copied before WM_NCDESTROY clears the field, because the call at the end still needs the
    // former procedure.
    const WNDPROC next = nb->subclassedProc;
    // The client window is dying by itself. The property has to go before the window does, and the
    // cleared fields keep UnsubclassPageWindow from touching a dead handle later.
    if (message == WM_NCDESTROY) {
        RemovePropA(window, kSubclassProperty);
        nb->subclassedWindow = nullptr;
        nb->subclassedProc = nullptr;
    }
    // The notebook's keys from inside a page are added here by the navigation.
    return CallWindowProcA(next, window, message, wParam, lParam);
}

void SubclassPageWindow(NotebookInstance& nb, HWND window) {
    nb.subclassedProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PageSubclassProc)));
    // A null result leaves subclassedWindow null, so a later unsubclass has nothing to undo.
    if (!nb.subclassedProc) return;
    nb.subclassedWindow = window;
    SetPropA(window, kSubclassProperty, &nb);
}

// The core's view of the windows. It holds just a reference to the instance, so one is built on
// the stack for each message.
class NotebookHost final : public tarn::PageHost {
public:
    explicit NotebookHost(NotebookInstance& nb) : nb_(nb) {}

    void SendTurnNotice(std::uint16_t code, tarn::TurnNotice& notice) override {
        // The owner may replace newPage in the block while it handles the notice; the value is
        // then copied back for the core to read. The block is on the stack and valid only during
        // the send.
        NotebookTurnBlock block{nb_.window, notice.pageLeft, notice.newPage};
        NotifyNotebookOwner(nb_, code, reinterpret_cast<LPARAM>(&block));
        notice.newPage = block.newPage;
    }
    void SendRemoveNotice(const NotebookPage& page) override {
        NotebookRemoveBlock block{nb_.window, AsWindow(page.clientWindow), page.data,
                                  page.tab ? reinterpret_cast<HBITMAP>(page.tab->bitmap) : nullptr};
        NotifyNotebookOwner(nb_, tarn::kNotifyPageRemoved, reinterpret_cast<LPARAM>(&block));
    }
    bool WindowExists(tarn::WindowRef w) override { return w && IsWindow(AsWindow(w)); }
    tarn::WindowRef ParentOf(tarn::WindowRef w) override { return AsRef(GetParent(AsWindow(w))); }
    bool MayHoldWindow(tarn::WindowRef w) override {
        const HWND window = AsWindow(w);
        // Refuses the notebook, its page window and any ancestor of the notebook: putting one of
        // these under the page window would make a window its own ancestor.
        return window != nb_.window && window != nb_.pageWindow && !IsChild(window, nb_.window);
    }
    void AdoptWindow(tarn::WindowRef w) override { SetParent(AsWindow(w), nb_.pageWindow); }
    void GiveWindowBack(tarn::WindowRef w, tarn::WindowRef parent) override {
        // The former procedure goes back in while the window is still the notebook's, before the
        // parent changes. The window is hidden last so that it does not stay visible in its new
        // parent.
        if (nb_.subclassedWindow == AsWindow(w)) UnsubclassPageWindow(nb_);
        SetParent(AsWindow(w), AsWindow(parent));
        SetVisible(AsWindow(w), false);
    }
    void HideWindow(tarn::WindowRef w) override { SetVisible(AsWindow(w), false); }
    bool HasFocus(tarn::WindowRef w) override {
        const HWND focus = GetFocus();
        // Focus on a control inside the client window counts as focus on the page.
        return focus && (focus == AsWindow(w) || IsChild(AsWindow(w), focus));
    }
    void FocusWindow(tarn::WindowRef w) override { SetFocus(AsWindow(w)); }
    // The leading :: is needed because this method's own name hides the free function. The null
    // context makes that function fetch and release its own.
    void ShowTopPageWindow() override { ::ShowTopPageWindow(nb_, nullptr); }
    void UnsubclassTopPage() override { UnsubclassPageWindow(nb_); }
    void ClearTopPageArea(bool hadWindow) override {
        if (nb_.destroyed) return;
        // With no client window the old page's surface was the page window itself, so that is
        // erased and repainted.
        if (!hadWindow) InvalidateRect(nb_.pageWindow, nullptr, TRUE);
        if (HDC dc = GetDC(nb_.window)) {
            FillWithColor(dc, nb_.statusRect, nb_.colors[NBC_PAGE]);
            ReleaseDC(nb_.window, dc);
        }
    }
    void UpdatePageButtons() override {
        if (nb_.destroyed) return;
        const NotebookPage* top = tarn::TopPage(nb_.pages);
        // With no top page both buttons are disabled. With pages A, B and C and B on top both are
        // enabled; on A the previous button is disabled, on C the next one.
        Enable(nb_.pageButtons[0], top && top != nb_.pages.firstPage);
        Enable(nb_.pageButtons[1], top && top != nb_.pages.lastPage);
    }
    void StatusTextChanged() override {
        if (nb_.destroyed) return;
        if (HDC dc = GetDC(nb_.window)) {
            DrawStatusLine(nb_, dc);
            ReleaseDC(nb_.window, dc);
        }
    }

private:
    static void Enable(HWND button, bool enabled) {
        // The test is true when the states differ: a disabled button that should be enabled gives
        // true == true, an enabled one that should be disabled gives false == false.
        if (button && !IsWindowEnabled(button) == enabled) EnableWindow(button, enabled);
    }

    NotebookInstance& nb_;
};

// Keeps two cases apart: a page that may not have such a text (allowed is false, answer -1) and
// one that may but has none yet (text is null).
struct TextRead {
    const char* text;
    bool allowed;
};

LRESULT ReadTextMessage(NotebookInstance& nb, WPARAM wParam, LPARAM lParam, bool tabText) {
    const auto* block = reinterpret_cast<const NotebookTextBuffer*>(lParam);
    NotebookPage* page = AsPage(wParam);
    // The page pointer comes straight from the message, so it is looked up in the book before
    // anything is read through it.
    if (!block || !tarn::IsValidPage(nb.pages, page)) return -1;
    const TextRead read = tabText ? TextRead{page->tab ? page->tab->text : nullptr, page->tab != nullptr}
                                  : TextRead{page->statusText, (page->flags & NBPS_STATUSTEXT) != 0};
    if (!read.allowed) return -1;
    return tarn::ReadText(read.text, block->buffer, block->size);
}

LRESULT GetPageValue(NotebookInstance& nb, UINT message, NotebookPage* page) {
    // -1 marks an unknown page and, for NBM_GETTABBITMAP, a page without a tab; 0 stays free to
    // mean an empty value.
    if (!tarn::IsValidPage(nb.pages, page)) return -1;
    switch (message) {
        case NBM_GETPAGEDATA: return static_cast<LRESULT>(page->data);
        case NBM_GETPAGEWINDOW: return static_cast<LRESULT>(page->clientWindow);
        case NBM_GETPAGEFLAGS: return page->flags;
        case NBM_GETTABBITMAP: return page->tab ? static_cast<LRESULT>(page->tab->bitmap) : -1;
        default: return -1;
    }
}

}  // namespace

LRESULT NotifyNotebookOwner(NotebookInstance& nb, UINT code, LPARAM lParam) {
    if (nb.destroyed) return 0;
    return NotifyOwner(nb.window, code, lParam);
}

void FillWithColor(HDC dc, const RECT& rect, COLORREF color) {
    // Empty or inverted rectangles draw nothing, so callers may pass a status area that the layout
    // left without room.
    if (rect.left >= rect.right || rect.top >= rect.bottom) return;
    HBRUSH brush = CreateSolidBrush(color);
    if (!brush) return;
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

void UnsubclassPageWindow(NotebookInstance& nb) {
    if (!nb.subclassedWindow) return;
    // The client may have been destroyed in the meantime; then just the fields are cleared.
    if (IsWindow(nb.subclassedWindow)) {
        SetWindowLongPtrA(nb.subclassedWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(nb.subclassedProc));
        RemovePropA(nb.subclassedWindow, kSubclassProperty);
    }
    nb.subclassedWindow = nullptr;
    nb.subclassedProc = nullptr;
}

void DrawStatusLine(NotebookInstance& nb, HDC dc) {
    FillWithColor(dc, nb.statusRect, nb.colors[NBC_PAGE]);
    const NotebookPage* top = tarn::TopPage(nb.pages);
    if (!top || !(top->flags & NBPS_STATUSTEXT) || !top->statusText) return;
    RECT text = nb.statusRect;
    // Half the average character width of the system font. With a base unit of 8 the text keeps 4
    // pixels from either end.
    const int inset = LOWORD(GetDialogBaseUnits()) / 2;
    text.left += inset;
    text.right -= inset;
    UINT align = DT_LEFT;
    // Centre wins when both style bits are set; left is the default.
    if (nb.style & NBS_STATUSCENTER) align = DT_CENTER;
    else if (nb.style & NBS_STATUSRIGHT) align = DT_RIGHT;
    // The context can be the caller's paint context, so font and colours are put back before
    // returning.
    const int saved = SaveDC(dc);
    if (nb.font) SelectObject(dc, nb.font);
    SetTextColor(dc, nb.colors[NBC_STATUSTEXT]);
    SetBkColor(dc, nb.colors[NBC_PAGE]);
    DrawTextA(dc, top->statusText, -1, &text, DT_SINGLELINE | DT_VCENTER | align);
    RestoreDC(dc, saved);
}

void ShowTopPageWindow(NotebookInstance& nb, HDC given) {
    if (nb.destroyed) return;
    HDC dc = given ? given : GetDC(nb.window);
    if (!dc) return;
    // Has to come before the new subclass: there is one pair of fields, and overwriting it would
    // lose the former procedure of the previous page.
    UnsubclassPageWindow(nb);
    const NotebookPage* top = tarn::TopPage(nb.pages);
    if (top) {
        SetVisible(nb.pageWindow, true);
        const HWND client = AsWindow(top->clientWindow);
        if (client && IsWindow(client)) {
            // A null insert-after handle with no flags means HWND_TOP, so the client is also
            // raised above its siblings in the page window.
            if (top->flags & NBPS_AUTOSIZE)
                SetWindowPos(client, nullptr, 0, 0, nb.pageRect.right - nb.pageRect.left,
                             nb.pageRect.bottom - nb.pageRect.top, 0);
            SetVisible(client, true);
            SubclassPageWindow(nb, client);
        } else {
            InvalidateRect(nb.pageWindow, nullptr, TRUE);
        }
        DrawStatusLine(nb, dc);
    } else {
        SetVisible(nb.pageWindow, false);
    }
    // A context handed in belongs to the caller and is left alone.
    if (!given) ReleaseDC(nb.window, dc);
}

void RemoveAllPagesQuietly(NotebookInstance& nb) {
    // Takes the same removal path as NBM_REMOVEPAGES, with the last argument false to leave out
    // the notices.
    NotebookHost host(nb);
    tarn::RemovePages(nb.pages, host, nullptr, NBR_ALL, false);
}

bool IsPageMessage(UINT message) {
    // A range test, so a page message numbered outside these two ends would not reach
    // HandlePageMessage.
    return message >= NBM_REMOVEPAGES && message <= NBM_GETSTATUSTEXT && message != NBM_SETSIZES &&
           message != NBM_SETCOLOR;
}

LRESULT HandlePageMessage(NotebookInstance& nb, UINT message, WPARAM wParam, LPARAM lParam) {
    NotebookHost host(nb);
    tarn::PageBook& book = nb.pages;
    NotebookPage* page = AsPage(wParam);
    switch (message) {
        case NBM_ADDPAGE:
            return FromPage(tarn::AddPage(book, host, page, LOWORD(lParam), HIWORD(lParam)));
        case NBM_REMOVEPAGES: return tarn::RemovePages(book, host, page, LOWORD(lParam), true);
        case NBM_SHOWPAGE:
            // The validity check must stay first; an unknown page answers 0 and no turn is
            // attempted.
            return tarn::IsValidPage(book, page) && tarn::TurnToPage(book, host, page, 0, true);
        case NBM_COUNTPAGES: return tarn::CountPages(book, page, LOWORD(lParam));
        case NBM_FINDPAGE: return tarn::FindPage(book, page, LOWORD(lParam), HIWORD(lParam));
        case NBM_REDRAWTABS:
            // The tabs are drawn by the tab rows; until then this only reports whether there are any.
            return book.firstTab != nullptr;
        case NBM_GETPAGEDATA:
        case NBM_GETPAGEWINDOW:
        case NBM_GETPAGEFLAGS:
        case NBM_GETTABBITMAP: return GetPageValue(nb, message, page);
        case NBM_GETTABTEXT: return ReadTextMessage(nb, wParam, lParam, true);
        case NBM_GETSTATUSTEXT: return ReadTextMessage(nb, wParam, lParam, false);
        case NBM_SETPAGEDATA:
            if (!tarn::IsValidPage(book, page)) return 0;
            // Keeps the low 32 bits; on 64-bit Windows the upper half of lParam is dropped.
            page->data = static_cast<std::uint32_t>(lParam);
            return 1;
        case NBM_SETPAGEWINDOW: return tarn::SetPageWindow(book, host, page, AsRef(reinterpret_cast<HWND>(lParam)));
        case NBM_SETSTATUSTEXT:
            return tarn::SetStatusText(book, host, page, reinterpret_cast<const char*>(lParam));
        case NBM_SETTABTEXT: return tarn::SetTabText(book, page, reinterpret_cast<const char*>(lParam));
        case NBM_SETTABBITMAP:
            return tarn::SetTabBitmap(book, page, static_cast<tarn::BitmapRef>(lParam));
        default: return DefWindowProcA(nb.window, message, wParam, lParam);
    }
}
