#include "net/Widz.h"

#include "net/Komunikaty.h"
#include "net/Rozgrywka.h"
#include "net/Tekst.h"
#include "protokol/Kodek.h"
#include "protokol/Protokol.h"

void Widz::Begin(const QString& address, quint16 port, const Zasady&)
{
    game.stage = Rozgrywka::Stage::Connecting;
    game.participant.LogLine(QStringLiteral("Oczekiwanie na odpowiedź serwera"));
    endpoint = game.network->Connect(Rozgrywka::socket2, address, port, game);
}

void Widz::SendChat(const std::string& text)
{
    if (watching && !game.IsClosing())
        endpoint->Send(protocol::Frame(protocol::Chat, protocol::SeatDigit(0), text));
}

void Widz::Disconnect()
{
    if (endpoint != nullptr)
        endpoint->Close();
}

void Widz::OnSocketConnect()
{
    game.participant.LogLine(QStringLiteral("Połączono z serwerem"));
    // Before the seating reply is read: the host takes us out of whatever it gave us.
    endpoint->Send(protocol::Frame(protocol::Watch, protocol::SeatDigit(0), game.playerName));
}

void Widz::OnSocketConnectFailed(const QString& reason)
{
    game.Fail(QStringLiteral("Nie można połączyć z serwerem: %1").arg(reason));
}

void Widz::OnSocketReceive(int kind, std::string_view bytes)
{
    if (kind != Rozgrywka::socket2)
        return;
    for (const std::string& message : splitter.Split(bytes)) {
        if (game.IsClosing())
            return;
        if (const std::optional<protocol::Received> received = protocol::Read(message))
            HandleFromHost(received->code, received->digit, received->payload);
    }
}

void Widz::OnSocketClose(int kind)
{
    if (kind != Rozgrywka::socket2 || game.IsClosing())
        return;
    if (!watching)
        game.participant.LogLine(QStringLiteral("Serwer nie pozwolił oglądać gry"));
    game.LoseConnection(true);
}

void Widz::HandleFromHost(char code, char digit, std::string_view payload)
{
    const int seat = protocol::PlayerSeatOfDigit(digit);
    if (code == protocol::Extensions && digit == protocol::SeatDigit(0) &&
        protocol::NamesExtension(payload, protocol::kWatchExtension[0]))
        Watching();
    else if (code == protocol::HostNotice && digit == protocol::SeatDigit(1))
        game.participant.LogLine(tekst::FromWire(protocol::DecodeText(payload)));
    else if (!watching)
        return; // the seating reply every connection gets, and nothing else before the answer
    else if (code == protocol::Name && seat != 0)
        HandleName(seat, payload);
    else if (code == protocol::Chat)
        HandleChat(digit, payload);
    else if (const auto rules = Zasady::Decode(payload); code == protocol::Rules && rules) {
        game.rules = *rules;
        game.participant.RulesAnnounced(game.rules);
        game.participant.LogLine(RulesLine(game.rules));
    } else if (const auto tile = protocol::DecodeCommittedTile(payload); code == protocol::CommittedTile && tile) {
        game.local.board[tile->x][tile->y] = true;
        game.participant.TileCommitted(tile->x, tile->y, tile->letter);
    } else if (const auto score = protocol::DecodeScore(payload); code == protocol::Score && score && seat != 0) {
        game.players[seat].score = *score;
        game.participant.ScoreChanged(seat, *score);
    } else if (code == protocol::TurnNotice && seat != 0)
        HandleTurn(seat);
    else if (code == protocol::GameOver)
        game.ShowFinalScores();
}

void Widz::Watching()
{
    watching = true;
    game.mySeat = 0; // no seat: our own chat line is shown under the name the others see
    game.players[0].name = game.playerName + " (kibic)";
    game.stage = Rozgrywka::Stage::Seated;
    game.participant.ConnectionChanged(true);
    game.participant.LogLine(QStringLiteral("Oglądasz grę jako kibic"));
}

void Widz::HandleName(int seat, std::string_view name)
{
    Gracz& player = game.players[seat];
    player.name = protocol::DecodeText(name);
    player.state = player.name.empty() ? SeatState::Free : SeatState::Named;
    game.participant.NameChanged(seat, game.NameOf(seat));
}

void Widz::HandleChat(char digit, std::string_view text)
{
    const std::string line = protocol::DecodeText(text);
    if (const int author = protocol::PlayerSeatOfDigit(digit); author != 0)
        game.ShowChat(author, line);
    else // another spectator's, its name in the line
        game.participant.LogLine(tekst::FromWire(line));
}

void Widz::HandleTurn(int seat)
{
    if (game.stage != Rozgrywka::Stage::Playing) {
        game.stage = Rozgrywka::Stage::Playing;
        game.participant.GameStarted();
    }
    game.MarkTurn(seat);
}
