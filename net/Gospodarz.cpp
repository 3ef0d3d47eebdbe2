#include "net/Gospodarz.h"

#include "net/Adresy.h"
#include "net/Komunikaty.h"
#include "net/Rozgrywka.h"
#include "net/Tekst.h"
#include "net/Transmisja.h"
#include "protokol/DoMistrza.h"
#include "protokol/Kodek.h"
#include "protokol/Protokol.h"


#include <algorithm>
#include <chrono>
#include <utility>

namespace {

// How often the clocks are read under a limit: a seat out of time loses its turn within it.
constexpr std::chrono::milliseconds kClockTick{200};

} // namespace

Gospodarz::Gospodarz(Rozgrywka& game)
    : master(game.random)
    , game(game)
    , owner(
          game, master,
          [this](int seat, char digit, char code, std::string_view payload) { SendFrame(seat, digit, code, payload); },
          [this](const QString& line) { TellClients(line); }, [this](int seat) { TellTurn(seat); })
    , seats(game.players, *this)
    , door(seats, *this)
{
    owner.Watched(*this);
}

void Gospodarz::Begin(const QString&, quint16 port, const Zasady& rules)
{
    Uczestnik& participant = game.participant;
    participant.LogLine(QStringLiteral("Oczekiwanie na klientów"));
    const QString failure = game.network->Listen(port, game);
    if (!failure.isEmpty()) {
        game.Fail(QStringLiteral("Nie można nasłuchiwać na porcie %1: %2").arg(QString::number(port), failure));
        return;
    }
    for (const QString& address : game.network->Addresses())
        participant.LogLine(adresy::ServerLine(address, game.network->ListeningPort()));
    if (game.journal != nullptr && game.journal->Resumes() && Resume())
        return;
    game.stage = Rozgrywka::Stage::Seated;
    game.players[1].state = SeatState::Named;
    for (Gracz& player : game.players)
        player.score = 0;
    game.players[1].name = game.playerName;
    game.mySeat = 1;
    participant.NameChanged(1, game.NameOf(1));
    game.rules = rules;
    master.SetOwner(&owner);
    master.UseTimeSource(game.clockTime);
    master.StartAsHost(rules, game.timeLimit);
    WatchClocks();
    participant.RulesAnnounced(rules);
    participant.SeatingOpened();
    game.local.StartAsHost();
    owner.OpenJournal();
    owner.RecordSeat(1);
    game.TellSeatOffer();
}

bool Gospodarz::Resume()
{
    const std::optional<Przechowalnia::Przerwana> unfinished = game.journal->Unfinished();
    master.SetOwner(&owner);
    master.UseTimeSource(game.clockTime);
    if (unfinished && unfinished->elsewhere) {
        game.participant.LogLine(QStringLiteral("Nie można wznowić gry: jest w toku w innej kopii programu"));
        return false;
    }
    if (!unfinished || !master.Resume(unfinished->state)) {
        game.participant.LogLine(QStringLiteral("Nie można wznowić gry: zapis gry jest nieczytelny"));
        return false;
    }
    game.journal->GoOn([this](const QString& line) { game.participant.LogLine(line); });
    for (int seat = Miejsca::kFirst; seat <= Miejsca::kLast; ++seat)
        seats.Remember(seat, unfinished->seats[seat].keyHash, unfinished->seats[seat].address);
    ShowResumed(unfinished->began);
    WatchClocks();
    return true;
}

void Gospodarz::ShowResumed(const QString& began)
{
    Uczestnik& participant = game.participant;
    game.rules = master.Rules();
    game.mySeat = 1;
    game.stage = Rozgrywka::Stage::Playing;
    // Its turn and the opening come with the restore below, as a returning player's do.
    game.local.StartAsClient();
    game.local.exchangeAllowed = !master.State().exchanged[1];
    participant.RulesAnnounced(game.rules);
    participant.SeatingOpened();
    participant.GameStarted();
    participant.LogLine(QStringLiteral("Wznowiono grę z %1").arg(began));
    LogRules();
    for (int seat = 1; seat <= Miejsca::kLast; ++seat) {
        participant.NameChanged(seat, game.NameOf(seat));
        if (game.players[seat].state != SeatState::Vacant)
            continue;
        participant.LogLine(QStringLiteral("Czekam na powrót gracza %1").arg(game.NameOf(seat)));
        if (const int level = game.players[seat].computerLevel; level > 0) {
            participant.ComputerSeatWaits(game.NameOf(seat), level, seats.NewKey(seat));
            KeepSeat(seat); // the key of the computer it started holds, the stored one no more
        }
    }
    // The host's own player is told the board, the scores, its rack and its turn as a returning one is.
    master.RestoreSeat(1);
    game.MarkTurn(master.currentSeat); // the score panel shows whose turn it is, whoever's it is
    game.TellSeatOffer();
    game.TellUnseen();
}

// ---- Commands ----

void Gospodarz::OnStart()
{
    seats.CloseUnnamed();
    Uczestnik& participant = game.participant;
    if (seats.InGame() <= 1) {
        participant.StartRefused();
        return;
    }
    // The host's own player moves first, on the empty board, without being told "U".
    participant.GameStarted();
    LogRules();
    participant.TurnBegins({game.local.exchangeAllowed, true});
    game.stage = Rozgrywka::Stage::Playing;
    game.TellSeatOffer();
    master.DealAll();
    game.TellUnseen();
}

void Gospodarz::SendChat(const std::string& text)
{
    for (int seat = Miejsca::kFirst; seat <= Miejsca::kLast; ++seat)
        SendFrame(seat, protocol::SeatDigit(1), protocol::Chat, text);
    TellSpectators(protocol::Frame(protocol::Chat, protocol::SeatDigit(1), text));
}

void Gospodarz::TellGameStops()
{
    if (game.GameStarted() && !game.GameOver())
        SendChat(tekst::ToWire(HostStopsLine(), tekst::kMaxChatLength));
}

void Gospodarz::Disconnect()
{
    TellGameStops();
    spectators.CloseAll({});
    for (const int seat : {4, 2, 3}) {
        if (game.players[seat].IsTaken()) {
            game.players[seat].state = SeatState::Free;
            seats.Close(seat);
        }
    }
}

void Gospodarz::ShowLastMove()
{
    // The lowest client answers "V" with "Y", which shows the last move on our own board.
    for (int seat = Miejsca::kFirst; seat <= Miejsca::kLast; ++seat) {
        if (game.players[seat].IsTaken()) {
            SendFrame(seat, protocol::SeatDigit(0), protocol::AskForLastMove, protocol::kSpace);
            return;
        }
    }
}

bool Gospodarz::HasConnection() const { return seats.InGame() > 1; }

SeatOffer Gospodarz::Offer() const
{
    return seats.Prospect(game.stage == Rozgrywka::Stage::Seated, game.stage == Rozgrywka::Stage::Playing);
}

// ---- Delivery and dispatch ----

void Gospodarz::SendFrame(int seat, char digit, char code, std::string_view payload)
{
    if (game.IsClosing() || seat < Miejsca::kFirst || seat > Miejsca::kLast || !game.players[seat].IsPresent())
        return;
    if (code == protocol::Clocks && !seats.SpeaksExtensions(seat))
        return; // our extension, for our own copies alone
    seats.Send(seat, protocol::Frame(code, digit, payload));
}

void Gospodarz::Propose(const ProposedMove& move) { if (!game.IsClosing()) master.Propose(1, move); }

void Gospodarz::Vote(bool accepted) { if (!game.IsClosing()) master.Answer(1, accepted); }

void Gospodarz::Exchange(const std::vector<Letter>& letters) { if (!game.IsClosing()) master.Exchange(1, letters); }

void Gospodarz::Pass() { if (!game.IsClosing()) master.Pass(1); }

void Gospodarz::RackEmpty() { if (!game.IsClosing()) master.RackEmpty(1); }

void Gospodarz::OnSocketReceive(int kind, std::string_view bytes)
{
    // Taken out whole before any is handled: a handler may open a box whose nested loop
    // brings this connection's next chunk into the same splitter.
    const std::vector<std::string> messages =
        Kibice::IsSpectatorKind(kind) ? spectators.Split(kind, bytes) : seats.Split(kind, bytes);
    for (const std::string& message : messages)
        kind = Dispatch(kind, message);
    game.TellUnseen(); // the bag changes with every deal to another seat
}

void Gospodarz::HandleCandidateMessage(std::string_view message, int kind)
{
    if (game.IsClosing() || message.size() < 2)
        return;
    // Taken in after its name, within the same chunk: its announcement counts at its seat.
    if (const int taken = seats.SeatOf(kind); taken != 0 && message[0] == protocol::Extensions) {
        HandleMessage(message, taken);
        return;
    }
    const int seat = seats.OfferedTo(kind);
    if (seat == 0 || message[1] != protocol::SeatDigit(seat))
        return;
    const std::string_view payload = message.substr(2);
    if (message[0] == protocol::Extensions)
        seats.Announced(kind, payload);
    else if (const auto key = protocol::DecodeSeatKey(payload); message[0] == protocol::SeatKey && key)
        seats.Present(kind, *key);
    else if (message[0] == protocol::Name)
        seats.TakeBack(kind, Miejsca::UsableName(payload, seat));
}

void Gospodarz::HandleMessage(std::string_view message, int seat)
{
    if (game.IsClosing())
        return;
    // A client speaks only for its own seat, the one its connection was given.
    const std::optional<protocol::Received> received = protocol::Read(message);
    if (received && received->digit == protocol::SeatDigit(seat))
        HandleAtSeat(received->code, seat, received->payload);
}

void Gospodarz::HandleAtSeat(char code, int seat, std::string_view payload)
{
    if (game.players[seat].state == SeatState::Vacant)
        return; // the lost connection's last words
    if (code == protocol::Name)
        HandleName(seat, payload);
    else if (code == protocol::Extensions && game.players[seat].state == SeatState::Named)
        AnswerAnnouncement(seat, payload);
    else if (code == protocol::Extensions) // before its name, as our computer players announce
        seats.Announced(seats.KindOf(seat), payload);
    else if (const auto key = protocol::DecodeSeatKey(payload); code == protocol::SeatKey && key)
        seats.PresentAt(seat, *key);
    else if (code == protocol::Chat && game.players[seat].state == SeatState::Named)
        HandleChat(seat, payload);
    else if (protocol::IsMasterCode(code))
        protocol::ToMaster(master, seat, code, payload);
}

// ---- Seating and names ----

void Gospodarz::OnSocketAccept() { door.Knock(); }

void Gospodarz::HandleName(int seat, std::string_view name)
{
    if (game.players[seat].state != SeatState::Taken)
        return; // a seat is named once: a later name would rename a player in the middle of the game
    seats.Name(seat, Miejsca::UsableName(name, seat));
    game.players[seat].computerLevel = seats.ComputerLevel(seat);
    owner.RecordSeat(seat);
    KeepSeat(seat);
    const char newcomer = protocol::SeatDigit(seat);
    SendFrame(seat, protocol::SeatDigit(1), protocol::Name, game.players[1].name);
    for (int other = Miejsca::kFirst; other <= Miejsca::kLast; ++other) {
        if (game.players[other].IsTaken() && other != seat) {
            SendFrame(seat, protocol::SeatDigit(other), protocol::Name, game.players[other].name);
            SendFrame(other, newcomer, protocol::Name, game.players[seat].name);
        }
    }
    TellRules(seat);
    if (seats.SpeaksExtensions(seat)) // a computer player of ours, which announced before its name
        SendFrame(seat, protocol::SeatDigit(0), protocol::Extensions, protocol::kOurExtensions);
    game.ShowNames(Miejsca::kFirst);
}

void Gospodarz::HandleChat(int author, std::string_view text)
{
    if (!TakesChatFrom(author))
        return;
    // Cut as our own window cuts what its user types.
    const std::string line = protocol::DecodeText(text.substr(0, tekst::kMaxChatLength));
    for (int seat = Miejsca::kFirst; seat <= Miejsca::kLast; ++seat)
        if (game.players[seat].IsTaken() && seat != author)
            SendFrame(seat, protocol::SeatDigit(author), protocol::Chat, line);
    TellSpectators(protocol::Frame(protocol::Chat, protocol::SeatDigit(author), line));
    game.ShowChat(author, line);
}

bool Gospodarz::TakesChatFrom(int seat)
{
    bool floods = false;
    if (seats.TakesChat(seat, game.chatRate, floods))
        return true;
    if (floods)
        game.participant.LogLine(QStringLiteral("Gracz %1 wysyła za dużo wiadomości").arg(game.NameOf(seat)));
    return false;
}

void Gospodarz::TellRules(int seat)
{
    // Every client assumes the program's rules, so a game by them sends nothing of its own.
    if (game.rules != Zasady{})
        SendFrame(seat, protocol::SeatDigit(0), protocol::Rules, game.rules.Encode());
}

void Gospodarz::VacateSeat(int seat)
{
    seats.Vacate(seat);
    TellClients(QStringLiteral("Czekam na powrót gracza %1").arg(game.NameOf(seat)), seat);
    master.SeatLeft(seat);
    game.TellSeatOffer();
}

bool Gospodarz::Admits(int kind, int seat, const std::string& name)
{
    return game.participant.AdmitToSeat(tekst::FromWire(name), seats.CandidateAddress(kind), game.NameOf(seat),
                                        seats.AddressOf(seat));
}

void Gospodarz::AnswerAnnouncement(int seat, std::string_view extensions)
{
    seats.Announced(seats.KindOf(seat), extensions);
    SendFrame(seat, protocol::SeatDigit(0), protocol::Extensions, protocol::kOurExtensions);
    if (protocol::NamesExtension(extensions, protocol::kSeatKeyExtension)) {
        SendFrame(seat, protocol::SeatDigit(0), protocol::SeatKey, seats.NewKey(seat));
        KeepSeat(seat);
    }
}

void Gospodarz::KeepSeat(int seat)
{
    // A computer's address says nothing of who it is: it comes back by its key only.
    const QString address = game.players[seat].computerLevel > 0 ? QString() : seats.AddressOf(seat);
    if (game.journal != nullptr)
        game.journal->KeepSeat(seat, seats.KeyHashOf(seat), address);
}

// The returning player learns the other seats' names, then the game master tells it the board,
// the scores, its rack and, if it is its turn, that too; the others learn a new name.
void Gospodarz::RestoreSeat(int seat, const std::string& formerName)
{
    const bool renamed = game.players[seat].name != formerName;
    // It came back with its key: it knows our extensions, and its key holds.
    if (seats.SpeaksExtensions(seat))
        SendFrame(seat, protocol::SeatDigit(0), protocol::Extensions, protocol::kOurExtensions);
    const char digit = protocol::SeatDigit(seat);
    for (int other = 1; other <= Miejsca::kLast; ++other)
        if (other != seat && game.players[other].IsTaken())
            SendFrame(seat, protocol::SeatDigit(other), protocol::Name, game.players[other].name);
    if (renamed) {
        for (int other = Miejsca::kFirst; other <= Miejsca::kLast; ++other)
            if (other != seat)
                SendFrame(other, digit, protocol::Name, game.players[seat].name);
        game.participant.NameChanged(seat, game.NameOf(seat));
    }
    TellRules(seat);
    master.RestoreSeat(seat);
    game.participant.LogLine(renamed ? QStringLiteral("%1 zajmuje miejsce gracza %2")
                                           .arg(game.NameOf(seat), tekst::FromWire(formerName))
                                     : QStringLiteral("Gracz %1 wrócił do gry").arg(game.NameOf(seat)));
    game.TellSeatOffer();
}

// ---- Connections closing ----

void Gospodarz::OnSocketClose(int kind)
{
    if (Kibice::IsSpectatorKind(kind)) {
        SpectatorLeft(kind);
        return;
    }
    // A seat taken back holds its candidate's connection, of a kind of its own: its close counts.
    if (const int offered = seats.OfferedTo(kind); offered != 0) {
        const bool asked = seats.Asks(kind);
        seats.SendAway(kind); // the seat waits on
        if (asked)
            game.participant.CandidateLeft(game.NameOf(offered));
        return;
    }
    const int lost = seats.SeatOf(kind);
    if (lost == 0)
        return;
    const SeatState state = game.players[lost].state;
    if (state == SeatState::Taken) {
        seats.LeftUnnamed(lost);
        return;
    }
    if (state == SeatState::Vacant)
        return;
    if (!game.GameStarted() && state == SeatState::Named &&
        game.participant.GoOnWithout(game.NameOf(lost))) {
        if (!game.IsClosing() && game.players[lost].state == SeatState::Named)
            LetGo(lost);
        return;
    }
    if (game.GameStarted() && !game.GameOver() && state == SeatState::Named &&
        game.participant.KeepSeat(lost, game.NameOf(lost))) {
        if (!game.IsClosing() && game.players[lost].state == SeatState::Named)
            VacateSeat(lost);
        return;
    }
    if (!game.IsClosing()) // the game may have ended while the host's user was asked
        EndForEveryone(lost);
}

void Gospodarz::LetGo(int seat)
{
    const QString left = QStringLiteral("Gracz %1 wyszedł").arg(game.NameOf(seat));
    seats.Free(seat);
    owner.RecordSeat(seat);
    TellClients(left);
    if (seats.InGame() == 1) // no client left, only our own seat
        game.participant.ConnectionChanged(false);
    game.TellSeatOffer();
    door.SeatKnocking();
}

void Gospodarz::EndForEveryone(int closed)
{
    TellGameStops();
    for (int seat = Miejsca::kFirst; seat <= Miejsca::kLast; ++seat)
        if (seat != closed && game.players[seat].IsTaken())
            seats.Close(seat);
    game.players[closed].state = SeatState::Free;
    game.participant.LogLine(QStringLiteral("-== Rozłączono klienta %1==-").arg(closed));
    if (seats.InGame() == 1) // no client left, only our own seat
        game.participant.ConnectionChanged(false);
    game.LoseConnection();
}

// ---- The seat table's host ----

std::unique_ptr<Lacze> Gospodarz::Accept(int kind) { return game.network->Accept(kind); }

bool Gospodarz::GameStarted() const { return game.GameStarted(); }

bool Gospodarz::Closing() const { return game.IsClosing(); }

int Gospodarz::NameTimeoutMs() const { return game.nameTimeoutMs; }

void Gospodarz::Log(const QString& line) { game.participant.LogLine(line); }

void Gospodarz::Connected(bool any) { game.participant.ConnectionChanged(any); }

void Gospodarz::OfferChanged() { game.TellSeatOffer(); }

void Gospodarz::TakenBack(int seat, const std::string& formerName)
{
    KeepSeat(seat);
    RestoreSeat(seat, formerName);
}

void Gospodarz::WatchClocks()
{
    if (!master.Clocks().Obowiazuja())
        return;
    clockTick.setInterval(kClockTick);
    QObject::connect(&clockTick, &QTimer::timeout, [this] { master.CheckClocks(); });
    clockTick.start();
}

void Gospodarz::LogRules()
{
    game.participant.LogLine(RulesLine(game.rules));
    if (master.Clocks().Obowiazuja())
        game.participant.LogLine(TimeLimitLine(master.Clocks().Limit()));
}

void Gospodarz::TellClients(const QString& line, int except)
{
    game.participant.LogLine(line);
    const std::string chat = tekst::ToWire(line, tekst::kMaxChatLength);
    for (int seat = Miejsca::kFirst; seat <= Miejsca::kLast; ++seat)
        if (seat != except)
            SendFrame(seat, protocol::SeatDigit(1),
                      seats.Hears(seat, protocol::kNoticesExtension) ? protocol::HostNotice : protocol::Chat, chat);
    transmisja::Line([this](const std::string& frame) { TellSpectators(frame); }, chat);
}

void Gospodarz::TellTurn(int seat)
{
    for (int client = Miejsca::kFirst; client <= Miejsca::kLast; ++client)
        if (seats.Hears(client, protocol::kNoticesExtension))
            SendFrame(client, protocol::SeatDigit(seat), protocol::TurnNotice, protocol::kSpace);
}
