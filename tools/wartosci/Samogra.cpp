#include "wartosci/Samogra.h"


namespace {

constexpr int kMostTurns = 1000; // a safety net: a game of passes ends far sooner

} // namespace

Samogra::Samogra(const Slownik& list, const std::array<Zawodnik, 2>& seats, std::uint32_t seed, Zasady rules)
    : gaddag(list.Gaddag())
    , bagRandom(seed)
    , rules(rules)
    , master([this] { return static_cast<unsigned int>(bagRandom()); })
    , board(list.WordGraph(), rules)
{
    for (std::size_t seat = 0; seat < seats.size(); ++seat)
        choosers[seat] = std::make_unique<Wybor>(gaddag, *seats[seat].leaves, seats[seat].level,
                                                 seed ^ static_cast<std::uint32_t>(0x9E3779B9 * (seat + 1)),
                                                 seats[seat].thinking, seats[seat].common);
    master.SetOwner(this);
    players[1].state = SeatState::Named;
    players[2].state = SeatState::Named;
}

Samogra::Wynik Samogra::Play(const Obserwator& observer)
{
    master.StartAsHost(rules);
    master.DealAll();
    while (!master.GameEnded() && result.turns < kMostTurns) {
        Turn(observer);
        ++result.turns;
    }
    result.scores = {players[1].score, players[2].score};
    result.racks = {master.RackOf(1), master.RackOf(2)};
    return result;
}

void Samogra::Turn(const Obserwator& observer)
{
    const int seat = master.currentSeat;
    const int other = master.NextSeat(seat);
    const auto index = static_cast<std::size_t>(seat - 1);
    const std::multiset<Letter>& held = master.RackOf(seat);
    const Stojak rack(std::vector<Letter>(held.begin(), held.end()));
    const Sytuacja situation{.tilesInBag = master.bag.CountLetters(),
                             .exchangeAllowed = !exchanged[index],
                             .avoidedWords = {},
                             .opponents = 1,
                             .passesInRow = master.passCount,
                             .opponentMayExchange = !exchanged[static_cast<std::size_t>(other - 1)]};
    const Decyzja decision = choosers[index]->Decide(board, rack, situation);
    ++result.turnsOf[index];
    result.continuations[index] += choosers[index]->Thought().simulation.iterations;
    const Pozycja::Litery before = observer ? board.Letters() : Pozycja::Litery{};
    const int scoreBefore = players[static_cast<std::size_t>(seat)].score;
    switch (decision.kind) {
    case Decyzja::Rodzaj::Move:
        refused = false;
        master.Propose(seat, decision.move.Message());
        if (refused) {
            ++result.refusedMoves;
            master.Pass(seat);
            break;
        }
        master.Answer(other, true);
        if (players[static_cast<std::size_t>(seat)].score - scoreBefore != decision.move.score)
            ++result.scoreMismatches;
        if (master.RackOf(seat).empty()) // the client's answer to "!" with an empty rack
            master.RackEmpty(seat);
        break;
    case Decyzja::Rodzaj::Exchange:
        exchanged[index] = true;
        master.Exchange(seat, decision.exchanged);
        break;
    case Decyzja::Rodzaj::Pass:
        master.Pass(seat);
        break;
    }
    if (observer)
        observer({.seat = seat, .board = before, .rack = rack, .situation = situation, .decision = decision,
                  .points = players[static_cast<std::size_t>(seat)].score - scoreBefore});
}
