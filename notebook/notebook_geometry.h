// Where everything of a notebook lies in its client area, as pure functions: the tab sides, the
// tab areas, the book, page, back pages, status line and binding, the page buttons, the fit counts,
// the place of a tab, the rectangle of a tab row and the places of the scroll buttons. The window
// measures (client size, font, sizes) and hands the results to these functions.
#pragma once
#include <cstdint>

namespace tarn::notebook {

// Right and bottom exclusive, as in the windowing system.
struct Rect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Rect&) const = default;
    bool Empty() const { return left >= right || top >= bottom; }
    bool Contains(std::int32_t x, std::int32_t y) const { return x >= left && x < right && y >= top && y < bottom; }
};
struct Point {
    std::int32_t x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

// The smallest rectangle holding both; an empty one adds nothing.
Rect Union(const Rect& a, const Rect& b);
Rect Intersection(const Rect& a, const Rect& b);

// Tab kinds (page flags) and the sides a tab row can lie on.
constexpr std::uint16_t kMajorKind = 0x40;
constexpr std::uint16_t kMinorKind = 0x80;
enum Side : int { kNoSide = 0, kSideTop = 1, kSideBottom = 2, kSideRight = 3, kSideLeft = 4 };
constexpr bool Horizontal(int side) { return side == kSideTop || side == kSideBottom; }

// 1 top, 2 bottom, 3 right, 4 left for a major or minor kind under an internal style; 0 otherwise.
int TabSide(std::uint32_t style, std::uint16_t kind);

// What the window measures and the client sets; sizes are the notebook's 16-bit values.
struct Metrics {
    int scale = 1;             // FontScaleX, at least 1
    int statusTextHeight = 0;  // tmHeight + tmExternalLeading + 4 of the notebook's font
    std::int16_t majorWidth = 0, majorHeight = 0;
    std::int16_t minorWidth = 0, minorHeight = 0;
    std::int16_t buttonWidth = 0, buttonHeight = 0;  // each page button
    std::int16_t scrollTabSize = 16;                  // 16 x scale
};

// The stored layout; painting and hit testing read it, only LayOutBook writes it.
struct Geometry {
    Rect client;
    std::int16_t sideAreaWidth = 0, edgeAreaHeight = 0;
    Rect book, page, backPages, status, binding;
    Point prevButton, nextButton;
    std::int16_t majorFit = 0, minorFit = 0, majorFitScrolled = 0, minorFitScrolled = 0;
};

// The book's depth of back pages, D = 18 x scale.
constexpr int BackDepth(int scale) { return 18 * scale; }

// d = +1 shrinks (client to book, book to page), -1 grows.
void BookFromClient(Rect& r, int d, std::uint32_t style, const Geometry& g, int scale);
void PageFromBook(Rect& r, int d, std::uint32_t style, const Metrics& m);
// The status line's height: the font's line or the page button, whichever is taller.
int StatusHeight(const Metrics& m);
// The tab area sizes of a style, clamped to signed 16 bits.
void TabAreas(std::uint32_t style, const Metrics& m, Geometry& g);
// Everything but the tab rows, for a client rectangle.
Geometry LayOutBook(const Rect& client, std::uint32_t style, const Metrics& m);
// NBM_COMPUTEPAGERECT: false for an inverted rectangle (left untouched); an empty result is
// emptied to all zeros.
bool ComputePageRect(Rect& r, bool toPage, std::uint32_t style, const Metrics& m);

// How many tabs of extent `size` fit between low and high with `reserve` pixels kept; never below 0.
std::int16_t TabsThatFit(int low, int high, int size, int reserve, int scale);

// The rectangle of a tab at stagger step `step` and 1-based `index` in the row of `kind`;
// `scrolled` tells whether the row shows its backward scroll button.
Rect PlaceTab(std::uint32_t style, std::uint16_t kind, int step, int index, const Geometry& g, const Metrics& m,
              bool scrolled);
// The rectangle a row of tabs covers from `first` to `last`, with the strip to the book edge.
Rect TabRowRect(std::uint32_t style, std::uint16_t kind, const Rect& first, const Rect& last, const Geometry& g);

struct ButtonPlaces {
    Point back, forward;
};
ButtonPlaces PlaceScrollButtons(std::uint32_t style, std::uint16_t kind, const Geometry& g, const Metrics& m);

}  // namespace tarn::notebook
