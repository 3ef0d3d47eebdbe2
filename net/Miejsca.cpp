#include "net/Miejsca.h"

Miejsca::Miejsca(std::array<Gracz, 5>& players, std::function<void(int seat)> onNameDeadline)
    : players(players)
{
    for (int seat = kFirst; seat <= kLast; ++seat) {
        seats[seat].nameDeadline.setSingleShot(true);
        QObject::connect(&seats[seat].nameDeadline, &QTimer::timeout, [onNameDeadline, seat] { onNameDeadline(seat); });
    }
}

int Miejsca::FreeSeat() const
{
    for (int seat = kFirst; seat <= kLast; ++seat)
        if (!players[seat].IsTaken())
            return seat;
    return 0;
}

int Miejsca::WaitingSeat() const
{
    for (int seat = kFirst; seat <= kLast; ++seat)
        if (players[seat].state == SeatState::Vacant && !seats[seat].returning)
            return seat;
    return 0;
}

int Miejsca::InGame() const
{
    int count = 0;
    for (int seat = 1; seat <= kLast; ++seat)
        count += players[seat].IsTaken() ? 1 : 0;
    return count;
}

void Miejsca::Give(int seat, std::unique_ptr<Lacze> endpoint, bool gameStarted, int nameTimeoutMs, ChatRate rate)
{
    Miejsce& place = seats[seat];
    if (gameStarted)
        place.returning = true;
    else
        players[seat].state = SeatState::Taken;
    place.chatLimit = Ogranicznik(rate);
    place.floodLogged = false;
    place.endpoint = std::move(endpoint);
    place.splitter = DzielnikRamek{};
    place.nameDeadline.start(nameTimeoutMs);
}

void Miejsca::Name(int seat, const std::string& name)
{
    players[seat].state = SeatState::Named;
    players[seat].score = 0;
    players[seat].name = name;
}

void Miejsca::Free(int seat)
{
    seats[seat].nameDeadline.stop();
    players[seat].state = SeatState::Free;
}

void Miejsca::Vacate(int seat) { players[seat].state = SeatState::Vacant; }

void Miejsca::GiveBack(int seat, const std::string& name)
{
    seats[seat].returning = false;
    players[seat].name = name;
    players[seat].state = SeatState::Named;
}

void Miejsca::SendAway(int seat)
{
    seats[seat].returning = false;
    seats[seat].nameDeadline.stop();
}

bool Miejsca::TakesChat(int seat, bool& floods)
{
    Miejsce& place = seats[seat];
    floods = false;
    if (place.chatLimit.Take(Ogranicznik::Clock::now())) {
        place.floodLogged = false;
        return true;
    }
    floods = !place.floodLogged;
    place.floodLogged = true;
    return false;
}

void Miejsca::Send(int seat, std::string_view bytes)
{
    if (seats[seat].endpoint != nullptr)
        seats[seat].endpoint->Send(bytes);
}

void Miejsca::Close(int seat)
{
    if (seats[seat].endpoint != nullptr)
        seats[seat].endpoint->Close();
}

std::vector<std::string> Miejsca::Split(int seat, std::string_view bytes) { return seats[seat].splitter.Split(bytes); }
