#include "analiza/Wariant.h"

#include "model/Pisownia.h"

#include "zapis/PlanszaPartii.h"

#include <algorithm>
#include <cctype>

Wariant Wariant::Of(const Pozycja::Litery& letters, const std::vector<ProposedTile>& tiles, int points)
{
    Wariant move{.tiles = tiles, .points = points};
    PlanszaPartii board;
    for (int x = 1; x <= kBoardSize; ++x)
        for (int y = 1; y <= kBoardSize; ++y)
            if (letters[x][y] != kNoTile)
                board.Poloz({{letters[x][y], x, y}});
    if (const std::optional<OpisRuchu> described = board.Opisz(tiles)) {
        move.start = described->start;
        move.direction = described->direction;
        move.word = described->word;
    }
    return move;
}

Wariant Wariant::Of(const Pozycja::Litery& board, const Ruch& move) { return Of(board, TilesOf(move), move.score); }

std::vector<ProposedTile> Wariant::TilesOf(const Ruch& move)
{
    std::vector<ProposedTile> tiles;
    for (int tile = 0; tile < move.count; ++tile)
        tiles.push_back({move.CommittedOf(tile), move.Cell(tile).x, move.Cell(tile).y});
    return tiles;
}

std::string Wariant::Cell() const { return PlanszaPartii::Komorka(start, direction); }

std::string Wariant::RecordBytes() const { return Cell() + ' ' + word; }

std::string Wariant::Record() const { return Utf8(RecordBytes()); }

std::string Wariant::Words() const
{
    std::string letters = word;
    std::erase_if(letters, [](char byte) { return byte == '(' || byte == ')'; });
    return SlowoGracza(letters) + ' ' + Cell() + (direction == Direction::Horizontal ? " poziomo" : " pionowo");
}

std::optional<Wariant> Wariant::FromRecord(std::string_view record, std::vector<ProposedTile> tiles, int points)
{
    const std::size_t space = record.find(' ');
    if (space == std::string_view::npos || space < 2)
        return std::nullopt;
    const std::string_view cell = record.substr(0, space);
    const bool across = std::isdigit(static_cast<unsigned char>(cell.front())) != 0;
    const std::string_view digits = across ? cell.substr(0, cell.size() - 1) : cell.substr(1);
    const char column = across ? cell.back() : cell.front();
    if (digits.empty() || digits.size() > 2 || !std::ranges::all_of(digits, [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }))
        return std::nullopt;
    const Position start{column - 'A' + 1, std::stoi(std::string(digits))};
    if (!IsOnBoard(start))
        return std::nullopt;
    return Wariant{.tiles = std::move(tiles),
                   .start = start,
                   .direction = across ? Direction::Horizontal : Direction::Vertical,
                   .word = std::string(record.substr(space + 1)),
                   .points = points};
}
