#pragma once
// Cells and tiles named as on the board picture: "H8" is column H (8), row 8.

#include "rules/Linia.h"
#include "rules/Plansza.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

inline Position At(std::string_view name)
{
    return {name[0] - 'A' + 1, std::stoi(std::string(name.substr(1)))};
}

inline std::vector<Position> Cells(std::initializer_list<std::string_view> names)
{
    std::vector<Position> cells;
    for (const std::string_view name : names)
        cells.push_back(At(name));
    return cells;
}

// A tile and the cell it is laid on; ' ' is a blank.
struct Laid {
    char letter;
    std::string_view cell;
};

inline std::vector<ProposedTile> Tiles(std::initializer_list<Laid> laid)
{
    std::vector<ProposedTile> tiles;
    for (const Laid& tile : laid) {
        const Position cell = At(tile.cell);
        tiles.push_back({static_cast<Letter>(tile.letter), cell.x, cell.y});
    }
    return tiles;
}
