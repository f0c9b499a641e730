// Gallery pane for the container: one empty container in each of its views, each labelled with
// the view it shows. Records and columns arrive with their own panes' content later.
#include "demo/panes.h"
#include "tarnlib.h"

namespace {

struct ViewRow {
    const char* label;
    const char* title;
    DWORD viewFlags;
};

const ViewRow kViews[] = {
    {"Icon view", "Desktop", CTV_ICON | CTV_DRAWICONS},
    {"Name view", "Projects", CTV_NAME | CTV_DRAWICONS},
    {"Text view", "Recent files", CTV_TEXT},
    {"Detail view", "Mail", CTV_DETAIL | CTV_COLUMNTITLES},
    {"Tree view", "Folders", CTV_TREE | CTV_NAME | CTV_TREELINES},
    {"Flowed name view", "Contacts", CTV_NAME | CTV_FLOW | CTV_MINI | CTV_DRAWICONS},
};

constexpr int kColumns = 3;
constexpr int kCellWidth = 196;
constexpr int kGap = 12;
constexpr int kLabelHeight = 18;
constexpr int kBoxHeight = 170;
constexpr int kRowHeight = kLabelHeight + kBoxHeight + 20;

}  // namespace

void PopulateContainerPane(HWND pane) {
    const HINSTANCE module = GetModuleHandleA(nullptr);
    const HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    int id = 300;
    int index = 0;
    for (const ViewRow& row : kViews) {
        const int x = 16 + (index % kColumns) * (kCellWidth + kGap);
        const int y = kPaneTitleHeight + 8 + (index / kColumns) * kRowHeight;
        ++index;
        HWND label = CreateWindowExA(0, "STATIC", row.label, WS_CHILD | WS_VISIBLE | SS_LEFT, x, y,
                                     kCellWidth, kLabelHeight, pane, nullptr, module, nullptr);
        if (label) SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
        HWND container = CreateWindowExA(
            0, TARN_CONTAINER_CLASS, "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, x,
            y + kLabelHeight, kCellWidth, kBoxHeight, pane,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)), module, nullptr);
        if (!container) continue;
        SendMessageA(container, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
        ContainerInfo info{};
        info.viewFlags = row.viewFlags | CTV_TITLE | CTV_TITLESEPARATOR;
        info.title = const_cast<char*>(row.title);
        SendMessageA(container, CTM_SETINFO, reinterpret_cast<WPARAM>(&info),
                     CTI_VIEWFLAGS | CTI_TITLE);
    }
}
