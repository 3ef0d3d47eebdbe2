#include "ruchy/Koncowka.h"

#include <algorithm>

namespace {

constexpr int kInfinity = 1'000'000;
constexpr int kPlayers = 2;

// A well-mixed 64-bit number of a small one (splitmix64's finaliser): the keys of the cells'
// letters and of the racks' tiles, added up into a position's key.
std::uint64_t Mix(std::uint64_t value)
{
    value += 0x9E3779B97F4A7C15;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EB;
    return value ^ (value >> 31);
}

std::uint64_t TileKey(const Ruch& move, int tile)
{
    const Position cell = move.Cell(tile);
    return Mix((static_cast<std::uint64_t>(cell.x * 16 + cell.y) << 16) | move.CommittedOf(tile));
}

// A rack's tiles in Stojak's order, each kind's copies told apart; `role` keeps the side to
// move's rack apart from the waiting one's.
std::uint64_t RackKey(const std::vector<Letter>& rack, std::uint64_t role)
{
    const Stojak sorted(rack);
    std::uint64_t key = 0;
    for (int place = 0; place < sorted.Size(); ++place)
        key += Mix((role << 32) | (static_cast<std::uint64_t>(place) << 8) | sorted.At(place));
    return key;
}

} // namespace

Koncowka::Wynik Koncowka::Search(const Pozycja& board, const Strona& toMove, const Strona& other, int passesInRow,
                                 const std::set<std::string>& avoidedWords, Zegar::time_point until,
                                 long long positionsAtMost)
{
    table.clear();
    avoided = &avoidedWords;
    scoring = &board.Scoring();
    deadline = until;
    mostPositions = positionsAtMost;
    positions = 0;
    aborted = false;
    const Stan root{.board = &board, .boardKey = 0, .mover = &toMove, .waiting = &other, .passes = passesInRow};
    Wynik result;
    result.difference = Value(0, root, -kInfinity, kInfinity);
    result.finished = !aborted;
    if (result.finished)
        result.line = Line(root);
    result.positions = positions;
    return result;
}

int Koncowka::Value(int ply, const Stan& state, int alpha, int beta)
{
    ++positions;
    if ((mostPositions > 0 && positions > mostPositions) || Zegar::now() >= deadline)
        aborted = true;
    if (aborted)
        return 0;
    const std::uint64_t key = Key(state);
    int tableBest = kNone;
    if (const auto found = table.find(key); found != table.end()) {
        const Wpis& known = found->second;
        tableBest = known.best;
        if (ply > 0) { // the root's own choice is wanted, not its value alone
            if (known.bound == Granica::Exact)
                return known.value;
            if (known.bound == Granica::Lower)
                alpha = std::max(alpha, known.value);
            else
                beta = std::min(beta, known.value);
            if (alpha >= beta)
                return known.value;
        }
    }
    // A bound known before narrows the window: what fails low of the narrowed one is a bound
    // too, even above the window the node was asked for.
    const int alphaAtStart = alpha;
    Order(ply, state, tableBest);
    const Stojak rack(state.mover->rack);
    int best = -kInfinity;
    int bestChoice = kNone;
    for (std::size_t at = 0; at < Ply(ply).order.size(); ++at) {
        const int choice = Ply(ply).order[at];
        const int value = Child(ply, state, choice, rack, alpha, beta);
        if (aborted)
            return 0;
        if (value > best) {
            best = value;
            bestChoice = choice;
        }
        alpha = std::max(alpha, value);
        if (alpha >= beta)
            break;
    }
    const Granica bound = best <= alphaAtStart ? Granica::Upper : best >= beta ? Granica::Lower : Granica::Exact;
    table[key] = {.value = best, .bound = bound, .best = bestChoice};
    return best;
}

int Koncowka::Child(int ply, const Stan& state, int choice, const Stojak& rack, int alpha, int beta)
{
    if (choice == kPass) {
        if (state.passes + 1 == 2 * kPlayers)
            return Settled(state.mover->rack, state.waiting->rack, false);
        const Stan next{state.board, state.boardKey, state.waiting, state.mover, state.passes + 1};
        return -Value(ply + 1, next, -beta, -alpha);
    }
    if (choice == kExchange) { // the same tiles come back from an empty bag
        const Strona exchanged{.rack = state.mover->rack, .mayExchange = false};
        const Stan next{state.board, state.boardKey, state.waiting, &exchanged, 0};
        return -Value(ply + 1, next, -beta, -alpha);
    }
    const Ruch move = Ply(ply).moves[static_cast<std::size_t>(choice)];
    const Strona moved{.rack = rack.TilesAt(rack.AllPlaces() & ~unsigned{move.rackUsed}),
                       .mayExchange = state.mover->mayExchange};
    if (moved.rack.empty())
        return move.score + Settled(moved.rack, state.waiting->rack, true);
    Pietro& next = Ply(ply + 1);
    next.board = *state.board;
    next.board->Commit(move);
    std::uint64_t boardKey = state.boardKey;
    for (int tile = 0; tile < move.count; ++tile)
        boardKey ^= TileKey(move, tile);
    const Stan after{&*next.board, boardKey, state.waiting, &moved, 0};
    // The move's points shift the window the other side is asked for.
    return move.score - Value(ply + 1, after, move.score - beta, move.score - alpha);
}

void Koncowka::Order(int ply, const Stan& state, int tableBest)
{
    Pietro& here = Ply(ply);
    generator.Generate(*state.board, Stojak(state.mover->rack), here.moves);
    here.order.clear();
    for (std::size_t move = 0; move < here.moves.size(); ++move)
        if (ply > 0 || avoided->empty() || Avoids(*state.board, here.moves[move]))
            here.order.push_back(static_cast<int>(move));
    const auto goesOut = [&](int move) {
        return here.moves[static_cast<std::size_t>(move)].count == static_cast<int>(state.mover->rack.size());
    };
    // Going out first, as it ends the game, then the most points.
    std::ranges::stable_sort(here.order, [&](int a, int b) {
        if (goesOut(a) != goesOut(b))
            return goesOut(a);
        return here.moves[static_cast<std::size_t>(a)].score > here.moves[static_cast<std::size_t>(b)].score;
    });
    here.order.push_back(kPass);
    if (state.mover->mayExchange)
        here.order.push_back(kExchange);
    if (const auto first = std::ranges::find(here.order, tableBest); first != here.order.end())
        std::rotate(here.order.begin(), first, first + 1);
}

int Koncowka::Settled(const std::vector<Letter>& mover, const std::vector<Letter>& waiting, bool moverWentOut) const
{
    const std::vector<int> points = scoring->Settlement({mover, waiting}, moverWentOut ? 0 : -1);
    return points[0] - points[1];
}

std::uint64_t Koncowka::Key(const Stan& state) const
{
    return state.boardKey ^ RackKey(state.mover->rack, 1) ^ RackKey(state.waiting->rack, 2) ^
           Mix(static_cast<std::uint64_t>(3 + state.passes * 4 + (state.mover->mayExchange ? 1 : 0) +
                                          (state.waiting->mayExchange ? 2 : 0)));
}

Koncowka::Pietro& Koncowka::Ply(int ply)
{
    while (static_cast<int>(plies.size()) <= ply)
        plies.emplace_back();
    return plies[static_cast<std::size_t>(ply)];
}

bool Koncowka::Avoids(const Pozycja& board, const Ruch& move) const
{
    return std::ranges::none_of(board.Words(move), [this](const std::string& word) { return avoided->contains(word); });
}

std::vector<Decyzja> Koncowka::Line(const Stan& root)
{
    std::vector<Decyzja> line;
    std::vector<Strona> sides{*root.mover, *root.waiting};
    std::optional<Pozycja> board = *root.board;
    Stan state{.board = &*board, .boardKey = 0, .mover = &sides[0], .waiting = &sides[1], .passes = root.passes};
    for (int mover = 0;; mover = 1 - mover) {
        const auto found = table.find(Key(state));
        if (found == table.end() || found->second.bound != Granica::Exact || found->second.best == kNone)
            return line;
        Strona& side = sides[static_cast<std::size_t>(mover)];
        const int choice = found->second.best;
        Decyzja step;
        if (choice == kPass) {
            ++state.passes;
        } else if (choice == kExchange) {
            step = {.kind = Decyzja::Rodzaj::Exchange, .move = {}, .words = {}, .exchanged = side.rack};
            side.mayExchange = false;
            state.passes = 0;
        } else {
            generator.Generate(*board, Stojak(side.rack), Ply(0).moves);
            step = {.kind = Decyzja::Rodzaj::Move, .move = Ply(0).moves[static_cast<std::size_t>(choice)],
                    .words = line.empty() ? board->Words(Ply(0).moves[static_cast<std::size_t>(choice)]) : std::vector<std::string>{},
                    .exchanged = {}};
            const Stojak rack(side.rack);
            side.rack = rack.TilesAt(rack.AllPlaces() & ~unsigned{step.move.rackUsed});
            for (int tile = 0; tile < step.move.count; ++tile)
                state.boardKey ^= TileKey(step.move, tile);
            board->Commit(step.move);
            state.passes = 0;
        }
        line.push_back(step);
        if (side.rack.empty() || state.passes == 2 * kPlayers)
            return line;
        std::swap(state.mover, state.waiting);
    }
}
