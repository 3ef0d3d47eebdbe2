#include "ui/Obrazki.h"

#include "model/KlientGry.h"
#include "rules/Premie.h"
#include "ui/Uklad.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPolygon>

namespace obrazki {

namespace {

constexpr QSize kBoardPictureSize{455, 437};
constexpr QPoint kFirstCellInside{28, 26};

const QColor kTeal{0, 128, 128};
const QColor kPurple{128, 0, 128};
const QColor kDarkBlue{0, 0, 128};
const QColor kRed{255, 0, 0};
const QColor kYellow{255, 255, 0};
const QColor kTileEdge{128, 128, 128};

// The grid's lines are one pixel wide, so a cell's inside is one pixel less than the cell.
constexpr int kCellWidth = 27;
constexpr int kCellHeight = 26;

// The board picture is laid 5 pixels higher than its control, which cuts off its top rows.
constexpr int kHiddenTop = 5;

QPixmap Canvas(QSize size, qreal ratio, const QColor& ground)
{
    QPixmap canvas((QSizeF(size) * ratio).toSize());
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(ground);
    return canvas;
}

QFont Font(int pixelSize, bool bold)
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QColor PremiumColour(int x, int y)
{
    if (x == kCentre && y == kCentre)
        return Qt::black;
    switch (PremiumAt(x, y)) {
    case Premium::TripleWord:
        return kDarkBlue;
    case Premium::DoubleWord:
        return kRed;
    case Premium::TripleLetter:
        return kTeal;
    case Premium::DoubleLetter:
        return kYellow;
    case Premium::None:
        break;
    }
    return kPurple;
}

QRect CellInside(int x, int y)
{
    return {kFirstCellInside.x() + kCellWidth * (x - 1), kFirstCellInside.y() + kCellHeight * (y - 1),
            kCellWidth - 1, kCellHeight - 1};
}

void DrawCells(QPainter& painter)
{
    const QRect grid = CellInside(1, 1).united(CellInside(kBoardSize, kBoardSize)).adjusted(-1, -1, 1, 1);
    painter.fillRect(grid, Qt::white);
    for (int x = 1; x <= kBoardSize; ++x)
        for (int y = 1; y <= kBoardSize; ++y)
            painter.fillRect(CellInside(x, y), PremiumColour(x, y));
}

void DrawLabels(QPainter& painter)
{
    painter.setPen(Qt::white);
    painter.setFont(Font(13, true));
    for (int i = 1; i <= kBoardSize; ++i) {
        const QRect column = CellInside(i, 1);
        const QRect row = CellInside(1, i);
        painter.drawText(QRect(column.left(), kHiddenTop, column.width(), column.top() - 1 - kHiddenTop),
                         Qt::AlignCenter, QString(QChar(u'A' + i - 1)));
        painter.drawText(QRect(0, row.top(), row.left() - 1, row.height()), Qt::AlignCenter, QString::number(i));
    }
}

} // namespace

QPixmap BoardPicture(qreal ratio)
{
    QPixmap board = Canvas(kBoardPictureSize, ratio, kTeal);
    QPainter painter(&board);
    DrawCells(painter);
    DrawLabels(painter);
    return board;
}

QPixmap TilePicture(const QString& letter, int value, const QColor& ground, qreal ratio)
{
    constexpr int kSide = uklad::kTileSize;
    QPixmap tile = Canvas({kSide, kSide}, ratio, ground);
    QPainter painter(&tile);
    painter.setPen(kTileEdge);
    painter.drawRect(0, 0, kSide - 1, kSide - 1);
    painter.setPen(Qt::black);
    // On its baseline, so the accents of Ć, Ś, Ź, Ż above and the tails of Ą, Ę below fit in;
    // the widest letter, W, still stands clear of the value.
    painter.setFont(Font(13, true));
    painter.drawText(QPoint(3, 16), letter);
    painter.setFont(Font(8, false));
    painter.drawText(QRect(kSide / 2, kSide / 2, kSide / 2 - 1, kSide / 2 - 1), Qt::AlignRight | Qt::AlignBottom,
                     QString::number(value));
    return tile;
}

QPixmap IconPicture(int side, qreal ratio)
{
    QPixmap icon = Canvas({side, side}, ratio, Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setPen(kRed);
    painter.setFont(Font(side + side / 8, true));
    painter.drawText(QRect(0, 0, side, side), Qt::AlignCenter, QStringLiteral("P"));
    return icon;
}

QIcon ProgramIcon()
{
    QIcon icon;
    for (const int side : {16, 32})
        icon.addPixmap(IconPicture(side, 1.0));
    return icon;
}

QCursor DragCursor(qreal ratio)
{
    QPixmap cursor = Canvas({32, 32}, ratio, Qt::transparent);
    QPainter painter(&cursor);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    const QPolygon arrow{{{0, 0}, {0, 15}, {4, 11}, {7, 18}, {9, 17}, {6, 10}, {11, 10}}};
    painter.drawPolygon(arrow);
    painter.drawRect(13, 15, 12, 12);
    return QCursor(cursor, 0, 0);
}

} // namespace obrazki
