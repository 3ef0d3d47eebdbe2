#include "ui/Ramka.h"

#include <QPainter>
#include <QPen>

namespace {

// Colours no premium square and no tile has, so the frame shows on every one of them.
const QColor kLastMoveColour{255, 128, 0};
const QColor kUnderVoteColour{0, 176, 0};
constexpr int kWidth = 2;

} // namespace

Ramka::Ramka(Rodzaj kind, QObject* parent) : QGraphicsEffect(parent), kind(kind) {}

void Ramka::draw(QPainter* painter)
{
    drawSource(painter);
    Draw(*painter, sourceBoundingRect(Qt::LogicalCoordinates), kind);
}

void Ramka::Draw(QPainter& painter, const QRectF& tile, Rodzaj kind)
{
    QPen pen(kind == Rodzaj::LastMove ? kLastMoveColour : kUnderVoteColour, kWidth);
    pen.setStyle(kind == Rodzaj::LastMove ? Qt::SolidLine : Qt::DashLine);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.save();
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(tile.adjusted(kWidth / 2.0, kWidth / 2.0, -kWidth / 2.0, -kWidth / 2.0));
    painter.restore();
}
