#include "ruchy/Niewidoczne.h"

#include "rules/Mistrz.h"
#include "slownik/IndeksLiter.h"

#include <algorithm>

std::optional<Niewidoczne> Niewidoczne::Count(const Pozycja& board, const Stojak& rack, int opponents)
{
    Niewidoczne unseen;
    for (const Letter tile : TileSet())
        ++unseen.counts[static_cast<std::size_t>(Stojak::KindOf(tile))];
    const auto take = [&unseen](Letter tile) { --unseen.counts[static_cast<std::size_t>(Stojak::KindOf(tile))]; };
    for (int x = 1; x <= kBoardSize; ++x)
        for (int y = 1; y <= kBoardSize; ++y)
            if (const Letter capital = board.CapitalAt(x, y); capital != kNoTile)
                take(board.IsBlankAt(x, y) ? kBlank : capital);
    for (const Letter tile : rack.Tiles())
        take(tile);
    if (std::ranges::any_of(unseen.counts, [](int count) { return count < 0; }))
        return std::nullopt;
    for (const int count : unseen.counts)
        unseen.size += count;
    if (opponents < 1 || opponents >= kSeatCount || unseen.size < opponents)
        return std::nullopt;
    unseen.inBag = std::max(0, unseen.size - opponents * kRackSize);
    return unseen;
}

std::vector<Letter> Niewidoczne::Tiles() const
{
    std::vector<Letter> tiles;
    for (int kind = 0; kind <= Stojak::kBlankIndex; ++kind)
        tiles.insert(tiles.end(), static_cast<std::size_t>(counts[static_cast<std::size_t>(kind)]),
                     kind == Stojak::kBlankIndex ? kBlank : CapitalAt(kind));
    return tiles;
}
