#include "ruchy/Symulacja.h"

#include "ruchy/Wybor.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>
#include <random>
#include <thread>

namespace {

using Zegar = Symulacja::Zegar;

constexpr int kMostTurns = 200;     // of a game played to its end: a safety net, passes end it far sooner
constexpr int kLeastPaired = 12;    // iterations both candidates played before one can be dropped
constexpr double kDropBound = 2.0;  // standard errors: the confidence bound that drops a candidate
constexpr double kChoiceBound = 1.0; // and the one by which another beats level 3's choice

// One iteration's game from a candidate on, on one thread: the board and the racks as they
// become, the bag in the order it deals, and every player's points since the turn began.
class Dogrywka {
public:
    Dogrywka(const Graf& gaddag, const Zostawki& leaves, const Pozycja& board, const Stojak& rack,
             const Niewidoczne& unseen, const Sytuacja& situation)
        : reply(gaddag, leaves, Wybor::kStatic, 0)
        , leaves(leaves)
        , root(board)
        , rootRack(rack.Tiles())
        , unseen(unseen.Tiles())
        , rootBag(unseen.InBag())
        , situation(situation)
        , players(situation.opponents + 1)
        , board(board)
    {
    }

    // The candidate's worth in this iteration: the player's points less the opponents', and
    // the worth of the tiles it keeps last while the bag holds tiles.
    double Play(const Decyzja& candidate, std::mt19937_64& random)
    {
        Deal(random);
        Apply(0, candidate, random);
        const bool toTheEnd = rootBag == 0;
        double kept = 0;
        for (int turn = 1; !ended && turn < kMostTurns; ++turn) {
            const int player = turn % players;
            const Decyzja decision = Decide(player);
            const bool last = player == 0 && !toTheEnd;
            if (last && next < bag.size())
                kept = WorthKept(decision);
            Apply(player, decision, random);
            if (last)
                break;
        }
        double value = points[0] + kept;
        for (int player = 1; player < players; ++player)
            value -= points[static_cast<std::size_t>(player)];
        return value;
    }

private:
    // The opponents' racks and the bag, from the unseen tiles in a random order. With the bag
    // empty the opponents' racks are not known apart: the tiles are dealt round.
    void Deal(std::mt19937_64& random)
    {
        bag = unseen;
        std::shuffle(bag.begin(), bag.end(), random);
        racks.assign(static_cast<std::size_t>(players), {});
        racks[0] = rootRack;
        next = 0;
        for (int opponent = 1; opponent < players; ++opponent)
            Draw(opponent, rootBag > 0 ? kRackSize : 0);
        for (int tile = 0; rootBag == 0 && next < bag.size(); ++tile)
            racks[static_cast<std::size_t>(1 + tile % (players - 1))].push_back(bag[next++]);
        board = root;
        points.assign(static_cast<std::size_t>(players), 0);
        mayExchange.assign(static_cast<std::size_t>(players), situation.opponentMayExchange);
        mayExchange[0] = situation.exchangeAllowed;
        passes = situation.passesInRow;
        ended = false;
    }

    Decyzja Decide(int player)
    {
        const auto seat = static_cast<std::size_t>(player);
        const Sytuacja turn{.tilesInBag = static_cast<int>(bag.size() - next),
                            .exchangeAllowed = mayExchange[seat] && !racks[seat].empty(),
                            .avoidedWords = {},
                            .opponents = players - 1,
                            .passesInRow = passes,
                            .opponentMayExchange = mayExchange[static_cast<std::size_t>((player + 1) % players)]};
        return reply.Decide(board, Stojak(racks[seat]), turn);
    }

    void Apply(int player, const Decyzja& decision, std::mt19937_64& random)
    {
        const auto seat = static_cast<std::size_t>(player);
        switch (decision.kind) {
        case Decyzja::Rodzaj::Move: {
            board.Commit(decision.move);
            const Stojak rack(racks[seat]);
            racks[seat] = rack.TilesAt(rack.AllPlaces() & ~unsigned{decision.move.rackUsed});
            points[seat] += decision.move.score;
            passes = 0;
            Draw(player, decision.move.count);
            if (racks[seat].empty())
                End(player);
            break;
        }
        case Decyzja::Rodzaj::Exchange: // the tiles go back before the new ones are drawn
            bag.erase(bag.begin(), bag.begin() + static_cast<std::ptrdiff_t>(next));
            next = 0;
            bag.insert(bag.end(), racks[seat].begin(), racks[seat].end());
            std::shuffle(bag.begin(), bag.end(), random);
            racks[seat].clear();
            Draw(player, kRackSize);
            mayExchange[seat] = false;
            passes = 0;
            break;
        case Decyzja::Rodzaj::Pass:
            if (++passes == 2 * players)
                End(-1);
            break;
        }
    }

    void Draw(int player, int count)
    {
        std::vector<Letter>& rack = racks[static_cast<std::size_t>(player)];
        for (; count > 0 && next < bag.size() && static_cast<int>(rack.size()) < kRackSize; --count)
            rack.push_back(bag[next++]);
    }

    void End(int wentOut)
    {
        const std::vector<int> settled = board.Scoring().Settlement(racks, wentOut);
        for (std::size_t player = 0; player < settled.size(); ++player)
            points[player] += settled[player];
        ended = true;
    }

    // What the tiles the player keeps with its decision are worth for the turns after.
    double WorthKept(const Decyzja& decision) const
    {
        const Stojak rack(racks[0]);
        unsigned kept = rack.AllPlaces();
        if (decision.kind == Decyzja::Rodzaj::Move)
            kept &= ~unsigned{decision.move.rackUsed};
        else if (decision.kind == Decyzja::Rodzaj::Exchange)
            kept = 0;
        std::array<int, Zostawki::kTileKinds> counts{};
        for (const Letter tile : rack.TilesAt(kept))
            ++counts[static_cast<std::size_t>(Stojak::KindOf(tile))];
        return leaves.Value(counts);
    }

    Wybor reply;
    const Zostawki& leaves;
    const Pozycja& root;
    const std::vector<Letter> rootRack;
    const std::vector<Letter> unseen;
    const int rootBag;
    const Sytuacja& situation;
    const int players;
    Pozycja board;
    std::vector<std::vector<Letter>> racks; // the player's first, then the opponents' in turn order
    std::vector<Letter> bag;
    std::size_t next = 0; // the bag's next tile to draw
    std::vector<int> points;
    std::vector<bool> mayExchange;
    int passes = 0;
    bool ended = false;
};

// Which candidate's which iteration the threads play next, what they said, and which
// candidates are dropped. Every call takes the lock: an iteration costs far more.
class Harmonogram {
public:
    Harmonogram(std::size_t candidates, const Namysl& limits, Zegar::time_point deadline)
        : limits(limits), deadline(deadline), tallies(candidates)
    {
    }

    // The next candidate and its iteration, or nothing when the run is over.
    std::optional<std::pair<std::size_t, int>> Next()
    {
        const std::scoped_lock lock(mutex);
        if (limits.Fixed() ? handedOut >= limits.continuations : Zegar::now() + longest > deadline) {
            deadlineReached = !limits.Fixed();
            return std::nullopt;
        }
        std::optional<std::size_t> chosen;
        int alive = 0;
        for (std::size_t candidate = 0; candidate < tallies.size(); ++candidate) {
            const Tally& tally = tallies[candidate];
            if (tally.dropped)
                continue;
            ++alive;
            if (tally.handedOut < limits.mostIterations && (!chosen || tally.handedOut < tallies[*chosen].handedOut))
                chosen = candidate;
        }
        if (!chosen || alive < 2)
            return std::nullopt;
        Tally& tally = tallies[*chosen];
        tally.values.resize(static_cast<std::size_t>(tally.handedOut + 1));
        tally.done.resize(tally.values.size());
        ++handedOut;
        return std::pair{*chosen, tally.handedOut++};
    }

    void Record(std::size_t candidate, int iteration, double value, Zegar::duration took)
    {
        const std::scoped_lock lock(mutex);
        longest = std::max(longest, took);
        Tally& tally = tallies[candidate];
        tally.values[static_cast<std::size_t>(iteration)] = value;
        tally.done[static_cast<std::size_t>(iteration)] = true;
        while (tally.paired < static_cast<int>(tally.done.size()) && tally.done[static_cast<std::size_t>(tally.paired)])
            ++tally.paired;
        tally.sum += value;
        ++tally.count;
        ++iterations;
        if (++sinceDrops >= Alive()) {
            DropTheClearlyBehind();
            sinceDrops = 0;
        }
    }

    Symulacja::Wynik Result() const
    {
        Symulacja::Wynik result{.chosen = Chosen(), .iterations = iterations,
                                .deadlineReached = deadlineReached, .candidates = {}};
        for (const Tally& tally : tallies)
            result.candidates.push_back({.mean = tally.Mean(), .iterations = tally.count, .dropped = tally.dropped});
        return result;
    }

private:
    struct Tally {
        std::vector<double> values; // by iteration
        std::vector<bool> done;
        int handedOut = 0;
        int paired = 0; // the iterations from the first on, all done
        double sum = 0;
        int count = 0;
        bool dropped = false;

        double Mean() const { return count == 0 ? 0 : sum / count; }
    };

    int Alive() const
    {
        return static_cast<int>(std::ranges::count_if(tallies, [](const Tally& tally) { return !tally.dropped; }));
    }

    std::optional<std::size_t> Best() const
    {
        std::optional<std::size_t> best;
        for (std::size_t candidate = 0; candidate < tallies.size(); ++candidate) {
            const Tally& tally = tallies[candidate];
            if (!tally.dropped && tally.count > 0 && (!best || tally.Mean() > tallies[*best].Mean()))
                best = candidate;
        }
        return best;
    }

    // The mean difference of one candidate to another over the iterations both played from
    // the first on, and its standard error.
    struct Roznica {
        int paired = 0;
        double mean = 0;
        double standardError = 0;
    };
    static Roznica Difference(const Tally& one, const Tally& other)
    {
        Roznica difference{.paired = std::min(one.paired, other.paired)};
        if (difference.paired < 2)
            return difference;
        double sum = 0;
        double squares = 0;
        for (std::size_t iteration = 0; iteration < static_cast<std::size_t>(difference.paired); ++iteration) {
            const double apart = one.values[iteration] - other.values[iteration];
            sum += apart;
            squares += apart * apart;
        }
        const double count = difference.paired;
        difference.mean = sum / count;
        const double variance = std::max(0.0, squares / count - difference.mean * difference.mean) * count / (count - 1);
        difference.standardError = std::sqrt(variance / count);
        return difference;
    }

    // Drops each candidate whose difference to the best is below zero by more than the bound.
    void DropTheClearlyBehind()
    {
        const std::optional<std::size_t> best = Best();
        if (!best)
            return;
        for (std::size_t candidate = 0; candidate < tallies.size(); ++candidate) {
            Tally& tally = tallies[candidate];
            if (candidate == *best || tally.dropped)
                continue;
            const Roznica behind = Difference(tally, tallies[*best]);
            tally.dropped = behind.paired >= kLeastPaired && behind.mean + kDropBound * behind.standardError < 0;
        }
    }

    // The best mean, unless it beats level 3's choice (the first candidate, when not dropped)
    // by too little to tell: of many means from few iterations the largest is the luckiest
    // as much as the best.
    std::size_t Chosen() const
    {
        const std::optional<std::size_t> best = Best();
        if (!best || *best == 0 || tallies[0].dropped)
            return best.value_or(0);
        const Roznica ahead = Difference(tallies[*best], tallies[0]);
        return ahead.paired >= kLeastPaired && ahead.mean - kChoiceBound * ahead.standardError > 0 ? *best : 0;
    }

    const Namysl& limits;
    const Zegar::time_point deadline;
    std::mutex mutex;
    std::vector<Tally> tallies;
    Zegar::duration longest{}; // the longest iteration so far: none starts that would end past the deadline
    long long iterations = 0;
    long long handedOut = 0; // of every candidate
    int sinceDrops = 0;
    bool deadlineReached = false;
};

} // namespace

Symulacja::Wynik Symulacja::Run(const Pozycja& board, const Stojak& rack, const Niewidoczne& unseen,
                                const Sytuacja& situation, const std::vector<Decyzja>& candidates,
                                const Namysl& limits, std::uint32_t seed, Zegar::time_point deadline) const
{
    Harmonogram plan(candidates.size(), limits, deadline);
    const auto work = [&] {
        Dogrywka game(gaddag, leaves, board, rack, unseen, situation);
        while (const auto item = plan.Next()) {
            const Zegar::time_point start = Zegar::now();
            std::seed_seq sequence{seed, static_cast<std::uint32_t>(item->second)};
            std::mt19937_64 random(sequence);
            const double value = game.Play(candidates[item->first], random);
            plan.Record(item->first, item->second, value, Zegar::now() - start);
        }
    };
    const int threads = limits.Fixed()         ? 1
                        : limits.threads > 0 ? limits.threads
                                             : static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    std::vector<std::jthread> helpers;
    for (int helper = 1; helper < threads; ++helper)
        helpers.emplace_back(work);
    work();
    helpers.clear(); // joins them
    return plan.Result();
}
