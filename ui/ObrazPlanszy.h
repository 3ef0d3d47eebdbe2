#pragma once
// The board picture control of the main window: the board drawn for the scale the window
// shows its layout at, and the typing cursor, a frame with an arrow that points the way the
// typed word runs. Presses pass through it to the window; the keyboard comes to it once the
// player has pointed at a cell.

#include "ui/Uklad.h"

#include <QPixmap>
#include <QPoint>
#include <QWidget>

class ObrazPlanszy : public QWidget {
    Q_OBJECT
public:
    explicit ObrazPlanszy(QWidget* parent);

    // Draws the board for the scale and the device pixel ratio; the control's own place is
    // the window's to set. A board already drawn at that size is kept.
    void SetScale(const uklad::Skala& scale, qreal ratio);
    // The typing cursor on a cell, pointing across or down; a null cell hides it.
    void ShowCursor(QPoint cell, bool down);

    const QPixmap& Picture() const { return picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawCursor(QPainter& painter) const;

    uklad::Skala scale;
    QPixmap picture;
    QPoint cursorCell;
    bool cursorDown = false;
};
