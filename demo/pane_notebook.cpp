// Gallery pane for the notebook: a customer record in a book of sections and subsections. The top
// page is a real dialog (class "#32770") with labels, entry fields, a list and buttons; the other
// pages are simpler windows, each with a status line.
#include <initializer_list>

#include "demo/panes.h"
#include "tarnlib.h"

namespace {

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

void LabelledField(HWND dialog, const char* label, const char* value, int y, int id, int width = 220) {
    Control(dialog, "STATIC", label, SS_LEFT, 16, y + 3, 110, 18);
    Control(dialog, "EDIT", value, WS_TABSTOP | ES_AUTOHSCROLL, 130, y, width, 22, id, WS_EX_CLIENTEDGE);
}

HWND CustomerDialog(HWND owner) {
    HWND d = CreatePageDialog(owner);
    Control(d, "BUTTON", "Customer", BS_GROUPBOX, 8, 6, 560, 196);
    LabelledField(d, "Name:", "Margit Halvorsen", 28, 201);
    LabelledField(d, "Company:", "Nordlys Instruments AS", 58, 202);
    LabelledField(d, "Customer no.:", "C-10442", 88, 203, 100);
    Control(d, "STATIC", "Category:", SS_LEFT, 16, 121, 110, 18);
    HWND list = Control(d, "COMBOBOX", "", WS_TABSTOP | CBS_DROPDOWNLIST, 130, 118, 160, 120, 204);
    for (const char* item : {"Retail", "Wholesale", "Distributor"}) SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    SendMessageA(list, CB_SETCURSEL, 1, 0);
    HWND check = Control(d, "BUTTON", "Send the monthly newsletter", WS_TABSTOP | BS_AUTOCHECKBOX, 130, 150, 220, 20, 205);
    SendMessageA(check, BM_SETCHECK, BST_CHECKED, 0);
    Control(d, "BUTTON", "Notes", BS_GROUPBOX, 376, 28, 180, 142);
    Control(d, "EDIT", "Prefers delivery on Tuesdays.\r\nInvoice by e-mail.", WS_TABSTOP | ES_MULTILINE, 386, 48, 160, 112,
            206, WS_EX_CLIENTEDGE);
    Control(d, "BUTTON", "&Apply", WS_TABSTOP | BS_DEFPUSHBUTTON, 376, 214, 88, 26, IDOK);
    Control(d, "BUTTON", "&Revert", WS_TABSTOP, 470, 214, 88, 26, IDCANCEL);
    return d;
}

HWND NotePage(HWND owner, const char* text) {
    HWND w = Control(owner, "STATIC", text, SS_LEFT, 0, 0, 400, 200);
    ShowWindow(w, SW_HIDE);
    return w;
}

struct PageEntry {
    const char* tab;  // null for a page without tab
    WORD kind;
    const char* status;
    const char* body;  // null: the customer dialog
};

const PageEntry kPages[] = {
    {"&Customer", NBPS_MAJOR, "Customer record - page 1 of 6", nullptr},
    {"&Address", NBPS_MINOR, "Addresses - page 2 of 6", "  Invoice and delivery addresses."},
    {"C&ontact", NBPS_MINOR, "Contacts - page 3 of 6", "  Telephone, e-mail and contact persons."},
    {"&Orders", NBPS_MAJOR, "Open orders - page 4 of 6", "  Open orders and their delivery dates."},
    {nullptr, 0, "Order history - page 5 of 6", "  Orders of the last three years."},
    {"&Payment", NBPS_MAJOR, "Payment terms - page 6 of 6", "  Terms, credit limit and bank details."},
};

}  // namespace

void PopulateNotebookPane(HWND pane) {
    HWND notebook = CreateWindowExA(0, TARN_NOTEBOOK_CLASS, "",
                                    WS_CHILD | WS_VISIBLE | WS_TABSTOP | NBS_SPIRALBINDING | NBS_STATUSRIGHT, 16,
                                    kPaneTitleHeight + 8, kPaneWidth - 32, kPaneHeight - kPaneTitleHeight - 24, pane,
                                    reinterpret_cast<HMENU>(300), GetModuleHandleA(nullptr), nullptr);
    if (!notebook) return;
    SendMessageA(notebook, WM_SETFONT, reinterpret_cast<WPARAM>(PaneFont()), 0);
    SendMessageA(notebook, NBM_SETSIZES, MAKEWPARAM(80, 24), NBSZ_MAJORTAB);
    SendMessageA(notebook, NBM_SETSIZES, MAKEWPARAM(72, 22), NBSZ_MINORTAB);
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
    }
    SendMessageA(notebook, NBM_SHOWPAGE, reinterpret_cast<WPARAM>(first), 0);
}
