#include "net/Miejsca.h"

#include "net/Rozgrywka.h"
#include "protokol/Kodek.h"
#include "protokol/Protokol.h"

#include <QHostAddress>
#include <QRandomGenerator>

#include <algorithm>

namespace {

// How long a connection that knocks at a waiting seat, or holds a seat that another needs,
// may stay silent before it must name itself.
constexpr std::chrono::milliseconds kSilentLimit{3000};
// How many connections may be offered waiting seats at once; the silent ones go within seconds.
constexpr std::size_t kMostCandidates = 64;

} // namespace

Miejsca::Miejsca(std::array<Gracz, 5>& players, Recepcja& host)
    : players(players), host(host), nextCandidateKind(Rozgrywka::spareSocket + 1)
{
    knockAgain.setSingleShot(true);
    QObject::connect(&knockAgain, &QTimer::timeout, [this] { SeatKnocking(); });
}

void Miejsca::Knock()
{
    ++knocking;
    SeatKnocking();
}

void Miejsca::SeatKnocking()
{
    while (knocking > 0 && !host.Closing() && SeatOne())
        --knocking;
}

bool Miejsca::SeatOne()
{
    if (host.GameStarted()) {
        if (const int waiting = WaitingSeat(); waiting != 0)
            OfferWaitingSeat(waiting);
        else
            Refuse(host.Accept(Rozgrywka::spareSocket), protocol::RefusalGameRunning());
        return true;
    }
    int seat = FreeSeat();
    if (seat == 0) {
        // Every seat is taken: one that has not named itself in time makes room for the newcomer.
        seat = OldestUnnamed(kSilentLimit);
        if (seat != 0) {
            Close(seat);
            FreeUnnamed(seat);
        } else if (const int unnamed = OldestUnnamed(std::chrono::milliseconds{0}); unnamed != 0) {
            knockAgain.start(kSilentLimit);
            return false;
        } else {
            Refuse(host.Accept(Rozgrywka::spareSocket), protocol::RefusalServerFull());
            return true;
        }
    }
    if (std::unique_ptr<Lacze> endpoint = host.Accept(seat - 1); endpoint != nullptr)
        SeatInLobby(std::move(endpoint), seat);
    return true;
}

void Miejsca::SeatInLobby(std::unique_ptr<Lacze> endpoint, int seat)
{
    const QString address = endpoint->PeerAddress();
    // This machine's own address is where the computer players the host starts come from, all
    // at once when the user adds several.
    const QHostAddress peer(address);
    const bool ownMachine = peer == QHostAddress::LocalHost || peer == QHostAddress::LocalHostIPv6;
    if (!address.isEmpty() && !ownMachine && UnnamedFrom(address) >= kUnnamedPerAddress) {
        Refuse(std::move(endpoint), protocol::RefusalServerFull());
        return;
    }
    Give(seat, std::move(endpoint), host.NameTimeoutMs());
    host.Connected(true);
    Send(seat, protocol::SeatReply(seat));
    host.Log(QStringLiteral("Połączono klienta %1").arg(seat));
    host.OfferChanged();
}

// Every connection that knocks while the seat waits is offered it; the first to name itself
// and be let in takes it.
void Miejsca::OfferWaitingSeat(int seat)
{
    if (Candidates() >= kMostCandidates) {
        Refuse(host.Accept(Rozgrywka::spareSocket), protocol::RefusalGameRunning());
        return;
    }
    std::unique_ptr<Lacze> endpoint = host.Accept(nextCandidateKind);
    if (endpoint == nullptr)
        return;
    const int kind = nextCandidateKind++;
    Offer(seat, std::move(endpoint), static_cast<int>(kSilentLimit.count()));
    host.Connected(true);
    SendToCandidate(kind, protocol::SeatReply(seat));
    host.Log(QStringLiteral("Połączono klienta %1").arg(seat));
}

void Miejsca::Refuse(std::unique_ptr<Lacze> endpoint, const std::string& reply)
{
    if (endpoint == nullptr)
        return;
    endpoint->Send(reply);
    endpoint->Close();
    spare = std::move(endpoint);
    host.Log(QStringLiteral("Odrzucono połączenie"));
}

void Miejsca::FreeUnnamed(int seat)
{
    Free(seat);
    host.Log(QStringLiteral("-== Rozłączono klienta %1==-").arg(seat));
    if (InGame() == 1) // no client left, only our own seat
        host.Connected(false);
    host.OfferChanged();
}

void Miejsca::LeftUnnamed(int seat)
{
    FreeUnnamed(seat);
    SeatKnocking();
}

void Miejsca::OnNameDeadline(int kind)
{
    if (host.Closing())
        return;
    if (OfferedTo(kind) != 0) { // a connection to a waiting seat that never named itself
        SendAway(kind);
        return;
    }
    const int seat = SeatOf(kind);
    if (seat == 0 || players[seat].state != SeatState::Taken)
        return;
    Close(seat);
    LeftUnnamed(seat);
}

void Miejsca::CloseUnnamed()
{
    for (int seat = kFirst; seat <= kLast; ++seat) {
        if (players[seat].state == SeatState::Taken) {
            Close(seat);
            FreeUnnamed(seat);
        }
    }
}

void Miejsca::TakeBack(int kind, const std::string& name)
{
    StopDeadline(kind);
    if (!Admits(kind, name)) {
        SendAway(kind); // told nothing about the game
        return;
    }
    const int seat = OfferedTo(kind);
    if (host.Closing() || seat == 0 || players[seat].state != SeatState::Vacant) {
        SendAway(kind); // the game ended, the newcomer left, or another took the seat meanwhile
        return;
    }
    const std::string formerName = players[seat].name;
    GiveBack(kind, name);
    host.TakenBack(seat, formerName);
}

bool Miejsca::Admits(int kind, const std::string& name)
{
    Polaczenie& candidate = candidates.at(kind);
    if (candidate.presentedKey.empty())
        return host.Admits(kind, candidate.seat, name);
    const int own = SeatOfKey(candidate.presentedKey);
    if (own == 0) // a wrong key takes no seat that has one; a host that lost the keys asks as before
        return keys[candidate.seat].empty() && host.Admits(kind, candidate.seat, name);
    if (own != candidate.seat) { // it knows that seat's number from its key's seat reply
        candidate.seat = own;
        SendToCandidate(kind, protocol::SeatReply(own));
    }
    return true;
}

int Miejsca::SeatOfKey(const std::string& key) const
{
    for (int seat = kFirst; seat <= kLast; ++seat)
        if (!keys[seat].empty() && keys[seat] == key && players[seat].state == SeatState::Vacant)
            return seat;
    return 0;
}

void Miejsca::Announced(int kind)
{
    if (Polaczenie* connection = Find(kind); connection != nullptr)
        connection->speaksExtensions = true;
}

bool Miejsca::SpeaksExtensions(int seat) const { return seats[seat].speaksExtensions; }

void Miejsca::Present(int kind, const std::string& key)
{
    if (const auto found = candidates.find(kind); found != candidates.end() && found->second.speaksExtensions)
        found->second.presentedKey = key;
}

std::string Miejsca::RandomKey()
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string key;
    for (std::size_t i = 0; i < protocol::kSeatKeyLength; ++i)
        key.push_back(kDigits[QRandomGenerator::system()->bounded(16)]);
    return key;
}

std::string Miejsca::NewKey(int seat)
{
    keys[seat] = RandomKey();
    return keys[seat];
}

void Miejsca::PresentAt(int seat, const std::string& key)
{
    if (seats[seat].speaksExtensions)
        seats[seat].presentedKey = key;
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

SeatOffer Miejsca::Prospect(bool lobby, bool playing) const
{
    if (lobby)
        return FreeSeat() != 0 ? SeatOffer::Open : SeatOffer::Full;
    return playing && WaitingSeat() != 0 ? SeatOffer::Open : SeatOffer::None;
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
                     [this, kind = endpoint->kind] { OnNameDeadline(kind); });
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
    keys[seat].clear();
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
