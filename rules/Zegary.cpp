#include "rules/Zegary.h"

#include <utility>

Zegary::Czas Zegary::Teraz()
{
    return std::chrono::duration_cast<Czas>(std::chrono::steady_clock::now().time_since_epoch());
}

Zegary::Zegary(LimitCzasu limit, Zrodlo now)
    : limit(limit)
    , now(std::move(now))
{
    left.fill(limit.Czas());
}

void Zegary::Ruszaj(int seat)
{
    if (!Obowiazuja() || seat == running)
        return;
    Zatrzymaj();
    if (seat != turnSeat) {
        turnSeat = seat;
        turnStart = left[seat];
    }
    running = seat;
    since = now();
}

void Zegary::Zatrzymaj()
{
    if (running == 0)
        return;
    left[running] = Pozostalo(running);
    running = 0;
}

Zegary::Czas Zegary::Pozostalo(int seat) const
{
    const Czas value = seat == running ? left[seat] - (now() - since) : left[seat];
    // Under the Polish rule the time stops at zero; the other rule counts on below it.
    return limit.TraciRuchy() && value < Czas::zero() ? Czas::zero() : value;
}

bool Zegary::PoCzasie(int seat) const { return Obowiazuja() && Pozostalo(seat) <= Czas::zero(); }

std::vector<int> Zegary::NowoPoCzasie()
{
    std::vector<int> seats;
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        if (PoCzasie(seat) && !told[seat]) {
            told[seat] = true;
            seats.push_back(seat);
        }
    }
    return seats;
}

Zegary::Czas Zegary::WTurze(int seat) const
{
    return Obowiazuja() && seat == turnSeat ? turnStart - Pozostalo(seat) : Czas::zero();
}

void Zegary::KoniecTury()
{
    Zatrzymaj();
    turnSeat = 0;
}

std::array<Zegary::Czas, kSeatCount + 1> Zegary::Stan() const
{
    std::array<Czas, kSeatCount + 1> state{};
    for (int seat = 1; seat <= kSeatCount; ++seat)
        state[seat] = Pozostalo(seat);
    return state;
}

void Zegary::Przywroc(const std::array<Czas, kSeatCount + 1>& state)
{
    running = turnSeat = 0;
    left = state;
    for (int seat = 1; seat <= kSeatCount; ++seat)
        told[seat] = PoCzasie(seat);
}
