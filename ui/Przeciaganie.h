#pragma once
// Moving the local player's tiles with the mouse, free of widgets: a press picks up one of
// the player's movable tiles (in the rack, or laid on the board this turn), the release lays
// it on a free cell or slot, swaps it with the movable tile lying there, or puts it back.
// Points are pixels of the main window; tiles are shown through the game's view.

#include "model/KlientGry.h"
#include "widok/Widok.h"

#include <QPoint>

class Przeciaganie {
public:
    Przeciaganie(KlientGry& local, Widok& view);

    // Picks up the movable tile under the point; false when there is none, or when a tile is
    // held already (it stays held until a release). The caller has checked that it is the
    // player's turn.
    bool PickUp(QPoint pixel);
    // Lays the held tile down at the point. A committed cell, a point outside the board and
    // the rack, or a turn that has ended puts it back where it came from.
    void Drop(QPoint pixel);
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
