#include "GraczSkryptowy.h"

#include "Pomiar.h"

#include "protokol/Protokol.h"
#include "scripted/LosowyUklad.h"

#include <QTimer>

#include <algorithm>
#include <optional>
#include <string>

namespace {

constexpr int kLongestMove = 5;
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
        Log(Chwila::TurnBegan);
        PlaySoon();
    };
    view.onVote = [this] { Log(Chwila::VoteAsked); };
    view.onRefused = [this] {
        Log(Chwila::MoveRefused);
        QTimer::singleShot(0, &context, [this] { Pass(); });
    };
}

void GraczSkryptowy::PlaySoon()
{
    QTimer::singleShot(0, &context, [this] { Play(); });
}

void GraczSkryptowy::Play()
{
    if (!game.local.myTurn || game.GameOver())
        return;
    const int tiles = std::min(TilesInRack(game.local), kLongestMove);
    const std::optional<std::vector<Position>> cells =
        LosowyUklad(committed, !committed(kCentre, kCentre)).Find(tiles, random);
    if (cells)
        Lay(*cells);
    else
        Pass();
}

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
    Log(Chwila::MoveSent, MoveFrameBytes(static_cast<int>(cells.size()), static_cast<int>(blankLetters.size())));
    game.AcceptPlacement(blankLetters);
}

void GraczSkryptowy::Pass()
{
    if (game.GameOver())
        return;
    Log(Chwila::PassSent);
    game.OnResign();
}

void GraczSkryptowy::Log(Chwila::Kind kind, int bytes) { events.push_back({kind, game.mySeat, pomiar::Now(), bytes}); }
