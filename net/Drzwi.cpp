#include "net/Drzwi.h"

#include "net/Rozgrywka.h"
#include "protokol/Protokol.h"

#include <QHostAddress>

namespace {

// How long a connection that knocks at a waiting seat, or holds a seat that another needs,
// may stay silent before it must name itself.
constexpr std::chrono::milliseconds kSilentLimit{3000};
// How many connections may be offered waiting seats at once; the silent ones go within seconds.
constexpr std::size_t kMostCandidates = 64;

// This machine's own address is where the computer players the host starts come from, all at
// once when the user adds several.
bool IsOwnMachine(const QString& address)
{
    const QHostAddress peer(address);
    return peer == QHostAddress::LocalHost || peer == QHostAddress::LocalHostIPv6;
}

} // namespace

Drzwi::Drzwi(Miejsca& seats, Miejsca::Recepcja& host)
    : seats(seats), host(host), nextCandidateKind(Rozgrywka::spareSocket + 1)
{
    knockAgain.setSingleShot(true);
    QObject::connect(&knockAgain, &QTimer::timeout, [this] { SeatKnocking(); });
    seats.onFreed = [this] { SeatKnocking(); };
}

void Drzwi::Knock()
{
    ++knocking;
    SeatKnocking();
}

void Drzwi::SeatKnocking()
{
    while (knocking > 0 && !host.Closing() && SeatOne())
        --knocking;
}

bool Drzwi::SeatOne()
{
    if (host.GameStarted()) {
        if (const int waiting = seats.WaitingSeat(); waiting != 0)
            OfferWaitingSeat(waiting);
        else
            Refuse(host.Accept(Rozgrywka::spareSocket), protocol::RefusalGameRunning());
        return true;
    }
    int seat = seats.FreeSeat();
    if (seat == 0) {
        // Every seat is taken: one that has not named itself in time makes room for the newcomer.
        seat = seats.OldestUnnamed(kSilentLimit);
        if (seat != 0) {
            seats.Close(seat);
            seats.FreeUnnamed(seat);
        } else if (const int unnamed = seats.OldestUnnamed(std::chrono::milliseconds{0}); unnamed != 0) {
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

void Drzwi::SeatInLobby(std::unique_ptr<Lacze> endpoint, int seat)
{
    const QString address = endpoint->PeerAddress();
    if (!address.isEmpty() && !IsOwnMachine(address) && seats.UnnamedFrom(address) >= Miejsca::kUnnamedPerAddress) {
        Refuse(std::move(endpoint), protocol::RefusalServerFull());
        return;
    }
    seats.Give(seat, std::move(endpoint), host.NameTimeoutMs());
    host.Connected(true);
    seats.Send(seat, protocol::SeatReply(seat));
    host.Log(QStringLiteral("Połączono klienta %1").arg(seat));
    host.OfferChanged();
}

// Every connection that knocks while the seat waits is offered it; the first to name itself
// and be let in takes it.
void Drzwi::OfferWaitingSeat(int seat)
{
    if (seats.Candidates() >= kMostCandidates) {
        Refuse(host.Accept(Rozgrywka::spareSocket), protocol::RefusalGameRunning());
        return;
    }
    std::unique_ptr<Lacze> endpoint = host.Accept(nextCandidateKind);
    if (endpoint == nullptr)
        return;
    const QString address = endpoint->PeerAddress();
    if (!address.isEmpty() && !IsOwnMachine(address) && seats.CandidatesFrom(address) >= Miejsca::kUnnamedPerAddress) {
        Refuse(std::move(endpoint), protocol::RefusalGameRunning());
        return;
    }
    seat = seats.SeatToOffer(address, seat);
    const int kind = nextCandidateKind++;
    seats.Offer(seat, std::move(endpoint), static_cast<int>(kSilentLimit.count()));
    host.Connected(true);
    seats.SendToCandidate(kind, protocol::SeatReply(seat));
    host.Log(QStringLiteral("Połączono klienta %1").arg(seat));
}

void Drzwi::Refuse(std::unique_ptr<Lacze> endpoint, const std::string& reply)
{
    if (endpoint == nullptr)
        return;
    endpoint->Send(reply);
    endpoint->Close();
    spare = std::move(endpoint);
    host.Log(QStringLiteral("Odrzucono połączenie"));
}
