#include "net/Rozgrywka.h"

#include "net/Adresy.h"
#include "net/Tekst.h"
#include "protokol/Kodek.h"
#include "protokol/Protokol.h"

#include <QThread>

#include <optional>
#include <vector>

namespace {

constexpr int kFirstClientSeat = 2;
constexpr int kLastSeat = 4;
constexpr unsigned long kSeatTwoWaitMs = 220; // the first client waits before it sends its name

// The seat 1..4 a digit names where it picks a player's record; 0 for any other byte.
int PlayerSeatOfDigit(char digit)
{
    const int seat = protocol::SeatOfDigit(digit);
    return seat >= 1 ? seat : 0;
}

bool IsMasterCode(char code)
{
    switch (code) {
    case protocol::RackEmpty:
    case protocol::ShowLastMove:
    case protocol::Move:
    case protocol::Accept:
    case protocol::Refuse:
    case protocol::Exchange:
    case protocol::Pass:
        return true;
    default:
        return false;
    }
}

// The codes the game master sends to a player; the host's own player takes all but
// "V" and "Q", which only a client gets.
bool IsPlayerCode(char code)
{
    switch (code) {
    case protocol::Deal:
    case protocol::BagEmpty:
    case protocol::YourTurn:
    case protocol::BoardEmpty:
    case protocol::VoteRequest:
    case protocol::MoveRefused:
    case protocol::MoveAccepted:
    case protocol::CommittedTile:
    case protocol::Score:
        return true;
    default:
        return false;
    }
}

bool IsClientOnlyCode(char code) { return code == protocol::AskForLastMove || code == protocol::GameOver; }

QString RulesLine(const Zasady& rules)
{
    return rules.Kind() == Zasady::Rodzaj::Klasyczne ? QStringLiteral("Zasady: klasyczne")
                                                      : QStringLiteral("Zasady: programu");
}

} // namespace

Rozgrywka::Rozgrywka(Uczestnik& participant, std::unique_ptr<Siec> network, ZbiorLiter::RandomSource random)
    : network(std::move(network)), master(std::move(random)), participant(participant)
{
    local.StartAsClient();
    for (int seat = kFirstClientSeat; seat <= kLastSeat; ++seat) {
        nameDeadlines[seat].setSingleShot(true);
        QObject::connect(&nameDeadlines[seat], &QTimer::timeout, [this, seat] { OnNameDeadline(seat); });
    }
}

Rozgrywka::~Rozgrywka() = default;

void Rozgrywka::StartSession(int newRole, const QString& typedName, const QString& address, quint16 port,
                              Zasady chosen)
{
    role = newRole;
    serverAddress = address;
    serverPort = port;
    playerName = tekst::ToWire(typedName, tekst::kMaxNameLength);
    participant.ConnectionChanged(false);
    if (!IsHost()) {
        stage = Stage::Connecting;
        local.StartAsClient();
        participant.LogLine(QStringLiteral("Oczekiwanie na odpowiedź serwera"));
        Attach(socket2, network->Connect(socket2, serverAddress, serverPort, *this));
        return;
    }
    participant.LogLine(QStringLiteral("Oczekiwanie na klientów"));
    const QString failure = network->Listen(port, *this);
    if (!failure.isEmpty()) {
        Fail(QStringLiteral("Nie można nasłuchiwać na porcie %1: %2").arg(QString::number(port), failure));
        return;
    }
    for (const QString& address : network->Addresses())
        participant.LogLine(adresy::ServerLine(address, network->ListeningPort()));
    stage = Stage::Seated;
    players[1].state = SeatState::Named;
    for (Gracz& player : players)
        player.score = 0;
    players[1].name = playerName;
    mySeat = 1;
    participant.NameChanged(1, NameOf(1));
    rules = chosen;
    master.SetOwner(this);
    master.StartAsHost(rules);
    participant.RulesAnnounced(rules);
    participant.SeatingOpened();
    local.StartAsHost();
    TellSeatOffer();
}

// ---- Commands ----

void Rozgrywka::OnStart()
{
    if (!IsHost() || IsClosing())
        return;
    CloseUnnamedSeats();
    if (SeatsInGame() <= 1) {
        participant.StartRefused();
        return;
    }
    // The host's own player moves first, on the empty board, without being told "U".
    participant.GameStarted();
    participant.LogLine(RulesLine(rules));
    participant.TurnBegins({local.exchangeAllowed, true});
    stage = Stage::Playing;
    TellSeatOffer();
    master.DealAll();
    TellUnseen();
}

void Rozgrywka::OnExchange()
{
    std::vector<Letter> letters;
    for (int k = 1; k <= kRackSize; ++k) {
        RackEntry& entry = local.rack[k];
        if (entry.y == 0)
            continue;
        participant.TileGivenBack(entry.x, entry.y);
        entry.Empty();
        letters.push_back(entry.letter);
    }
    DeliverMessage(0, OwnDigit(), protocol::Exchange, protocol::EncodeExchange(letters));
    participant.TurnEnds();
    TellUnseen();
    local.myTurn = false;
    local.exchangeAllowed = false;
    local.firstMove = false;
}

void Rozgrywka::OnResign()
{
    ReturnPendingTiles();
    DeliverMessage(0, OwnDigit(), protocol::Pass, protocol::kSpace);
    participant.TurnEnds();
    local.myTurn = false;
    local.firstMove = false;
}

void Rozgrywka::AcceptPlacement(std::string_view blankLetters)
{
    participant.MoveProposed();
    local.myTurn = false;
    moveUnderVote = true;
    course.MoveProposedBy(mySeat);
    participant.LogLine(QStringLiteral("Oczekiwanie na potwierdzenie słów"));
    SendMoveProposal(blankLetters);
}

void Rozgrywka::SendMoveProposal(std::string_view blankLetters)
{
    protocol::MoveMessage move;
    for (int k = 1; k <= kRackSize; ++k) {
        const RackEntry& entry = local.rack[k];
        if (entry.IsPending())
            move.tiles.push_back({entry.letter, entry.x, entry.y});
    }
    move.blankLetters.assign(blankLetters.begin(), blankLetters.end());
    DeliverMessage(0, OwnDigit(), protocol::Move, protocol::EncodeMove(move));
}

void Rozgrywka::OnSendChat(const QString& line)
{
    const std::string text = tekst::ToWire(line, tekst::kMaxChatLength);
    if (text.empty() || IsClosing())
        return;
    if (IsHost()) {
        for (int seat = kFirstClientSeat; seat <= kLastSeat; ++seat)
            DeliverMessage(seat, protocol::SeatDigit(1), protocol::Chat, text);
    } else {
        DeliverMessage(0, OwnDigit(), protocol::Chat, text);
    }
    participant.ChatLine(mySeat, NameOf(mySeat), tekst::FromWire(text));
}

void Rozgrywka::Disconnect()
{
    if (IsHost()) {
        for (const int seat : {4, 2, 3}) {
            if (players[seat].IsTaken()) {
                players[seat].state = SeatState::Free;
                CloseEndpoint(seat - 1);
            }
        }
    } else {
        CloseEndpoint(socket2);
        for (const int seat : {4, 1, 2, 3})
            players[seat].state = SeatState::Free;
        players[mySeat].state = SeatState::Named;
    }
    participant.ConnectionChanged(false);
    participant.TurnEnds();
    local.myTurn = false;
    Finish();
}

void Rozgrywka::ReturnPendingTiles()
{
    for (int k = 1; k <= kRackSize; ++k) {
        RackEntry& entry = local.rack[k];
        if (!entry.IsPending())
            continue;
        const int x = entry.x;
        const int y = entry.y;
        entry.x = local.FirstFreeSlot();
        entry.y = kRackRow;
        participant.TileReturned(x, y, entry.x, entry.letter);
    }
}

// ---- Delivery and dispatch ----

void Rozgrywka::DeliverMessage(int seat, char digit, char code, std::string_view payload)
{
    if (IsClosing())
        return;
    if (IsHost() && seat == 1) {
        HandleOwnPlayerMessage(digit, code, payload);
        return;
    }
    if (IsHost() && seat == 0) {
        HandleOwnMasterMessage(digit, code, payload);
        return;
    }
    const bool reachable = seat == 0 ? IsSeated() : seat <= kLastSeat && seat > 0 && players[seat].IsPresent();
    if (!reachable)
        return;
    const int kind = seat == 0 ? socket2 : seat - 1;
    if (endpoints[kind] != nullptr)
        endpoints[kind]->Send(protocol::Frame(code, digit, payload));
}

void Rozgrywka::SplitMessages(std::string_view bytes, int kind)
{
    // Taken out whole before any is handled: a handler may open a box whose nested loop
    // brings this connection's next chunk into the same splitter.
    const std::vector<std::string> messages = splitters[kind].Split(bytes);
    const int seat = IsHost() ? kind + 1 : 0;
    for (const std::string& message : messages)
        HandleMessage(message, seat);
    if (IsHost())
        TellUnseen(); // the bag changes with every deal to another seat
}

void Rozgrywka::HandleMessage(std::string_view message, int seat)
{
    if (IsClosing() || message.empty())
        return;
    const char code = message[0];
    const int shortest = protocol::MinimumLength(code);
    if (shortest == 0 || message.size() < static_cast<std::size_t>(shortest))
        return;
    const char digit = message.size() >= 2 ? message[1] : '\0';
    const std::string_view payload = message.size() >= 2 ? message.substr(2) : std::string_view{};
    if (IsHost()) {
        // A client speaks only for its own seat, the one its connection was given.
        if (digit == protocol::SeatDigit(seat))
            HandleAtHost(code, seat, payload);
    } else {
        HandleAtClient(code, digit, payload);
    }
}

void Rozgrywka::HandleAtHost(char code, int seat, std::string_view payload)
{
    if (players[seat].state == SeatState::Vacant && code != protocol::Name)
        return; // a connection to a waiting seat speaks once it has taken it
    if (code == protocol::Name)
        HandleNameAtHost(seat, payload);
    else if (code == protocol::Chat)
        HandleChat(protocol::SeatDigit(seat), payload);
    else if (IsMasterCode(code))
        master.HandleMessage(seat, code, payload);
}

void Rozgrywka::HandleAtClient(char code, char digit, std::string_view payload)
{
    if (const int seat = protocol::SeatOfReply(code); seat != 0)
        TakeSeat(seat);
    else if (code == protocol::GameRunning && !IsSeated())
        RefuseSeat(QStringLiteral("--- Gra w toku ---"));
    else if (code == protocol::ServerFull && !IsSeated())
        RefuseSeat(QStringLiteral("--- Serwer pełen ---"));
    else if (code == protocol::Name)
        HandleNameAtClient(PlayerSeatOfDigit(digit), payload);
    else if (code == protocol::Chat)
        HandleChat(digit, payload);
    else if (code == protocol::Rules)
        HandleRules(payload);
    else if (IsPlayerCode(code) || IsClientOnlyCode(code))
        HandlePlayerMessage(digit, code, payload);
}

void Rozgrywka::RefuseSeat(const QString& line)
{
    participant.LogLine(line);
    participant.SeatRefused();
}

void Rozgrywka::HandleOwnPlayerMessage(char digit, char code, std::string_view payload)
{
    const std::size_t length = payload.size() + protocol::kHeaderLength;
    if (IsClosing() || !IsPlayerCode(code) || length < static_cast<std::size_t>(protocol::MinimumLength(code)))
        return;
    HandlePlayerMessage(digit, code, payload);
}

void Rozgrywka::HandleOwnMasterMessage(char digit, char code, std::string_view payload)
{
    if (!IsClosing())
        master.HandleMessage(protocol::SeatOfDigit(digit), code, payload);
}

void Rozgrywka::HandlePlayerMessage(char digit, char code, std::string_view payload)
{
    switch (code) {
    case protocol::Deal:
        HandleDeal(payload);
        break;
    case protocol::BagEmpty:
        HandleBagEmpty();
        break;
    case protocol::YourTurn:
        HandleYourTurn();
        break;
    case protocol::BoardEmpty:
        local.firstMove = true;
        break;
    case protocol::AskForLastMove:
        DeliverMessage(0, OwnDigit(), protocol::ShowLastMove, protocol::kSpace);
        break;
    case protocol::VoteRequest:
        HandleVoteRequest(PlayerSeatOfDigit(digit), payload);
        break;
    case protocol::MoveRefused:
        HandleMoveRefused();
        break;
    case protocol::MoveAccepted:
        HandleMoveAccepted();
        break;
    case protocol::CommittedTile:
        HandleCommittedTile(payload);
        break;
    case protocol::Score:
        HandleScore(PlayerSeatOfDigit(digit), payload);
        break;
    case protocol::GameOver:
        ShowFinalScores();
        break;
    default:
        break;
    }
}

// ---- Seating and names ----

void Rozgrywka::OnSocketAccept()
{
    if (!IsHost() || IsClosing())
        return;
    const int waiting = WaitingSeat();
    if (GameStarted() && waiting == 0) {
        Refuse(protocol::RefusalGameRunning());
        return;
    }
    const int seat = GameStarted() ? waiting : FreeSeat();
    if (seat == 0) {
        Refuse(protocol::RefusalServerFull());
        return;
    }
    std::unique_ptr<Lacze> endpoint = network->Accept(seat - 1);
    if (endpoint == nullptr)
        return;
    if (GameStarted())
        returning[seat] = true; // the seat keeps its state until the newcomer's name is known
    else
        players[seat].state = SeatState::Taken;
    chatLimits[seat] = Ogranicznik(chatRate);
    floodLogged[seat] = false;
    Attach(seat - 1, std::move(endpoint));
    participant.ConnectionChanged(true);
    endpoints[seat - 1]->Send(protocol::SeatReply(seat));
    participant.LogLine(QStringLiteral("Połączono klienta %1").arg(seat));
    nameDeadlines[seat].start(nameTimeoutMs);
    TellSeatOffer();
}

void Rozgrywka::Refuse(const std::string& reply)
{
    std::unique_ptr<Lacze> endpoint = network->Accept(spareSocket);
    if (endpoint == nullptr)
        return;
    endpoint->Send(reply);
    endpoint->Close();
    endpoints[spareSocket] = std::move(endpoint);
    participant.LogLine(QStringLiteral("Odrzucono połączenie"));
}

void Rozgrywka::OnSocketConnect()
{
    if (IsClosing())
        return;
    connected = true;
    participant.ConnectionChanged(true);
    participant.LogLine(QStringLiteral("Połączono z serwerem"));
    players[1].state = SeatState::Taken;
}

void Rozgrywka::OnSocketConnectFailed(const QString& reason)
{
    if (IsClosing())
        return;
    const QString failure = QStringLiteral("Nie można połączyć z serwerem: %1").arg(reason);
    if (!reconnecting) {
        Fail(failure);
        return;
    }
    participant.LogLine(failure); // the one try to come back failed: the game is over for us
    closing = true;
    participant.ConnectionLost(false);
    Finish();
}

void Rozgrywka::TakeSeat(int seat)
{
    if (stage != Stage::Connecting)
        return; // seated once, or once again after a lost connection
    stage = reconnecting ? Stage::Playing : Stage::Seated;
    reconnecting = false;
    mySeat = seat;
    participant.LogLine(QStringLiteral("Dostałem numer %1").arg(seat));
    players[seat].state = SeatState::Named;
    players[seat].score = 0;
    players[seat].name = playerName;
    if (seat == kFirstClientSeat)
        QThread::msleep(kSeatTwoWaitMs);
    DeliverMessage(0, protocol::SeatDigit(seat), protocol::Name, playerName);
}

void Rozgrywka::HandleNameAtHost(int seat, std::string_view name)
{
    if (players[seat].state == SeatState::Named)
        return; // a seat is named once: a later name would rename a player in the middle of the game
    nameDeadlines[seat].stop();
    if (players[seat].state == SeatState::Vacant) {
        TakeSeatBack(seat, protocol::DecodeText(name));
        return;
    }
    players[seat].state = SeatState::Named;
    players[seat].score = 0;
    players[seat].name = protocol::DecodeText(name);
    const char newcomer = protocol::SeatDigit(seat);
    DeliverMessage(seat, protocol::SeatDigit(1), protocol::Name, players[1].name);
    for (int other = kFirstClientSeat; other <= kLastSeat; ++other) {
        if (players[other].IsTaken() && other != seat) {
            DeliverMessage(seat, protocol::SeatDigit(other), protocol::Name, players[other].name);
            DeliverMessage(other, newcomer, protocol::Name, players[seat].name);
        }
    }
    TellRules(seat);
    ShowNames(kFirstClientSeat);
}

void Rozgrywka::HandleNameAtClient(int seat, std::string_view name)
{
    if (seat == 0 || (IsSeated() && seat == mySeat))
        return; // only the host speaks for the other seats; our own name is ours
    players[seat].state = SeatState::Named;
    players[seat].score = 0;
    players[seat].name = protocol::DecodeText(name);
    ShowNames(1);
}

void Rozgrywka::HandleChat(char digit, std::string_view text)
{
    const int author = PlayerSeatOfDigit(digit);
    if (author == 0 || (!IsHost() && IsSeated() && author == mySeat) || !TakesChatFrom(author))
        return; // our own lines are logged as we send them, never echoed
    const std::string line = protocol::DecodeText(text);
    if (IsHost()) {
        for (int seat = kFirstClientSeat; seat <= kLastSeat; ++seat)
            if (players[seat].IsTaken() && seat != author)
                DeliverMessage(seat, digit, protocol::Chat, line);
    }
    participant.ChatLine(author, NameOf(author), tekst::FromWire(line));
}

void Rozgrywka::TellRules(int seat)
{
    // Every client assumes the program's rules, so a game by them sends nothing of its own.
    if (rules != Zasady{})
        DeliverMessage(seat, protocol::SeatDigit(0), protocol::Rules, rules.Encode());
}

// ---- The player's side ----

void Rozgrywka::HandleDeal(std::string_view payload)
{
    const std::optional<Letter> letter = protocol::DecodeDeal(payload);
    const int entry = local.FirstFreeEntry();
    const int slot = local.FirstFreeSlot();
    if (!letter || entry == 0 || slot == 0)
        return;
    local.rack[entry] = {*letter, slot, kRackRow};
    participant.TileDealt(slot, *letter);
    TellUnseen();
    if (stage == Stage::Seated)
        stage = Stage::Playing;
    if (!IsHost())
        local.firstMove = false;
}

void Rozgrywka::HandleBagEmpty()
{
    if (local.TileCount() == 0)
        DeliverMessage(0, OwnDigit(), protocol::RackEmpty, protocol::kSpace);
}

void Rozgrywka::HandleYourTurn()
{
    local.myTurn = true;
    participant.LogLine(QStringLiteral("Twoja kolej"));
    participant.TurnBegins(NextTurn());
    if (!IsHost()) {
        DeliverMessage(0, OwnDigit(), protocol::ShowLastMove, protocol::kSpace);
        return;
    }
    // The lowest client answers "V" with "Y", which shows the last move on our own board.
    for (int seat = kFirstClientSeat; seat <= kLastSeat; ++seat) {
        if (players[seat].IsTaken()) {
            DeliverMessage(seat, protocol::SeatDigit(0), protocol::AskForLastMove, protocol::kSpace);
            return;
        }
    }
}

void Rozgrywka::HandleVoteRequest(int proposer, std::string_view words)
{
    if (proposer == 0 || voteQuestionOpen)
        return; // a host asks about one move at a time
    course.MoveProposedBy(proposer);
    const VoteQuestion question{proposer, NameOf(proposer), tekst::FromWire(words), protocol::DecodeWordList(words)};
    voteQuestionOpen = true;
    const bool accepted = participant.VoteAsked(question);
    voteQuestionOpen = false;
    DeliverMessage(0, OwnDigit(), accepted ? protocol::Accept : protocol::Refuse, protocol::kSpace);
}

void Rozgrywka::HandleMoveRefused()
{
    if (!moveUnderVote)
        return; // the answer to no move of ours
    moveUnderVote = false;
    participant.MoveRefused(NextTurn());
    local.myTurn = true;
}

void Rozgrywka::HandleMoveAccepted()
{
    if (!moveUnderVote)
        return; // the answer to no move of ours
    moveUnderVote = false;
    for (int k = 1; k <= kRackSize; ++k)
        if (!local.rack[k].IsInRack())
            local.rack[k].Empty();
    local.firstMove = false;
    local.myTurn = false;
    participant.MoveAccepted();
}

void Rozgrywka::HandleCommittedTile(std::string_view payload)
{
    const std::optional<protocol::Tile> tile = protocol::DecodeCommittedTile(payload);
    if (!tile)
        return;
    // A tile of ours laid on that cell goes back to the rack rather than vanish under it.
    if (const int entry = local.EntryAt(tile->x, tile->y); entry != 0) {
        RackEntry& pending = local.rack[entry];
        pending.x = local.FirstFreeSlot();
        pending.y = kRackRow;
        participant.TileReturned(tile->x, tile->y, pending.x, pending.letter);
    }
    CommitTile(tile->x, tile->y, tile->letter);
}

void Rozgrywka::HandleScore(int seat, std::string_view payload)
{
    const std::optional<int> score = protocol::DecodeScore(payload);
    if (seat == 0 || !score)
        return;
    if (!IsHost())
        players[seat].score = *score;
    participant.ScoreChanged(seat, *score);
    if (const std::optional<CommittedMove> move = course.ScoreChanged(seat, *score)) {
        QStringList words;
        for (const std::string& word : move->words)
            words.append(tekst::FromWire(word));
        participant.MoveCommitted({seat, NameOf(seat), words, move->points});
    }
}

void Rozgrywka::HandleRules(std::string_view payload)
{
    const std::optional<Zasady> told = Zasady::Decode(payload);
    if (!told || !IsSeated())
        return;
    rules = *told;
    participant.RulesAnnounced(rules);
    participant.LogLine(RulesLine(rules));
}

// ---- Connections closing ----

void Rozgrywka::OnSocketReceive(int kind, std::string_view bytes)
{
    if (!IsClosing() && kind >= socket2 && kind <= socket4)
        SplitMessages(bytes, kind);
}

void Rozgrywka::OnSocketClose(int kind)
{
    if (IsClosing() || kind < socket2 || kind > socket4)
        return;
    const int lost = kind + 1;
    if (IsHost() && players[lost].state == SeatState::Taken) {
        FreeUnnamedSeat(lost);
        return;
    }
    if (IsHost() && players[lost].state == SeatState::Vacant) {
        returning[lost] = false; // the seat waits on
        nameDeadlines[lost].stop();
        TellSeatOffer();
        return;
    }
    if (IsHost() && GameStarted() && !GameOver() && players[lost].state == SeatState::Named &&
        participant.KeepSeat(lost, NameOf(lost))) {
        if (!IsClosing() && players[lost].state == SeatState::Named)
            VacateSeat(lost);
        return;
    }
    if (IsClosing())
        return; // the game ended while the host's user was asked
    if (IsHost()) {
        const int closed = kind + 1;
        for (int seat = kFirstClientSeat; seat <= kLastSeat; ++seat)
            if (seat != closed && players[seat].IsTaken())
                CloseEndpoint(seat - 1);
        players[closed].state = SeatState::Free;
        participant.LogLine(QStringLiteral("-== Rozłączono klienta %1==-").arg(closed));
        if (SeatsInGame() == 1) // no client left, only our own seat
            participant.ConnectionChanged(false);
    } else {
        for (int seat = 1; seat <= kLastSeat; ++seat)
            players[seat].state = SeatState::Free;
        players[mySeat].state = SeatState::Named;
        connected = false;
        participant.ConnectionChanged(false);
        participant.LogLine(QStringLiteral("-== Rozłączono z serwerem==-"));
    }
    local.myTurn = false;
    participant.TurnEnds();
    closing = true; // nothing that arrives while the box is open matters any more
    const bool canReconnect = !IsHost() && GameStarted();
    if (participant.ConnectionLost(canReconnect) && canReconnect) {
        Reconnect();
        return;
    }
    Finish();
}

// ---- The game master's owner ----

Gracz& Rozgrywka::Player(int seat) { return players.at(static_cast<std::size_t>(seat)); }

void Rozgrywka::EndOwnTurn() { participant.TurnEnds(); }

void Rozgrywka::ShowFinalScores()
{
    stage = Stage::Over;
    closing = true; // nothing that arrives while the scores are shown matters any more
    std::vector<FinalScore> scores;
    for (int seat = 1; seat <= kLastSeat; ++seat)
        if (players[seat].IsTaken())
            scores.push_back({seat, NameOf(seat), players[seat].score});
    participant.GameEnded(scores);
    Finish();
}

void Rozgrywka::SetGameOver() { stage = Stage::Over; }

void Rozgrywka::ShowLastMoveTile(int x, int y, Letter letter) { CommitTile(x, y, letter); }

void Rozgrywka::ClearOwnFirstMove() { local.firstMove = false; }

void Rozgrywka::TurnGoesTo(int seat)
{
    participant.TurnOf(seat, NameOf(seat));
    if (players[seat].state == SeatState::Vacant)
        participant.LogLine(QStringLiteral("Gra czeka na powrót gracza %1").arg(NameOf(seat)));
}

void Rozgrywka::SeatPassed(int seat) { participant.PlayerPassed(seat, NameOf(seat)); }

void Rozgrywka::SeatExchanged(int seat) { participant.PlayerExchanged(seat, NameOf(seat)); }

// ---- Helpers ----

char Rozgrywka::OwnDigit() const { return protocol::SeatDigit(mySeat); }

QString Rozgrywka::NameOf(int seat) const { return tekst::FromWire(players[seat].name); }

int Rozgrywka::FreeSeat() const
{
    for (int seat = kFirstClientSeat; seat <= kLastSeat; ++seat)
        if (!players[seat].IsTaken())
            return seat;
    return 0;
}

int Rozgrywka::SeatsInGame() const
{
    int count = 0;
    for (int seat = 1; seat <= kLastSeat; ++seat)
        count += players[seat].IsTaken() ? 1 : 0;
    return count;
}

void Rozgrywka::Attach(int kind, std::unique_ptr<Lacze> endpoint)
{
    endpoints[kind] = std::move(endpoint);
    splitters[kind] = DzielnikRamek{};
}

void Rozgrywka::CloseEndpoint(int kind)
{
    if (endpoints[kind] != nullptr)
        endpoints[kind]->Close();
}

void Rozgrywka::FreeUnnamedSeat(int seat)
{
    nameDeadlines[seat].stop();
    players[seat].state = SeatState::Free;
    participant.LogLine(QStringLiteral("-== Rozłączono klienta %1==-").arg(seat));
    if (SeatsInGame() == 1) // no client left, only our own seat
        participant.ConnectionChanged(false);
    TellSeatOffer();
}

void Rozgrywka::OnNameDeadline(int seat)
{
    if (IsClosing())
        return;
    if (returning[seat]) { // a connection to a waiting seat that never named itself
        returning[seat] = false;
        CloseEndpoint(seat - 1);
        TellSeatOffer();
        return;
    }
    if (players[seat].state != SeatState::Taken)
        return;
    CloseEndpoint(seat - 1);
    FreeUnnamedSeat(seat);
}

int Rozgrywka::WaitingSeat() const
{
    for (int seat = kFirstClientSeat; seat <= kLastSeat; ++seat)
        if (players[seat].state == SeatState::Vacant && !returning[seat])
            return seat;
    return 0;
}

void Rozgrywka::VacateSeat(int seat)
{
    players[seat].state = SeatState::Vacant;
    const QString waiting = QStringLiteral("Czekam na powrót gracza %1").arg(NameOf(seat));
    participant.LogLine(waiting);
    // The others learn it from the host's own chat line: no new message is needed for it.
    const std::string line = tekst::ToWire(waiting, tekst::kMaxChatLength);
    for (int other = kFirstClientSeat; other <= kLastSeat; ++other)
        if (other != seat)
            DeliverMessage(other, protocol::SeatDigit(1), protocol::Chat, line);
    master.SeatLeft(seat);
    TellSeatOffer();
}

void Rozgrywka::TakeSeatBack(int seat, const std::string& name)
{
    const bool renamed = name != players[seat].name;
    if (renamed && !participant.AdmitToSeat(tekst::FromWire(name), NameOf(seat))) {
        returning[seat] = false;
        CloseEndpoint(seat - 1); // told nothing about the game
        TellSeatOffer();
        return;
    }
    if (IsClosing() || !returning[seat] || players[seat].state != SeatState::Vacant)
        return; // the game ended, or the newcomer left, while the host's user was asked
    players[seat].name = name;
    RestoreSeat(seat, renamed);
}

// The returning player learns the other seats' names, then the game master tells it the board,
// the scores, its rack and, if it is its turn, that too; the others learn a new name.
void Rozgrywka::RestoreSeat(int seat, bool renamed)
{
    returning[seat] = false;
    players[seat].state = SeatState::Named;
    const char digit = protocol::SeatDigit(seat);
    for (int other = 1; other <= kLastSeat; ++other)
        if (other != seat && players[other].IsTaken())
            DeliverMessage(seat, protocol::SeatDigit(other), protocol::Name, players[other].name);
    if (renamed) {
        for (int other = kFirstClientSeat; other <= kLastSeat; ++other)
            if (other != seat)
                DeliverMessage(other, digit, protocol::Name, players[seat].name);
        participant.NameChanged(seat, NameOf(seat));
    }
    TellRules(seat);
    master.RestoreSeat(seat);
    participant.LogLine(QStringLiteral("Gracz %1 wrócił do gry").arg(NameOf(seat)));
    TellSeatOffer();
}

void Rozgrywka::Reconnect()
{
    reconnecting = true;
    closing = false;
    stage = Stage::Connecting;
    moveUnderVote = false;
    local.myTurn = false;
    // The host deals the rack again, exactly as it holds it.
    for (int k = 1; k <= kRackSize; ++k) {
        RackEntry& entry = local.rack[k];
        if (!entry.HoldsTile())
            continue;
        participant.TileGivenBack(entry.x, entry.y);
        entry.Empty();
    }
    participant.LogLine(QStringLiteral("Oczekiwanie na odpowiedź serwera"));
    Attach(socket2, network->Connect(socket2, serverAddress, serverPort, *this));
}

void Rozgrywka::CloseUnnamedSeats()
{
    for (int seat = kFirstClientSeat; seat <= kLastSeat; ++seat)
        OnNameDeadline(seat);
}

bool Rozgrywka::TakesChatFrom(int seat)
{
    if (!IsHost() || seat == 1)
        return true;
    if (chatLimits[seat].Take(Ogranicznik::Clock::now())) {
        floodLogged[seat] = false;
        return true;
    }
    if (!floodLogged[seat])
        participant.LogLine(QStringLiteral("Gracz %1 wysyła za dużo wiadomości").arg(NameOf(seat)));
    floodLogged[seat] = true;
    return false;
}

bool Rozgrywka::HasConnection() const
{
    if (closing)
        return false;
    return IsHost() ? SeatsInGame() > 1 : connected;
}

void Rozgrywka::CommitTile(int x, int y, Letter letter)
{
    participant.TileCommitted(x, y, letter);
    local.board[x][y] = true;
    course.TileCommitted(x, y, letter);
    TellUnseen();
}

void Rozgrywka::TellUnseen()
{
    if (!GameStarted())
        return;
    std::vector<Letter> own;
    for (int k = 1; k <= kRackSize; ++k)
        if (local.rack[k].HoldsTile())
            own.push_back(local.rack[k].letter);
    UnseenTiles unseen{course.UnseenTiles(own), IsHost() ? master.bag.CountLetters() : -1};
    if (unseen == unseenTold)
        return;
    unseenTold = unseen;
    participant.TilesUnseen(unseen);
}

void Rozgrywka::Fail(const QString& reason)
{
    participant.LogLine(reason);
    closing = true; // nothing began, and nothing more will
    participant.ConnectionFailed(reason);
}

TurnStart Rozgrywka::NextTurn() const { return {local.exchangeAllowed, local.IsBoardEmpty()}; }

void Rozgrywka::ShowNames(int firstSeat)
{
    for (int seat = firstSeat; seat <= kLastSeat; ++seat)
        participant.NameChanged(seat, NameOf(seat));
}

void Rozgrywka::Finish()
{
    closing = true;
    TellSeatOffer();
    participant.Finished();
}

void Rozgrywka::TellSeatOffer()
{
    SeatOffer offer = SeatOffer::None;
    if (IsHost() && !closing && stage == Stage::Seated)
        offer = FreeSeat() != 0 ? SeatOffer::Open : SeatOffer::Full;
    else if (IsHost() && !closing && stage == Stage::Playing && WaitingSeat() != 0)
        offer = SeatOffer::Open;
    if (offer == seatOffer)
        return;
    seatOffer = offer;
    participant.SeatOffered(offer);
}
