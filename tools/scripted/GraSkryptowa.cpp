#include "GraSkryptowa.h"

#include "LosowyUklad.h"


#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kExchangePercent = 4;
constexpr int kPassPercent = 3;
constexpr int kRefusePercent = 10;
constexpr int kMostRefusals = 2;
// Any value will do: what matters is that it is the same at every draw.
constexpr unsigned int kDraw = 2'654'435'761U;
constexpr int kComputerSeat = 2;
constexpr int kComputerLevel = 2;

// The names of the seats in Windows-1250: Ala, Komputer 1, Żaneta, Łucja.
const std::array<std::string, kSeatCount + 1> kNames = {"", "Ala", "Komputer 1", "\xAF" "aneta", "\xA3" "ucja"};

bool Roll(std::mt19937& random, int percent) { return std::uniform_int_distribution(1, 100)(random) <= percent; }

Letter AnyCapital(std::mt19937& random)
{
    return Alphabet()[std::uniform_int_distribution<std::size_t>(0, kAlphabetSize - 1)(random)].capital;
}

} // namespace

GraSkryptowa::GraSkryptowa(int players, std::uint32_t seed, Zasady rules, int mostTiles)
    : seed(seed), mostTiles(mostTiles), master([] { return kDraw; })
{
    master.SetOwner(this);
    for (int seat = 1; seat <= players; ++seat) {
        this->players[seat].name = kNames[seat];
        this->players[seat].state = SeatState::Named;
    }
    this->players[kComputerSeat].computerLevel = kComputerLevel;
    master.StartAsHost(rules);
}

void GraSkryptowa::Start() { master.DealAll(); }

bool GraSkryptowa::Resume(const StanGry& state, int turnsPlayed)
{
    if (!master.Resume(state))
        return false;
    turns = turnsPlayed;
    // Every player is back at once, each told the game as a returning player is.
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        if (!players[seat].IsTaken())
            continue;
        players[seat].state = SeatState::Named;
        master.RestoreSeat(seat);
    }
    AnswerRackEmpty();
    return true;
}

bool GraSkryptowa::Play()
{
    if (Over())
        return false;
    std::mt19937 random(seed * 1'000'003U + static_cast<std::uint32_t>(turns));
    const int seat = master.currentSeat;
    const bool mayExchange = !master.State().exchanged[seat];
    int refusals = 0;
    while (!Over() && master.currentSeat == seat) {
        if (mayExchange && Roll(random, kExchangePercent)) {
            const auto& rack = master.RackOf(seat);
            master.Exchange(seat, {rack.begin(), rack.end()});
        } else if (Roll(random, kPassPercent) || !TryMove(seat, random)) {
            master.Pass(seat);
        } else {
            Vote(seat, random, refusals);
        }
        AnswerRackEmpty();
    }
    ++turns;
    return !Over();
}

// Lays a random legal placement of random tiles from the rack; false when there is none.
bool GraSkryptowa::TryMove(int seat, std::mt19937& random)
{
    std::vector<Letter> rack(master.RackOf(seat).begin(), master.RackOf(seat).end());
    const Plansza& board = master.plansza;
    const auto committed = [&board](int x, int y) { return board.IsTaken({x, y}); };
    const int most = std::min(static_cast<int>(rack.size()), mostTiles);
    const auto cells = LosowyUklad(committed, board.IsCentreEmpty()).Find(most, random);
    if (!cells)
        return false;
    std::shuffle(rack.begin(), rack.end(), random);
    ProposedMove move;
    for (std::size_t i = 0; i < cells->size(); ++i) {
        move.tiles.push_back({rack[i], (*cells)[i].x, (*cells)[i].y});
        if (rack[i] == kBlank)
            move.blankLetters.push_back(AnyCapital(random));
    }
    master.Propose(seat, move);
    return master.VoteRunning();
}

void GraSkryptowa::Vote(int proposer, std::mt19937& random, int& refusals)
{
    for (int seat = 1; seat <= kSeatCount && master.VoteRunning(); ++seat) {
        if (seat == proposer || !players[seat].IsPresent())
            continue;
        const bool refuse = refusals < kMostRefusals && Roll(random, kRefusePercent);
        refusals += refuse ? 1 : 0;
        master.Answer(seat, !refuse);
    }
}

// A client answers "!" with "?" when its rack is empty, after the message that dealt it.
void GraSkryptowa::AnswerRackEmpty()
{
    for (int seat = 2; seat <= kSeatCount; ++seat) {
        if (!rackEmptyToTell[seat])
            continue;
        rackEmptyToTell[seat] = false;
        master.RackEmpty(seat);
    }
}

// The host's own player answers at once, inside the settling of its move, as the host does.
void GraSkryptowa::Siedzacy::BagEmpty()
{
    if (!game.master.RackOf(seat).empty())
        return;
    if (seat == 1)
        game.master.RackEmpty(seat);
    else
        game.rackEmptyToTell[seat] = true;
}

void GraSkryptowa::Record(const Zdarzenie& event)
{
    if (onEvent)
        onEvent(event, master);
}
