// The page messages of the notebook window and the window side of the page store: notifications,
// client page windows (reparenting, showing, the keyboard subclass), the page buttons' states and
// the status line.
#include <windows.h>

#include "frame/gdi_objects.h"
#include "frame/notify.h"
#include "frame/relay.h"
#include "notebook/notebook_instance.h"
#include "tarnlib.h"

namespace {


// These four casts only reinterpret the bits and check nothing. A page pointer that came in a
// message must pass IsValidPage before it is dereferenced.
HWND AsWindow(tarn::notebook::WindowRef w) { return reinterpret_cast<HWND>(w); }
tarn::notebook::WindowRef AsRef(HWND w) { return reinterpret_cast<tarn::notebook::WindowRef>(w); }
NotebookPage* AsPage(WPARAM wp) { return reinterpret_cast<NotebookPage*>(wp); }
LRESULT FromPage(const NotebookPage* page) { return reinterpret_cast<LRESULT>(page); }

// Null handles and windows already destroyed are ignored, so callers may pass a client window that
// its owner has since closed.
void SetVisible(HWND window, bool visible) {
    if (!window || !IsWindow(window)) return;
    // Both sides are negated because IsWindowVisible returns a BOOL whose nonzero value need not
    // be 1. It also counts the ancestors: a child under a hidden parent reads as hidden, so the
    // outcome depends on the parent's state at this moment.
    if (!IsWindowVisible(window) == !visible) return;
    ShowWindow(window, visible ? SW_SHOW : SW_HIDE);
}

// The page store calls back through this adapter for whatever needs a window, an owner notice or
// the tab rows. A host is built on the stack for one store call or one message and borrows the
// instance. The row callbacks change the row state first and then repaint what the returned damage
// covers.
class NotebookHost final : public tarn::notebook::PageHost {
public:
    explicit NotebookHost(NotebookInstance* self) : self_(self) {}

    // The owner may write another page into the block, and whatever stands there afterwards goes
    // back to the store as the page to turn to. If the notebook is already marked destroyed,
    // nothing is sent and the page stays as it was.
    void SendTurnNotice(std::uint16_t code, tarn::notebook::TurnNotice& notice) override {
        NotebookTurnBlock block{self_->window, notice.pageLeft, notice.newPage};
        NotifyNotebookOwner(self_, code, reinterpret_cast<LPARAM>(&block));
        notice.newPage = block.newPage;
    }
    void SendRemoveNotice(const NotebookPage& page) override {
        NotebookRemoveBlock block{self_->window, AsWindow(page.clientWindow), page.data,
                                  page.tab ? reinterpret_cast<HBITMAP>(page.tab->bitmap) : nullptr};
        NotifyNotebookOwner(self_, tarn::notebook::kNotifyPageRemoved, reinterpret_cast<LPARAM>(&block));
    }
    bool WindowExists(tarn::notebook::WindowRef w) override { return w && IsWindow(AsWindow(w)); }
    tarn::notebook::WindowRef ParentOf(tarn::notebook::WindowRef w) override { return AsRef(GetParent(AsWindow(w))); }
    // Refuses the notebook, its page window and every ancestor of the notebook, which is what the
    // reversed IsChild call tests. Adopting a dialog that contains this notebook, for instance,
    // would make the dialog a child of its own descendant.
    bool MayHoldWindow(tarn::notebook::WindowRef w) override {
        const HWND window = AsWindow(w);
        return window != self_->window && window != self_->pageWindow && !IsChild(window, self_->window);
    }
    void AdoptWindow(tarn::notebook::WindowRef w) override { SetParent(AsWindow(w), self_->pageWindow); }
    void GiveWindowBack(tarn::notebook::WindowRef w, tarn::notebook::WindowRef parent) override {
        // The subclass comes off before the window changes parent, so that it does not leave with
        // the notebook's keyboard handling still attached.
        if (self_->subclassedWindow == AsWindow(w)) UnsubclassPageWindow(self_);
        SetParent(AsWindow(w), AsWindow(parent));
        SetVisible(AsWindow(w), false);
    }
    void HideWindow(tarn::notebook::WindowRef w) override { SetVisible(AsWindow(w), false); }
    // Focus on a control inside the page window counts as focus on the page.
    bool HasFocus(tarn::notebook::WindowRef w) override {
        const HWND focus = GetFocus();
        return focus && (focus == AsWindow(w) || IsChild(AsWindow(w), focus));
    }
    void FocusWindow(tarn::notebook::WindowRef w) override { SetFocus(AsWindow(w)); }
    // The :: is required: without it the name finds this member, which takes no arguments. The
    // null DC makes the function fetch and release its own.
    void ShowTopPageWindow() override { ::ShowTopPageWindow(self_, nullptr); }
    void UnsubclassTopPage() override { UnsubclassPageWindow(self_); }
    // The status strip is filled at once, while the page window is only invalidated, and only when
    // the removed page had no client window covering it.
    void ClearTopPageArea(bool hadWindow) override {
        if (self_->destroyed) return;
        if (!hadWindow) InvalidateRect(self_->pageWindow, nullptr, TRUE);
        if (HDC dc = GetDC(self_->window)) {
            tarn::gdi::FillSolid(dc, AsRECT(self_->geometry.status), self_->colors[NBC_PAGE]);
            ReleaseDC(self_->window, dc);
        }
    }
    // With no top page both buttons are disabled. With a single page both are too, since it is the
    // first and the last at once.
    void UpdatePageButtons() override {
        if (self_->destroyed) return;
        const NotebookPage* top = tarn::notebook::TopPage(self_->pages);
        Enable(self_->pageButtons[0], top && top != self_->pages.firstPage);
        Enable(self_->pageButtons[1], top && top != self_->pages.lastPage);
    }
    void StatusTextChanged() override {
        if (self_->destroyed) return;
        if (HDC dc = GetDC(self_->window)) {
            DrawStatusLine(self_, dc);
            ReleaseDC(self_->window, dc);
        }
    }

    void TabListStarted(NotebookPage* page) override { RowsOf(self_).TabListStarted(page); }
    void TabInserted(NotebookPage* page) override { Repaint(RowsOf(self_).AfterInsertion(page), false); }
    // Must run while the page is still linked, because its neighbours decide how the shown run
    // closes up. TabRemoved then works from the stored note and leaves its page argument unused.
    void TabRemoving(NotebookPage* page) override { removal_ = RowsOf(self_).BeforeRemoval(page); }
    void TabRemoved(NotebookPage*) override { Repaint(RowsOf(self_).AfterRemoval(removal_), false); }
    void AllTabsRemoved() override {
        Repaint(RowsOf(self_).AllTabsRemoved(), true);
        const RECT status = AsRECT(self_->geometry.status);
        if (!self_->destroyed) InvalidateRect(self_->window, &status, TRUE);
    }
    void RowsAfterTurn(const tarn::notebook::TurnOrigin& origin, bool paintNow) override {
        Repaint(RowsOf(self_).AfterTurn(origin), paintNow);
    }
    void UntabbedTopRemoved() override { Repaint(RowsOf(self_).AfterUntabbedTopRemoved(), false); }
    void UpdateScrollButtons() override {
        if (self_->destroyed) return;
        RowsOf(self_).UpdateButtons();
        SyncScrollButtons(self_);
    }

private:
    // Callers compute the damage as an argument, so the row state is brought up to date even when
    // the notebook is marked destroyed; just the window work is skipped here.
    void Repaint(const tarn::notebook::RowDamage& damage, bool now) {
        if (self_->destroyed) return;
        SyncScrollButtons(self_);
        RepaintRows(self_, damage, now);
    }
    static void Enable(HWND button, bool enabled) {
        // True exactly when the state differs: for an enabled button asked to be enabled, the left
        // side is false and the right side true, so no call is made.
        if (button && !IsWindowEnabled(button) == enabled) EnableWindow(button, enabled);
    }

    NotebookInstance* self_;
    // Carries the note from TabRemoving to TabRemoved, so both calls must reach the same host
    // object.
    tarn::notebook::RemovalNote removal_;
};

// Keeps "this page has no such text" (allowed is false) apart from "the text is not set" (text is
// null), which is still handed to ReadText.
struct TextRead {
    const char* text;
    bool allowed;
};

// Answers -1 for a null block, an unknown page, a page without a tab, or a page without
// NBPS_STATUSTEXT. The validity test has to come before the page's fields are read.
LRESULT ReadTextMessage(NotebookInstance* self, WPARAM wParam, LPARAM lParam, bool tabText) {
    const auto* block = reinterpret_cast<const NotebookTextBuffer*>(lParam);
    NotebookPage* page = AsPage(wParam);
    if (!block || !tarn::notebook::IsValidPage(self->pages, page)) return -1;
    const TextRead read = tabText ? TextRead{page->tab ? page->tab->text : nullptr, page->tab != nullptr}
                                  : TextRead{page->statusText, (page->flags & NBPS_STATUSTEXT) != 0};
    if (!read.allowed) return -1;
    return tarn::notebook::ReadText(read.text, block->buffer, block->size);
}

LRESULT GetPageValue(NotebookInstance* self, UINT message, NotebookPage* page) {
    if (!tarn::notebook::IsValidPage(self->pages, page)) return -1;
    switch (message) {
        case NBM_GETPAGEDATA: return static_cast<LRESULT>(page->data);
        case NBM_GETPAGEWINDOW: return static_cast<LRESULT>(page->clientWindow);
        case NBM_GETPAGEFLAGS: return page->flags;
        case NBM_GETTABBITMAP: return page->tab ? static_cast<LRESULT>(page->tab->bitmap) : -1;
        default: return -1;
    }
}

LRESULT OnSetTabText(NotebookInstance* self, NotebookPage* page, const char* text) {
    if (!tarn::notebook::SetTabText(self->pages, page, text)) return 0;
    // Only a shown tab has a rectangle that matches the screen; a tab scrolled out of its row
    // keeps whatever the last layout gave it. IsTabShown also guarantees that page->tab is not
    // null.
    if (RowsOf(self).IsTabShown(page)) {
        const RECT tab = AsRECT(page->tab->tabRect);
        InvalidateRect(self->window, &tab, FALSE);
    }
    return 1;
}

LRESULT OnSetTabBitmap(NotebookInstance* self, NotebookPage* page, tarn::notebook::BitmapRef bitmap) {
    if (!tarn::notebook::SetTabBitmap(self->pages, page, bitmap)) return 0;
    DrawShownTab(self, page);
    return 1;
}

}  // namespace

// The gate for the notices sent here: once the notebook is marked destroyed the owner hears
// nothing more and the result is 0.
LRESULT NotifyNotebookOwner(NotebookInstance* self, UINT code, LPARAM lParam) {
    if (self->destroyed) return 0;
    return NotifyOwner(self->window, code, lParam);
}

void DrawStatusLine(NotebookInstance* self, HDC dc) {
    // Filling comes first, so that the early return below leaves a cleared strip and no text of an
    // earlier page.
    tarn::gdi::FillSolid(dc, AsRECT(self->geometry.status), self->colors[NBC_PAGE]);
    const NotebookPage* top = tarn::notebook::TopPage(self->pages);
    if (!top || !(top->flags & NBPS_STATUSTEXT) || !top->statusText) return;
    RECT text = AsRECT(self->geometry.status);
    // The low word is the average character width of the system font in pixels, so a width of 8
    // insets the text by 4 on each side.
    const int inset = LOWORD(GetDialogBaseUnits()) / 2;
    text.left += inset;
    text.right -= inset;
    UINT align = DT_LEFT;
    // Centring wins when both style bits are set; with neither the text stands at the left.
    if (self->style & NBS_STATUSCENTER) align = DT_CENTER;
    else if (self->style & NBS_STATUSRIGHT) align = DT_RIGHT;
    // Destructors run in reverse order, so the font selection ends before the saved state does.
    // Keep this order, since the DC may be the caller's own.
    tarn::gdi::SavedState saved(dc);
    tarn::gdi::Selected font(dc, self->font);
    SetTextColor(dc, self->colors[NBC_STATUSTEXT]);
    SetBkColor(dc, self->colors[NBC_PAGE]);
    DrawTextA(dc, top->statusText, -1, &text, DT_SINGLELINE | DT_VCENTER | align);
}

// Brings the screen in line with the top page. A given DC is used and left to the caller; with
// null the function gets its own and releases it, and does nothing if that fails.
void ShowTopPageWindow(NotebookInstance* self, HDC given) {
    if (self->destroyed) return;
    HDC dc = given ? given : GetDC(self->window);
    if (!dc) return;
    // The previous page's window is released before the top page is looked at, so no subclass is
    // left behind when the new page has no client window or there is no page.
    UnsubclassPageWindow(self);
    const NotebookPage* top = tarn::notebook::TopPage(self->pages);
    if (top) {
        SetVisible(self->pageWindow, true);
        const HWND client = AsWindow(top->clientWindow);
        if (client && IsWindow(client)) {
            if (top->flags & NBPS_AUTOSIZE) {
                const tarn::notebook::Rect& page = self->geometry.page;
                // The origin is 0, 0 because the client is a child of the page window. An inverted
                // rectangle gives size 0: left 30 and right 10 yield width 0, not -20. With flags
                // 0 the null second argument means HWND_TOP, so the client also rises above its
                // siblings.
                SetWindowPos(client, nullptr, 0, 0, page.right > page.left ? page.right - page.left : 0,
                             page.bottom > page.top ? page.bottom - page.top : 0, 0);
            }
            SetVisible(client, true);
            SubclassPageWindow(self, client);
        } else {
            InvalidateRect(self->pageWindow, nullptr, TRUE);
        }
        DrawStatusLine(self, dc);
    } else {
        SetVisible(self->pageWindow, false);
    }
    if (!given) ReleaseDC(self->window, dc);
}

bool TurnNotebook(NotebookInstance* self, NotebookPage* page, std::uint16_t direction) {
    NotebookHost host(self);
    return tarn::notebook::TurnToPage(self->pages, host, page, direction, true);
}

void RemoveAllPagesQuietly(NotebookInstance* self) {
    NotebookHost host(self);
    tarn::notebook::RemovePages(self->pages, host, nullptr, NBR_ALL, false);
}

// wParam is taken as a page before the message is known; that is harmless for the default case,
// which never reads it. Where lParam is not a pointer, a handle or a value, its low and high words
// hold two separate arguments.
LRESULT OnPageMessage(NotebookInstance* self, UINT message, WPARAM wParam, LPARAM lParam) {
    NotebookHost host(self);
    tarn::notebook::PageBook& book = self->pages;
    NotebookPage* page = AsPage(wParam);
    switch (message) {
        case NBM_ADDPAGE:
            return FromPage(tarn::notebook::AddPage(book, host, page, LOWORD(lParam), HIWORD(lParam)));
        case NBM_REMOVEPAGES: return tarn::notebook::RemovePages(book, host, page, LOWORD(lParam), true);
        case NBM_SHOWPAGE:
            // The short circuit keeps an unknown pointer from reaching the turn; the answer is 1
            // or 0.
            return tarn::notebook::IsValidPage(book, page) && tarn::notebook::TurnToPage(book, host, page, 0, true);
        case NBM_COUNTPAGES: return tarn::notebook::CountPages(book, page, LOWORD(lParam));
        case NBM_FINDPAGE: return tarn::notebook::FindPage(book, page, LOWORD(lParam), HIWORD(lParam));
        case NBM_GETPAGEDATA:
        case NBM_GETPAGEWINDOW:
        case NBM_GETPAGEFLAGS:
        case NBM_GETTABBITMAP: return GetPageValue(self, message, page);
        case NBM_GETTABTEXT: return ReadTextMessage(self, wParam, lParam, true);
        case NBM_GETSTATUSTEXT: return ReadTextMessage(self, wParam, lParam, false);
        case NBM_SETPAGEDATA:
            // The store has no call for this field, so the page is checked here before it is
            // written.
            if (!tarn::notebook::IsValidPage(book, page)) return 0;
            page->data = static_cast<std::uintptr_t>(lParam);
            return 1;
        case NBM_SETPAGEWINDOW: return tarn::notebook::SetPageWindow(book, host, page, AsRef(reinterpret_cast<HWND>(lParam)));
        case NBM_SETSTATUSTEXT:
            return tarn::notebook::SetStatusText(book, host, page, reinterpret_cast<const char*>(lParam));
        case NBM_SETTABTEXT: return OnSetTabText(self, page, reinterpret_cast<const char*>(lParam));
        case NBM_SETTABBITMAP: return OnSetTabBitmap(self, page, static_cast<tarn::notebook::BitmapRef>(lParam));
        default: return DefWindowProcA(self->window, message, wParam, lParam);
    }
}
