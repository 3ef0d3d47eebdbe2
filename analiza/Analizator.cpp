#include "analiza/Analizator.h"

#include "ruchy/Niewidoczne.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <utility>

namespace {

using Rodzaj = Zdarzenie::Rodzaj;

bool IsTurn(const Zdarzenie& event)
{
    return event.rodzaj == Rodzaj::Ruch || event.rodzaj == Rodzaj::Wymiana || event.rodzaj == Rodzaj::Pas;
}

// Tiles told apart from any others, whatever their order.
std::vector<std::tuple<int, int, Letter>> Key(const std::vector<ProposedTile>& tiles)
{
    std::vector<std::tuple<int, int, Letter>> key;
    for (const ProposedTile& tile : tiles)
        key.emplace_back(tile.x, tile.y, tile.letter);
    std::ranges::sort(key);
    return key;
}

// The strong level's choice is worth telling only when it values it above the best move.
void KeepStrongOnlyWhenOther(Propozycje& found)
{
    constexpr double kSameValue = 1e-9;
    if (found.strong && !found.strong->exchange && found.best && found.strong->value <= found.bestValue + kSameValue)
        found.strong.reset();
}

} // namespace

Analizator::Analizator(const Slownik& words, const Zostawki& leaves)
    : words(words), leaves(leaves), generator(words.Gaddag()), strongLevel(words.Gaddag(), leaves, Wybor::kStatic, 0)
{
}

void Analizator::StopWhen(const std::atomic<bool>* flag)
{
    stop = flag;
    generator.StopWhen(flag);
    strongLevel.StopWhen(flag);
}

std::size_t Analizator::TurnsToAnalyse(const std::vector<Zdarzenie>& events)
{
    return static_cast<std::size_t>(
        std::ranges::count_if(events, [](const Zdarzenie& event) { return IsTurn(event) && event.rackBefore; }));
}

Analiza Analizator::Analyse(const std::vector<Zdarzenie>& events, const Postep& progress)
{
    Analiza analysis;
    const std::size_t total = TurnsToAnalyse(events);
    Pozycja board(words.WordGraph());
    std::array<bool, kSeatCount + 1> exchanged{};
    int opponents = 1;
    int nr = 0;
    for (const Zdarzenie& event : events) {
        const bool seated = event.seat >= 1 && event.seat <= kSeatCount;
        if ((event.rodzaj == Rodzaj::Miejsce || event.rodzaj == Rodzaj::Powrot) && seated && !event.name.empty())
            analysis.names[static_cast<std::size_t>(event.seat)] = event.name;
        if (event.rodzaj == Rodzaj::Start) {
            board = Pozycja(words.WordGraph(), event.rules);
            opponents = -1;
            for (int seat = 1; seat <= kSeatCount; ++seat) {
                if (!event.seats[seat].IsTaken())
                    continue;
                analysis.names[static_cast<std::size_t>(seat)] = event.seats[seat].name;
                ++opponents;
            }
            opponents = std::max(opponents, 1);
        }
        if (!IsTurn(event))
            continue;
        ++nr;
        if (event.rackBefore && seated) {
            const Stojak rack(*event.rackBefore);
            const std::optional<Niewidoczne> unseen = Niewidoczne::Count(board, rack, opponents);
            const Sytuacja situation{.tilesInBag = unseen ? unseen->InBag() : 0,
                                     .exchangeAllowed = !exchanged[static_cast<std::size_t>(event.seat)] && rack.Size() > 0,
                                     .opponents = opponents};
            OcenaRuchu turn = Assess(board, event, situation);
            if (stop != nullptr && *stop)
                return analysis;
            turn.nr = nr;
            analysis.turns.push_back(std::move(turn));
            if (progress && !progress(analysis.turns.size(), total))
                return analysis;
        }
        if (event.rodzaj == Rodzaj::Ruch)
            for (const ProposedTile& tile : event.tiles)
                board.Commit(tile.x, tile.y, tile.letter);
        if (event.rodzaj == Rodzaj::Wymiana && seated)
            exchanged[static_cast<std::size_t>(event.seat)] = true;
    }
    analysis.complete = true;
    return analysis;
}

Propozycje Analizator::Look(const Pozycja& board, const std::vector<Letter>& rack, const Sytuacja& situation)
{
    Propozycje found = Generate(board, rack, situation);
    KeepStrongOnlyWhenOther(found);
    return found;
}

Propozycje Analizator::Generate(const Pozycja& board, const std::vector<Letter>& rack, const Sytuacja& situation)
{
    const Stojak tiles(rack);
    generator.Generate(board, tiles, moves);
    Propozycje found{.legalMoves = moves.size()};
    const Pozycja::Litery letters = board.Letters();
    const Decyzja choice = strongLevel.Decide(board, tiles, situation);
    if (choice.kind == Decyzja::Rodzaj::Exchange) {
        found.strong = WyborSilnego{.exchange = true, .leave = leaves.OfNothing(), .value = leaves.OfNothing()};
    } else if (choice.kind == Decyzja::Rodzaj::Move) {
        const double value = strongLevel.Worth(choice.move);
        found.strong = WyborSilnego{.move = Wariant::Of(letters, choice.move), .leave = value - choice.move.score, .value = value};
    }
    const auto pointsThenValue = [this](const Ruch& move) { return std::pair(move.score, strongLevel.Worth(move)); };
    if (const auto most = std::ranges::max_element(moves, {}, pointsThenValue); most != moves.end()) {
        found.best = Wariant::Of(letters, *most);
        found.bestWords = board.ShownWords(*most);
        found.bestValue = strongLevel.Worth(*most);
    }
    return found;
}

OcenaRuchu Analizator::Assess(const Pozycja& board, const Zdarzenie& event, const Sytuacja& situation)
{
    Propozycje found = Generate(board, *event.rackBefore, situation);
    OcenaRuchu turn{.seat = event.seat, .kind = event.rodzaj, .legalMoves = static_cast<int>(found.legalMoves),
                    .hintUsed = event.hintUsed};
    const int most = found.best ? found.best->points : 0;
    if (event.rodzaj == Rodzaj::Ruch) {
        turn.played = Wariant::Of(board.Letters(), event.tiles, event.points);
        const Ruch* generated = Generated(event.tiles, event.points);
        turn.playedInList = generated != nullptr;
        turn.legalMoves += turn.playedInList ? 0 : 1;
        turn.rank = 1 + static_cast<int>(std::ranges::count_if(moves, [&](const Ruch& move) { return move.score > event.points; }));
        // Of the moves with the most points, the one played is the one to name.
        if (generated && event.points >= most) {
            found.best = turn.played;
            found.bestWords = board.ShownWords(*generated);
            found.bestValue = strongLevel.Worth(*generated);
        }
    }
    KeepStrongOnlyWhenOther(found);
    turn.best = found.best;
    turn.strong = found.strong;
    turn.givenAway = std::max(0, most - turn.PlayedPoints());
    return turn;
}

const Ruch* Analizator::Generated(const std::vector<ProposedTile>& played, int points) const
{
    const auto key = Key(played);
    const auto found = std::ranges::find_if(moves, [&](const Ruch& move) {
        return move.score == points && move.count == played.size() && Key(Wariant::TilesOf(move)) == key;
    });
    return found != moves.end() ? &*found : nullptr;
}
