#include "ruchy/Ruch.h"

#include "slownik/IndeksLiter.h"

Position Ruch::Cell(int tile) const
{
    const int along = places[static_cast<std::size_t>(tile)];
    return direction == Direction::Horizontal ? Position{along, line + 1} : Position{line + 1, along};
}

Letter Ruch::CapitalOf(int tile) const { return ::CapitalAt(letters[static_cast<std::size_t>(tile)]); }

std::vector<ProposedTile> Ruch::Tiles() const
{
    std::vector<ProposedTile> tiles;
    for (int tile = 0; tile < count; ++tile) {
        const Position cell = Cell(tile);
        tiles.push_back({IsBlank(tile) ? kBlank : CapitalOf(tile), cell.x, cell.y});
    }
    return tiles;
}

std::vector<Letter> Ruch::BlankLetters() const
{
    std::vector<Letter> chosen;
    for (int tile = 0; tile < count; ++tile)
        if (IsBlank(tile))
            chosen.push_back(CapitalOf(tile));
    return chosen;
}

ProposedMove Ruch::Message() const
{
    ProposedMove message{.tiles = {}, .blankLetters = BlankLetters()};
    for (const ProposedTile& tile : Tiles())
        message.tiles.push_back({tile.letter, tile.x, tile.y});
    return message;
}
