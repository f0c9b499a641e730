// The notebook's page store, free of any window system: page and tab records, the page list and
// the tab list, insertion and deletion, the top page and page turns with their notifications, and
// the page queries and setters. Whatever touches windows or the screen goes through PageHost, which
// the notebook window implements and the native tests fake.
#pragma once
#include <cstddef>
#include <cstdint>

#include "notebook/notebook_geometry.h"
#include "frame/pointer_map.h"

namespace tarn::notebook {

using WindowRef = std::uintptr_t;  // a window handle, opaque here
using BitmapRef = std::uintptr_t;  // a bitmap handle, opaque here

// Page flags.
constexpr std::uint16_t kPageStatusText = 0x0001;
constexpr std::uint16_t kPageMajor = 0x0040;
constexpr std::uint16_t kPageMinor = 0x0080;
constexpr std::uint16_t kPageAutoSize = 0x0100;
constexpr std::uint16_t kPageTabText = 0x0400;
constexpr std::uint16_t kPageTabBitmap = 0x0800;
constexpr std::uint16_t kPageTabKinds = kPageMajor | kPageMinor;

// Positions and search codes.
constexpr std::uint16_t kPosLast = 0x0002;
constexpr std::uint16_t kPosFirst = 0x0004;
constexpr std::uint16_t kPosNext = 0x0008;
constexpr std::uint16_t kPosPrev = 0x0010;
constexpr std::uint16_t kPosTop = 0x0020;
constexpr std::uint16_t kPosRemoving = 0x0040;
constexpr std::uint16_t kPosTurningFrom = 0x0080;

// Removal codes.
constexpr std::uint16_t kRemoveAll = 0x0001;
constexpr std::uint16_t kRemoveSingle = 0x0002;
constexpr std::uint16_t kRemoveTabGroup = 0x0004;

constexpr std::uint16_t kCountToEnd = 0x0200;

// Notification codes.
constexpr std::uint16_t kNotifyPageShown = 0x82;
constexpr std::uint16_t kNotifyResized = 0x83;
constexpr std::uint16_t kNotifyHelp = 0x84;
constexpr std::uint16_t kNotifyPageRemoved = 0x85;
constexpr std::uint16_t kNotifyPageShowing = 0x86;

}  // namespace tarn::notebook

struct NotebookPage;

struct NotebookTab {
    NotebookPage* prevTab;
    NotebookPage* nextTab;
    tarn::notebook::Rect tabRect;  // notebook client coordinates, valid while the tab is shown
    tarn::notebook::BitmapRef bitmap;   // the client's; never deleted here
    char* text;               // our copy
    std::int16_t offsetSteps;
    std::uint16_t rowIndex;
    std::uint8_t mnemonic;    // lower case; 0 when none
    // The major tabs linked among themselves, and each minor tab's section, so that a row of major
    // tabs never walks the minor tabs between them.
    NotebookPage* prevMajor;  // major tabs only
    NotebookPage* nextMajor;
    NotebookPage* sectionMajor;  // minor tabs only: the nearest major tab before it, or null
};

// Its address is the page identifier clients see.
struct NotebookPage {
    NotebookPage* prev;
    NotebookPage* next;
    tarn::notebook::WindowRef clientWindow;
    tarn::notebook::WindowRef clientParent;  // where clientWindow goes back to
    std::uintptr_t data;           // the client's value, pointer-sized (a 64-bit client keeps a pointer)
    NotebookTab* tab;              // present exactly for a major or minor page
    char* statusText;              // our copy
    std::uint16_t flags;
};

namespace tarn::notebook {

// What a turn notification carries; the parent may clear newPage during the showing notice.
struct TurnNotice {
    NotebookPage* pageLeft;
    NotebookPage* newPage;
};

// The state before a turn, for the tab rows.
struct TurnOrigin {
    NotebookPage* oldTop;
    NotebookPage* oldCurrentMajor;
    NotebookPage* oldCursorMajor;
};

// Everything the page store asks of the window around it. The hooks with empty bodies tell the tab
// rows what changed; a host without rows (the native tests) may leave them out.
class PageHost {
public:
    virtual void SendTurnNotice(std::uint16_t code, TurnNotice& notice) = 0;
    virtual void SendRemoveNotice(const NotebookPage& page) = 0;

    virtual bool WindowExists(WindowRef window) = 0;
    virtual WindowRef ParentOf(WindowRef window) = 0;
    // False for a window that cannot be placed in the page window (the notebook or its ancestors).
    virtual bool MayHoldWindow(WindowRef window) = 0;
    virtual void AdoptWindow(WindowRef window) = 0;  // into the page window
    virtual void GiveWindowBack(WindowRef window, WindowRef parent) = 0;  // hidden, unsubclassed
    virtual void HideWindow(WindowRef window) = 0;
    virtual bool HasFocus(WindowRef window) = 0;
    virtual void FocusWindow(WindowRef window) = 0;
    virtual void ShowTopPageWindow() = 0;
    virtual void UnsubclassTopPage() = 0;
    // The top page is going: its area is cleared (page colour where it had no window) and the
    // status line emptied.
    virtual void ClearTopPageArea(bool hadWindow) = 0;
    virtual void UpdatePageButtons() = 0;

    virtual void StatusTextChanged() {}
    // The tab rows: the first tab of an empty tab list, a tab linked in, a tab about to be unlinked
    // (its links still lead out) and unlinked, every tab about to go (the lists still linked), the
    // rows after a turn, the removed top page without tab whose place a tabbed page took, and the
    // scroll buttons' enabling.
    virtual void TabListStarted(NotebookPage*) {}
    virtual void TabInserted(NotebookPage*) {}
    virtual void TabRemoving(NotebookPage*) {}
    virtual void TabRemoved(NotebookPage*) {}
    virtual void AllTabsRemoved() {}
    virtual void RowsAfterTurn(const TurnOrigin&, bool /*paintNow*/) {}
    virtual void UntabbedTopRemoved() {}
    virtual void UpdateScrollButtons() {}

protected:
    ~PageHost() = default;
};

struct WindowHolders {
    WindowRef parent;
    std::uint32_t count;
};

struct PageBook {
    NotebookPage* currentMajor = nullptr;
    NotebookPage* currentMinor = nullptr;
    NotebookPage* currentPlain = nullptr;
    NotebookPage* firstPage = nullptr;
    NotebookPage* lastPage = nullptr;
    NotebookPage* firstTab = nullptr;
    NotebookPage* lastTab = nullptr;
    NotebookPage* firstShownMajor = nullptr;
    NotebookPage* firstShownMinor = nullptr;
    NotebookPage* lastShownMajor = nullptr;
    NotebookPage* lastShownMinor = nullptr;
    NotebookPage* cursorTab = nullptr;
    NotebookPage* cursorMajor = nullptr;
    NotebookPage* cursorMinor = nullptr;
    // Set only while the notice naming them is being sent; kept per notebook and restored after
    // each send, so nested turns in this or another notebook do not overwrite them.
    NotebookPage* pageBeingRemoved = nullptr;
    NotebookPage* pageBeingLeft = nullptr;
    WindowRef pageWindow = 0;
    // Every page the book holds, so that a client's page identifier is looked up before it is
    // followed.
    PointerSet index{};
    // The ends of the major-tab links and their number.
    NotebookPage* firstMajor = nullptr;
    NotebookPage* lastMajor = nullptr;
    std::uint32_t majorCount = 0;
    // Per client window: how many pages hold it and the parent it goes back to when the last one
    // lets it go.
    PointerMap<WindowHolders> holders{};

    PageBook() = default;
    PageBook(const PageBook&) = delete;
    PageBook& operator=(const PageBook&) = delete;
    ~PageBook() {
        index.Release();
        holders.Release();
    }
    // Zero-filled allocation for pages, tabs and texts (tests make it fail).
    void* (*allocate)(std::size_t) = nullptr;
};

// Lookups.
bool IsValidPage(const PageBook& book, const NotebookPage* page);
NotebookPage* TopPage(const PageBook& book);
NotebookPage* FindTabPage(NotebookPage* page, std::uint16_t mask, bool forward);

// Messages. Results follow the message table: pages or null, counts, -1 for the bad cases.
NotebookPage* AddPage(PageBook& book, PageHost& host, NotebookPage* reference, std::uint16_t flags,
                      std::uint16_t position);
bool RemovePages(PageBook& book, PageHost& host, NotebookPage* page, std::uint16_t code, bool notify);
bool TurnToPage(PageBook& book, PageHost& host, NotebookPage* page, std::uint16_t direction,
                bool paintNow);
void SetTopPage(PageBook& book, NotebookPage* page, std::uint16_t direction);
std::int32_t CountPages(const PageBook& book, NotebookPage* start, std::uint16_t mask);
// A page, 0, or -1 for a bad code or page.
std::intptr_t FindPage(const PageBook& book, NotebookPage* page, std::uint16_t code, std::uint16_t filter);

bool SetPageWindow(PageBook& book, PageHost& host, NotebookPage* page, WindowRef window);
bool SetStatusText(PageBook& book, PageHost& host, NotebookPage* page, const char* text);
bool SetTabText(PageBook& book, NotebookPage* page, const char* text);
bool SetTabBitmap(PageBook& book, NotebookPage* page, BitmapRef bitmap);

// The text query rule shared by the tab and status texts: 0 without text, the length for size 0,
// -1 for a missing buffer, else the characters copied (at most size - 1, then a NUL).
std::int32_t ReadText(const char* text, char* buffer, std::uint16_t size);
std::uint8_t MnemonicOf(const char* text);

// The parent a client window goes back to, while a page holds it; 0 otherwise.
WindowRef ClientParentOf(const PageBook& book, WindowRef window);
// The nearest major tab before a tabbed page, or null.
NotebookPage* MajorBefore(const NotebookPage* tabbed);

}  // namespace tarn::notebook
