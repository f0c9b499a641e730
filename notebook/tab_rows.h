// The two tab rows of a notebook over the page store's lists: which run of tabs each row shows,
// the stagger step and index of each shown tab, the scroll buttons' wanted states, the keyboard
// cursor's moves, hit testing, and what adding, removing and turning pages do to the rows. Each
// operation returns the rectangles to repaint; the window draws or invalidates them and brings the
// scroll-button windows to the states kept here.
#pragma once
#include <cstdint>

#include "notebook/notebook_geometry.h"
#include "notebook/page_store.h"

namespace tarn::notebook {

// The wanted state of a pair of scroll buttons (backward, forward).
struct ScrollPair {
    bool shown = false;
    bool backEnabled = false;
    bool forwardEnabled = false;
};
// [0]: 8000 and 8001, the vertical row's; [1]: 8002 and 8003, the horizontal row's.
struct RowsState {
    ScrollPair pairs[2];
};

// What to repaint, per row; an empty rectangle means nothing.
struct RowDamage {
    Rect major, minor;
    void Add(std::uint16_t kind, const Rect& r);
    void Add(const RowDamage& other);
    bool Empty() const { return major.Empty() && minor.Empty(); }
};

// What a removal needs to remember from before the page is unlinked.
struct RemovalNote {
    std::uint16_t kind = 0;
    bool wasCurrentMajor = false;
    bool followedByMinor = false;
    Rect majorBefore, minorBefore;
};

constexpr int LargestStep(std::uint16_t kind) { return kind & kMajorKind ? 6 : 2; }

class TabRows {
public:
    TabRows(PageBook& book, const Geometry& geometry, const Metrics& metrics, std::uint32_t style, RowsState& state)
        : book_(book), g_(geometry), m_(metrics), style_(style), state_(state) {}

    // Available tabs of a row, counted up to limit + 1.
    int CountTabs(std::uint16_t kind, int limit) const;
    int RowLength(std::uint16_t kind) const;
    bool IsTabShown(const NotebookPage* page) const;
    // mode 0 restarts the row around `page` (a null page empties it); kPosNext and kPosPrev scroll
    // by one tab.
    void ScrollTabRow(NotebookPage* page, std::uint16_t kind, std::uint16_t mode);
    int FirstStep(std::uint16_t kind) const;
    void LayoutTabRow(std::uint16_t kind, int startStep);
    void ScrollButtonStates(std::uint16_t kind);
    NotebookPage* HitTestTabs(int x, int y) const;
    // The cursor moves along its own row; the rectangles returned are invalidated.
    RowDamage MoveTabCursor(std::uint16_t direction);
    // The scroll button's row, scrolled and laid out; the rectangles returned are drawn at once.
    RowDamage ScrollButtonClicked(int buttonId);

    // The rectangle of the row's shown run; empty for an empty row.
    Rect RowRect(std::uint16_t kind) const;
    // Calls `visit` for each shown tab of the row, in row order.
    template <typename Visit>
    void ForEachShown(std::uint16_t kind, Visit visit) const;

    // Row maintenance.
    void AfterLayout();
    void TabListStarted(NotebookPage* page);
    RowDamage AfterTurn(const TurnOrigin& origin);
    RowDamage AfterInsertion(NotebookPage* page);
    RemovalNote BeforeRemoval(NotebookPage* page);
    RowDamage AfterRemoval(const RemovalNote& note);
    RowDamage AfterUntabbedTopRemoved();
    RowDamage AllTabsRemoved();
    void UpdateButtons();

    // The shown-run pointers of a row.
    NotebookPage*& First(std::uint16_t kind) { return kind & kMajorKind ? book_.firstShownMajor : book_.firstShownMinor; }
    NotebookPage*& Last(std::uint16_t kind) { return kind & kMajorKind ? book_.lastShownMajor : book_.lastShownMinor; }
    NotebookPage* First(std::uint16_t kind) const {
        return kind & kMajorKind ? book_.firstShownMajor : book_.firstShownMinor;
    }
    NotebookPage* Last(std::uint16_t kind) const {
        return kind & kMajorKind ? book_.lastShownMajor : book_.lastShownMinor;
    }
    ScrollPair& PairOf(std::uint16_t kind) { return state_.pairs[Horizontal(TabSide(style_, kind)) ? 1 : 0]; }
    const ScrollPair& PairOf(std::uint16_t kind) const {
        return state_.pairs[Horizontal(TabSide(style_, kind)) ? 1 : 0];
    }

private:
    NotebookPage* Current(std::uint16_t kind) const { return kind & kMajorKind ? book_.currentMajor : book_.currentMinor; }
    NotebookPage* CursorAnchor(std::uint16_t kind) const {
        return kind & kMajorKind ? book_.cursorMajor : book_.cursorMinor;
    }
    int Fit(std::uint16_t kind) const { return kind & kMajorKind ? g_.majorFit : g_.minorFit; }
    int FitScrolled(std::uint16_t kind) const { return kind & kMajorKind ? g_.majorFitScrolled : g_.minorFitScrolled; }
    NotebookPage* FirstOfRow(std::uint16_t kind) const;
    void Restart(NotebookPage* page, std::uint16_t kind) { ScrollTabRow(page, kind, 0); }
    void RestartRow(NotebookPage* page, std::uint16_t kind);
    bool InCurrentSection(const NotebookPage* minorTab) const;
    void Relayout(std::uint16_t kind) { LayoutTabRow(kind, FirstStep(kind)); }
    void DropFromRow(NotebookPage* page, std::uint16_t kind);
    void RemovalRule(NotebookPage* page, std::uint16_t kind);
    void ExamineAfterRemoval(std::uint16_t kind, RowDamage& damage, const Rect& before);

    PageBook& book_;
    const Geometry& g_;
    const Metrics& m_;
    std::uint32_t style_;
    RowsState& state_;
};

// The next and the previous tab of a kind; the minor kind never leaves its section.
NotebookPage* NextOfKind(const NotebookPage* tab, std::uint16_t kind);
NotebookPage* PrevOfKind(const NotebookPage* tab, std::uint16_t kind);

template <typename Visit>
void TabRows::ForEachShown(std::uint16_t kind, Visit visit) const {
    const int n = RowLength(kind);
    NotebookPage* const last = Last(kind);
    NotebookPage* t = First(kind);
    for (int i = 1; t && i <= n; ++i) {
        visit(t);
        if (t == last) break;
        t = NextOfKind(t, kind);
    }
}

// The structure check of a checked build: null when the rows are sound, else what is broken.
const char* CheckRows(const PageBook& book, const Geometry& geometry, const Metrics& metrics, std::uint32_t style,
                      const RowsState& state);

}  // namespace tarn::notebook
