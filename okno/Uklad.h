#pragma once
// Where things lie in the windows: dialog units of the 8-point dialog font in pixels,
// the control IDs and places of the board cells and rack slots, the hit areas of the
// board and the rack in the main window, and the scale a grown window shows them at.

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

namespace uklad {

// A dialog unit is 1.5 pixels across and 1.625 pixels down; halves round upward.
constexpr int X(int dlu) { return (3 * dlu + 1) / 2; }
constexpr int Y(int dlu) { return (13 * dlu + 4) / 8; }

// A control's rectangle in dialog units as pixels: both corners are converted, as the
// dialog font places them, so neighbouring controls never overlap or part by rounding.
QRect ToPixels(const QRect& dlu);

// The main window's client area at scale 1, in dialog units.
inline constexpr QSize kMainWindow{433, 401};

// Side of a tile picture in pixels.
inline constexpr int kTileSize = 25;

// Control ID of a board cell (1..15, 1..15) or a rack slot (1..7, 16); 0 for any other pair.
int TileControlId(int x, int y);

// Top-left pixel of the tile control of a cell or a rack slot.
QPoint TilePosition(int x, int y);

// The inside of a board cell on the board picture, between its grid lines, in the main
// window: its tile covers it but for the last column.
QRect CellInside(int x, int y);

// Where the board picture lies in the main window: centred on its control, which cuts off
// five rows above and below.
inline constexpr QRect kBoardPicture{11, 13, 455, 437};

// A hit rectangle in client pixels of the main window; all four bounds lie outside it.
struct Obszar {
    int left;
    int right;
    int top;
    int bottom;

    bool Contains(QPointF pixel) const;
};

inline constexpr Obszar boardArea{40, 444, 40, 428};
inline constexpr Obszar rackArea{94, 280, 457, 483};

// The cell (x, y) or the rack slot (s, 16) under a point of the main window's layout; (0, 0)
// outside both.
QPoint PositionAt(QPointF pixel);

// How a window larger than its layout shows it: every length times one factor, so the layout
// keeps its proportions, and the whole centred in the window. The default is the layout itself.
class Skala {
public:
    Skala() = default;
    // The largest that fits the window, never below the layout's own size.
    static Skala ToFit(QSize window, QSize layout);

    qreal Factor() const { return factor; }
    bool operator==(const Skala&) const = default;

    // A rectangle of the layout in the window: both corners are scaled and rounded, so
    // neighbours stay neighbours and a line between them never vanishes.
    QRect Map(const QRect& layout) const;
    QPoint Map(QPoint layout) const;
    // A length of the layout in the window's pixels, for pictures and fonts; rounded down,
    // so that a picture laid at a mapped point never reaches past its scaled place.
    int Length(int layout) const;
    // The point of the layout under a point of the window.
    QPointF ToLayout(QPointF window) const;

private:
    Skala(qreal factor, QPoint origin) : factor(factor), origin(origin) {}

    qreal factor = 1.0;
    QPoint origin; // where the layout's top-left corner lies in the window
};

} // namespace uklad
