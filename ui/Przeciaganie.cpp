#include "ui/Przeciaganie.h"

#include "ui/Uklad.h"

Przeciaganie::Przeciaganie(KlientGry& local, Widok& view) : local(local), view(view) {}

bool Przeciaganie::PickUp(QPoint pixel)
{
    const QPoint at = uklad::PositionAt(pixel);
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

void Przeciaganie::Drop(QPoint pixel)
{
    if (!holding)
        return;
    const QPoint at = uklad::PositionAt(pixel);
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

void Przeciaganie::LayAt(int x, int y)
{
    holding = false;
    const int displaced = local.EntryAt(x, y);
    Place(heldEntry, x, y);
    if (displaced != 0)
        Place(displaced, heldFromX, heldFromY);
}

void Przeciaganie::Place(int entry, int x, int y)
{
    RackEntry& tile = local.rack[entry];
    tile.x = x;
    tile.y = y;
    view.ShowMovableTile(x, y, tile.letter);
}
