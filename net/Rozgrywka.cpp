#include "net/Rozgrywka.h"

#include "net/Gospodarz.h"
#include "net/Gosc.h"
#include "net/Widz.h"
#include "model/Pisownia.h"
#include "net/Tekst.h"
#include "rules/Ukladanie.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>


Rozgrywka::Rozgrywka(Uczestnik& participant, std::unique_ptr<Siec> network, ZbiorLiter::RandomSource random)
    : network(std::move(network)), participant(participant), random(std::move(random))
{
    local.StartAsClient();
}

Rozgrywka::~Rozgrywka() = default;

void Rozgrywka::StartSession(int newRole, const QString& typedName, const QString& address, quint16 port,
                              Zasady chosen)
{
    role = newRole;
    playerName = tekst::ToWire(typedName, tekst::kMaxNameLength);
    participant.ConnectionChanged(false);
    if (IsHost()) {
        auto hostRole = std::make_unique<Gospodarz>(*this);
        host = hostRole.get();
        rola = std::move(hostRole);
    } else if (role == kSpectator) {
        rola = std::make_unique<Widz>(*this);
    } else {
        rola = std::make_unique<Gosc>(*this);
    }
    rola->Begin(address, port, chosen);
}

Mistrz& Rozgrywka::Master() { return host->master; }

const Mistrz& Rozgrywka::Master() const { return host->master; }

StanGry Rozgrywka::MasterState() const { return host != nullptr ? host->master.State() : StanGry{}; }

// ---- Commands ----

void Rozgrywka::OnStart()
{
    if (!IsClosing())
        rola->OnStart();
}

void Rozgrywka::OnExchange()
{
    rola->RecordTold({.rodzaj = Zdarzenie::Rodzaj::Wymiana, .seat = mySeat, .rackBefore = OwnTiles()});
    std::vector<Letter> letters;
    for (int k = 1; k <= kRackSize; ++k) {
        RackEntry& entry = local.rack[k];
        if (entry.y == 0)
            continue;
        participant.TileGivenBack(entry.x, entry.y);
        entry.Empty();
        letters.push_back(entry.letter);
    }
    // The turn ends before the game master hears of it: on the host it may come straight back.
    participant.TurnEnds();
    local.myTurn = false;
    local.exchangeAllowed = false;
    local.firstMove = false;
    MarkTurn(SeatAfter(mySeat));
    rola->Exchange(letters);
    TellUnseen();
}

void Rozgrywka::OnResign()
{
    ReturnPendingTiles();
    rola->RecordTold({.rodzaj = Zdarzenie::Rodzaj::Pas, .seat = mySeat, .rackBefore = OwnTiles()});
    participant.TurnEnds();
    local.myTurn = false;
    local.firstMove = false;
    MarkTurn(SeatAfter(mySeat));
    rola->Pass();
}

void Rozgrywka::AcceptPlacement(std::string_view blankLetters)
{
    participant.MoveProposed();
    local.myTurn = false;
    moveUnderVote = true;
    rackBeforeMove = OwnTiles();
    course.MoveProposedBy(mySeat);
    participant.LogLine(QStringLiteral("Oczekiwanie na potwierdzenie słów"));
    SendMoveProposal(blankLetters);
}

void Rozgrywka::SendMoveProposal(std::string_view blankLetters)
{
    ProposedMove move;
    for (int k = 1; k <= kRackSize; ++k) {
        const RackEntry& entry = local.rack[k];
        if (entry.IsPending())
            move.tiles.push_back({entry.letter, entry.x, entry.y});
    }
    move.blankLetters.assign(blankLetters.begin(), blankLetters.end());
    rola->Propose(move);
}

void Rozgrywka::OnSendChat(const QString& line)
{
    const std::string text = tekst::ToWire(line, tekst::kMaxChatLength);
    if (text.empty() || IsClosing())
        return;
    rola->SendChat(text);
    participant.ChatLine(mySeat, NameOf(mySeat), tekst::FromWire(text));
}

void Rozgrywka::Disconnect()
{
    rola->Disconnect();
    participant.ConnectionChanged(false);
    participant.TurnEnds();
    local.myTurn = false;
    Finish();
}

void Rozgrywka::StopReconnecting()
{
    if (!IsClosing())
        rola->StopReconnecting();
}

std::string Rozgrywka::ExpectComputer(const QString& name, int level)
{
    return host != nullptr ? host->ExpectComputer(name, level) : std::string();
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

void Rozgrywka::HintShown()
{
    if (rola)
        rola->HintShown();
}

qint64 Rozgrywka::RecordedGame() const { return rola ? rola->RecordedGame() : 0; }

QString Rozgrywka::MovePreview(const std::function<Letter(int entry)>& typedAs) const
{
    std::vector<ProposedTile> tiles;
    std::vector<Letter> blankLetters;
    for (int k = 1; k <= kRackSize; ++k) {
        if (!local.rack[k].IsPending())
            continue;
        tiles.push_back({local.rack[k].letter, local.rack[k].x, local.rack[k].y});
        if (local.rack[k].letter == kBlank) {
            const Letter typed = typedAs ? typedAs(k) : kNoTile;
            blankLetters.push_back(typed == kNoTile ? kBlank : typed);
        }
    }
    const PlacementRefusal placement = Ukladanie::OfPlayer(local).Check();
    if (placement == PlacementRefusal::NothingPlaced)
        return {};
    if (placement == PlacementRefusal::NotInLine)
        return QStringLiteral("Płytki muszą leżeć w jednej linii");
    if (placement != PlacementRefusal::None)
        return QString::fromUtf8(RefusalText(placement));
    const CommittedMove move = course.WouldScore(tiles, rules, blankLetters);
    QStringList words;
    for (const std::string& word : move.shownWords)
        words.append(QString::fromStdString(SlowoGracza(word)));
    return QStringLiteral("%1: %2 pkt").arg(words.join(QStringLiteral(", ")), QString::number(move.points));
}

// ---- Events of the endpoints ----

void Rozgrywka::OnSocketAccept() { if (!IsClosing()) rola->OnSocketAccept(); }

void Rozgrywka::OnSocketConnect() { if (!IsClosing()) rola->OnSocketConnect(); }

void Rozgrywka::OnSocketConnectFailed(const QString& reason) { if (!IsClosing()) rola->OnSocketConnectFailed(reason); }

void Rozgrywka::LetWatch(bool allowed)
{
    spectatorsAllowed = allowed;
    if (rola != nullptr)
        rola->LetWatch(allowed);
}

void Rozgrywka::OnSocketReceive(int kind, std::string_view bytes)
{
    if (!IsClosing())
        rola->OnSocketReceive(kind, bytes);
}

void Rozgrywka::OnSocketClose(int kind) { if (!IsClosing()) rola->OnSocketClose(kind); }

void Rozgrywka::LoseConnection(bool byHost)
{
    local.myTurn = false;
    participant.TurnEnds();
    closing = true; // nothing that arrives while the box is open matters any more
    participant.ConnectionLost(byHost);
    Finish();
}

// ---- The player's side ----

bool Rozgrywka::TakeTile(Letter letter)
{
    const int entry = local.FirstFreeEntry();
    const int slot = local.FirstFreeSlot();
    if (entry == 0 || slot == 0)
        return false;
    local.rack[entry] = {letter, slot, kRackRow};
    participant.TileDealt(slot, letter);
    TellUnseen();
    if (stage == Stage::Seated) {
        stage = Stage::Playing;
        RecordSeats(Zdarzenie::Rodzaj::Start);
        MarkTurn(1); // the host's seat always opens the game
    }
    return true;
}

void Rozgrywka::HandleBagEmpty()
{
    if (local.TileCount() == 0)
        rola->RackEmpty();
}

void Rozgrywka::LoseTurn()
{
    ReturnPendingTiles();
    local.myTurn = false;
    participant.TurnEnds();
}

// No message of the base protocol ends a turn: the clocks running for another seat say so.
void Rozgrywka::HandleClocks(const StanZegarow& clocks)
{
    if (local.myTurn && clocks.biegnie != 0 && clocks.biegnie != mySeat)
        LoseTurn();
    participant.ClocksShown(clocks);
}

void Rozgrywka::HandleYourTurn()
{
    local.myTurn = true;
    participant.LogLine(QStringLiteral("Twoja kolej"));
    MarkTurn(mySeat);
    participant.TurnBegins(NextTurn());
    rola->ShowLastMove();
}

void Rozgrywka::HandleVoteRequest(int proposer, const QString& text, const std::vector<std::string>& words)
{
    if (proposer == 0 || voteQuestionOpen)
        return; // a host asks about one move at a time
    course.MoveProposedBy(proposer);
    MarkTurn(proposer);
    const VoteQuestion question{proposer, NameOf(proposer), text, words, rola->Proposal()};
    voteQuestionOpen = true;
    const bool accepted = participant.VoteAsked(question);
    voteQuestionOpen = false;
    rola->Vote(accepted);
}

void Rozgrywka::HandleMoveRefused()
{
    if (!moveUnderVote)
        return; // the answer to no move of ours
    moveUnderVote = false;
    const VoteRefusal known = std::exchange(refusal, {});
    participant.MoveRefused(NextTurn(), known);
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

void Rozgrywka::HandleCommittedTile(const ProposedTile& tile)
{
    // A tile of ours laid on that cell goes back to the rack rather than vanish under it.
    if (const int entry = local.EntryAt(tile.x, tile.y); entry != 0) {
        RackEntry& pending = local.rack[entry];
        pending.x = local.FirstFreeSlot();
        pending.y = kRackRow;
        participant.TileReturned(tile.x, tile.y, pending.x, pending.letter);
    }
    CommitTile(tile.x, tile.y, tile.letter);
}

void Rozgrywka::HandleScore(int seat, int score)
{
    // No game comes near it; a host that says otherwise is not believed, and no sum overflows.
    if (score < -kNajwiecejPunktow || score > kNajwiecejPunktow) {
        participant.LogLine(QStringLiteral("Pominięto wynik spoza zakresu: %1").arg(score));
        return;
    }
    // On the host the game master has set the same score already.
    players[seat].score = score;
    participant.ScoreChanged(seat, score);
    if (const std::optional<CommittedMove> move = course.ScoreChanged(seat, score)) {
        QStringList words;
        for (const std::string& word : move->shownWords)
            words.append(QString::fromStdString(SlowoGracza(word)));
        participant.MoveCommitted({seat, NameOf(seat), words, move->points, move->cells});
        RecordMove(*move, score);
        MarkTurn(SeatAfter(seat));
    }
}

void Rozgrywka::ShowChat(int author, const std::string& text)
{
    participant.ChatLine(author, NameOf(author), tekst::FromWire(text));
}

void Rozgrywka::ShowFinalScores()
{
    MarkTurn(0);
    stage = Stage::Over;
    RecordSeats(Zdarzenie::Rodzaj::Koniec);
    closing = true; // nothing that arrives while the scores are shown matters any more
    std::vector<FinalScore> scores;
    for (int seat = 1; seat <= 4; ++seat)
        if (players[seat].IsTaken())
            scores.push_back({seat, NameOf(seat), players[seat].score});
    participant.GameEnded(scores);
    Finish();
}

// ---- Helpers ----

QString Rozgrywka::NameOf(int seat) const { return tekst::FromWire(players[seat].name); }

bool Rozgrywka::HasConnection() const { return !closing && rola != nullptr && rola->HasConnection(); }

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
    UnseenTiles unseen{course.UnseenTiles(OwnTiles()), rola->TilesInBag()};
    if (unseen == unseenTold)
        return;
    unseenTold = unseen;
    participant.TilesUnseen(unseen);
}

std::vector<Letter> Rozgrywka::OwnTiles() const
{
    std::vector<Letter> own;
    for (int k = 1; k <= kRackSize; ++k)
        if (local.rack[k].HoldsTile())
            own.push_back(local.rack[k].letter);
    std::sort(own.begin(), own.end());
    return own;
}

void Rozgrywka::RecordSeats(Zdarzenie::Rodzaj kind)
{
    Zdarzenie event{.rodzaj = kind, .rules = rules};
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        if (!players[seat].IsTaken())
            continue;
        event.seats[seat] = players[seat];
        event.seats[seat].state = SeatState::Named;
    }
    rola->RecordTold(event);
}

void Rozgrywka::RecordMove(const CommittedMove& move, int total)
{
    Zdarzenie event{.rodzaj = Zdarzenie::Rodzaj::Ruch, .seat = move.seat, .tiles = move.tiles, .words = move.words,
                    .points = move.points, .total = total};
    if (move.seat == mySeat)
        event.rackBefore = rackBeforeMove;
    rola->RecordTold(event);
}

void Rozgrywka::Fail(const QString& reason)
{
    participant.LogLine(reason);
    closing = true; // nothing began, and nothing more will
    participant.ConnectionFailed(reason);
}

TurnStart Rozgrywka::NextTurn() const { return {local.exchangeAllowed, local.IsBoardEmpty()}; }

void Rozgrywka::MarkTurn(int seat)
{
    if (IsClosing() || seat == seatToMove)
        return;
    seatToMove = seat;
    participant.SeatToMove(seat);
}

int Rozgrywka::SeatAfter(int seat) const
{
    for (int next = seat % 4 + 1; next != seat; next = next % 4 + 1)
        if (players[next].IsTaken())
            return next;
    return seat;
}

void Rozgrywka::ShowNames(int firstSeat)
{
    for (int seat = firstSeat; seat <= 4; ++seat)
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
    const SeatOffer offer = closing ? SeatOffer::None : rola->Offer();
    if (offer == seatOffer)
        return;
    seatOffer = offer;
    participant.SeatOffered(offer);
}
