#pragma once
// Moving the local player's tiles with the mouse, free of widgets: a press picks up one of
// the player's movable tiles (in the rack, or laid on the board this turn), the release lays
// it on a free cell or slot, swaps it with the movable tile lying there, or puts it back.
// The window finds the position under the pointer (a cell, a rack slot with y 16, or (0, 0)
// for anywhere else); tiles are shown through the game's view.

#include "model/KlientGry.h"
#include "widok/Widok.h"

#include <QPoint>

class Przeciaganie {
public:
    Przeciaganie(KlientGry& local, Widok& view);

    // Picks up the movable tile at the position; false when there is none, or when a tile is
    // held already (it stays held until a release). The caller has checked that it is the
    // player's turn.
    bool PickUp(QPoint at);
    // Lays the held tile down at the position. A committed cell, no position (outside the
    // board and the rack), or a turn that has ended puts it back where it came from.
    void Drop(QPoint at);
    // The held tile back where it came from; nothing when no tile is held.
    void PutBack();

    bool holding = false;
    int heldEntry = 0;
    int heldFromX = 0; // heldFromY 16: rack slot heldFromX
    int heldFromY = 0;

private:
    // The held tile takes (x, y); a movable tile lying there goes where the held one came from.
    void LayAt(int x, int y);
    void Place(int entry, int x, int y);

    KlientGry& local;
    Widok& view;
};
