#include "rules/Ukladanie.h"

#include <algorithm>
#include <array>

std::string_view RefusalText(PlacementRefusal refusal)
{
    switch (refusal) {
    case PlacementRefusal::None: return "";
    case PlacementRefusal::NothingPlaced: return "Musisz polozyc literke na planszy";
    case PlacementRefusal::NotAWord: return "Litery muszą tworzyć słowo";
    case PlacementRefusal::NotThroughCentre: return "Pierwsze słowo musi przechodzić przez środek planszy";
    case PlacementRefusal::TooFewTiles: return "Musisz położyć przynajmniej dwie litery";
    case PlacementRefusal::NotTouching: return "Słowo musi przylegać do istniejącego";
    case PlacementRefusal::NotInLine: return "Litery nie są w jednej linii";
    }
    return "";
}

Ukladanie::Ukladanie(std::vector<Position> pending, CommittedAt committed, bool firstMove)
    : pending(std::move(pending))
    , committed(std::move(committed))
    , firstMove(firstMove)
{
}

Ukladanie Ukladanie::OfPlayer(const KlientGry& game)
{
    std::vector<Position> pending;
    for (int k = 1; k <= kRackSize; ++k)
        if (game.rack[k].IsPending())
            pending.push_back({game.rack[k].x, game.rack[k].y});
    return Ukladanie(std::move(pending), [&game](int x, int y) { return game.board[x][y]; }, game.firstMove);
}

PlacementRefusal Ukladanie::Check() const
{
    if (pending.empty())
        return PlacementRefusal::NothingPlaced;
    const auto [minX, maxX] = std::minmax_element(pending.begin(), pending.end(),
                                                  [](Position a, Position b) { return a.x < b.x; });
    const auto [minY, maxY] = std::minmax_element(pending.begin(), pending.end(),
                                                  [](Position a, Position b) { return a.y < b.y; });
    if (minX->x == maxX->x)
        return CheckLine(Direction::Vertical, minY->y, maxY->y, minX->x);
    if (minY->y == maxY->y)
        return CheckLine(Direction::Horizontal, minX->x, maxX->x, minY->y);
    return PlacementRefusal::NotInLine;
}

PlacementRefusal Ukladanie::CheckLine(Direction direction, int from, int to, int line) const
{
    if (!IsLineFilled(direction, from, to, line))
        return PlacementRefusal::NotAWord;
    if (!firstMove)
        return TouchesBoard() ? PlacementRefusal::None : PlacementRefusal::NotTouching;
    if (!IsPendingAt(kCentreCell))
        return PlacementRefusal::NotThroughCentre;
    return HasFewerThanTwoTiles() ? PlacementRefusal::TooFewTiles : PlacementRefusal::None;
}

bool Ukladanie::IsLineFilled(Direction direction, int from, int to, int line) const
{
    // The fixed coordinate of the line is `line`; a cell on it is found from its other one.
    const Position onLine = direction == Direction::Vertical ? Position{line, 0} : Position{0, line};
    for (int along = from + 1; along < to; ++along) {
        const Position cell = OnLine(onLine, direction, along);
        if (!IsPendingAt(cell) && !committed(cell.x, cell.y))
            return false;
    }
    return true;
}

bool Ukladanie::TouchesBoard() const
{
    if (firstMove)
        return true;
    return std::any_of(pending.begin(), pending.end(),
                       [this](Position cell) { return HasCommittedNeighbour(cell); });
}

bool Ukladanie::HasFewerThanTwoTiles() const { return pending.size() < 2; }

bool Ukladanie::IsPendingAt(Position cell) const
{
    return std::find(pending.begin(), pending.end(), cell) != pending.end();
}

bool Ukladanie::HasCommittedNeighbour(Position cell) const
{
    const std::array<Position, 4> neighbours{{
        {cell.x, cell.y - 1},
        {cell.x, cell.y + 1},
        {cell.x - 1, cell.y},
        {cell.x + 1, cell.y},
    }};
    return std::any_of(neighbours.begin(), neighbours.end(), [this](Position neighbour) {
        return IsOnBoard(neighbour) && committed(neighbour.x, neighbour.y);
    });
}
