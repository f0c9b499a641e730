// Gallery pane for the container: a small file browser shown in each of the container's views.
// Every box holds the same two dozen folders and files (names, types, sizes, dates and times,
// some two-line texts, a folder tree with open and closed folders), with 32- and 16-pixel icons
// the gallery draws itself; the detail box is a split table: the type icon and the name on the
// left of the split bar, size, modified date, time and type on the right, with column titles.
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "demo/panes.h"
#include "tarnlib.h"

namespace {

// ---- icons ----

enum IconKind { kFolderClosed, kFolderOpen, kDocument, kPicture, kSpreadsheet, kMusic, kProgram, kIconKinds };

// Coordinates below are on a 32-pixel grid, scaled to the icon's size.
struct IconCanvas {
    // The canvas only borrows this device context; MakeIcon creates it and deletes it.
    HDC dc;
    int size;
    // Integer division rounds down, so at 32 pixels a coordinate stays as it is, while at 16
    // pixels 9 becomes 4 and 31 becomes 15. Two neighbouring coordinates can therefore fall on the
    // same pixel, which Box has to allow for.
    int At(int v) const { return v * size / 32; }
    // Rectangle fills with the selected brush and outlines with the selected pen, leaving out the
    // right and bottom coordinates, so a box from 2 to 30 covers pixels 2 to 29.
    void Box(int l, int t, int r, int b, COLORREF fill, COLORREF edge) const {
        HBRUSH brush = CreateSolidBrush(fill);
        HPEN pen = CreatePen(PS_SOLID, 1, edge);
        HGDIOBJ oldBrush = SelectObject(dc, brush), oldPen = SelectObject(dc, pen);
        // At least one pixel each way, so thin strokes survive the small size.
        Rectangle(dc, At(l), At(t), At(r) > At(l) ? At(r) : At(l) + 1, At(b) > At(t) ? At(b) : At(t) + 1);
        // The old brush and pen go back first, because GDI objects must not be deleted while they
        // are selected into a device context.
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        DeleteObject(brush);
        DeleteObject(pen);
    }
    // The grey corner is drawn after the sheet so that it covers the sheet's upper right part. The
    // file icons call this first and then paint their own marks on top.
    void Page() const {
        Box(6, 2, 26, 30, RGB(255, 255, 255), RGB(90, 90, 90));
        Box(20, 2, 26, 8, RGB(220, 220, 220), RGB(90, 90, 90));
    }
};

// Later boxes paint over earlier ones, so the order within a case matters: the open folder's front
// flap, for instance, must come after its back.
void DrawIconArt(const IconCanvas& c, IconKind kind) {
    switch (kind) {
        case kFolderClosed:
            c.Box(2, 6, 14, 11, RGB(230, 180, 40), RGB(150, 110, 20));
            c.Box(2, 9, 30, 27, RGB(250, 210, 70), RGB(150, 110, 20));
            break;
        case kFolderOpen:
            c.Box(2, 6, 14, 11, RGB(230, 180, 40), RGB(150, 110, 20));
            c.Box(2, 9, 28, 27, RGB(220, 170, 40), RGB(150, 110, 20));
            c.Box(6, 14, 31, 27, RGB(255, 230, 130), RGB(150, 110, 20));
            break;
        case kDocument:
            c.Page();
            // Four text lines, at y 12, 16, 20 and 24. At 16 pixels the first runs from 6 to 7, so
            // it is still one pixel high.
            for (int y = 12; y <= 24; y += 4) c.Box(9, y, 23, y + 2, RGB(120, 120, 160), RGB(120, 120, 160));
            break;
        case kPicture:
            c.Page();
            c.Box(8, 10, 24, 26, RGB(120, 180, 240), RGB(60, 90, 140));
            c.Box(8, 19, 24, 26, RGB(60, 160, 60), RGB(40, 110, 40));
            c.Box(18, 12, 22, 16, RGB(255, 220, 0), RGB(200, 160, 0));
            break;
        case kSpreadsheet:
            c.Page();
            // Five rules, from y 10 to 26. At 16 pixels both 10 and 11 scale to 5, and only the
            // one-pixel minimum in Box keeps the rule visible.
            for (int y = 10; y <= 26; y += 4) c.Box(8, y, 24, y + 1, RGB(40, 140, 60), RGB(40, 140, 60));
            c.Box(15, 10, 16, 27, RGB(40, 140, 60), RGB(40, 140, 60));
            break;
        case kMusic:
            c.Page();
            // The note must not be pure black: MakeIcon turns black pixels transparent, and
            // RGB(20, 20, 20) stays opaque.
            c.Box(17, 9, 19, 23, RGB(20, 20, 20), RGB(20, 20, 20));
            c.Box(11, 20, 19, 26, RGB(20, 20, 20), RGB(20, 20, 20));
            c.Box(17, 9, 23, 12, RGB(20, 20, 20), RGB(20, 20, 20));
            break;
        case kProgram:
            c.Box(2, 5, 30, 27, RGB(240, 240, 240), RGB(40, 40, 90));
            c.Box(2, 5, 30, 10, RGB(40, 70, 160), RGB(40, 40, 90));
            c.Box(6, 14, 18, 16, RGB(40, 70, 160), RGB(40, 70, 160));
            c.Box(6, 19, 24, 21, RGB(40, 70, 160), RGB(40, 70, 160));
            break;
        // This value is the number of kinds and sizes the arrays in IconSet; it has no drawing of
        // its own.
        case kIconKinds: break;
    }
}

// An icon of `size` pixels: the art on black with a mask that is clear wherever it drew.
HICON MakeIcon(IconKind kind, int size) {
    HDC screen = GetDC(nullptr);
    // Made from the screen's context, not from the new memory context, which starts out with a
    // monochrome bitmap and would give an image without colours.
    HBITMAP image = CreateCompatibleBitmap(screen, size, size);
    HBITMAP mask = CreateBitmap(size, size, 1, 1, nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HDC maskDc = CreateCompatibleDC(screen);
    HGDIOBJ oldImage = SelectObject(dc, image);
    HGDIOBJ oldMask = SelectObject(maskDc, mask);
    RECT all{0, 0, size, size};
    // An icon is drawn by combining the mask with the screen and then the image with the result,
    // so the image has to be black wherever the mask is transparent.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    DrawIconArt(IconCanvas{dc, size}, kind);
    // Mask: white (transparent) where the image stayed black, black where the art is.
    SetBkColor(dc, RGB(0, 0, 0));
    // When a colour bitmap is copied to a monochrome one, pixels equal to the source's background
    // colour become white and all others black. With the background set to black, the untouched
    // area turns into the transparent part.
    BitBlt(maskDc, 0, 0, size, size, dc, 0, 0, SRCCOPY);
    // Both bitmaps must be out of their device contexts before CreateIconIndirect can use them.
    SelectObject(dc, oldImage);
    SelectObject(maskDc, oldMask);
    DeleteDC(dc);
    DeleteDC(maskDc);
    ReleaseDC(nullptr, screen);
    // TRUE asks for an icon rather than a cursor; the two zeros are the hot spot, which an icon
    // ignores.
    ICONINFO info{TRUE, 0, 0, mask, image};
    HICON icon = CreateIconIndirect(&info);
    // CreateIconIndirect makes its own copies of the bitmaps, so these two still belong to this
    // function and have to be deleted here.
    DeleteObject(image);
    DeleteObject(mask);
    return icon;
}

// Each kind at both sizes, indexed by IconKind. `folderTree` owns nothing: it repeats two handles
// from `large`.
struct IconSet {
    HICON large[kIconKinds];
    HICON small[kIconKinds];
    RecordTreeImages folderTree;
};

// The set is built on the first call and then kept for the life of the process. Records store
// these handles and a pointer to `folderTree`, so the icons must not be destroyed while a
// container is using them.
const IconSet& Icons() {
    static IconSet set = [] {
        IconSet s{};
        for (int k = 0; k < kIconKinds; ++k) {
            s.large[k] = MakeIcon(static_cast<IconKind>(k), 32);
            s.small[k] = MakeIcon(static_cast<IconKind>(k), 16);
        }
        // These are handles, not pointers into `s`, so they stay valid when the set is returned by
        // value.
        s.folderTree.expandedIcon = s.large[kFolderOpen];
        s.folderTree.collapsedIcon = s.large[kFolderClosed];
        return s;
    }();
    return set;
}

// ---- the files ----

struct FileEntry {
    const char* name;
    const char* text;  // the text view's text; some have two lines
    const char* type;
    IconKind icon;
    DWORD size;
    BYTE day, month;
    WORD year;
    BYTE hours, minutes, seconds;
    // An index into kFiles itself: "Quarter 3.doc" has 8, the row of "Reports", which in turn has
    // 0, the row of "Documents".
    int parent;  // index of the folder it lies in, or -1 at the top
};

// A folder must stand before the files that name it as parent, because InsertFiles looks up the
// parent's record while walking the table once. Inserting a row in the middle shifts the indexes
// after it, so the `parent` values have to be adjusted too. Seven of the 24 rows are at the top
// level, and kFreePlaces needs one point for each of them.
const FileEntry kFiles[] = {
    {"Documents", "Documents", "Folder", kFolderClosed, 0, 2, 11, 2026, 9, 14, 0, -1},
    {"Pictures", "Pictures", "Folder", kFolderClosed, 0, 28, 10, 2026, 18, 2, 41, -1},
    {"Music", "Music", "Folder", kFolderClosed, 0, 5, 9, 2026, 20, 45, 3, -1},
    {"Programs", "Programs", "Folder", kFolderClosed, 0, 17, 6, 2026, 8, 0, 0, -1},
    {"Letter to Anna.doc", "Letter to Anna\r\nsent 3 Dec", "Document", kDocument, 24576, 3, 12, 2026, 10, 31, 5, 0},
    {"Budget 2027.xls", "Budget 2027", "Spreadsheet", kSpreadsheet, 181248, 14, 12, 2026, 16, 20, 12, 0},
    {"Minutes.doc", "Minutes of the\r\nboard meeting", "Document", kDocument, 36864, 9, 12, 2026, 11, 5, 0, 0},
    {"Travel costs.xls", "Travel costs", "Spreadsheet", kSpreadsheet, 52224, 21, 11, 2026, 9, 48, 30, 0},
    {"Reports", "Reports", "Folder", kFolderClosed, 0, 1, 12, 2026, 12, 0, 0, 0},
    {"Quarter 3.doc", "Quarter 3 report", "Document", kDocument, 1254400, 30, 9, 2026, 17, 12, 44, 8},
    {"Quarter 4 draft.doc", "Quarter 4\r\ndraft", "Document", kDocument, 412672, 16, 12, 2026, 19, 3, 9, 8},
    {"Harbour at dawn.bmp", "Harbour at dawn", "Picture", kPicture, 2359350, 12, 8, 2026, 6, 12, 0, 1},
    {"Garden.bmp", "Garden", "Picture", kPicture, 921654, 30, 7, 2026, 14, 40, 22, 1},
    {"Birthday party.bmp", "Birthday party\r\nat the lake", "Picture", kPicture, 3145782, 4, 10, 2026, 15, 5, 51, 1},
    {"Snow.bmp", "Snow", "Picture", kPicture, 786486, 2, 2, 2026, 8, 59, 59, 1},
    {"Rondo in G.wav", "Rondo in G", "Sound", kMusic, 10584044, 19, 3, 2026, 21, 17, 0, 2},
    {"Morning theme.wav", "Morning theme", "Sound", kMusic, 5292044, 1, 5, 2026, 7, 30, 0, 2},
    {"Lullaby.wav", "Lullaby", "Sound", kMusic, 3528044, 11, 11, 2026, 22, 10, 10, 2},
    {"Calculator.exe", "Calculator", "Program", kProgram, 94208, 17, 6, 2026, 8, 0, 0, 3},
    {"Notepad.exe", "Notepad", "Program", kProgram, 69120, 17, 6, 2026, 8, 0, 0, 3},
    {"Paint.exe", "Paint", "Program", kProgram, 344064, 17, 6, 2026, 8, 0, 0, 3},
    {"Read me.txt", "Read me first", "Document", kDocument, 2048, 18, 12, 2026, 9, 0, 0, -1},
    {"Address list.xls", "Address list", "Spreadsheet", kSpreadsheet, 28672, 7, 12, 2026, 13, 22, 8, -1},
    {"Setup.exe", "Setup", "Program", kProgram, 1523712, 25, 11, 2026, 11, 11, 11, -1},
};
constexpr int kFileCount = sizeof kFiles / sizeof kFiles[0];

// The client bytes after each record's header, read by the detail columns.
struct FileCells {
    // A plain copy of the file's details, with the icon handle borrowed from Icons(). The date and
    // time columns are given only the offsets of `day` and `hours`, so the members that follow
    // those two have to keep their order.
    HICON typeIcon;
    const char* type;
    DWORD size;
    BYTE day, month;
    WORD year;
    BYTE hours, minutes, seconds;
};

// Valid only for records allocated with sizeof(FileCells) extra bytes, as InsertFiles and
// AddEveryFile do; on any other record this would point past its end.
FileCells* CellsOf(ContainerRecord* record) {
    return reinterpret_cast<FileCells*>(reinterpret_cast<BYTE*>(record) + CT_RECORDSIZE);
}

// Stores pointers to the table's literals and to the shared icons, without copying. The casts only
// satisfy the record's non-const fields; the strings must never be written through them.
void FillRecord(ContainerRecord* r, const FileEntry& f, bool folderTree) {
    const IconSet& icons = Icons();
    r->name = r->iconText = r->treeText = const_cast<char*>(f.name);
    r->text = const_cast<char*>(f.text);
    r->icon = icons.large[f.icon];
    r->miniIcon = icons.small[f.icon];
    // Only folders in a tree get these images. ShowFolderTree relies on that to tell a folder from
    // a file.
    if (folderTree && f.icon == kFolderClosed) r->treeImages = const_cast<RecordTreeImages*>(&icons.folderTree);
    *CellsOf(r) = FileCells{icons.small[f.icon], f.type, f.size, f.day, f.month, f.year, f.hours, f.minutes, f.seconds};
}

// Inserts the files: the top level only, or with every file under its folder in a tree. `places`
// (x, y pairs, one per top-level file) puts them where a user left them. Returns the second
// top-level record.
ContainerRecord* InsertFiles(HWND container, bool tree, const POINT* places = nullptr) {
    // Indexed like kFiles, so a file's `parent` leads straight to the folder's record. Skipped
    // files leave a null.
    ContainerRecord* records[kFileCount] = {};
    for (int i = 0; i < kFileCount; ++i) {
        // Outside a tree the 17 files that lie in folders are left out, and the seven top-level
        // ones remain.
        if (!tree && kFiles[i].parent >= 0) continue;
        records[i] = reinterpret_cast<ContainerRecord*>(SendMessageA(container, CTM_ALLOCRECORDS, sizeof(FileCells), 1));
        // Records inserted before a failed allocation stay in the container; the null result tells
        // the caller that there is no second record to select.
        if (!records[i]) return nullptr;
        FillRecord(records[i], kFiles[i], tree);
        // One point is used up per inserted record, with no check on the length. `places` may
        // therefore only be combined with `tree` false, where seven records meet the seven points.
        if (places) {
            records[i]->x = places->x;
            records[i]->y = places->y;
            ++places;
        }
        // The parent has already been inserted by now, thanks to the table's order. For "Quarter
        // 3.doc" this yields records[8], the "Reports" folder.
        ContainerRecord* parent = kFiles[i].parent >= 0 ? records[kFiles[i].parent] : nullptr;
        RecordInsertInfo info{sizeof info, CTQ_END, parent, 1, 0, 1};
        SendMessageA(container, CTM_INSERTRECORDS, reinterpret_cast<WPARAM>(records[i]), reinterpret_cast<LPARAM>(&info));
    }
    // This is "Pictures", second in the table. Sorting later moves it to third place behind
    // "Documents" and "Music".
    return records[1];
}

// Where a user dragged the seven top-level files on a free workspace; some overlap.
const POINT kFreePlaces[] = {{14, 30}, {40, 56}, {118, 28}, {70, 96}, {150, 84}, {12, 120}, {96, 70}};

// Folders before files, then by name without regard to case, at every level of the tree.
LONG CALLBACK FoldersFirstThenByName(ContainerRecord* a, ContainerRecord* b, LPARAM) {
    // The type text in the client bytes decides, so the comparison needs nothing but the two
    // records.
    const bool aFolder = std::strcmp(CellsOf(a)->type, "Folder") == 0;
    const bool bFolder = std::strcmp(CellsOf(b)->type, "Folder") == 0;
    // A negative result puts `a` first. At the top level the outcome is Documents, Music,
    // Pictures, Programs, Address list, Read me, Setup.
    if (aFolder != bFolder) return aFolder ? -1 : 1;
    return lstrcmpiA(a->name, b->name);
}

// The detail columns, the split after the name; the third record selected.
void InsertFileColumns(HWND container) {
    struct ColumnRow {
        const char* title;
        DWORD flags;
        DWORD offset;
        DWORD width;
    };
    // Offsets count from the start of the record: fields of the header use offsetof alone, while
    // those in FileCells add CT_RECORDSIZE to step over the header.
    const ColumnRow rows[] = {
        {"", CTC_HANDLE, CT_RECORDSIZE + offsetof(FileCells, typeIcon), 16},
        {"Name", CTC_STRING, offsetof(ContainerRecord, name), 0},
        {"Size", CTC_NUMBER | CTC_RIGHT, CT_RECORDSIZE + offsetof(FileCells, size), 0},
        {"Modified", CTC_DATE, CT_RECORDSIZE + offsetof(FileCells, day), 0},
        {"Time", CTC_TIME, CT_RECORDSIZE + offsetof(FileCells, hours), 0},
        {"Type", CTC_STRING, CT_RECORDSIZE + offsetof(FileCells, type), 0},
    };
    constexpr WORD count = sizeof rows / sizeof rows[0];
    // The container hands back a linked chain of `count` columns, which the loop below walks in
    // step with `rows`.
    auto* first = reinterpret_cast<ColumnInfo*>(SendMessageA(container, CTM_ALLOCCOLUMNS, count, 0));
    ColumnInfo* nameColumn = nullptr;
    int i = 0;
    for (ColumnInfo* c = first; c; c = c->nextColumn, ++i) {
        // The icon column gets no vertical separator, so it and the name read as one.
        c->dataFlags = rows[i].flags | (i > 0 ? CTC_VSEPARATOR : 0);
        // A right-aligned column also has its title aligned to the right, as with "Size".
        c->titleFlags = CTC_HSEPARATOR | (i > 0 ? CTC_VSEPARATOR : 0) | (rows[i].flags & CTC_RIGHT);
        c->titleData = rows[i].title;
        c->dataOffset = rows[i].offset;
        c->width = rows[i].width;
        // The name is the last column on the left of the split bar.
        if (i == 1) nameColumn = c;
    }
    ColumnInsertInfo info{sizeof info, CTQ_END, 0, count, 0};
    SendMessageA(container, CTM_INSERTCOLUMNS, reinterpret_cast<WPARAM>(first), reinterpret_cast<LPARAM>(&info));
    ContainerInfo split{};
    split.size = sizeof split;
    // The split refers to a column, so it is set only after the columns have been inserted.
    split.splitColumn = nameColumn;
    split.splitBarX = 90;
    SendMessageA(container, CTM_SETINFO, reinterpret_cast<WPARAM>(&split), CTI_SPLITCOLUMN | CTI_SPLITBAR);
}

void SelectThirdRecord(HWND container) {
    // A query can give 0 for no record or -1 for an error. Either one ends the walk, and with
    // fewer than three records nothing is selected. After the sort the third record is "Pictures".
    LRESULT r = SendMessageA(container, CTM_QUERYRECORD, 0, MAKELPARAM(CTQ_FIRST, CTO_DISPLAY));
    for (int i = 0; i < 2 && r != 0 && r != -1; ++i)
        r = SendMessageA(container, CTM_QUERYRECORD, static_cast<WPARAM>(r), MAKELPARAM(CTQ_NEXT, CTO_DISPLAY));
    if (r != 0 && r != -1)
        SendMessageA(container, CTM_SETRECORDEMPHASIS, static_cast<WPARAM>(r), MAKELPARAM(1, CTE_SELECTED | CTE_CURSORED));
}

// ---- the boxes ----

struct ViewRow {
    const char* label;
    const char* title;
    DWORD viewFlags;
    // The defaults here and below let the rows of kViews leave off the style and the places.
    DWORD style = 0;
    const POINT* places = nullptr;
};

// The order of the rows decides where each box stands in the pane and which control id it gets,
// counting from 300.
const ViewRow kViews[] = {
    {"Desktop", "Desktop", CTV_ICON | CTV_DRAWICONS, CTS_AUTOARRANGE | CTS_EXTENDEDSEL},
    {"Free placement", "Workspace", CTV_ICON | CTV_DRAWICONS, CTS_EXTENDEDSEL, kFreePlaces},
    {"Name view", "Projects", CTV_NAME | CTV_MINI | CTV_DRAWICONS},
    {"Text view", "Recent files", CTV_TEXT},
    {"Detail view", "My files", CTV_DETAIL | CTV_COLUMNTITLES | CTV_MINI},
    {"Tree view", "Folders", CTV_TREE | CTV_NAME | CTV_TREELINES | CTV_DRAWICONS},
    {"Flowed name view", "Contacts", CTV_NAME | CTV_FLOW | CTV_MINI | CTV_DRAWICONS},
};

// Turns both the error value -1 and the empty result 0 into null, so that callers have a single
// case to test.
ContainerRecord* FirstRecordOf(HWND container) {
    const LRESULT r = SendMessageA(container, CTM_QUERYRECORD, 0, MAKELPARAM(CTQ_FIRST, CTO_DISPLAY));
    return r == -1 ? nullptr : reinterpret_cast<ContainerRecord*>(r);
}

// Null after the last record or on an error, which ends the loops that step with it.
ContainerRecord* NextRecordOf(HWND container, ContainerRecord* record) {
    const LRESULT r = SendMessageA(container, CTM_QUERYRECORD, reinterpret_cast<WPARAM>(record), MAKELPARAM(CTQ_NEXT, CTO_DISPLAY));
    return r == -1 ? nullptr : reinterpret_cast<ContainerRecord*>(r);
}

// The text view's two-line texts: the file's name, then the folder it lies in.
void ShowRecentFiles(HWND container) {
    // Static because the records keep pointing at these buffers after the function returns. There
    // is a single set, so filling a second container would change the texts of the first.
    static char texts[kFileCount][64];
    int i = 0;
    for (ContainerRecord* r = FirstRecordOf(container); r && i < kFileCount; r = NextRecordOf(container, r), ++i) {
        // A record does not carry its table index, so the row is found again by name; this needs
        // the names in kFiles to be unique.
        int file = 0;
        while (file < kFileCount && std::strcmp(kFiles[file].name, r->name) != 0) ++file;
        // A name that is not found counts as top level. The text view is filled without a tree, so
        // its records have no folder and the result reads, for example, "Documents", then "My
        // files".
        const int folder = file < kFileCount ? kFiles[file].parent : -1;
        std::snprintf(texts[i], sizeof texts[i], "%s\r\n%s", r->name, folder >= 0 ? kFiles[folder].name : "My files");
        r->text = texts[i];
    }
    // The loop writes straight into the records, so the container learns of the new texts only
    // through this message.
    SendMessageA(container, CTM_INVALIDATERECORD, 0, MAKELPARAM(0, CTU_TEXTCHANGED));
}

// The contacts: every file at the top level, after the folders already there.
void AddEveryFile(HWND container) {
    for (const FileEntry& f : kFiles) {
        // InsertFiles has already put the top-level files in; adding them again would show them
        // twice. The 17 others bring the box to 24.
        if (f.parent < 0) continue;
        auto* r = reinterpret_cast<ContainerRecord*>(SendMessageA(container, CTM_ALLOCRECORDS, sizeof(FileCells), 1));
        if (!r) return;
        FillRecord(r, f, false);
        RecordInsertInfo info{sizeof info, CTQ_END, nullptr, 1, 0, 1};
        SendMessageA(container, CTM_INSERTRECORDS, reinterpret_cast<WPARAM>(r), reinterpret_cast<LPARAM>(&info));
    }
}

// Scrolls a flowed name view of small icons and one-line names so that its second column starts
// at the left: its first column holds the records whose icons end above the horizontal bar, and is
// as wide as its widest name.
void ScrollToSecondColumn(HWND container) {
    RECT client;
    GetClientRect(container, &client);
    HDC dc = GetDC(container);
    // Text is measured in the container's own font; the device context's default font would give
    // other widths.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(container, WM_GETFONT, 0, 0)));
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    const int avg = tm.tmAveCharWidth, cy = GetSystemMetrics(SM_CYSMICON), cx = GetSystemMetrics(SM_CXSMICON);
    // The lowest pixel row an icon may reach, leaving room for the horizontal scroll bar.
    const int limit = client.bottom - GetSystemMetrics(SM_CYHSCROLL) - 1;
    int widest = 0, y = 1 + avg;
    // Repeats the container's layout by calculation. With 16-pixel icons a row takes 22 pixels;
    // with an average character width of 6 and a limit of 120, the tops are 7, 29, 51, 73 and 95.
    // The next would be 117, ending at 133, so five records make up the first column. The spacing
    // here has to match the container's.
    for (ContainerRecord* r = FirstRecordOf(container); r && y + cy <= limit; r = NextRecordOf(container, r), y += cy + 6) {
        SIZE size{};
        GetTextExtentPoint32A(dc, r->name, static_cast<int>(std::strlen(r->name)), &size);
        widest = std::max<int>(widest, size.cx);
    }
    SelectObject(dc, old);
    ReleaseDC(container, dc);
    // The column's width is the icon, the widest name and three average characters: 16 + 80 + 18
    // gives 114. The position travels in the upper 16 bits of the parameter.
    SendMessageA(container, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, cx + widest + 3 * avg), 0);
}

// The name and text boxes: a selected project, the recent files' folders, the contacts scrolled
// sideways into their second column.
void ShowListBox(HWND container, DWORD viewFlags) {
    // Tested before CTV_NAME because the flowed view carries both flags and would otherwise be
    // treated as a plain name view.
    if (viewFlags & CTV_FLOW) {
        AddEveryFile(container);
        // Lets any pending paint with the added records run before the scroll position is worked
        // out.
        UpdateWindow(container);
        ScrollToSecondColumn(container);
    } else if (viewFlags & CTV_NAME) {
        ContainerRecord* first = FirstRecordOf(container);
        // The second record in display order, which after the sort is "Music".
        ContainerRecord* chosen = first ? NextRecordOf(container, first) : nullptr;
        if (chosen) SendMessageA(container, CTM_SETRECORDEMPHASIS, reinterpret_cast<WPARAM>(chosen), MAKELPARAM(TRUE, CTE_SELECTED | CTE_CURSORED));
    } else if (viewFlags & CTV_TEXT) {
        ShowRecentFiles(container);
    }
}

// Seven boxes in two rows of four fit the pane.
constexpr int kColumns = 4;
// With the gap, columns are 158 pixels apart, so they start at 16, 174, 332 and 490.
constexpr int kCellWidth = 146;
constexpr int kGap = 12;
constexpr int kLabelHeight = 18;
constexpr int kBoxHeight = 170;
// Label, box and the space below: 18 + 170 + 20 makes 208 pixels from one row to the next.
constexpr int kRowHeight = kLabelHeight + kBoxHeight + 20;

// The folder tree at small icons: Documents and its Reports folder open, Reports selected.
void ShowFolderTree(HWND container) {
    ContainerInfo info{};
    // The folder images in `folderTree` are the 32-pixel ones, so the tree is told to show its
    // icons at 16.
    info.iconWidth = info.iconHeight = 16;
    SendMessageA(container, CTM_SETINFO, reinterpret_cast<WPARAM>(&info), CTI_ICONSIZE);
    auto query = [container](ContainerRecord* from, WORD command) {
        return reinterpret_cast<ContainerRecord*>(
            SendMessageA(container, CTM_QUERYRECORD, reinterpret_cast<WPARAM>(from), MAKELPARAM(command, CTO_DISPLAY)));
    };
    // The first record only is "Documents" because the container has been sorted by now.
    ContainerRecord* documents = query(nullptr, CTQ_FIRST);
    // The loop after this passes over children without tree images and so stops at the first
    // folder, "Reports".
    ContainerRecord* reports = documents ? query(documents, CTQ_FIRSTCHILD) : nullptr;
    while (reports && reports->treeImages == nullptr) reports = query(reports, CTQ_NEXT);
    // The outer folder is opened first, so that "Reports" is in view when it is opened and
    // selected in turn.
    if (documents) SendMessageA(container, CTM_EXPANDTREE, reinterpret_cast<WPARAM>(documents), 0);
    // With no folder inside it, "Documents" is still opened, but nothing is selected.
    if (!reports) return;
    SendMessageA(container, CTM_EXPANDTREE, reinterpret_cast<WPARAM>(reports), 0);
    SendMessageA(container, CTM_SETRECORDEMPHASIS, reinterpret_cast<WPARAM>(reports),
                 MAKELPARAM(1, CTE_SELECTED | CTE_CURSORED));
}

}  // namespace

// Each box is set up in a fixed order: view flags and title, columns for the detail view, records,
// sorting, and last the selection and scrolling. The final steps pick records by their place on
// display, so they have to follow the sort.
void PopulateContainerPane(HWND pane) {
    const HINSTANCE module = GetModuleHandleA(nullptr);
    // A stock font, shared by labels and boxes; it need not be deleted.
    const HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    int id = 300;
    int index = 0;
    for (const ViewRow& row : kViews) {
        // The sixth box, index 5, lands in column 1 of row 1: x is 16 + 158 = 174, and y lies 208
        // below the first row.
        const int x = 16 + (index % kColumns) * (kCellWidth + kGap);
        const int y = kPaneTitleHeight + 8 + (index / kColumns) * kRowHeight;
        // Counted before the windows are created, so a box that fails leaves its place empty and
        // the others do not move.
        ++index;
        HWND label = CreateWindowExA(0, "STATIC", row.label, WS_CHILD | WS_VISIBLE | SS_LEFT, x, y,
                                     kCellWidth, kLabelHeight, pane, nullptr, module, nullptr);
        if (label) SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
        HWND container = CreateWindowExA(
            0, TARN_CONTAINER_CLASS, "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | row.style, x,
            y + kLabelHeight, kCellWidth, kBoxHeight, pane,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)), module, nullptr);
        // One failed box does not stop the remaining ones.
        if (!container) continue;
        SendMessageA(container, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
        ContainerInfo info{};
        info.viewFlags = row.viewFlags | CTV_TITLE | CTV_TITLESEPARATOR;
        info.title = const_cast<char*>(row.title);
        SendMessageA(container, CTM_SETINFO, reinterpret_cast<WPARAM>(&info), CTI_VIEWFLAGS | CTI_TITLE);
        if (row.viewFlags & CTV_DETAIL) InsertFileColumns(container);
        ContainerRecord* second = InsertFiles(container, (row.viewFlags & CTV_TREE) != 0, row.places);
        SendMessageA(container, CTM_SORTRECORDS, reinterpret_cast<WPARAM>(FoldersFirstThenByName), 0);
        // Among the rows of kViews only "Desktop" has this style. `second` was taken before the
        // sort, so it still means "Pictures", not whichever record is now second.
        if ((row.style & CTS_AUTOARRANGE) && second) {
            auto* first = reinterpret_cast<ContainerRecord*>(
                SendMessageA(container, CTM_QUERYRECORD, 0, MAKELPARAM(CTQ_FIRST, CTO_DISPLAY)));
            // The first record's selection is cleared explicitly, so that "Pictures" does not end
            // up selected beside it.
            if (first) SendMessageA(container, CTM_SETRECORDEMPHASIS, reinterpret_cast<WPARAM>(first), MAKELPARAM(0, CTE_SELECTED));
            SendMessageA(container, CTM_SETRECORDEMPHASIS, reinterpret_cast<WPARAM>(second),
                         MAKELPARAM(1, CTE_SELECTED | CTE_CURSORED));
        }
        if (row.viewFlags & CTV_DETAIL) SelectThirdRecord(container);
        // The tree view also has CTV_NAME set, so it must be kept out here or ShowListBox would
        // select a record in it as well.
        if (!(row.viewFlags & (CTV_TREE | CTV_ICON | CTV_DETAIL))) ShowListBox(container, row.viewFlags);
        if (row.viewFlags & CTV_TREE) ShowFolderTree(container);
    }
}
