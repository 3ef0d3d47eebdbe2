#include "net/Rozgrywka.h"

#include "net/Protokol.h"
#include "net/Tekst.h"

#include <QThread>

#include <charconv>

namespace {

constexpr int kFirstClientSeat = 2;
constexpr int kLastSeat = 4;
constexpr unsigned long kSeatTwoWaitMs = 220; // the first client waits before it sends its name

const QString kCaption = QStringLiteral("Plytkon");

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

bool IsCommittedLetter(Letter letter) { return IsGameLetter(letter) || FromBlankForm(letter) != kNoTile; }

Letter LetterAt(std::string_view payload, std::size_t i) { return static_cast<Letter>(payload[i]); }

} // namespace

Rozgrywka::Rozgrywka(Widok& view, std::unique_ptr<Siec> network, ZbiorLiter::RandomSource random)
    : network(std::move(network)), master(std::move(random)), view(view)
{
    local.StartAsClient();
}

Rozgrywka::~Rozgrywka() = default;

void Rozgrywka::StartSession(int newRole, const QString& typedName, const QString& serverAddress,
                             quint16 port)
{
    role = newRole;
    playerName = tekst::ToWire(typedName, tekst::kMaxNameLength);
    EnableConnectionControls(false);
    for (int seat = 1; seat <= kLastSeat; ++seat) {
        view.SetNameText(seat, {});
        view.SetScoreText(seat, {});
    }
    if (!IsHost()) {
        local.StartAsClient();
        view.AddLogLine(QStringLiteral("Oczekiwanie na odpowiedź serwera"));
        Attach(socket2, network->Connect(socket2, serverAddress, port, *this));
        return;
    }
    view.AddLogLine(QStringLiteral("Oczekiwanie na klientow"));
    const QString failure = network->Listen(port, *this);
    if (!failure.isEmpty())
        view.AddLogLine(QStringLiteral("Nie można nasłuchiwać na porcie %1: %2").arg(QString::number(port), failure));
    players[0].active = 1;
    players[1].active = 1;
    for (Gracz& player : players)
        player.score = 0;
    players[1].name = playerName;
    mySeat = 1;
    view.SetNameText(1, NameOf(1));
    master.SetOwner(this);
    master.StartAsHost();
    view.ShowControl(control::Start, true);
    local.StartAsHost();
}

// ---- Commands ----

void Rozgrywka::OnStart()
{
    if (!IsHost() || closing)
        return;
    if (SeatsInGame() <= 1) {
        view.ShowNotice(QStringLiteral("Zaczekaj na jakiegoś gracza :)"), {});
        return;
    }
    view.EnableControl(control::Start, false);
    view.EnableControl(control::Place, true);
    view.EnableControl(control::Exchange, true);
    view.EnableControl(control::Resign, true);
    gameStarted = 1;
    master.DealAll();
}

void Rozgrywka::OnExchange()
{
    std::string letters;
    for (int k = 1; k <= kRackSize; ++k) {
        RackEntry& entry = local.rack[k];
        if (entry.y == 0)
            continue;
        view.ClearPosition(entry.x, entry.y);
        entry.Empty();
        letters += static_cast<char>(entry.letter);
    }
    const std::string payload = static_cast<char>(letters.size()) + letters;
    DeliverMessage(0, OwnDigit(), protocol::Exchange, payload);
    DisableTurnButtons();
    local.myTurn = 0;
    local.exchangeAllowed = 0;
    local.firstMove = 0;
}

void Rozgrywka::OnResign()
{
    ReturnPendingTiles();
    DeliverMessage(0, OwnDigit(), protocol::Pass, protocol::kSpace);
    DisableTurnButtons();
    local.myTurn = 0;
    local.firstMove = 0;
}

void Rozgrywka::AcceptPlacement(std::string_view blankLetters)
{
    DisableTurnButtons();
    view.EnableControl(control::Disconnect, false);
    local.myTurn = 0;
    view.AddLogLine(QStringLiteral("Oczekiwanie na potwierdzenie słów"));
    SendMoveProposal(blankLetters);
}

void Rozgrywka::SendMoveProposal(std::string_view blankLetters)
{
    std::string tiles;
    for (int k = 1; k <= kRackSize; ++k) {
        const RackEntry& entry = local.rack[k];
        if (!entry.IsPending())
            continue;
        tiles += static_cast<char>(entry.letter);
        tiles += static_cast<char>(entry.y);
        tiles += static_cast<char>(entry.x);
    }
    const auto count = static_cast<char>(local.PendingCount());
    DeliverMessage(0, OwnDigit(), protocol::Move, count + tiles + std::string(blankLetters));
}

void Rozgrywka::OnSendChat(const QString& line)
{
    const std::string text = tekst::ToWire(line, tekst::kMaxChatLength);
    if (text.empty() || closing)
        return;
    if (IsHost()) {
        for (int seat = kFirstClientSeat; seat <= kLastSeat; ++seat)
            DeliverMessage(seat, protocol::SeatDigit(1), protocol::Chat, text);
    } else {
        DeliverMessage(0, OwnDigit(), protocol::Chat, text);
    }
    view.AddLogLine(QStringLiteral("< %1 > %2").arg(NameOf(mySeat), tekst::FromWire(text)));
}

void Rozgrywka::Disconnect()
{
    if (IsHost()) {
        for (const int seat : {4, 2, 3}) {
            if (players[seat].active == 1) {
                players[seat].active = 0;
                CloseEndpoint(seat - 1);
            }
        }
    } else {
        CloseEndpoint(socket2);
        for (const int seat : {4, 1, 2, 3})
            players[seat].active = 0;
        players[mySeat].active = 1;
    }
    EnableConnectionControls(false);
    DisableTurnButtons();
    local.myTurn = 0;
    CloseTheWindow();
}

void Rozgrywka::ReturnPendingTiles()
{
    for (int k = 1; k <= kRackSize; ++k) {
        RackEntry& entry = local.rack[k];
        if (!entry.IsPending())
            continue;
        view.ClearPosition(entry.x, entry.y);
        entry.x = local.FirstFreeSlot();
        entry.y = kRackRow;
        view.ShowMovableTile(entry.x, entry.y, entry.letter);
    }
}

// ---- Delivery and dispatch ----

void Rozgrywka::DeliverMessage(int seat, char digit, char code, std::string_view payload)
{
    if (IsHost() && seat == 1) {
        HandleOwnPlayerMessage(digit, code, payload);
        return;
    }
    if (IsHost() && seat == 0) {
        HandleOwnMasterMessage(digit, code, payload);
        return;
    }
    if (seat < 0 || seat > kLastSeat || players[seat].active == 0)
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
}

void Rozgrywka::HandleMessage(std::string_view message, int seat)
{
    if (closing || message.empty())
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
    else if (code == protocol::GameRunning)
        view.AddLogLine(QStringLiteral("--- Gra w toku ---"));
    else if (code == protocol::ServerFull)
        view.AddLogLine(QStringLiteral("--- Serwer pełen ---"));
    else if (code == protocol::Name)
        HandleNameAtClient(PlayerSeatOfDigit(digit), payload);
    else if (code == protocol::Chat)
        HandleChat(digit, payload);
    else if (IsPlayerCode(code) || IsClientOnlyCode(code))
        HandlePlayerMessage(digit, code, payload);
}

void Rozgrywka::HandleOwnPlayerMessage(char digit, char code, std::string_view payload)
{
    const std::size_t length = payload.size() + protocol::kHeaderLength;
    if (closing || !IsPlayerCode(code) || length < static_cast<std::size_t>(protocol::MinimumLength(code)))
        return;
    HandlePlayerMessage(digit, code, payload);
}

void Rozgrywka::HandleOwnMasterMessage(char digit, char code, std::string_view payload)
{
    if (!closing)
        master.HandleMessage(protocol::SeatOfDigit(digit), code, payload);
}

void Rozgrywka::HandlePlayerMessage(char digit, char code, std::string_view payload)
{
    switch (code) {
    case protocol::Deal:
        HandleDeal(LetterAt(payload, 0));
        break;
    case protocol::BagEmpty:
        HandleBagEmpty();
        break;
    case protocol::YourTurn:
        HandleYourTurn();
        break;
    case protocol::BoardEmpty:
        local.firstMove = 1;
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
    if (!IsHost() || closing)
        return;
    if (gameStarted == 1) {
        Refuse(protocol::RefusalGameRunning());
        return;
    }
    const int seat = FreeSeat();
    if (seat == 0) {
        Refuse(protocol::RefusalServerFull());
        return;
    }
    std::unique_ptr<Lacze> endpoint = network->Accept(seat - 1);
    if (endpoint == nullptr)
        return;
    players[seat].active = 1;
    Attach(seat - 1, std::move(endpoint));
    EnableConnectionControls(true);
    endpoints[seat - 1]->Send(protocol::SeatReply(seat));
    view.AddLogLine(QStringLiteral("Połączono klienta %1").arg(seat));
}

void Rozgrywka::Refuse(const std::string& reply)
{
    std::unique_ptr<Lacze> endpoint = network->Accept(spareSocket);
    if (endpoint == nullptr)
        return;
    endpoint->Send(reply);
    endpoint->Close();
    endpoints[spareSocket] = std::move(endpoint);
    view.AddLogLine(QStringLiteral("Odrzucono połączenie"));
}

void Rozgrywka::OnSocketConnect()
{
    if (closing)
        return;
    EnableConnectionControls(true);
    view.AddLogLine(QStringLiteral("Połączono z serwerem"));
    players[1].active = 1;
}

void Rozgrywka::OnSocketConnectFailed(const QString& reason)
{
    if (!closing)
        view.AddLogLine(QStringLiteral("Nie można połączyć z serwerem: %1").arg(reason));
}

void Rozgrywka::TakeSeat(int seat)
{
    if (players[0].active == 1)
        return; // seated once for the whole run
    players[0].active = 1;
    mySeat = seat;
    view.AddLogLine(QStringLiteral("Dostałem numer %1").arg(seat));
    players[seat].active = 1;
    players[seat].score = 0;
    players[seat].name = playerName;
    if (seat == kFirstClientSeat)
        QThread::msleep(kSeatTwoWaitMs);
    DeliverMessage(0, protocol::SeatDigit(seat), protocol::Name, playerName);
}

void Rozgrywka::HandleNameAtHost(int seat, std::string_view name)
{
    if (named[seat])
        return; // a seat is named once: a later name would rename a player in the middle of the game
    named[seat] = true;
    players[seat].score = 0;
    players[seat].name = name;
    const char newcomer = protocol::SeatDigit(seat);
    DeliverMessage(seat, protocol::SeatDigit(1), protocol::Name, players[1].name);
    for (int other = kFirstClientSeat; other <= kLastSeat; ++other) {
        if (players[other].active == 1 && other != seat) {
            DeliverMessage(seat, protocol::SeatDigit(other), protocol::Name, players[other].name);
            DeliverMessage(other, newcomer, protocol::Name, players[seat].name);
        }
    }
    players[seat].active = 1;
    ShowNames(kFirstClientSeat);
}

void Rozgrywka::HandleNameAtClient(int seat, std::string_view name)
{
    if (seat == 0)
        return;
    players[seat].active = 1;
    players[seat].score = 0;
    players[seat].name = name;
    ShowNames(1);
}

void Rozgrywka::HandleChat(char digit, std::string_view text)
{
    const int author = PlayerSeatOfDigit(digit);
    if (author == 0)
        return;
    if (IsHost()) {
        for (int seat = kFirstClientSeat; seat <= kLastSeat; ++seat)
            if (players[seat].active == 1 && seat != author)
                DeliverMessage(seat, digit, protocol::Chat, text);
    }
    view.AddLogLine(QStringLiteral("< %1 > %2").arg(NameOf(author), tekst::FromWire(text)));
}

// ---- The player's side ----

void Rozgrywka::HandleDeal(Letter letter)
{
    const int entry = local.FirstFreeEntry();
    const int slot = local.FirstFreeSlot();
    if (!IsTileLetter(letter) || entry == 0 || slot == 0)
        return;
    local.rack[entry] = {letter, slot, kRackRow};
    view.ShowMovableTile(slot, kRackRow, letter);
    gameStarted = 1;
    if (!IsHost())
        local.firstMove = 0;
}

void Rozgrywka::HandleBagEmpty()
{
    if (local.TileCount() == 0)
        DeliverMessage(0, OwnDigit(), protocol::RackEmpty, protocol::kSpace);
}

void Rozgrywka::HandleYourTurn()
{
    local.myTurn = 1;
    view.AddLogLine(QStringLiteral("Twoja kolej"));
    EnableTurnButtons();
    if (!IsHost()) {
        DeliverMessage(0, OwnDigit(), protocol::ShowLastMove, protocol::kSpace);
        return;
    }
    // The lowest client answers "V" with "Y", which shows the last move on our own board.
    for (int seat = kFirstClientSeat; seat <= kLastSeat; ++seat) {
        if (players[seat].active == 1) {
            DeliverMessage(seat, protocol::SeatDigit(0), protocol::AskForLastMove, protocol::kSpace);
            return;
        }
    }
}

void Rozgrywka::HandleVoteRequest(int proposer, std::string_view words)
{
    if (proposer == 0)
        return;
    const QString question = QStringLiteral("Gracz ") + NameOf(proposer) + QStringLiteral(" ułożył: ") +
                             tekst::FromWire(words) + QStringLiteral("\nAkceptujesz ?");
    const bool accepted = view.AskYesNo(question, kCaption);
    DeliverMessage(0, OwnDigit(), accepted ? protocol::Accept : protocol::Refuse, protocol::kSpace);
}

void Rozgrywka::HandleMoveRefused()
{
    view.ShowNotice(QStringLiteral("Słowa nie zostały zaakceptowane"), {});
    view.EnableControl(control::Disconnect, true);
    EnableTurnButtons();
    local.myTurn = 1;
}

void Rozgrywka::HandleMoveAccepted()
{
    for (int k = 1; k <= kRackSize; ++k)
        if (!local.rack[k].IsInRack())
            local.rack[k].Empty();
    local.firstMove = 0;
    local.myTurn = 0;
    view.EnableControl(control::Disconnect, true);
    DisableTurnButtons();
}

void Rozgrywka::HandleCommittedTile(std::string_view payload)
{
    const Letter letter = LetterAt(payload, 0);
    const int x = LetterAt(payload, 1);
    const int y = LetterAt(payload, 2);
    if (!IsCommittedLetter(letter) || !IsOnBoard(x, y))
        return;
    view.ShowCommittedTile(x, y, letter);
    local.board[x][y] = 1;
}

void Rozgrywka::HandleScore(int seat, std::string_view payload)
{
    int score = 0;
    const char* end = payload.data() + payload.size();
    const auto [parsed, error] = std::from_chars(payload.data(), end, score);
    if (seat == 0 || error != std::errc{} || parsed != end)
        return;
    if (!IsHost())
        players[seat].score = score;
    view.SetScoreText(seat, tekst::FromWire(payload));
}

// ---- Connections closing ----

void Rozgrywka::OnSocketReceive(int kind, std::string_view bytes)
{
    if (!closing && kind >= socket2 && kind <= socket4)
        SplitMessages(bytes, kind);
}

void Rozgrywka::OnSocketClose(int kind)
{
    if (closing || kind < socket2 || kind > socket4)
        return;
    if (IsHost()) {
        const int closed = kind + 1;
        for (int seat = kFirstClientSeat; seat <= kLastSeat; ++seat)
            if (seat != closed && players[seat].active == 1)
                CloseEndpoint(seat - 1);
        players[closed].active = 0;
        view.AddLogLine(QStringLiteral("-== Rozłączono klienta %1==-").arg(closed));
        if (SeatsInGame() == 1) // no client left, only our own seat
            EnableConnectionControls(false);
    } else {
        for (int seat = 1; seat <= kLastSeat; ++seat)
            players[seat].active = 0;
        players[mySeat].active = 1;
        EnableConnectionControls(false);
        view.AddLogLine(QStringLiteral("-== Rozłączono z serwerem==-"));
    }
    local.myTurn = 0;
    DisableTurnButtons();
    if (gameOver == 0)
        CloseAfterNotice(QStringLiteral("Nastąpiło rozłączenie"), QStringLiteral("Koniec"));
}

// ---- The game master's owner ----

Gracz& Rozgrywka::Player(int seat) { return players.at(static_cast<std::size_t>(seat)); }

void Rozgrywka::DisableTurnButtons()
{
    view.EnableControl(control::Place, false);
    view.EnableControl(control::Resign, false);
    view.EnableControl(control::Exchange, false);
}

void Rozgrywka::ShowFinalScores()
{
    gameOver = 1;
    QString text = QStringLiteral("Koniec Gry.\n");
    for (int seat = 1; seat <= kLastSeat; ++seat)
        if (players[seat].active == 1)
            text += QStringLiteral("%1 %2\n").arg(NameOf(seat), QString::number(players[seat].score));
    CloseAfterNotice(text, {});
}

void Rozgrywka::SetGameOver() { gameOver = 1; }

void Rozgrywka::ShowLastMoveTile(int x, int y, Letter letter)
{
    view.ShowCommittedTile(x, y, letter);
    local.board[x][y] = 1;
}

void Rozgrywka::ClearOwnFirstMove() { local.firstMove = 0; }

// ---- Helpers ----

char Rozgrywka::OwnDigit() const { return protocol::SeatDigit(mySeat); }

QString Rozgrywka::NameOf(int seat) const { return tekst::FromWire(players[seat].name); }

int Rozgrywka::FreeSeat() const
{
    for (int seat = kFirstClientSeat; seat <= kLastSeat; ++seat)
        if (players[seat].active == 0)
            return seat;
    return 0;
}

int Rozgrywka::SeatsInGame() const
{
    int count = 0;
    for (int seat = 1; seat <= kLastSeat; ++seat)
        count += players[seat].active;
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

void Rozgrywka::EnableConnectionControls(bool enabled)
{
    view.EnableControl(control::Send, enabled);
    view.EnableControl(control::ChatLine, enabled);
    view.EnableControl(control::Disconnect, enabled);
}

void Rozgrywka::EnableTurnButtons()
{
    view.EnableControl(control::Place, true);
    view.EnableControl(control::Resign, true);
    if (local.exchangeAllowed == 1)
        view.EnableControl(control::Exchange, true);
}

void Rozgrywka::ShowNames(int firstSeat)
{
    for (int seat = firstSeat; seat <= kLastSeat; ++seat)
        view.SetNameText(seat, NameOf(seat));
}

void Rozgrywka::CloseTheWindow()
{
    closing = true;
    view.CloseWindow();
}

void Rozgrywka::CloseAfterNotice(const QString& text, const QString& caption)
{
    closing = true; // nothing that arrives while the box is open matters any more
    view.ShowNotice(text, caption);
    CloseTheWindow();
}
