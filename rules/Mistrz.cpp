#include "rules/Mistrz.h"

#include "rules/Ukladanie.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// The seat holds the tiles, they lie on free cells, each cell once, and they are laid by the rules.
bool IsLegal(const ProposedMove& move, const std::multiset<Letter>& rack, const Plansza& board)
{
    std::multiset<Letter> letters;
    std::vector<Position> cells;
    for (const ProposedTile& tile : move.tiles) {
        letters.insert(tile.letter);
        cells.push_back({tile.x, tile.y});
    }
    if (!std::includes(rack.begin(), rack.end(), letters.begin(), letters.end()))
        return false;
    std::set<std::pair<int, int>> distinct;
    for (const Position cell : cells)
        if (board.IsTaken(cell) || !distinct.insert({cell.x, cell.y}).second)
            return false;
    const Ukladanie placement(cells, [&board](int x, int y) { return board.IsTaken({x, y}); },
                              board.IsCentreEmpty());
    return placement.Check() == PlacementRefusal::None;
}

} // namespace

Mistrz::Mistrz(ZbiorLiter::RandomSource random)
    : bag(std::move(random))
{
    for (const Letter tile : TileSet())
        bag.AddLetter(tile);
}

void Mistrz::SetOwner(MasterOwner* newOwner) { owner = newOwner; }

void Mistrz::StartAsHost(Zasady rules, LimitCzasu limit)
{
    plansza.rules = rules;
    zegary = Zegary(limit, timeSource);
    passCount = 0;
    currentSeat = 1;
    plansza.ClearProposal();
    lastMove = {};
}

void Mistrz::DealTiles(int count, int seat) { SendDeal(seat, Draw(count, seat), count); }

std::vector<Letter> Mistrz::Draw(int count, int seat)
{
    std::vector<Letter> drawn;
    for (int i = 0; i < count; ++i) {
        const Letter letter = bag.DrawLetter();
        if (letter == kNoTile)
            break;
        racks[seat].insert(letter);
        drawn.push_back(letter);
    }
    return drawn;
}

void Mistrz::SendDeal(int seat, const std::vector<Letter>& drawn, int count)
{
    for (const Letter letter : drawn)
        Seat(seat).Dealt(letter);
    // The protocol has always kept quiet when exactly one tile came before the bag ran dry;
    // the player's rack then holds a tile and the empty bag would not matter to it.
    if (static_cast<int>(drawn.size()) < count && drawn.size() != 1)
        Seat(seat).BagEmpty();
}

void Mistrz::DealAll()
{
    if (started)
        return;
    std::vector<int> seats;
    for (int seat = 1; seat <= kSeatCount; ++seat)
        if (IsInGame(seat))
            seats.push_back(seat);
    playerCount = static_cast<int>(seats.size());
    started = true;
    std::array<std::vector<Letter>, kSeatCount + 1> dealt;
    for (const int seat : seats)
        dealt[seat] = Draw(kRackSize, seat);
    Record({.rodzaj = Zdarzenie::Rodzaj::Start, .rules = Rules(), .seats = SeatRecords(), .limit = zegary.Limit()});
    for (const int seat : seats)
        SendDeal(seat, dealt[seat], kRackSize);
    owner->TurnGoesTo(currentSeat);
    RunClock();
}

int Mistrz::NextSeat(int seat) const
{
    for (int next = seat + 1; next <= kSeatCount; ++next)
        if (IsInGame(next))
            return next;
    return 1;
}

void Mistrz::SendScores()
{
    for (int addressee = 1; addressee <= kSeatCount; ++addressee)
        SendScoresTo(addressee);
}

void Mistrz::SendScoresTo(int addressee)
{
    for (int seat = 1; seat <= kSeatCount; ++seat)
        if (seat <= 2 || IsInGame(seat))
            Seat(addressee).ScoreOf(seat, owner->Player(seat).score);
}

void Mistrz::EndGame()
{
    if (ended)
        return;
    FinishGame();
    RecordEnd();
    AnnounceEnd();
}

void Mistrz::FinishGame()
{
    ended = true;
    zegary.Zatrzymaj();
    if (Rules().SettlesRacks())
        SettleRacks();
    SettlePenalties();
}

void Mistrz::RecordEnd()
{
    Record({.rodzaj = Zdarzenie::Rodzaj::Koniec, .seat = wentOut, .rules = Rules(), .seats = SeatRecords()});
}

void Mistrz::AnnounceEnd()
{
    if (Rules().SettlesRacks() || zegary.Limit().Karze())
        SendScores();
    // The host's own copy closes once its final scores are shown: the clients learn it first.
    for (const int seat : {2, 3, 4, 1})
        Seat(seat).GameOver();
}

void Mistrz::SettleVote()
{
    if (!voteRunning)
        return;
    voteRunning = false;
    std::vector<int> refusers;
    for (int seat = 1; seat <= kSeatCount; ++seat)
        if (votes[seat].answered && !votes[seat].accepted)
            refusers.push_back(seat);
    if (refusers.empty())
        AcceptMove();
    else {
        owner->MoveVotedDown(proposerSeat, refusers, plansza.ProposedWords());
        RefuseMove();
    }
    RunClock();
}

void Mistrz::EvaluateProposal()
{
    plansza.EvaluateWords();
    ResetVote();
    SendProposal();
}

void Mistrz::SendProposal()
{
    const int proposer = proposerSeat;
    const std::vector<std::string> words = plansza.ProposedWords();
    // Seat 1 last: the host's own question is a modal box, and the others' must be out first.
    for (int seat = kSeatCount; seat >= 1; --seat)
        if (seat != proposer)
            Seat(seat).VoteAsked(proposer, words);
}

bool Mistrz::Hears(int seat) const { return !ended && seat >= 1 && seat <= kSeatCount; }

std::multiset<Letter> Mistrz::AllTiles() const
{
    std::multiset<Letter> tiles(bag.Tiles().begin(), bag.Tiles().end());
    for (int seat = 1; seat <= kSeatCount; ++seat)
        tiles.insert(racks[seat].begin(), racks[seat].end());
    for (int x = 1; x <= kBoardSize; ++x) {
        for (int y = 1; y <= kBoardSize; ++y) {
            if (plansza.IsTaken({x, y}))
                tiles.insert(plansza.IsBlankAt({x, y}) ? kBlank : plansza.masterBoard[x][y]);
        }
    }
    return tiles;
}

void Mistrz::Propose(int seat, const ProposedMove& move)
{
    CheckClocks(); // a move that comes after its time is late
    if (!Hears(seat) || !TakesTurnFrom(seat))
        return;
    if (!IsLegal(move, racks[seat], plansza)) {
        Seat(seat).MoveRefused();
        return;
    }
    proposerSeat = seat;
    proposedCount = static_cast<int>(move.tiles.size());
    plansza.Propose(move.tiles, move.blankLetters);
    voteRunning = true;
    RunClock();
    EvaluateProposal();
}

void Mistrz::Answer(int seat, bool accepted)
{
    if (!Hears(seat) || !voteRunning || !IsInGame(seat) || votes[seat].answered)
        return;
    votes[seat] = {true, accepted};
    if (AnsweredCount() == playerCount)
        SettleVote();
}

void Mistrz::Exchange(int seat, const std::vector<Letter>& letters)
{
    CheckClocks();
    if (!Hears(seat) || !TakesTurnFrom(seat) || exchanged[seat])
        return;
    if (std::multiset<Letter>(letters.begin(), letters.end()) != racks[seat])
        return;
    owner->SeatExchanged(seat);
    const Zdarzenie event{.rodzaj = Zdarzenie::Rodzaj::Wymiana,
                          .seat = seat,
                          .rackBefore = RackBefore(seat),
                          .czas = EndTurnClock(seat)};
    exchanged[seat] = true;
    racks[seat].clear();
    for (const Letter letter : letters)
        bag.AddLetter(letter);
    passCount = 0;
    const int count = static_cast<int>(letters.size());
    const std::vector<Letter> drawn = Draw(count, seat);
    AdvanceTurn();
    Record(event);
    SendDeal(seat, drawn, count);
    AnnounceTurn();
}

void Mistrz::Pass(int seat)
{
    CheckClocks();
    if (!Hears(seat) || !TakesTurnFrom(seat))
        return;
    owner->SeatPassed(seat);
    const Zdarzenie event{
        .rodzaj = Zdarzenie::Rodzaj::Pas, .seat = seat, .rackBefore = RackBefore(seat), .czas = EndTurnClock(seat)};
    ++passCount;
    // A seat that waits for its player does not pass; a game resumed with fewer players may
    // already have passed more than twice round them.
    if (passCount >= 2 * PresentCount()) {
        // The end is the pass's own consequence: the pass is recorded with the game over.
        FinishGame();
        Record(event);
        RecordEnd();
        AnnounceEnd();
        return;
    }
    AdvanceTurn();
    Record(event);
    AnnounceTurn();
}

void Mistrz::RackEmpty(int seat)
{
    if (!Hears(seat) || !IsInGame(seat) || bag.CountLetters() != 0 || !racks[seat].empty())
        return;
    wentOut = seat;
    // The host's own player answers the refill inside the settling of its move: the game
    // ends once that move is scored and the turn has passed on.
    if (settling)
        endAfterSettle = true;
    else
        EndGame();
}

void Mistrz::RestoreSeat(int seat)
{
    if (started && !ended)
        Record({.rodzaj = Zdarzenie::Rodzaj::Powrot, .seat = seat, .name = owner->Player(seat).name});
    for (int x = 1; x <= kBoardSize; ++x) {
        for (int y = 1; y <= kBoardSize; ++y) {
            if (!plansza.IsTaken({x, y}))
                continue;
            const Letter capital = plansza.masterBoard[x][y];
            const Letter shown = plansza.IsBlankAt({x, y}) ? ToBlankForm(capital) : capital;
            Seat(seat).TileCommitted({shown, x, y});
        }
    }
    SendScoresTo(seat);
    for (const Letter tile : racks[seat])
        Seat(seat).Dealt(tile);
    // A player that went out before its "?" came (the host stopped in between) learns again that
    // the bag is empty, and its answer ends the game.
    if (started && !ended && racks[seat].empty() && bag.CountLetters() == 0)
        Seat(seat).BagEmpty();
    if (started && !ended && !voteRunning && currentSeat == seat)
        Seat(seat).YourTurn(plansza.IsCentreEmpty());
    if (started && zegary.Obowiazuja())
        Seat(seat).ClocksShown(zegary.Widok()); // where the clocks stand, before one runs again
    RunClock();
}

void Mistrz::LastMoveAsked(int seat)
{
    if (Hears(seat))
        ShowLastMove();
}

void Mistrz::ShowLastMove()
{
    const auto tiles = lastMove;
    for (const ProposedTile& tile : tiles)
        if (tile.InUse())
            Seat(1).TileCommitted(tile);
}

void Mistrz::SettleRacks()
{
    int left = 0;
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        if (!IsInGame(seat))
            continue;
        int value = 0;
        for (const Letter tile : racks[seat])
            value += Rules().Value(tile);
        owner->Player(seat).score -= value;
        left += value;
    }
    if (wentOut != 0)
        owner->Player(wentOut).score += left;
}

bool Mistrz::TakesTurnFrom(int seat) const
{
    return started && !voteRunning && seat == currentSeat && !LosesTurns(seat);
}

bool Mistrz::LosesTurns(int seat) const { return zegary.Limit().TraciRuchy() && zegary.PoCzasie(seat); }

void Mistrz::CheckClocks()
{
    if (!started || ended)
        return;
    for (const int seat : zegary.NowoPoCzasie())
        owner->SeatOutOfTime(seat);
    if (!voteRunning && LosesTurns(currentSeat))
        SkipTurn();
    RunClock();
}

// The turn passes on without a pass; when it finds nobody with time left, the game is over.
void Mistrz::SkipTurn()
{
    const int skipped = currentSeat;
    EndTurnClock(skipped);
    AdvanceTurn();
    if (LosesTurns(currentSeat)) {
        EndGame();
        return;
    }
    Seat(skipped).TurnLost();
    AnnounceTurn();
}

void Mistrz::RunClock()
{
    const int before = zegary.Biegnie();
    if (started && !ended && !voteRunning && owner->Player(currentSeat).IsPresent())
        zegary.Ruszaj(currentSeat);
    else
        zegary.Zatrzymaj();
    if (zegary.Biegnie() != before)
        TellClocks();
}

void Mistrz::TellClocks()
{
    for (int seat = 1; seat <= kSeatCount; ++seat)
        if (zegary.Obowiazuja() && IsInGame(seat))
            Seat(seat).ClocksShown(zegary.Widok());
}

std::chrono::milliseconds Mistrz::EndTurnClock(int seat)
{
    const std::chrono::milliseconds used = zegary.WTurze(seat);
    zegary.KoniecTury();
    return used;
}

void Mistrz::SettlePenalties()
{
    for (int seat = 1; seat <= kSeatCount; ++seat)
        if (IsInGame(seat))
            owner->Player(seat).score -= zegary.Limit().Kara(zegary.Pozostalo(seat));
}

bool Mistrz::IsInGame(int seat) const { return owner->Player(seat).IsTaken(); }

int Mistrz::PresentCount() const
{
    int present = 0;
    for (int seat = 1; seat <= kSeatCount; ++seat)
        present += owner->Player(seat).IsPresent() && !LosesTurns(seat) ? 1 : 0;
    return present;
}

// The proposer and every seat without its player count as having accepted.
void Mistrz::ResetVote()
{
    votes = {};
    votes[proposerSeat] = {true, true};
    for (int seat = 1; seat <= kSeatCount; ++seat)
        if (owner->Player(seat).state == SeatState::Vacant)
            votes[seat] = {true, true};
}

void Mistrz::SeatLeft(int seat)
{
    if (started && !ended)
        Record({.rodzaj = Zdarzenie::Rodzaj::Utrata, .seat = seat});
    if (voteRunning && seat == proposerSeat) {
        voteRunning = false;
        RefuseMove(); // nobody is there to play it
    } else if (voteRunning && !votes[seat].answered) {
        votes[seat] = {true, true};
        if (AnsweredCount() == playerCount)
            SettleVote();
    }
    RunClock();
}

int Mistrz::AnsweredCount() const
{
    return static_cast<int>(
        std::count_if(votes.begin() + 1, votes.end(), [](const Vote& vote) { return vote.answered; }));
}

void Mistrz::RefuseMove()
{
    const int proposer = proposerSeat;
    plansza.ClearProposal();
    Seat(proposer).MoveRefused();
}

void Mistrz::AcceptMove()
{
    const int proposer = proposerSeat;
    const int count = proposedCount;
    Zdarzenie event{.rodzaj = Zdarzenie::Rodzaj::Ruch,
                    .seat = proposer,
                    .words = plansza.ProposedWords(),
                    .points = plansza.moveScore,
                    .rackBefore = RackBefore(proposer),
                    .czas = EndTurnClock(proposer)};
    TakeFromRack(proposer);
    const std::vector<ProposedTile> committed = plansza.CommitProposal();
    lastMove = {};
    std::copy(committed.begin(), committed.end(), lastMove.begin());
    owner->Player(proposer).score += plansza.moveScore;
    const std::vector<Letter> refill = Draw(count, proposer);
    AdvanceTurn();
    passCount = 0;
    event.tiles = committed;
    event.total = owner->Player(proposer).score;
    Record(event);

    // Every change is made and recorded; now the seats are told, in the protocol's order.
    settling = true;
    Seat(proposer).MoveAccepted();
    for (const ProposedTile& tile : committed)
        for (int seat = 2; seat <= kSeatCount; ++seat)
            if (IsInGame(seat))
                Seat(seat).TileCommitted(tile);
    ShowLastMove(); // the host's own board need not wait for a client to ask for it
    SendDeal(proposer, refill, count);
    SendScores();
    owner->TurnGoesTo(currentSeat);
    Seat(currentSeat).YourTurn(plansza.IsCentreEmpty());
    settling = false;
    if (endAfterSettle)
        EndGame();
}

void Mistrz::TakeFromRack(int seat)
{
    for (const ProposedTile& tile : plansza.proposedTiles) {
        if (!tile.InUse())
            continue;
        const auto held = racks[seat].find(tile.letter);
        if (held != racks[seat].end())
            racks[seat].erase(held);
    }
}

void Mistrz::AdvanceTurn()
{
    const int from = currentSeat;
    do
        currentSeat = NextSeat(currentSeat);
    while (LosesTurns(currentSeat) && currentSeat != from);
}

void Mistrz::AnnounceTurn()
{
    const int next = currentSeat;
    owner->TurnGoesTo(next);
    RunClock();
    Seat(next).YourTurn(plansza.IsCentreEmpty());
}

StanGry Mistrz::State() const
{
    StanGry state{.rules = Rules(),
                  .started = started,
                  .ended = ended,
                  .playerCount = playerCount,
                  .currentSeat = currentSeat,
                  .passCount = passCount,
                  .bag = {bag.Tiles().begin(), bag.Tiles().end()},
                  .seats = SeatRecords(),
                  .exchanged = exchanged,
                  .lastMove = lastMove,
                  .limit = zegary.Limit(),
                  .clocks = zegary.Stan()};
    for (int x = 1; x <= kBoardSize; ++x)
        for (int y = 1; y <= kBoardSize; ++y)
            if (plansza.IsTaken({x, y}))
                state.board[x][y] = plansza.IsBlankAt({x, y}) ? ToBlankForm(plansza.masterBoard[x][y])
                                                               : plansza.masterBoard[x][y];
    for (int seat = 1; seat <= kSeatCount; ++seat)
        state.racks[seat] = RackBefore(seat);
    return state;
}

bool Mistrz::Resume(const StanGry& state)
{
    if (!state.IsConsistent())
        return false;
    plansza = Plansza{};
    plansza.rules = state.rules;
    for (int x = 1; x <= kBoardSize; ++x)
        for (int y = 1; y <= kBoardSize; ++y)
            plansza.Place(x, y, state.board[x][y]);
    while (!bag.Tiles().empty())
        bag.RemoveLetter(bag.Tiles().front());
    for (auto tile = state.bag.rbegin(); tile != state.bag.rend(); ++tile)
        bag.AddLetter(*tile); // each goes in at the head
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        racks[seat] = {state.racks[seat].begin(), state.racks[seat].end()};
        Gracz& record = owner->Player(seat);
        record = state.seats[seat];
        if (record.IsTaken() && seat != 1)
            record.state = SeatState::Vacant;
    }
    exchanged = state.exchanged;
    lastMove = state.lastMove;
    passCount = state.passCount;
    currentSeat = state.currentSeat;
    playerCount = state.playerCount;
    started = state.started;
    ended = state.ended;
    votes = {};
    voteRunning = settling = endAfterSettle = false;
    proposerSeat = proposedCount = wentOut = 0;
    zegary = Zegary(state.limit, timeSource);
    zegary.Przywroc(state.clocks);
    RunClock();
    return true;
}

Gracz Mistrz::SeatRecord(int seat) const
{
    Gracz record = owner->Player(seat);
    record.state = record.IsTaken() ? SeatState::Named : SeatState::Free;
    return record;
}

std::array<Gracz, kSeatCount + 1> Mistrz::SeatRecords() const
{
    std::array<Gracz, kSeatCount + 1> records{};
    for (int seat = 1; seat <= kSeatCount; ++seat)
        records[seat] = SeatRecord(seat);
    return records;
}

std::vector<Letter> Mistrz::RackBefore(int seat) const { return {racks[seat].begin(), racks[seat].end()}; }

void Mistrz::Record(const Zdarzenie& event) { owner->Record(event); }

Krzeslo& Mistrz::Seat(int seat) const { return owner->Seat(seat); }
