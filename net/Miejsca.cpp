#include "net/Miejsca.h"

#include "net/Tekst.h"
#include "protokol/Kodek.h"
#include "protokol/Protokol.h"

#include <QRandomGenerator>

#include <algorithm>

Miejsca::Miejsca(std::array<Gracz, 5>& players, Recepcja& host) : players(players), host(host) {}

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
    if (onFreed)
        onFreed();
}

int Miejsca::SeatToOffer(const QString& address, int waiting) const
{
    const auto named = namedFrom.find(address);
    return named != namedFrom.end() && players[named->second].state == SeatState::Vacant ? named->second : waiting;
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
    if (candidate.presentedKey.empty()) {
        const int seat = candidate.seat;
        // The same name from the seat's last address is its player, back at once.
        if (name == players[seat].name && candidate.address == seats[seat].address)
            return true;
        if (!MayAsk(kind, name))
            return false;
        const QString address = candidate.address;
        asking[seat] = kind;
        const bool admitted = host.Admits(kind, seat, name);
        asking.erase(seat);
        if (!admitted && candidates.contains(kind)) // not when the question closed as it left
            refused.insert({seat, name, address});
        return admitted;
    }
    const int own = SeatOfKey(candidate.presentedKey);
    if (own == 0) // a wrong key takes no seat that has one; a host that lost the keys asks as before
        return keys[candidate.seat].empty() && host.Admits(kind, candidate.seat, name);
    if (own != candidate.seat) { // it knows that seat's number from its key's seat reply
        candidate.seat = own;
        SendToCandidate(kind, protocol::SeatReply(own));
    }
    return true;
}

bool Miejsca::Asks(int kind) const
{
    return std::ranges::any_of(asking, [kind](const auto& asked) { return asked.second == kind; });
}

bool Miejsca::MayAsk(int kind, const std::string& name)
{
    const Polaczenie& candidate = candidates.at(kind);
    if (const int named = SeatNamed(name); named != 0 && named != candidate.seat) {
        namedFrom[candidate.address] = named; // its next connection is offered that seat
        host.Log(QStringLiteral("Odrzucono połączenie: miejsce gracza %1 to inne miejsce").arg(tekst::FromWire(name)));
        return false;
    }
    if (asking.contains(candidate.seat)) {
        host.Log(QStringLiteral("Odrzucono połączenie: pytanie o to miejsce jest już otwarte"));
        return false;
    }
    return !refused.contains({candidate.seat, name, candidate.address});
}

int Miejsca::SeatNamed(const std::string& name) const
{
    for (int seat = kFirst; seat <= kLast; ++seat)
        if (players[seat].state == SeatState::Vacant && players[seat].name == name)
            return seat;
    return 0;
}

int Miejsca::CandidatesFrom(const QString& address) const
{
    return static_cast<int>(std::count_if(candidates.begin(), candidates.end(), [&address](const auto& entry) {
        return entry.second.address == address && entry.second.nameDeadline->isActive();
    }));
}

int Miejsca::SeatOfKey(const std::string& key) const
{
    for (int seat = kFirst; seat <= kLast; ++seat)
        if (!keys[seat].empty() && keys[seat] == key && players[seat].state == SeatState::Vacant)
            return seat;
    return 0;
}

void Miejsca::Announced(int kind, std::string_view extensions)
{
    if (Polaczenie* connection = Find(kind); connection != nullptr)
        connection->extensions = extensions.empty() ? std::string(1, ' ') : std::string(extensions);
}

bool Miejsca::Hears(int seat, char extension) const
{
    return seats[seat].endpoint != nullptr && protocol::NamesExtension(seats[seat].extensions, extension);
}

void Miejsca::Present(int kind, const std::string& key)
{
    if (const auto found = candidates.find(kind); found != candidates.end() && !found->second.extensions.empty())
        found->second.presentedKey = key;
}

std::string Miejsca::UsableName(std::string_view sent, int seat)
{
    std::string name = protocol::DecodeText(sent.substr(0, tekst::kMaxNameLength));
    if (std::all_of(name.begin(), name.end(), [](char byte) { return byte == ' '; }))
        name = "Gracz " + std::to_string(seat);
    return name;
}

std::string Miejsca::RandomKey()
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string key;
    for (std::size_t i = 0; i < protocol::kSeatKeyLength; ++i)
        key.push_back(kDigits[QRandomGenerator::system()->bounded(16)]);
    return key;
}

std::string Miejsca::ExpectComputer(int level)
{
    std::string key = host.NewSecret();
    computers[key] = level;
    return key;
}

int Miejsca::ComputerLevel(int seat)
{
    const auto computer = computers.find(seats[seat].presentedKey);
    if (computer == computers.end())
        return 0;
    const int level = computer->second;
    keys[seat] = computer->first; // one computer per key
    computers.erase(computer);
    return level;
}

std::string Miejsca::NewKey(int seat)
{
    keys[seat] = host.NewSecret();
    return keys[seat];
}

void Miejsca::PresentAt(int seat, const std::string& key)
{
    if (!seats[seat].extensions.empty())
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
