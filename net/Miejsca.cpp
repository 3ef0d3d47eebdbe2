#include "net/Miejsca.h"

#include <algorithm>

Miejsca::Miejsca(std::array<Gracz, 5>& players, std::function<void(int kind)> onNameDeadline)
    : players(players), onNameDeadline(std::move(onNameDeadline))
{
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
    // A seat nobody has been offered yet comes first, so that two returning players get two seats.
    int offered = 0;
    for (int seat = kFirst; seat <= kLast; ++seat) {
        if (players[seat].state != SeatState::Vacant)
            continue;
        const bool hasCandidate = std::any_of(candidates.begin(), candidates.end(),
                                              [seat](const auto& entry) { return entry.second.seat == seat; });
        if (!hasCandidate)
            return seat;
        if (offered == 0)
            offered = seat;
    }
    return offered;
}

int Miejsca::InGame() const
{
    int count = 0;
    for (int seat = 1; seat <= kLast; ++seat)
        count += players[seat].IsTaken() ? 1 : 0;
    return count;
}

int Miejsca::UnnamedFrom(const QString& address) const
{
    int count = 0;
    for (int seat = kFirst; seat <= kLast; ++seat)
        count += players[seat].state == SeatState::Taken && seats[seat].address == address ? 1 : 0;
    for (const auto& [kind, candidate] : candidates)
        count += candidate.address == address && candidate.nameDeadline->isActive() ? 1 : 0;
    return count;
}

int Miejsca::OldestUnnamed(std::chrono::milliseconds age) const
{
    const auto now = std::chrono::steady_clock::now();
    int oldest = 0;
    for (int seat = kFirst; seat <= kLast; ++seat) {
        if (players[seat].state != SeatState::Taken || now - seats[seat].since < age)
            continue;
        if (oldest == 0 || seats[seat].since < seats[oldest].since)
            oldest = seat;
    }
    return oldest;
}

Miejsca::Polaczenie Miejsca::Connection(int seat, std::unique_ptr<Lacze> endpoint, int nameTimeoutMs)
{
    Polaczenie connection;
    connection.address = endpoint->PeerAddress();
    connection.since = std::chrono::steady_clock::now();
    connection.seat = seat;
    connection.nameDeadline = std::make_unique<QTimer>();
    connection.nameDeadline->setSingleShot(true);
    QObject::connect(connection.nameDeadline.get(), &QTimer::timeout,
                     [this, kind = endpoint->kind] { onNameDeadline(kind); });
    connection.nameDeadline->start(nameTimeoutMs);
    connection.endpoint = std::move(endpoint);
    return connection;
}

void Miejsca::Give(int seat, std::unique_ptr<Lacze> endpoint, int nameTimeoutMs)
{
    players[seat].state = SeatState::Taken;
    seats[seat] = Connection(seat, std::move(endpoint), nameTimeoutMs);
}

void Miejsca::Offer(int seat, std::unique_ptr<Lacze> endpoint, int nameTimeoutMs)
{
    const int kind = endpoint->kind;
    candidates[kind] = Connection(seat, std::move(endpoint), nameTimeoutMs);
}

void Miejsca::Name(int seat, const std::string& name)
{
    seats[seat].nameDeadline->stop();
    players[seat].state = SeatState::Named;
    players[seat].score = 0;
    players[seat].name = name;
}

void Miejsca::Free(int seat)
{
    if (seats[seat].nameDeadline != nullptr)
        seats[seat].nameDeadline->stop();
    players[seat].state = SeatState::Free;
}

void Miejsca::Vacate(int seat) { players[seat].state = SeatState::Vacant; }

int Miejsca::GiveBack(int kind, const std::string& name)
{
    const auto found = candidates.find(kind);
    const int seat = found->second.seat;
    seats[seat] = std::move(found->second);
    candidates.erase(found);
    for (auto other = candidates.begin(); other != candidates.end();) {
        if (other->second.seat == seat) {
            other->second.endpoint->Close();
            other = candidates.erase(other);
        } else {
            ++other;
        }
    }
    players[seat].name = name;
    players[seat].state = SeatState::Named;
    return seat;
}

Miejsca::Polaczenie* Miejsca::Find(int kind)
{
    return const_cast<Polaczenie*>(std::as_const(*this).Find(kind));
}

const Miejsca::Polaczenie* Miejsca::Find(int kind) const
{
    if (const int seat = SeatOf(kind); seat != 0)
        return &seats[seat];
    const auto found = candidates.find(kind);
    return found != candidates.end() ? &found->second : nullptr;
}

int Miejsca::SeatOf(int kind) const
{
    for (int seat = kFirst; seat <= kLast; ++seat)
        if (seats[seat].endpoint != nullptr && seats[seat].endpoint->kind == kind)
            return seat;
    return 0;
}

int Miejsca::OfferedTo(int kind) const
{
    const auto found = candidates.find(kind);
    return found != candidates.end() ? found->second.seat : 0;
}

QString Miejsca::AddressOf(int seat) const { return seats[seat].address; }

QString Miejsca::CandidateAddress(int kind) const
{
    const auto found = candidates.find(kind);
    return found != candidates.end() ? found->second.address : QString();
}

void Miejsca::StopDeadline(int kind)
{
    if (Polaczenie* connection = Find(kind); connection != nullptr)
        connection->nameDeadline->stop();
}

void Miejsca::SendAway(int kind)
{
    const auto found = candidates.find(kind);
    if (found == candidates.end())
        return;
    found->second.endpoint->Close();
    candidates.erase(found);
}

bool Miejsca::TakesChat(int seat, ChatRate rate, bool& floods)
{
    const auto [entry, added] = chat.try_emplace({seats[seat].address, seat}, Zalew{Ogranicznik(rate)});
    Zalew& sender = entry->second;
    floods = false;
    if (sender.limit.Take(Ogranicznik::Clock::now())) {
        sender.logged = false;
        return true;
    }
    floods = !sender.logged;
    sender.logged = true;
    return false;
}

void Miejsca::Send(int seat, std::string_view bytes)
{
    if (seats[seat].endpoint != nullptr)
        seats[seat].endpoint->Send(bytes);
}

void Miejsca::SendToCandidate(int kind, std::string_view bytes)
{
    if (const auto found = candidates.find(kind); found != candidates.end())
        found->second.endpoint->Send(bytes);
}

void Miejsca::Close(int seat)
{
    if (seats[seat].endpoint != nullptr)
        seats[seat].endpoint->Close();
}

std::vector<std::string> Miejsca::Split(int kind, std::string_view bytes)
{
    Polaczenie* connection = Find(kind);
    return connection != nullptr ? connection->splitter.Split(bytes) : std::vector<std::string>{};
}
