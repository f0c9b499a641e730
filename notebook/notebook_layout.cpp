// The window side of the notebook's layout: the window measures its client area and font, the
// core lays the book out, and the children are moved to what it computed. Also the scroll-button
// windows kept at the rows' wanted states, and NBM_COMPUTEPAGERECT.
#include <windows.h>

#include "frame/gdi_objects.h"
#include "frame/library.h"
#include "notebook/notebook_instance.h"
#include "notebook/notebook_style.h"
#include "tarnlib.h"

namespace nb = tarn::notebook;

namespace {

int AtLeastZero(long v) { return v > 0 ? static_cast<int>(v) : 0; }

// The status line's text height with the notebook's font.
int MeasureStatusText(NotebookInstance* self) {
    HDC dc = GetDC(self->window);
    if (!dc) return 0;
    TEXTMETRICA tm{};
    {
        tarn::gdi::Selected font(dc, self->font);
        GetTextMetricsA(dc, &tm);
    }
    ReleaseDC(self->window, dc);
    return tm.tmHeight + tm.tmExternalLeading + 4;
}

void Measure(NotebookInstance* self) {
    self->metrics.scale = FontScaleX > 0 ? FontScaleX : 1;
    self->metrics.statusTextHeight = MeasureStatusText(self);
}

// Sizes handed to the system never go below 0, also for a notebook smaller than its tab areas.
void MoveWindowTo(HWND window, const nb::Rect& r, UINT flags) {
    SetWindowPos(window, nullptr, r.left, r.top, AtLeastZero(r.right - r.left), AtLeastZero(r.bottom - r.top),
                 flags);
}

void PlacePageButtons(NotebookInstance* self) {
    const nb::Metrics& m = self->metrics;
    const nb::Point places[2] = {self->geometry.prevButton, self->geometry.nextButton};
    for (int i = 0; i < 2; ++i) {
        const nb::Rect r{places[i].x, places[i].y, places[i].x + m.buttonWidth, places[i].y + m.buttonHeight};
        MoveWindowTo(self->pageButtons[i], r, SWP_NOZORDER);
        if (!IsWindowVisible(self->pageButtons[i])) ShowWindow(self->pageButtons[i], SW_SHOWNA);
        InvalidateRect(self->pageButtons[i], nullptr, FALSE);
    }
}

void EnableOnChange(HWND window, bool enabled) {
    if (window && !IsWindowEnabled(window) == enabled) EnableWindow(window, enabled);
}

void SyncPair(NotebookInstance* self, int pair) {
    const nb::ScrollPair& want = self->rows.pairs[pair];
    const int firstId = pair == 0 ? kScrollTabVerticalBack : kScrollTabHorizontalBack;
    // The vertical pair serves the row on the left or right edge.
    const bool majorRow = (pair == 0) == nb::MajorSideways(self->style);
    const nb::ButtonPlaces places =
        nb::PlaceScrollButtons(self->style, majorRow ? nb::kMajorKind : nb::kMinorKind, self->geometry, self->metrics);
    const nb::Point at[2] = {places.back, places.forward};
    const int z = self->metrics.scrollTabSize;
    for (int i = 0; i < 2; ++i) {
        HWND button = GetDlgItem(self->window, firstId + i);
        if (!button) continue;
        EnableOnChange(button, i == 0 ? want.backEnabled : want.forwardEnabled);
        if (!want.shown) {
            if (IsWindowVisible(button)) ShowWindow(button, SW_HIDE);
            continue;
        }
        RECT now;
        GetWindowRect(button, &now);
        MapWindowPoints(nullptr, self->window, reinterpret_cast<POINT*>(&now), 2);
        if (now.left != at[i].x || now.top != at[i].y || now.right - now.left != z || now.bottom - now.top != z)
            MoveWindowTo(button, {at[i].x, at[i].y, at[i].x + z, at[i].y + z}, SWP_NOZORDER);
        if (!IsWindowVisible(button)) ShowWindow(button, SW_SHOWNA);
    }
}

}  // namespace

void SyncScrollButtons(NotebookInstance* self) {
    if (self->destroyed) return;
    SyncPair(self, 0);
    SyncPair(self, 1);
}

void LayoutNotebook(NotebookInstance* self) {
    if (self->destroyed) return;
    for (nb::ScrollPair& pair : self->rows.pairs) pair.shown = false;
    SyncScrollButtons(self);
    Measure(self);
    RECT client;
    GetClientRect(self->window, &client);
    self->geometry = nb::LayOutBook(AsRect(client), self->style, self->metrics);
    MoveWindowTo(self->pageWindow, self->geometry.page, SWP_NOACTIVATE | SWP_NOZORDER);
    PlacePageButtons(self);
    RowsOf(self).AfterLayout();
    SyncScrollButtons(self);
    NotifyNotebookOwner(self, NBN_RESIZED, reinterpret_cast<LPARAM>(self->window));
}

LRESULT OnComputePageRect(NotebookInstance* self, RECT* rect, bool toPage) {
    if (!rect) return 0;
    nb::Metrics m = self->metrics;
    m.statusTextHeight = MeasureStatusText(self);
    nb::Rect r = AsRect(*rect);
    if (!nb::ComputePageRect(r, toPage, self->style, m)) return 0;
    *rect = AsRECT(r);
    return 1;
}
