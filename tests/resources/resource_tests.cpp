// The library's cursor, bitmaps and icons, loaded from TARNLIB.DLL as the controls load them: each by
// its identifier or name, with its size and colour depth, and with what it must show (arrows that
// point their way, disabled forms in grey, pressed forms pressed, rings that sit on the binding, a
// cursor whose hot spot is on its bar). The spin arrows are checked pixel by pixel.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tarnlib.h"

namespace {

HMODULE Library() { return GetModuleHandleA("TARNLIB.DLL"); }

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kDarkGrey = RGB(128, 128, 128);
constexpr COLORREF kLightGrey = RGB(192, 192, 192);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kClear = 0xFF000000u;  // a transparent icon or cursor pixel

// A resource named either way; `label` is what a failure prints.
struct Ref {
    const char* name;
    std::string label;
};
Ref Id(int id) { return {MAKEINTRESOURCEA(id), std::to_string(id)}; }
Ref Named(const char* name) { return {name, name}; }

struct Image {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;  // rows top to bottom
    COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

BITMAPINFO Info32(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    return info;
}

COLORREF FromBgr(uint32_t v) { return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF); }

Image ReadBitmap(HBITMAP bitmap) {
    Image image;
    BITMAP bm{};
    if (!GetObjectA(bitmap, sizeof bm, &bm)) return image;
    BITMAPINFO info = Info32(bm.bmWidth, bm.bmHeight);
    std::vector<uint32_t> raw(static_cast<size_t>(bm.bmWidth) * bm.bmHeight);
    HDC screen = GetDC(nullptr);
    const int rows = GetDIBits(screen, bitmap, 0, bm.bmHeight, raw.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (rows != bm.bmHeight) return image;
    image.width = bm.bmWidth;
    image.height = bm.bmHeight;
    for (uint32_t v : raw) image.pixels.push_back(FromBgr(v));
    return image;
}

Image LoadBitmapImage(const Ref& ref) {
    HBITMAP bitmap = LoadBitmapA(Library(), ref.name);
    if (!bitmap) return {};
    Image image = ReadBitmap(bitmap);
    DeleteObject(bitmap);
    return image;
}

// Draws an icon or cursor over black and over white: a pixel that differs is transparent (or
// inverts the screen), one that stays is the image's own colour.
Image DrawnIcon(HICON icon, int size) {
    Image image;
    BITMAPINFO info = Info32(size, size);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    std::vector<uint32_t> over[2];
    for (int pass = 0; pass < 2; ++pass) {
        void* bits = nullptr;
        HBITMAP dib = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(memory, dib);
        RECT all = {0, 0, size, size};
        FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(pass ? WHITE_BRUSH : BLACK_BRUSH)));
        DrawIconEx(memory, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
        GdiFlush();
        const auto* p = static_cast<const uint32_t*>(bits);
        over[pass].assign(p, p + size * size);
        SelectObject(memory, old);
        DeleteObject(dib);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    image.width = image.height = size;
    for (int i = 0; i < size * size; ++i) {
        const COLORREF a = FromBgr(over[0][i]), b = FromBgr(over[1][i]);
        image.pixels.push_back(a == b ? a : kClear);
    }
    return image;
}

// The stored form of an image: the header of its device-independent bitmap inside the module.
BITMAPINFOHEADER StoredHeader(const char* name, LPCSTR type, LPCSTR groupType) {
    BITMAPINFOHEADER header{};
    HMODULE module = Library();
    if (groupType) {
        HRSRC group = FindResourceA(module, name, groupType);
        if (!group) return header;
        auto* dir = static_cast<BYTE*>(LockResource(LoadResource(module, group)));
        const int id = LookupIconIdFromDirectoryEx(dir, groupType == RT_GROUP_ICON, 32, 32, LR_DEFAULTCOLOR);
        name = MAKEINTRESOURCEA(id);
    }
    HRSRC found = FindResourceA(module, name, type);
    if (!found) return header;
    const BYTE* data = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
    if (type == RT_CURSOR) data += 4;  // the hot spot comes first
    memcpy(&header, data, sizeof header);
    return header;
}

// ---- sizes and colour depths ----------------------------------------------------------------

struct BitmapRow {
    Ref ref;
    int width;
    int height;
};

const BitmapRow kBitmaps[] = {
    {Id(TARN_IDB_TREE_COLLAPSED), 16, 15},
    {Id(TARN_IDB_TREE_EXPANDED), 16, 15},
    {Id(13), 16, 15}, {Id(14), 16, 15}, {Id(15), 16, 15}, {Id(16), 16, 15},
    {Id(17), 16, 15}, {Id(18), 16, 15}, {Id(19), 16, 15}, {Id(20), 16, 15},
    {Id(TARN_IDB_HORZ_DEC), 8, 7},
    {Named("IDB_HORZ_DEC_D"), 8, 7}, {Named("IDB_HORZ_DEC_S"), 4, 5}, {Named("IDB_HORZ_DEC_SD"), 4, 5},
    {Named("IDB_HORZ_INC"), 8, 7}, {Named("IDB_HORZ_INC_D"), 8, 7},
    {Named("IDB_HORZ_INC_S"), 4, 5}, {Named("IDB_HORZ_INC_SD"), 4, 5},
    {Named("IDB_VERT_DEC"), 8, 7}, {Named("IDB_VERT_DEC_D"), 8, 7},
    {Named("IDB_VERT_DEC_S"), 5, 3}, {Named("IDB_VERT_DEC_SD"), 5, 3},
    {Named("IDB_VERT_INC"), 8, 7}, {Named("IDB_VERT_INC_D"), 8, 7},
    {Named("IDB_VERT_INC_S"), 5, 3}, {Named("IDB_VERT_INC_SD"), 5, 3},
    {Named("Up"), 8, 7}, {Named("Down"), 8, 7}, {Named("UpDisabled"), 8, 7}, {Named("DownDisabled"), 8, 7},
};

TEST(ResourceBitmaps, LoadByIdentifierOrNameWithSizeAndSixteenColours) {
    ASSERT_NE(Library(), nullptr);
    for (const BitmapRow& row : kBitmaps) {
        SCOPED_TRACE("bitmap " + row.ref.label);
        HBITMAP bitmap = LoadBitmapA(Library(), row.ref.name);
        ASSERT_NE(bitmap, nullptr);
        BITMAP bm{};
        ASSERT_TRUE(GetObjectA(bitmap, sizeof bm, &bm));
        EXPECT_EQ(bm.bmWidth, row.width);
        EXPECT_EQ(bm.bmHeight, row.height);
        DeleteObject(bitmap);

        // Loaded as a section, the bitmap keeps its stored depth.
        HANDLE section = LoadImageA(Library(), row.ref.name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
        ASSERT_NE(section, nullptr);
        DIBSECTION dib{};
        ASSERT_EQ(GetObjectA(section, sizeof dib, &dib), static_cast<int>(sizeof dib));
        EXPECT_EQ(dib.dsBmih.biBitCount, 4);
        EXPECT_EQ(dib.dsBm.bmWidth, row.width);
        DeleteObject(section);
    }
    // The left arrow goes by its number only.
    EXPECT_EQ(LoadBitmapA(Library(), "IDB_HORZ_DEC"), nullptr);
}

TEST(ResourceIcons, OneToTwelveLoadAs32By32SixteenColourIcons) {
    for (int id = 1; id <= 12; ++id) {
        SCOPED_TRACE("icon " + std::to_string(id));
        HICON icon = LoadIconA(Library(), MAKEINTRESOURCEA(id));
        ASSERT_NE(icon, nullptr);
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        EXPECT_TRUE(info.fIcon);
        ASSERT_NE(info.hbmColor, nullptr);
        BITMAP bm{};
        GetObjectA(info.hbmColor, sizeof bm, &bm);
        EXPECT_EQ(bm.bmWidth, 32);
        EXPECT_EQ(bm.bmHeight, 32);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);

        const BITMAPINFOHEADER stored = StoredHeader(MAKEINTRESOURCEA(id), RT_ICON, RT_GROUP_ICON);
        EXPECT_EQ(stored.biWidth, 32);
        EXPECT_EQ(stored.biHeight, 64);  // colour and mask
        EXPECT_EQ(stored.biBitCount, 4);
    }
}

// ---- the split-bar cursor --------------------------------------------------------------------

TEST(ResourceCursor, SplitBarCursorHasItsHotSpotOnTheBar) {
    HCURSOR cursor = LoadCursorA(Library(), MAKEINTRESOURCEA(TARN_IDC_SPLITBAR));
    ASSERT_NE(cursor, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(cursor, &info));
    EXPECT_FALSE(info.fIcon);
    BITMAP mask{};
    GetObjectA(info.hbmMask, sizeof mask, &mask);
    EXPECT_EQ(mask.bmWidth, 32);
    EXPECT_EQ(mask.bmHeight, info.hbmColor ? 32 : 64);  // a black-and-white cursor stacks its masks
    if (info.hbmColor) DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    const BITMAPINFOHEADER stored = StoredHeader(MAKEINTRESOURCEA(TARN_IDC_SPLITBAR), RT_CURSOR, RT_GROUP_CURSOR);
    EXPECT_EQ(stored.biWidth, 32);
    EXPECT_EQ(stored.biBitCount, 1);

    const int hx = static_cast<int>(info.xHotspot), hy = static_cast<int>(info.yHotspot);
    ASSERT_TRUE(hx >= 0 && hx < 32 && hy >= 0 && hy < 32);
    const Image drawn = DrawnIcon(cursor, 32);
    EXPECT_EQ(drawn.At(hx, hy), kBlack);
    // The bar: an unbroken black run through the hot spot, well above and below it.
    int top = hy, bottom = hy;
    while (top > 0 && drawn.At(hx, top - 1) == kBlack) --top;
    while (bottom < 31 && drawn.At(hx, bottom + 1) == kBlack) ++bottom;
    EXPECT_LE(top, hy - 6);
    EXPECT_GE(bottom, hy + 6);
    // The arrows: black on both sides of the bar, on the hot spot's row, clear of the bar.
    int leftInk = 0, rightInk = 0;
    for (int x = 0; x < 32; ++x) {
        if (drawn.At(x, hy) != kBlack) continue;
        if (x <= hx - 6) ++leftInk;
        if (x >= hx + 6) ++rightInk;
    }
    EXPECT_GT(leftInk, 0);
    EXPECT_GT(rightInk, 0);
    // Legible on any ground: some white edges it, and the corner shows the screen.
    EXPECT_EQ(drawn.At(0, 0), kClear);
    EXPECT_EQ(drawn.At(hx, top - 1), kWhite);
}

// ---- the spin arrows, pixel by pixel -----------------------------------------------------------

// Whether (x, y) of a 7-wide arrow is ink: a head of rows 1, 3, 5 and 7 wide centred on column 3, and
// a stem of columns 2 to 4, three rows high; `up` puts the head in rows 0 to 3.
bool SpinArrowInk(int x, int y, bool up) {
    const int row = up ? y : 6 - y;  // distance from the point
    if (row <= 3) return std::abs(x - 3) <= row;
    return x >= 2 && x <= 4;
}

TEST(ResourceSpinArrows, PixelsFollowTheDescribedArrow) {
    struct Row {
        const char* name;
        bool up;
        COLORREF ink;
    };
    const Row rows[] = {
        {TARN_IDB_SPIN_UP, true, kBlack},
        {TARN_IDB_SPIN_DOWN, false, kBlack},
        {TARN_IDB_SPIN_UP_DISABLED, true, kDarkGrey},
        {TARN_IDB_SPIN_DOWN_DISABLED, false, kDarkGrey},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Image image = LoadBitmapImage(Named(row.name));
        ASSERT_EQ(image.width, 8);
        ASSERT_EQ(image.height, 7);
        for (int y = 0; y < 7; ++y) {
            for (int x = 0; x < 8; ++x) {
                const COLORREF expected = x < 7 && SpinArrowInk(x, y, row.up) ? row.ink : kLightGrey;
                EXPECT_EQ(image.At(x, y), expected) << "pixel " << x << "," << y;
            }
        }
    }
}

// ---- arrows that point their way ---------------------------------------------------------------

enum Way { kUp, kDown, kLeft, kRight };

// The arrow's ink as a grid, cut to `area` (so a button face's bevel stays out).
struct Ink {
    int width = 0;
    int height = 0;
    std::vector<bool> on;
    bool At(int x, int y) const { return on[static_cast<size_t>(y) * width + x]; }
};

Ink InkOf(const Image& image, COLORREF colour, RECT area) {
    Ink ink;
    ink.width = area.right - area.left;
    ink.height = area.bottom - area.top;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) ink.on.push_back(image.At(x, y) == colour);
    return ink;
}

// Where the arrow points: the ink is measured across the arrow line by line along `vertical` or
// horizontal. The widest stretch is the base of the head; from there the head narrows gently
// towards the point, while on the other side it drops at once to the stem (or to nothing).
// Also each line must be symmetric about the arrow's axis. Returns -1 for no clear arrow.
int Pointing(const Ink& ink, bool vertical) {
    const int lines = vertical ? ink.height : ink.width;
    const int across = vertical ? ink.width : ink.height;
    std::vector<int> width(lines, 0);
    int lo = across, hi = -1;
    for (int i = 0; i < lines; ++i)
        for (int j = 0; j < across; ++j)
            if (vertical ? ink.At(j, i) : ink.At(i, j)) {
                ++width[i];
                lo = std::min(lo, j);
                hi = std::max(hi, j);
            }
    if (hi < 0) return -1;
    for (int i = 0; i < lines; ++i)
        for (int j = lo; j <= hi; ++j) {
            const bool a = vertical ? ink.At(j, i) : ink.At(i, j);
            const bool b = vertical ? ink.At(lo + hi - j, i) : ink.At(i, lo + hi - j);
            if (a != b) return -1;
        }
    int first = 0;
    for (int i = 1; i < lines; ++i)
        if (width[i] > width[first]) first = i;
    int last = first;
    while (last + 1 < lines && width[last + 1] == width[first]) ++last;
    const int before = first > 0 ? width[first - 1] : 0;
    const int after = last + 1 < lines ? width[last + 1] : 0;
    if (before == after) return -1;
    if (vertical) return before > after ? kUp : kDown;
    return before > after ? kLeft : kRight;
}

struct ArrowRow {
    Ref ref;
    bool icon;
    Way way;
    COLORREF ink;
    RECT area;  // where the arrow lies, inside any face
};

constexpr RECT kArrow8x7 = {0, 0, 8, 7};
constexpr RECT kArrow4x5 = {0, 0, 4, 5};
constexpr RECT kArrow5x3 = {0, 0, 5, 3};
constexpr RECT kPageFace = {1, 1, 14, 14};  // inside the bevel
constexpr RECT kIconCorner = {0, 0, 16, 16};

const ArrowRow kArrows[] = {
    {Named(TARN_IDB_SPIN_UP), false, kUp, kBlack, kArrow8x7},
    {Named(TARN_IDB_SPIN_DOWN), false, kDown, kBlack, kArrow8x7},
    {Named(TARN_IDB_SPIN_UP_DISABLED), false, kUp, kDarkGrey, kArrow8x7},
    {Named(TARN_IDB_SPIN_DOWN_DISABLED), false, kDown, kDarkGrey, kArrow8x7},
    {Id(TARN_IDB_HORZ_DEC), false, kLeft, kBlack, kArrow8x7},
    {Named(TARN_IDB_HORZ_DEC_D), false, kLeft, kDarkGrey, kArrow8x7},
    {Named(TARN_IDB_HORZ_DEC_S), false, kLeft, kBlack, kArrow4x5},
    {Named(TARN_IDB_HORZ_DEC_SD), false, kLeft, kDarkGrey, kArrow4x5},
    {Named(TARN_IDB_HORZ_INC), false, kRight, kBlack, kArrow8x7},
    {Named(TARN_IDB_HORZ_INC_D), false, kRight, kDarkGrey, kArrow8x7},
    {Named(TARN_IDB_HORZ_INC_S), false, kRight, kBlack, kArrow4x5},
    {Named(TARN_IDB_HORZ_INC_SD), false, kRight, kDarkGrey, kArrow4x5},
    {Named(TARN_IDB_VERT_DEC), false, kDown, kBlack, kArrow8x7},
    {Named(TARN_IDB_VERT_DEC_D), false, kDown, kDarkGrey, kArrow8x7},
    {Named(TARN_IDB_VERT_DEC_S), false, kDown, kBlack, kArrow5x3},
    {Named(TARN_IDB_VERT_DEC_SD), false, kDown, kDarkGrey, kArrow5x3},
    {Named(TARN_IDB_VERT_INC), false, kUp, kBlack, kArrow8x7},
    {Named(TARN_IDB_VERT_INC_D), false, kUp, kDarkGrey, kArrow8x7},
    {Named(TARN_IDB_VERT_INC_S), false, kUp, kBlack, kArrow5x3},
    {Named(TARN_IDB_VERT_INC_SD), false, kUp, kDarkGrey, kArrow5x3},
    {Id(TARN_IDB_PAGE_NEXT), false, kRight, kBlack, kPageFace},
    {Id(TARN_IDB_PAGE_NEXT_PRESSED), false, kRight, kBlack, kPageFace},
    {Id(TARN_IDB_PAGE_PREVIOUS), false, kLeft, kBlack, kPageFace},
    {Id(TARN_IDB_PAGE_PREVIOUS_PRESSED), false, kLeft, kBlack, kPageFace},
    {Id(TARN_IDB_PAGE_NEXT + TARN_IDB_PAGE_DISABLED), false, kRight, kDarkGrey, kPageFace},
    {Id(TARN_IDB_PAGE_NEXT_PRESSED + TARN_IDB_PAGE_DISABLED), false, kRight, kDarkGrey, kPageFace},
    {Id(TARN_IDB_PAGE_PREVIOUS + TARN_IDB_PAGE_DISABLED), false, kLeft, kDarkGrey, kPageFace},
    {Id(TARN_IDB_PAGE_PREVIOUS_PRESSED + TARN_IDB_PAGE_DISABLED), false, kLeft, kDarkGrey, kPageFace},
    {Id(TARN_IDI_SCROLL_DOWN), true, kDown, kBlack, kIconCorner},
    {Id(TARN_IDI_SCROLL_LEFT), true, kLeft, kBlack, kIconCorner},
    {Id(TARN_IDI_SCROLL_RIGHT), true, kRight, kBlack, kIconCorner},
    {Id(TARN_IDI_SCROLL_UP), true, kUp, kBlack, kIconCorner},
    {Id(TARN_IDI_SCROLL_DOWN + TARN_IDI_SCROLL_DISABLED), true, kDown, kDarkGrey, kIconCorner},
    {Id(TARN_IDI_SCROLL_LEFT + TARN_IDI_SCROLL_DISABLED), true, kLeft, kDarkGrey, kIconCorner},
    {Id(TARN_IDI_SCROLL_RIGHT + TARN_IDI_SCROLL_DISABLED), true, kRight, kDarkGrey, kIconCorner},
    {Id(TARN_IDI_SCROLL_UP + TARN_IDI_SCROLL_DISABLED), true, kUp, kDarkGrey, kIconCorner},
};

Image LoadBitmapOrIcon(const Ref& ref, bool icon) {
    if (!icon) return LoadBitmapImage(ref);
    HICON handle = LoadIconA(Library(), ref.name);
    return handle ? DrawnIcon(handle, 32) : Image{};
}

TEST(ResourceArrows, EveryArrowPointsItsWayInItsColour) {
    for (const ArrowRow& row : kArrows) {
        SCOPED_TRACE((row.icon ? "icon " : "bitmap ") + row.ref.label);
        const Image image = LoadBitmapOrIcon(row.ref, row.icon);
        ASSERT_GT(image.width, 0);
        const Ink ink = InkOf(image, row.ink, row.area);
        const bool vertical = row.way == kUp || row.way == kDown;
        EXPECT_EQ(Pointing(ink, vertical), row.way);
        // One colour of ink: a black arrow has no grey in it and a grey one no black.
        const COLORREF other = row.ink == kBlack ? kDarkGrey : kBlack;
        const Ink stray = InkOf(image, other, row.area);
        int strays = 0;
        for (bool b : stray.on) strays += b;
        EXPECT_EQ(strays, 0);
    }
}

// The disabled (or at-the-end) form is the usable arrow's very shape in grey.
TEST(ResourceArrows, DisabledFormIsTheSameArrowInGrey) {
    struct Pair {
        Ref normal;
        Ref disabled;
        bool icon;
        RECT area;
    };
    const Pair pairs[] = {
        {Named(TARN_IDB_SPIN_UP), Named(TARN_IDB_SPIN_UP_DISABLED), false, kArrow8x7},
        {Named(TARN_IDB_SPIN_DOWN), Named(TARN_IDB_SPIN_DOWN_DISABLED), false, kArrow8x7},
        {Id(TARN_IDB_HORZ_DEC), Named(TARN_IDB_HORZ_DEC_D), false, kArrow8x7},
        {Named(TARN_IDB_HORZ_DEC_S), Named(TARN_IDB_HORZ_DEC_SD), false, kArrow4x5},
        {Named(TARN_IDB_HORZ_INC), Named(TARN_IDB_HORZ_INC_D), false, kArrow8x7},
        {Named(TARN_IDB_HORZ_INC_S), Named(TARN_IDB_HORZ_INC_SD), false, kArrow4x5},
        {Named(TARN_IDB_VERT_DEC), Named(TARN_IDB_VERT_DEC_D), false, kArrow8x7},
        {Named(TARN_IDB_VERT_DEC_S), Named(TARN_IDB_VERT_DEC_SD), false, kArrow5x3},
        {Named(TARN_IDB_VERT_INC), Named(TARN_IDB_VERT_INC_D), false, kArrow8x7},
        {Named(TARN_IDB_VERT_INC_S), Named(TARN_IDB_VERT_INC_SD), false, kArrow5x3},
        {Id(13), Id(17), false, kPageFace}, {Id(14), Id(18), false, kPageFace},
        {Id(15), Id(19), false, kPageFace}, {Id(16), Id(20), false, kPageFace},
        {Id(1), Id(5), true, kIconCorner}, {Id(2), Id(6), true, kIconCorner},
        {Id(3), Id(7), true, kIconCorner}, {Id(4), Id(8), true, kIconCorner},
    };
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(pair.normal.label + " / " + pair.disabled.label);
        const Image normal = LoadBitmapOrIcon(pair.normal, pair.icon);
        const Image disabled = LoadBitmapOrIcon(pair.disabled, pair.icon);
        ASSERT_GT(normal.width, 0);
        ASSERT_EQ(disabled.width, normal.width);
        EXPECT_EQ(InkOf(disabled, kDarkGrey, pair.area).on, InkOf(normal, kBlack, pair.area).on);
    }
}

// ---- ground colour and the column that is never shown -------------------------------------------

TEST(ResourceBitmaps, LastColumnIsGroundWhereTheControlsCopyOneColumnLess) {
    const Ref refs[] = {
        Named(TARN_IDB_SPIN_UP), Named(TARN_IDB_SPIN_DOWN), Named(TARN_IDB_SPIN_UP_DISABLED),
        Named(TARN_IDB_SPIN_DOWN_DISABLED), Id(TARN_IDB_HORZ_DEC), Named(TARN_IDB_HORZ_DEC_D),
        Named(TARN_IDB_HORZ_DEC_S), Named(TARN_IDB_HORZ_DEC_SD), Named(TARN_IDB_HORZ_INC),
        Named(TARN_IDB_HORZ_INC_D), Named(TARN_IDB_HORZ_INC_S), Named(TARN_IDB_HORZ_INC_SD),
        Named(TARN_IDB_VERT_DEC), Named(TARN_IDB_VERT_DEC_D), Named(TARN_IDB_VERT_DEC_S),
        Named(TARN_IDB_VERT_DEC_SD), Named(TARN_IDB_VERT_INC), Named(TARN_IDB_VERT_INC_D),
        Named(TARN_IDB_VERT_INC_S), Named(TARN_IDB_VERT_INC_SD), Id(13), Id(14), Id(15), Id(16), Id(17), Id(18), Id(19), Id(20),
    };
    for (const Ref& ref : refs) {
        SCOPED_TRACE(ref.label);
        const Image image = LoadBitmapImage(ref);
        ASSERT_GT(image.width, 0);
        for (int y = 0; y < image.height; ++y) EXPECT_EQ(image.At(image.width - 1, y), kLightGrey) << "row " << y;
    }
}

// ---- the page-turn buttons: raised and pressed ---------------------------------------------------

int Brightness(COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); }

TEST(ResourcePageButtons, PressedFaceIsSunkAndItsArrowMovedRightAndDown) {
    const int raisedIds[] = {13, 15, 17, 19};
    for (int raisedId : raisedIds) {
        const int pressedId = raisedId + 1;
        SCOPED_TRACE(std::to_string(raisedId) + " / " + std::to_string(pressedId));
        const Image raised = LoadBitmapImage(Id(raisedId));
        const Image pressed = LoadBitmapImage(Id(pressedId));
        ASSERT_EQ(raised.width, 16);
        ASSERT_EQ(pressed.width, 16);
        const COLORREF face = raised.At(7, 1);
        ASSERT_EQ(pressed.At(7, 1), face);
        // Light from the top left: the raised face is lit there and shaded at the bottom right,
        // the pressed face is shaded at the top left.
        EXPECT_GT(Brightness(raised.At(7, 0)), Brightness(face));
        EXPECT_GT(Brightness(raised.At(0, 7)), Brightness(face));
        EXPECT_LT(Brightness(raised.At(7, 14)), Brightness(face));
        EXPECT_LT(Brightness(raised.At(14, 7)), Brightness(face));
        EXPECT_LT(Brightness(pressed.At(7, 0)), Brightness(face));
        EXPECT_LT(Brightness(pressed.At(0, 7)), Brightness(face));
        const COLORREF ink = raisedId < 17 ? kBlack : kDarkGrey;
        for (int y = 1; y < 13; ++y)
            for (int x = 1; x < 13; ++x)
                EXPECT_EQ(raised.At(x, y) == ink, pressed.At(x + 1, y + 1) == ink) << "pixel " << x << "," << y;
    }
}

// ---- notebook icons where the notebook shows them -------------------------------------------------

// A scroll button of 16 pixels draws its icon at (4, 3) for a vertical row and (3, 4) for a
// horizontal one, inside a 1-pixel frame: every visible pixel of the icon must land inside the frame.
TEST(ResourceNotebookIcons, ScrollArrowsLieInsideASixteenPixelScrollButton) {
    struct Row {
        int id;
        int x;
        int y;
    };
    const Row rows[] = {{1, 4, 3}, {4, 4, 3}, {5, 4, 3}, {8, 4, 3}, {2, 3, 4}, {3, 3, 4}, {6, 3, 4}, {7, 3, 4}};
    for (const Row& row : rows) {
        SCOPED_TRACE("icon " + std::to_string(row.id));
        const Image drawn = LoadBitmapOrIcon(Id(row.id), true);
        ASSERT_EQ(drawn.width, 32);
        int left = 32, top = 32, right = -1, bottom = -1;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                if (drawn.At(x, y) == kClear) continue;
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
        ASSERT_GE(right, 0) << "the icon shows nothing";
        EXPECT_GE(row.x + left, 1);
        EXPECT_GE(row.y + top, 1);
        EXPECT_LE(row.x + right, 14);
        EXPECT_LE(row.y + bottom, 14);
        // Centred in the button within a pixel.
        EXPECT_LE(std::abs(row.x * 2 + left + right - 15), 2);
        EXPECT_LE(std::abs(row.y * 2 + top + bottom - 15), 2);
    }
}

// A ring is drawn every 15 pixels along a 16-pixel binding strip whose book edge lies 8 pixels in:
// it stays within its 15-pixel step and the strip, crosses the book edge, and loops round the spine
// on the outer side, so it has more wire outside the page than on it.
TEST(ResourceNotebookIcons, RingsSitAcrossTheBookEdgeOnTheirSide) {
    struct Row {
        int id;
        bool vertical;    // a binding on the left or right
        bool outerIsLow;  // the outer side is x (or y) below 8
    };
    const Row rows[] = {{TARN_IDI_RING_LEFT, true, true}, {TARN_IDI_RING_RIGHT, true, false},
                        {TARN_IDI_RING_TOP, false, true}, {TARN_IDI_RING_BOTTOM, false, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE("icon " + std::to_string(row.id));
        const Image drawn = LoadBitmapOrIcon(Id(row.id), true);
        ASSERT_EQ(drawn.width, 32);
        int outer = 0, page = 0, outside = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                if (drawn.At(x, y) == kClear) continue;
                const int acrossPos = row.vertical ? x : y;
                const int alongPos = row.vertical ? y : x;
                if (acrossPos > 15 || alongPos > 14) ++outside;
                if (acrossPos < 8) (row.outerIsLow ? outer : page) += 1;
                if (acrossPos > 8) (row.outerIsLow ? page : outer) += 1;
            }
        EXPECT_EQ(outside, 0);
        EXPECT_GT(page, 0);
        EXPECT_GT(outer, page);
    }
}

// ---- the tree buttons --------------------------------------------------------------------------

TEST(ResourceTreeButtons, CollapsedShowsAPlusAndExpandedAMinus) {
    struct Row {
        int id;
        bool plus;
    };
    const Row rows[] = {{TARN_IDB_TREE_COLLAPSED, true}, {TARN_IDB_TREE_EXPANDED, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE("bitmap " + std::to_string(row.id));
        const Image image = LoadBitmapImage(Id(row.id));
        ASSERT_EQ(image.width, 16);
        // Black inside the face (the frame excluded): the sign.
        int left = 16, top = 16, right = -1, bottom = -1;
        for (int y = 2; y < 13; ++y)
            for (int x = 2; x < 14; ++x) {
                if (image.At(x, y) != kBlack) continue;
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
        ASSERT_GE(right, 0);
        EXPECT_GE(right - left + 1, 5);
        if (row.plus)
            EXPECT_GE(bottom - top + 1, 5);
        else
            EXPECT_LE(bottom - top + 1, 2);
    }
}

}  // namespace
