#include "net/Gospodarz.h"

#include "dziennik/Archiwum.h"
#include "net/Adresy.h"
#include "net/Rozgrywka.h"
#include "net/Tekst.h"
#include "protokol/Kodek.h"
#include "protokol/Protokol.h"

#include <QHostAddress>

#include <algorithm>
#include <chrono>
#include <utility>

namespace {

// How long a connection that knocks at a waiting seat, or holds a seat that another needs,
// may stay silent before it must name itself.
constexpr std::chrono::milliseconds kSilentLimit{3000};
// How many connections may be offered waiting seats at once; the silent ones go within seconds.
constexpr std::size_t kMostCandidates = 64;

// A name as the host keeps it: cut to the longest a user can type, and a seat's own name
// ("Gracz 3") when it holds nothing but blanks.
std::string UsableName(std::string_view sent, int seat)
{
    std::string name = protocol::DecodeText(sent.substr(0, tekst::kMaxNameLength));
    if (std::all_of(name.begin(), name.end(), [](char byte) { return byte == ' '; }))
        name = "Gracz " + std::to_string(seat);
    return name;
}

} // namespace

Gospodarz::Gospodarz(Rozgrywka& game)
    : master(game.random), game(game), seats(game.players, [this](int kind) { OnNameDeadline(kind); })
{
    knockAgain.setSingleShot(true);
    QObject::connect(&knockAgain, &QTimer::timeout, [this] { SeatKnocking(); });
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
    if (game.resumeGame != 0 && Resume())
        return;
    game.stage = Rozgrywka::Stage::Seated;
    game.players[1].state = SeatState::Named;
    for (Gracz& player : game.players)
        player.score = 0;
    game.players[1].name = game.playerName;
    game.mySeat = 1;
    participant.NameChanged(1, game.NameOf(1));
    game.rules = rules;
    master.SetOwner(this);
    master.StartAsHost(rules);
    participant.RulesAnnounced(rules);
    participant.SeatingOpened();
    game.local.StartAsHost();
    OpenJournal();
    RecordSeat(1);
    game.TellSeatOffer();
}

void Gospodarz::OpenJournal()
{
    if (game.journalFile.isEmpty())
        return;
    games = std::make_unique<Baza>(game.journalFile, Baza::Uszkodzony::OdlozNaBok);
    journal = std::make_unique<Dziennik>(*games, Dziennik::Kto::Serwer, 1,
                                         [this](const QString& line) { game.participant.LogLine(line); });
}

bool Gospodarz::Resume()
{
    games = std::make_unique<Baza>(game.journalFile);
    const Archiwum archive(*games);
    const std::vector<PrzerwanaGra> unfinished = archive.Przerwane();
    const auto chosen = std::find_if(unfinished.begin(), unfinished.end(),
                                     [this](const PrzerwanaGra& entry) { return entry.gra == game.resumeGame; });
    const std::optional<StanGry> state = chosen != unfinished.end() ? archive.OstatniStan(chosen->gra) : std::nullopt;
    master.SetOwner(this);
    if (chosen != unfinished.end() && chosen->wInnejKopii) {
        game.participant.LogLine(QStringLiteral("Nie można wznowić gry: jest w toku w innej kopii programu"));
        games.reset();
        return false;
    }
    if (!state || !master.Resume(*state)) {
        game.participant.LogLine(QStringLiteral("Nie można wznowić gry: zapis gry jest nieczytelny"));
        games.reset();
        return false;
    }
    journal = std::make_unique<Dziennik>(*games, chosen->gra,
                                         [this](const QString& line) { game.participant.LogLine(line); });
    ShowResumed(chosen->data);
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
    participant.LogLine(RulesLine(game.rules));
    for (int seat = 1; seat <= Miejsca::kLast; ++seat) {
        participant.NameChanged(seat, game.NameOf(seat));
        if (game.players[seat].state != SeatState::Vacant)
            continue;
        participant.LogLine(QStringLiteral("Czekam na powrót gracza %1").arg(game.NameOf(seat)));
        if (const int level = game.players[seat].computerLevel; level > 0) {
            ExpectComputer(game.NameOf(seat), level);
            participant.ComputerSeatWaits(game.NameOf(seat), level);
        }
    }
    // The host's own player is told the board, the scores, its rack and its turn as a returning one is.
    master.RestoreSeat(1);
    game.TellSeatOffer();
    game.TellUnseen();
}

void Gospodarz::RecordSeat(int seat)
{
    if (journal == nullptr)
        return;
    const Gracz& player = game.players[seat];
    const std::string name = player.state == SeatState::Named ? player.name : std::string();
    journal->Zapisz({.rodzaj = Zdarzenie::Rodzaj::Miejsce, .seat = seat, .name = name, .computerLevel = player.computerLevel});
}

void Gospodarz::Record(const Zdarzenie& event)
{
    const bool ownTurn = event.seat == 1 && (event.rodzaj == Zdarzenie::Rodzaj::Ruch ||
                                            event.rodzaj == Zdarzenie::Rodzaj::Wymiana || event.rodzaj == Zdarzenie::Rodzaj::Pas);
    Zdarzenie recorded = event;
    if (ownTurn) {
        recorded.hintUsed = hintForOwnTurn;
        hintForOwnTurn = false;
    }
    if (journal != nullptr)
        journal->Zapisz(recorded, master.State());
}

// ---- Commands ----

void Gospodarz::OnStart()
{
    CloseUnnamedSeats();
    Uczestnik& participant = game.participant;
    if (seats.InGame() <= 1) {
        participant.StartRefused();
        return;
    }
    // The host's own player moves first, on the empty board, without being told "U".
    participant.GameStarted();
    participant.LogLine(RulesLine(game.rules));
    participant.TurnBegins({game.local.exchangeAllowed, true});
    game.stage = Rozgrywka::Stage::Playing;
    game.TellSeatOffer();
    master.DealAll();
    game.TellUnseen();
}

void Gospodarz::SendChat(const std::string& text)
{
    for (int seat = Miejsca::kFirst; seat <= Miejsca::kLast; ++seat)
        DeliverMessage(seat, protocol::SeatDigit(1), protocol::Chat, text);
}

void Gospodarz::TellGameStops()
{
    if (game.GameStarted() && !game.GameOver())
        SendChat(tekst::ToWire(HostStopsLine(), tekst::kMaxChatLength));
}

void Gospodarz::Disconnect()
{
    TellGameStops();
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
            DeliverMessage(seat, protocol::SeatDigit(0), protocol::AskForLastMove, protocol::kSpace);
            return;
        }
    }
}

bool Gospodarz::HasConnection() const { return seats.InGame() > 1; }

std::optional<MoveUnderVote> Gospodarz::Proposal() const
{
    if (!master.VoteRunning())
        return std::nullopt;
    const Plansza& board = master.plansza;
    MoveUnderVote move{{}, board.moveScore};
    for (const ProposedTile& tile : board.proposedTiles) {
        if (!tile.InUse())
            continue;
        const Letter shown = tile.letter == kBlank ? ToBlankForm(board.BlankChoiceAt(tile.x, tile.y)) : tile.letter;
        move.tiles.push_back({shown, tile.x, tile.y});
    }
    return move;
}

SeatOffer Gospodarz::Offer() const
{
    if (game.stage == Rozgrywka::Stage::Seated)
        return seats.FreeSeat() != 0 ? SeatOffer::Open : SeatOffer::Full;
    if (game.stage == Rozgrywka::Stage::Playing && seats.WaitingSeat() != 0)
        return SeatOffer::Open;
    return SeatOffer::None;
}

// ---- Delivery and dispatch ----

void Gospodarz::DeliverMessage(int seat, char digit, char code, std::string_view payload)
{
    if (game.IsClosing())
        return;
    if (seat == 1)
        HandleOwnPlayerMessage(digit, code, payload);
    else if (seat == 0)
        master.HandleMessage(protocol::SeatOfDigit(digit), code, payload);
    else if (seat <= Miejsca::kLast && seat > 0 && game.players[seat].IsPresent())
        seats.Send(seat, protocol::Frame(code, digit, payload));
}

void Gospodarz::HandleOwnPlayerMessage(char digit, char code, std::string_view payload)
{
    const std::size_t length = payload.size() + protocol::kHeaderLength;
    if (protocol::IsPlayerCode(code) && length >= static_cast<std::size_t>(protocol::MinimumLength(code)))
        game.HandlePlayerMessage(digit, code, payload);
}

void Gospodarz::OnSocketReceive(int kind, std::string_view bytes)
{
    // Taken out whole before any is handled: a handler may open a box whose nested loop
    // brings this connection's next chunk into the same splitter.
    const std::vector<std::string> messages = seats.Split(kind, bytes);
    if (const int seat = seats.SeatOf(kind); seat != 0) {
        for (const std::string& message : messages)
            HandleMessage(message, seat);
    } else {
        for (const std::string& message : messages)
            HandleCandidateMessage(message, kind);
    }
    game.TellUnseen(); // the bag changes with every deal to another seat
}

void Gospodarz::HandleCandidateMessage(std::string_view message, int kind)
{
    const int seat = seats.OfferedTo(kind);
    if (game.IsClosing() || seat == 0 || message.size() < 2 || message[0] != protocol::Name ||
        message[1] != protocol::SeatDigit(seat))
        return;
    seats.StopDeadline(kind);
    TakeSeatBack(kind, UsableName(message.substr(2), seat));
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
    else if (code == protocol::Chat && game.players[seat].state == SeatState::Named)
        HandleChat(seat, payload);
    else if (protocol::IsMasterCode(code))
        master.HandleMessage(seat, code, payload);
}

// ---- Seating and names ----

void Gospodarz::OnSocketAccept()
{
    ++knocking;
    SeatKnocking();
}

void Gospodarz::SeatKnocking()
{
    while (knocking > 0 && !game.IsClosing() && SeatOne())
        --knocking;
}

bool Gospodarz::SeatOne()
{
    if (game.GameStarted()) {
        if (const int waiting = seats.WaitingSeat(); waiting != 0)
            OfferWaitingSeat(waiting);
        else
            Refuse(game.network->Accept(Rozgrywka::spareSocket), protocol::RefusalGameRunning());
        return true;
    }
    int seat = seats.FreeSeat();
    if (seat == 0) {
        // Every seat is taken: one that has not named itself in time makes room for the newcomer.
        seat = seats.OldestUnnamed(kSilentLimit);
        if (seat != 0) {
            seats.Close(seat);
            FreeUnnamedSeat(seat);
        } else if (const int unnamed = seats.OldestUnnamed(std::chrono::milliseconds{0}); unnamed != 0) {
            knockAgain.start(kSilentLimit);
            return false;
        } else {
            Refuse(game.network->Accept(Rozgrywka::spareSocket), protocol::RefusalServerFull());
            return true;
        }
    }
    if (std::unique_ptr<Lacze> endpoint = game.network->Accept(seat - 1); endpoint != nullptr)
        SeatInLobby(std::move(endpoint), seat);
    return true;
}

void Gospodarz::SeatInLobby(std::unique_ptr<Lacze> endpoint, int seat)
{
    const QString address = endpoint->PeerAddress();
    // This machine's own address is where the computer players the host starts come from, all
    // at once when the user adds several.
    const QHostAddress peer(address);
    const bool ownMachine = peer == QHostAddress::LocalHost || peer == QHostAddress::LocalHostIPv6;
    if (!address.isEmpty() && !ownMachine && seats.UnnamedFrom(address) >= Miejsca::kUnnamedPerAddress) {
        Refuse(std::move(endpoint), protocol::RefusalServerFull());
        return;
    }
    seats.Give(seat, std::move(endpoint), game.nameTimeoutMs);
    game.participant.ConnectionChanged(true);
    seats.Send(seat, protocol::SeatReply(seat));
    game.participant.LogLine(QStringLiteral("Połączono klienta %1").arg(seat));
    game.TellSeatOffer();
}

// Every connection that knocks while the seat waits is offered it; the first to name itself
// and be let in takes it.
void Gospodarz::OfferWaitingSeat(int seat)
{
    if (seats.Candidates() >= kMostCandidates) {
        Refuse(game.network->Accept(Rozgrywka::spareSocket), protocol::RefusalGameRunning());
        return;
    }
    std::unique_ptr<Lacze> endpoint = game.network->Accept(nextCandidateKind);
    if (endpoint == nullptr)
        return;
    const int kind = nextCandidateKind++;
    seats.Offer(seat, std::move(endpoint), static_cast<int>(kSilentLimit.count()));
    game.participant.ConnectionChanged(true);
    seats.SendToCandidate(kind, protocol::SeatReply(seat));
    game.participant.LogLine(QStringLiteral("Połączono klienta %1").arg(seat));
}

void Gospodarz::Refuse(std::unique_ptr<Lacze> endpoint, const std::string& reply)
{
    if (endpoint == nullptr)
        return;
    endpoint->Send(reply);
    endpoint->Close();
    spare = std::move(endpoint);
    game.participant.LogLine(QStringLiteral("Odrzucono połączenie"));
}

void Gospodarz::HandleName(int seat, std::string_view name)
{
    if (game.players[seat].state != SeatState::Taken)
        return; // a seat is named once: a later name would rename a player in the middle of the game
    seats.Name(seat, UsableName(name, seat));
    const QString named = game.NameOf(seat);
    game.players[seat].computerLevel = IsOurComputer(named, seats.AddressOf(seat)) ? computers.value(named) : 0;
    RecordSeat(seat);
    const char newcomer = protocol::SeatDigit(seat);
    DeliverMessage(seat, protocol::SeatDigit(1), protocol::Name, game.players[1].name);
    for (int other = Miejsca::kFirst; other <= Miejsca::kLast; ++other) {
        if (game.players[other].IsTaken() && other != seat) {
            DeliverMessage(seat, protocol::SeatDigit(other), protocol::Name, game.players[other].name);
            DeliverMessage(other, newcomer, protocol::Name, game.players[seat].name);
        }
    }
    TellRules(seat);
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
            DeliverMessage(seat, protocol::SeatDigit(author), protocol::Chat, line);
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
        DeliverMessage(seat, protocol::SeatDigit(0), protocol::Rules, game.rules.Encode());
}

void Gospodarz::FreeUnnamedSeat(int seat)
{
    seats.Free(seat);
    game.participant.LogLine(QStringLiteral("-== Rozłączono klienta %1==-").arg(seat));
    if (seats.InGame() == 1) // no client left, only our own seat
        game.participant.ConnectionChanged(false);
    game.TellSeatOffer();
}

void Gospodarz::OnNameDeadline(int kind)
{
    if (game.IsClosing())
        return;
    if (seats.OfferedTo(kind) != 0) { // a connection to a waiting seat that never named itself
        seats.SendAway(kind);
        return;
    }
    const int seat = seats.SeatOf(kind);
    if (seat == 0 || game.players[seat].state != SeatState::Taken)
        return;
    seats.Close(seat);
    FreeUnnamedSeat(seat);
    SeatKnocking();
}

void Gospodarz::CloseUnnamedSeats()
{
    for (int seat = Miejsca::kFirst; seat <= Miejsca::kLast; ++seat) {
        if (game.players[seat].state == SeatState::Taken) {
            seats.Close(seat);
            FreeUnnamedSeat(seat);
        }
    }
}

void Gospodarz::VacateSeat(int seat)
{
    seats.Vacate(seat);
    TellClients(QStringLiteral("Czekam na powrót gracza %1").arg(game.NameOf(seat)), seat);
    master.SeatLeft(seat);
    game.TellSeatOffer();
}

void Gospodarz::TakeSeatBack(int kind, const std::string& name)
{
    const int seat = seats.OfferedTo(kind);
    if (!Admits(kind, name)) {
        seats.SendAway(kind); // told nothing about the game
        return;
    }
    if (game.IsClosing() || seats.OfferedTo(kind) == 0 || game.players[seat].state != SeatState::Vacant) {
        seats.SendAway(kind); // the game ended, the newcomer left, or another took the seat meanwhile
        return;
    }
    const std::string formerName = game.players[seat].name;
    seats.GiveBack(kind, name);
    RestoreSeat(seat, formerName);
}

bool Gospodarz::IsOurComputer(const QString& name, const QString& address) const
{
    return computers.contains(name) && QHostAddress(address).isLoopback();
}

bool Gospodarz::Admits(int kind, const std::string& name)
{
    const int seat = seats.OfferedTo(kind);
    const QString address = seats.CandidateAddress(kind);
    if (name == game.players[seat].name && address == seats.AddressOf(seat))
        return true;
    const QString newcomer = tekst::FromWire(name);
    if (IsOurComputer(newcomer, address)) {
        game.players[seat].computerLevel = computers.value(newcomer);
        return true;
    }
    return game.participant.AdmitToSeat(newcomer, address, game.NameOf(seat));
}

// The returning player learns the other seats' names, then the game master tells it the board,
// the scores, its rack and, if it is its turn, that too; the others learn a new name.
void Gospodarz::RestoreSeat(int seat, const std::string& formerName)
{
    const bool renamed = game.players[seat].name != formerName;
    const char digit = protocol::SeatDigit(seat);
    for (int other = 1; other <= Miejsca::kLast; ++other)
        if (other != seat && game.players[other].IsTaken())
            DeliverMessage(seat, protocol::SeatDigit(other), protocol::Name, game.players[other].name);
    if (renamed) {
        for (int other = Miejsca::kFirst; other <= Miejsca::kLast; ++other)
            if (other != seat)
                DeliverMessage(other, digit, protocol::Name, game.players[seat].name);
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
    if (kind < Rozgrywka::socket2 || kind > Rozgrywka::socket4)
        return;
    if (seats.OfferedTo(kind) != 0) {
        seats.SendAway(kind); // the seat waits on
        return;
    }
    const int lost = seats.SeatOf(kind);
    if (lost == 0)
        return;
    const SeatState state = game.players[lost].state;
    if (state == SeatState::Taken) {
        FreeUnnamedSeat(lost);
        SeatKnocking();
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
    RecordSeat(seat);
    TellClients(left);
    if (seats.InGame() == 1) // no client left, only our own seat
        game.participant.ConnectionChanged(false);
    game.TellSeatOffer();
    SeatKnocking();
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

// ---- The game master's owner ----

Gracz& Gospodarz::Player(int seat) { return game.players.at(static_cast<std::size_t>(seat)); }

void Gospodarz::EndOwnTurn() { game.participant.TurnEnds(); }

// A client that asks for a new game before this host starts one is refused, and can try again.
void Gospodarz::ShowFinalScores()
{
    game.network->StopListening();
    game.ShowFinalScores();
}

void Gospodarz::SetGameOver() { game.stage = Rozgrywka::Stage::Over; }

void Gospodarz::ShowLastMoveTile(int x, int y, Letter letter) { game.CommitTile(x, y, letter); }

void Gospodarz::ClearOwnFirstMove() { game.local.firstMove = false; }

void Gospodarz::TurnGoesTo(int seat)
{
    game.participant.TurnOf(seat, game.NameOf(seat));
    game.MarkTurn(seat);
    if (game.players[seat].state == SeatState::Vacant)
        game.participant.LogLine(QStringLiteral("Gra czeka na powrót gracza %1").arg(game.NameOf(seat)));
}

void Gospodarz::SeatPassed(int seat) { game.participant.PlayerPassed(seat, game.NameOf(seat)); }

void Gospodarz::SeatExchanged(int seat) { game.participant.PlayerExchanged(seat, game.NameOf(seat)); }

void Gospodarz::MoveVotedDown(int proposer, const std::vector<int>& refusers, const std::vector<std::string>& words)
{
    VoteRefusal refusal;
    for (const std::string& word : words)
        refusal.words.append(tekst::FromWire(word));
    for (const int seat : refusers) {
        refusal.names.append(game.NameOf(seat));
        TellClients(QStringLiteral("%1 nie akceptuje: %2").arg(game.NameOf(seat), refusal.words.join(QStringLiteral(", "))));
    }
    if (proposer == game.mySeat)
        game.refusal = refusal; // the refusal that follows names them
}

void Gospodarz::TellClients(const QString& line, int except)
{
    game.participant.LogLine(line);
    const std::string chat = tekst::ToWire(line, tekst::kMaxChatLength);
    for (int seat = Miejsca::kFirst; seat <= Miejsca::kLast; ++seat)
        if (seat != except)
            DeliverMessage(seat, protocol::SeatDigit(1), protocol::Chat, chat);
}
