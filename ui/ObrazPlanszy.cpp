#include "ui/ObrazPlanszy.h"

#include "okno/Obrazki.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>

ObrazPlanszy::ObrazPlanszy(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent); // the board covers the whole control
    setFocusPolicy(Qt::ClickFocus);        // given by the window's press, never by Tab
}

void ObrazPlanszy::SetScale(const uklad::Skala& newScale)
{
    scale = newScale;
    update();
}

void ObrazPlanszy::ShowCursor(QPoint cell, bool down)
{
    if (cell == cursorCell && down == cursorDown)
        return;
    cursorCell = cell;
    cursorDown = down;
    update();
}

void ObrazPlanszy::ShowTileBeds(const QList<QPoint>& cells)
{
    if (cells == tileBeds)
        return;
    tileBeds = cells;
    update();
}

void ObrazPlanszy::ShowHint(const QList<QPair<QPoint, QString>>& tiles)
{
    if (tiles == hint)
        return;
    hint = tiles;
    update();
}

void ObrazPlanszy::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.translate(-pos()); // everything is placed in the window's layout
    obrazki::DrawBoard(painter, scale);
    obrazki::DrawTileBeds(painter, scale, tileBeds);
    obrazki::DrawOutlinedTiles(painter, scale, hint);
    if (!cursorCell.isNull())
        DrawCursor(painter);
}

// A white frame inside the cell and a white arrow with a black edge, seen on every colour of
// the board, the black centre included.
void ObrazPlanszy::DrawCursor(QPainter& painter) const
{
    const QRect cell = scale.Map(uklad::CellInside(cursorCell.x(), cursorCell.y()));
    const int line = std::max(2, scale.Length(2));
    painter.fillRect(cell.left(), cell.top(), cell.width(), line, Qt::white);
    painter.fillRect(cell.left(), cell.bottom() - line + 1, cell.width(), line, Qt::white);
    painter.fillRect(cell.left(), cell.top(), line, cell.height(), Qt::white);
    painter.fillRect(cell.right() - line + 1, cell.top(), line, cell.height(), Qt::white);

    const QPoint c = cell.center();
    const int r = cell.height() / 4;
    const QPolygon arrow = cursorDown ? QPolygon{{{c.x() - r, c.y() - r}, {c.x() + r, c.y() - r}, {c.x(), c.y() + r}}}
                                      : QPolygon{{{c.x() - r, c.y() - r}, {c.x() + r, c.y()}, {c.x() - r, c.y() + r}}};
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, std::max(1, scale.Length(1))));
    painter.setBrush(Qt::white);
    painter.drawPolygon(arrow);
}
