/*
 * Plays a client's turns at random, by exchanging, resigning or laying tiles, and answers the
 * questions its view asks. Every choice draws from one seeded generator, so adding or reordering
 * draws changes the whole game that follows from a seed. Play does not check whose turn it is;
 * HasTurn tells that.
 */
#include "GraczSkryptowy.h"

#include "scripted/LosowyUklad.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kExchangePercent = 4;
constexpr int kAcceptPercent = 90;

} // namespace

GraczSkryptowy::GraczSkryptowy(Kopia& copy, unsigned seed, int passPercent)
    : copy(copy), random(seed), passPercent(passPercent)
{
    // The view keeps a function that points to this player, so the player must neither move nor go
    // away while the view can still ask.
    copy.view.answer = [this](const QString&) {
        return std::uniform_int_distribution(1, 100)(random) <= kAcceptPercent;
    };
}

bool GraczSkryptowy::HasTurn() const { return copy.game.local.myTurn == 1 && !copy.view.Closed(); }

std::optional<GraczSkryptowy::Move> GraczSkryptowy::Play()
{
    Rozgrywka& game = copy.game;
    // Lay reports every pending tile as part of the move, so tiles left from before have to go
    // back first.
    game.ReturnPendingTiles();
    const int roll = std::uniform_int_distribution(1, 100)(random);
    if (game.local.exchangeAllowed == 1 && roll <= kExchangePercent) {
        game.OnExchange();
        return std::nullopt;
    }
    // One roll decides both chances: with passPercent 10, rolls 1 to 4 exchange and 5 to 14
    // resign. When exchanging is not allowed, 1 to 4 resign as well.
    const std::optional<std::vector<Position>> cells =
        roll <= kExchangePercent + passPercent ? std::nullopt : FindPlacement();
    if (!cells) {
        game.OnResign();
        return std::nullopt;
    }
    Move move = Lay(*cells);
    game.AcceptPlacement(std::string(move.blankLetters.begin(), move.blankLetters.end()));
    return move;
}

std::optional<std::vector<Position>> GraczSkryptowy::FindPlacement()
{
    const KlientGry& local = copy.game.local;
    const auto committed = [&local](int x, int y) { return local.board[x][y] != 0; };
    return LosowyUklad(committed, local.firstMove == 1).Find(local.TileCount(), random);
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
    // Each cell takes one entry, so the cells must not outnumber the tiles in the rack.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        local.rack[entries[i]].x = cells[i].x;
        local.rack[entries[i]].y = cells[i].y;
    }
    Move move;
    // Goes through the rack again in its own order, so the blanks' letters follow the rack and not
    // the shuffled order.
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
