#include "ruchy/Wybor.h"

#include "ruchy/Niewidoczne.h"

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

bool SameChoice(const Decyzja& one, const Decyzja& other)
{
    return one.kind == other.kind && (one.kind != Decyzja::Rodzaj::Move || one.move.Message() == other.move.Message());
}

} // namespace

Wybor::Wybor(const Graf& gaddag, const Zostawki& leaves, int level, std::uint32_t seed, const Namysl& thinking,
             const Czeste* common)
    : generator(gaddag)
    , leaves(leaves)
    , common(common)
    , level(std::clamp(level, 1, kMaster))
    , random(seed)
    , thinking(thinking)
    , bound(thinking.limit)
    , simulation(gaddag, leaves)
    , ending(gaddag)
{
}

Decyzja Wybor::Decide(const Pozycja& board, const Stojak& rack, const Sytuacja& situation)
{
    const Zegar::time_point start = Zegar::now();
    keptWorth = leaves.OfRack(rack);
    rackPlaces = rack.AllPlaces();
    leaveCounts = situation.tilesInBag > 0;
    if (level >= kStatic) {
        generator.Generate(board, rack, moves, {kMovesKept, [this](const Ruch& move) { return Worth(move); }});
    } else {
        generator.Generate(board, rack, moves, {kMovesKept, &Ruch::score});
        if (generator.Found() > kMovesKept) {
            const int best = generator.BestScore();
            generator.Generate(board, rack, moves,
                               {kMovesKept, [this, best](const Ruch& move) { return NearTheBand(move, best); }});
        }
    }
    return level == kMaster ? Master(board, rack, situation, start) : Static(board, rack, situation);
}

Decyzja Wybor::Master(const Pozycja& board, const Stojak& rack, const Sytuacja& told, Zegar::time_point start)
{
    thought = {};
    const std::optional<Niewidoczne> unseen = Niewidoczne::Count(board, rack, told.opponents);
    if (!unseen) {
        thought.unseenRefused = true;
        return Static(board, rack, told);
    }
    Sytuacja situation = told;
    situation.tilesInBag = unseen->InBag();
    leaveCounts = situation.tilesInBag > 0;
    if (situation.tilesInBag == 0 && situation.opponents == 1) {
        thought.endSearched = true;
        const Koncowka::Wynik end = ending.Search(board, {.rack = rack.Tiles(), .mayExchange = situation.exchangeAllowed},
                                                  {.rack = unseen->Tiles(), .mayExchange = situation.opponentMayExchange},
                                                  situation.passesInRow, situation.avoidedWords,
                                                  thinking.Fixed() ? Zegar::time_point::max() : start + thinking.limit / 2,
                                                  thinking.Fixed() ? thinking.endPositions : 0);
        thought.endPositions = end.positions;
        thought.endFinished = end.finished;
        if (end.finished)
            return end.line.front();
    }
    const std::vector<Decyzja> candidates = Candidates(board, rack, situation);
    thought.candidates = candidates.size();
    if (candidates.size() == 1)
        return candidates.front();
    thought.simulation =
        simulation.Run(board, rack, *unseen, situation, candidates, thinking, random(), start + thinking.limit);
    return candidates[thought.simulation.chosen];
}

Decyzja Wybor::Static(const Pozycja& board, const Stojak& rack, const Sytuacja& situation)
{
    std::optional<std::size_t> chosen;
    if (level < kStatic) {
        chosen = Weaker(board, situation);
    } else if (const std::vector<std::size_t> best = BestValued(board, situation, 1); !best.empty()) {
        chosen = best.front();
        bestValue = values[*chosen];
    }
    const bool canExchange = situation.exchangeAllowed && situation.tilesInBag > 0;
    // Keeping nothing beats the best move: worth it only when the bag can renew the rack.
    const bool exchangeIsBetter = level >= kStatic && situation.tilesInBag >= kRackSize &&
                                  chosen && bestValue < leaves.OfNothing();
    if (chosen && !(canExchange && exchangeIsBetter))
        return {.kind = Decyzja::Rodzaj::Move, .move = moves[*chosen], .words = words, .exchanged = {}};
    if (canExchange)
        return {.kind = Decyzja::Rodzaj::Exchange, .move = {}, .words = {}, .exchanged = rack.Tiles()};
    return {};
}

std::vector<Decyzja> Wybor::Candidates(const Pozycja& board, const Stojak& rack, const Sytuacja& situation)
{
    std::vector<Decyzja> candidates{Static(board, rack, situation)};
    const auto add = [&candidates](const Decyzja& decision) {
        if (std::ranges::none_of(candidates, [&](const Decyzja& known) { return SameChoice(known, decision); }))
            candidates.push_back(decision);
    };
    const auto move = [&](std::size_t index) {
        return Decyzja{.kind = Decyzja::Rodzaj::Move, .move = moves[index], .words = board.Words(moves[index]),
                       .exchanged = {}};
    };
    for (const std::size_t index : BestValued(board, situation, kCandidates))
        add(move(index));
    if (!moves.empty()) {
        const auto mostPoints = static_cast<std::size_t>(std::ranges::max_element(moves, {}, &Ruch::score) - moves.begin());
        if (Avoids(board, mostPoints, situation))
            add(move(mostPoints));
    }
    if (situation.exchangeAllowed && rack.Size() > 0)
        add({.kind = Decyzja::Rodzaj::Exchange, .move = {}, .words = {}, .exchanged = rack.Tiles()});
    if (situation.tilesInBag == 0)
        add({});
    return candidates;
}

std::vector<std::size_t> Wybor::BestValued(const Pozycja& board, const Sytuacja& situation, std::size_t count)
{
    values.resize(moves.size());
    for (std::size_t move = 0; move < moves.size(); ++move)
        values[move] = Worth(moves[move]);
    order.resize(moves.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const auto worse = [this](std::size_t a, std::size_t b) { return values[a] < values[b]; };
    // The best first; the rest are put in order only as far as they are taken.
    std::make_heap(order.begin(), order.end(), worse);
    std::vector<std::size_t> best;
    while (!order.empty() && best.size() < count) {
        std::pop_heap(order.begin(), order.end(), worse);
        const std::size_t move = order.back();
        order.pop_back();
        if (Avoids(board, move, situation))
            best.push_back(move);
    }
    return best;
}

std::optional<std::size_t> Wybor::Weaker(const Pozycja& board, const Sytuacja& situation)
{
    if (moves.empty())
        return std::nullopt;
    InTheBand(OfCommonWords(board), generator.BestScore());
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

void Wybor::InTheBand(const std::vector<std::size_t>& among, int best)
{
    const Pasmo band = kBands[static_cast<std::size_t>(level - 1)];
    order.clear();
    for (const std::size_t move : among)
        if (moves[move].score >= band.low * best && moves[move].score <= band.high * best)
            order.push_back(move);
    if (order.empty()) { // no score in the band: the one nearest its middle
        const double middle = (band.low + band.high) / 2 * best;
        const auto distance = [this, middle](std::size_t move) { return std::abs(moves[move].score - middle); };
        order.push_back(*std::ranges::min_element(among, {}, distance));
    }
}

std::vector<std::size_t> Wybor::OfCommonWords(const Pozycja& board) const
{
    std::vector<std::size_t> all(moves.size());
    std::iota(all.begin(), all.end(), std::size_t{0});
    if (!common)
        return all;
    std::vector<std::size_t> known;
    for (const std::size_t move : all)
        if (std::ranges::all_of(board.Words(moves[move]), [this](const std::string& word) { return common->Contains(word); }))
            known.push_back(move);
    return known.empty() ? all : known;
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
