// Drawing the pieces every container view shares: multi-line texts of records, titles and cells,
// icons from the icon cache and bitmaps, the selection fill, the cursor and target frames and the
// in-use hatch. Window-side; what to draw where comes from the views, how it looks is decided here.
// Every piece saves and restores the device context; one that cannot be saved is not drawn.
#pragma once
#include <windows.h>

#include <cstdint>

#include "container/icon_cache.h"
#include "container/text_layout.h"

// What drawing a piece needs from its container.
struct ItemPainter {
    COLORREF textColor;
    COLORREF backColor;
    COLORREF selTextColor;
    COLORREF selBackColor;
    HFONT font;  // 0: the device context's font
    tarn::container::FontMetrics metrics;
};

// An image to draw: a cache entry (an icon) or a bitmap; neither draws nothing.
struct ItemImage {
    const tarn::container::IconCacheEntry* entry;
    HBITMAP bitmap;
};

// A record's or title's text in `rect`, clipped, whole lines only; align kAlignLeft, kAlignCenter
// or kAlignRight. Selected records are drawn on the selection fill.
void DrawItemText(HDC dc, const ItemPainter& painter, const char* text, uint32_t recordFlags,
                  const RECT& rect, int32_t align);
// A detail cell's text laid out in `content`; a selected record fills the whole `cell`.
void DrawCellText(HDC dc, const ItemPainter& painter, const char* text, uint32_t recordFlags,
                  const RECT& content, const RECT& cell, int32_t align);

// A record's icon at the top-left of `rect`, or its bitmap stretched into it, with the selection
// fill or outlines and the in-use hatch around it.
void DrawItemImage(HDC dc, const ItemPainter& painter, ItemImage image, uint32_t recordFlags, const RECT& rect);
// A handle cell: the image at the top-left of (icon) or stretched into (bitmap) `content`; the
// hatch shows in the emphasis column only.
void DrawCellImage(HDC dc, const ItemPainter& painter, ItemImage image, uint32_t recordFlags,
                   const RECT& content, const RECT& cell, bool isEmphasisColumn);
// One cache entry at (x, y): its stretched images, or the icon itself at the system size.
void DrawCacheEntry(HDC dc, const tarn::container::IconCacheEntry& entry, int x, int y);

// How the cursor frame is drawn in the current situation.
struct CursorFrameMode {
    bool show;       // false erases it
    bool hasFocus;   // the container has the keyboard focus
    bool detail;     // the detail view (selected rows take other colours)
    bool ownerDraw;  // CTV_OWNERDRAW
};
void DrawCursorFrame(HDC dc, const ItemPainter& painter, uint32_t recordFlags, const RECT& rect,
                     CursorFrameMode mode);
// A solid frame for a target record, else a dotted one for a cursored record, in colour 7.
void DrawTargetFrame(HDC dc, uint32_t recordFlags, const RECT& rect);
// The frames of a record where the views draw its cursor frame: the cursor frame, then the solid
// target frame of a CTE_TARGET record on the same rectangle.
void DrawRecordFrames(HDC dc, const ItemPainter& painter, uint32_t recordFlags, const RECT& rect,
                      CursorFrameMode mode);
// 45-degree lines 4 pixels apart over the rectangle, with the current pen.
void DrawInUseHatch(HDC dc, int left, int top, int right, int bottom);

// ---- font widths and icon images ----

// The advance widths of the font selected into `dc`; `exact` is false when GDI might measure a
// line otherwise (kerning pairs, a double-byte character set).
void ReadAdvanceTable(HDC dc, tarn::container::AdvanceTable& table);

// Measures lines with GDI (the font must be selected into the device context).
class GdiLineMeasurer final : public tarn::container::LineMeasurer {
public:
    explicit GdiLineMeasurer(HDC dc) : dc_(dc) {}
    int32_t LineWidth(const char* line, size_t length) override;

private:
    HDC dc_;
};

// Measures lines from an advance table, and through GDI when the table is not exact.
class TableLineMeasurer final : public tarn::container::LineMeasurer {
public:
    TableLineMeasurer(const tarn::container::AdvanceTable& table, HDC dc) : table_(table), gdi_(dc) {}
    int32_t LineWidth(const char* line, size_t length) override;

private:
    const tarn::container::AdvanceTable& table_;
    GdiLineMeasurer gdi_;
};

// Stretches icon images for the icon caches, compatible with `dc` (the container's). The two
// memory contexts it stretches through are made at its first entry and kept for its lifetime.
class GdiIconBitmapMaker final : public tarn::container::IconBitmapMaker {
public:
    explicit GdiIconBitmapMaker(HDC dc) : dc_(dc) {}
    ~GdiIconBitmapMaker();
    GdiIconBitmapMaker(const GdiIconBitmapMaker&) = delete;
    GdiIconBitmapMaker& operator=(const GdiIconBitmapMaker&) = delete;
    void MakeBitmaps(void* icon, int32_t& cx, int32_t& cy, void*& mask, void*& color) override;
    void DeleteBitmap(void* bitmap) override;

private:
    bool HaveMemoryDCs();
    HBITMAP StretchedCopy(HBITMAP source, int width, int height, int mode);

    HDC dc_;
    HDC from_ = nullptr;
    HDC to_ = nullptr;
};
