// The host's spectators: how a connection becomes one, what they say, and what they are told.

#include "net/Gospodarz.h"

#include "net/Tekst.h"
#include "net/Transmisja.h"
#include "protokol/Kodek.h"
#include "protokol/Protokol.h"

#include <algorithm>

namespace {

bool IsWatch(std::string_view message)
{
    return message.size() >= protocol::kHeaderLength && message[0] == protocol::Watch &&
           message[1] == protocol::SeatDigit(0);
}

// A spectator's name as the host keeps it: cut as a player's is, "Kibic" when it is blank.
std::string SpectatorName(std::string_view sent)
{
    std::string name = protocol::DecodeText(sent.substr(0, tekst::kMaxNameLength));
    if (std::all_of(name.begin(), name.end(), [](char byte) { return byte == ' '; }))
        name = "Kibic";
    return name;
}

std::string LineFrame(const QString& line)
{
    return protocol::Frame(protocol::HostNotice, protocol::SeatDigit(1), tekst::ToWire(line, tekst::kMaxChatLength));
}

} // namespace

int Gospodarz::Dispatch(int kind, std::string_view message)
{
    if (Kibice::IsSpectatorKind(kind)) {
        if (spectators.Watches(kind))
            HandleFromSpectator(kind, message);
        else if (IsWatch(message))
            return Admit(spectators.TakeHeld(kind), message.substr(protocol::kHeaderLength));
        else
            spectators.Close(kind); // refused, and no spectator
        return kind;
    }
    const int seat = seats.SeatOf(kind);
    const bool unnamed = seat != 0 ? game.players[seat].state == SeatState::Taken : seats.OfferedTo(kind) != 0;
    if (unnamed && IsWatch(message))
        return WatchFromSeat(kind, message.substr(protocol::kHeaderLength));
    if (seat != 0)
        HandleMessage(message, seat);
    else
        HandleCandidateMessage(message, kind);
    return kind;
}

int Gospodarz::WatchFromSeat(int kind, std::string_view name)
{
    const int watching = Admit(seats.Release(kind), name);
    door.SeatKnocking(); // the seat it held may be the next newcomer's
    return watching;
}

int Gospodarz::Admit(std::unique_ptr<Lacze> endpoint, std::string_view name)
{
    if (endpoint == nullptr || game.IsClosing())
        return Kibice::kNone;
    const std::string shown = SpectatorName(name);
    if (!game.spectatorsAllowed || spectators.Watching() >= Kibice::kMost) {
        endpoint->Send(LineFrame(game.spectatorsAllowed
                                     ? QStringLiteral("Grę ogląda już %1 kibiców: więcej się nie zmieści").arg(Kibice::kMost)
                                     : QStringLiteral("Ta gra nie ma kibiców")));
        endpoint->Close();
        game.participant.LogLine(QStringLiteral("Odrzucono kibica %1").arg(tekst::FromWire(shown)));
        return Kibice::kNone;
    }
    const int kind = spectators.Watch(std::move(endpoint), shown, game.chatRate);
    transmisja::Restore([this, kind](const std::string& frame) { spectators.Send(kind, frame); }, game.players,
                        master, game.GameStarted());
    game.participant.LogLine(QStringLiteral("Kibic %1 ogląda grę").arg(tekst::FromWire(shown)));
    return kind;
}

void Gospodarz::HandleFromSpectator(int kind, std::string_view message)
{
    if (game.IsClosing())
        return;
    // A spectator speaks for no seat: its chat alone counts, everything else is dropped.
    const std::optional<protocol::Received> received = protocol::Read(message);
    if (received && received->code == protocol::Chat && received->digit == protocol::SeatDigit(0))
        HandleSpectatorChat(kind, received->payload);
}

void Gospodarz::HandleSpectatorChat(int kind, std::string_view text)
{
    bool floods = false;
    if (!spectators.TakesChat(kind, floods)) {
        if (floods)
            game.participant.LogLine(
                QStringLiteral("Kibic %1 wysyła za dużo wiadomości").arg(tekst::FromWire(spectators.NameOf(kind))));
        return;
    }
    const std::string line = spectators.NameOf(kind) + " (kibic): " +
                             protocol::DecodeText(text.substr(0, tekst::kMaxChatLength));
    spectators.SendToAll(protocol::Frame(protocol::Chat, protocol::SeatDigit(0), line), kind);
    if (!game.spectatorsTalkToPlayers)
        return;
    for (int seat = Miejsca::kFirst; seat <= Miejsca::kLast; ++seat)
        SendFrame(seat, protocol::SeatDigit(1), protocol::Chat, line);
    game.participant.LogLine(tekst::FromWire(line));
}

void Gospodarz::SpectatorLeft(int kind)
{
    if (spectators.Watches(kind))
        game.participant.LogLine(
            QStringLiteral("Kibic %1 przestał oglądać").arg(tekst::FromWire(spectators.NameOf(kind))));
    spectators.Forget(kind);
}

void Gospodarz::LetWatch(bool allowed)
{
    if (!allowed)
        spectators.CloseAll(LineFrame(QStringLiteral("Serwer nie pozwala już oglądać gry")));
}

bool Gospodarz::HoldsRefused(std::unique_ptr<Lacze>& endpoint)
{
    if (!game.spectatorsAllowed || game.IsClosing() || spectators.Held() >= Kibice::kMostHeld)
        return false;
    spectators.Hold(std::move(endpoint));
    return true;
}

void Gospodarz::Told(const Zdarzenie& event)
{
    transmisja::Event([this](const std::string& frame) { TellSpectators(frame); }, event, game.players);
}

void Gospodarz::TurnOf(int seat)
{
    transmisja::TurnOf([this](const std::string& frame) { TellSpectators(frame); }, seat);
}
