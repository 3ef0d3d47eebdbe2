#pragma once
// The pictures the program draws for itself: the board, a tile, the icon and the drag
// cursor. Each is drawn at a device pixel ratio, so it stays crisp when the desktop scales,
// and the board, the tiles and the cursor at the size the main window is shown at.

#include "okno/Uklad.h"

#include <QColor>
#include <QCursor>
#include <QIcon>
#include <QList>
#include <QPair>
#include <QPoint>
#include <QPixmap>
#include <QString>

class QPainter;

namespace obrazki {

inline const QColor kWhiteGround{255, 255, 255};
inline const QColor kGreyGround{192, 192, 192};

// Board picture 130: 455 by 437, teal, with the column letters, the row numbers and the
// premium squares; the inside of cell (1, 1) starts at (28, 26). At another scale it covers
// uklad::kBoardPicture as the scale maps it, its cells exactly under the tile controls.
QPixmap BoardPicture(qreal ratio, const uklad::Skala& scale = {});
// The same drawn where the scale lays it in the main window; the painter's coordinates are
// the window's.
void DrawBoard(QPainter& painter, const uklad::Skala& scale);

// Under the tiles that lie on these cells: each cell's inside in the colour of a tile's edge. A
// tile is a little narrower than its cell (25 pixels of 26 in the layout, more at a larger
// scale), and beside it the edge's colour shows rather than a strip of the square's.
void DrawTileBeds(QPainter& painter, const uklad::Skala& scale, const QList<QPoint>& cells);

// A suggested move's tiles on their cells (a hint, the best move in a replay's analysis): each
// cell framed in dashed orange, which no square of the board is, with the tile's letter in it;
// the painter's coordinates are the window's, as for DrawBoard.
void DrawOutlinedTiles(QPainter& painter, const uklad::Skala& scale, const QList<QPair<QPoint, QString>>& tiles);

// A tile, `side` pixels square (25 in the layout): the letter (may be empty) in bold at the
// upper left, the value at the lower right.
QPixmap TilePicture(const QString& letter, int value, const QColor& ground, qreal ratio,
                    int side = uklad::kTileSize);

// Icon 128: a large red letter on a transparent ground, 32 and 16 pixels.
QIcon ProgramIcon();
QPixmap IconPicture(int side, qreal ratio);

// Cursor 170: the arrow with a small white tile below and to the right; hot spot top-left.
// 32 pixels square at scale 1.
QCursor DragCursor(qreal ratio, qreal scale = 1.0);

} // namespace obrazki
