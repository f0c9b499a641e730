// The notebook's painting: the background, the book with its stepped back pages and back cover,
// the binding, the tab rows composed off-screen and copied in one transfer, the focus rectangle and
// the status line; and the three child classes' faces. Every figure comes from the core
// (book_figures.h, notebook_geometry.h); pens and brushes live for one step.
#include <windows.h>

#include <initializer_list>

#include "frame/gdi_objects.h"
#include "frame/library.h"
#include "frame/relay.h"
#include "notebook/book_figures.h"
#include "notebook/notebook_instance.h"
#include "notebook/notebook_style.h"
#include "tarnlib.h"

namespace nb = tarn::notebook;
using tarn::gdi::FillSolid;
using tarn::gdi::Owned;
using tarn::gdi::Selected;

namespace {

POINT AsPOINT(const nb::Point& p) { return {p.x, p.y}; }

// Draws with the pen currently selected in dc, so callers select theirs first.
void PolylineOf(HDC dc, const nb::Point* points, int count) {
    POINT pts[8];
    for (int i = 0; i < count && i < 8; ++i) pts[i] = AsPOINT(points[i]);
    Polyline(dc, pts, count);
}

// Moves client coordinates into an off-screen bitmap. For an area starting at (40, 10), a tab at
// left 50, top 12 is shifted by (-40, -10) and lands at (10, 2).
nb::Rect Shifted(const nb::Rect& r, int dx, int dy) { return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

bool Meets(const nb::Rect& a, const nb::Rect& b) { return !nb::Intersection(a, b).Empty(); }

// Back pages and front-page frame for the part of the target that `area` covers.
void DrawBackPages(NotebookInstance* self, HDC dc, const nb::Rect& book, const nb::Rect& backPages,
                   const nb::Rect& area) {
    // The figure is worked out from the whole book, never from the area, so a partial repaint
    // lines up with what is already on the screen.
    const nb::BackPagesFigure fig = nb::BackPages(self->style, book, backPages, self->metrics.scale);
    const COLORREF outline = self->colors[NBC_OUTLINE];
    // An area that misses both strips needs at most the frame, which spares the steps and cuts on
    // small repaints inside the book.
    if (!Meets(area, fig.strips[0]) && !Meets(area, fig.strips[1])) {
        if (Meets(area, book)) FrameColor(dc, AsRECT(fig.frame), outline);
        return;
    }
    Owned<HPEN> pen(CreatePen(PS_SOLID, 1, outline));
    if (!pen) return;
    // Declared after the pen, so it is destroyed first and the pen has left the context when it is
    // deleted. The other drawing helpers rely on the same order.
    Selected selected(dc, pen.get());
    for (const nb::Rect& strip : fig.strips) FillSolid(dc, AsRECT(strip), self->colors[NBC_PAGE]);
    FrameColor(dc, AsRECT(fig.frame), outline);
    // Order matters: each step's cuts paint background over what the strips and earlier lines left
    // there, and the diagonal and edges come last so that no cut can erase them.
    for (int n = 0; n < 6; ++n) {
        PolylineOf(dc, fig.steps[n], 5);
        for (const nb::Rect& cut : fig.cuts[n]) FillSolid(dc, AsRECT(cut), self->colors[NBC_BACKGROUND]);
    }
    PolylineOf(dc, fig.diagonal, 6);
    for (const nb::Rect& edge : fig.edges) FillSolid(dc, AsRECT(edge), outline);
}

// A bitmap of the given size selected into memoryDC for a scope; the old bitmap goes back in
// before the new one is deleted.
class OffScreen {
public:
    OffScreen(HDC memory, HDC like, int width, int height)
        : memory_(memory), bitmap_(CreateCompatibleBitmap(like, width, height)) {
        if (bitmap_) old_ = SelectObject(memory_, bitmap_);
    }
    ~OffScreen() {
        if (old_) SelectObject(memory_, old_);
        if (bitmap_) DeleteObject(bitmap_);
    }
    // A copy would restore and delete the same bitmap twice.
    OffScreen(const OffScreen&) = delete;
    OffScreen& operator=(const OffScreen&) = delete;
    // False when the bitmap could not be made or not be selected; nothing may be drawn then.
    bool ok() const { return old_ != nullptr; }

private:
    HDC memory_;
    HBITMAP bitmap_;
    HGDIOBJ old_ = nullptr;
};

void DrawBinding(NotebookInstance* self, HDC dc) {
    const nb::Rect& b = self->geometry.binding;
    const int w = b.right - b.left, h = b.bottom - b.top;
    // Needs memoryDC free, and so runs before the tab rows or after them, not during one.
    if (w <= 0 || h <= 0 || !self->memoryDC) return;
    OffScreen screen(self->memoryDC, dc, w, h);
    if (!screen.ok()) return;
    HDC m = self->memoryDC;
    const RECT all = {0, 0, w, h};
    if (!(self->style & nb::kSpiralBinding)) {
        FillSolid(m, all, self->colors[NBC_OUTLINE]);
    } else {
        // Built up in layers: page colour everywhere, background beyond the edge, the edge line,
        // then the rings on top.
        FillSolid(m, all, self->colors[NBC_PAGE]);
        nb::Point edge[3];
        nb::SpiralEdge(self->style, b, edge);
        // Cuts the binding at the middle edge point and leaves that pixel column or row to the
        // line. With w = 20 and edge[1].x = 8, major tabs on the right give columns 0 to 7, on the
        // left 9 to 19.
        RECT outside = all;
        if (self->style & nb::kMajorRight) outside.right = edge[1].x;
        else if (self->style & nb::kMajorLeft) outside.left = edge[1].x + 1;
        else if (self->style & nb::kMajorTop) outside.top = edge[1].y + 1;
        else outside.bottom = edge[1].y;
        FillSolid(m, outside, self->colors[NBC_BACKGROUND]);
        if (Owned<HPEN> pen{CreatePen(PS_SOLID, 1, self->colors[NBC_OUTLINE])}) {
            Selected selected(m, pen.get());
            PolylineOf(m, edge, 3);
        }
        const nb::RingPlaces rings = nb::SpiralRings(self->style, b);
        // The icon belongs to the shared cache and is not destroyed here. Ring i sits i steps from
        // the first: first.y = 5 and step.y = 20 put the third ring at 45.
        if (HICON ring = NotebookIcon(rings.icon))
            for (int i = 0; i < rings.count; ++i)
                DrawIcon(m, rings.first.x + i * rings.step.x, rings.first.y + i * rings.step.y, ring);
    }
    BitBlt(dc, b.left, b.top, w, h, m, 0, 0, SRCCOPY);
}

bool IsMajorTab(const NotebookPage* t) { return t->flags & NBPS_MAJOR; }

COLORREF TabBackground(NotebookInstance* self, const NotebookPage* t) {
    // A current tab takes the page's colour, so that together with the line DrawTab draws along
    // its open side it runs into the page.
    if (t == self->pages.currentMajor || t == self->pages.currentMinor) return self->colors[NBC_PAGE];
    return self->colors[IsMajorTab(t) ? NBC_MAJORTAB : NBC_MINORTAB];
}

void DrawLine(HDC dc, const nb::Point& from, const nb::Point& to, COLORREF color) {
    Owned<HPEN> pen(CreatePen(PS_SOLID, 1, color));
    if (!pen) return;
    Selected selected(dc, pen.get());
    MoveToEx(dc, from.x, from.y, nullptr);
    // LineTo leaves out the end point itself, so the pixel at `to` keeps its colour.
    LineTo(dc, to.x, to.y);
}

void DrawShape(NotebookInstance* self, HDC dc, const nb::TabFigure& fig, COLORREF background) {
    const RECT tab = AsRECT(fig.tab);
    if (fig.shape == nb::TabShape::Square) {
        FillSolid(dc, tab, background);
        FrameColor(dc, tab, self->colors[NBC_OUTLINE]);
        return;
    }
    // The round and polygon shapes do not fill their rectangle, so the corners are set to the
    // background first.
    FillSolid(dc, tab, self->colors[NBC_BACKGROUND]);
    Owned<HPEN> pen(CreatePen(PS_SOLID, 1, self->colors[NBC_OUTLINE]));
    Owned<HBRUSH> brush(CreateSolidBrush(background));
    if (!pen || !brush) return;
    Selected withPen(dc, pen.get());
    Selected withBrush(dc, brush.get());
    if (fig.shape == nb::TabShape::Round) {
        // RoundRect wants the full width and height of the corner ellipse, hence twice the radii:
        // rx = 6 is passed as 12.
        RoundRect(dc, tab.left, tab.top, tab.right, tab.bottom, 2 * fig.rx, 2 * fig.ry);
        const RECT half = AsRECT(fig.innerHalf);
        // Squares the corners within innerHalf. Rectangle also draws an outline there, and the
        // strip filled next in the tab's own colour covers the part that would cross the tab.
        Rectangle(dc, half.left, half.top, half.right, half.bottom);
        FillSolid(dc, AsRECT(fig.innerStrip), background);
        return;
    }
    POINT pts[7];
    for (int i = 0; i < 7; ++i) pts[i] = AsPOINT(fig.polygon[i]);
    // Polygon closes the shape from the last point to the first and fills it with the selected
    // brush.
    Polygon(dc, pts, 7);
}

void DrawCursor(NotebookInstance* self, HDC dc, const nb::TabFigure& fig) {
    Owned<HPEN> pen(CreatePen(PS_SOLID, 1, self->colors[NBC_FOCUS]));
    if (!pen) return;
    Selected selected(dc, pen.get());
    PolylineOf(dc, fig.cursor, fig.cursorPoints);
    // A round tab's cursor is the polyline plus one more line and arcs; for the other shapes the
    // polyline is the whole cursor.
    if (fig.shape != nb::TabShape::Round) return;
    MoveToEx(dc, fig.cursorLine[0].x, fig.cursorLine[0].y, nullptr);
    LineTo(dc, fig.cursorLine[1].x, fig.cursorLine[1].y);
    for (const nb::ArcFigure& arc : fig.cursorArcs)
        Arc(dc, arc.box.left, arc.box.top, arc.box.right, arc.box.bottom, arc.start.x, arc.start.y, arc.end.x,
            arc.end.y);
}

// The rectangle is taken by value because DrawTextA wants one it may write to.
void DrawTabText(NotebookInstance* self, HDC dc, const NotebookPage* t, RECT content, COLORREF background) {
    if (!t->tab->text) return;
    UINT align = DT_LEFT;
    // Right wins when both bits are set, unlike the status line, where centre does.
    if (self->style & nb::kTabTextRight) align = DT_RIGHT;
    else if (self->style & nb::kTabTextCenter) align = DT_CENTER;
    tarn::gdi::SavedState saved(dc);
    Selected font(dc, self->font);
    SetTextColor(dc, self->colors[IsMajorTab(t) ? NBC_MAJORTABTEXT : NBC_MINORTABTEXT]);
    // Text is drawn opaque by default, so its cells must have the tab's colour or they would show
    // as a box.
    SetBkColor(dc, background);
    // DT_VCENTER works only together with DT_SINGLELINE. Without DT_NOPREFIX an & in the text
    // underlines the next character.
    DrawTextA(dc, t->tab->text, -1, &content, DT_SINGLELINE | DT_VCENTER | align);
}

// A handle that is not a usable bitmap (deleted, never one, selected elsewhere) draws nothing.
void DrawTabBitmap(HDC dc, HDC target, HBITMAP bitmap, const RECT& content) {
    BITMAP info{};
    if (!bitmap || GetObjectType(bitmap) != OBJ_BITMAP || !GetObjectA(bitmap, sizeof info, &info)) return;
    tarn::gdi::MemoryDC source(dc);
    if (!source.get()) return;
    HGDIOBJ old = SelectObject(source.get(), bitmap);
    // Selection fails when the bitmap is held by another context, as a bitmap can be in one at a
    // time.
    if (!old) return;
    tarn::gdi::SavedState saved(dc);
    // Drops surplus rows and columns when shrinking; the default mode would combine them and
    // darken the picture.
    SetStretchBltMode(dc, COLORONCOLOR);
    SetMapMode(dc, GetMapMode(target));
    // Fills the content area without keeping proportions: a 16 by 16 bitmap in a 40 by 20 area
    // grows 2.5 times in width and 1.25 times in height.
    StretchBlt(dc, content.left, content.top, content.right - content.left, content.bottom - content.top,
               source.get(), 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
    SelectObject(source.get(), old);
}

void AskParentToDraw(NotebookInstance* self, const NotebookPage* t, const RECT& content) {
    HDC m = self->memoryDC;
    // Takes back whatever the parent leaves selected or set in the shared memory context, and the
    // clipping made next, which keeps its drawing inside this tab.
    tarn::gdi::SavedState saved(m);
    IntersectClipRect(m, content.left, content.top, content.right, content.bottom);
    DRAWITEMSTRUCT item{};
    item.CtlType = 101;
    item.CtlID = static_cast<UINT>(GetWindowLongPtrA(self->window, GWLP_ID));
    item.itemID = static_cast<UINT>(reinterpret_cast<UINT_PTR>(t));
    item.itemAction = ODA_DRAWENTIRE;
    item.hwndItem = self->window;
    item.hDC = m;
    // In the bitmap's coordinates, matching hDC; this is not the tab's place in the client area.
    item.rcItem = content;
#ifdef _WIN64
    item.itemData = reinterpret_cast<ULONG_PTR>(t);  // itemID cannot hold the whole page there
#endif
    SendControlMessage(GetParent(self->window), WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

// Draws one tab into memoryDC, whose origin is `origin` in client coordinates. Returns false when
// the parent's owner drawing took the notebook or the tab away.
bool DrawTab(NotebookInstance* self, const NotebookPage* t, const nb::Point& origin, HDC target) {
    const std::uint16_t kind = IsMajorTab(t) ? nb::kMajorKind : nb::kMinorKind;
    const nb::Metrics& m = self->metrics;
    const int kw = kind == nb::kMajorKind ? m.majorWidth : m.minorWidth;
    const int kh = kind == nb::kMajorKind ? m.majorHeight : m.minorHeight;
    const nb::TabFigure fig = nb::FigureTab(self->style, nb::TabSide(self->style, kind),
                                            Shifted(t->tab->tabRect, -origin.x, -origin.y), kw, kh, ScreenHeight);
    HDC dc = self->memoryDC;
    const COLORREF background = TabBackground(self, t);
    DrawShape(self, dc, fig, background);
    // After the shape, because it paints over the part of the outline that faces the page.
    if (t == self->pages.currentMajor || t == self->pages.currentMinor) DrawLine(dc, fig.openFrom, fig.openTo, background);
    // The cursor shows only while the notebook window itself has the focus, not a page or button.
    if (t == self->pages.cursorTab && GetFocus() == self->window) DrawCursor(self, dc, fig);
    const RECT content = AsRECT(fig.content);
    // Text takes precedence over a bitmap; a tab with neither flag is drawn by the parent.
    if (t->flags & NBPS_TABTEXT) {
        DrawTabText(self, dc, t, content, background);
    } else if (t->flags & NBPS_TABBITMAP) {
        DrawTabBitmap(dc, target, reinterpret_cast<HBITMAP>(t->tab->bitmap), content);
    } else {
        const HWND window = self->window;
        AskParentToDraw(self, t, content);
        // The parent's code has run, so the window is asked first whether it still names this
        // instance, and only then is the instance read and the tab looked up.
        return NotebookOf(window) == self && !self->destroyed && nb::IsValidPage(self->pages, t);
    }
    return true;
}

// The shown tabs of the row that meet `area`; false when the walk had to stop.
bool DrawTabs(NotebookInstance* self, std::uint16_t kind, const nb::Rect& area, HDC target) {
    const nb::Metrics& m = self->metrics;
    // A kind with zero width has no tabs to draw. That counts as complete, so the caller still
    // copies the back pages.
    if ((kind == nb::kMajorKind ? m.majorWidth : m.minorWidth) == 0) return true;
    nb::TabRows rows = RowsOf(self);
    // Length and last tab are taken before any drawing, so tabs the parent adds meanwhile cannot
    // prolong the walk.
    const int n = rows.RowLength(kind);
    const NotebookPage* const last = rows.Last(kind);
    NotebookPage* t = rows.First(kind);
    for (int i = 1; t && i <= n; ++i) {
        // Read before the tab is drawn, since the parent may remove the tab while drawing it.
        NotebookPage* const next = t == last ? nullptr : nb::NextOfKind(t, kind);
        if (Meets(t->tab->tabRect, area) && !DrawTab(self, t, {area.left, area.top}, target)) return false;
        if (!next) break;
        // The parent may have changed the book while it drew; the walk goes on only where it was.
        if (!nb::IsValidPage(self->pages, next) || rows.First(kind) == nullptr) return false;
        t = next;
    }
    return true;
}

}  // namespace

void DrawTabRow(NotebookInstance* self, std::uint16_t kind, const nb::Rect& area, HDC given) {
    if (self->destroyed || area.Empty() || !IsWindowVisible(self->window)) return;
    // memoryDC holds one bitmap at a time. A call arriving while a row is composed would draw into
    // that row, so it becomes a later WM_PAINT.
    if (self->drawingRow || !self->memoryDC) {
        const RECT r = AsRECT(area);
        InvalidateRect(self->window, &r, FALSE);
        return;
    }
    // Kept apart from the instance, which may no longer belong to the window after the parent has
    // drawn.
    const HWND window = self->window;
    HDC dc = given ? given : GetDC(window);
    if (!dc) return;
    // Stays false when the bitmap cannot be made or the walk stops, which leads to the
    // invalidation below. The inner block ends the OffScreen before the context is released.
    bool complete = false;
    {
        const int w = area.right - area.left, h = area.bottom - area.top;
        // Two pixels larger each way than what is copied: an area from 100 to 160 gets a bitmap 62
        // wide, of which 60 columns reach the screen.
        OffScreen screen(self->memoryDC, dc, w + 2, h + 2);
        if (screen.ok()) {
            HDC m = self->memoryDC;
            FillSolid(m, {0, 0, w + 2, h + 2}, self->colors[NBC_BACKGROUND]);
            // The area's top left corner becomes (0, 0): with area.left = 200, a book starting at
            // 210 is drawn at 10.
            DrawBackPages(self, m, Shifted(self->geometry.book, -area.left, -area.top),
                          Shifted(self->geometry.backPages, -area.left, -area.top), {0, 0, w + 2, h + 2});
            // Set before the tabs, because drawing one may send WM_DRAWITEM and bring a nested
            // call here.
            self->drawingRow = true;
            complete = DrawTabs(self, kind, area, dc);
            if (NotebookOf(window) == self) self->drawingRow = false;
            // A row that was cut short is not copied, so the screen keeps its old content until
            // the repaint.
            if (complete) BitBlt(dc, area.left, area.top, w, h, m, 0, 0, SRCCOPY);
        }
    }
    if (!given) ReleaseDC(window, dc);
    if (!complete && IsWindow(window)) {
        const RECT r = AsRECT(area);
        InvalidateRect(window, &r, FALSE);
    }
}

void DrawShownTab(NotebookInstance* self, const NotebookPage* t) {
    nb::TabRows rows = RowsOf(self);
    if (!rows.IsTabShown(t)) return;
    const std::uint16_t kind = IsMajorTab(t) ? nb::kMajorKind : nb::kMinorKind;
    // Passing the tab's rectangle as both first and last narrows the row rectangle to this one
    // tab.
    DrawTabRow(self, kind, nb::TabRowRect(self->style, kind, t->tab->tabRect, t->tab->tabRect, self->geometry), nullptr);
}

void RepaintRows(NotebookInstance* self, const nb::RowDamage& damage, bool now) {
    if (self->destroyed) return;
    const std::uint16_t kinds[2] = {nb::kMajorKind, nb::kMinorKind};
    const nb::Rect areas[2] = {damage.major, damage.minor};
    for (int i = 0; i < 2; ++i) {
        if (areas[i].Empty()) continue;
        if (now) {
            DrawTabRow(self, kinds[i], areas[i], nullptr);
        } else {
            const RECT r = AsRECT(areas[i]);
            InvalidateRect(self->window, &r, FALSE);
        }
    }
}

LRESULT OnRedrawTabs(NotebookInstance* self) {
    if (!self->pages.firstTab) return 0;
    // The rows are built afresh for each kind, since the parent may have changed the book while
    // the first row was drawn.
    for (std::uint16_t kind : {nb::kMajorKind, nb::kMinorKind}) DrawTabRow(self, kind, RowsOf(self).RowRect(kind), nullptr);
    return 1;
}

LRESULT PaintNotebook(NotebookInstance* self) {
    const HWND window = self->window;
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    if (region && GetUpdateRgn(window, region, FALSE) == ERROR) {
        DeleteObject(region);
        region = nullptr;
    }
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    if (dc) {
        const nb::Rect paint = AsRect(ps.rcPaint);
        const nb::Geometry& g = self->geometry;
        // Painted from back to front: background, page colour, back pages, binding, tab rows, then
        // the focus rectangle and the top page with its status line.
        FillSolid(dc, ps.rcPaint, self->colors[NBC_BACKGROUND]);
        FillSolid(dc, AsRECT(nb::Intersection(paint, g.backPages)), self->colors[NBC_PAGE]);
        DrawBackPages(self, dc, g.book, g.backPages, paint);
        if (Meets(paint, g.binding)) DrawBinding(self, dc);
        for (std::uint16_t kind : {nb::kMajorKind, nb::kMinorKind}) {
            const nb::Rect row = nb::Intersection(RowsOf(self).RowRect(kind), paint);
            if (row.Empty()) continue;
            // Lives for one pass of the loop: IntersectClipRect can only shrink the clipping, so
            // without the restore the first row's limits would also cut the second.
            tarn::gdi::SavedState saved(dc);
            IntersectClipRect(dc, row.left, row.top, row.right, row.bottom);
            DrawTabRow(self, kind, row, dc);
            // Leaves the loop instead of returning, because EndPaint must still follow BeginPaint.
            if (NotebookOf(window) != self || self->destroyed) break;
        }
        if (NotebookOf(window) == self && !self->destroyed) {
            const NotebookPage* cursor = self->pages.cursorTab;
            // The focus is shown around the page only when the cursor's tab is scrolled out of
            // sight; a shown tab carries the cursor itself. DrawFocusRect inverts, so it needs the
            // freshly painted surface beneath it.
            if (cursor && !RowsOf(self).IsTabShown(cursor) && Meets(paint, g.page) && GetFocus() == window) {
                const RECT page = AsRECT(g.page);
                DrawFocusRect(dc, &page);
            }
            // Given the paint context, the status line is clipped to the update region like the
            // rest.
            ShowTopPageWindow(self, dc);
        }
    }
    EndPaint(window, &ps);
    if (region) DeleteObject(region);
    return 0;
}

// ---- the child classes ----

LRESULT PaintPageWindow(NotebookInstance* self, HWND window) {
    PAINTSTRUCT ps;
    if (HDC dc = BeginPaint(window, &ps)) FillSolid(dc, ps.rcPaint, self->colors[NBC_PAGE]);
    EndPaint(window, &ps);
    return 0;
}

namespace {

int PageButtonBitmap(NotebookInstance* self, HWND button) {
    const bool next = GetDlgCtrlID(button) == kNextPageButton;
    // The pressed face needs the capture as well as the state bit, so a button that has lost the
    // mouse does not look held.
    const bool held = (self->stateBits & (next ? kNextButtonDown : kPrevButtonDown)) && GetCapture() == button;
    const int id = next ? (held ? TARN_IDB_PAGE_NEXT_PRESSED : TARN_IDB_PAGE_NEXT)
                        : (held ? TARN_IDB_PAGE_PREVIOUS_PRESSED : TARN_IDB_PAGE_PREVIOUS);
    // Each face has its disabled twin at the same fixed distance in the resource numbers.
    return IsWindowEnabled(button) ? id : id + TARN_IDB_PAGE_DISABLED;
}

// The face is stretched into the frame, one column less than the bitmap is wide.
void DrawButtonFace(HDC dc, const RECT& r, HBITMAP bitmap) {
    BITMAP info{};
    if (!bitmap || !GetObjectA(bitmap, sizeof info, &info)) return;
    tarn::gdi::MemoryDC source(dc);
    if (!source.get()) return;
    // Takes the shared bitmap out again at the end of the scope, before the source context goes;
    // otherwise the next button could not select it.
    Selected face(source.get(), bitmap);
    StretchBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, source.get(), 0, 0, info.bmWidth - 1,
               info.bmHeight, SRCCOPY);
}

// 8000 up, 8001 down, 8002 left, 8003 right.
constexpr int kScrollIcons[4] = {TARN_IDI_SCROLL_UP, TARN_IDI_SCROLL_DOWN, TARN_IDI_SCROLL_LEFT, TARN_IDI_SCROLL_RIGHT};

}  // namespace

LRESULT PaintPageButton(NotebookInstance* self, HWND button) {
    PAINTSTRUCT ps;
    if (HDC dc = BeginPaint(button, &ps)) {
        RECT r;
        GetClientRect(button, &r);
        FrameColor(dc, r, self->colors[NBC_OUTLINE]);
        // Keeps the face inside the one-pixel frame drawn just before.
        InflateRect(&r, -1, -1);
        DrawButtonFace(dc, r, reinterpret_cast<HBITMAP>(g_notebookBitmapCache.Bitmap(PageButtonBitmap(self, button))));
    }
    EndPaint(button, &ps);
    return 0;
}

LRESULT PaintScrollTab(NotebookInstance* self, HWND tab) {
    PAINTSTRUCT ps;
    if (HDC dc = BeginPaint(tab, &ps)) {
        RECT r;
        GetClientRect(tab, &r);
        const int id = GetDlgCtrlID(tab);
        const bool vertical = id <= kScrollTabVerticalForward;
        // The vertical pair serves the major row when that row is on the left or right, the
        // horizontal pair when it is at the top or bottom. Button 8002 with major tabs on the left
        // gives false == true, so the minor colour.
        FillSolid(dc, r, self->colors[vertical == nb::MajorSideways(self->style) ? NBC_MAJORTAB : NBC_MINORTAB]);
        FrameColor(dc, r, self->colors[NBC_OUTLINE]);
        const int z = self->metrics.scrollTabSize;
        // With z = 20, across is 14 / 2 = 7, made even to 6, and along is 10 / 2 = 5.
        const int across = ((z - 6) / 2) & ~1, along = (z - 10) / 2;
        // The identifier picks the arrow: 8002 - 8000 = 2 is the left one. A disabled button uses
        // the icon at a fixed offset from it.
        const int icon = kScrollIcons[(id - kScrollTabVerticalBack) & 3] + (IsWindowEnabled(tab) ? 0 : TARN_IDI_SCROLL_DISABLED);
        if (HICON h = NotebookIcon(icon)) DrawIcon(dc, vertical ? across : along, vertical ? along : across, h);
    }
    EndPaint(tab, &ps);
    return 0;
}
