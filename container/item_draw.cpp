// The shared drawing pieces of the container's views.
#include "container/item_draw.h"

#include <cstring>

#include "container/record_store.h"
#include "frame/gdi_objects.h"

namespace cs = tarn::container;
namespace gdi = tarn::gdi;

namespace {

// Serves both frames of DrawTargetFrame, the solid and the dotted one, whatever colours the
// painter holds.
constexpr COLORREF kTargetFrameColour = RGB(7, 0, 0);

bool HasFlag(uint32_t flags, uint32_t bit) { return (flags & bit) != 0; }

// A 1-pixel outline with no fill.
void Outline(HDC dc, const RECT& rect, int style, COLORREF colour) {
    // Declared before the guard that selects it, so it is destroyed after that guard; GDI does not
    // delete a pen that is still selected into a context.
    gdi::Owned<HPEN> pen(CreatePen(style, 1, colour));
    if (!pen) return;
    gdi::Selected usePen(dc, pen.get());
    gdi::Selected noFill(dc, GetStockObject(NULL_BRUSH));
    // Rectangle leaves out the right and bottom coordinates: a rect from 10 to 20 gets its outline
    // on pixels 10 to 19, just inside the bounds.
    Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
}

// An empty line and a failed measurement both give 0, so callers cannot tell the two apart.
int32_t GdiWidth(HDC dc, const char* line, size_t length) {
    SIZE size{};
    if (length == 0 || !GetTextExtentPointA(dc, line, static_cast<int>(length), &size)) return 0;
    return size.cx;
}

// The lines of `text` in `layout`, each aligned, while whole lines fit; clipped to `clip`.
void DrawLines(HDC dc, const ItemPainter& painter, const char* text, const RECT& layout,
               const RECT& clip, int32_t align, UINT options) {
    gdi::Selected font(dc, painter.font);
    const int32_t lineHeight = painter.metrics.lineHeight;
    int32_t top = layout.top;
    cs::TextLine line;
    // The height is tested before NextLine takes a line. With a line height of 16 and a layout
    // from 0 to 40, lines start at 0 and 16; a third would end at 48, so the loop stops. A layout
    // lower than one line shows no text.
    for (const char* cursor = text; top + lineHeight <= layout.bottom && cs::NextLine(cursor, line);
         top += lineHeight) {
        // Left-aligned text starts at the layout's left edge whatever its width, so the GDI call
        // is saved there.
        const int32_t width = align == cs::kAlignLeft ? 0 : GdiWidth(dc, line.start, line.length);
        const int32_t x = cs::AlignedLineLeft(layout.left, layout.right, width, align);
        ExtTextOutA(dc, x, top, options, &clip, line.start, static_cast<UINT>(line.length), nullptr);
    }
}

// The hatch takes the selected text colour on a selected record, the text colour otherwise.
void HatchWithPen(HDC dc, const ItemPainter& painter, uint32_t flags, int l, int t, int r, int b) {
    gdi::Owned<HPEN> pen(CreatePen(PS_SOLID, 1,
                                   HasFlag(flags, kRecordSelected) ? painter.selTextColor : painter.textColor));
    if (!pen) return;
    gdi::Selected usePen(dc, pen.get());
    DrawInUseHatch(dc, l, t, r, b);
}

// The whole bitmap stretched into the rectangle; a handle GDI cannot read draws nothing.
void StretchBitmap(HDC dc, HBITMAP bitmap, int x, int y, int width, int height) {
    BITMAP info{};
    if (!GetObjectA(bitmap, sizeof info, &info)) return;
    gdi::MemoryDC memory(dc);
    if (!memory.get()) return;
    // Declared after the memory context, so this guard ends first, while the context still exists.
    gdi::Selected source(memory.get(), bitmap);
    // COLORONCOLOR drops surplus rows and columns when shrinking; the default mode would combine
    // them with AND and darken a colour picture. The mode stays set on `dc`, which is why
    // DrawItemImage and DrawCellImage save its state first.
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, x, y, width, height, memory.get(), 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
}

// A cache entry wins over a bitmap and is drawn from the top left corner at its own size, ignoring
// the right and bottom of `rect`. A bitmap is stretched to fill it; with a top of 20, a bottom of
// 52 and an inset of 1 it starts at 21 and is 31 high, so the bottom edge stays put. With neither,
// nothing is drawn.
void DrawImageAt(HDC dc, ItemImage image, const RECT& rect, int bitmapTopInset) {
    if (image.entry) {
        DrawCacheEntry(dc, *image.entry, rect.left, rect.top);
    } else if (image.bitmap) {
        StretchBitmap(dc, image.bitmap, rect.left, rect.top + bitmapTopInset, rect.right - rect.left,
                      rect.bottom - rect.top - bitmapTopInset);
    }
}

int BitmapHeight(HBITMAP bitmap) {
    BITMAP info{};
    return GetObjectA(bitmap, sizeof info, &info) ? info.bmHeight : 0;
}

int BitmapWidth(HBITMAP bitmap) {
    BITMAP info{};
    return GetObjectA(bitmap, sizeof info, &info) ? info.bmWidth : 0;
}

}  // namespace

// ---- texts ----

void DrawItemText(HDC dc, const ItemPainter& painter, const char* text, uint32_t recordFlags,
                  const RECT& rect, int32_t align) {
    // Empty text returns before the selection background is filled, so a selected record without
    // text shows no bar here, unlike in DrawCellText.
    if (HasFlag(recordFlags, kRecordFiltered) || !text || !*text) return;
    gdi::SavedState saved(dc);
    if (!saved) return;
    UINT options = ETO_CLIPPED;
    if (HasFlag(recordFlags, kRecordSelected)) {
        SetTextColor(dc, painter.selTextColor);
        SetBkColor(dc, painter.selBackColor);
        SetBkMode(dc, OPAQUE);
        // Opaque text paints only the background behind its own characters; this fill covers the
        // rest of the rectangle.
        gdi::FillSolid(dc, rect, painter.selBackColor);
    } else {
        SetTextColor(dc, painter.textColor);
        SetBkMode(dc, TRANSPARENT);
    }
    DrawLines(dc, painter, text, rect, rect, align, options);
}

void DrawCellText(HDC dc, const ItemPainter& painter, const char* text, uint32_t recordFlags,
                  const RECT& content, const RECT& cell, int32_t align) {
    if (HasFlag(recordFlags, kRecordFiltered)) return;
    gdi::SavedState saved(dc);
    if (!saved) return;
    SetROP2(dc, R2_COPYPEN);
    SetBkMode(dc, TRANSPARENT);
    const bool selected = HasFlag(recordFlags, kRecordSelected);
    // Filled before the text is tested, so that an empty cell of a selected record is highlighted
    // too. The fill covers the whole cell, while the text is laid out and clipped in the narrower
    // `content`.
    if (selected) gdi::FillSolid(dc, cell, painter.selBackColor);
    if (!text || !*text) return;
    SetTextColor(dc, selected ? painter.selTextColor : painter.textColor);
    DrawLines(dc, painter, text, content, content, align, ETO_CLIPPED);
}

// ---- images ----

void DrawItemImage(HDC dc, const ItemPainter& painter, ItemImage image, uint32_t recordFlags, const RECT& rect) {
    if (HasFlag(recordFlags, kRecordFiltered)) return;
    gdi::SavedState saved(dc);
    if (!saved) return;
    // The margin is 2 pixels except 1 at the top, where the bitmap's own inset of 1 makes up the
    // difference. For a rect of 10, 10, 42, 42 this gives 8, 9, 44, 44; a bitmap then covers x 10
    // to 41 and y 11 to 41, and the two nested outlines below exactly fill the band around it.
    const RECT emphasis{rect.left - 2, rect.top - 1, rect.right + 2, rect.bottom + 2};
    if (HasFlag(recordFlags, kRecordSelected)) {
        // An icon's transparent parts let the filled box show through. A bitmap is copied opaquely
        // and would hide the fill, so it gets a frame 2 pixels thick instead.
        if (image.entry) {
            gdi::FillSolid(dc, emphasis, painter.selBackColor);
        } else if (image.bitmap) {
            Outline(dc, emphasis, PS_SOLID, painter.selBackColor);
            const RECT inner{emphasis.left + 1, emphasis.top + 1, emphasis.right - 1, emphasis.bottom - 1};
            Outline(dc, inner, PS_SOLID, painter.selBackColor);
        }
    }
    // The hatch goes over the selection fill and under the image; drawn earlier, it would be lost
    // beneath the fill.
    if (HasFlag(recordFlags, kRecordInUse))
        HatchWithPen(dc, painter, recordFlags, emphasis.left, emphasis.top, emphasis.right, emphasis.bottom);
    DrawImageAt(dc, image, rect, 1);
}

void DrawCellImage(HDC dc, const ItemPainter& painter, ItemImage image, uint32_t recordFlags,
                   const RECT& content, const RECT& cell, bool isEmphasisColumn) {
    if (HasFlag(recordFlags, kRecordFiltered)) return;
    gdi::SavedState saved(dc);
    if (!saved) return;
    if (HasFlag(recordFlags, kRecordSelected)) gdi::FillSolid(dc, cell, painter.selBackColor);
    // Other image columns of an in-use record stay unhatched. The hatch keeps 1 pixel away from
    // the cell's top and bottom, so a cell from 40 to 58 is hatched from 41 to 57.
    if (HasFlag(recordFlags, kRecordInUse) && isEmphasisColumn)
        HatchWithPen(dc, painter, recordFlags, cell.left, cell.top + 1, cell.right, cell.bottom - 1);
    DrawImageAt(dc, image, content, 0);
}

void DrawCacheEntry(HDC dc, const cs::IconCacheEntry& entry, int x, int y) {
    HICON icon = static_cast<HICON>(entry.icon);
    // MakeBitmaps gives no mask when the wanted size is the system's, or when it fails. DrawIcon
    // always draws at the system size, so it suits the first case and is the fallback for the
    // second.
    if (!entry.mask) {
        DrawIcon(dc, x, y, icon);
        return;
    }
    gdi::MemoryDC memory(dc);
    if (!memory.get()) {
        DrawIcon(dc, x, y, icon);
        return;
    }
    SetStretchBltMode(dc, COLORONCOLOR);
    const int cx = entry.cx, cy = entry.cy;
    {
        gdi::Selected mask(memory.get(), entry.mask);
        // The AND step must come first: it blackens the icon's shape and keeps the background
        // where the mask is white. The XOR step then puts the image into the blackened area.
        StretchBlt(dc, x, y, cx, cy, memory.get(), 0, 0, cx, cy, SRCAND);
        // A monochrome icon keeps its image in the mask's lower half.
        if (!entry.color) StretchBlt(dc, x, y, cx, cy, memory.get(), 0, cy, cx, cy, SRCINVERT);
    }
    if (entry.color) {
        gdi::Selected color(memory.get(), entry.color);
        StretchBlt(dc, x, y, cx, cy, memory.get(), 0, 0, cx, cy, SRCINVERT);
    }
}

// ---- frames and hatch ----

void DrawCursorFrame(HDC dc, const ItemPainter& painter, uint32_t recordFlags, const RECT& rect,
                     CursorFrameMode mode) {
    if (HasFlag(recordFlags, kRecordFiltered)) return;
    // Only showing depends on the focus and on owner drawing. Erasing goes ahead regardless, so a
    // frame can still be removed once the focus has gone.
    if (mode.show && (!mode.hasFocus || (mode.detail && mode.ownerDraw))) return;
    gdi::SavedState saved(dc);
    if (!saved) return;
    const bool selectedRow = mode.detail && HasFlag(recordFlags, kRecordSelected);
    SetBkMode(dc, TRANSPARENT);
    // Erasing uses a solid line in the colour of the surface beneath, which is the selection
    // colour on a selected detail row, so it covers every dot wherever the dotted pattern began.
    if (mode.show)
        Outline(dc, rect, PS_DOT, selectedRow ? painter.selTextColor : painter.selBackColor);
    else
        Outline(dc, rect, PS_SOLID, selectedRow ? painter.selBackColor : painter.backColor);
}

void DrawTargetFrame(HDC dc, uint32_t recordFlags, const RECT& rect) {
    const bool target = HasFlag(recordFlags, kRecordTarget);
    // The target state wins when both flags are set: a solid frame for the target, a dotted one
    // for a record that is merely cursored.
    if (!target && !HasFlag(recordFlags, kRecordCursored)) return;
    gdi::SavedState saved(dc);
    if (!saved) return;
    SetBkMode(dc, TRANSPARENT);
    Outline(dc, rect, target ? PS_SOLID : PS_DOT, kTargetFrameColour);
}

void DrawRecordFrames(HDC dc, const ItemPainter& painter, uint32_t recordFlags, const RECT& rect,
                      CursorFrameMode mode) {
    if (HasFlag(recordFlags, kRecordFiltered)) return;
    DrawCursorFrame(dc, painter, recordFlags, rect, mode);
    // DrawTargetFrame would also frame a merely cursored record, hence the test; the cursor is
    // left to DrawCursorFrame, where `mode` decides. Coming last, the solid target frame covers a
    // cursor frame on the same rectangle.
    if (HasFlag(recordFlags, kRecordTarget)) DrawTargetFrame(dc, kRecordTarget, rect);
}

// Draws with whatever pen the caller has selected; HatchWithPen selects one first.
void DrawInUseHatch(HDC dc, int left, int top, int right, int bottom) {
    const int32_t count = cs::HatchLineCount(left, top, right, bottom);
    for (int32_t n = 0; n < count; ++n) {
        const cs::HatchLine line = cs::HatchLineAt(left, top, right, bottom, n);
        MoveToEx(dc, line.x0, line.y0, nullptr);
        LineTo(dc, line.x1, line.y1);
    }
}

// ---- font widths ----

void ReadAdvanceTable(HDC dc, cs::AdvanceTable& table) {
    // Cleared first, so that an early return leaves no widths from a previous font.
    table = cs::AdvanceTable{};
    INT widths[256];
    if (!GetCharWidth32A(dc, 0, 255, widths)) return;
    for (int i = 0; i < 256; ++i) table.advance[i] = widths[i];
    // GDI adds the font's overhang to every measured line; take it from GDI itself.
    table.overhang = GdiWidth(dc, "0", 1) - widths['0'];
    const UINT charset = static_cast<UINT>(GetTextCharset(dc));
    const bool doubleByte = charset == SHIFTJIS_CHARSET || charset == HANGEUL_CHARSET ||
                            charset == JOHAB_CHARSET || charset == GB2312_CHARSET ||
                            charset == CHINESEBIG5_CHARSET || GetSystemMetrics(SM_DBCSENABLED);
    // In these character sets a character may take two bytes, so a sum over single bytes cannot be
    // relied on; the exactness check is skipped.
    if (doubleByte) return;
    // The extent GDI reports does not apply the font's kerning pairs; should a GDI kern, the sums
    // would differ on a line of kerned pairs and every single-byte character, and GDI measures.
    char probe[300] = "AVAWATTaToTrYoYaLTLVP.F,Te";
    size_t length = std::strlen(probe);
    for (int c = 32; c < 256; ++c)
        if (c != 127) probe[length++] = static_cast<char>(c);
    table.exact = true;
    // A difference of a single pixel makes the table inexact, and TableLineMeasurer then asks GDI
    // for each line.
    table.exact = cs::TableLineWidth(table, probe, length) == GdiWidth(dc, probe, length);
}

int32_t GdiLineMeasurer::LineWidth(const char* line, size_t length) { return GdiWidth(dc_, line, length); }

int32_t TableLineMeasurer::LineWidth(const char* line, size_t length) {
    if (!table_.exact) return gdi_.LineWidth(line, length);
    return cs::TableLineWidth(table_, line, length);
}

// ---- icon images ----

void GdiIconBitmapMaker::MakeBitmaps(void* icon, int32_t& cx, int32_t& cy, void*& mask, void*& color) {
    // Null results mean that no stretched bitmaps exist; every early return below relies on this.
    mask = color = nullptr;
    ICONINFO info{};
    if (!GetIconInfo(static_cast<HICON>(icon), &info)) return;
    // Both images belong to the caller of GetIconInfo.
    gdi::Owned<HBITMAP> sourceMask(info.hbmMask), sourceColor(info.hbmColor);
    const bool isIcon = info.fIcon != FALSE;
    const int systemCx = GetSystemMetrics(isIcon ? SM_CXICON : SM_CXCURSOR);
    const int systemCy = GetSystemMetrics(isIcon ? SM_CYICON : SM_CYCURSOR);
    // A size of 0 asks for the icon's own and is written back to the caller, even when no bitmaps
    // are made afterwards.
    if (cx == 0) cx = sourceColor ? BitmapWidth(sourceColor.get()) : BitmapWidth(sourceMask.get());
    // Without a colour bitmap the mask holds two images, one above the other, so a mask 64 high
    // means an icon 32 high.
    if (cy == 0) cy = sourceColor ? BitmapHeight(sourceColor.get()) : BitmapHeight(sourceMask.get()) / 2;
    if ((cx == systemCx && cy == systemCy) || !sourceMask) return;
    if (sourceColor) {
        HBITMAP stretchedMask = StretchedCopy(sourceMask.get(), cx, cy, COLORONCOLOR);
        HBITMAP stretchedColor = StretchedCopy(sourceColor.get(), cx, cy, COLORONCOLOR);
        // Both copies or neither: a mask handed out without its colour bitmap would be taken for a
        // monochrome icon by DrawCacheEntry. The caller owns what is returned and frees it through
        // DeleteBitmap.
        if (stretchedMask && stretchedColor) {
            mask = stretchedMask;
            color = stretchedColor;
            return;
        }
        if (stretchedMask) DeleteObject(stretchedMask);
        if (stretchedColor) DeleteObject(stretchedColor);
        return;
    }
    // Both halves are stretched together. For a `cy` of 16 the copy is 32 high and its image half
    // starts at row 16, where DrawCacheEntry reads it.
    mask = StretchedCopy(sourceMask.get(), cx, 2 * cy, BLACKONWHITE);
}

void GdiIconBitmapMaker::DeleteBitmap(void* bitmap) { DeleteObject(static_cast<HBITMAP>(bitmap)); }

// Deletes just the two contexts made in HaveMemoryDCs; `dc_` is not released here.
GdiIconBitmapMaker::~GdiIconBitmapMaker() {
    if (from_) DeleteDC(from_);
    if (to_) DeleteDC(to_);
}

bool GdiIconBitmapMaker::HaveMemoryDCs() {
    // Made on first need and kept for later copies. One that could not be made stays null and is
    // tried again on the next call.
    if (!from_) from_ = CreateCompatibleDC(dc_);
    if (!to_) to_ = CreateCompatibleDC(dc_);
    return from_ && to_;
}

// A copy of `source` of (width, height) compatible with the container's context; a dimension of 0
// keeps the source's. 0 when a bitmap or memory context cannot be made.
HBITMAP GdiIconBitmapMaker::StretchedCopy(HBITMAP source, int width, int height, int mode) {
    BITMAP info{};
    if (!GetObjectA(source, sizeof info, &info) || !HaveMemoryDCs()) return nullptr;
    if (width == 0) width = info.bmWidth;
    if (height == 0) height = info.bmHeight;
    // Made from `dc_`, not from `to_`: a new memory context holds a monochrome bitmap, and a
    // bitmap compatible with it would lose the colours.
    HBITMAP copy = CreateCompatibleBitmap(dc_, width, height);
    if (!copy) return nullptr;
    {
        // The scope ends both selections before the copy is returned, because a bitmap can be
        // selected into only one context at a time and cannot be deleted while selected.
        gdi::Selected in(from_, source);
        gdi::Selected out(to_, copy);
        SetStretchBltMode(to_, mode);
        StretchBlt(to_, 0, 0, width, height, from_, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
    }
    return copy;
}
