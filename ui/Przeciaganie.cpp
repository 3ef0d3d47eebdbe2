#include "ui/Przeciaganie.h"

Przeciaganie::Przeciaganie(KlientGry& local, Widok& view) : local(local), view(view) {}

bool Przeciaganie::PickUp(QPoint at)
{
    const int entry = !holding && !at.isNull() ? local.EntryAt(at.x(), at.y()) : 0;
    if (entry == 0)
        return false;
    view.ClearPosition(at.x(), at.y());
    heldFromX = at.x();
    heldFromY = at.y();
    heldEntry = entry;
    holding = true;
    local.rack[entry].Empty(); // the tile is on the cursor only
    return true;
}

void Przeciaganie::Drop(QPoint at)
{
    if (!holding)
        return;
    if (!local.myTurn || at.isNull() || local.IsCommitted(at.x(), at.y()))
        PutBack();
    else
        LayAt(at.x(), at.y());
}

void Przeciaganie::PutBack()
{
    if (holding)
        LayAt(heldFromX, heldFromY);
}

// The displaced tile moves first, so no two tiles share a place while they are shown.
void Przeciaganie::LayAt(int x, int y)
{
    holding = false;
    if (const int displaced = local.EntryAt(x, y); displaced != 0)
        Place(displaced, heldFromX, heldFromY);
    Place(heldEntry, x, y);
}

void Przeciaganie::Place(int entry, int x, int y)
{
    RackEntry& tile = local.rack[entry];
    tile.x = x;
    tile.y = y;
    view.ShowMovableTile(x, y, tile.letter);
}
