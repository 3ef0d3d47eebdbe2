#pragma once
// A scripted game recorded as the host records one: its seats as they are taken and named,
// then each event the game master reports, with the master's state after it.

#include "dziennik/Dziennik.h"
#include "scripted/GraSkryptowa.h"

#include <algorithm>
#include <functional>
#include <vector>

class NagranaGra {
public:
    NagranaGra(Dziennik& journal, int players, std::uint32_t seed, int mostTiles = kRackSize)
        : journal(journal), game(players, seed, {}, mostTiles)
    {
        game.onEvent = [this](const Zdarzenie& event, const Mistrz& master) { Record(event, master.State()); };
    }

    // The seats taken and named, then the deal.
    void Start()
    {
        for (int seat = 1; seat <= kSeatCount; ++seat)
            if (game.SeatRecord(seat).IsTaken())
                Record({.rodzaj = Zdarzenie::Rodzaj::Miejsce,
                        .seat = seat,
                        .name = game.SeatRecord(seat).name,
                        .computerLevel = game.SeatRecord(seat).computerLevel},
                       std::nullopt);
        game.Start();
    }

    // Plays up to `turns` turns; false once the game is over.
    bool Play(int turns = 1'000'000)
    {
        for (int turn = 0; turn < turns; ++turn)
            if (!game.Play())
                return false;
        return true;
    }

    GraSkryptowa& Game() { return game; }
    // Everything recorded, in order, and the state after the last event that had one.
    const std::vector<Zdarzenie>& Events() const { return events; }
    const StanGry& LastState() const { return lastState; }
    // Runs after each event has been handed to the journal.
    std::function<void()> afterEvent;

private:
    void Record(const Zdarzenie& event, const std::optional<StanGry>& state)
    {
        if (state) {
            journal.Zapisz(event, *state);
            lastState = *state;
        } else {
            journal.Zapisz(event);
        }
        events.push_back(event);
        if (afterEvent)
            afterEvent();
    }

    Dziennik& journal;
    GraSkryptowa game;
    std::vector<Zdarzenie> events;
    StanGry lastState;
};

// The turns a game's events count: its moves, exchanges and passes.
inline int Turns(const std::vector<Zdarzenie>& events)
{
    return static_cast<int>(std::count_if(events.begin(), events.end(), [](const Zdarzenie& event) {
        return event.rodzaj == Zdarzenie::Rodzaj::Ruch || event.rodzaj == Zdarzenie::Rodzaj::Wymiana ||
               event.rodzaj == Zdarzenie::Rodzaj::Pas;
    }));
}

// A resumed game's events as the uninterrupted game had them: without the seats coming back.
inline std::vector<Zdarzenie> WithoutReturns(std::vector<Zdarzenie> events)
{
    std::erase_if(events, [](const Zdarzenie& event) { return event.rodzaj == Zdarzenie::Rodzaj::Powrot; });
    return events;
}
