#pragma once
// One whole two-player game of computer players through the real game master (rules/Mistrz),
// so that it follows the game's rules exactly: the deal, the turns, the votes (each player
// accepts the other's words, which the list has), the one exchange, the passes and the end.
// The shared board is kept from the tiles the master commits, as a player's copy is kept
// from what it is told; every move's points are checked against the master's.

#include "rules/CicheKrzeslo.h"
#include "rules/MasterOwner.h"
#include "rules/Mistrz.h"
#include "ruchy/Pozycja.h"
#include "ruchy/Wybor.h"
#include "ruchy/Zostawki.h"
#include "slownik/Slownik.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>

// A computer player of the game: its level, its leave values, and how level 4 thinks.
struct Zawodnik {
    int level = Wybor::kStatic;
    const Zostawki* leaves = nullptr;
    Namysl thinking{};
    const Czeste* common = nullptr; // the forms levels 1 and 2 prefer
};

// One turn as it was played: what the player knew, what it did and what it got for it.
struct Tura {
    int seat = 0; // 1 or 2
    Pozycja::Litery board;  // before the move
    const Stojak& rack;
    const Sytuacja& situation;
    const Decyzja& decision;
    int points = 0;
};

class Samogra : private MasterOwner {
public:
    struct Wynik {
        std::array<int, 2> scores{}; // seats 1 and 2
        int turns = 0;
        int scoreMismatches = 0; // moves the master scored otherwise than the generator
        int refusedMoves = 0;    // moves the master refused: none, for legal moves
        std::array<std::multiset<Letter>, 2> racks; // the tiles left at the end
        std::array<int, 2> turnsOf{};                // each seat's turns
        std::array<long long, 2> continuations{};    // level 4's simulated, over its turns
    };
    using Obserwator = std::function<void(const Tura&)>;

    // The bag draws from a generator seeded with `seed`, and so do the weaker levels: the same
    // seed with the players' seats swapped deals the same way. The game keeps score by `rules`.
    Samogra(const Slownik& list, const std::array<Zawodnik, 2>& players, std::uint32_t seed, Zasady rules = {});

    Wynik Play(const Obserwator& observer = {});

    // Each event the game master records, as a host's journal gets it (every rack known).
    std::function<void(const Zdarzenie&)> onEvent;

private:
    void Turn(const Obserwator& observer);

    // What a seat is told: a refusal is counted, and the tiles shown on the host's own board go
    // onto the shared board.
    class Siedzacy final : public CicheKrzeslo {
    public:
        Siedzacy(Samogra& game, int seat) : game(game), seat(seat) {}
        void MoveRefused() override { game.refused = true; }
        void TileCommitted(const ProposedTile& tile) override
        {
            if (seat == 1)
                game.board.Commit(tile.x, tile.y, tile.letter);
        }

    private:
        Samogra& game;
        int seat;
    };

    Gracz& Player(int seat) override { return players.at(static_cast<std::size_t>(seat)); }
    Krzeslo& Seat(int seat) override { return seats.at(static_cast<std::size_t>(seat - 1)); }
    void TurnGoesTo(int) override {}
    void SeatPassed(int) override {}
    void SeatExchanged(int) override {}
    void Record(const Zdarzenie& event) override
    {
        if (onEvent)
            onEvent(event);
    }

    const Graf& gaddag;
    std::array<Gracz, kSeatCount + 1> players{};
    std::array<std::unique_ptr<Wybor>, 2> choosers;
    std::array<bool, 2> exchanged{};
    std::mt19937 bagRandom;
    Zasady rules;
    Mistrz master;
    Pozycja board;
    Wynik result;
    bool refused = false;
    std::array<Siedzacy, kSeatCount> seats{Siedzacy{*this, 1}, Siedzacy{*this, 2}, Siedzacy{*this, 3}, Siedzacy{*this, 4}};
};
