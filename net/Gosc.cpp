#include "net/Gosc.h"

#include "net/Komunikaty.h"
#include "net/Rozgrywka.h"
#include "net/Tekst.h"
#include "protokol/Kodek.h"
#include "protokol/Protokol.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::chrono::milliseconds kSeatTwoWait{220}; // the first client waits before it sends its name
// How long a client coming back waits for its seat before it tries again: a host that has not
// got its window back yet keeps the connection waiting unanswered.
constexpr std::chrono::milliseconds kSeatReplyWait{5000};

} // namespace

Gosc::Gosc(Rozgrywka& game) : game(game)
{
    retry.setSingleShot(true);
    QObject::connect(&retry, &QTimer::timeout, [this] { Connect(); });
    namePause.setSingleShot(true);
    QObject::connect(&namePause, &QTimer::timeout, [this] { SendName(); });
    noSeat.setSingleShot(true);
    QObject::connect(&noSeat, &QTimer::timeout, [this] {
        if (reconnecting && endpoint != nullptr)
            endpoint->Close();
        RetryLater();
    });
}

void Gosc::Begin(const QString& address, quint16 port, const Zasady&)
{
    serverAddress = address;
    serverPort = port;
    if (!game.carriedKey.empty()) { // our host started us: it speaks our extensions
        hostSpeaksKeys = true;
        seatKey = game.carriedKey;
    }
    game.local.StartAsClient();
    Connect();
}

void Gosc::Connect()
{
    game.stage = Rozgrywka::Stage::Connecting;
    if (!reconnecting)
        game.participant.LogLine(QStringLiteral("Oczekiwanie na odpowiedź serwera"));
    endpoint = game.network->Connect(Rozgrywka::socket2, serverAddress, serverPort, game);
    splitter = DzielnikRamek{};
}

void Gosc::SendToHost(char code, std::string_view payload)
{
    if (game.IsClosing() || !game.IsSeated() || endpoint == nullptr)
        return;
    const std::string frame = protocol::Frame(code, protocol::SeatDigit(game.mySeat), payload);
    if (namePause.isActive())
        heldForName.push_back(frame); // the name goes first
    else
        endpoint->Send(frame);
}

void Gosc::Propose(const ProposedMove& move) { SendToHost(protocol::Move, protocol::EncodeMove(move)); }

void Gosc::Vote(bool accepted) { SendToHost(accepted ? protocol::Accept : protocol::Refuse, protocol::kSpace); }

void Gosc::Exchange(const std::vector<Letter>& letters) { SendToHost(protocol::Exchange, protocol::EncodeExchange(letters)); }

void Gosc::Pass() { SendToHost(protocol::Pass, protocol::kSpace); }

void Gosc::RackEmpty() { SendToHost(protocol::RackEmpty, protocol::kSpace); }

void Gosc::SendChat(const std::string& text) { SendToHost(protocol::Chat, text); }

void Gosc::Disconnect()
{
    if (namePause.isActive()) { // the host learns who leaves, as it would have a moment later
        namePause.stop();
        SendName();
    }
    if (endpoint != nullptr)
        endpoint->Close();
    for (const int seat : {4, 1, 2, 3})
        game.players[seat].state = SeatState::Free;
    game.players[game.mySeat].state = SeatState::Named;
}

void Gosc::ShowLastMove() { SendToHost(protocol::ShowLastMove, protocol::kSpace); }

// ---- The connection ----

void Gosc::OnSocketConnect()
{
    if (reconnecting)
        noSeat.start(kSeatReplyWait);
    connected = true;
    game.participant.ConnectionChanged(true);
    game.participant.LogLine(QStringLiteral("Połączono z serwerem"));
    game.players[1].state = SeatState::Taken;
}

void Gosc::OnSocketConnectFailed(const QString& reason)
{
    const QString failure = QStringLiteral("Nie można połączyć z serwerem: %1").arg(reason);
    if (reconnecting)
        RetryLater();
    else
        game.Fail(failure);
}

void Gosc::OnSocketReceive(int kind, std::string_view bytes)
{
    if (kind != Rozgrywka::socket2)
        return;
    // Taken out whole before any is handled: a handler may open a box whose nested loop
    // brings this connection's next chunk into the same splitter.
    for (const std::string& message : splitter.Split(bytes))
        HandleMessage(message);
}

void Gosc::OnSocketClose(int kind)
{
    if (kind != Rozgrywka::socket2)
        return;
    namePause.stop();
    heldForName.clear();
    if (reconnecting) { // the host would not give the seat back, or went again before it did
        noSeat.stop();
        connected = false;
        game.participant.ConnectionChanged(false);
        RetryLater();
        return;
    }
    for (int seat = 1; seat <= 4; ++seat)
        game.players[seat].state = SeatState::Free;
    game.players[game.mySeat].state = SeatState::Named;
    connected = false;
    game.participant.ConnectionChanged(false);
    game.participant.LogLine(QStringLiteral("-== Rozłączono z serwerem==-"));
    if (game.GameStarted() && !game.GameOver() && !hostStops)
        StartReconnecting();
    else
        game.LoseConnection(hostStops);
}

void Gosc::StartReconnecting()
{
    reconnecting = true;
    retryUntil = std::chrono::steady_clock::now() + retryFor;
    game.moveUnderVote = false;
    game.local.myTurn = false;
    game.participant.TurnEnds();
    // The host deals the rack again, exactly as it holds it.
    for (int k = 1; k <= kRackSize; ++k) {
        RackEntry& entry = game.local.rack[k];
        if (!entry.HoldsTile())
            continue;
        game.participant.TileGivenBack(entry.x, entry.y);
        entry.Empty();
    }
    game.participant.Reconnecting(SecondsLeft());
    Connect();
}

void Gosc::RetryLater()
{
    if (std::chrono::steady_clock::now() >= retryUntil) {
        reconnecting = false;
        game.participant.LogLine(QStringLiteral("Nie można połączyć z serwerem"));
        game.LoseConnection();
        return;
    }
    game.participant.Reconnecting(SecondsLeft());
    retry.start(retryEvery);
}

int Gosc::SecondsLeft() const
{
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(retryUntil - std::chrono::steady_clock::now());
    return std::max(0, static_cast<int>(left.count()));
}

void Gosc::StopReconnecting()
{
    if (!reconnecting)
        return;
    reconnecting = false;
    retry.stop();
    noSeat.stop();
    if (endpoint != nullptr)
        endpoint->Close();
    game.participant.Reconnected();
    game.closing = true;
    game.Finish();
}

// ---- Messages from the host ----

void Gosc::HandleMessage(std::string_view message)
{
    if (game.IsClosing())
        return;
    if (const std::optional<protocol::Received> received = protocol::Read(message))
        HandleFromHost(received->code, received->digit, received->payload);
}

void Gosc::HandleFromHost(char code, char digit, std::string_view payload)
{
    const int replySeat = protocol::SeatOfReply(code);
    if (replySeat == 0)
        keyPresented = false; // the seat is settled once the host tells anything else
    // A host may still ask its player about a waiting seat and send us away: the seat is ours
    // once the host tells us anything beyond the offer and its extensions.
    if (seatUntold && replySeat == 0 && code != protocol::Extensions && code != protocol::GameRunning &&
        code != protocol::ServerFull) {
        game.participant.LogLine(QStringLiteral("Dostałem numer %1").arg(game.mySeat));
        seatUntold = false;
    }
    if (replySeat != 0)
        TakeSeat(replySeat);
    else if (code == protocol::Extensions && digit == protocol::SeatDigit(0))
        hostSpeaksKeys = protocol::NamesExtension(payload, protocol::kSeatKeyExtension);
    else if (code == protocol::SeatKey && digit == protocol::SeatDigit(0) && hostSpeaksKeys)
        seatKey = protocol::DecodeSeatKey(payload).value_or(seatKey);
    else if (reconnecting && (code == protocol::GameRunning || code == protocol::ServerFull))
        return; // the close follows, and another try after it
    else if (code == protocol::GameRunning && !game.IsSeated())
        RefuseSeat(QStringLiteral("--- Gra w toku ---"));
    else if (code == protocol::ServerFull && !game.IsSeated())
        RefuseSeat(QStringLiteral("--- Serwer pełen ---"));
    else if (code == protocol::Name)
        HandleName(protocol::PlayerSeatOfDigit(digit), payload);
    else if (code == protocol::Chat)
        HandleChat(digit, payload);
    else if (code == protocol::HostNotice && digit == protocol::SeatDigit(1))
        game.participant.LogLine(tekst::FromWire(protocol::DecodeText(payload)));
    else if (const int mover = protocol::PlayerSeatOfDigit(digit); code == protocol::TurnNotice && mover != 0) {
        game.participant.TurnOf(mover, game.NameOf(mover));
        game.MarkTurn(mover);
    }
    else if (code == protocol::Rules)
        HandleRules(payload);
    else if (const auto clocks = protocol::DecodeClocks(payload); code == protocol::Clocks && clocks)
        game.HandleClocks(*clocks);
    else if (protocol::IsPlayerCode(code) || protocol::IsClientOnlyCode(code))
        HandleFromMaster(code, digit, payload);
}

void Gosc::HandleFromMaster(char code, char digit, std::string_view payload)
{
    switch (code) {
    case protocol::Deal:
        // The host's own player leaves its opening when its turn ends; a client when dealt.
        if (const std::optional<Letter> letter = protocol::DecodeDeal(payload); letter && game.TakeTile(*letter))
            game.local.firstMove = false;
        break;
    case protocol::BagEmpty: game.HandleBagEmpty(); break;
    case protocol::YourTurn: game.HandleYourTurn(); break;
    case protocol::BoardEmpty: game.local.firstMove = true; break;
    case protocol::AskForLastMove: ShowLastMove(); break;
    case protocol::VoteRequest:
        game.HandleVoteRequest(protocol::PlayerSeatOfDigit(digit), tekst::FromWire(payload),
                               protocol::DecodeWordList(payload));
        break;
    case protocol::MoveRefused: game.HandleMoveRefused(); break;
    case protocol::MoveAccepted: game.HandleMoveAccepted(); break;
    case protocol::CommittedTile:
        if (const std::optional<protocol::Tile> tile = protocol::DecodeCommittedTile(payload))
            game.HandleCommittedTile(*tile);
        break;
    case protocol::Score:
        if (const std::optional<int> score = protocol::DecodeScore(payload);
            score && protocol::PlayerSeatOfDigit(digit) != 0)
            game.HandleScore(protocol::PlayerSeatOfDigit(digit), *score);
        break;
    case protocol::GameOver: game.ShowFinalScores(); break;
    default: break;
    }
}

void Gosc::TakeSeat(int seat)
{
    if (game.stage != Rozgrywka::Stage::Connecting) {
        if (keyPresented && seat != game.mySeat)
            MoveToKeysSeat(seat);
        return; // seated once, or once again after a lost connection
    }
    // Back to a host that gave us our seat's key, or a computer player with the key its host gave
    // it: the key is presented before the name.
    keyPresented = hostSpeaksKeys && !seatKey.empty();
    game.stage = reconnecting ? Rozgrywka::Stage::Playing : Rozgrywka::Stage::Seated;
    if (reconnecting) {
        noSeat.stop();
        game.participant.Reconnected();
    }
    reconnecting = false;
    game.mySeat = seat;
    seatUntold = true;
    Gracz& player = game.players[seat];
    player.state = SeatState::Named;
    player.score = 0;
    player.name = game.playerName;
    if (seat == 2)
        namePause.start(kSeatTwoWait); // without holding up the window meanwhile
    else
        SendName();
}

void Gosc::SendName()
{
    if (keyPresented) {
        SendToHost(protocol::Extensions, protocol::kOurExtensions);
        SendToHost(protocol::SeatKey, seatKey);
    }
    SendToHost(protocol::Name, game.playerName);
    if (!keyPresented)
        SendToHost(protocol::Extensions, protocol::kOurExtensions); // announced after the name
    for (const std::string& frame : std::exchange(heldForName, {}))
        if (endpoint != nullptr)
            endpoint->Send(frame);
    OpenJournal();
}

// The host offered another seat than our key's: it moves us there with that seat's reply.
void Gosc::MoveToKeysSeat(int seat)
{
    Gracz& own = game.players[seat];
    own = game.players[game.mySeat];
    game.players[game.mySeat] = {};
    game.mySeat = seat;
    seatUntold = false; // the key's seat is ours at once, and the offer before it never was
    game.participant.LogLine(QStringLiteral("Dostałem numer %1").arg(seat));
}

void Gosc::OpenJournal()
{
    if (game.journal == nullptr || game.journal->Recording())
        return; // a client that comes back goes on with the record it began
    game.journal->Begin(Przechowalnia::Kto::Klient, game.mySeat, [this](const QString& line) { game.participant.LogLine(line); });
}

void Gosc::RefuseSeat(const QString& line)
{
    game.participant.LogLine(line);
    game.participant.SeatRefused();
}

void Gosc::HandleName(int seat, std::string_view name)
{
    if (seat == 0 || (game.IsSeated() && seat == game.mySeat))
        return; // only the host speaks for the other seats; our own name is ours
    Gracz& player = game.players[seat];
    player.state = SeatState::Named;
    player.score = 0;
    player.name = protocol::DecodeText(name.substr(0, tekst::kMaxNameLength)); // as the host cuts its own
    game.ShowNames(1);
}

void Gosc::HandleChat(char digit, std::string_view text)
{
    const int author = protocol::PlayerSeatOfDigit(digit);
    if (author == 0 || (game.IsSeated() && author == game.mySeat))
        return; // our own lines are logged as we send them, never echoed
    const std::string line = protocol::DecodeText(text);
    hostStops = hostStops || (author == 1 && tekst::FromWire(line) == HostStopsLine());
    game.ShowChat(author, line);
}

void Gosc::HandleRules(std::string_view payload)
{
    const std::optional<Zasady> told = Zasady::Decode(payload);
    if (!told || !game.IsSeated())
        return;
    game.rules = *told;
    game.participant.RulesAnnounced(game.rules);
    game.participant.LogLine(RulesLine(game.rules));
}

void Gosc::RecordTold(const Zdarzenie& event)
{
    // Seated in the middle of a game (the board already laid when the rack came): without the
    // moves before, the record would replay wrongly, so this game is not kept.
    if (game.journal == nullptr)
        return;
    if (event.rodzaj == Zdarzenie::Rodzaj::Start && !game.local.IsBoardEmpty())
        game.journal->Stop();
    game.journal->Record(event);
}
