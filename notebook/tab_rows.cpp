// The tab rows. A row shows a run of its tabs from a first to a last shown tab, at most RowLength
// of them; the selected tab sits at step 0 against the book, the tabs after it one step further
// out each, the tabs before it at the largest step.
#include "notebook/tab_rows.h"

#include <initializer_list>

#include "notebook/notebook_style.h"

namespace tarn::notebook {

namespace {

// The helpers below accept null and pages without a tab, so walks can chain them and simply end at
// null. KindOf gives 0 for a page with no tab kind, which callers use as "not in a row".
bool IsKind(const NotebookPage* p, std::uint16_t kind) { return p && (p->flags & kind); }
NotebookPage* NextTab(const NotebookPage* p) { return p && p->tab ? p->tab->nextTab : nullptr; }
NotebookPage* PrevTab(const NotebookPage* p) { return p && p->tab ? p->tab->prevTab : nullptr; }
std::uint16_t KindOf(const NotebookPage* p) { return p ? p->flags & kPageTabKinds : 0; }

// Major comes first, and the order matters in HitTestTabs, where the first match wins.
constexpr std::uint16_t kKinds[] = {kMajorKind, kMinorKind};

}  // namespace

// Anything without the major bit goes to the minor rectangle. Callers add a row's rectangle before
// and after a change, so that the union covers both the place tabs left and the place they moved
// to.
void RowDamage::Add(std::uint16_t kind, const Rect& r) {
    Rect& row = kind & kMajorKind ? major : minor;
    row = Union(row, r);
}

void RowDamage::Add(const RowDamage& other) {
    major = Union(major, other.major);
    minor = Union(minor, other.minor);
}

// Major tabs step along their own links, never over the minor tabs between them.
NotebookPage* NextOfKind(const NotebookPage* tab, std::uint16_t kind) {
    // The direct link applies only when the starting tab is itself major. Starting from a minor
    // tab, the search runs along all tabs instead.
    if (kind == kMajorKind && IsKind(tab, kMajorKind)) return tab->tab->nextMajor;
    return FindTabPage(NextTab(tab), kind, true);
}

NotebookPage* PrevOfKind(const NotebookPage* tab, std::uint16_t kind) {
    if (kind == kMajorKind && IsKind(tab, kMajorKind)) return tab->tab->prevMajor;
    return FindTabPage(PrevTab(tab), kind, false);
}

// Counts no further than limit + 1, which is enough to tell "fits" from "overflows". With limit 5,
// 3 major tabs give 3 and 40 give 6, so the result is not a true total. A negative limit gives 0.
int TabRows::CountTabs(std::uint16_t kind, int limit) const {
    if (limit < 0) return 0;
    // The cast cannot wrap, since negative limits have already returned.
    if (kind & kMajorKind) return book_.majorCount > static_cast<std::uint32_t>(limit) ? limit + 1 : book_.majorCount;
    int count = 0;
    // The minor row covers one section: from the tab after the current major tab, or from the very
    // first tab when there is no current major, up to the next major tab.
    const NotebookPage* t = book_.currentMajor ? NextTab(book_.currentMajor) : book_.firstTab;
    for (; t && !IsKind(t, kMajorKind) && count <= limit; t = NextTab(t))
        if (IsKind(t, kMinorKind)) ++count;
    return count;
}

// The number of tabs the row may show. If 6 fit without scroll buttons and 5 with them, then 6
// tabs give 6, while 9 tabs count as 7, overflow, and give 5.
int TabRows::RowLength(std::uint16_t kind) const {
    const int n = CountTabs(kind, Fit(kind));
    return n > Fit(kind) ? FitScrolled(kind) : n;
}

// Walks from the first shown tab for at most the row's length and does not consult Last.
// LayoutTabRow covers the same run, so the two must keep to the same limit.
bool TabRows::IsTabShown(const NotebookPage* page) const {
    const std::uint16_t kind = KindOf(page);
    if (!kind || !page->tab) return false;
    int n = CountTabs(kind, Fit(kind));
    if (n == 0) return false;
    if (n > Fit(kind)) n = FitScrolled(kind);
    const NotebookPage* t = First(kind);
    for (int i = 0; t && i < n; ++i, t = NextOfKind(t, kind))
        if (t == page) return true;
    return false;
}

// Moves or rebuilds the shown run. The two step modes shift it by one tab and ignore the page;
// every other mode builds a new run around the page. It changes the run's ends and the button
// states but places no tab, so a layout has to follow.
void TabRows::ScrollTabRow(NotebookPage* page, std::uint16_t kind, std::uint16_t mode) {
    if ((kind & kPageTabKinds) == kPageTabKinds) {
        ScrollTabRow(page, kMajorKind, mode);
        ScrollTabRow(page, kMinorKind, mode);
        return;
    }
    // References into the row's own pointers: the assignments below take effect at once, and each
    // later step sees the new values.
    NotebookPage*& first = First(kind);
    NotebookPage*& last = Last(kind);
    int n = CountTabs(kind, Fit(kind));
    const bool overflow = n > Fit(kind);
    if (mode == kPosPrev) {
        if (NotebookPage* before = first ? PrevOfKind(first, kind) : nullptr) {
            first = before;
            // The far end follows only in an overflowing row, which keeps the run's length: C to E
            // becomes B to D. In a row whose tabs all fit, the run just grows to B to E.
            if (overflow && PrevOfKind(last, kind)) last = PrevOfKind(last, kind);
        }
    } else if (mode == kPosNext) {
        if (NotebookPage* after = last ? NextOfKind(last, kind) : nullptr) {
            last = after;
            if (overflow && NextOfKind(first, kind)) first = NextOfKind(first, kind);
        }
    } else {
        first = last = nullptr;
        // The row is taken from the kind; a page of another kind (or none) leaves it empty.
        if (!IsKind(page, kind)) page = nullptr;
        // Decided before n is cut down below, because the scroll buttons take room and fewer tabs
        // fit beside them.
        PairOf(kind).shown = page && overflow;
        if (overflow) n = FitScrolled(kind);
        if (page && n > 0) {
            first = last = page;
            int after = 0;
            // Centres the run on the page, with n / 2 tabs after it where they exist. Among tabs 1
            // to 9 with n = 5 and page 5, last reaches 7, then the walk back over 5, 4 and 3 sets
            // first to 3.
            for (NotebookPage* t = NextOfKind(page, kind); t && after < n / 2; t = NextOfKind(t, kind), ++after)
                last = t;
            // What is left for the page itself and the tabs before it. Near the end of the row
            // this grows: for page 9 nothing follows, r is 5, and the run becomes 5 to 9.
            const int r = n - after;
            int visited = 0;
            for (NotebookPage* t = page; t && visited < r; t = PrevOfKind(t, kind), ++visited) first = t;
            // Near the start too few tabs stand before the page, so the run is filled up at its
            // far end. For page 2 with n = 5 the run is first 1 to 4, with one place left, and
            // ends as 1 to 5.
            for (int left = r - visited; left > 0; --left) {
                NotebookPage* t = NextOfKind(last, kind);
                if (!t) break;
                last = t;
            }
        }
    }
    ScrollButtonStates(kind);
}

// The step for the row's first shown tab, counted from the selected tab forward. With the selected
// tab 4, first shown tab 6 and largest step 3, the answer is 2. If the first shown tab stands
// before the selected one, or further off than the largest step, the walk does not meet it in time
// and the answer is the largest.
int TabRows::FirstStep(std::uint16_t kind) const {
    const int largest = LargestStep(kind);
    const NotebookPage* const f = First(kind);
    int s = 0;
    for (const NotebookPage* t = Current(kind); t; t = NextOfKind(t, kind), ++s) {
        if (t == f) return s;
        if (s == largest) break;
    }
    return largest;
}

void TabRows::LayoutTabRow(std::uint16_t kind, int startStep) {
    const int largest = LargestStep(kind);
    // A start step of 0 stands for the largest. Nothing is lost by that, since the selected tab is
    // set to 0 in the loop anyway.
    int step = startStep ? startStep : largest;
    const int n = RowLength(kind);
    const bool scrolled = PairOf(kind).shown;
    NotebookPage* t = First(kind);
    // With largest step 3 and the third of five tabs selected, the steps run 3, 3, 0, 1, 2: tabs
    // before the selected one stay at the largest, and those after it climb.
    for (int i = 1; t && i <= n; ++i, t = NextOfKind(t, kind)) {
        if (t == Current(kind)) step = 0;
        t->tab->offsetSteps = static_cast<std::int16_t>(step);
        // The index counts from 1. Step and index are stored together with the rectangle because
        // CheckRows recomputes the rectangle from them.
        t->tab->rowIndex = static_cast<std::uint16_t>(i);
        t->tab->tabRect = PlaceTab(style_, kind, step, i, g_, m_, scrolled);
        if (step < largest) {
            // When the current major tab is directly followed by a minor tab, the next major tab
            // moves out two steps instead of one. The example above then becomes 3, 3, 0, 2, 3.
            const bool opensSubsections = t == book_.currentMajor && IsKind(NextTab(t), kMinorKind);
            step += opensSubsections ? 2 : 1;
            if (step > largest) step = largest;
        }
    }
}

// A direction is enabled when a tab of the kind lies beyond that end of the run. An empty row
// disables both.
void TabRows::ScrollButtonStates(std::uint16_t kind) {
    ScrollPair& pair = PairOf(kind);
    const NotebookPage* first = First(kind);
    const NotebookPage* last = Last(kind);
    pair.backEnabled = first && PrevOfKind(first, kind);
    pair.forwardEnabled = first && last && NextOfKind(last, kind);
}

NotebookPage* TabRows::HitTestTabs(int x, int y) const {
    NotebookPage* hit = nullptr;
    for (std::uint16_t kind : kKinds)
        ForEachShown(kind, [&](NotebookPage* t) {
            // The walk cannot be left early from the lambda, so the test on hit keeps the first
            // match.
            if (!hit && t->tab->tabRect.Contains(x, y)) hit = t;
        });
    return hit;
}

// Spans the stored rectangles of the first and last shown tabs, so it reflects the latest layout.
// To get a row's old extent, call it before the run is changed. An empty row gives an empty
// rectangle.
Rect TabRows::RowRect(std::uint16_t kind) const {
    NotebookPage* first = First(kind);
    if (!first) return {};
    NotebookPage* last = first;
    ForEachShown(kind, [&](NotebookPage* t) { last = t; });
    return TabRowRect(style_, kind, first->tab->tabRect, last->tab->tabRect, g_);
}

// Moves the cursor to the neighbouring tab of its own kind without turning the page. At the end of
// the row, or with no cursor tab, nothing moves and the damage stays empty, but the buttons are
// still refreshed.
RowDamage TabRows::MoveTabCursor(std::uint16_t direction) {
    RowDamage damage;
    NotebookPage* const old = book_.cursorTab;
    const std::uint16_t kind = KindOf(old);
    NotebookPage* t = !kind ? nullptr : direction == kPosNext ? NextOfKind(old, kind) : PrevOfKind(old, kind);
    if (t && t != old) {
        if (IsTabShown(old)) damage.Add(kind, TabRowRect(style_, kind, old->tab->tabRect, old->tab->tabRect, g_));
        book_.cursorTab = t;
        (kind & kMajorKind ? book_.cursorMajor : book_.cursorMinor) = t;
        if (IsTabShown(t)) {
            damage.Add(kind, TabRowRect(style_, kind, t->tab->tabRect, t->tab->tabRect, g_));
        } else {
            // The neighbour is out of view. The old extent is noted first, then the row scrolls by
            // one tab, which is enough when the cursor stood at the edge of the run. If the row
            // had been scrolled away from the cursor, it restarts at the new tab instead.
            damage.Add(kind, RowRect(kind));
            ScrollTabRow(nullptr, kind, direction);
            if (!IsTabShown(t)) Restart(t, kind);
            Relayout(kind);
            damage.Add(kind, RowRect(kind));
        }
    }
    UpdateButtons();
    return damage;
}

RowDamage TabRows::ScrollButtonClicked(int buttonId) {
    const bool vertical = buttonId == 8000 || buttonId == 8001;
    const std::uint16_t direction = buttonId == 8000 || buttonId == 8002 ? kPosPrev : kPosNext;
    // Two equal booleans mean the major row. If major tabs run sideways, 8000 scrolls the major
    // row back, while 8003 is not vertical and so scrolls the minor row forward.
    const std::uint16_t kind = vertical == MajorSideways(style_) ? kMajorKind : kMinorKind;
    RowDamage damage;
    damage.Add(kind, RowRect(kind));
    ScrollTabRow(nullptr, kind, direction);
    Relayout(kind);
    damage.Add(kind, RowRect(kind));
    return damage;
}

// ---- row maintenance ----

// The first tab a row of the kind can show: the first major tab, or the first minor tab of the
// current section.
NotebookPage* TabRows::FirstOfRow(std::uint16_t kind) const {
    if (kind & kMajorKind) return book_.firstMajor;
    return FindTabPage(book_.currentMajor ? NextTab(book_.currentMajor) : book_.firstTab, kMinorKind, true);
}

// Rebuilds both rows around their cursor anchors, or around the first shown tab when the anchor is
// not of the row's kind. It returns no damage, so repainting is left to the caller.
void TabRows::AfterLayout() {
    for (std::uint16_t kind : kKinds) {
        NotebookPage* anchor = CursorAnchor(kind);
        if (!IsKind(anchor, kind)) anchor = First(kind);
        if (anchor) Restart(anchor, kind);
        if (First(kind)) Relayout(kind);
    }
}

void TabRows::TabListStarted(NotebookPage* page) { Restart(page, KindOf(page)); }

// Brings both rows in line after the top page has changed; origin holds the pointers from before
// the turn. The extents are added at the start and again at the end, so the damage covers both
// states.
RowDamage TabRows::AfterTurn(const TurnOrigin& origin) {
    RowDamage damage;
    for (std::uint16_t kind : kKinds) damage.Add(kind, RowRect(kind));
    NotebookPage* const c = book_.cursorTab;
    // The major row is left alone only for a move between pages of one section: same current major
    // tab, still in view, the new cursor on a minor tab, and the page left not the major tab
    // itself. In other cases its steps may have changed.
    const bool majorKept = IsTabShown(book_.currentMajor) && book_.currentMajor == origin.oldCurrentMajor &&
                           origin.oldTop != origin.oldCursorMajor && IsKind(c, kMinorKind);
    if (!c) {
        // A page before every tab: no row has a selected tab any more, and the minor row shows the
        // minor tabs before the first major tab, the section that page lies in.
        Restart(FirstOfRow(kMinorKind), kMinorKind);
        for (std::uint16_t kind : kKinds)
            if (First(kind)) Relayout(kind);
    } else if (!majorKept) {
        NotebookPage* anchor = IsKind(c, kMajorKind) ? c : book_.currentMajor;
        // When the turn leaves no current major tab, the row stays near the one just left. That
        // page may have been removed in the meantime, hence the check against the book.
        if (!anchor && IsValidPage(book_, origin.oldCurrentMajor)) anchor = origin.oldCurrentMajor;
        // A tab already in view does not move the run, so the row does not jump under the user.
        // The layout follows regardless, because the steps depend on which tab is selected.
        if (anchor && !IsTabShown(anchor)) Restart(anchor, kMajorKind);
        Relayout(kMajorKind);
    }
    if (IsKind(c, kMajorKind)) {
        // A selected major tab opens its own section: the minor row starts at the tab right after
        // it, or has nothing to show if that tab is not minor.
        NotebookPage* const sub = NextTab(c);
        if (IsKind(sub, kMinorKind)) {
            if (!IsTabShown(sub)) Restart(sub, kMinorKind);
            Relayout(kMinorKind);
        } else {
            Restart(nullptr, kMinorKind);
        }
    } else if (IsKind(c, kMinorKind)) {
        if (!IsTabShown(book_.currentMinor)) Restart(book_.currentMinor, kMinorKind);
        // The scroll buttons go up before the layout: the tabs stand clear of them.
        if (CountTabs(kMinorKind, g_.minorFit) > g_.minorFit) PairOf(kMinorKind).shown = true;
        Relayout(kMinorKind);
    }
    for (std::uint16_t kind : kKinds) damage.Add(kind, RowRect(kind));
    return damage;
}

// Called after the page has been linked, since it reads the page's neighbours and counts it. A
// page without a tab kind touches no row.
RowDamage TabRows::AfterInsertion(NotebookPage* page) {
    const std::uint16_t kind = KindOf(page);
    RowDamage damage;
    if (!kind) return damage;
    damage.Add(kind, RowRect(kind));
    const bool major = kind & kMajorKind;
    // True when the new tab heads the current section: directly after the current major tab, or
    // first of all tabs when there is no current major.
    const bool follows = book_.currentMajor ? PrevTab(page) == book_.currentMajor : page == book_.firstTab;
    NotebookPage*& anchor = major ? book_.cursorMajor : book_.cursorMinor;
    // A major tab becomes the anchor only if there is none yet; a minor tab does whenever it heads
    // the current section.
    if (major ? !anchor : follows) anchor = page;
    const int fit = Fit(kind);
    const int n = CountTabs(kind, fit);
    // A new tab is shown when it lands in the shown run or the row has room for it.
    const bool room = n <= fit && (major || follows);
    if (IsTabShown(page) || room) {
        page->tab->offsetSteps = static_cast<std::int16_t>(LargestStep(kind));
        Restart(page, kind);
        if (n > fit && Last(kind) != First(kind)) Last(kind) = PrevOfKind(Last(kind), kind);
        Relayout(kind);
    } else if (n > fit) {
        // The new tab fell outside the view of an overflowing row. The row restarts at its anchor
        // rather than at the new tab, so that an insertion elsewhere does not pull the view away.
        Restart(IsKind(anchor, kind) ? anchor : page, kind);
        Relayout(kind);
    }
    damage.Add(kind, RowRect(kind));
    // A major tab inserted in front of minor tabs takes them over. With M1, a, b, c, inserting M2
    // after a leaves M1 with a alone, so the minor row may be showing tabs that have changed
    // section.
    if (major && IsKind(NextTab(page), kMinorKind)) {
        damage.Add(kMinorKind, RowRect(kMinorKind));
        RestartRow(First(kMinorKind), kMinorKind);  // kept to the current section
        if (First(kMinorKind)) Relayout(kMinorKind);
        damage.Add(kMinorKind, RowRect(kMinorKind));
    }
    return damage;
}

// The shown run steps off a tab about to be unlinked.
void TabRows::RemovalRule(NotebookPage* page, std::uint16_t kind) {
    NotebookPage*& first = First(kind);
    NotebookPage*& last = Last(kind);
    // A hidden tab before the run is drawn in first. With B hidden and C to E shown, removing D
    // makes the run B, C, E, and removing E makes it B to D, so the row stays equally long. Only
    // without one does it grow at the other end, and with neither it shrinks.
    if (NotebookPage* before = PrevOfKind(first, kind)) {
        first = before;
        if (last == page) last = PrevOfKind(last, kind);
    } else if (NotebookPage* after = NextOfKind(last, kind)) {
        last = after;
        if (first == page) first = NextOfKind(first, kind);
    } else if (CountTabs(kind, Fit(kind)) > Fit(kind)) {
        first = last = nullptr;
    } else {
        if (first == page) first = NextOfKind(first, kind);
        if (last == page) last = PrevOfKind(last, kind);
    }
}

// Afterwards no row pointer may refer to the page, wherever it stood in the run.
void TabRows::DropFromRow(NotebookPage* page, std::uint16_t kind) {
    NotebookPage*& first = First(kind);
    NotebookPage*& last = Last(kind);
    // Needs the page's links, so it runs before unlinking. If the page was the only shown tab,
    // both ends become null; the last line keeps the rule that a run has two ends or none.
    if (first == page) first = first == last ? nullptr : NextOfKind(page, kind);
    if (last == page) last = PrevOfKind(page, kind);
    if (!first || !last) first = last = nullptr;
}

// Records what AfterRemoval can no longer find out once the page is unlinked: its kind, whether it
// was the current major tab, whether a minor tab followed it, and the extents of both rows. The
// extents are taken before the run is altered.
RemovalNote TabRows::BeforeRemoval(NotebookPage* page) {
    RemovalNote note;
    note.kind = KindOf(page);
    note.wasCurrentMajor = page == book_.currentMajor;
    note.followedByMinor = IsKind(NextTab(page), kMinorKind);
    note.majorBefore = RowRect(kMajorKind);
    note.minorBefore = RowRect(kMinorKind);
    if (!note.kind) return note;
    if (IsTabShown(page)) RemovalRule(page, note.kind);
    // Done for both rows and even if the tab was out of view, since an end pointer must not
    // outlive the page.
    for (std::uint16_t kind : kKinds) DropFromRow(page, kind);
    return note;
}

// A row whose tabs now fit loses its scroll buttons and restarts; an emptied row with tabs left
// restarts at its cursor anchor, the selected tab or its first tab.
void TabRows::ExamineAfterRemoval(std::uint16_t kind, RowDamage& damage, const Rect& before) {
    damage.Add(kind, before);
    // Counted after unlinking, so the removed tab is no longer included. The old extent comes in
    // as an argument because the run has already changed.
    const bool fits = CountTabs(kind, Fit(kind)) <= Fit(kind);
    if (fits || !First(kind)) RestartRow(First(kind), kind);
    if (First(kind)) Relayout(kind);
    damage.Add(kind, RowRect(kind));
}

bool TabRows::InCurrentSection(const NotebookPage* minorTab) const {
    for (const NotebookPage* t = FirstOfRow(kMinorKind); t; t = NextOfKind(t, kMinorKind))
        if (t == minorTab) return true;
    return false;
}

void TabRows::RestartRow(NotebookPage* page, std::uint16_t kind) {
    // Candidates in order of preference: the wanted page, the row's cursor anchor, its selected
    // tab, its first tab. If none qualifies, the row restarts with no page.
    for (NotebookPage* candidate : {page, CursorAnchor(kind), Current(kind), FirstOfRow(kind)}) {
        if (!IsKind(candidate, kind) || !IsValidPage(book_, candidate)) continue;
        if (!(kind & kMajorKind) && !InCurrentSection(candidate)) continue;  // the minor row shows it alone
        Restart(candidate, kind);
        return;
    }
    Restart(nullptr, kind);
}

RowDamage TabRows::AfterRemoval(const RemovalNote& note) {
    RowDamage damage;
    if (!note.kind) return damage;
    const bool major = note.kind & kMajorKind;
    // Removing a major tab reaches the minor row in two cases: it was the current one, so another
    // section is shown now, or minor tabs followed it, which then join the section before it.
    const bool minorAffected = !major || note.wasCurrentMajor || note.followedByMinor;
    if (major && minorAffected) {
        NotebookPage* const sub = book_.currentMajor ? NextTab(book_.currentMajor) : book_.firstTab;
        Restart(IsKind(sub, kMinorKind) ? sub : nullptr, kMinorKind);
    }
    if (minorAffected) ExamineAfterRemoval(kMinorKind, damage, note.minorBefore);
    // Comes after the minor row, whose outcome it tests. When a removed minor tab leaves that row
    // empty, the major row needs a new layout too: the current major tab no longer opens a
    // section, so the tab after it goes from step 2 back to step 1.
    if (major || !First(kMinorKind)) ExamineAfterRemoval(kMajorKind, damage, note.majorBefore);
    return damage;
}

// No tab was removed, but the selection moved on, so each row restarts at its selected tab, or at
// its first tab if it has none.
RowDamage TabRows::AfterUntabbedTopRemoved() {
    RowDamage damage;
    for (std::uint16_t kind : kKinds) {
        damage.Add(kind, RowRect(kind));
        NotebookPage* const current = Current(kind);
        Restart(IsKind(current, kind) ? current : FirstOfRow(kind), kind);
        if (First(kind)) Relayout(kind);
        damage.Add(kind, RowRect(kind));
    }
    return damage;
}

RowDamage TabRows::AllTabsRemoved() {
    RowDamage damage;
    for (std::uint16_t kind : kKinds) {
        // The extent is read before the pointers are cleared. Tabs a row still points to must
        // therefore be alive at this call.
        damage.Add(kind, RowRect(kind));
        First(kind) = Last(kind) = nullptr;
    }
    state_ = RowsState{};
    return damage;
}

void TabRows::UpdateButtons() {
    for (std::uint16_t kind : kKinds) ScrollButtonStates(kind);
}

// Returns null when the book and rows are consistent, otherwise a text naming the first rule found
// broken. The pointers are checked first, because the later checks walk the lists and rows through
// them. Null pointers pass.
const char* CheckRows(const PageBook& book, const Geometry& geometry, const Metrics& metrics, std::uint32_t style,
                      const RowsState& state) {
    const NotebookPage* const pointers[] = {book.firstShownMajor, book.lastShownMajor, book.firstShownMinor,
                                            book.lastShownMinor,  book.cursorTab,      book.cursorMajor,
                                            book.cursorMinor,     book.currentMajor,   book.currentMinor,
                                            book.currentPlain};
    for (const NotebookPage* p : pointers)
        if (p && !IsValidPage(book, p)) return "a row, cursor or current pointer names a page not in the book";
    std::size_t pages = 0;
    for (const NotebookPage* p = book.firstPage; p; p = p->next) ++pages;
    if (pages != book.index.size()) return "the page index does not hold every page of the list";
    std::uint32_t majors = 0;
    // The latest major tab met on the walk. It is null until the first one, so minor tabs before
    // it must name no section; at the end it must equal lastMajor.
    const NotebookPage* section = nullptr;
    for (const NotebookPage* t = book.firstTab; t; t = NextTab(t)) {
        if (IsKind(t, kMajorKind)) {
            if (t->tab->prevMajor != section) return "a major tab is not linked to the major tab before it";
            section = t;
            ++majors;
        } else if (t->tab->sectionMajor != section) {
            return "a minor tab names another section than its own";
        }
    }
    if (majors != book.majorCount || book.lastMajor != section) return "the major-tab links miss a major tab";
    // Each client window is counted once for every page holding it.
    std::uint32_t held = 0, counted = 0;
    // A window shared by two pages adds 2 to held and must have a count of 2 in its slot. The
    // lookup catches a window with no entry; the totals catch counts left over from pages that no
    // longer hold one.
    for (const NotebookPage* p = book.firstPage; p; p = p->next) {
        if (!p->clientWindow) continue;
        ++held;
        if (book.holders.Find(reinterpret_cast<const void*>(p->clientWindow)).count == 0)
            return "a page's client window has no holder count";
    }
    for (std::uint32_t i = 0; i < book.holders.capacity; ++i)
        if (book.holders.slots[i].key) counted += book.holders.slots[i].value.count;
    if (held != counted) return "the client-window holder counts do not match the pages";
    // The rows work on a copy, so a check cannot alter the live scroll state. The const_cast is
    // there for the constructor, which takes a book it may change.
    RowsState copy = state;
    TabRows rows(const_cast<PageBook&>(book), geometry, metrics, style, copy);
    const char* broken = nullptr;
    for (std::uint16_t kind : kKinds) {
        const bool scrolled = rows.PairOf(kind).shown;
        rows.ForEachShown(kind, [&](NotebookPage* t) {
            // Recomputes each rectangle from the stored step and index. A mismatch means that
            // geometry, metrics, style or the scroll buttons' visibility changed without a new
            // layout of the row.
            if (!broken && !(t->tab->tabRect ==
                             PlaceTab(style, kind, t->tab->offsetSteps, t->tab->rowIndex, geometry, metrics, scrolled)))
                broken = "a shown tab is not where its step and index place it";
        });
    }
    return broken;
}

}  // namespace tarn::notebook
