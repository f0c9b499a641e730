// The figures the notebook paints, as pure functions of the layout: the six stepped back pages
// with their background cuts and the back cover, the spiral binding's rings, and the outline,
// opened edge, keyboard cursor and content rectangle of a square, rounded or polygon tab on each
// side. The painter only draws what these return.
#pragma once
#include <cstdint>

#include "notebook/notebook_geometry.h"

namespace tarn::notebook {

struct BackPagesFigure {
    Rect frame;          // the front page, framed in the outline colour
    Rect strips[2];      // beside and beyond the front page on the corner's sides, in the page colour
    Point steps[6][5];   // each back page's polyline along the corner's two sides
    Rect cuts[6][2];     // background fills beyond each back page's ends, cutting the stack in steps
    Point diagonal[6];   // the back cover's diagonal, drawn three times a pixel apart
    Rect edges[2];       // the back cover's outer edges, filled in the outline colour
};
// `book` is the front page in the target's coordinates, `backPages` likewise.
BackPagesFigure BackPages(std::uint32_t style, const Rect& book, const Rect& backPages, int scale);

struct RingPlaces {
    int icon;      // 9 left, 10 right, 11 top, 12 bottom
    int count;
    Point first;   // the first icon's top-left corner
    Point step;    // from one ring to the next (15 pixels along the binding)
};
// The spiral's rings in binding coordinates (the binding strip's top-left corner at 0, 0), and the
// book edge's 3-point line.
RingPlaces SpiralRings(std::uint32_t style, const Rect& binding);
void SpiralEdge(std::uint32_t style, const Rect& binding, Point line[3]);

enum class TabShape { Square, Round, Polygon };

struct ArcFigure {
    Rect box;
    Point start, end;  // counter-clockwise from start to end
};

struct TabFigure {
    TabShape shape = TabShape::Square;
    Rect tab;
    int rx = 0, ry = 0;        // rounded: the corner radii
    Rect innerHalf;            // rounded: the Rectangle over the half next to the book
    Rect innerStrip;           // rounded: the strip that removes that Rectangle's inner line
    Point polygon[7];          // polygon: the outline
    Point openFrom, openTo;    // the edge against the book, opened on the selected tab
    // The keyboard cursor: an open polyline, and for rounded tabs a line and two arcs besides.
    Point cursor[7];
    int cursorPoints = 0;
    Point cursorLine[2];
    ArcFigure cursorArcs[2];
    Rect content;              // where the text, bitmap or owner drawing goes
};
// `kindWidth` and `kindHeight` are the tab sizes of the tab's kind.
TabFigure FigureTab(std::uint32_t style, int side, const Rect& tab, int kindWidth, int kindHeight, int screenHeight);

}  // namespace tarn::notebook
