#include "GraczSkryptowy.h"

#include "rules/Ukladanie.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kExchangePercent = 4;
constexpr int kAcceptPercent = 90;
constexpr int kPlacementTries = 60;

} // namespace

GraczSkryptowy::GraczSkryptowy(Kopia& copy, unsigned seed, int passPercent)
    : copy(copy), random(seed), passPercent(passPercent)
{
    copy.view.answer = [this](const QString&) {
        return std::uniform_int_distribution(1, 100)(random) <= kAcceptPercent;
    };
}

bool GraczSkryptowy::HasTurn() const { return copy.game.local.myTurn == 1 && !copy.view.Closed(); }

std::optional<GraczSkryptowy::Move> GraczSkryptowy::Play()
{
    Rozgrywka& game = copy.game;
    game.ReturnPendingTiles();
    const int roll = std::uniform_int_distribution(1, 100)(random);
    if (game.local.exchangeAllowed == 1 && roll <= kExchangePercent) {
        game.OnExchange();
        return std::nullopt;
    }
    const std::optional<std::vector<Position>> cells =
        roll <= kExchangePercent + passPercent ? std::nullopt : FindPlacement(game.local.TileCount());
    if (!cells) {
        game.OnResign();
        return std::nullopt;
    }
    Move move = Lay(*cells);
    game.AcceptPlacement(std::string(move.blankLetters.begin(), move.blankLetters.end()));
    return move;
}

// A run of free cells along a line through, or next to, a tile on the board (the centre
// for the opening move), kept when the placement checks pass.
std::optional<std::vector<Position>> GraczSkryptowy::FindPlacement(int tiles)
{
    const KlientGry& local = copy.game.local;
    const bool opening = local.firstMove == 1;
    const int fewest = opening ? 2 : 1;
    const std::vector<Position> anchors = opening ? std::vector<Position>{kCentreCell} : Anchors();
    if (anchors.empty() || tiles < fewest)
        return std::nullopt;
    const auto committed = [&local](int x, int y) { return local.board[x][y] != 0; };
    for (int attempt = 0; attempt < kPlacementTries; ++attempt) {
        const auto count = static_cast<std::size_t>(std::uniform_int_distribution(fewest, tiles)(random));
        const Direction direction = std::bernoulli_distribution()(random) ? Direction::Vertical : Direction::Horizontal;
        const Position anchor = anchors[std::uniform_int_distribution<std::size_t>(0, anchors.size() - 1)(random)];
        const int shift = opening ? 0 : std::uniform_int_distribution(-1, 1)(random);
        const int fixed = Along(anchor, Cross(direction)) + shift; // the line's row or column
        if (fixed < 1 || fixed > kBoardSize)
            continue;
        const Position line = OnLine(anchor, Cross(direction), fixed);
        const int start = Along(anchor, direction) - std::uniform_int_distribution(0, static_cast<int>(count))(random);
        std::vector<Position> cells;
        for (int along = std::max(1, start); along <= kBoardSize && cells.size() < count; ++along) {
            const Position cell = OnLine(line, direction, along);
            if (!committed(cell.x, cell.y))
                cells.push_back(cell);
        }
        if (cells.size() == count && Ukladanie(cells, committed, opening).Check() == PlacementRefusal::None)
            return cells;
    }
    return std::nullopt;
}

std::vector<Position> GraczSkryptowy::Anchors() const
{
    std::vector<Position> cells;
    for (int x = 1; x <= kBoardSize; ++x)
        for (int y = 1; y <= kBoardSize; ++y)
            if (copy.game.local.board[x][y] != 0)
                cells.push_back({x, y});
    return cells;
}

// Moves randomly chosen rack tiles onto the cells, as the mouse would, and gives each blank
// among them a letter.
GraczSkryptowy::Move GraczSkryptowy::Lay(const std::vector<Position>& cells)
{
    KlientGry& local = copy.game.local;
    std::vector<int> entries;
    for (int k = 1; k <= kRackSize; ++k)
        if (local.rack[k].IsInRack())
            entries.push_back(k);
    std::shuffle(entries.begin(), entries.end(), random);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        local.rack[entries[i]].x = cells[i].x;
        local.rack[entries[i]].y = cells[i].y;
    }
    Move move;
    for (int k = 1; k <= kRackSize; ++k) {
        const RackEntry& entry = local.rack[k];
        if (!entry.IsPending())
            continue;
        move.tiles.push_back({entry.letter, entry.x, entry.y});
        if (entry.letter == kBlank)
            move.blankLetters.push_back(AnyCapital());
    }
    return move;
}

Letter GraczSkryptowy::AnyCapital()
{
    return Alphabet()[std::uniform_int_distribution<std::size_t>(0, kAlphabetSize - 1)(random)].capital;
}
