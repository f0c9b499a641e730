/*
 * tarnlib.h - the public interface of TARNLIB.DLL, five custom window controls for 32-bit and 64-bit
 * Windows (one module name, one header, two builds):
 * the Container, the Notebook, the Slider, the Circular Slider and the Spin Button.
 *
 * Load the library (LoadLibraryA("TARNLIB.DLL") or link libtarnlib.dll.a); its attach registers every
 * window class below. Create controls as child windows of those classes, drive them with the messages
 * below, and read their notifications from WM_COMMAND: HIWORD(wParam) is the code, LOWORD(wParam) the
 * control's identifier, lParam a notification block or a plain value.
 *
 * Plain C99 (also valid C++). Every block's size and field offsets are checked at compile time for
 * both builds.
 *
 * Sections, in this order (each opens with a "==== name ====" line):
 *   Library frame                         window classes, the private message block, the relay
 *   Container: window, settings and views styles, view flags, messages, ContainerInfo, colours
 *   Container: records                    ContainerRecord, insertion, queries, removal
 *   Container: emphasis and selection     CTE_ emphasis bits, EmphasisInfo
 *   Container: columns                    ColumnInfo, ColumnInsertInfo
 *   Container: item drawing               owner-draw and background blocks
 *   Notebook, Slider, Circular Slider, Spin Button
 *   Resources                             the library's cursor, bitmaps and icons
 */
#ifndef TARNLIB_H
#define TARNLIB_H

/* The library's version, set here and nowhere else: the build reads these lines for the DLL's
 * version resource and for the CMake package. Before 1.0 a minor version may still change the
 * message set; a patch version never does. */
#define TARNLIB_VERSION_MAJOR 0
#define TARNLIB_VERSION_MINOR 2
#define TARNLIB_VERSION_PATCH 0
#define TARNLIB_VERSION_STRING "0.2.0"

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

/* Layout checks. The 32-bit blocks are the fixed interface (TARN_CHECK_SIZE, TARN_CHECK_OFFSET);
 * the 64-bit build keeps every block's field order with natural alignment, pointers and handles
 * taking 8 bytes (TARN_CHECK_SIZE_64, TARN_CHECK_OFFSET_64). Values that messages pack into 16-bit
 * halves stay 16-bit; pointers travel at full width in wParam, lParam and results. */
#if defined(_WIN32) && !defined(_WIN64)
#define TARN_CHECK_SIZE(type, size) TARN_STATIC_ASSERT(sizeof(type) == (size), #type " size")
#define TARN_CHECK_OFFSET(type, field, off) \
    TARN_STATIC_ASSERT(offsetof(type, field) == (off), #type "." #field " offset")
#else
#define TARN_CHECK_SIZE(type, size)
#define TARN_CHECK_OFFSET(type, field, off)
#endif
#if defined(_WIN64)
#define TARN_CHECK_SIZE_64(type, size) TARN_STATIC_ASSERT(sizeof(type) == (size), #type " size (64-bit)")
#define TARN_CHECK_OFFSET_64(type, field, off) \
    TARN_STATIC_ASSERT(offsetof(type, field) == (off), #type "." #field " offset (64-bit)")
#else
#define TARN_CHECK_SIZE_64(type, size)
#define TARN_CHECK_OFFSET_64(type, field, off)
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
    WPARAM wParam;
    LPARAM lParam;
    DWORD message;
} RelaySlot;
TARN_CHECK_SIZE(RelaySlot, 12);
TARN_CHECK_OFFSET(RelaySlot, wParam, 0);
TARN_CHECK_OFFSET(RelaySlot, lParam, 4);
TARN_CHECK_OFFSET(RelaySlot, message, 8);
TARN_CHECK_SIZE_64(RelaySlot, 24);
TARN_CHECK_OFFSET_64(RelaySlot, wParam, 0);
TARN_CHECK_OFFSET_64(RelaySlot, lParam, 8);
TARN_CHECK_OFFSET_64(RelaySlot, message, 16);

/* Relay functions, exported by plain name. On the 16-bit host a parent window receives a control's
 * notification as TARN_RELAY_COMMAND and turns it back into the WM_COMMAND with DllS16to32Message:
 *     UINT m = msg; WPARAM w = wParam; LPARAM l = lParam;
 *     if (m == TARN_RELAY_COMMAND) DllS16to32Message(hwnd, &m, &w, &l);   -- m is now WM_COMMAND
 * DllS16to32Message returns 0 when it gave back a parked message; for a slot index outside the table
 * or a slot that holds nothing it writes WM_NULL with zero parameters and returns 1. */
LRESULT WINAPI DllS32to16SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT WINAPI DllS32to16PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT WINAPI DllS16to32Message(HWND window, UINT *message, WPARAM *wParam, LPARAM *lParam);

/* ==== Container: window, settings and views ================================================ */

/* A container (class TARN_CONTAINER_CLASS) shows client records as icons, names, texts, a detail
 * table or an outline tree. Its child windows carry fixed identifiers (see CTID_). */

/* Window styles (low bits of the container's window style; read again whenever they are needed). */
#define CTS_EXTENDEDSEL     0x0001  /* extended selection */
#define CTS_MULTIPLESEL     0x0002  /* multiple selection; neither bit: single selection */
#define CTS_AUTOARRANGE     0x0008  /* the icon view keeps its records arranged */
#define CTS_CHECKPOINTERS   0x0010  /* record and column pointers are looked up first */
#define CTS_READONLY        0x0020  /* no in-place editing */
#define CTS_SHORTRECORDS    0x0040  /* records allocated here have the short header */

/* View flags (ContainerInfo.viewFlags). The low seven bits choose the view. */
#define CTV_TEXT            0x00000001
#define CTV_NAME            0x00000002
#define CTV_ICON            0x00000004
#define CTV_DETAIL          0x00000008
#define CTV_FLOW            0x00000010  /* flowed name or text view */
#define CTV_MINI            0x00000020  /* small icons */
#define CTV_TREE            0x00000040  /* with CTV_ICON, CTV_NAME or CTV_TEXT: the tree variant */
#define CTV_TITLE           0x00000200  /* the container title is shown */
#define CTV_TITLESEPARATOR  0x00000400
#define CTV_TITLELEFT       0x00000800
#define CTV_TITLERIGHT      0x00001000
#define CTV_TITLECENTER     0x00002000  /* wins over the other two */
#define CTV_OWNERDRAW       0x00004000  /* the owner draws the records */
#define CTV_COLUMNTITLES    0x00008000  /* the detail view shows column titles */
#define CTV_DRAWBITMAPS     0x00020000
#define CTV_DRAWICONS       0x00040000  /* wins over CTV_DRAWBITMAPS */
#define CTV_TITLEREADONLY   0x00080000
#define CTV_OWNERBACKGROUND 0x00100000  /* the owner paints the background */
#define CTV_TREELINES       0x00400000
#define CTV_VIEWMASK        0x0000007F  /* the seven view bits */

/* Set-mask bits of CTM_SETINFO (lParam): which fields of the ContainerInfo block are taken. */
#define CTI_TITLE           0x0001
#define CTI_DELTA           0x0002
#define CTI_VIEWFLAGS       0x0004
#define CTI_LINESPACING     0x0008
#define CTI_SPLITCOLUMN     0x0010
#define CTI_SORTCOMPARE     0x0020
#define CTI_ORIGIN          0x0040
#define CTI_ICONSIZE        0x0080
#define CTI_SPLITBAR        0x0100
#define CTI_EMPHASISCOLUMN  0x0200
#define CTI_TREEICONS       0x0400
#define CTI_TREEBITMAPS     0x0800
#define CTI_TREEINDENT      0x1000
#define CTI_TREELINEWIDTH   0x2000
#define CTI_TREEICONSIZE    0x4000

/* Identifiers of the container's child windows (also the ids of owner-draw and background blocks). */
#define CTID_LEFTCOLUMNTITLES  0x7FF0
#define CTID_RIGHTCOLUMNTITLES 0x7FF1
#define CTID_EDGE              0x7FF2
#define CTID_HSCROLL           0x7FF3  /* in a split detail view the left half's */
#define CTID_RIGHTHSCROLL      0x7FF4  /* detail view only */
#define CTID_TITLE             0x7FF5
#define CTID_LEFTDETAIL        0x7FF7  /* detail view only */
#define CTID_RIGHTDETAIL       0x7FF8  /* detail view only */
#define CTID_VSCROLL           0x7FF9
#define CTID_EDIT              0x7FFA  /* while editing in place */

/* Messages. Results are 1 for success and 0 for failure unless noted. */
#define CTM_ALLOCCOLUMNS        0xF030
#define CTM_ALLOCRECORDS        0xF031
#define CTM_ARRANGE             0xF032
#define CTM_DRAWRECORD          0xF033
#define CTM_FILTER              0xF034
#define CTM_FREECOLUMNS         0xF035
#define CTM_FREERECORDS         0xF036
#define CTM_SCROLLSPLITPANE     0xF037
#define CTM_INSERTCOLUMNS       0xF038
#define CTM_INSERTRECORDS       0xF039
#define CTM_INVALIDATECOLUMNS   0xF03A
#define CTM_INVALIDATERECORD    0xF03B
#define CTM_PAINTBACKGROUND     0xF03C  /* sent by the container to itself; answered 0 */
#define CTM_QUERYINFO           0xF03D  /* wParam: ContainerInfo* to fill, LOWORD(lParam): its size;
                                         * copies min(size, 92) bytes and returns that count */
#define CTM_QUERYCOLUMN         0xF03E
/* 0xF03F is not used. */
#define CTM_QUERYRECORD         0xF040
#define CTM_QUERYRECORDEMPHASIS 0xF041
#define CTM_QUERYRECORDFROMRECT 0xF042
#define CTM_QUERYRECORDRECT     0xF043
#define CTM_QUERYVIEWPORT       0xF044
#define CTM_REMOVECOLUMNS       0xF045
#define CTM_REMOVERECORDS       0xF046
#define CTM_SCROLLWINDOW        0xF047
#define CTM_SEARCHSTRING        0xF048
#define CTM_SETINFO             0xF049  /* wParam: ContainerInfo*, lParam: CTI_ mask. Stops at the
                                         * first failing step (result 0); earlier steps stay done */
#define CTM_SETRECORDEMPHASIS   0xF04A
#define CTM_SORTRECORDS         0xF04B
#define CTM_BEGINEDIT           0xF04C
#define CTM_ENDEDIT             0xF04D
#define CTM_COLLAPSETREE        0xF04E
#define CTM_EXPANDTREE          0xF04F
#define CTM_QUERYRECORDINFO     0xF050
#define CTM_SETCOLOR            0xF051  /* LOWORD(wParam): CTCOLOR_ index, lParam: COLORREF; 0 for an
                                         * index above 4 */
#define CTM_SETOWNERANSWER      0xF052  /* LOWORD(wParam): the answer a dialog parent gives to
                                         * CTN_REALLOCTEXT */
#define CTM_QUERYCOLOR          0xF053  /* LOWORD(wParam): CTCOLOR_ index; the colour, 0 above 4 */

/* Colour indexes of CTM_SETCOLOR and CTM_QUERYCOLOR. */
#define CTCOLOR_TEXT        0  /* default COLOR_WINDOWTEXT */
#define CTCOLOR_BACK        1  /* default COLOR_WINDOW */
#define CTCOLOR_SELTEXT     2  /* default COLOR_HIGHLIGHTTEXT */
#define CTCOLOR_SELBACK     3  /* default COLOR_HIGHLIGHT */
#define CTCOLOR_LINE        4  /* default COLOR_WINDOWFRAME */

/* Notification codes (WM_COMMAND to the parent: HIWORD(wParam) the code, LOWORD(wParam) the
 * container's identifier). */
#define CTN_ENTER           0x6A
#define CTN_EMPHASIS        0x6C
#define CTN_KILLFOCUS       0x6D  /* lParam: the container window */
#define CTN_SCROLLED        0x6E
#define CTN_QUERYDELTA      0x6F
#define CTN_SETFOCUS        0x70  /* lParam: the container window */
#define CTN_REALLOCTEXT     0x71  /* a dialog parent answers with CTM_SETOWNERANSWER */
#define CTN_BEGINEDIT       0x72
#define CTN_ENDEDIT         0x73
#define CTN_COLLAPSED       0x74
#define CTN_EXPANDED        0x75
#define CTN_HELP            0x76
#define CTN_CONTEXTMENU     0x77

struct ContainerRecord;
struct ColumnInfo;

/* The comparison callback of sorting: negative when a sorts before b, 0 when equal, positive after.
 * userData is the lParam of CTM_SORTRECORDS, 0 when the container keeps itself sorted
 * (ContainerInfo.sortCompare). CTM_SORTRECORDS(compare, userData) sorts every level of the tree once
 * (not stable; the z-order is kept) and returns 1, 1 for an empty container, 0 for a null compare or
 * when memory runs out (the order is unchanged then). */
typedef LONG (CALLBACK *ContainerCompareProc)(struct ContainerRecord *a, struct ContainerRecord *b,
                                              LPARAM userData);

/* The filter callback of CTM_FILTER(filter, userData): nonzero keeps the record shown, 0 hides it
 * (CTE_FILTERED, never notified). Every record of the tree is asked, parents before children;
 * filter 0 shows every record again. Returns 1 when a filter was given or a record changed, else 0.
 * While a comparison or filter callback runs, every message that changes the record lists, sorts or
 * filters fails (CTM_INSERTRECORDS 0, CTM_REMOVERECORDS -1, CTM_SORTRECORDS and CTM_FILTER 0,
 * CTM_SETINFO with CTI_SORTCOMPARE 0). */
typedef LONG (CALLBACK *ContainerFilterProc)(struct ContainerRecord *record, LPARAM userData);

/* The block of CTM_SEARCHSTRING (wParam; lParam is the record to start after, or CTQ_FIRST). The
 * result is the first record after the start whose text for the view holds the string, 0 when none,
 * -1 for a bad block, a start of 0 or a start record not in the container. For CTV_TREE the whole
 * tree is searched in outline order, otherwise the start record's siblings; filtered records and
 * collapsed branches are searched too. */
typedef struct SearchInfo {
    DWORD cb;                             /* 20 (32 in the 64-bit build) */
    const char *string;                   /* the text to find; 0 or "" finds nothing */
    DWORD prefix;                         /* nonzero: the text must start with it; 0: anywhere */
    DWORD caseSensitive;                  /* nonzero: bytes equal; 0: A-Z equal a-z */
    WORD view;                            /* CTV_TEXT, CTV_NAME, CTV_ICON, CTV_DETAIL (the string
                                           * cells, in column order) or CTV_TREE; others fail */
    WORD reserved;                        /* not read */
} SearchInfo;
TARN_CHECK_SIZE(SearchInfo, 20);
TARN_CHECK_OFFSET(SearchInfo, cb, 0);
TARN_CHECK_OFFSET(SearchInfo, string, 4);
TARN_CHECK_OFFSET(SearchInfo, prefix, 8);
TARN_CHECK_OFFSET(SearchInfo, caseSensitive, 12);
TARN_CHECK_OFFSET(SearchInfo, view, 16);
TARN_CHECK_SIZE_64(SearchInfo, 32);
TARN_CHECK_OFFSET_64(SearchInfo, string, 8);
TARN_CHECK_OFFSET_64(SearchInfo, prefix, 16);
TARN_CHECK_OFFSET_64(SearchInfo, caseSensitive, 20);
TARN_CHECK_OFFSET_64(SearchInfo, view, 24);

/* The settings of a container (CTM_QUERYINFO, CTM_SETINFO). */
typedef struct ContainerInfo {
    DWORD size;                           /* 92; 136 in the 64-bit build */
    ContainerCompareProc sortCompare;     /* CTI_SORTCOMPARE; 0 = unsorted */
    struct ColumnInfo *splitColumn;       /* CTI_SPLITCOLUMN: last column of the left half */
    struct ColumnInfo *emphasisColumn;    /* CTI_EMPHASISCOLUMN */
    char *title;                          /* CTI_TITLE; the client's text */
    DWORD viewFlags;                      /* CTI_VIEWFLAGS; CTV_ bits, never 0 */
    LONG originX;                         /* CTI_ORIGIN: icon workspace origin */
    LONG originY;
    LONG delta;                           /* CTI_DELTA: records from an end that notify */
    DWORD recordCount;                    /* read only: top-level records */
    LONG iconWidth;                       /* CTI_ICONSIZE; 0 = system size */
    LONG iconHeight;
    LONG treeIconWidth;                   /* CTI_TREEICONSIZE */
    LONG treeIconHeight;
    HBITMAP treeExpandedBitmap;           /* CTI_TREEBITMAPS */
    HBITMAP treeCollapsedBitmap;
    HICON treeExpandedIcon;               /* CTI_TREEICONS */
    HICON treeCollapsedIcon;
    LONG lineSpacing;                     /* CTI_LINESPACING */
    LONG treeIndent;                      /* CTI_TREEINDENT; negative = default */
    LONG treeLineWidth;                   /* CTI_TREELINEWIDTH */
    DWORD columnCount;                    /* read only: inserted columns */
    LONG splitBarX;                       /* CTI_SPLITBAR; negative = no split bar */
} ContainerInfo;
TARN_CHECK_SIZE(ContainerInfo, 92);
TARN_CHECK_OFFSET(ContainerInfo, size, 0);
TARN_CHECK_OFFSET(ContainerInfo, sortCompare, 4);
TARN_CHECK_OFFSET(ContainerInfo, splitColumn, 8);
TARN_CHECK_OFFSET(ContainerInfo, emphasisColumn, 12);
TARN_CHECK_OFFSET(ContainerInfo, title, 16);
TARN_CHECK_OFFSET(ContainerInfo, viewFlags, 20);
TARN_CHECK_OFFSET(ContainerInfo, originX, 24);
TARN_CHECK_OFFSET(ContainerInfo, originY, 28);
TARN_CHECK_OFFSET(ContainerInfo, delta, 32);
TARN_CHECK_OFFSET(ContainerInfo, recordCount, 36);
TARN_CHECK_OFFSET(ContainerInfo, iconWidth, 40);
TARN_CHECK_OFFSET(ContainerInfo, iconHeight, 44);
TARN_CHECK_OFFSET(ContainerInfo, treeIconWidth, 48);
TARN_CHECK_OFFSET(ContainerInfo, treeIconHeight, 52);
TARN_CHECK_OFFSET(ContainerInfo, treeExpandedBitmap, 56);
TARN_CHECK_OFFSET(ContainerInfo, treeCollapsedBitmap, 60);
TARN_CHECK_OFFSET(ContainerInfo, treeExpandedIcon, 64);
TARN_CHECK_OFFSET(ContainerInfo, treeCollapsedIcon, 68);
TARN_CHECK_OFFSET(ContainerInfo, lineSpacing, 72);
TARN_CHECK_OFFSET(ContainerInfo, treeIndent, 76);
TARN_CHECK_OFFSET(ContainerInfo, treeLineWidth, 80);
TARN_CHECK_OFFSET(ContainerInfo, columnCount, 84);
TARN_CHECK_OFFSET(ContainerInfo, splitBarX, 88);
TARN_CHECK_SIZE_64(ContainerInfo, 136);
TARN_CHECK_OFFSET_64(ContainerInfo, size, 0);
TARN_CHECK_OFFSET_64(ContainerInfo, sortCompare, 8);
TARN_CHECK_OFFSET_64(ContainerInfo, splitColumn, 16);
TARN_CHECK_OFFSET_64(ContainerInfo, emphasisColumn, 24);
TARN_CHECK_OFFSET_64(ContainerInfo, title, 32);
TARN_CHECK_OFFSET_64(ContainerInfo, viewFlags, 40);
TARN_CHECK_OFFSET_64(ContainerInfo, originX, 44);
TARN_CHECK_OFFSET_64(ContainerInfo, originY, 48);
TARN_CHECK_OFFSET_64(ContainerInfo, delta, 52);
TARN_CHECK_OFFSET_64(ContainerInfo, recordCount, 56);
TARN_CHECK_OFFSET_64(ContainerInfo, iconWidth, 60);
TARN_CHECK_OFFSET_64(ContainerInfo, iconHeight, 64);
TARN_CHECK_OFFSET_64(ContainerInfo, treeIconWidth, 68);
TARN_CHECK_OFFSET_64(ContainerInfo, treeIconHeight, 72);
TARN_CHECK_OFFSET_64(ContainerInfo, treeExpandedBitmap, 80);
TARN_CHECK_OFFSET_64(ContainerInfo, treeCollapsedBitmap, 88);
TARN_CHECK_OFFSET_64(ContainerInfo, treeExpandedIcon, 96);
TARN_CHECK_OFFSET_64(ContainerInfo, treeCollapsedIcon, 104);
TARN_CHECK_OFFSET_64(ContainerInfo, lineSpacing, 112);
TARN_CHECK_OFFSET_64(ContainerInfo, treeIndent, 116);
TARN_CHECK_OFFSET_64(ContainerInfo, treeLineWidth, 120);
TARN_CHECK_OFFSET_64(ContainerInfo, columnCount, 124);
TARN_CHECK_OFFSET_64(ContainerInfo, splitBarX, 128);

/* The lParam of CTN_SCROLLED, sent after the icon, name, text or tree view scrolled. */
typedef struct ScrollInfo {
    HWND window;      /* the container */
    LONG pixels;      /* pixels scrolled; negative towards the start */
    WORD direction;   /* 0x200 horizontal, 0x400 vertical (as CTM_SCROLLWINDOW) */
    WORD reserved;    /* always 0 */
} ScrollInfo;
TARN_CHECK_SIZE(ScrollInfo, 12);
TARN_CHECK_OFFSET(ScrollInfo, window, 0);
TARN_CHECK_OFFSET(ScrollInfo, pixels, 4);
TARN_CHECK_OFFSET(ScrollInfo, direction, 8);
TARN_CHECK_SIZE_64(ScrollInfo, 16);
TARN_CHECK_OFFSET_64(ScrollInfo, pixels, 8);
TARN_CHECK_OFFSET_64(ScrollInfo, direction, 12);


/* ==== Container: records =================================================================== */

/* A record is a block the container allocates for the client (CTM_ALLOCRECORDS): the header below,
 * then the client's extra bytes, zero at allocation. One hidden pointer-sized word lies in front of
 * the header; the client must not touch it. A record may be inserted into several containers at
 * once; each keeps its own emphasis and position for it. Give records back with CTM_FREERECORDS
 * (or remove them with CTR_FREE) once no container holds them. */
#if defined(_WIN64)
#define CT_RECORDSIZE       96  /* cb of a full record (56 in the 32-bit build) */
#define CT_SHORTRECORDSIZE  40  /* cb of a short record (28 in the 32-bit build) */
#else
#define CT_RECORDSIZE       56  /* cb of a full record */
#define CT_SHORTRECORDSIZE  28  /* cb of a short record (CTS_SHORTRECORDS): the header up to icon */
#endif

/* Tree state bits of ContainerRecord.flags; a record in a container has exactly one of them. */
#define CTE_EXPANDED        0x0080
#define CTE_COLLAPSED       0x0100

/* Optional images of a record in the name tree. */
typedef struct RecordTreeImages {
    HBITMAP expandedBitmap;
    HBITMAP collapsedBitmap;
    HICON expandedIcon;
    HICON collapsedIcon;
} RecordTreeImages;
TARN_CHECK_SIZE(RecordTreeImages, 16);
TARN_CHECK_SIZE_64(RecordTreeImages, 32);

typedef struct ContainerRecord {
    DWORD cb;                             /* CT_RECORDSIZE or CT_SHORTRECORDSIZE, set at allocation */
    DWORD flags;                          /* CTE_ bits; refreshed whenever the container reports it */
    LONG x;                               /* icon view position */
    LONG y;
    struct ContainerRecord *nextRecord;   /* chain of allocation, insertion and removal */
    char *iconText;                       /* icon view text; a short record's text in every view */
    HICON icon;
    HICON miniIcon;                       /* full records only from here on */
    HBITMAP bitmap;
    HBITMAP miniBitmap;
    RecordTreeImages *treeImages;
    char *text;                           /* text view */
    char *name;                           /* name view */
    char *treeText;                       /* tree view */
} ContainerRecord;
TARN_CHECK_SIZE(ContainerRecord, 56);
TARN_CHECK_OFFSET(ContainerRecord, cb, 0);
TARN_CHECK_OFFSET(ContainerRecord, flags, 4);
TARN_CHECK_OFFSET(ContainerRecord, x, 8);
TARN_CHECK_OFFSET(ContainerRecord, y, 12);
TARN_CHECK_OFFSET(ContainerRecord, nextRecord, 16);
TARN_CHECK_OFFSET(ContainerRecord, iconText, 20);
TARN_CHECK_OFFSET(ContainerRecord, icon, 24);
TARN_CHECK_OFFSET(ContainerRecord, miniIcon, 28);
TARN_CHECK_OFFSET(ContainerRecord, bitmap, 32);
TARN_CHECK_OFFSET(ContainerRecord, miniBitmap, 36);
TARN_CHECK_OFFSET(ContainerRecord, treeImages, 40);
TARN_CHECK_OFFSET(ContainerRecord, text, 44);
TARN_CHECK_OFFSET(ContainerRecord, name, 48);
TARN_CHECK_OFFSET(ContainerRecord, treeText, 52);
TARN_CHECK_SIZE_64(ContainerRecord, 96);
TARN_CHECK_OFFSET_64(ContainerRecord, cb, 0);
TARN_CHECK_OFFSET_64(ContainerRecord, flags, 4);
TARN_CHECK_OFFSET_64(ContainerRecord, x, 8);
TARN_CHECK_OFFSET_64(ContainerRecord, y, 12);
TARN_CHECK_OFFSET_64(ContainerRecord, nextRecord, 16);
TARN_CHECK_OFFSET_64(ContainerRecord, iconText, 24);
TARN_CHECK_OFFSET_64(ContainerRecord, icon, 32);
TARN_CHECK_OFFSET_64(ContainerRecord, miniIcon, 40);
TARN_CHECK_OFFSET_64(ContainerRecord, bitmap, 48);
TARN_CHECK_OFFSET_64(ContainerRecord, miniBitmap, 56);
TARN_CHECK_OFFSET_64(ContainerRecord, treeImages, 64);
TARN_CHECK_OFFSET_64(ContainerRecord, text, 72);
TARN_CHECK_OFFSET_64(ContainerRecord, name, 80);
TARN_CHECK_OFFSET_64(ContainerRecord, treeText, 88);

/* Insertion orders (RecordInsertInfo.order) and CTM_QUERYRECORD commands (LOWORD(lParam)). */
#define CTQ_PARENT          0x0001  /* wParam's parent */
#define CTQ_FIRSTCHILD      0x0002  /* wParam's first child; wParam 0: the first top-level record */
#define CTQ_LASTCHILD       0x0004  /* wParam's last child; wParam 0: the last top-level record */
#define CTQ_FIRST           0x0010  /* insert before all siblings; query the first */
#define CTQ_LAST            0x0020  /* query the last */
#define CTQ_END             0x0040  /* insert after all siblings */
#define CTQ_PREV            0x0080  /* the sibling before wParam */
#define CTQ_NEXT            0x0100  /* the sibling after wParam */
/* Orders of CTQ_FIRST, CTQ_LAST, CTQ_PREV and CTQ_NEXT (HIWORD(lParam)); any other gives -1. */
#define CTO_DISPLAY         0x0001
#define CTO_ZORDER          0x0008

/* The block of CTM_INSERTRECORDS (lParam; wParam is the first record of the chain). */
typedef struct RecordInsertInfo {
    DWORD cb;                             /* 20; 32 in the 64-bit build */
    ULONG_PTR order;                      /* CTQ_FIRST, CTQ_END, or a record after which they go */
    struct ContainerRecord *parent;       /* with CTQ_FIRST and CTQ_END: parent record; 0 = top */
    DWORD invalidate;                     /* nonzero: show the new records at once */
    WORD zOrder;                          /* CTZ_BOTTOM: first in z-order; else last (on top) */
    WORD count;                           /* records taken from the chain, at least 1 */
} RecordInsertInfo;
TARN_CHECK_SIZE(RecordInsertInfo, 20);
TARN_CHECK_OFFSET(RecordInsertInfo, cb, 0);
TARN_CHECK_OFFSET(RecordInsertInfo, order, 4);
TARN_CHECK_OFFSET(RecordInsertInfo, parent, 8);
TARN_CHECK_OFFSET(RecordInsertInfo, invalidate, 12);
TARN_CHECK_OFFSET(RecordInsertInfo, zOrder, 16);
TARN_CHECK_OFFSET(RecordInsertInfo, count, 18);
TARN_CHECK_SIZE_64(RecordInsertInfo, 32);
TARN_CHECK_OFFSET_64(RecordInsertInfo, cb, 0);
TARN_CHECK_OFFSET_64(RecordInsertInfo, order, 8);
TARN_CHECK_OFFSET_64(RecordInsertInfo, parent, 16);
TARN_CHECK_OFFSET_64(RecordInsertInfo, invalidate, 24);
TARN_CHECK_OFFSET_64(RecordInsertInfo, zOrder, 28);
TARN_CHECK_OFFSET_64(RecordInsertInfo, count, 30);
#define CTZ_BOTTOM          2

/* Flags of CTM_REMOVERECORDS (with the count in the low word of lParam). */
#define CTR_FREE            0x00010000  /* free the records that end up in no container */
#define CTR_INVALIDATE      0x00020000  /* repaint at once */

/* Request bits of CTM_INVALIDATERECORD (high word of lParam). */
#define CTU_KEEPTEXT        0x0001  /* texts are not measured again */
#define CTU_RELAYOUT        0x0002  /* the tree view lays out all records again */
#define CTU_TEXTCHANGED     0x0004  /* the given records' texts are measured again */
#define CTU_REPAINT         0x0008  /* each record's whole area is erased before it is redrawn */

/* ==== Container: emphasis and selection ==================================================== */

/* Emphasis bits of ContainerRecord.flags. The cursor is on at most one record, the cursored one;
 * under single selection (neither CTS_EXTENDEDSEL nor CTS_MULTIPLESEL) and in the tree view the
 * selection moves with it. CTE_EXPANDED and CTE_COLLAPSED are the tree state bits above. */
#define CTE_SELECTED        0x0001  /* drawn with the selection colours */
#define CTE_TARGET          0x0002  /* a solid frame; not settable with CTM_SETRECORDEMPHASIS */
#define CTE_CURSORED        0x0004  /* the dotted cursor frame while the container has the focus */
#define CTE_INUSE           0x0008  /* a hatch over the record */
#define CTE_FILTERED        0x0010  /* hidden by the filter; changing it does not notify */
#define CTE_READONLY        0x0040  /* no in-place editing of the record's texts and cells */
#define CTE_PICKED          0x4000  /* the client's own; a change repaints the whole record */

/* CTM_SETRECORDEMPHASIS: wParam the record, LOWORD(lParam) nonzero to set and 0 to clear,
 * HIWORD(lParam) the bits; at least one of CTE_SELECTED, CTE_CURSORED, CTE_INUSE, CTE_PICKED.
 * Returns 1, or 0 when the request was refused or cut down (the cursored record cannot lose the
 * cursor this way; a record not shown cannot take it); the bits that may be applied still are.
 * CTM_QUERYRECORDEMPHASIS: wParam the record to start after, or CTQ_FIRST; lParam the mask. Returns
 * the first record whose flags hold every bit of the mask, 0 when none, -1 for a bad start. */

/* The lParam of CTN_EMPHASIS, sent for every record whose emphasis changed. */
typedef struct EmphasisInfo {
    HWND window;                          /* the container */
    struct ContainerRecord *record;       /* its header refreshed from the container */
    WORD changed;                         /* the flags that changed (old XOR new) */
    WORD reserved;                        /* always 0 */
} EmphasisInfo;
TARN_CHECK_SIZE(EmphasisInfo, 12);
TARN_CHECK_OFFSET(EmphasisInfo, window, 0);
TARN_CHECK_OFFSET(EmphasisInfo, record, 4);
TARN_CHECK_OFFSET(EmphasisInfo, changed, 8);
TARN_CHECK_OFFSET(EmphasisInfo, reserved, 10);
TARN_CHECK_SIZE_64(EmphasisInfo, 24);
TARN_CHECK_OFFSET_64(EmphasisInfo, window, 0);
TARN_CHECK_OFFSET_64(EmphasisInfo, record, 8);
TARN_CHECK_OFFSET_64(EmphasisInfo, changed, 16);
TARN_CHECK_OFFSET_64(EmphasisInfo, reserved, 18);

/* ==== Container: columns =================================================================== */

/* Detail columns. Allocate them with CTM_ALLOCCOLUMNS (LOWORD(wParam): count), fill them in, insert
 * them with CTM_INSERTCOLUMNS, and remove them (CTM_REMOVECOLUMNS) before freeing them
 * (CTM_FREECOLUMNS, or CTR_FREE when removing). The container links the blocks it allocated into
 * its chain without copying them; it accepts only blocks it allocated and that no container holds.
 * A cell reads its value at record + dataOffset; a value that does not lie wholly inside the
 * record's block is not read and the cell stays empty. */

/* Cell kinds, alignment and options (ColumnInfo.dataFlags). The kinds are tested in the order
 * handle, string, date, time, number; the first one set decides. */
#define CTC_RIGHT           0x00000002  /* right-aligned */
#define CTC_CENTER          0x00000004  /* centred; neither: left-aligned */
#define CTC_TOP             0x00000008  /* top of the row */
#define CTC_BOTTOM          0x00000020  /* bottom of the row (wins over CTC_TOP); neither: centred */
#define CTC_INVISIBLE       0x00000040  /* in the chain but not shown */
#define CTC_HANDLE          0x00000100  /* cell: icon or bitmap handle; title: titleData is one */
#define CTC_VSEPARATOR      0x00000200  /* a vertical line right of the column */
#define CTC_HSEPARATOR      0x00000400  /* a horizontal line under the column title */
#define CTC_STRING          0x00000800  /* cell: pointer to a zero-terminated string (0 = empty) */
#define CTC_OWNERDRAW       0x00001000  /* the owner draws the cells and the title */
#define CTC_DATE            0x00002000  /* cell: u8 day, u8 month, u16 year */
#define CTC_TIME            0x00004000  /* cell: u8 hours, u8 minutes, u8 seconds */
#define CTC_READONLY        0x00008000  /* cells are not edited in place */
#define CTC_TITLEREADONLY   0x00010000  /* titleFlags: the title is not edited in place */
#define CTC_NUMBER          0x00020000  /* cell: u32 unsigned number */

/* A column descriptor (32 bytes; 56 in the 64-bit build), allocated by the container. */
typedef struct ColumnInfo {
    DWORD cb;                        /* 32, set by CTM_ALLOCCOLUMNS */
    DWORD dataFlags;                 /* CTC_ kind, alignment and options of the cells */
    DWORD titleFlags;                /* CTC_ alignment, CTC_HANDLE, CTC_TITLEREADONLY */
    const void *titleData;           /* title text, or HICON/HBITMAP with CTC_HANDLE; 0 = empty */
    DWORD dataOffset;                /* offset of the cell value from the start of every record */
    ULONG_PTR userData;              /* the client's; never read or written by the container */
    struct ColumnInfo *nextColumn;   /* next column of a batch (allocation links them) */
    DWORD width;                     /* low 16 bits: content width in pixels; 0 = measured */
} ColumnInfo;
TARN_CHECK_SIZE(ColumnInfo, 32);
TARN_CHECK_OFFSET(ColumnInfo, cb, 0);
TARN_CHECK_OFFSET(ColumnInfo, dataFlags, 4);
TARN_CHECK_OFFSET(ColumnInfo, titleFlags, 8);
TARN_CHECK_OFFSET(ColumnInfo, titleData, 12);
TARN_CHECK_OFFSET(ColumnInfo, dataOffset, 16);
TARN_CHECK_OFFSET(ColumnInfo, userData, 20);
TARN_CHECK_OFFSET(ColumnInfo, nextColumn, 24);
TARN_CHECK_OFFSET(ColumnInfo, width, 28);
TARN_CHECK_SIZE_64(ColumnInfo, 56);
TARN_CHECK_OFFSET_64(ColumnInfo, cb, 0);
TARN_CHECK_OFFSET_64(ColumnInfo, dataFlags, 4);
TARN_CHECK_OFFSET_64(ColumnInfo, titleFlags, 8);
TARN_CHECK_OFFSET_64(ColumnInfo, titleData, 16);
TARN_CHECK_OFFSET_64(ColumnInfo, dataOffset, 24);
TARN_CHECK_OFFSET_64(ColumnInfo, userData, 32);
TARN_CHECK_OFFSET_64(ColumnInfo, nextColumn, 40);
TARN_CHECK_OFFSET_64(ColumnInfo, width, 48);

/* Columns use the record section's CTQ_FIRST, CTQ_LAST, CTQ_END, CTQ_PREV, CTQ_NEXT and CTR_FREE,
 * CTR_INVALIDATE, plus: */
#define CTQ_WIDTH           0x0200  /* CTM_QUERYCOLUMN: width of wParam, else its measured width */

/* wParam of CTM_INSERTCOLUMNS is the first column of the batch, lParam this block (16 bytes; 24 in
 * the 64-bit build). The batch is `count` columns chained through nextColumn; every one must come
 * from CTM_ALLOCCOLUMNS and be in no container, none twice. Result: the new column count (low 16
 * bits), 0 on failure with nothing changed. */
typedef struct ColumnInsertInfo {
    DWORD cb;                /* 16; 24 in the 64-bit build */
    ULONG_PTR insertAfter;   /* CTQ_FIRST, CTQ_END, or an inserted ColumnInfo* */
    DWORD invalidate;        /* nonzero: re-read all columns and repaint */
    USHORT count;            /* columns in the batch, at least 1 */
    USHORT reserved;
} ColumnInsertInfo;
TARN_CHECK_SIZE(ColumnInsertInfo, 16);
TARN_CHECK_OFFSET(ColumnInsertInfo, cb, 0);
TARN_CHECK_OFFSET(ColumnInsertInfo, insertAfter, 4);
TARN_CHECK_OFFSET(ColumnInsertInfo, invalidate, 8);
TARN_CHECK_OFFSET(ColumnInsertInfo, count, 12);
TARN_CHECK_OFFSET(ColumnInsertInfo, reserved, 14);
TARN_CHECK_SIZE_64(ColumnInsertInfo, 24);
TARN_CHECK_OFFSET_64(ColumnInsertInfo, cb, 0);
TARN_CHECK_OFFSET_64(ColumnInsertInfo, insertAfter, 8);
TARN_CHECK_OFFSET_64(ColumnInsertInfo, invalidate, 16);
TARN_CHECK_OFFSET_64(ColumnInsertInfo, count, 20);
TARN_CHECK_OFFSET_64(ColumnInsertInfo, reserved, 22);

/* ==== Container: item drawing ============================================================== */

/* Parts of a record: bits of RecordRectInfo.part and the itemID of the container's WM_DRAWITEM. A
 * detail cell or column title is drawn with itemID 0. */
#define CTX_TREEBUTTON      0x0400  /* the expand/collapse button of the tree view */
#define CTX_ICON            0x0800  /* the icon or bitmap */
#define CTX_TEXT            0x1000  /* the text */

/* WM_DRAWITEM from a container: CtlType TARN_ODT_CONTAINER, CtlID the container's id, itemAction and
 * itemState 0, hwndItem the window being painted (the container or one of its child windows),
 * itemData an OwnerDrawItemData*. A nonzero answer means the owner drew the part. */
#define TARN_ODT_CONTAINER  100

typedef struct OwnerDrawItemData {
    struct ContainerRecord *record;  /* 0 for a column title; its header refreshed before the send */
    struct ColumnInfo *column;       /* 0 outside the detail view */
} OwnerDrawItemData;
TARN_CHECK_SIZE(OwnerDrawItemData, 8);
TARN_CHECK_OFFSET(OwnerDrawItemData, record, 0);
TARN_CHECK_OFFSET(OwnerDrawItemData, column, 4);
TARN_CHECK_SIZE_64(OwnerDrawItemData, 16);
TARN_CHECK_OFFSET_64(OwnerDrawItemData, record, 0);
TARN_CHECK_OFFSET_64(OwnerDrawItemData, column, 8);

/* wParam of CTM_PAINTBACKGROUND, which a container with CTV_OWNERBACKGROUND sends to itself before
 * it fills a background; a window procedure placed in front of the container answers nonzero when
 * it painted the area. */
typedef struct BackgroundPaintInfo {
    HWND window;   /* the window being painted: the container or one of its child windows */
    HDC dc;
    RECT area;     /* the container's own area reaches one pixel beyond on the right and bottom */
    DWORD windowId;
} BackgroundPaintInfo;
TARN_CHECK_SIZE(BackgroundPaintInfo, 28);
TARN_CHECK_OFFSET(BackgroundPaintInfo, window, 0);
TARN_CHECK_OFFSET(BackgroundPaintInfo, dc, 4);
TARN_CHECK_OFFSET(BackgroundPaintInfo, area, 8);
TARN_CHECK_OFFSET(BackgroundPaintInfo, windowId, 24);
TARN_CHECK_SIZE_64(BackgroundPaintInfo, 40);
TARN_CHECK_OFFSET_64(BackgroundPaintInfo, window, 0);
TARN_CHECK_OFFSET_64(BackgroundPaintInfo, dc, 8);
TARN_CHECK_OFFSET_64(BackgroundPaintInfo, area, 16);
TARN_CHECK_OFFSET_64(BackgroundPaintInfo, windowId, 32);

/* ==== Notebook ============================================================================= */

/* A page identifier: the address of a page the notebook made (NBM_ADDPAGE). Clients only pass it
 * back; the notebook looks every identifier up among its own pages before using it. */
typedef struct NotebookPage NotebookPage;

/* Window styles (low 16 bits of the notebook's window style). */
#define NBS_BACKBOTTOMRIGHT   0x0000
#define NBS_BACKBOTTOMLEFT    0x0002
#define NBS_BACKTOPRIGHT      0x0004
#define NBS_BACKTOPLEFT       0x0008
#define NBS_MAJORRIGHT        0x0010
#define NBS_MAJORLEFT         0x0020
#define NBS_MAJORTOP          0x0040
#define NBS_MAJORBOTTOM       0x0080
#define NBS_ROUNDTABS         0x0100
#define NBS_POLYGONTABS       0x0200
#define NBS_SPIRALBINDING     0x0400
#define NBS_STATUSRIGHT       0x1000
#define NBS_STATUSCENTER      0x2000
#define NBS_TABTEXTRIGHT      0x4000
#define NBS_TABTEXTCENTER     0x8000

/* Messages. */
#define NBM_COMPUTEPAGERECT   0xF070  /* wParam RECT* (in, out); lParam nonzero: client -> page */
#define NBM_REMOVEPAGES       0xF071  /* wParam page; lParam NBR_ code */
#define NBM_ADDPAGE           0xF072  /* wParam reference page; lParam NBPS_ flags | NBP_ position << 16 */
#define NBM_REDRAWTABS        0xF073
#define NBM_SHOWPAGE          0xF074  /* wParam page */
#define NBM_COUNTPAGES        0xF075  /* wParam page or 0; lParam mask of NBPS_MAJOR, NBPS_MINOR, NBCOUNT_END */
#define NBM_FINDPAGE          0xF076  /* wParam page; lParam NBP_ code | tab filter << 16 */
#define NBM_GETPAGEDATA       0xF077
#define NBM_GETPAGEWINDOW     0xF078
#define NBM_GETTABBITMAP      0xF079
#define NBM_GETTABTEXT        0xF07A  /* lParam NotebookTextBuffer* */
#define NBM_SETSIZES          0xF07B  /* wParam width | height << 16; lParam NBSZ_ kind */
#define NBM_SETPAGEDATA       0xF07C
#define NBM_SETPAGEWINDOW     0xF07D
#define NBM_SETSTATUSTEXT     0xF07E  /* lParam text or NULL */
#define NBM_SETTABBITMAP      0xF07F  /* lParam HBITMAP (stays the caller's) */
#define NBM_SETTABTEXT        0xF080  /* lParam text or NULL */
#define NBM_SETCOLOR          0xF081  /* wParam COLORREF; lParam NBC_ index */
#define NBM_GETPAGEFLAGS      0xF082
#define NBM_GETSTATUSTEXT     0xF083  /* lParam NotebookTextBuffer* */

/* Notification codes (HIWORD of the WM_COMMAND's wParam). */
#define NBN_PAGESHOWN         0x82  /* lParam NotebookTurnBlock* */
#define NBN_RESIZED           0x83  /* lParam the notebook window */
#define NBN_HELP              0x84  /* lParam the page whose tab has the keyboard cursor */
#define NBN_PAGEREMOVED       0x85  /* lParam NotebookRemoveBlock* */
#define NBN_PAGESHOWING       0x86  /* lParam NotebookTurnBlock*; write 0 into newPage to refuse */

/* Page flags (NBM_ADDPAGE takes the first four; NBM_GETPAGEFLAGS returns all). */
#define NBPS_STATUSTEXT       0x0001
#define NBPS_MAJOR            0x0040
#define NBPS_MINOR            0x0080
#define NBPS_AUTOSIZE         0x0100
#define NBPS_TABTEXT          0x0400
#define NBPS_TABBITMAP        0x0800

/* Positions (NBM_ADDPAGE) and search codes (NBM_FINDPAGE). */
#define NBP_LAST              0x0002
#define NBP_FIRST             0x0004
#define NBP_NEXT              0x0008
#define NBP_PREV              0x0010
#define NBP_TOP               0x0020
#define NBP_REMOVING          0x0040  /* the page being removed, during NBN_PAGEREMOVED */
#define NBP_TURNINGFROM       0x0080  /* the page being left, during NBN_PAGESHOWING and NBN_PAGESHOWN */

/* NBM_REMOVEPAGES codes. */
#define NBR_ALL               0x0001
#define NBR_SINGLE            0x0002
#define NBR_TABGROUP          0x0004

/* NBM_SETSIZES kinds. */
#define NBSZ_MAJORTAB         0x0001
#define NBSZ_MINORTAB         0x0002
#define NBSZ_PAGEBUTTON       0x0100

/* NBM_COUNTPAGES: count to the end of the book. */
#define NBCOUNT_END           0x0200

/* Colour indexes (NBM_SETCOLOR). */
#define NBC_BACKGROUND        1
#define NBC_STATUSTEXT        2
#define NBC_OUTLINE           3
#define NBC_FOCUS             4
#define NBC_PAGE              5
#define NBC_MAJORTAB          6
#define NBC_MINORTAB          7
#define NBC_MAJORTABTEXT      8
#define NBC_MINORTABTEXT      9

/* NBN_PAGESHOWING and NBN_PAGESHOWN; valid only during the notification. */
typedef struct NotebookTurnBlock {
    HWND notebook;
    NotebookPage *pageLeft;  /* the top page before the turn; NULL if there was none */
    NotebookPage *newPage;   /* the page about to be (or now) on top; NULL if none */
} NotebookTurnBlock;
TARN_CHECK_SIZE(NotebookTurnBlock, 12);
TARN_CHECK_OFFSET(NotebookTurnBlock, notebook, 0);
TARN_CHECK_OFFSET(NotebookTurnBlock, pageLeft, 4);
TARN_CHECK_OFFSET(NotebookTurnBlock, newPage, 8);
TARN_CHECK_SIZE_64(NotebookTurnBlock, 24);
TARN_CHECK_OFFSET_64(NotebookTurnBlock, notebook, 0);
TARN_CHECK_OFFSET_64(NotebookTurnBlock, pageLeft, 8);
TARN_CHECK_OFFSET_64(NotebookTurnBlock, newPage, 16);

/* NBN_PAGEREMOVED; valid only during the notification. */
typedef struct NotebookRemoveBlock {
    HWND notebook;
    HWND pageWindow;    /* the page's client window, or NULL */
    ULONG_PTR data;     /* the page's application value (NBM_SETPAGEDATA), pointer-sized */
    HBITMAP tabBitmap;  /* the tab's bitmap, or NULL */
} NotebookRemoveBlock;
TARN_CHECK_SIZE(NotebookRemoveBlock, 16);
TARN_CHECK_OFFSET(NotebookRemoveBlock, notebook, 0);
TARN_CHECK_OFFSET(NotebookRemoveBlock, pageWindow, 4);
TARN_CHECK_OFFSET(NotebookRemoveBlock, data, 8);
TARN_CHECK_OFFSET(NotebookRemoveBlock, tabBitmap, 12);
TARN_CHECK_SIZE_64(NotebookRemoveBlock, 32);
TARN_CHECK_OFFSET_64(NotebookRemoveBlock, notebook, 0);
TARN_CHECK_OFFSET_64(NotebookRemoveBlock, pageWindow, 8);
TARN_CHECK_OFFSET_64(NotebookRemoveBlock, data, 16);
TARN_CHECK_OFFSET_64(NotebookRemoveBlock, tabBitmap, 24);

/* NBM_GETTABTEXT and NBM_GETSTATUSTEXT. size counts the terminating NUL; size 0 asks for the
 * text's length. */
typedef struct NotebookTextBuffer {
    char *buffer;
    USHORT size;
} NotebookTextBuffer;
TARN_CHECK_SIZE(NotebookTextBuffer, 8);
TARN_CHECK_OFFSET(NotebookTextBuffer, buffer, 0);
TARN_CHECK_OFFSET(NotebookTextBuffer, size, 4);
TARN_CHECK_SIZE_64(NotebookTextBuffer, 16);
TARN_CHECK_OFFSET_64(NotebookTextBuffer, buffer, 0);
TARN_CHECK_OFFSET_64(NotebookTextBuffer, size, 8);

/* ==== Slider =============================================================================== */

/* A linear value selector (class TARN_SLIDER_CLASS): an arm moves along a shaft from its home end.
 * Positions are pixels from the home end; two scales of equally spaced increments lay out the
 * positions, the primary one (scale 1, or scale 2 with SLDS_SCALE2PRIMARY) sets the arm's range.
 * The creation parameter (lpCreateParams) is a SliderControlData* or NULL. */

/* Window styles (low word). A change of SLDS_HOMETOPRIGHT, SLDS_READONLY, SLDS_OWNERDRAW or
 * SLDS_SNAP is acted upon at the slider's next message; other bits take effect at the next layout. */
#define SLDS_VERTICAL           0x0001  /* the shaft runs vertically */
#define SLDS_BOTTOMLEFT         0x0002  /* the shaft against the bottom (horizontal) or left edge */
#define SLDS_TOPRIGHT           0x0004  /* against the top or right edge; neither bit: centred */
#define SLDS_SNAP               0x0008  /* the arm stops only at increments of the primary scale */
#define SLDS_BUTTONSBOTTOMLEFT  0x0010  /* arrow buttons left of (horizontal) or below the shaft */
#define SLDS_BUTTONSTOPRIGHT    0x0020  /* arrow buttons right of or above the shaft (both: none) */
#define SLDS_OWNERDRAW          0x0040  /* the parent draws background, shaft parts and arm */
#define SLDS_READONLY           0x0080  /* the user cannot move the arm (a line across the shaft) */
#define SLDS_RIBBON             0x0100  /* the shaft between home and arm is filled */
#define SLDS_HOMETOPRIGHT       0x0200  /* home is the right (horizontal) or top (vertical) end */
#define SLDS_SCALE2PRIMARY      0x0400  /* scale 2 is the primary scale */

/* Creation block, also SLDM_SETINFO(SLDA_SCALES). A size other than 12 (or a NULL block) gives the
 * defaults: 2 increments and fitted spacing on both scales. The primary scale needs at least 2
 * increments. A spacing of 0 fits the scale to the window. A layout whose shaft would be longer than
 * 32767 pixels is refused. */
typedef struct SliderControlData {
    DWORD size;               /* 12 in both builds */
    WORD scale1Increments;
    WORD scale1Spacing;       /* pixels between increments; 0 = fit */
    WORD scale2Increments;
    WORD scale2Spacing;
} SliderControlData;
TARN_CHECK_SIZE(SliderControlData, 12);
TARN_CHECK_OFFSET(SliderControlData, size, 0);
TARN_CHECK_OFFSET(SliderControlData, scale1Increments, 4);
TARN_CHECK_OFFSET(SliderControlData, scale1Spacing, 6);
TARN_CHECK_OFFSET(SliderControlData, scale2Increments, 8);
TARN_CHECK_OFFSET(SliderControlData, scale2Spacing, 10);
TARN_CHECK_SIZE_64(SliderControlData, 12);
TARN_CHECK_OFFSET_64(SliderControlData, size, 0);
TARN_CHECK_OFFSET_64(SliderControlData, scale1Increments, 4);
TARN_CHECK_OFFSET_64(SliderControlData, scale1Spacing, 6);
TARN_CHECK_OFFSET_64(SliderControlData, scale2Increments, 8);
TARN_CHECK_OFFSET_64(SliderControlData, scale2Spacing, 10);

/* Messages. LOWORD/HIWORD are the halves of wParam; -1 is 0xFFFFFFFF. Tick indexes are increments
 * of the primary scale, 0 at the home end. */
#define SLDM_ADDDETENT      0xF090  /* LOWORD: position; returns the detent id, 0 beyond the range */
#define SLDM_GETDETENTPOS   0xF091  /* wParam: detent id; position | scale << 16, -1 if unknown */
#define SLDM_GETSCALETEXT   0xF092  /* LOWORD: index, HIWORD: buffer size, lParam: char buffer.
                                     * -1: index beyond the scale, no tick record, or a NULL buffer;
                                     * 0: no text; size 0: the text's length; else copies at most
                                     * size - 1 characters, zero-fills to the end of the buffer and
                                     * returns the number copied */
#define SLDM_GETINFO        0xF093  /* LOWORD: SLDA_ attribute, HIWORD: mode */
#define SLDM_GETTICKPOS     0xF094  /* LOWORD: index; tick point x | y << 16, 0 beyond the scale */
#define SLDM_GETTICKSIZE    0xF095  /* LOWORD: index; length, 0 without record, -1 beyond scale */
#define SLDM_REMOVEDETENT   0xF096  /* wParam: detent id; 1, or 0 if unknown */
#define SLDM_SETSCALETEXT   0xF097  /* LOWORD: index, lParam: text (copied) or NULL; 1 or 0 */
#define SLDM_SETINFO        0xF098  /* LOWORD: SLDA_ attribute, HIWORD: mode, lParam: value;
                                     * 0 while the arm is dragged */
#define SLDM_SETTICKSIZE    0xF099  /* LOWORD: index or 0xFFFF for all, HIWORD: length; 1 or 0 */
#define SLDM_SETCOLOR       0xF09A  /* LOWORD: SLDC_ selector, lParam: COLORREF; 1 or 0. The colour
                                     * lasts until the next paint, which takes the colours a
                                     * procedure in front answers to SLDM_GETCOLORS, or else the
                                     * system's */
#define SLDM_GETCOLOR       0xF09B  /* LOWORD: SLDC_ selector; the colour, 0 for another selector */
#define SLDM_RESETCOLOR     0xF09C  /* LOWORD: SLDC_ selector; system colour back; 1 or 0 */
/* Sent by the slider to itself at the start of every paint (wParam: the device context, lParam:
 * the slider); default processing answers 0. A window procedure in front of the slider may set the
 * device context's background and text colours and answer nonzero. */
#define SLDM_GETCOLORS      0xF09D

/* SLDM_GETINFO / SLDM_SETINFO attributes.
 *   GETINFO: SHAFTSIZE length | breadth << 16; SHAFTPOS x | y << 16; ARMSIZE length | breadth << 16;
 *            ARMPOS (SLDP_PIXELS) position | (range + 1) << 16, (SLDP_INCREMENT) nearest increment;
 *            SCALES (SLDQ_COUNT) increments 1 | 2 << 16, (SLDQ_SPACING) spacing 1 | 2 << 16;
 *            -1 for an unknown attribute or mode.
 *   SETINFO: SHAFTSIZE lParam: breadth (at least 6); SHAFTPOS lParam: x | y << 16; ARMSIZE lParam:
 *            length (at least 4) | breadth (at least the shaft's) << 16; ARMPOS lParam: position in
 *            the mode's unit, within the range (sends SLDN_CHANGED); each returns 1 or 0. A
 *            SHAFTSIZE or ARMSIZE that shortens the range, and a switch of SLDS_SCALE2PRIMARY,
 *            bring the arm within it at once (with SLDN_CHANGED when it moves).
 *            SCALES lParam: SliderControlData*, returns 0 on success and -1 on failure. */
#define SLDA_SHAFTSIZE      0
#define SLDA_SHAFTPOS       1
#define SLDA_ARMSIZE        2
#define SLDA_ARMPOS         3
#define SLDA_SCALES         4
#define SLDP_PIXELS         0
#define SLDP_INCREMENT      1
#define SLDQ_COUNT          0
#define SLDQ_SPACING        1

/* Colour selectors. */
#define SLDC_FOREGROUND     1  /* ticks, detents and scale text; default COLOR_WINDOWTEXT */
#define SLDC_BACKGROUND     2  /* default COLOR_WINDOW */

/* Notification codes (WM_COMMAND to the parent, lParam: the slider's window). */
#define SLDN_CHANGED        0x8C  /* after an arm move asked for, even to the same place */
#define SLDN_KILLFOCUS      0x8D
#define SLDN_SETFOCUS       0x8E
#define SLDN_TRACKING       0x8F  /* on every mouse move while the arm is dragged */

/* Owner-drawn items (WM_DRAWITEM item identifiers; the control type is 102). */
#define TARN_ODT_SLIDER     102
#define SLDI_RIBBON         1
#define SLDI_SHAFT          2
#define SLDI_BACKGROUND     3
#define SLDI_ARM            4

/* State flags of a slider. */
#define SLDF_FOCUS          0x0001  /* the slider has the focus */
#define SLDF_SCALE2LAYOUT   0x0002  /* the last scale layout had scale 2 primary */
#define SLDF_BUTTON1DOWN    0x0004  /* the first arrow button shows pressed */
#define SLDF_BUTTON2DOWN    0x0008  /* the second arrow button shows pressed */
#define SLDF_FIRSTREPEAT    0x0010  /* the first auto-repeat of an arrow button is pending */
#define SLDF_BUTTONHELD     0x0020  /* an arrow button is held with the mouse */
#define SLDF_HOLDINGBUTTON2 0x0040  /* the held button is the second */
#define SLDF_DRAGGING       0x0080  /* the arm is being dragged */
#define SLDF_SHAFTPLACED    0x0100  /* the client placed the shaft */
#define SLDF_ATLOWEND       0x0200  /* the arm is at the left or bottom end */
#define SLDF_ATHIGHEND      0x0400  /* the arm is at the right or top end */
#define SLDF_AUTOSPACING1   0x0800  /* scale 1's spacing was fitted */
#define SLDF_AUTOSPACING2   0x1000  /* scale 2's spacing was fitted */
#define SLDF_FOCUSREDRAW    0x2000  /* the arm image is rebuilt for a focus change */

/* ==== Circular Slider ====================================================================== */

/* A dial (class TARN_CIRCULAR_SLIDER_CLASS) showing a 32-bit signed value between two limits. Its
 * window text at creation, and later WM_SETTEXT, give the title under the dial (at most 127
 * characters; WM_SETTEXT leaves the system's window text as it is). */

/* Window styles, read once at creation (later changes are not seen, except WS_DISABLED through
 * EnableWindow). The sweep follows from them: 360 degrees with CSLS_FULLCIRCLE, 252 degrees with
 * CSLS_NOBUTTONS or with both CSLS_NOTICKS and CSLS_KNOB, else 180 degrees. A new dial's range is 0
 * to 60, 0 to 42 or 0 to 30 respectively, its value the middle; scroll increment 1, tick increment 3. */
#define CSLS_NOBUTTONS      0x0001  /* no minus and plus buttons */
#define CSLS_NOTITLE        0x0002  /* no title line; the dial may use the full height */
#define CSLS_NONUMBER       0x0004  /* the value is not shown as a number */
#define CSLS_DIRECT         0x0008  /* a click or drag sets the value at once (else it walks there) */
#define CSLS_FULLCIRCLE     0x0010  /* 360 degrees; implies CSLS_NOBUTTONS and CSLS_NONUMBER */
#define CSLS_MIDTICKS       0x0020  /* longer ticks at the low end, the high end and the middle */
#define CSLS_PROPORTIONAL   0x0040  /* button size and tick lengths follow the dial's size */
#define CSLS_NOTICKS        0x0080  /* no tick marks */
#define CSLS_KNOB           0x0100  /* a round knob near the rim, the number in the centre */

/* Messages. Results are 1 for success and 0 for a refused request, which changes nothing. Outputs
 * marked 16 bits are written as 16-bit values through the caller's pointers; a null pointer is
 * refused. */
#define CSLM_GETRANGE       0xF0B0  /* wParam: SHORT* low, lParam: SHORT* high (16 bits each) */
#define CSLM_SETRANGE       0xF0B1  /* wParam: low, lParam: high (low 16 bits, signed); needs high >
                                     * low. The value is brought into the new range by the next
                                     * painting or change, without CSLN_VALUE. */
#define CSLM_GETVALUE       0xF0B2  /* wParam: SHORT* value (16 bits) */
#define CSLM_SETVALUE       0xF0B3  /* wParam: the value (32-bit signed), within the range; sends
                                     * CSLN_VALUE */
#define CSLM_GETRADIUS      0xF0B4  /* wParam: SHORT* radius of the face in pixels (16 bits) */
#define CSLM_SETINCREMENTS  0xF0B5  /* wParam: scroll increment, lParam: tick increment; each from 1
                                     * to high - low */
#define CSLM_GETINCREMENTS  0xF0B6  /* wParam: SHORT* scroll, lParam: SHORT* tick (16 bits each) */
#define CSLM_SETBITMAPS     0xF0B7  /* wParam: CircularSliderBitmaps* (the handles are copied; the
                                     * bitmaps stay the caller's) */
/* Sent by the dial to itself at the start of every paint (wParam: the device context, lParam: the
 * dial's window); the dial leaves it to default processing (0). A window procedure put in front of
 * the dial may answer with a background brush and set the device context's background and text
 * colours. */
#define CSLM_GETBACKGROUND  0xF0B8

/* Notification codes (WM_COMMAND to the parent; the parent's answer is not used). */
#define CSLN_SETFOCUS       0xA0    /* lParam: the dial's window */
#define CSLN_KILLFOCUS      0xA1    /* lParam: the dial's window */
#define CSLN_VALUE          0xA2    /* lParam: CircularSliderNotify*; after CSLM_SETVALUE, an arrow
                                     * key, or the release of a mouse button */
#define CSLN_TRACKING       0xA3    /* lParam: CircularSliderNotify*; while the value moves */

/* Diagnostics only: the state flags inside a dial's instance. No message takes or returns them. */
#define CSLF_MINUSDOWN      0x01    /* the minus button is held */
#define CSLF_PLUSDOWN       0x02    /* the plus button is held */
#define CSLF_APPROACH       0x04    /* the value walks toward the pointer on every timer tick */
#define CSLF_FOCUS          0x08    /* the dial has the focus */
#define CSLF_TITLESHOWN     0x10    /* the title was drawn */
#define CSLF_TIMER          0x20    /* the repeat timer runs */
#define CSLF_BITMAPS        0x40    /* the client supplied button bitmaps */
#define CSLF_TRACKING       0x80    /* with CSLS_DIRECT: the value follows the pointer */

/* lParam of CSLN_VALUE and CSLN_TRACKING; valid only during the notification. */
typedef struct CircularSliderNotify {
    HWND window;  /* the dial */
    LONG value;   /* the value after the change */
} CircularSliderNotify;
TARN_CHECK_SIZE(CircularSliderNotify, 8);
TARN_CHECK_OFFSET(CircularSliderNotify, window, 0);
TARN_CHECK_OFFSET(CircularSliderNotify, value, 4);
TARN_CHECK_SIZE_64(CircularSliderNotify, 16);
TARN_CHECK_OFFSET_64(CircularSliderNotify, window, 0);
TARN_CHECK_OFFSET_64(CircularSliderNotify, value, 8);

/* wParam of CSLM_SETBITMAPS: the button faces, stretched into the buttons. */
typedef struct CircularSliderBitmaps {
    HBITMAP minus;
    HBITMAP minusPressed;
    HBITMAP plus;
    HBITMAP plusPressed;
} CircularSliderBitmaps;
TARN_CHECK_SIZE(CircularSliderBitmaps, 16);
TARN_CHECK_OFFSET(CircularSliderBitmaps, minus, 0);
TARN_CHECK_OFFSET(CircularSliderBitmaps, minusPressed, 4);
TARN_CHECK_OFFSET(CircularSliderBitmaps, plus, 8);
TARN_CHECK_OFFSET(CircularSliderBitmaps, plusPressed, 12);
TARN_CHECK_SIZE_64(CircularSliderBitmaps, 32);
TARN_CHECK_OFFSET_64(CircularSliderBitmaps, minus, 0);
TARN_CHECK_OFFSET_64(CircularSliderBitmaps, minusPressed, 8);
TARN_CHECK_OFFSET_64(CircularSliderBitmaps, plus, 16);
TARN_CHECK_OFFSET_64(CircularSliderBitmaps, plusPressed, 24);

/* ==== Spin Button ========================================================================== */

/* Window styles (low 16 bits of the spin button's style). */
#define SPNS_NUMERIC        0x0001  /* only digits and a leading minus sign may be typed */
#define SPNS_READONLY       0x0002  /* nothing may be typed; the value changes by spinning */
#define SPNS_RIGHT          0x0004  /* text right-justified */
#define SPNS_LEFT           0x0008  /* text left-justified (the default) */
#define SPNS_CENTER         0x000C  /* text centred */
#define SPNS_ARROWS         0x0010  /* has its own arrows: a master */
#define SPNS_NOBORDER       0x0020  /* the entry field has no border */
#define SPNS_ZEROPAD        0x0080  /* numbers padded with leading zeros to the pad width */
#define SPNS_FASTSPIN       0x0100  /* held arrows accelerate */

/* Diagnostics only: the state flags inside a spin button's instance. No message takes or returns
 * them. */
#define SPNF_ARRAY          0x00000001
#define SPNF_READY          0x00000002
#define SPNF_NOSPIN         0x00000004
#define SPNF_KEYTIMER       0x00000008
#define SPNF_DOWNHELD       0x00000010
#define SPNF_UPHELD         0x00000020
#define SPNF_DOWNSHOWN      0x00000040
#define SPNF_UPSHOWN        0x00000080
#define SPNF_TYPING         0x80000000

/* Messages. All values are 32-bit; limits and values are signed. */
#define SPNM_SETLIMITSQUIET 0xF0A0  /* wParam upper, lParam lower: sets limits, leaves the text */
#define SPNM_GETLIMITS      0xF0A1  /* wParam LONG* upper, lParam LONG* lower (numeric mode) */
#define SPNM_SETTEXTLIMIT   0xF0A2  /* LOWORD(wParam) 0..255: text limit and pad width; 1 or 0 */
#define SPNM_SPINUP         0xF0A3  /* wParam steps (unsigned) */
#define SPNM_SPINDOWN       0xF0A4  /* wParam steps (unsigned) */
#define SPNM_GETVALUE       0xF0A5  /* wParam output or NULL; lParam MAKELPARAM(size, SPNQ_ mode):
                                       size 0 stores a LONG, else the text in a buffer of size bytes */
#define SPNM_SETARRAY       0xF0A6  /* wParam const char** strings, LOWORD(lParam) count (1 or more) */
#define SPNM_SETLIMITS      0xF0A7  /* wParam upper, lParam lower: sets limits, limits the value */
#define SPNM_SETVALUE       0xF0A8  /* wParam value or index */
#define SPNM_SETMASTER      0xF0A9  /* wParam master spin button, or NULL to stop spinning this one */
#define SPNM_GETCOLOR       0xF0AA  /* LOWORD(wParam) SPNC_ selector: the colour */
#define SPNM_SETCOLOR       0xF0AB  /* LOWORD(wParam) SPNC_ selector, lParam COLORREF */
#define SPNM_RESETCOLOR     0xF0AC  /* LOWORD(wParam) SPNC_ selector: back to the system colour */
#define SPNM_FOCUSENTRY     0x060A  /* internal: gives the entry field the focus */

/* SPNM_GETVALUE modes (high word of lParam). */
#define SPNQ_ACCEPT           0  /* a valid typed value is taken and rewritten in standard form */
#define SPNQ_ACCEPTORRESTORE  1  /* as SPNQ_ACCEPT; an invalid text is replaced by the value's */
#define SPNQ_PEEK             2  /* (any other mode) a valid typed value is taken, the text kept */

/* SPNM_GETCOLOR, SPNM_SETCOLOR, SPNM_RESETCOLOR selectors. */
#define SPNC_FOREGROUND     1
#define SPNC_BACKGROUND     2

/* Notification codes: WM_COMMAND to the parent, HIWORD(wParam) the code, LOWORD(wParam) the spin
 * button's identifier, lParam the spin button's window handle. */
#define SPNN_UP             0x96  /* after a step up by the up arrow or the Up / Page Up key */
#define SPNN_DOWN           0x97  /* after a step down by the down arrow or the Down / Page Down key */
#define SPNN_ENDSPIN        0x98  /* the arrow or the key was released */
#define SPNN_CHANGE         0x99  /* the entry field's text changed */
#define SPNN_SETFOCUS       0x9A  /* the entry field got the focus (also sent to the master) */
#define SPNN_KILLFOCUS      0x9B  /* the entry field lost the focus (also sent to the master) */

/* ==== Resources ============================================================================ */

/* The library's own images, in its module (GetModuleHandleA("TARNLIB.DLL")). Pass a numeric
 * identifier through MAKEINTRESOURCEA; a name as it is. Bitmaps and icons have 16 colours. */

/* Container: the split-bar cursor (32 x 32, hot spot on the bar) and the tree view's built-in
 * expand and collapse buttons (16 x 15 bitmaps). */
#define TARN_IDC_SPLITBAR                 100
#define TARN_IDB_TREE_COLLAPSED           101
#define TARN_IDB_TREE_EXPANDED            102

/* Notebook: scroll-button icons (32 x 32; the arrow in the top-left corner); the disabled form of
 * each is its identifier + TARN_IDI_SCROLL_DISABLED. */
#define TARN_IDI_SCROLL_DOWN              1   /* forward, vertical tab row */
#define TARN_IDI_SCROLL_LEFT              2   /* backward, horizontal tab row */
#define TARN_IDI_SCROLL_RIGHT             3   /* forward, horizontal tab row */
#define TARN_IDI_SCROLL_UP                4   /* backward, vertical tab row */
#define TARN_IDI_SCROLL_DISABLED          4
/* Notebook: spiral-binding rings (32 x 32 icons, drawn every 15 pixels along the binding). */
#define TARN_IDI_RING_LEFT                9
#define TARN_IDI_RING_RIGHT               10
#define TARN_IDI_RING_TOP                 11
#define TARN_IDI_RING_BOTTOM              12
/* Notebook: page-turn button faces (16 x 15 bitmaps, the last column not shown); the disabled form
 * of each is its identifier + TARN_IDB_PAGE_DISABLED. */
#define TARN_IDB_PAGE_NEXT                13
#define TARN_IDB_PAGE_NEXT_PRESSED        14
#define TARN_IDB_PAGE_PREVIOUS            15
#define TARN_IDB_PAGE_PREVIOUS_PRESSED    16
#define TARN_IDB_PAGE_DISABLED            4

/* Slider: arrow-button bitmaps, 8 x 7 (small ones 4 x 5 horizontal, 5 x 3 vertical); the last
 * column is not shown. _D: disabled or at the end; _S: small; _SD: small, disabled or at the end. */
#define TARN_IDB_HORZ_DEC                 21  /* the one numeric identifier among them */
#define TARN_IDB_HORZ_DEC_D               "IDB_HORZ_DEC_D"
#define TARN_IDB_HORZ_DEC_S               "IDB_HORZ_DEC_S"
#define TARN_IDB_HORZ_DEC_SD              "IDB_HORZ_DEC_SD"
#define TARN_IDB_HORZ_INC                 "IDB_HORZ_INC"
#define TARN_IDB_HORZ_INC_D               "IDB_HORZ_INC_D"
#define TARN_IDB_HORZ_INC_S               "IDB_HORZ_INC_S"
#define TARN_IDB_HORZ_INC_SD              "IDB_HORZ_INC_SD"
#define TARN_IDB_VERT_DEC                 "IDB_VERT_DEC"   /* a down arrow, on the upper button */
#define TARN_IDB_VERT_DEC_D               "IDB_VERT_DEC_D"
#define TARN_IDB_VERT_DEC_S               "IDB_VERT_DEC_S"
#define TARN_IDB_VERT_DEC_SD              "IDB_VERT_DEC_SD"
#define TARN_IDB_VERT_INC                 "IDB_VERT_INC"   /* an up arrow, on the lower button */
#define TARN_IDB_VERT_INC_D               "IDB_VERT_INC_D"
#define TARN_IDB_VERT_INC_S               "IDB_VERT_INC_S"
#define TARN_IDB_VERT_INC_SD              "IDB_VERT_INC_SD"

/* Spin Button: arrow faces, 8 x 7, light grey ground, the last column not shown. */
#define TARN_IDB_SPIN_UP                  "Up"
#define TARN_IDB_SPIN_DOWN                "Down"
#define TARN_IDB_SPIN_UP_DISABLED         "UpDisabled"
#define TARN_IDB_SPIN_DOWN_DISABLED       "DownDisabled"

#ifdef __cplusplus
}
#endif

#endif /* TARNLIB_H */
