#include "ui/Uklad.h"

#include "model/KlientGry.h"

namespace uklad {

namespace {

// Cell (1, 1) and rack slot 1 in dialog units, and the step from one cell to the next.
constexpr QPoint kFirstCell{26, 24};
constexpr QPoint kFirstSlot{63, 280};
// Both steps are whole pixels, 18 * 1.5 = 27 and 16 * 1.625 = 26, so cells are evenly spaced and
// PositionAt can divide.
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
    // Width comes from the converted corners: one unit at 0 is 2 pixels wide, the next one only 1.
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
    // Cell (2, 1) is 1042 + 15 = 1057. The left block ends at 1161, just before the rack's IDs.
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

bool Obszar::Contains(QPoint pixel) const
{
    return pixel.x() > left && pixel.x() < right && pixel.y() > top && pixel.y() < bottom;
}

QPoint PositionAt(QPoint pixel)
{
    if (boardArea.Contains(pixel))
        return {(pixel.x() - boardArea.left) / kCellWidth + 1, (pixel.y() - boardArea.top) / kCellHeight + 1};
    if (rackArea.Contains(pixel))
        return {(pixel.x() - rackArea.left) / kCellWidth + 1, kRackRow};
    return {};
}

} // namespace uklad
