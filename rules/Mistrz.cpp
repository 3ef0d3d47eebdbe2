#include "rules/Mistrz.h"

#include "rules/Ukladanie.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Message codes are written as their characters here: this layer sits below the protocol
// header, and the table of codes is documented there.

namespace {

char SeatDigit(int seat) { return static_cast<char>('0' + seat); }

Letter ByteAt(std::string_view payload, std::size_t i) { return static_cast<Letter>(payload[i]); }

std::multiset<Letter> LettersOf(std::string_view bytes)
{
    std::multiset<Letter> letters;
    for (const char byte : bytes)
        letters.insert(static_cast<Letter>(byte));
    return letters;
}

// A move as "S" carries it: a count byte, per tile its letter, row and column, then the
// capital chosen for each blank, in the order the blanks stand among the tiles.
struct ParsedMove {
    std::vector<ProposedTile> tiles;
    std::vector<Letter> blankLetters;
};

constexpr std::size_t kTileBytes = 3;

// The move, when all its bytes are there and each is in range; nothing more is checked here.
std::optional<ParsedMove> ParseMove(std::string_view payload)
{
    if (payload.empty())
        return std::nullopt;
    const std::size_t count = ByteAt(payload, 0);
    if (count < 1 || count > kRackSize || payload.size() < 1 + kTileBytes * count)
        return std::nullopt;
    ParsedMove move;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = 1 + kTileBytes * i;
        const ProposedTile tile{ByteAt(payload, at), ByteAt(payload, at + 2), ByteAt(payload, at + 1)};
        if (!IsTileLetter(tile.letter) || !IsOnBoard(tile.x, tile.y))
            return std::nullopt;
        move.tiles.push_back(tile);
    }
    const std::string_view chosen = payload.substr(1 + kTileBytes * count);
    const auto blanks = std::count_if(move.tiles.begin(), move.tiles.end(),
                                      [](const ProposedTile& tile) { return tile.letter == kBlank; });
    if (static_cast<std::ptrdiff_t>(chosen.size()) != blanks)
        return std::nullopt;
    for (const char letter : chosen) {
        if (!IsGameLetter(static_cast<Letter>(letter)))
            return std::nullopt;
        move.blankLetters.push_back(static_cast<Letter>(letter));
    }
    return move;
}

// The seat holds the tiles, they lie on free cells, each cell once, and they are laid by the rules.
bool IsLegal(const ParsedMove& move, const std::multiset<Letter>& rack, const Plansza& board)
{
    std::multiset<Letter> letters;
    std::vector<Position> cells;
    for (const ProposedTile& tile : move.tiles) {
        letters.insert(tile.letter);
        cells.push_back(tile.Cell());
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

void Mistrz::StartAsHost()
{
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
                Send(seat, '!', " ");
            return;
        }
        racks[seat].insert(letter);
        Send(seat, 'L', std::string(1, static_cast<char>(letter)));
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
    std::vector<std::pair<char, std::string>> scores;
    for (int seat = 1; seat <= kSeatCount; ++seat)
        if (seat <= 2 || IsInGame(seat))
            scores.emplace_back(SeatDigit(seat), std::to_string(owner->Player(seat).score));
    for (int addressee = 1; addressee <= kSeatCount; ++addressee)
        for (const auto& [digit, score] : scores)
            owner->DeliverMessage(addressee, digit, 'P', score);
}

void Mistrz::EndGame()
{
    if (ended)
        return;
    ended = true;
    for (int seat = 2; seat <= kSeatCount; ++seat)
        Send(seat, 'Q', " ");
    owner->DisableTurnButtons();
    owner->ShowFinalScores();
    owner->SetGameOver();
}

void Mistrz::SettleVote()
{
    if (!voteRunning)
        return;
    voteRunning = false;
    const bool refused = std::any_of(votes.begin() + 1, votes.end(),
                                     [](const Vote& vote) { return vote.answered && !vote.accepted; });
    if (refused)
        RefuseMove();
    else
        AcceptMove();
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
            owner->DeliverMessage(seat, SeatDigit(proposer), 'K', text);
}

void Mistrz::HandleMessage(int seat, char code, std::string_view payload)
{
    if (ended || seat < 1 || seat > kSeatCount)
        return;
    switch (code) {
    case 'S': HandleMove(seat, payload); break;
    case 'A': HandleVote(seat, true); break;
    case 'D': HandleVote(seat, false); break;
    case 'F': HandleExchange(seat, payload); break;
    case 'G': HandlePass(seat); break;
    case '?': HandleRackEmpty(seat); break;
    case 'Y': ShowLastMove(); break;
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
    const std::optional<ParsedMove> move = ParseMove(payload);
    if (!move || !IsLegal(*move, racks[seat], plansza)) {
        Send(seat, 'E', "");
        return;
    }
    proposerSeat = seat;
    proposedCount = static_cast<int>(move->tiles.size());
    plansza.Propose(move->tiles, move->blankLetters);
    voteRunning = true;
    EvaluateProposal();
}

void Mistrz::HandleVote(int seat, bool accepted)
{
    if (!voteRunning || !IsInGame(seat) || votes[seat].answered)
        return;
    votes[seat] = {1, accepted ? 1 : 0};
    if (AnsweredCount() == playerCount)
        SettleVote();
}

void Mistrz::HandleExchange(int seat, std::string_view payload)
{
    if (!TakesTurnFrom(seat) || exchanged[seat] || payload.empty())
        return;
    const std::size_t count = ByteAt(payload, 0);
    const std::string_view letters = payload.substr(1);
    if (count < 1 || letters.size() != count || LettersOf(letters) != racks[seat])
        return;
    exchanged[seat] = true;
    racks[seat].clear();
    for (const char letter : letters)
        bag.AddLetter(static_cast<Letter>(letter));
    passCount = 0;
    DealTiles(static_cast<int>(count), seat);
    if (seat == 1)
        owner->ClearOwnFirstMove();
    PassTurnOn();
}

void Mistrz::HandlePass(int seat)
{
    if (!TakesTurnFrom(seat))
        return;
    ++passCount;
    if (passCount == 2 * playerCount) {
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
    // The host's own player answers the refill inside the settling of its move: the game
    // ends once that move is scored and the turn has passed on.
    if (settling)
        endAfterSettle = true;
    else
        EndGame();
}

void Mistrz::ShowLastMove()
{
    const auto tiles = lastMove;
    for (const ProposedTile& tile : tiles)
        if (tile.InUse())
            owner->ShowLastMoveTile(tile.x, tile.y, tile.letter);
}

bool Mistrz::TakesTurnFrom(int seat) const { return started && !voteRunning && seat == currentSeat; }

bool Mistrz::IsInGame(int seat) const { return owner->Player(seat).active != 0; }

void Mistrz::ResetVote()
{
    votes = {};
    votes[proposerSeat] = {1, 1};
}

int Mistrz::AnsweredCount() const
{
    return static_cast<int>(
        std::count_if(votes.begin() + 1, votes.end(), [](const Vote& vote) { return vote.answered != 0; }));
}

void Mistrz::RefuseMove()
{
    const int proposer = proposerSeat;
    plansza.ClearProposal();
    Send(proposer, 'E', "");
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
    Send(proposer, 'T', "");
    for (const ProposedTile& tile : committed) {
        const std::string message{static_cast<char>(tile.letter), static_cast<char>(tile.x),
                                  static_cast<char>(tile.y)};
        for (int seat = 2; seat <= kSeatCount; ++seat)
            if (IsInGame(seat))
                Send(seat, 'W', message);
    }
    DealTiles(count, proposer);
    SendScores();
    Send(next, 'U', " ");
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
    Send(next, 'U', " ");
    if (opening)
        Send(next, '*', " ");
}

void Mistrz::Send(int seat, char code, std::string_view payload) { owner->DeliverMessage(seat, '0', code, payload); }
