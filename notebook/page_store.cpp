// The page store: list rules, turns, removal and the page accessors. Every send to the parent may
// come back with the book changed (pages removed or added, the notebook destroyed), so after each
// send the pages still needed are looked up again before they are followed.
#include "notebook/page_store.h"

#include <cstdlib>
#include <cstring>

namespace tarn::notebook {

namespace {

// Zeroed memory matters: AddPage fills in only the links, the flags and the tab, so a new record's
// windows, client value and texts start as null or 0 from here.
void* DefaultAllocate(std::size_t size) { return std::calloc(1, size); }

// The records and texts obtained here are released with std::free, so a replacement set in
// book.allocate must hand out memory that std::free accepts.
void* Allocate(const PageBook& book, std::size_t size) {
    return (book.allocate ? book.allocate : DefaultAllocate)(size);
}

// The kind tests and the tab steps below accept null, so a neighbour that may not exist can be
// tested directly, as in IsMinor(NextTab(page)).
bool IsMajor(const NotebookPage* p) { return p && (p->flags & kPageMajor); }
bool IsMinor(const NotebookPage* p) { return p && (p->flags & kPageMinor); }
NotebookPage* NextTab(const NotebookPage* p) { return p && p->tab ? p->tab->nextTab : nullptr; }
NotebookPage* PrevTab(const NotebookPage* p) { return p && p->tab ? p->tab->prevTab : nullptr; }

// Walks the page list, not the tab list, so it also works from a page without a tab. A page that
// has a tab is its own answer, and null means that no tab lies on that side.
NotebookPage* TabAtOrBefore(NotebookPage* p) {
    while (p && !p->tab) p = p->prev;
    return p;
}

NotebookPage* TabAtOrAfter(NotebookPage* p) {
    while (p && !p->tab) p = p->next;
    return p;
}

// The size counts the closing NUL, so "abc" takes 4 bytes. Null means the allocation failed, and
// the setters then leave the old text in place.
char* CopyText(const PageBook& book, const char* text) {
    const std::size_t size = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(Allocate(book, size));
    if (copy) std::memcpy(copy, text, size);
    return copy;
}

// Counts one more page holding a client window (room was reserved).
void HoldWindow(PageBook& book, WindowRef window, WindowRef parent) {
    WindowHolders h = book.holders.Find(reinterpret_cast<const void*>(window));
    // Only the first holder records the parent. A later page sharing the window leaves the entry's
    // parent as it is, because by then the window may already sit in the page window.
    if (h.count == 0) h.parent = parent;
    ++h.count;
    book.holders.Put(reinterpret_cast<const void*>(window), h);
}

// One page fewer holds the window; returns how many still do.
std::uint32_t ReleaseWindow(PageBook& book, WindowRef window) {
    const void* key = reinterpret_cast<const void*>(window);
    WindowHolders h = book.holders.Find(key);
    // Testing for at most one, not exactly one, keeps the unsigned count from wrapping if the
    // entry holds 0.
    if (h.count <= 1) {
        book.holders.Erase(key);
        return 0;
    }
    --h.count;
    book.holders.Assign(key, h);
    return h.count;
}

// While the notice is out, FindPage answers kPosTurningFrom from pageBeingLeft. The notice goes by
// reference, so a newPage cleared by the parent is seen by TurnToPage afterwards.
void SendTurn(PageBook& book, PageHost& host, std::uint16_t code, TurnNotice& notice) {
    NotebookPage* const saved = book.pageBeingLeft;
    book.pageBeingLeft = notice.pageLeft;
    host.SendTurnNotice(code, notice);
    book.pageBeingLeft = saved;
}

// By now the page has left the lists and the index but its record still exists, so the parent can
// read it, and FindPage can return it for kPosRemoving.
void SendRemove(PageBook& book, PageHost& host, NotebookPage* page) {
    NotebookPage* const saved = book.pageBeingRemoved;
    book.pageBeingRemoved = page;
    host.SendRemoveNotice(*page);
    book.pageBeingRemoved = saved;
}

// Sets one pointer and leaves the other two. That makes the page the top page only if they are
// null, so it is called only when TopPage finds nothing.
void SetTopByKind(PageBook& book, NotebookPage* page) {
    if (IsMajor(page)) book.currentMajor = page;
    else if (IsMinor(page)) book.currentMinor = page;
    else book.currentPlain = page;
}

// ---- insertion ----

enum class Where { Nowhere, Head, Tail, After, Before };

// Reduces the position word to one place in the list. The head and tail cases only compare the
// reference with the list's ends, so they need no lookup; kPosPrev at the first page is the same
// as Head, and kPosNext at the last page the same as Tail.
Where Placement(const PageBook& book, const NotebookPage* reference, std::uint16_t position) {
    // An empty book takes exactly kPosFirst or kPosLast, since there is no page to be next to.
    if (!book.firstPage) return position == kPosLast || position == kPosFirst ? Where::Head : Where::Nowhere;
    if ((position & kPosFirst) || ((position & kPosPrev) && reference == book.firstPage)) return Where::Head;
    if ((position & kPosLast) || ((position & kPosNext) && reference == book.lastPage)) return Where::Tail;
    // A reference is followed only once it is known to be one of ours.
    if (!IsValidPage(book, reference)) return Where::Nowhere;
    if (position & kPosNext) return Where::After;
    if (position & kPosPrev) return Where::Before;
    return Where::Nowhere;
}

// Each place comes down to the page that will precede the new one, and the follower is derived
// from it. In a list A, B, placing before B gives before = A and after = B; a null before means
// the new page becomes firstPage.
void LinkPage(PageBook& book, NotebookPage* page, Where where, NotebookPage* reference) {
    NotebookPage* before = nullptr;  // the page that will precede the new one
    switch (where) {
        case Where::Head: before = nullptr; break;
        case Where::Tail: before = book.lastPage; break;
        case Where::After: before = reference; break;
        case Where::Before: before = reference->prev; break;
        case Where::Nowhere: return;
    }
    NotebookPage* after = before ? before->next : book.firstPage;
    page->prev = before;
    page->next = after;
    (before ? before->next : book.firstPage) = page;
    (after ? after->prev : book.lastPage) = page;
    // AddPage reserved the room before it allocated the page, so the index has space for this
    // entry once the links are changed.
    book.index.AddNew(page);
}

// The tab list keeps page order: the new tab follows the nearest tabbed page before it.
void LinkTab(PageBook& book, NotebookPage* page) {
    // Needs the page already in the page list, because its neighbours there decide its place among
    // the tabs. A page added at the end takes lastTab directly and so skips the walk back over
    // untabbed pages.
    NotebookPage* before = page->next ? (page->prev ? TabAtOrBefore(page->prev) : nullptr) : book.lastTab;
    NotebookPage* after = before ? before->tab->nextTab : book.firstTab;
    page->tab->prevTab = before;
    page->tab->nextTab = after;
    (before ? before->tab->nextTab : book.firstTab) = page;
    (after ? after->tab->prevTab : book.lastTab) = page;
    // The section in force at the insertion point: the preceding tab itself if it is major, else
    // that tab's own section. Null means no major tab comes before.
    NotebookPage* const section = IsMajor(before) ? before : before ? before->tab->sectionMajor : nullptr;
    // A minor tab starts no section, so no other tab's sectionMajor changes and the major links
    // stay as they are.
    if (!IsMajor(page)) {
        page->tab->sectionMajor = section;
        return;
    }
    // With M1, a, b and a new major M2 put between a and b, section is M1. M2 is linked after M1
    // among the major tabs, and the loop below moves b from M1's section to M2's while a stays.
    NotebookPage* const nextMajor = section ? section->tab->nextMajor : book.firstMajor;
    page->tab->prevMajor = section;
    page->tab->nextMajor = nextMajor;
    (section ? section->tab->nextMajor : book.firstMajor) = page;
    (nextMajor ? nextMajor->tab->prevMajor : book.lastMajor) = page;
    ++book.majorCount;
    // The minor tabs after it now open subsections of its section.
    for (NotebookPage* t = after; IsMinor(t); t = t->tab->nextTab) t->tab->sectionMajor = page;
}

// A major tab put between the top page and its section's major tab opens the top page's section;
// a subsection tab that now lies in the section before it no longer holds the top page.
void AdoptTopSection(PageBook& book, NotebookPage* major) {
    // Relies on LinkTab having updated the sections. Take M1, a, p with p an untabbed top page: a
    // major tab M2 put between a and p becomes the tab at or before p, so currentMajor turns to
    // M2, and currentMinor, still a in M1's section, is cleared.
    NotebookPage* const tab = TabAtOrBefore(TopPage(book));
    if (!tab) return;
    NotebookPage* const section = IsMajor(tab) ? tab : tab->tab->sectionMajor;
    if (section != major) return;
    book.currentMajor = major;
    if (book.currentMinor && book.currentMinor->tab->sectionMajor != major) book.currentMinor = nullptr;
}

// The tab's text must go before the tab that points to it. The client window is not handled here;
// FreePage lets go of it first.
void FreePageRecord(NotebookPage* page) {
    if (page->tab) std::free(page->tab->text);
    std::free(page->tab);
    std::free(page->statusText);
    std::free(page);
}

// ---- removal ----

// The page keeps its own links for the steps after the unlinking.
void UnlinkMajor(PageBook& book, NotebookPage* page) {
    NotebookPage* const before = page->tab->prevMajor;
    NotebookPage* const after = page->tab->nextMajor;
    (before ? before->tab->nextMajor : book.firstMajor) = after;
    (after ? after->tab->prevMajor : book.lastMajor) = before;
    --book.majorCount;
    // The minor tabs that followed the removed major tab fall to the major tab before it, or to no
    // section if it was the first. The walk can start from the page because its own nextTab is
    // still set.
    for (NotebookPage* t = page->tab->nextTab; IsMinor(t); t = t->tab->nextTab) t->tab->sectionMajor = before;
}

// Changes the neighbours and the book's ends but not the page's own links, which
// FixPointersAfterUnlink then uses to find replacements.
void UnlinkPage(PageBook& book, NotebookPage* page) {
    (page->prev ? page->prev->next : book.firstPage) = page->next;
    (page->next ? page->next->prev : book.lastPage) = page->prev;
    if (page->tab) {
        NotebookPage* before = page->tab->prevTab;
        NotebookPage* after = page->tab->nextTab;
        (before ? before->tab->nextTab : book.firstTab) = after;
        (after ? after->tab->prevTab : book.lastTab) = before;
        if (IsMajor(page)) UnlinkMajor(book, page);
    }
    // From here IsValidPage refuses the page, so a client that still has its identifier can no
    // longer reach it through the messages.
    book.index.Erase(page);
}

// Prefers the following major tab to the preceding one, and steps over minor tabs on the way. It
// works for an unlinked page through that page's own links.
NotebookPage* NeighbourMajor(const NotebookPage* page) {
    NotebookPage* next = FindTabPage(NextTab(page), kPageMajor, true);
    return next ? next : FindTabPage(PrevTab(page), kPageMajor, false);
}

// Only the directly adjacent tabs count, so the answer stays in the same section. In M1, a, M2, b
// the minor tab a has no neighbour, because M1 and M2 enclose it.
NotebookPage* NeighbourMinor(const NotebookPage* page) {
    if (IsMinor(NextTab(page))) return NextTab(page);
    if (IsMinor(PrevTab(page))) return PrevTab(page);
    return nullptr;
}

// The cursor steps along its row off a removed tab (the tab's own links still lead out).
bool StepCursorOff(PageBook& book, const NotebookPage* page, bool forward) {
    // Searching for the page's own kind keeps the cursor in its row: from a major tab the search
    // passes over minor ones, from a minor tab it stops at the next major one.
    const std::uint16_t kind = page->flags & kPageTabKinds;
    NotebookPage* t = FindTabPage(forward ? NextTab(page) : PrevTab(page), kind, forward);
    if (!t || t == page) return false;
    book.cursorTab = t;
    (IsMajor(t) ? book.cursorMajor : book.cursorMinor) = t;
    return true;
}

// Tries forward, then backward in the same row. After landing on a major tab, the minor cursor
// moves to the first minor tab of that section, or to null if the section has none.
void MoveCursorOff(PageBook& book, const NotebookPage* page) {
    if (StepCursorOff(book, page, true) || StepCursorOff(book, page, false)) {
        if (IsMajor(book.cursorTab))
            book.cursorMinor = IsMinor(NextTab(book.cursorTab)) ? NextTab(book.cursorTab) : nullptr;
        return;
    }
    // Both searches failed, so no major tab is left, and firstTab is either a minor tab or null.
    if (IsMajor(page)) {
        book.cursorTab = book.firstTab;
        book.cursorMajor = nullptr;
        book.cursorMinor = book.firstTab;
    } else {
        // The section has no other minor tab, so the cursor goes up to the major row: to the major
        // cursor if there is one, else to an adjacent tab.
        NotebookPage* c = book.cursorMajor ? book.cursorMajor : NextTab(page) ? NextTab(page) : PrevTab(page);
        book.cursorTab = book.cursorMajor = c;
        book.cursorMinor = nullptr;
    }
}

// Moves the book's pointers off a page that is already unlinked but not yet freed. It must run
// before FreePage, both because it reads the page's links and because a pointer left behind would
// dangle.
void FixPointersAfterUnlink(PageBook& book, NotebookPage* page) {
    if (book.currentMajor == page) book.currentMajor = NeighbourMajor(page);
    if (book.currentMinor == page) book.currentMinor = NeighbourMinor(page);
    if (book.currentPlain == page) {
        // An untabbed page yields only to an adjacent untabbed page, the next one first. If there
        // is none, currentPlain becomes null and TopPage falls back to the current minor or major
        // tab.
        if (page->next && !page->next->tab) book.currentPlain = page->next;
        else if (page->prev && !page->prev->tab) book.currentPlain = page->prev;
        else book.currentPlain = nullptr;
    }
    if (book.cursorTab == page) MoveCursorOff(book, page);
    // No pointer may be left on the removed page.
    if (book.cursorMajor == page) book.cursorMajor = NeighbourMajor(page);
    if (book.cursorMinor == page) book.cursorMinor = NeighbourMinor(page);
    if (book.cursorTab == page) book.cursorTab = nullptr;
    // The two ends describe one run of shown tabs, so losing either clears both.
    if (book.firstShownMajor == page || book.lastShownMajor == page)
        book.firstShownMajor = book.lastShownMajor = nullptr;
    if (book.firstShownMinor == page || book.lastShownMinor == page)
        book.firstShownMinor = book.lastShownMinor = nullptr;
    // Keeps the rule that a book with pages has a top page; the first page takes over when no
    // neighbour did.
    if (!TopPage(book) && book.firstPage) SetTopByKind(book, book.firstPage);
}

// Unlinks the page and repairs the book but does not free it, so the caller must follow with
// FreePage. Whether it was the top page is noted first, because FixPointersAfterUnlink moves the
// pointers that TopPage reads.
void RemovePage(PageBook& book, PageHost& host, NotebookPage* page) {
    const bool wasTop = page == TopPage(book);
    if (wasTop) {
        if (page->clientWindow) host.HideWindow(page->clientWindow);
        host.ClearTopPageArea(page->clientWindow != 0);
    }
    if (page->tab) host.TabRemoving(page);
    UnlinkPage(book, page);
    FixPointersAfterUnlink(book, page);
    // True only when an untabbed top page goes and a tabbed page takes its place, since a
    // remaining plain page would have set currentPlain.
    if (wasTop && !page->tab && !book.currentPlain && TopPage(book)) host.UntabbedTopRemoved();
    if (wasTop) {
        NotebookPage* const now = TopPage(book);
        // The new top page's window is noted before the notice, to tell afterwards whether the
        // parent changed it.
        const WindowRef nowWindow = now ? now->clientWindow : 0;
        TurnNotice notice{page, now};
        SendTurn(book, host, kNotifyPageShown, notice);
        if (page->clientWindow && host.WindowExists(page->clientWindow)) host.HideWindow(page->clientWindow);
        // SetPageWindow already shows a window given to the top page, so showing it here again is
        // left out. The page is looked up before its window is read because the parent may have
        // removed it during the notice.
        const bool parentGaveWindow =
            now && IsValidPage(book, now) && now == TopPage(book) && now->clientWindow != nowWindow;
        if (!parentGaveWindow) host.ShowTopPageWindow();
    }
    if (page->tab) host.TabRemoved(page);
}

// The notice goes out while the record is still complete. The window returns to its parent only
// when this page was its last holder and the window still exists.
void FreePage(PageBook& book, PageHost& host, NotebookPage* page, bool notify) {
    if (notify) SendRemove(book, host, page);
    const WindowRef window = page->clientWindow;
    if (window && ReleaseWindow(book, window) == 0 && host.WindowExists(window))
        host.GiveWindowBack(window, page->clientParent);
    FreePageRecord(page);
}

void RemoveAllPages(PageBook& book, PageHost& host, bool notify) {
    host.UnsubclassTopPage();  // before any client window is handed back
    host.AllTabsRemoved();
    // The chain is kept in a local variable and the book is emptied before the first notice. A
    // parent that calls back during the sends therefore finds an empty book, and pages it adds
    // then form a new list this loop does not touch.
    NotebookPage* page = book.firstPage;
    NotebookPage** pointers[] = {&book.currentMajor,    &book.currentMinor,    &book.currentPlain,
                                 &book.firstPage,       &book.lastPage,        &book.firstTab,
                                 &book.lastTab,         &book.firstShownMajor, &book.firstShownMinor,
                                 &book.lastShownMajor,  &book.lastShownMinor,  &book.cursorTab,
                                 &book.cursorMajor,     &book.cursorMinor};
    for (NotebookPage** p : pointers) *p = nullptr;
    book.firstMajor = book.lastMajor = nullptr;
    book.majorCount = 0;
    book.index.Clear();
    while (page) {
        // Must be read first, because FreePage releases the record that holds the link.
        NotebookPage* const next = page->next;
        FreePage(book, host, page, notify);
        page = next;
    }
    host.ShowTopPageWindow();
}

void RemoveTabGroup(PageBook& book, PageHost& host, NotebookPage* page, bool notify) {
    // A minor tab's group ends at the next tab of either kind, a major tab's only at the next
    // major tab. In M1, p, a, q, M2, starting at M1 removes M1, p, a and q, while starting at a
    // removes a and q.
    const std::uint16_t stop = IsMinor(page) ? kPageTabKinds : kPageMajor;
    while (page) {
        NotebookPage* const next = page->next;
        RemovePage(book, host, page);
        FreePage(book, host, page, notify);
        // The parent may have removed the next page meanwhile.
        if (!next || !IsValidPage(book, next) || (next->flags & stop)) break;
        page = next;
    }
}

}  // namespace

// ---- lookups ----

bool IsValidPage(const PageBook& book, const NotebookPage* page) { return book.index.Contains(page); }

WindowRef ClientParentOf(const PageBook& book, WindowRef window) {
    return book.holders.Find(reinterpret_cast<const void*>(window)).parent;
}

// Takes the answer from the stored links without walking the tabs. For a major tab it is the major
// tab before it, not the tab itself.
NotebookPage* MajorBefore(const NotebookPage* tabbed) {
    if (!tabbed || !tabbed->tab) return nullptr;
    return IsMajor(tabbed) ? tabbed->tab->prevMajor : tabbed->tab->sectionMajor;
}

// The untabbed page ranks first, then the minor, then the major tab. The lower-ranked pointers
// stay set meanwhile and tell which section and subsection the top page lies in.
NotebookPage* TopPage(const PageBook& book) {
    if (book.currentPlain) return book.currentPlain;
    return book.currentMinor ? book.currentMinor : book.currentMajor;
}

// The start page itself can match, so callers looking for another page pass its neighbour.
NotebookPage* FindTabPage(NotebookPage* page, std::uint16_t mask, bool forward) {
    mask &= kPageTabKinds;
    if (!mask) return nullptr;
    // Untabbed pages neither match nor stop the walk, so tabbed pages step along the tab list.
    for (NotebookPage* p = page; p;) {
        if (p->flags & mask) return p;
        // A search for minor tabs alone ends at a major tab and so never leaves the section.
        // Starting on a major tab, it returns null at once.
        if (!(mask & kPageMajor) && IsMajor(p)) return nullptr;
        if (p->tab) p = forward ? p->tab->nextTab : p->tab->prevTab;
        else p = forward ? TabAtOrAfter(p->next) : TabAtOrBefore(p->prev);
    }
    return nullptr;
}

// ---- insertion and turns ----

NotebookPage* AddPage(PageBook& book, PageHost& host, NotebookPage* reference, std::uint16_t word,
                      std::uint16_t position) {
    // Minor wins when both kind bits are given. Of the other bits only kPageStatusText and
    // kPageAutoSize are taken over; the tab content flags are left to SetTabText and SetTabBitmap.
    std::uint16_t flags = (word & kPageMinor) ? kPageMinor : (word & kPageMajor) ? kPageMajor : 0;
    flags |= word & (kPageStatusText | kPageAutoSize);
    if ((position == kPosNext || position == kPosPrev) && !IsValidPage(book, reference)) return nullptr;
    const Where where = Placement(book, reference, position);
    // The place and the index room are settled before anything is allocated or linked, so a
    // failure up to the tab allocation leaves the lists unchanged.
    if (where == Where::Nowhere || !book.index.ReserveMore(1)) return nullptr;
    auto* page = static_cast<NotebookPage*>(Allocate(book, sizeof(NotebookPage)));
    if (!page) return nullptr;
    if (flags & kPageTabKinds) {
        page->tab = static_cast<NotebookTab*>(Allocate(book, sizeof(NotebookTab)));
        if (!page->tab) {
            std::free(page);
            return nullptr;
        }
    }
    page->flags = flags;
    const bool bookWasEmpty = !book.firstPage;
    LinkPage(book, page, where, reference);
    // An untabbed first page can be turned to at once. A tabbed one waits until LinkTab has run,
    // because the turn reads its tab links to place the cursor.
    if (bookWasEmpty && !page->tab) TurnToPage(book, host, page, 0, false);
    if (IsValidPage(book, page) && page->tab) {
        // Must be read before LinkTab, which sets firstTab. The first tab is turned to even if the
        // book already has untabbed pages.
        const bool firstTab = !book.firstTab;
        LinkTab(book, page);
        if (firstTab) {
            host.TabListStarted(page);
            TurnToPage(book, host, page, 0, false);
        } else {
            if (IsMajor(page)) AdoptTopSection(book, page);
            host.TabInserted(page);
        }
        host.UpdateScrollButtons();
    }
    host.UpdatePageButtons();
    // The parent may have removed the page while it was being turned to.
    return IsValidPage(book, page) ? page : nullptr;
}

// Updates the three current pointers and sends nothing. A null page means one step from the top
// page, backward for kPosPrev and forward otherwise; at the end of the list nothing changes.
void SetTopPage(PageBook& book, NotebookPage* page, std::uint16_t direction) {
    if (!page) {
        NotebookPage* top = TopPage(book);
        if (!top) return;
        page = direction == kPosPrev ? top->prev : top->next;
        if (!page) return;
    }
    // A single step forward keeps the outer pointers, since the section changes only on reaching a
    // tab. Stepping from minor tab a to the plain page after it sets only currentPlain. Other
    // moves look the tabs up again.
    const bool keep = direction == kPosNext;
    if (IsMajor(page)) {
        book.currentMajor = page;
        book.currentMinor = book.currentPlain = nullptr;
    } else if (IsMinor(page)) {
        book.currentPlain = nullptr;
        book.currentMinor = page;
        if (page == book.firstPage) book.currentMajor = nullptr;
        else if (!keep) book.currentMajor = MajorBefore(page);
    } else {
        book.currentPlain = page;
        if (page == book.firstPage) {
            book.currentMajor = book.currentMinor = nullptr;
        } else if (!keep) {
            // In M1, a, p, a jump to the plain page p finds a here, so currentMinor becomes a and
            // currentMajor M1. If the nearest tab is major, there is no subsection and
            // currentMinor is cleared.
            NotebookPage* t = TabAtOrBefore(page->prev);
            if (!t) {
                book.currentMajor = book.currentMinor = nullptr;
            } else if (IsMajor(t)) {
                book.currentMajor = t;
                book.currentMinor = nullptr;
            } else {
                book.currentMinor = t;
                book.currentMajor = MajorBefore(t);
            }
        }
    }
}

// Asks the parent, moves the current pointers, announces the turn, then swaps the windows and
// places the cursor. A given page wins over the direction. False means no turn was made here: a
// bad argument, no neighbour, a refusal, or a target that has gone.
bool TurnToPage(PageBook& book, PageHost& host, NotebookPage* page, std::uint16_t direction, bool paintNow) {
    NotebookPage* const old = TopPage(book);
    const TurnOrigin origin{old, book.currentMajor, book.cursorMajor};
    NotebookPage* target = nullptr;
    if (page) {
        if (!IsValidPage(book, page)) return false;
        target = page;
    } else if (direction == kPosNext || direction == kPosPrev) {
        target = old ? (direction == kPosNext ? old->next : old->prev) : nullptr;
    } else {
        return false;
    }
    TurnNotice showing{old, target};
    SendTurn(book, host, kNotifyPageShowing, showing);
    // Clearing newPage refuses the turn, but only if there was a top page to stay on. Another page
    // written into the notice has no effect, as the turn goes on with target.
    if (!showing.newPage && old) return false;
    // The parent may have removed the target, or turned or emptied the book, meanwhile.
    if (!target || !IsValidPage(book, target)) return false;
    // Read again because the parent may have turned the book during the notice. The relative step
    // is used only if the target is still next to the present top page; otherwise SetTopPage works
    // out its section from scratch.
    NotebookPage* const left = TopPage(book);
    const bool stillNeighbour = left && (direction == kPosNext ? left->next : left->prev) == target;
    if (!page && stillNeighbour) SetTopPage(book, nullptr, direction);
    else SetTopPage(book, target, 0);

    TurnNotice shown{left, TopPage(book)};
    SendTurn(book, host, kNotifyPageShown, shown);

    NotebookPage* const now = TopPage(book);
    if (now != left) {
        // The page left may have been removed during the shown notice, so it is looked up before
        // its window is read.
        const WindowRef oldWindow = IsValidPage(book, left) ? left->clientWindow : 0;
        // Focus is asked about before the old window is hidden, and passed on only after the new
        // one is shown. The page is checked once more, since host calls lie between.
        const bool moveFocus = oldWindow && host.HasFocus(oldWindow) && now && now->clientWindow;
        if (oldWindow) host.HideWindow(oldWindow);
        host.ShowTopPageWindow();
        host.UpdatePageButtons();
        if (moveFocus && IsValidPage(book, now) && now->clientWindow) host.FocusWindow(now->clientWindow);
    }
    // The cursor follows the turn to the current tab; for an untabbed top page that is the tab it
    // lies under.
    book.cursorTab = book.currentMinor ? book.currentMinor : book.currentMajor;
    if (IsMajor(book.cursorTab)) {
        book.cursorMajor = book.cursorTab;
        book.cursorMinor = IsMinor(NextTab(book.cursorTab)) ? NextTab(book.cursorTab) : nullptr;
    } else if (IsMinor(book.cursorTab)) {
        book.cursorMajor = book.currentMajor;
        book.cursorMinor = book.cursorTab;
    }
    host.RowsAfterTurn(origin, paintNow);
    host.UpdateScrollButtons();
    return true;
}

bool RemovePages(PageBook& book, PageHost& host, NotebookPage* page, std::uint16_t code, bool notify) {
    // kRemoveAll with kRemoveSingle (0x0003) removes just the first page and ignores the page
    // argument. kRemoveAll alone succeeds even on an empty book, and kRemoveTabGroup must come
    // without other bits.
    if (code & kRemoveAll) {
        if (code & kRemoveSingle) {
            if (!book.firstPage) return false;
            page = book.firstPage;
            RemovePage(book, host, page);
            FreePage(book, host, page, notify);
        } else {
            RemoveAllPages(book, host, notify);
        }
    } else if (code & kRemoveSingle) {
        if (!IsValidPage(book, page)) return false;
        RemovePage(book, host, page);
        FreePage(book, host, page, notify);
    } else if (code == kRemoveTabGroup) {
        if (!IsValidPage(book, page) || !page->tab) return false;
        RemoveTabGroup(book, host, page, notify);
    } else {
        return false;
    }
    if (book.firstPage && !TopPage(book)) SetTopByKind(book, book.firstPage);
    host.UpdatePageButtons();
    host.UpdateScrollButtons();
    return true;
}

// ---- queries ----

std::int32_t CountPages(const PageBook& book, NotebookPage* start, std::uint16_t mask) {
    // An empty book gives 0 even for a bad mask, because this test comes first.
    if (!book.firstPage) return 0;
    mask &= kPageTabKinds | kCountToEnd;
    if (!mask) return -1;
    if (!start) start = book.firstPage;
    else if (!IsValidPage(book, start)) return -1;
    // The start page counts whatever its kind, and the walk stops before the next page that has a
    // mask bit. In M1, a, p, M2, counting from M1 gives 3 with kPageMajor and 1 with kPageMinor.
    // No page gets the kCountToEnd bit, so alone it runs to the end.
    std::int32_t count = 1;
    for (const NotebookPage* p = start->next; p && !(p->flags & mask); p = p->next) ++count;
    return count;
}

std::intptr_t FindPage(const PageBook& book, NotebookPage* page, std::uint16_t code, std::uint16_t filter) {
    filter &= kPageTabKinds;
    NotebookPage* found = nullptr;
    switch (code) {
        // With only kPageMinor as the filter, the search from the last tab gives null if that tab
        // is major.
        case kPosLast: found = filter ? FindTabPage(book.lastTab, filter, false) : book.lastPage; break;
        case kPosFirst:
            if (filter & kPageMajor) found = FindTabPage(book.firstTab, filter, true);
            else if (filter) found = FindTabPage(book.firstPage, kPageMinor, true);
            else found = book.firstPage;
            break;
        case kPosNext:
        case kPosPrev: {
            if (!IsValidPage(book, page)) return -1;
            const bool forward = code == kPosNext;
            // Starting at the neighbour keeps the page from matching itself. With a minor filter
            // the search stays within the section.
            NotebookPage* from = forward ? page->next : page->prev;
            found = filter ? FindTabPage(from, filter, forward) : from;
            break;
        }
        // These three codes ignore both the page and the filter, and null is a normal answer when
        // there is no such page.
        case kPosTop: found = TopPage(book); break;
        case kPosRemoving: found = book.pageBeingRemoved; break;
        case kPosTurningFrom: found = book.pageBeingLeft; break;
        default: return -1;
    }
    return reinterpret_cast<std::intptr_t>(found);
}

// ---- setters ----

bool SetPageWindow(PageBook& book, PageHost& host, NotebookPage* page, WindowRef window) {
    if (!IsValidPage(book, page)) return false;
    if (window && !host.MayHoldWindow(window)) return false;
    // Room for the holder entry is secured before anything changes, so a shortage of memory leaves
    // the page with its old window.
    if (window && !book.holders.ReserveMore(1)) return false;
    const WindowRef old = page->clientWindow;
    // Saved because clientParent may be overwritten below, while the old window must still go back
    // to its own parent.
    const WindowRef oldParent = page->clientParent;
    if (old && host.WindowExists(old)) host.HideWindow(old);
    page->clientWindow = window;
    if (window && host.WindowExists(window)) {
        if (host.ParentOf(window) != book.pageWindow) {
            // The parent must be read before AdoptWindow moves the window into the page window.
            page->clientParent = host.ParentOf(window);
            host.AdoptWindow(window);
        } else if (const WindowRef shared = ClientParentOf(book, window)) {
            page->clientParent = shared;  // another page holds it already
        }
    }
    // The new window is held before the old one is released. Setting the same window again takes
    // its count from 1 to 2 and back to 1, so it never looks abandoned.
    if (window) HoldWindow(book, window, page->clientParent);
    // A window no page holds any more goes back to its owner instead of dying with the notebook.
    if (old && ReleaseWindow(book, old) == 0 && old != window && host.WindowExists(old) &&
        host.ParentOf(old) == book.pageWindow)
        host.GiveWindowBack(old, oldParent);
    NotebookPage* const top = TopPage(book);
    if (page == top) host.ShowTopPageWindow();
    // A window this page shares with the top page stays shown.
    else if (window && host.WindowExists(window) && !(top && top->clientWindow == window)) host.HideWindow(window);
    return true;
}

bool SetStatusText(PageBook& book, PageHost& host, NotebookPage* page, const char* text) {
    if (!IsValidPage(book, page) || !(page->flags & kPageStatusText)) return false;
    char* copy = nullptr;
    // Copying before freeing keeps the old text if memory is short, and lets text point into the
    // old copy. A null text clears the status text.
    if (text && !(copy = CopyText(book, text))) return false;
    std::free(page->statusText);
    page->statusText = copy;
    if (page == TopPage(book)) host.StatusTextChanged();
    return true;
}

// Text and bitmap exclude each other: setting one drops the other and swaps the flag. A null text
// still marks the tab as a text tab, with no mnemonic.
bool SetTabText(PageBook& book, NotebookPage* page, const char* text) {
    if (!IsValidPage(book, page) || !page->tab) return false;
    char* copy = nullptr;
    if (text && !(copy = CopyText(book, text))) return false;
    std::free(page->tab->text);
    page->tab->text = copy;
    page->tab->bitmap = 0;
    page->tab->mnemonic = MnemonicOf(copy);
    page->flags = static_cast<std::uint16_t>((page->flags & ~kPageTabBitmap) | kPageTabText);
    return true;
}

// The old text goes along with its mnemonic, which was derived from it.
bool SetTabBitmap(PageBook& book, NotebookPage* page, BitmapRef bitmap) {
    if (!IsValidPage(book, page) || !page->tab) return false;
    std::free(page->tab->text);
    page->tab->text = nullptr;
    page->tab->mnemonic = 0;
    page->tab->bitmap = bitmap;
    page->flags = static_cast<std::uint16_t>((page->flags & ~kPageTabText) | kPageTabBitmap);
    return true;
}

std::int32_t ReadText(const char* text, char* buffer, std::uint16_t size) {
    if (!text) return 0;
    // Size 0 asks for the length and needs no buffer, so this comes before the buffer test.
    if (size == 0) return static_cast<std::int32_t>(std::strlen(text));
    if (!buffer) return -1;
    std::int32_t copied = 0;
    // Leaves room for the NUL: "Hello" with size 4 stores "Hel" and returns 3, and size 1 stores
    // only the NUL and returns 0.
    while (copied < size - 1 && text[copied]) {
        buffer[copied] = text[copied];
        ++copied;
    }
    buffer[copied] = '\0';
    return copied;
}

std::uint8_t MnemonicOf(const char* text) {
    const char* amp = text ? std::strchr(text, '&') : nullptr;
    // A '&' that ends the text marks nothing.
    if (!amp || !amp[1]) return 0;
    // Setting bit 0x20 lowers an ASCII letter: in "&File", F is 0x46 and becomes 0x66, f. Digits
    // already have the bit and stay as they are.
    return static_cast<std::uint8_t>(static_cast<unsigned char>(amp[1]) | 0x20);
}

}  // namespace tarn::notebook
