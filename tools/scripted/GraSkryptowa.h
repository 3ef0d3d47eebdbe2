#pragma once
// A whole game of scripted players through the real game master, a turn at a time, for what
// keeps games: the seat to move lays a random legal placement of tiles from its rack (a blank
// as a random capital), now and then exchanges its rack (once a game) or passes, and the
// others vote, now and then refusing. Every choice is drawn from the seed and the turn's
// number, and the bag draws with a constant, so the draws depend on the bag's order alone: a
// game put back from its state after any turn goes on exactly as the uninterrupted one.

#include "rules/CicheKrzeslo.h"
#include "rules/MasterOwner.h"
#include "rules/Mistrz.h"

#include <array>
#include <cstdint>
#include <functional>
#include <random>

class GraSkryptowa : private MasterOwner {
public:
    // Seats 1..players are taken; seat 2 is a computer player of level 2, the rest are people.
    // A move lays at most `mostTiles` tiles: fewer make a game of more moves.
    GraSkryptowa(int players, std::uint32_t seed, Zasady rules = {}, int mostTiles = kRackSize);

    // Each event the master reports, with the master, whose state is the state after it.
    std::function<void(const Zdarzenie&, const Mistrz&)> onEvent;

    void Start();
    // Puts the game back as it stood after `turnsPlayed` turns; every seat's player comes back
    // (each seat's return is an event).
    bool Resume(const StanGry& state, int turnsPlayed);
    // One turn: a move and its votes, an exchange or a pass. False once the game is over.
    bool Play();

    bool Over() const { return master.GameEnded(); }
    int TurnsPlayed() const { return turns; }
    const Mistrz& Master() const { return master; }
    const Gracz& SeatRecord(int seat) const { return players.at(seat); }

private:
    bool TryMove(int seat, std::mt19937& random);
    // Every other seat with a player votes; after two refusals in a turn all accept.
    void Vote(int proposer, std::mt19937& random, int& refusals);
    void AnswerRackEmpty();

    // A seat's player hears only that the bag is empty, which it answers when its rack is.
    class Siedzacy final : public CicheKrzeslo {
    public:
        Siedzacy(GraSkryptowa& game, int seat) : game(game), seat(seat) {}
        void BagEmpty() override;

    private:
        GraSkryptowa& game;
        int seat;
    };

    Gracz& Player(int seat) override { return players.at(seat); }
    Krzeslo& Seat(int seat) override { return seatPlayers.at(static_cast<std::size_t>(seat - 1)); }
    void TurnGoesTo(int) override {}
    void SeatPassed(int) override {}
    void SeatExchanged(int) override {}
    void Record(const Zdarzenie& event) override;

    std::uint32_t seed;
    int mostTiles;
    int turns = 0;
    std::array<Gracz, kSeatCount + 1> players{};
    std::array<Siedzacy, kSeatCount> seatPlayers{Siedzacy{*this, 1}, Siedzacy{*this, 2}, Siedzacy{*this, 3}, Siedzacy{*this, 4}};
    std::array<bool, kSeatCount + 1> rackEmptyToTell{};
    Mistrz master;
};
