#pragma once
// The board picture control of the main window: the board drawn for the scale the window
// shows its layout at, and the typing cursor, a frame with an arrow that points the way the
// typed word runs. Presses pass through it to the window; the keyboard comes to it once the
// player has pointed at a cell. The board is drawn straight onto the window at each paint:
// at a resize the whole of it is drawn anyway, and a picture kept for it would be drawn and
// copied besides.

#include "okno/Uklad.h"

#include <QList>
#include <QPair>
#include <QPoint>
#include <QString>
#include <QWidget>

class ObrazPlanszy : public QWidget {
    Q_OBJECT
public:
    explicit ObrazPlanszy(QWidget* parent);

    // The scale the board is drawn at; the control's own place is the window's to set.
    void SetScale(const uklad::Skala& scale);
    // The typing cursor on a cell, pointing across or down; a null cell hides it.
    void ShowCursor(QPoint cell, bool down);
    // The cells where tiles lie, each drawn as a tile's bed (obrazki::DrawTileBeds).
    void ShowTileBeds(const QList<QPoint>& cells);
    // A hint's tiles, each outlined on its free cell with its letter; none hides them.
    void ShowHint(const QList<QPair<QPoint, QString>>& tiles);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawCursor(QPainter& painter) const;

    uklad::Skala scale;
    QPoint cursorCell;
    bool cursorDown = false;
    QList<QPair<QPoint, QString>> hint;
    QList<QPoint> tileBeds;
};
