#pragma once
// The players' clocks of a game under a time limit, kept by the game master: each seat's time
// left and the one clock that runs. The time comes from a source handed in (the tests give a
// clock of their own). A seat's time may fall below zero when its rule lets it play on; a seat
// out of time is said so once.

#include "model/Gracz.h"
#include "rules/LimitCzasu.h"

#include <array>
#include <chrono>
#include <functional>
#include <vector>

// What every seat is shown of the clocks: the seat whose clock runs (0 for none) and each seat's
// time left.
struct StanZegarow {
    int biegnie = 0;
    std::array<std::chrono::milliseconds, kSeatCount + 1> pozostalo{};

    friend bool operator==(const StanZegarow&, const StanZegarow&) = default;
};

class Zegary {
public:
    using Czas = std::chrono::milliseconds;
    // Now, on a clock that never goes back.
    using Zrodlo = std::function<Czas()>;
    static Czas Teraz();

    explicit Zegary(LimitCzasu limit = {}, Zrodlo now = Teraz);

    const LimitCzasu& Limit() const { return limit; }
    bool Obowiazuja() const { return limit.Obowiazuje(); }

    // The seat's clock runs from now on, any other stopped; nothing without a limit.
    void Ruszaj(int seat);
    // The running clock stops.
    void Zatrzymaj();
    // The seat whose clock runs, or 0.
    int Biegnie() const { return running; }
    // The seat's time left now, counting its running clock.
    Czas Pozostalo(int seat) const;
    bool PoCzasie(int seat) const;
    // The seats out of time not yet said so, each once.
    std::vector<int> NowoPoCzasie();
    // The time the seat's clock has run since its turn began (KoniecTury).
    Czas WTurze(int seat) const;
    // The turn ends: its clock stops, and the next run of any clock begins a new turn's count.
    void KoniecTury();

    // Every seat's time left, with the running clock stopped as it stands now; put back with
    // none running, a seat already out of time already said so.
    std::array<Czas, kSeatCount + 1> Stan() const;
    StanZegarow Widok() const { return {running, Stan()}; }
    void Przywroc(const std::array<Czas, kSeatCount + 1>& left);

private:
    LimitCzasu limit;
    Zrodlo now;
    std::array<Czas, kSeatCount + 1> left{};
    std::array<bool, kSeatCount + 1> told{};
    int running = 0;
    Czas since{};
    int turnSeat = 0;
    Czas turnStart{}; // the turn seat's time left when its turn began
};
