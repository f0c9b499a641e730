// Wine tests of the container's drawing pieces, drawn into a memory bitmap and read back pixel by
// pixel: text widths against GDI over several fonts, the selection fill, cursor and target frames,
// the hatch, icons from the cache at the system size and stretched, monochrome icons against the
// system's own drawing, stretched bitmaps, and GDI objects balanced over many cycles.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "container/item_draw.h"
#include "frame/gdi_objects.h"
#include "tarnlib.h"
#include "tests/support/test_window.h"

namespace cs = tarn::container;
namespace gdi = tarn::gdi;

namespace {

// The paper differs from all four painter colours, kBack included. A pixel erased to the
// background can thus be told from one that was not touched.
constexpr COLORREF kPaper = RGB(200, 200, 200);
constexpr COLORREF kText = RGB(0, 0, 128);
constexpr COLORREF kBack = RGB(255, 255, 255);
constexpr COLORREF kSelText = RGB(255, 255, 0);
constexpr COLORREF kSelBack = RGB(0, 128, 0);

// A 32-bit top-down DIB selected into a memory context, filled with kPaper.
class Canvas {
public:
    Canvas(int width, int height) : width_(width), height_(height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        // The negative height puts row 0 at the top of the bitmap. Rows of 32-bit pixels need no
        // padding, so At can index bits_ by y * width_ + x.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
        old_ = SelectObject(dc_, bitmap_);
        Clear();
    }
    ~Canvas() {
        // A bitmap cannot be deleted while it is selected into a context, so the one the context
        // came with goes back in first.
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    HDC dc() const { return dc_; }
    void Clear(COLORREF colour = kPaper) {
        RECT all{0, 0, width_, height_};
        gdi::Owned<HBRUSH> brush(CreateSolidBrush(colour));
        FillRect(dc_, &all, brush.get());
    }
    COLORREF At(int x, int y) const {
        // GDI may hold drawing calls back in a batch; without the flush the bits could be read
        // before the drawing has reached them.
        GdiFlush();
        const uint32_t p = bits_[y * width_ + x];
        // The DIB stores a pixel as 0x00RRGGBB while a COLORREF is 0x00BBGGRR, so the channels are
        // rebuilt one by one. kText, RGB(0, 0, 128), is stored as 0x00000080 and comes back with
        // 128 as its blue.
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    // Pixels of `colour` inside the rectangle.
    int Count(const RECT& r, COLORREF colour) const {
        // Right and bottom are exclusive, as in GDI. Nothing is clipped here, so the rectangle
        // must lie inside the canvas.
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) n += At(x, y) == colour;
        return n;
    }
    bool Same(const Canvas& other) const {
        // Both canvases must have the same size, since only this one's dimensions bound the
        // comparison. It compares whole 32-bit values, including the top byte that At ignores.
        GdiFlush();
        return std::equal(bits_, bits_ + width_ * height_, other.bits_);
    }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_, height_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
    uint32_t* bits_ = nullptr;
};

ItemPainter Painter(HDC dc, HFONT font = nullptr) {
    ItemPainter painter{kText, kBack, kSelText, kSelBack, font, {}};
    // The metrics are read from the context, so the font must be selected before GetTextMetricsA
    // and stay selected until it returns.
    gdi::Selected selected(dc, font);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    // tmHeight is already ascent plus descent, so the last value exceeds it by just the external
    // leading. The tests use that sum, lineHeight, to build boxes that hold exactly one line.
    painter.metrics = cs::FontMetrics{tm.tmAveCharWidth, tm.tmHeight,
                                      tm.tmAscent + tm.tmDescent + tm.tmExternalLeading};
    return painter;
}

// ---- widths ----

struct FontCase {
    const char* name;
    HFONT font;  // owned by the table below
};

std::vector<FontCase> Fonts() {
    auto make = [](const char* face, int height, int weight, bool italic) {
        // The heights passed in are negative, which asks GDI for a character height; a positive
        // value would mean the cell height, internal leading included.
        return CreateFontA(height, 0, 0, 0, weight, italic, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face);
    };
    return {
        {"system", static_cast<HFONT>(GetStockObject(SYSTEM_FONT))},
        {"gui", static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))},
        {"Tahoma 13", make("Tahoma", -13, FW_NORMAL, false)},
        {"Tahoma 24", make("Tahoma", -24, FW_NORMAL, false)},
        {"Tahoma bold", make("Tahoma", -13, FW_BOLD, false)},
        {"Tahoma italic", make("Tahoma", -13, FW_NORMAL, true)},
        {"DejaVu Sans 15", make("DejaVu Sans", -15, FW_NORMAL, false)},
        {"Courier bold italic", make("Courier New", -16, FW_BOLD, true)},
    };
}

TEST(TextWidths, TableAndGdiMeasureAlike) {
    Canvas canvas(8, 8);
    std::string printable;
    for (int c = 32; c < 256; ++c)
        if (c != 127) printable += static_cast<char>(c);
    // Besides the full character set, these hold letter pairs that fonts like to kern, both kinds
    // of line break, a lone carriage return at the end and empty lines in front of text.
    const std::vector<std::string> texts = {
        printable, "Ab", "AVAWAT Ta To Yo LT", "line one\r\nsecond line, longer\nthird", "x\r", "\n\nW",
    };
    for (const FontCase& f : Fonts()) {
        SCOPED_TRACE(f.name);
        ASSERT_NE(f.font, nullptr);
        // The font has to be selected before the table is read: the table, both measurers and the
        // direct GDI calls below all take their widths from this one context.
        gdi::Selected font(canvas.dc(), f.font);
        cs::AdvanceTable table;
        ReadAdvanceTable(canvas.dc(), table);
        const ItemPainter painter = Painter(canvas.dc(), f.font);
        TableLineMeasurer fast(table, canvas.dc());
        GdiLineMeasurer slow(canvas.dc());
        for (int c = 32; c < 256; ++c) {
            // Codes from 128 up become negative where char is signed, so this loop also checks
            // that the table is indexed correctly for them.
            const char one = static_cast<char>(c);
            SIZE size{};
            GetTextExtentPointA(canvas.dc(), &one, 1, &size);
            EXPECT_EQ(fast.LineWidth(&one, 1), size.cx) << "character " << c;
        }
        for (const std::string& text : texts) {
            cs::TextSize a{}, b{};
            // Both runs share MeasureText and the metrics; only the source of the line widths
            // differs, so a mismatch points to the table measurer.
            cs::MeasureText(text.c_str(), 0, 0, painter.metrics, fast, a);
            cs::MeasureText(text.c_str(), 0, 0, painter.metrics, slow, b);
            EXPECT_EQ(a.width, b.width) << text;
            EXPECT_EQ(a.height, b.height) << text;
        }
        // A line past the width cap is measured at the cap by both.
        const std::string wide(cs::kMaxWidthInChars + 10, 'W');
        cs::TextSize a{}, b{};
        cs::MeasureText(wide.c_str(), 0, 0, painter.metrics, fast, a);
        cs::MeasureText(wide.c_str(), 0, 0, painter.metrics, slow, b);
        // A W is wider than the average character, so ten more of them than the cap allows are
        // sure to pass it. The expected width is then the cap itself and not the text's extent.
        EXPECT_EQ(a.width, painter.metrics.avgCharWidth * cs::kMaxWidthInChars);
        EXPECT_EQ(a.width, b.width);
        EXPECT_TRUE(table.exact) << "a single-byte font is measured from its table";
    }
    for (const FontCase& f : Fonts())
        if (std::string(f.name) != "system" && std::string(f.name) != "gui") DeleteObject(f.font);
}

// ---- texts ----

TEST(ItemText, SelectedTextOnTheSelectionFill) {
    Canvas canvas(120, 40);
    const ItemPainter painter = Painter(canvas.dc());
    const RECT rect{10, 5, 110, 5 + painter.metrics.lineHeight};
    const int area = (rect.right - rect.left) * (rect.bottom - rect.top);
    DrawItemText(canvas.dc(), painter, "Wide", CTE_SELECTED, rect, cs::kAlignLeft);
    EXPECT_EQ(canvas.Count(rect, kPaper), 0);
    // The letters cover far less than half of the box, so the fill must account for most of it,
    // while the zero paper count above shows that no gap was left.
    EXPECT_GT(canvas.Count(rect, kSelBack), area / 2);
    EXPECT_GT(canvas.Count(rect, kSelText), 10);
    // The box spans x 10 to 109, so 9 and 110 are the first columns outside it on either side.
    EXPECT_EQ(canvas.At(9, 5), kPaper);
    EXPECT_EQ(canvas.At(110, 5), kPaper);

    canvas.Clear();
    DrawItemText(canvas.dc(), painter, "Wide", 0, rect, cs::kAlignLeft);
    EXPECT_GT(canvas.Count(rect, kText), 10);
    EXPECT_EQ(canvas.Count(rect, kSelBack), 0);
    EXPECT_GT(canvas.Count(rect, kPaper), area / 2) << "an unselected text keeps the background";
    canvas.Clear();
    // Filtered wins over selected: not even the fill is drawn, and all 4800 pixels keep the paper.
    DrawItemText(canvas.dc(), painter, "Wide", CTE_FILTERED | CTE_SELECTED, rect, cs::kAlignLeft);
    EXPECT_EQ(canvas.Count(RECT{0, 0, 120, 40}, kPaper), 120 * 40);
}

TEST(ItemText, AlignmentAndWholeLines) {
    Canvas left(200, 60), other(200, 60);
    const ItemPainter painter = Painter(left.dc());
    const char* wide = "A line far wider than its box";
    const RECT narrow{10, 5, 60, 5 + painter.metrics.lineHeight};
    // The box is 50 pixels wide and the line much longer. Plain right alignment would begin it
    // left of the box and show its tail, so equal pictures prove that the start is held at the
    // left edge.
    DrawItemText(left.dc(), painter, wide, 0, narrow, cs::kAlignLeft);
    DrawItemText(other.dc(), painter, wide, 0, narrow, cs::kAlignRight);
    EXPECT_TRUE(left.Same(other)) << "a right-aligned line wider than its box starts at the left edge";

    // Right alignment of a short line: its last ink lies just left of the box's right edge.
    other.Clear();
    const RECT box{10, 5, 190, 5 + painter.metrics.lineHeight};
    DrawItemText(other.dc(), painter, "Hi", 0, box, cs::kAlignRight);
    // "Hi" needs fewer than 40 pixels, so all its ink must fall in the last 40 columns of the box,
    // from 150 to 189.
    EXPECT_EQ(other.Count(RECT{10, 5, 150, box.bottom}, kText), 0);
    EXPECT_GT(other.Count(RECT{150, 5, 190, box.bottom}, kText), 0);

    // A first line taller than the box draws nothing; two lines in a box of one and a half draw one.
    other.Clear();
    DrawItemText(other.dc(), painter, "Tall", CTE_SELECTED, RECT{10, 5, 190, 5 + painter.metrics.lineHeight - 1}, cs::kAlignLeft);
    // The selected colour is counted because the text was drawn with CTE_SELECTED; looking for
    // kText would find nothing even if the line had been drawn.
    EXPECT_EQ(other.Count(RECT{10, 5, 190, 60}, kSelText), 0);
    other.Clear();
    const int half = painter.metrics.lineHeight / 2;
    // With a line height of 16, half is 8 and the box is 24 high: the first line fits and the
    // second would be cut, so it is left out whole.
    DrawItemText(other.dc(), painter, "One\r\nTwo", 0, RECT{10, 5, 190, 5 + 3 * half}, cs::kAlignLeft);
    EXPECT_GT(other.Count(RECT{10, 5, 190, 5 + painter.metrics.lineHeight}, kText), 0);
    EXPECT_EQ(other.Count(RECT{10, 5 + painter.metrics.lineHeight, 190, 60}, kText), 0);
}

TEST(CellText, SelectedRowFillsTheWholeCell) {
    Canvas canvas(120, 40);
    const ItemPainter painter = Painter(canvas.dc());
    const RECT cell{0, 0, 100, 30};
    const RECT content{20, 5, 80, 25};
    DrawCellText(canvas.dc(), painter, "1,024", CTE_SELECTED, content, cell, cs::kAlignRight);
    // Both points lie outside the content (20, 5, 80, 25) but inside the cell, so the fill must go
    // by the cell while the text keeps to the content.
    EXPECT_EQ(canvas.At(1, 1), kSelBack);
    EXPECT_EQ(canvas.At(98, 28), kSelBack);
    EXPECT_EQ(canvas.Count(RECT{0, 0, 20, 30}, kSelText), 0) << "text stays in the content";
    EXPECT_GT(canvas.Count(content, kSelText), 5);
    EXPECT_EQ(canvas.At(100, 0), kPaper);
}

// ---- frames and hatch ----

// Pixels of `colour` on the outline of the rectangle.
int OnOutline(const Canvas& c, const RECT& r, COLORREF colour) {
    // The top and bottom strips take the corners and the side strips leave them out, so each pixel
    // counts once. A 40 x 20 rectangle gives 2 * 40 + 2 * 18 = 116.
    return c.Count(RECT{r.left, r.top, r.right, r.top + 1}, colour) +
           c.Count(RECT{r.left, r.bottom - 1, r.right, r.bottom}, colour) +
           c.Count(RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}, colour) +
           c.Count(RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1}, colour);
}

TEST(Frames, CursorFrameShownAndErasedInEachVariant) {
    Canvas canvas(60, 40);
    const ItemPainter painter = Painter(canvas.dc());
    const RECT r{10, 10, 50, 30};
    const int outline = 2 * 40 + 2 * 18;
    struct Case {
        const char* what;
        uint32_t flags;
        // As the cases below use it, the mode's four flags stand for show, focus, detail view and
        // owner drawn, in that order.
        CursorFrameMode mode;
        // An erased frame takes the colour that belongs under it: kBack, or kSelBack on a selected
        // row in detail. A shown frame takes kSelBack, or kSelText on a selected detail row, where
        // kSelBack would vanish in the fill.
        COLORREF colour;
        bool dotted;  // else solid; colour 0 with dotted false: nothing drawn
        bool drawn;
    } cases[] = {
        {"shown", CTE_CURSORED, {true, true, false, false}, kSelBack, true, true},
        {"erased", CTE_CURSORED, {false, true, false, false}, kBack, false, true},
        {"erased without focus", CTE_CURSORED, {false, false, false, false}, kBack, false, true},
        {"not shown without focus", CTE_CURSORED, {true, false, false, false}, 0, false, false},
        {"detail, selected row shown", CTE_CURSORED | CTE_SELECTED, {true, true, true, false}, kSelText, true, true},
        {"detail, selected row erased", CTE_SELECTED, {false, true, true, false}, kSelBack, false, true},
        {"detail, plain row shown", CTE_CURSORED, {true, true, true, false}, kSelBack, true, true},
        {"detail, plain row erased", 0, {false, true, true, false}, kBack, false, true},
        {"detail, owner drawn", CTE_CURSORED, {true, true, true, true}, 0, false, false},
        {"filtered", CTE_CURSORED | CTE_FILTERED, {true, true, false, false}, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        canvas.Clear();
        DrawCursorFrame(canvas.dc(), painter, c.flags, r, c.mode);
        // A case that draws nothing must leave the whole canvas as paper, not just the outline.
        if (!c.drawn) {
            EXPECT_EQ(canvas.Count(RECT{0, 0, 60, 40}, kPaper), 60 * 40);
            continue;
        }
        const int on = OnOutline(canvas, r, c.colour);
        if (c.dotted) {
            // A dotted line leaves gaps, and how many depends on the pen. The bounds only ask for
            // more than a quarter of the 116 pixels and fewer than all of them.
            EXPECT_GT(on, outline / 4);
            EXPECT_LT(on, outline);
        } else {
            EXPECT_EQ(on, outline);
        }
        // The interior runs from 11 to 48 across and 11 to 28 down, 38 x 18 pixels, and must stay
        // paper in both the shown and the erased cases.
        EXPECT_EQ(canvas.Count(RECT{11, 11, 49, 29}, kPaper), 38 * 18) << "no fill";
    }
}

TEST(Frames, TargetFrameIsSolidColourSeven) {
    Canvas canvas(60, 40);
    const ItemPainter painter = Painter(canvas.dc());
    const RECT r{10, 10, 50, 30};
    const int outline = 2 * 40 + 2 * 18;
    DrawTargetFrame(canvas.dc(), CTE_TARGET, r);
    // A COLORREF of 7 has only its low byte set, which is red, hence RGB(7, 0, 0).
    EXPECT_EQ(OnOutline(canvas, r, RGB(7, 0, 0)), outline);
    canvas.Clear();
    // A record that is cursored but not a target gets the same colour with gaps, so some of the
    // outline is set but not all of it.
    DrawTargetFrame(canvas.dc(), CTE_CURSORED, r);
    const int dotted = OnOutline(canvas, r, RGB(7, 0, 0));
    EXPECT_GT(dotted, 0);
    EXPECT_LT(dotted, outline);
    canvas.Clear();
    DrawTargetFrame(canvas.dc(), 0, r);
    EXPECT_EQ(OnOutline(canvas, r, RGB(7, 0, 0)), 0);

    // The views' frame operation: a cursored target keeps the solid frame over the cursor frame.
    canvas.Clear();
    DrawRecordFrames(canvas.dc(), painter, CTE_TARGET | CTE_CURSORED, r, {true, true, false, false});
    // All 116 pixels show the target colour, so no dot of the cursor frame may end up on top of
    // it.
    EXPECT_EQ(OnOutline(canvas, r, RGB(7, 0, 0)), outline);
    canvas.Clear();
    DrawRecordFrames(canvas.dc(), painter, CTE_CURSORED, r, {true, true, false, false});
    // Without CTE_TARGET, DrawRecordFrames must not fall into the dotted variant that
    // DrawTargetFrame gives for a cursored record; only the cursor frame appears.
    EXPECT_EQ(OnOutline(canvas, r, RGB(7, 0, 0)), 0);
    EXPECT_GT(OnOutline(canvas, r, kSelBack), 0);
}

TEST(Hatch, LinesWhereTheCoreSaysWithTheCurrentPen) {
    Canvas canvas(60, 40);
    gdi::Owned<HPEN> pen(CreatePen(PS_SOLID, 1, RGB(255, 0, 0)));
    // DrawInUseHatch is given no colour, so the pen must already be in the context. `use` is
    // declared after `pen` and is destroyed first, which takes the pen out before it is deleted.
    gdi::Selected use(canvas.dc(), pen.get());
    DrawInUseHatch(canvas.dc(), 10, 10, 30, 20);
    const int count = cs::HatchLineCount(10, 10, 30, 20);
    for (int n = 0; n < count; ++n) {
        const cs::HatchLine line = cs::HatchLineAt(10, 10, 30, 20, n);
        // GDI leaves out the end point of a line, so one that starts and ends at the same place
        // has no pixels to check. The others run down to the left, which is why the second probe
        // is at (x0 - 1, y0 + 1).
        if (line.x0 == line.x1) continue;  // a one-point line draws nothing
        EXPECT_EQ(canvas.At(line.x0, line.y0), RGB(255, 0, 0)) << n;
        EXPECT_EQ(canvas.At(line.x0 - 1, line.y0 + 1), RGB(255, 0, 0)) << n;
    }
    EXPECT_EQ(canvas.At(12, 10), kPaper);  // between two lines
}

// ---- images ----

// A 32 x 32 colour icon: the left half opaque red, the right half transparent.
HICON HalfRedIcon() {
    HDC screen = GetDC(nullptr);
    HBITMAP colour = CreateCompatibleBitmap(screen, 32, 32);
    // Without initial bits the contents are undefined, so both halves of the mask are painted
    // below.
    HBITMAP mask = CreateBitmap(32, 32, 1, 1, nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, colour);
    RECT left{0, 0, 16, 32}, right{16, 0, 32, 32};
    gdi::Owned<HBRUSH> red(CreateSolidBrush(RGB(255, 0, 0)));
    FillRect(dc, &left, red.get());
    // The transparent half must be black in the colour bitmap: the mask keeps the destination
    // there and the colour is then XORed in, so any other value would tint the background.
    FillRect(dc, &right, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SelectObject(dc, mask);
    FillRect(dc, &left, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // In the mask, black is 0 and means opaque, white is 1 and means that the background shows
    // through.
    FillRect(dc, &right, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // Both bitmaps must be out of the context before CreateIconIndirect uses them; selecting the
    // mask released the colour bitmap, and this releases the mask.
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    ICONINFO info{TRUE, 0, 0, mask, colour};
    HICON icon = CreateIconIndirect(&info);
    // CreateIconIndirect copies the two bitmaps, so the originals are deleted here and the caller
    // has only the icon to destroy.
    DeleteObject(colour);
    DeleteObject(mask);
    return icon;
}

// A 32 x 32 monochrome icon of four 8-pixel bands: black, white, transparent, inverted.
HICON BandedMonochromeIcon() {
    BYTE andBits[32 * 4], xorBits[32 * 4];
    for (int row = 0; row < 32; ++row)
        for (int b = 0; b < 4; ++b) {  // byte b covers columns 8b .. 8b+7: one band
            // The AND and XOR bits together pick the band: 0 and 0 give black, 0 and 1 white, 1
            // and 0 leave the screen, 1 and 1 invert it.
            andBits[row * 4 + b] = (b >= 2) ? 0xFF : 0x00;
            xorBits[row * 4 + b] = (b == 1 || b == 3) ? 0xFF : 0x00;
        }
    return CreateIcon(GetModuleHandleA(nullptr), 32, 32, 1, 1, andBits, xorBits);
}

ItemImage Entry(const cs::IconCacheEntry* e) { return ItemImage{e, nullptr}; }

TEST(Icons, SystemSizeAndStretchedEntries) {
    // The pixel positions below assume 32-pixel system icons; at another size the first entry
    // would itself be stretched.
    ASSERT_EQ(GetSystemMetrics(SM_CXICON), 32);
    Canvas canvas(80, 80);
    const ItemPainter painter = Painter(canvas.dc());
    HICON icon = HalfRedIcon();
    ASSERT_NE(icon, nullptr);
    GdiIconBitmapMaker maker(canvas.dc());
    cs::IconCache cache{};
    cs::IconCacheEntry* full = cs::IconCacheAdd(cache, icon, 32, 32, maker);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->mask, nullptr) << "the system size needs no stretched images";
    DrawItemImage(canvas.dc(), painter, Entry(full), 0, RECT{4, 4, 36, 36});
    // Drawn from x 4 to 35, the icon has its red half in columns 4 to 19 and its transparent half
    // in 20 to 35. The four probes sit at the corners and on the seam.
    EXPECT_EQ(canvas.At(4, 4), RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(19, 35), RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(20, 4), kPaper);
    EXPECT_EQ(canvas.At(35, 35), kPaper);

    cs::IconCache small{};
    cs::IconCacheEntry* half = cs::IconCacheAdd(small, icon, 16, 16, maker);
    ASSERT_NE(half, nullptr);
    EXPECT_NE(half->mask, nullptr);
    EXPECT_NE(half->color, nullptr);
    canvas.Clear();
    DrawItemImage(canvas.dc(), painter, Entry(half), CTE_SELECTED, RECT{40, 40, 56, 56});
    // At 16 pixels the halves are 8 wide: red from 40 to 47, transparent from 48 to 55.
    EXPECT_EQ(canvas.At(40, 40), RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(47, 55), RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(48, 40), kSelBack) << "transparent half shows the selection fill";
    EXPECT_EQ(canvas.At(55, 55), kSelBack);
    EXPECT_EQ(canvas.At(38, 39), kSelBack);  // emphasis: 2 left, 1 up
    EXPECT_EQ(canvas.At(57, 57), kSelBack);  // 2 right, 2 down
    // The fill spans (38, 39, 58, 58), right and bottom exclusive, so column 37 and the point (58,
    // 58) are just outside.
    EXPECT_EQ(canvas.At(37, 40), kPaper);
    EXPECT_EQ(canvas.At(58, 58), kPaper);

    // The maker frees the stretched images, so the caches must be emptied while it and its canvas
    // still exist.
    cs::IconCacheFreeAll(cache, maker);
    cs::IconCacheFreeAll(small, maker);
    DestroyIcon(icon);
}

TEST(Icons, StretchedMonochromeIconMatchesTheSystemDrawing) {
    Canvas ours(40, 40), system(40, 40);
    HICON icon = BandedMonochromeIcon();
    ASSERT_NE(icon, nullptr);
    GdiIconBitmapMaker maker(ours.dc());
    cs::IconCache cache{};
    cs::IconCacheEntry* entry = cs::IconCacheAdd(cache, icon, 16, 16, maker);
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->mask, nullptr);
    // A monochrome entry keeps its AND and XOR parts in the mask alone, so a null colour image is
    // the normal state here and not a failure.
    EXPECT_EQ(entry->color, nullptr);
    DrawCacheEntry(ours.dc(), *entry, 4, 4);
    DrawIconEx(system.dc(), 4, 4, icon, 16, 16, 0, nullptr, DI_NORMAL);
    // Bands of 4 pixels at this size: black, white, paper, inverted paper.
    const COLORREF expected[] = {RGB(0, 0, 0), RGB(255, 255, 255), kPaper, RGB(55, 55, 55)};
    for (int band = 0; band < 4; ++band) {
        // Probing the second column of each band, x 5, 9, 13 and 17, keeps clear of the seams. The
        // inverted band turns paper 200 into 255 - 200 = 55.
        const int x = 4 + band * 4 + 1;
        EXPECT_EQ(ours.At(x, 10), expected[band]) << "band " << band;
        EXPECT_EQ(ours.At(x, 10), system.At(x, 10)) << "band " << band;
    }
    cs::IconCacheFreeAll(cache, maker);
    DestroyIcon(icon);
}

TEST(Icons, HandlesTheSystemRejectsDrawNothing) {
    Canvas canvas(40, 40);
    const ItemPainter painter = Painter(canvas.dc());
    GdiIconBitmapMaker maker(canvas.dc());
    cs::IconCache cache{};
    HICON bogus = reinterpret_cast<HICON>(static_cast<uintptr_t>(0x5A5A0));
    cs::IconCacheEntry* entry = cs::IconCacheAdd(cache, bogus, 16, 16, maker);
    ASSERT_NE(entry, nullptr) << "an icon the system rejects still gets its entry";
    EXPECT_EQ(entry->mask, nullptr);
    DrawItemImage(canvas.dc(), painter, Entry(entry), 0, RECT{4, 4, 20, 20});
    // The same invalid value is tried as a bitmap handle. Both calls must return without drawing,
    // so the whole canvas is still paper.
    DrawItemImage(canvas.dc(), painter, ItemImage{nullptr, reinterpret_cast<HBITMAP>(bogus)}, 0, RECT{4, 4, 20, 20});
    EXPECT_EQ(canvas.Count(RECT{0, 0, 40, 40}, kPaper), 40 * 40);
    cs::IconCacheFreeAll(cache, maker);
}

TEST(Bitmaps, StretchedBelowItsTopLineWithOutlinesWhenSelected) {
    Canvas canvas(80, 80);
    const ItemPainter painter = Painter(canvas.dc());
    // 2 x 2: blue, red / green, white.
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 2, 2);
    ReleaseDC(nullptr, screen);
    {
        // The braces end the selection before the bitmap is used: a bitmap can be in only one
        // memory context at a time, and drawing it needs it free.
        gdi::MemoryDC memory(canvas.dc());
        gdi::Selected sel(memory.get(), bitmap);
        SetPixel(memory.get(), 0, 0, RGB(0, 0, 255));
        SetPixel(memory.get(), 1, 0, RGB(255, 0, 0));
        SetPixel(memory.get(), 0, 1, RGB(0, 255, 0));
        SetPixel(memory.get(), 1, 1, RGB(255, 255, 255));
    }
    const RECT rect{20, 20, 60, 61};  // 40 wide; 41 high, so the picture is 40 x 40 from y 21
    DrawItemImage(canvas.dc(), painter, ItemImage{nullptr, bitmap}, CTE_SELECTED, rect);
    // Each source pixel becomes a 20 x 20 block: columns 20 to 39 and 40 to 59, rows 21 to 40 and
    // 41 to 60. The probes lie well inside them.
    EXPECT_EQ(canvas.At(25, 25), RGB(0, 0, 255));
    EXPECT_EQ(canvas.At(55, 25), RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(25, 55), RGB(0, 255, 0));
    EXPECT_EQ(canvas.At(55, 55), RGB(255, 255, 255));
    // Two nested outlines on the emphasis rectangle (18, 19, 62, 63), no fill.
    EXPECT_EQ(canvas.At(18, 40), kSelBack);
    // The rectangle comes from 20 - 2, 20 - 1, 60 + 2 and 61 + 2. The outlines take columns 18 and
    // 19 on the left, and column 61 is the last one on the right.
    EXPECT_EQ(canvas.At(19, 40), kSelBack);
    EXPECT_EQ(canvas.At(61, 40), kSelBack);
    EXPECT_EQ(canvas.At(40, 19), kSelBack);
    EXPECT_EQ(canvas.At(40, 62), kSelBack);
    EXPECT_EQ(canvas.At(17, 40), kPaper);
    canvas.Clear();
    DrawItemImage(canvas.dc(), painter, ItemImage{nullptr, bitmap}, 0, rect);
    EXPECT_EQ(canvas.At(30, 20), kPaper) << "the top line is left";
    EXPECT_EQ(canvas.At(30, 21), RGB(0, 0, 255));
    EXPECT_EQ(canvas.At(59, 60), RGB(255, 255, 255));
    EXPECT_EQ(canvas.At(19, 40), kPaper);

    canvas.Clear();
    DrawCellImage(canvas.dc(), painter, ItemImage{nullptr, bitmap}, CTE_INUSE, RECT{10, 10, 30, 30},
                  RECT{0, 0, 40, 40}, true);
    EXPECT_EQ(canvas.At(11, 11), RGB(0, 0, 255)) << "a cell's bitmap fills its content";
    EXPECT_EQ(canvas.At(29, 29), RGB(255, 255, 255));
    EXPECT_GT(canvas.Count(RECT{0, 1, 40, 10}, kText), 0) << "the hatch in the emphasis column";
    canvas.Clear();
    DrawCellImage(canvas.dc(), painter, ItemImage{nullptr, bitmap}, CTE_INUSE, RECT{10, 10, 30, 30},
                  RECT{0, 0, 40, 40}, false);
    // Flags and rectangles are the same as in the call before, so the last argument alone turns
    // the hatch off.
    EXPECT_EQ(canvas.Count(RECT{0, 1, 40, 10}, kText), 0);
    DeleteObject(bitmap);
}

TEST(GdiObjects, BalancedOverManyCycles) {
    HICON colour = HalfRedIcon();
    HICON mono = BandedMonochromeIcon();
    // The icons are made before the first count and destroyed after the last, so they weigh
    // equally in both.
    const int before = tarntest::CountGdiObjects();
    for (int cycle = 0; cycle < 200; ++cycle) {
        // The canvas, maker and cache are rebuilt in each cycle, so their own clean-up is measured
        // too. One object lost per cycle would add up to 200 at the end.
        Canvas canvas(64, 64);
        const ItemPainter painter = Painter(canvas.dc());
        GdiIconBitmapMaker maker(canvas.dc());
        cs::IconCache cache{};
        // Counted after the maker is built but before it makes anything. Its two contexts are part
        // of the expected growth, so they must be created with the first icon and not in the
        // constructor.
        const int withCanvas = cycle == 0 ? tarntest::CountGdiObjects() : 0;
        cs::IconCacheEntry* a = cs::IconCacheAdd(cache, colour, 24, 24, maker);
        cs::IconCacheEntry* b = cs::IconCacheAdd(cache, mono, 20, 20, maker);
        // Adding the same icon at the same size makes no new images, which the count of 3 + 2
        // relies on, but it does call for a release of its own.
        cs::IconCacheAdd(cache, colour, 24, 24, maker);
        if (cycle == 0) {
            // A colour entry has two images, a monochrome one one; the maker keeps two memory contexts.
            EXPECT_EQ(tarntest::CountGdiObjects(), withCanvas + 3 + 2);
        }
        const uint32_t all = CTE_SELECTED | CTE_INUSE | CTE_CURSORED | CTE_TARGET;
        DrawItemImage(canvas.dc(), painter, Entry(a), all, RECT{4, 4, 28, 28});
        DrawCellImage(canvas.dc(), painter, Entry(b), all, RECT{4, 4, 28, 28}, RECT{0, 0, 40, 40}, true);
        DrawItemText(canvas.dc(), painter, "text\r\ntwo", all, RECT{0, 30, 64, 64}, cs::kAlignCenter);
        DrawCellText(canvas.dc(), painter, "cell", all, RECT{0, 30, 64, 64}, RECT{0, 30, 64, 64}, cs::kAlignRight);
        DrawRecordFrames(canvas.dc(), painter, all, RECT{2, 2, 40, 40}, {true, true, false, false});
        DrawRecordFrames(canvas.dc(), painter, all, RECT{2, 2, 40, 40}, {false, true, true, false});
        // Resizing with live entries replaces stretched images, so the old ones have to be freed
        // or the final count would drift.
        cs::IconCacheResize(cache, 16, 16, maker);
        cs::IconCacheRelease(cache, colour, maker);
        cs::IconCacheRelease(cache, colour, maker);
        cs::IconCacheRelease(cache, mono, maker);
        // Three adds are matched by three releases, two of them for the colour icon, so the cache
        // is empty before IconCacheFreeAll runs on it.
        EXPECT_EQ(cache.count, 0u);
        cs::IconCacheFreeAll(cache, maker);
    }
    EXPECT_EQ(tarntest::CountGdiObjects(), before);
    DestroyIcon(colour);
    DestroyIcon(mono);
}

}  // namespace
