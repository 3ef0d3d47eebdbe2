#include "GraczSkryptowy.h"

#include "Pomiar.h"

#include "net/Protokol.h"

#include <QTimer>

#include <algorithm>
#include <array>
#include <string>

namespace {

constexpr int kLongestMove = 5;
constexpr int kTries = 200;
constexpr char kBlankStandsFor = 'A';

int TilesInRack(const KlientGry& local)
{
    return static_cast<int>(std::count_if(local.rack.begin() + 1, local.rack.end(),
                                          [](const RackEntry& entry) { return entry.IsInRack(); }));
}

int MoveFrameBytes(int tiles, int blanks)
{
    return protocol::kHeaderLength + 1 + 3 * tiles + blanks + protocol::kTerminatorLength;
}

} // namespace

GraczSkryptowy::GraczSkryptowy(Rozgrywka& game, WidokBezGlowy& view, unsigned seed,
                               Ukladanie::CommittedAt committed)
    : game(game), committed(std::move(committed)), random(seed)
{
    view.onTurn = [this] {
        Log(Zdarzenie::TurnBegan);
        PlaySoon();
    };
    view.onVote = [this] { Log(Zdarzenie::VoteAsked); };
    view.onRefused = [this] {
        Log(Zdarzenie::MoveRefused);
        QTimer::singleShot(0, &context, [this] { Pass(); });
    };
}

void GraczSkryptowy::PlaySoon()
{
    QTimer::singleShot(0, &context, [this] { Play(); });
}

void GraczSkryptowy::Play()
{
    if (game.local.myTurn == 0 || game.gameOver == 1)
        return;
    const int tiles = TilesInRack(game.local);
    const std::vector<Position> cells = FindPlacement(tiles, !committed(kCentre, kCentre));
    if (cells.empty())
        Pass();
    else
        Lay(cells);
}

std::vector<Position> GraczSkryptowy::FindPlacement(int tiles, bool firstMove)
{
    const std::vector<Position> anchors = firstMove ? std::vector<Position>{kCentreCell} : Anchors();
    const int shortest = firstMove ? 2 : 1;
    const int longest = std::min(tiles, kLongestMove);
    if (anchors.empty() || longest < shortest)
        return {};
    std::uniform_int_distribution<std::size_t> anchorAt(0, anchors.size() - 1);
    std::uniform_int_distribution<int> lengths(shortest, longest);
    std::bernoulli_distribution vertical;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        const int length = lengths(random);
        const int before = std::uniform_int_distribution<int>(0, length - 1)(random);
        const Direction direction = vertical(random) ? Direction::Vertical : Direction::Horizontal;
        std::vector<Position> cells = LineThrough(anchors[anchorAt(random)], direction, length, before);
        if (static_cast<int>(cells.size()) == length &&
            Ukladanie(cells, committed, firstMove).Check() == PlacementRefusal::None)
            return cells;
    }
    return {};
}

// `length` free cells along the line, starting up to `before` cells ahead of the anchor;
// accepted tiles in between are stepped over and become part of the word.
std::vector<Position> GraczSkryptowy::LineThrough(Position anchor, Direction direction, int length, int before) const
{
    int along = std::max(1, Along(anchor, direction) - before);
    std::vector<Position> cells;
    for (; along <= kBoardSize && static_cast<int>(cells.size()) < length; ++along) {
        const Position cell = OnLine(anchor, direction, along);
        if (IsFree(cell))
            cells.push_back(cell);
    }
    return cells;
}

std::vector<Position> GraczSkryptowy::Anchors() const
{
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

bool GraczSkryptowy::IsFree(Position cell) const { return !committed(cell.x, cell.y); }

void GraczSkryptowy::Lay(const std::vector<Position>& cells)
{
    std::string blankLetters;
    std::size_t next = 0;
    for (int k = 1; k <= kRackSize && next < cells.size(); ++k) {
        RackEntry& entry = game.local.rack[k];
        if (!entry.IsInRack())
            continue;
        entry.x = cells[next].x;
        entry.y = cells[next].y;
        ++next;
        if (entry.letter == kBlank)
            blankLetters += kBlankStandsFor;
    }
    Log(Zdarzenie::MoveSent, MoveFrameBytes(static_cast<int>(cells.size()), static_cast<int>(blankLetters.size())));
    game.AcceptPlacement(blankLetters);
}

void GraczSkryptowy::Pass()
{
    if (game.gameOver == 1)
        return;
    Log(Zdarzenie::PassSent);
    game.OnResign();
}

void GraczSkryptowy::Log(Zdarzenie::Kind kind, int bytes) { events.push_back({kind, game.mySeat, pomiar::Now(), bytes}); }
