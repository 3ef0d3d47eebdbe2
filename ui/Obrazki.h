#pragma once
// The pictures the program draws for itself: the board, a tile, the icon and the drag
// cursor. Each is drawn at a device pixel ratio, so it stays crisp when the desktop scales.

#include <QColor>
#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace obrazki {

inline const QColor kWhiteGround{255, 255, 255};
inline const QColor kGreyGround{192, 192, 192};

// Board picture 130: 455 by 437, teal, with the column letters, the row numbers and the
// premium squares; the inside of cell (1, 1) starts at (28, 26).
QPixmap BoardPicture(qreal ratio);

// A 25 by 25 tile: the letter (may be empty) in bold at the upper left, the value at the lower right.
QPixmap TilePicture(const QString& letter, int value, const QColor& ground, qreal ratio);

// Icon 128: a large red letter on a transparent ground, 32 and 16 pixels.
QIcon ProgramIcon();
QPixmap IconPicture(int side, qreal ratio);

// Cursor 170: the arrow with a small white tile below and to the right; hot spot top-left.
QCursor DragCursor(qreal ratio);

} // namespace obrazki
