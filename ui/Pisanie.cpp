#include "ui/Pisanie.h"

#include "net/Tekst.h"

#include <algorithm>
#include <string>

Pisanie::Pisanie(KlientGry& local, Widok& view) : local(local), view(view) {}

// Windows-1250 holds every letter of the game, so the text's own conversion finds its byte.
Letter Pisanie::CapitalOf(const QString& typed)
{
    const QString capital = typed.toUpper();
    if (typed.size() != 1 || capital.size() != 1)
        return kNoTile;
    const std::string byte = tekst::ToWire(capital, 1);
    const Letter letter = byte.empty() ? kNoTile : static_cast<Letter>(byte.front());
    return IsGameLetter(letter) ? letter : kNoTile;
}

void Pisanie::PointAt(QPoint cell)
{
    if (cell == cursor) {
        Turn();
        return;
    }
    cursor = cell;
    direction = Direction::Across; // each new word starts to the right, whatever the last one did
}

void Pisanie::Turn() { direction = direction == Direction::Across ? Direction::Down : Direction::Across; }

void Pisanie::Step(int dx, int dy)
{
    if (cursor.isNull()) {
        cursor = {kCentre, kCentre};
        return;
    }
    const QPoint next = cursor + QPoint{dx, dy};
    if (IsOnBoard(next.x(), next.y()))
        cursor = next;
}

Pisanie::Odmowa Pisanie::Type(Letter capital)
{
    if (cursor.isNull())
        return Odmowa::NoCursor;
    if (!IsGameLetter(capital))
        return Odmowa::NotALetter;
    const int entry = RackEntryFor(capital);
    if (entry == 0)
        return Odmowa::NoTile;
    const QPoint at = FreeFrom(cursor);
    if (at.isNull())
        return Odmowa::NoRoom;
    RackEntry& tile = local.rack[entry];
    typedBlanks[entry] = {tile.letter == kBlank ? capital : kNoTile, at}; // known before it is shown
    const int slot = tile.x;
    view.ClearPosition(tile.x, tile.y);
    tile.x = at.x();
    tile.y = at.y();
    view.ShowMovableTile(at.x(), at.y(), tile.letter);
    std::erase_if(laid, [this](const Laid& earlier) { return !StillLies(earlier); });
    laid.push_back({entry, at, slot});
    const QPoint next = FreeFrom(Next(at));
    cursor = next.isNull() ? at : next;
    return Odmowa::None;
}

bool Pisanie::TakeBack()
{
    while (!laid.empty()) {
        const Laid last = laid.back();
        laid.pop_back();
        if (!StillLies(last))
            continue;
        RackEntry& tile = local.rack[last.entry];
        typedBlanks[last.entry] = {};
        view.ClearPosition(tile.x, tile.y);
        tile.x = local.EntryAt(last.slot, kRackRow) == 0 ? last.slot : local.FirstFreeSlot();
        tile.y = kRackRow;
        view.ShowMovableTile(tile.x, tile.y, tile.letter);
        cursor = last.cell;
        return true;
    }
    return false;
}

Letter Pisanie::BlankLetter(int entry) const
{
    const TypedBlank& typed = typedBlanks[entry];
    const RackEntry& tile = local.rack[entry];
    return tile.letter == kBlank && tile.x == typed.cell.x() && tile.y == typed.cell.y() ? typed.capital : kNoTile;
}

Letter Pisanie::BlankLetterAt(int x, int y)
{
    Letter shown = kNoTile;
    for (int entry = 1; entry <= kRackSize; ++entry) {
        if (BlankLetter(entry) == kNoTile)
            typedBlanks[entry] = {};
        else if (typedBlanks[entry].cell == QPoint(x, y))
            shown = typedBlanks[entry].capital;
    }
    return shown;
}

bool Pisanie::IsFree(QPoint cell) const
{
    return IsOnBoard(cell.x(), cell.y()) && !local.IsCommitted(cell.x(), cell.y()) &&
           local.EntryAt(cell.x(), cell.y()) == 0;
}

QPoint Pisanie::Next(QPoint cell) const
{
    return cell + (direction == Direction::Across ? QPoint{1, 0} : QPoint{0, 1});
}

QPoint Pisanie::FreeFrom(QPoint cell) const
{
    for (; IsOnBoard(cell.x(), cell.y()); cell = Next(cell))
        if (IsFree(cell))
            return cell;
    return {};
}

int Pisanie::RackEntryFor(Letter capital) const
{
    int blank = 0;
    for (int slot = 1; slot <= kRackSize; ++slot) {
        const int entry = local.EntryAt(slot, kRackRow);
        if (entry != 0 && local.rack[entry].letter == capital)
            return entry;
        if (entry != 0 && blank == 0 && local.rack[entry].letter == kBlank)
            blank = entry;
    }
    return blank;
}

bool Pisanie::StillLies(const Laid& tile) const { return local.EntryAt(tile.cell.x(), tile.cell.y()) == tile.entry; }
