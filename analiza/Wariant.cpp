#include "analiza/Wariant.h"

#include "analiza/Pisownia.h"

#include <algorithm>
#include <cctype>

namespace {

// The letters of the board with the move's tiles laid on it, each cell told apart by where it comes from.
class Ulozenie {
public:
    Ulozenie(const Pozycja::Litery& board, const std::vector<ProposedTile>& tiles) : board(board), tiles(tiles) {}

    bool IsLaid(Position cell) const
    {
        return std::ranges::any_of(tiles, [cell](const ProposedTile& tile) { return tile.Cell() == cell; });
    }
    bool IsTaken(Position cell) const { return IsOnBoard(cell) && (board[cell.x][cell.y] != kNoTile || IsLaid(cell)); }
    Letter At(Position cell) const
    {
        const auto laid = std::ranges::find_if(tiles, [cell](const ProposedTile& tile) { return tile.Cell() == cell; });
        return laid != tiles.end() ? laid->letter : board[cell.x][cell.y];
    }
    Position First(Position cell, Direction direction) const
    {
        while (IsTaken(OnLine(cell, direction, Along(cell, direction) - 1)))
            cell = OnLine(cell, direction, Along(cell, direction) - 1);
        return cell;
    }
    int Length(Position cell, Direction direction) const
    {
        int length = 0;
        for (Position at = First(cell, direction); IsTaken(at); at = OnLine(at, direction, Along(at, direction) + 1))
            ++length;
        return length;
    }

private:
    const Pozycja::Litery& board;
    const std::vector<ProposedTile>& tiles;
};

Direction DirectionOf(const Ulozenie& board, const std::vector<ProposedTile>& tiles)
{
    if (tiles.size() >= 2)
        return tiles[0].y == tiles[1].y ? Direction::Horizontal : Direction::Vertical;
    const Position cell = tiles.front().Cell();
    return board.Length(cell, Direction::Vertical) > board.Length(cell, Direction::Horizontal) ? Direction::Vertical
                                                                                                : Direction::Horizontal;
}

char Column(int x) { return static_cast<char>('A' + x - 1); }

} // namespace

Wariant Wariant::Of(const Pozycja::Litery& letters, const std::vector<ProposedTile>& tiles, int points)
{
    Wariant move{.tiles = tiles, .points = points};
    if (tiles.empty())
        return move;
    const Ulozenie board(letters, tiles);
    move.direction = DirectionOf(board, tiles);
    move.start = board.First(tiles.front().Cell(), move.direction);
    bool inParentheses = false;
    for (Position at = move.start; board.IsTaken(at); at = OnLine(at, move.direction, Along(at, move.direction) + 1)) {
        const bool committed = !board.IsLaid(at);
        if (committed != inParentheses)
            move.word += committed ? '(' : ')';
        inParentheses = committed;
        move.word += static_cast<char>(board.At(at));
    }
    if (inParentheses)
        move.word += ')';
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

std::string Wariant::Cell() const
{
    const std::string row = std::to_string(start.y);
    return direction == Direction::Horizontal ? row + Column(start.x) : Column(start.x) + row;
}

std::string Wariant::RecordBytes() const { return Cell() + ' ' + word; }

std::string Wariant::Record() const { return Utf8(RecordBytes()); }

std::string Wariant::Words() const
{
    std::string letters = word;
    std::erase_if(letters, [](char byte) { return byte == '(' || byte == ')'; });
    return Utf8(letters) + ' ' + Cell() + (direction == Direction::Horizontal ? " poziomo" : " pionowo");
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
