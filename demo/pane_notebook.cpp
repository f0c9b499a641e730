// Gallery pane for the notebook: a customer record in a book of sections and subsections, with a
// spiral binding, staggered major and minor tabs (text, one bitmap tab and one the pane draws
// itself), a right-aligned status line and the page buttons. The top page is a real dialog (class
// "#32770") with labels, entry fields, a list and buttons; the other pages are simpler windows.
// Before its picture the notebook takes the focus and is navigated by keys, so its keyboard cursor
// and a held page button show. A second pane shows four small notebooks, one per corner.
#include <initializer_list>

#include "demo/panes.h"
#include "tarnlib.h"

namespace {

constexpr int kNotebookId = 300;

HFONT PaneFont() { return reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

INT_PTR CALLBACK PageDialogProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

// A modeless child dialog from an in-memory template; its controls are added afterwards.
HWND CreatePageDialog(HWND owner) {
    struct {
        DLGTEMPLATE header;
        WORD menu, windowClass, title;
    } tmpl{};
    tmpl.header.style = WS_CHILD | DS_CONTROL | DS_3DLOOK;
    tmpl.header.dwExtendedStyle = WS_EX_CONTROLPARENT;
    return CreateDialogIndirectParamA(GetModuleHandleA(nullptr), &tmpl.header, owner, PageDialogProc, 0);
}

HWND Control(HWND parent, const char* className, const char* text, DWORD style, int x, int y, int w, int h,
             int id = 0, DWORD exStyle = 0) {
    HWND c = CreateWindowExA(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    SendMessageA(c, WM_SETFONT, reinterpret_cast<WPARAM>(PaneFont()), 0);
    return c;
}

void LabelledField(HWND dialog, const char* label, const char* value, int y, int id, int width = 180) {
    Control(dialog, "STATIC", label, SS_LEFT, 14, y + 3, 86, 18);
    Control(dialog, "EDIT", value, WS_TABSTOP | ES_AUTOHSCROLL, 100, y, width, 22, id, WS_EX_CLIENTEDGE);
}

HWND CustomerDialog(HWND owner) {
    HWND d = CreatePageDialog(owner);
    Control(d, "BUTTON", "Customer", BS_GROUPBOX, 6, 4, 292, 192);
    LabelledField(d, "Name:", "Margit Halvorsen", 24, 201);
    LabelledField(d, "Company:", "Nordlys Instruments AS", 52, 202);
    LabelledField(d, "Customer no.:", "C-10442", 80, 203, 80);
    Control(d, "STATIC", "Category:", SS_LEFT, 14, 111, 86, 18);
    HWND list = Control(d, "COMBOBOX", "", WS_TABSTOP | CBS_DROPDOWNLIST, 100, 108, 130, 120, 204);
    for (const char* item : {"Retail", "Wholesale", "Distributor"})
        SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    SendMessageA(list, CB_SETCURSEL, 1, 0);
    HWND check = Control(d, "BUTTON", "Monthly newsletter", WS_TABSTOP | BS_AUTOCHECKBOX, 100, 140, 180, 20, 205);
    SendMessageA(check, BM_SETCHECK, BST_CHECKED, 0);
    Control(d, "BUTTON", "Notes", BS_GROUPBOX, 306, 4, 150, 192);
    Control(d, "EDIT", "Prefers delivery on Tuesdays.\r\nInvoice by e-mail.", WS_TABSTOP | ES_MULTILINE, 314, 24, 134,
            162, 206, WS_EX_CLIENTEDGE);
    Control(d, "BUTTON", "&Apply", WS_TABSTOP | BS_DEFPUSHBUTTON, 276, 206, 86, 26, IDOK);
    Control(d, "BUTTON", "&Revert", WS_TABSTOP, 370, 206, 86, 26, IDCANCEL);
    return d;
}

HWND NotePage(HWND owner, const char* text) {
    HWND w = Control(owner, "STATIC", text, SS_LEFT, 0, 0, 400, 200);
    ShowWindow(w, SW_HIDE);
    return w;
}

// The payment tab's face: a bank card.
HBITMAP CardBitmap() {
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 60, 18);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all = {0, 0, 60, 18};
    FillRect(dc, &all, reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HBRUSH blue = CreateSolidBrush(RGB(30, 70, 160));
    RECT card = {4, 2, 26, 16};
    FillRect(dc, &card, blue);
    RECT stripe = {4, 5, 26, 8};
    FillRect(dc, &stripe, reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    DeleteObject(blue);
    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ oldFont = SelectObject(dc, PaneFont());
    TextOutA(dc, 30, 2, "Pay", 3);
    SelectObject(dc, oldFont);
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

// The orders tab is drawn by the pane: a parcel and the word.
void DrawOrdersTab(const DRAWITEMSTRUCT& item) {
    RECT r = item.rcItem;
    HBRUSH parcel = CreateSolidBrush(RGB(190, 140, 70));
    RECT box = {r.left + 2, r.top + (r.bottom - r.top - 10) / 2, r.left + 14, r.top + (r.bottom - r.top - 10) / 2 + 10};
    FillRect(item.hDC, &box, parcel);
    DeleteObject(parcel);
    r.left += 18;
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, RGB(120, 40, 0));
    HGDIOBJ old = SelectObject(item.hDC, PaneFont());
    DrawTextA(item.hDC, "Orders", -1, &r, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    SelectObject(item.hDC, old);
}

struct PageEntry {
    const char* tab;  // null for a page without tab, or one not drawn from text
    WORD kind;
    const char* status;
    const char* body;  // null: the customer dialog
};

const PageEntry kPages[] = {
    {"&Customer", NBPS_MAJOR, "Customer record - page 1 of 7", nullptr},
    {"&Address", NBPS_MINOR, "Addresses - page 2 of 7", "  Invoice and delivery addresses."},
    {"C&ontact", NBPS_MINOR, "Contacts - page 3 of 7", "  Telephone, e-mail and contact persons."},
    {"&Terms", NBPS_MINOR, "Terms - page 4 of 7", "  Delivery terms and discounts."},
    {nullptr, NBPS_MAJOR, "Open orders - page 5 of 7", "  Open orders and their delivery dates."},
    {nullptr, 0, "Order history - page 6 of 7", "  Orders of the last three years."},
    {nullptr, NBPS_MAJOR, "Payment terms - page 7 of 7", "  Terms, credit limit and bank details."},
};

// What a user sees mid-way: the keyboard cursor moved by keys into the minor row onto a tab that is
// not the current one, and the next-page button held down.
void NavigateForPicture(HWND notebook) {
    SetFocus(notebook);
    SendMessageA(notebook, WM_KEYDOWN, VK_TAB, 1);    // from the major row into the minor row
    SendMessageA(notebook, WM_KEYDOWN, VK_RIGHT, 1);  // along it
    if (HWND next = GetDlgItem(notebook, 8005)) SendMessageA(next, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
}

WNDPROC g_paneProc;
HWND g_notebook;

LRESULT CALLBACK NotebookPaneProc(HWND pane, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (item->CtlType != 101) break;
            DrawOrdersTab(*item);
            return TRUE;
        }
        case WM_SHOWWINDOW:
            // The held page button is let go when the pane goes.
            if (!wParam && g_notebook && GetCapture() == GetDlgItem(g_notebook, 8005)) ReleaseCapture();
            break;
        default: break;
    }
    return CallWindowProcA(g_paneProc, pane, message, wParam, lParam);
}

}  // namespace

void PopulateNotebookPane(HWND pane) {
    g_paneProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(pane, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(NotebookPaneProc)));
    HWND notebook = CreateWindowExA(0, TARN_NOTEBOOK_CLASS, "",
                                    WS_CHILD | WS_VISIBLE | WS_TABSTOP | NBS_SPIRALBINDING | NBS_STATUSRIGHT, 16,
                                    kPaneTitleHeight + 8, kPaneWidth - 32, kPaneHeight - kPaneTitleHeight - 24, pane,
                                    reinterpret_cast<HMENU>(kNotebookId), GetModuleHandleA(nullptr), nullptr);
    if (!notebook) return;
    g_notebook = notebook;
    SendMessageA(notebook, WM_SETFONT, reinterpret_cast<WPARAM>(PaneFont()), 0);
    SendMessageA(notebook, NBM_SETSIZES, MAKEWPARAM(80, 24), NBSZ_MAJORTAB);
    SendMessageA(notebook, NBM_SETSIZES, MAKEWPARAM(72, 22), NBSZ_MINORTAB);
    SendMessageA(notebook, NBM_SETCOLOR, RGB(250, 250, 246), NBC_PAGE);
    NotebookPage* first = nullptr;
    for (const PageEntry& entry : kPages) {
        const WORD flags = static_cast<WORD>(entry.kind | NBPS_STATUSTEXT | NBPS_AUTOSIZE);
        auto* page = reinterpret_cast<NotebookPage*>(SendMessageA(notebook, NBM_ADDPAGE, 0, MAKELPARAM(flags, NBP_LAST)));
        if (!page) continue;
        if (!first) first = page;
        const WPARAM id = reinterpret_cast<WPARAM>(page);
        if (entry.tab) SendMessageA(notebook, NBM_SETTABTEXT, id, reinterpret_cast<LPARAM>(entry.tab));
        SendMessageA(notebook, NBM_SETSTATUSTEXT, id, reinterpret_cast<LPARAM>(entry.status));
        HWND body = entry.body ? NotePage(pane, entry.body) : CustomerDialog(pane);
        SendMessageA(notebook, NBM_SETPAGEWINDOW, id, reinterpret_cast<LPARAM>(body));
        if (&entry == &kPages[6]) SendMessageA(notebook, NBM_SETTABBITMAP, id, reinterpret_cast<LPARAM>(CardBitmap()));
    }
    SendMessageA(notebook, NBM_SHOWPAGE, reinterpret_cast<WPARAM>(first), 0);
}

void PrepareNotebookPicture(HWND) {
    if (g_notebook) NavigateForPicture(g_notebook);
}

namespace {

struct CornerBook {
    DWORD style;
    int x, y;
    const char* caption;
};

// A small notebook whose major row needs its scroll buttons, turned so that both point somewhere.
void CornerNotebook(HWND pane, const CornerBook& c, int index) {
    HWND notebook = CreateWindowExA(0, TARN_NOTEBOOK_CLASS, "", WS_CHILD | WS_VISIBLE | c.style, c.x, c.y, 300, 200,
                                    pane, reinterpret_cast<HMENU>(static_cast<INT_PTR>(310 + index)),
                                    GetModuleHandleA(nullptr), nullptr);
    if (!notebook) return;
    SendMessageA(notebook, WM_SETFONT, reinterpret_cast<WPARAM>(PaneFont()), 0);
    SendMessageA(notebook, NBM_SETSIZES, MAKEWPARAM(44, 20), NBSZ_MAJORTAB);
    SendMessageA(notebook, NBM_SETSIZES, MAKEWPARAM(40, 16), NBSZ_MINORTAB);
    SendMessageA(notebook, NBM_SETCOLOR, RGB(250, 250, 246), NBC_PAGE);
    static const char* const kMajors[] = {"&Jan", "&Feb", "&Mar", "&Apr", "Ma&y", "J&un", "Ju&l", "Au&g", "&Sep", "&Oct"};
    WPARAM shown = 0;
    for (int i = 0; i < 10; ++i) {
        const auto major = static_cast<WPARAM>(SendMessageA(notebook, NBM_ADDPAGE, 0, MAKELPARAM(NBPS_MAJOR | NBPS_STATUSTEXT, NBP_LAST)));
        SendMessageA(notebook, NBM_SETTABTEXT, major, reinterpret_cast<LPARAM>(kMajors[i]));
        SendMessageA(notebook, NBM_SETSTATUSTEXT, major, reinterpret_cast<LPARAM>(c.caption));
        if (i == 4) shown = major;
        if (i % 3 == 1) {
            const auto minor = static_cast<WPARAM>(SendMessageA(notebook, NBM_ADDPAGE, 0, MAKELPARAM(NBPS_MINOR, NBP_LAST)));
            SendMessageA(notebook, NBM_SETTABTEXT, minor, reinterpret_cast<LPARAM>("&Week"));
        }
    }
    SendMessageA(notebook, NBM_SHOWPAGE, shown, 0);
}

}  // namespace

void PopulateNotebookCornersPane(HWND pane) {
    const CornerBook books[] = {
        {NBS_BACKBOTTOMRIGHT | NBS_SPIRALBINDING | NBS_ROUNDTABS, 12, kPaneTitleHeight + 6, "Bottom right, spiral"},
        {NBS_BACKBOTTOMLEFT | NBS_POLYGONTABS | NBS_TABTEXTCENTER, 326, kPaneTitleHeight + 6, "Bottom left, solid"},
        {NBS_BACKTOPRIGHT | NBS_MAJORRIGHT | NBS_STATUSCENTER, 12, kPaneTitleHeight + 226, "Top right, solid"},
        {NBS_BACKTOPLEFT | NBS_SPIRALBINDING | NBS_POLYGONTABS | NBS_STATUSRIGHT, 326, kPaneTitleHeight + 226,
         "Top left, spiral"},
    };
    for (int i = 0; i < 4; ++i) CornerNotebook(pane, books[i], i);
}
