#include "LosowyUklad.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kTries = 100;

} // namespace

LosowyUklad::LosowyUklad(Ukladanie::CommittedAt committed, bool opening)
    : committed(std::move(committed)), opening(opening)
{
}

std::optional<std::vector<Position>> LosowyUklad::Find(int tiles, std::mt19937& random) const
{
    const std::vector<Position> anchors = Anchors();
    const int fewest = opening ? 2 : 1;
    if (anchors.empty() || tiles < fewest)
        return std::nullopt;
    std::uniform_int_distribution<std::size_t> anchorAt(0, anchors.size() - 1);
    std::uniform_int_distribution<int> lengths(fewest, tiles);
    std::bernoulli_distribution vertical;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        const int length = lengths(random);
        const int before = std::uniform_int_distribution<int>(0, length - 1)(random);
        const Direction direction = vertical(random) ? Direction::Vertical : Direction::Horizontal;
        std::vector<Position> cells = LineThrough(anchors[anchorAt(random)], direction, length, before);
        if (static_cast<int>(cells.size()) == length &&
            Ukladanie(cells, committed, opening).Check() == PlacementRefusal::None)
            return cells;
    }
    return std::nullopt;
}

std::vector<Position> LosowyUklad::Anchors() const
{
    if (opening)
        return {kCentreCell};
    static constexpr std::array<Position, 4> kSides{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
    std::vector<Position> anchors;
    for (int x = 1; x <= kBoardSize; ++x) {
        for (int y = 1; y <= kBoardSize; ++y) {
            const bool besideTile = std::any_of(kSides.begin(), kSides.end(), [&](Position side) {
                const Position next{x + side.x, y + side.y};
                return IsOnBoard(next) && committed(next.x, next.y);
            });
            if (IsFree({x, y}) && besideTile)
                anchors.push_back({x, y});
        }
    }
    return anchors;
}

std::vector<Position> LosowyUklad::LineThrough(Position anchor, Direction direction, int length, int before) const
{
    std::vector<Position> cells;
    for (int along = std::max(1, Along(anchor, direction) - before);
         along <= kBoardSize && static_cast<int>(cells.size()) < length; ++along) {
        const Position cell = OnLine(anchor, direction, along);
        if (IsFree(cell))
            cells.push_back(cell);
    }
    return cells;
}

bool LosowyUklad::IsFree(Position cell) const { return !committed(cell.x, cell.y); }
