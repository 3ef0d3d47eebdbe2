#pragma once
// Where things lie in the windows: dialog units of the 8-point dialog font in pixels,
// the control IDs and places of the board cells and rack slots, and the hit areas of
// the board and the rack in the main window.

#include <QPoint>
#include <QRect>

namespace uklad {

// A dialog unit is 1.5 pixels across and 1.625 pixels down; halves round upward.
constexpr int X(int dlu) { return (3 * dlu + 1) / 2; }
constexpr int Y(int dlu) { return (13 * dlu + 4) / 8; }

// A control's rectangle in dialog units as pixels: both corners are converted, as the
// dialog font places them, so neighbouring controls never overlap or part by rounding.
QRect ToPixels(const QRect& dlu);

// Side of a tile picture in pixels.
inline constexpr int kTileSize = 25;

// Control ID of a board cell (1..15, 1..15) or a rack slot (1..7, 16); 0 for any other pair.
int TileControlId(int x, int y);

// Top-left pixel of the tile control of a cell or a rack slot.
QPoint TilePosition(int x, int y);

// A hit rectangle in client pixels of the main window; all four bounds lie outside it.
struct Obszar {
    int left;
    int right;
    int top;
    int bottom;

    bool Contains(QPoint pixel) const;
};

inline constexpr Obszar boardArea{40, 444, 40, 428};
inline constexpr Obszar rackArea{94, 280, 457, 483};

// The cell (x, y) or the rack slot (s, 16) under a pixel of the main window; (0, 0) outside both.
QPoint PositionAt(QPoint pixel);

} // namespace uklad
