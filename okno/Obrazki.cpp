#include "okno/Obrazki.h"

#include "model/KlientGry.h"
#include "okno/Uklad.h"
#include "rules/Premie.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPolygon>
#include <QRegion>

#include <algorithm>

namespace obrazki {

namespace {

const QColor kTeal{0, 128, 128};
const QColor kPurple{128, 0, 128};
const QColor kDarkBlue{0, 0, 128};
const QColor kRed{255, 0, 0};
const QColor kYellow{255, 255, 0};
const QColor kTileEdge{128, 128, 128};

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

// The board is drawn where it lies in the window's layout, so that every cell's inside falls
// exactly under its tile control at any scale. Each pixel is filled once, which counts on a
// large screen: the teal ground around the grid, the white lines between the cells, the cells.
void DrawGround(QPainter& painter, const uklad::Skala& scale)
{
    const QRect grid =
        scale.Map(uklad::CellInside(1, 1).united(uklad::CellInside(kBoardSize, kBoardSize)).adjusted(-1, -1, 1, 1));
    for (const QRect& part : QRegion(scale.Map(uklad::kBoardPicture)).subtracted(grid))
        painter.fillRect(part, kTeal);
    for (int i = 0; i <= kBoardSize; ++i) {
        const QRect before = i == 0 ? QRect() : scale.Map(uklad::CellInside(i, i));
        const QRect after = i == kBoardSize ? QRect() : scale.Map(uklad::CellInside(i + 1, i + 1));
        const int left = i == 0 ? grid.left() : before.right() + 1;
        const int right = i == kBoardSize ? grid.right() : after.left() - 1;
        const int top = i == 0 ? grid.top() : before.bottom() + 1;
        const int bottom = i == kBoardSize ? grid.bottom() : after.top() - 1;
        painter.fillRect(QRect(QPoint(left, grid.top()), QPoint(right, grid.bottom())), Qt::white);
        painter.fillRect(QRect(QPoint(grid.left(), top), QPoint(grid.right(), bottom)), Qt::white);
    }
}

void DrawCells(QPainter& painter, const uklad::Skala& scale)
{
    for (int x = 1; x <= kBoardSize; ++x)
        for (int y = 1; y <= kBoardSize; ++y)
            painter.fillRect(scale.Map(uklad::CellInside(x, y)), PremiumColour(x, y));
}

void DrawLabels(QPainter& painter, const uklad::Skala& scale)
{
    const int top = uklad::kBoardPicture.top() + kHiddenTop;
    const int left = uklad::kBoardPicture.left();
    painter.setPen(Qt::white);
    painter.setFont(Font(scale.Length(13), true));
    for (int i = 1; i <= kBoardSize; ++i) {
        const QRect column = uklad::CellInside(i, 1);
        const QRect row = uklad::CellInside(1, i);
        painter.drawText(scale.Map(QRect(column.left(), top, column.width(), column.top() - 1 - top)),
                         Qt::AlignCenter, QString(QChar(u'A' + i - 1)));
        painter.drawText(scale.Map(QRect(left, row.top(), row.left() - 1 - left, row.height())), Qt::AlignCenter,
                         QString::number(i));
    }
}

} // namespace

QPixmap BoardPicture(qreal ratio, const uklad::Skala& scale)
{
    const QRect area = scale.Map(uklad::kBoardPicture);
    QPixmap board = Canvas(area.size(), ratio, kTeal);
    QPainter painter(&board);
    painter.translate(-area.topLeft());
    DrawBoard(painter, scale);
    return board;
}

void DrawBoard(QPainter& painter, const uklad::Skala& scale)
{
    DrawGround(painter, scale);
    DrawCells(painter, scale);
    DrawLabels(painter, scale);
}

// Every length of the 25-pixel tile is scaled to the side and rounded, so the edge stays whole pixels.
QPixmap TilePicture(const QString& letter, int value, const QColor& ground, qreal ratio, int side)
{
    const auto scaled = [side](int length) { return qRound(length * qreal(side) / uklad::kTileSize); };
    const int edge = std::max(1, scaled(1));
    QPixmap tile = Canvas({side, side}, ratio, kTileEdge);
    QPainter painter(&tile);
    painter.fillRect(edge, edge, side - 2 * edge, side - 2 * edge, ground);
    painter.setPen(Qt::black);
    // On its baseline, so the accents of Ć, Ś, Ź, Ż above and the tails of Ą, Ę below fit in;
    // the widest letter, W, still stands clear of the value.
    painter.setFont(Font(scaled(13), true));
    painter.drawText(QPoint(scaled(3), scaled(16)), letter);
    painter.setFont(Font(scaled(8), false));
    const int half = side / 2;
    painter.drawText(QRect(half, half, half - scaled(1), half - scaled(1)), Qt::AlignRight | Qt::AlignBottom,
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

QCursor DragCursor(qreal ratio, qreal scale)
{
    const int side = qRound(32 * scale);
    QPixmap cursor = Canvas({side, side}, ratio, Qt::transparent);
    QPainter painter(&cursor);
    painter.scale(scale, scale);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    const QPolygon arrow{{{0, 0}, {0, 15}, {4, 11}, {7, 18}, {9, 17}, {6, 10}, {11, 10}}};
    painter.drawPolygon(arrow);
    painter.drawRect(13, 15, 12, 12);
    return QCursor(cursor, 0, 0);
}

void DrawTileBeds(QPainter& painter, const uklad::Skala& scale, const QList<QPoint>& cells)
{
    for (const QPoint cell : cells)
        painter.fillRect(scale.Map(uklad::CellInside(cell.x(), cell.y())), kTileEdge);
}

void DrawOutlinedTiles(QPainter& painter, const uklad::Skala& scale, const QList<QPair<QPoint, QString>>& tiles)
{
    const QColor orange(255, 140, 0);
    for (const auto& [at, letter] : tiles) {
        const QRect cell = scale.Map(uklad::CellInside(at.x(), at.y()));
        painter.setPen(QPen(orange, std::max(2, scale.Length(2)), Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(cell.adjusted(1, 1, -1, -1));
        QFont font = painter.font();
        font.setBold(true);
        font.setPixelSize(std::max(6, cell.height() / 2));
        painter.setFont(font);
        painter.drawText(cell, Qt::AlignCenter, letter);
    }
}

} // namespace obrazki
