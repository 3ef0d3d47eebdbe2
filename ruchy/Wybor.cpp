#include "ruchy/Wybor.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// The share of the best score that the weaker levels draw their moves from.
struct Pasmo {
    double low;
    double high;
};
constexpr std::array<Pasmo, 2> kBands{{{0.2, 0.5}, {0.5, 0.8}}}; // levels 1 and 2

} // namespace

Wybor::Wybor(const Graf& gaddag, const Zostawki& leaves, int level, std::uint32_t seed)
    : generator(gaddag)
    , leaves(leaves)
    , level(std::clamp(level, 1, kStrongest))
    , random(seed)
{
}

Decyzja Wybor::Decide(const Pozycja& board, const Stojak& rack, const Sytuacja& situation)
{
    keptWorth = leaves.OfRack(rack);
    rackPlaces = rack.AllPlaces();
    leaveCounts = situation.tilesInBag > 0;
    if (level == kStrongest) {
        generator.Generate(board, rack, moves, {kMovesKept, [this](const Ruch& move) { return Worth(move); }});
    } else {
        generator.Generate(board, rack, moves, {kMovesKept, &Ruch::score});
        if (generator.Found() > kMovesKept) {
            const int best = generator.BestScore();
            generator.Generate(board, rack, moves,
                               {kMovesKept, [this, best](const Ruch& move) { return NearTheBand(move, best); }});
        }
    }
    const std::optional<std::size_t> chosen =
        level == kStrongest ? Strongest(board, situation) : Weaker(board, situation);
    const bool canExchange = situation.exchangeAllowed && situation.tilesInBag > 0;
    // Keeping nothing beats the best move: worth it only when the bag can renew the rack.
    const bool exchangeIsBetter = level == kStrongest && situation.tilesInBag >= kRackSize &&
                                  chosen && bestValue < leaves.OfNothing();
    if (chosen && !(canExchange && exchangeIsBetter))
        return {.kind = Decyzja::Rodzaj::Move, .move = moves[*chosen], .words = words, .exchanged = {}};
    if (canExchange)
        return {.kind = Decyzja::Rodzaj::Exchange, .move = {}, .words = {}, .exchanged = rack.Tiles()};
    return {};
}

std::optional<std::size_t> Wybor::Strongest(const Pozycja& board, const Sytuacja& situation)
{
    values.resize(moves.size());
    for (std::size_t move = 0; move < moves.size(); ++move)
        values[move] = Worth(moves[move]);
    order.resize(moves.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const auto worse = [this](std::size_t a, std::size_t b) { return values[a] < values[b]; };
    // The best first; the rest are put in order only when a word is to be avoided.
    std::make_heap(order.begin(), order.end(), worse);
    while (!order.empty()) {
        std::pop_heap(order.begin(), order.end(), worse);
        const std::size_t move = order.back();
        order.pop_back();
        if (Avoids(board, move, situation)) {
            bestValue = values[move];
            return move;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> Wybor::Weaker(const Pozycja& board, const Sytuacja& situation)
{
    if (moves.empty())
        return std::nullopt;
    const int best = generator.BestScore();
    const Pasmo band = kBands[static_cast<std::size_t>(level - 1)];
    order.clear();
    for (std::size_t move = 0; move < moves.size(); ++move)
        if (moves[move].score >= band.low * best && moves[move].score <= band.high * best)
            order.push_back(move);
    if (order.empty()) { // no score in the band: the one nearest its middle
        const double middle = (band.low + band.high) / 2 * best;
        const auto distance = [middle](const Ruch& move) { return std::abs(move.score - middle); };
        order.push_back(static_cast<std::size_t>(std::ranges::min_element(moves, {}, distance) - moves.begin()));
    }
    while (!order.empty()) {
        std::uniform_int_distribution<std::size_t> pick(0, order.size() - 1);
        const std::size_t at = pick(random);
        const std::size_t move = order[at];
        if (Avoids(board, move, situation))
            return move;
        order[at] = order.back();
        order.pop_back();
    }
    return std::nullopt;
}

double Wybor::Worth(const Ruch& move) const
{
    return move.score + (leaveCounts ? keptWorth[rackPlaces & ~move.rackUsed] : 0.0);
}

double Wybor::NearTheBand(const Ruch& move, int best) const
{
    const Pasmo band = kBands[static_cast<std::size_t>(level - 1)];
    return -std::max({0.0, band.low * best - move.score, move.score - band.high * best});
}

bool Wybor::Avoids(const Pozycja& board, std::size_t move, const Sytuacja& situation)
{
    words = board.Words(moves[move]);
    return std::ranges::none_of(words, [&](const std::string& word) { return situation.avoidedWords.contains(word); });
}
