#include "okno/Uklad.h"

#include "model/KlientGry.h"

#include <algorithm>

namespace uklad {

namespace {

// Cell (1, 1) and rack slot 1 in dialog units, and the step from one cell to the next.
constexpr QPoint kFirstCell{26, 24};
constexpr QPoint kFirstSlot{63, 280};
constexpr QPoint kCellStep{18, 16};

// In pixels: a cell is 27 wide and 26 high.
constexpr int kCellWidth = 27;
constexpr int kCellHeight = 26;

// IDs run down each column; the columns right of the centre have a block of their own.
constexpr int kFirstLeftCellId = 1042;
constexpr int kFirstRightCellId = 1282;
constexpr int kFirstSlotId = 1162;

bool IsRackSlot(int x, int y) { return y == kRackRow && x >= 1 && x <= kRackSize; }

} // namespace

QRect ToPixels(const QRect& dlu)
{
    const QPoint topLeft{X(dlu.left()), Y(dlu.top())};
    const QPoint bottomRight{X(dlu.left() + dlu.width()), Y(dlu.top() + dlu.height())};
    return {topLeft, QSize{bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y()}};
}

int TileControlId(int x, int y)
{
    if (IsRackSlot(x, y))
        return kFirstSlotId + x - 1;
    if (!IsOnBoard(x, y))
        return 0;
    if (x <= kCentre)
        return kFirstLeftCellId + kBoardSize * (x - 1) + (y - 1);
    return kFirstRightCellId + kBoardSize * (x - kCentre - 1) + (y - 1);
}

QPoint TilePosition(int x, int y)
{
    const QPoint dlu = y == kRackRow ? kFirstSlot + QPoint{kCellStep.x() * (x - 1), 0}
                                     : kFirstCell + QPoint{kCellStep.x() * (x - 1), kCellStep.y() * (y - 1)};
    return {X(dlu.x()), Y(dlu.y())};
}

QRect CellInside(int x, int y) { return {TilePosition(x, y), QSize{kCellWidth - 1, kCellHeight - 1}}; }

bool Obszar::Contains(QPointF pixel) const
{
    return pixel.x() > left && pixel.x() < right && pixel.y() > top && pixel.y() < bottom;
}

// Inside an area the offsets are positive, so truncation counts whole cells.
QPoint PositionAt(QPointF pixel)
{
    const auto cells = [](qreal offset, int cell) { return static_cast<int>(offset / cell) + 1; };
    if (boardArea.Contains(pixel))
        return {cells(pixel.x() - boardArea.left, kCellWidth), cells(pixel.y() - boardArea.top, kCellHeight)};
    if (rackArea.Contains(pixel))
        return {cells(pixel.x() - rackArea.left, kCellWidth), kRackRow};
    return {};
}

Skala Skala::ToFit(QSize window, QSize layout)
{
    const qreal fitting = std::max(1.0, std::min(qreal(window.width()) / layout.width(),
                                                 qreal(window.height()) / layout.height()));
    const QSize shown{qRound(layout.width() * fitting), qRound(layout.height() * fitting)};
    return {fitting, QPoint{std::max(0, (window.width() - shown.width()) / 2),
                            std::max(0, (window.height() - shown.height()) / 2)}};
}

QPoint Skala::Map(QPoint layout) const
{
    return origin + QPoint{qRound(layout.x() * factor), qRound(layout.y() * factor)};
}

QRect Skala::Map(const QRect& layout) const
{
    return {Map(layout.topLeft()), Map(layout.topLeft() + QPoint{layout.width(), layout.height()}) - QPoint{1, 1}};
}

int Skala::Length(int layout) const { return static_cast<int>(layout * factor); }

QPointF Skala::ToLayout(QPointF window) const { return (window - QPointF(origin)) / factor; }

} // namespace uklad
