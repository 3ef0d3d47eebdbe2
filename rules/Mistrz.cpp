#include "rules/Mistrz.h"

#include "protokol/Kodek.h"
#include "protokol/Protokol.h"
#include "rules/Ukladanie.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// The seat holds the tiles, they lie on free cells, each cell once, and they are laid by the rules.
bool IsLegal(const protocol::MoveMessage& move, const std::multiset<Letter>& rack, const Plansza& board)
{
    std::multiset<Letter> letters;
    std::vector<Position> cells;
    for (const protocol::Tile& tile : move.tiles) {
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

void Mistrz::StartAsHost(Zasady rules)
{
    plansza.rules = rules;
    passCount = 0;
    currentSeat = 1;
    plansza.ClearProposal();
    lastMove = {};
}

void Mistrz::DealTiles(int count, int seat)
{
    for (int i = 0; i < count; ++i) {
        const Letter letter = bag.DrawLetter();
        if (letter == kNoTile) {
            // The protocol has always kept quiet when exactly one tile came before the bag ran dry;
            // the player's rack then holds a tile and "!" would not matter to it.
            if (i != 1)
                Send(seat, protocol::BagEmpty, protocol::kSpace);
            return;
        }
        racks[seat].insert(letter);
        Send(seat, protocol::Deal, protocol::EncodeDeal(letter));
    }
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
    for (const int seat : seats)
        DealTiles(kRackSize, seat);
    owner->TurnGoesTo(currentSeat);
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
            owner->DeliverMessage(addressee, protocol::SeatDigit(seat), protocol::Score,
                                  protocol::EncodeScore(owner->Player(seat).score));
}

void Mistrz::EndGame()
{
    if (ended)
        return;
    ended = true;
    if (Rules().SettlesRacks())
        SettleRacks();
    for (int seat = 2; seat <= kSeatCount; ++seat)
        Send(seat, protocol::GameOver, protocol::kSpace);
    owner->EndOwnTurn();
    owner->ShowFinalScores();
    owner->SetGameOver();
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
    if (refusers.empty()) {
        AcceptMove();
        return;
    }
    owner->MoveVotedDown(proposerSeat, refusers, plansza.ProposedWords());
    RefuseMove();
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
    const std::string text = plansza.ProposalText();
    // Seat 1 last: the host's own question is a modal box, and the others' must be out first.
    for (int seat = kSeatCount; seat >= 1; --seat)
        if (seat != proposer)
            owner->DeliverMessage(seat, protocol::SeatDigit(proposer), protocol::VoteRequest, text);
}

void Mistrz::HandleMessage(int seat, char code, std::string_view payload)
{
    if (ended || seat < 1 || seat > kSeatCount)
        return;
    switch (code) {
    case protocol::Move: HandleMove(seat, payload); break;
    case protocol::Accept: HandleVote(seat, true); break;
    case protocol::Refuse: HandleVote(seat, false); break;
    case protocol::Exchange: HandleExchange(seat, payload); break;
    case protocol::Pass: HandlePass(seat); break;
    case protocol::RackEmpty: HandleRackEmpty(seat); break;
    case protocol::ShowLastMove: ShowLastMove(); break;
    default: break;
    }
}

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

void Mistrz::HandleMove(int seat, std::string_view payload)
{
    if (!TakesTurnFrom(seat))
        return;
    const std::optional<protocol::MoveMessage> move = protocol::DecodeMove(payload);
    if (!move || !IsLegal(*move, racks[seat], plansza)) {
        Send(seat, protocol::MoveRefused, {});
        return;
    }
    proposerSeat = seat;
    proposedCount = static_cast<int>(move->tiles.size());
    std::vector<ProposedTile> tiles;
    for (const protocol::Tile& tile : move->tiles)
        tiles.push_back({tile.letter, tile.x, tile.y});
    plansza.Propose(tiles, move->blankLetters);
    voteRunning = true;
    EvaluateProposal();
}

void Mistrz::HandleVote(int seat, bool accepted)
{
    if (!voteRunning || !IsInGame(seat) || votes[seat].answered)
        return;
    votes[seat] = {true, accepted};
    if (AnsweredCount() == playerCount)
        SettleVote();
}

void Mistrz::HandleExchange(int seat, std::string_view payload)
{
    if (!TakesTurnFrom(seat) || exchanged[seat])
        return;
    const std::optional<std::vector<Letter>> letters = protocol::DecodeExchange(payload);
    if (!letters || std::multiset<Letter>(letters->begin(), letters->end()) != racks[seat])
        return;
    exchanged[seat] = true;
    owner->SeatExchanged(seat);
    racks[seat].clear();
    for (const Letter letter : *letters)
        bag.AddLetter(letter);
    passCount = 0;
    DealTiles(static_cast<int>(letters->size()), seat);
    if (seat == 1)
        owner->ClearOwnFirstMove();
    PassTurnOn();
}

void Mistrz::HandlePass(int seat)
{
    if (!TakesTurnFrom(seat))
        return;
    owner->SeatPassed(seat);
    ++passCount;
    if (passCount == 2 * PresentCount()) { // a seat that waits for its player does not pass
        EndGame();
        return;
    }
    if (seat == 1)
        owner->ClearOwnFirstMove();
    PassTurnOn();
}

void Mistrz::HandleRackEmpty(int seat)
{
    if (!IsInGame(seat) || bag.CountLetters() != 0 || !racks[seat].empty())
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
    for (int x = 1; x <= kBoardSize; ++x) {
        for (int y = 1; y <= kBoardSize; ++y) {
            if (!plansza.IsTaken({x, y}))
                continue;
            const Letter capital = plansza.masterBoard[x][y];
            const Letter shown = plansza.IsBlankAt({x, y}) ? ToBlankForm(capital) : capital;
            Send(seat, protocol::CommittedTile, protocol::EncodeCommittedTile({shown, x, y}));
        }
    }
    SendScoresTo(seat);
    for (const Letter tile : racks[seat])
        Send(seat, protocol::Deal, protocol::EncodeDeal(tile));
    if (started && !ended && !voteRunning && currentSeat == seat) {
        Send(seat, protocol::YourTurn, protocol::kSpace);
        if (plansza.IsCentreEmpty())
            Send(seat, protocol::BoardEmpty, protocol::kSpace);
    }
}

void Mistrz::ShowLastMove()
{
    const auto tiles = lastMove;
    for (const ProposedTile& tile : tiles)
        if (tile.InUse())
            owner->ShowLastMoveTile(tile.x, tile.y, tile.letter);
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
    SendScores();
}

bool Mistrz::TakesTurnFrom(int seat) const { return started && !voteRunning && seat == currentSeat; }

bool Mistrz::IsInGame(int seat) const { return owner->Player(seat).IsTaken(); }

int Mistrz::PresentCount() const
{
    int present = 0;
    for (int seat = 1; seat <= kSeatCount; ++seat)
        present += owner->Player(seat).IsPresent() ? 1 : 0;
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
    if (voteRunning && seat == proposerSeat) {
        voteRunning = false;
        RefuseMove(); // nobody is there to play it
        return;
    }
    if (!voteRunning || votes[seat].answered)
        return;
    votes[seat] = {true, true};
    if (AnsweredCount() == playerCount)
        SettleVote();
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
    Send(proposer, protocol::MoveRefused, {});
}

void Mistrz::AcceptMove()
{
    const int proposer = proposerSeat;
    const int count = proposedCount;
    TakeFromRack(proposer);
    const std::vector<ProposedTile> committed = plansza.CommitProposal();
    lastMove = {};
    std::copy(committed.begin(), committed.end(), lastMove.begin());
    owner->Player(proposer).score += plansza.moveScore;
    const int next = NextSeat(currentSeat);
    currentSeat = next;
    passCount = 0;

    // Every change is made; now the seats are told, in the protocol's order.
    settling = true;
    Send(proposer, protocol::MoveAccepted, {});
    for (const ProposedTile& tile : committed) {
        const std::string message = protocol::EncodeCommittedTile({tile.letter, tile.x, tile.y});
        for (int seat = 2; seat <= kSeatCount; ++seat)
            if (IsInGame(seat))
                Send(seat, protocol::CommittedTile, message);
    }
    ShowLastMove(); // the host's own board need not wait for a client's "Y"
    DealTiles(count, proposer);
    SendScores();
    owner->TurnGoesTo(next);
    Send(next, protocol::YourTurn, protocol::kSpace);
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

void Mistrz::PassTurnOn()
{
    const int next = NextSeat(currentSeat);
    const bool opening = plansza.IsCentreEmpty();
    currentSeat = next;
    owner->TurnGoesTo(next);
    Send(next, protocol::YourTurn, protocol::kSpace);
    if (opening)
        Send(next, protocol::BoardEmpty, protocol::kSpace);
}

void Mistrz::Send(int seat, char code, std::string_view payload)
{
    owner->DeliverMessage(seat, protocol::SeatDigit(0), code, payload);
}
