#include "MalaLista.h"
#include "SilaBruta.h"

#include "support/Klasyczne.h"

#include "rules/Premie.h"
#include "ruchy/Generator.h"
#include "wartosci/Samogra.h"

#include <gtest/gtest.h>

#include <atomic>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <utility>

namespace {

const MalaLista& Words()
{
    static const MalaLista list({
        "kot", "kota", "koty", "kto", "to", "ta", "tak", "kat", "kok", "ok", "oko", "ono", "on", "ona", "no", "na",
        "nie", "as", "las", "lasy", "al", "ale", "lato", "do", "od", "dom", "domy", "tom", "mak", "rak", "raj", "ja",
        "je", "ty", "my", "ma", "mi", "że", "żuk", "żak", "źle", "łoś", "łza", "gęś", "ćma", "ósma", "sok", "kos",
        "aktynometryczny",
    });
    return list;
}

std::vector<Ruch> Generated(const Slownik& list, const Pozycja::Litery& board, const std::vector<Letter>& rack,
                            Zasady rules = {})
{
    const Pozycja position(list.WordGraph(), board, rules);
    Generator generator(list.Gaddag());
    std::vector<Ruch> moves;
    generator.Generate(position, Stojak(rack), moves);
    return moves;
}

// The moves by their tiles; each generated once.
std::map<KluczRuchu, int> Keyed(const std::vector<Ruch>& moves)
{
    std::map<KluczRuchu, int> keyed;
    for (const Ruch& move : moves)
        EXPECT_TRUE(keyed.emplace(KeyOf(move), move.score).second) << "a move came twice";
    return keyed;
}

void ExpectSameAsBruteForce(const Pozycja::Litery& board, const std::vector<Letter>& rack, Zasady rules = {})
{
    const std::map<KluczRuchu, int> generated = Keyed(Generated(Words().List(), board, rack, rules));
    const std::map<KluczRuchu, int> reference =
        SilaBruta(Words().List(), rules).Moves(board, rack, Words().Capitals());
    EXPECT_EQ(generated.size(), reference.size());
    EXPECT_EQ(generated, reference);
}

// The classic rules' points of a move, counted here from the letters' values and the
// premium squares alone: premiums only under the move's tiles, each word premium in the
// words through its square, blanks worth nothing, 50 for seven tiles.
int ClassicPoints(const Pozycja::Litery& board, const Ruch& move)
{
    std::map<std::pair<int, int>, Letter> laid; // a blank as a space
    for (int tile = 0; tile < move.count; ++tile)
        laid[{move.Cell(tile).x, move.Cell(tile).y}] = move.IsBlank(tile) ? kBlank : move.CapitalOf(tile);
    const auto occupied = [&](Position cell) {
        return IsOnBoard(cell) && (board[cell.x][cell.y] != kNoTile || laid.contains({cell.x, cell.y}));
    };
    const auto word = [&](Position through, Direction direction) {
        Position first = through;
        while (occupied(OnLine(first, direction, Along(first, direction) - 1)))
            first = OnLine(first, direction, Along(first, direction) - 1);
        int sum = 0;
        int multiplier = 1;
        int letters = 0;
        for (Position cell = first; occupied(cell); cell = OnLine(cell, direction, Along(cell, direction) + 1)) {
            ++letters;
            if (const auto tile = laid.find({cell.x, cell.y}); tile != laid.end()) {
                sum += klasyczne::Value(tile->second) * LetterMultiplier(cell.x, cell.y);
                multiplier *= WordMultiplier(cell.x, cell.y);
            } else {
                sum += klasyczne::Value(board[cell.x][cell.y]); // a blank form is worth nothing
            }
        }
        return letters >= 2 ? sum * multiplier : 0;
    };
    const Direction along = move.direction;
    int points = word(move.Cell(0), along);
    for (int tile = 0; tile < move.count; ++tile)
        points += word(move.Cell(tile), Cross(along));
    return points + (move.count == kRackSize ? 50 : 0);
}

struct Przypadek {
    std::string_view name;
    std::vector<Napis> board;
    std::string_view rack;
    std::string_view word; // a word one of the moves forms; empty when the rack has no move
};

const std::vector<Przypadek> kCases = {
    {"the empty board", {}, "KOTAYSL", "KOTY"},
    {"hooks front and back", {{"AS", "H8"}}, "LYKOT?", "LASY"},
    {"parallel plays", {{"DOM", "H8"}}, "TONAKY", "ON"},
    {"a 15-letter word through eight board tiles with a full rack",
     {{"A.T.N.M.T.Y.Z.Y", "H1", Direction::Vertical}}, "KYOERCN", "AKTYNOMETRYCZNY"},
    {"blanks as Polish letters", {{"UK", "H8"}, {"O", "K5"}}, "??ŁA", "ŻUK"},
    {"a committed blank", {{"kOT", "G8"}}, "YAS", "KOTY"},
    {"one tile between two words", {{"KOT", "G8"}, {"DO", "F10"}, {"Y", "I10"}}, "MT", "DOMY"},
    {"a rack that has no legal move", {{"DOM", "H8"}}, "FFFFFFF", ""},
    {"tiles off the free centre: still the opening", {{"DOM", "H6"}, {"KOT", "A1"}}, "AKOTYM", "DOMY"},
};

} // namespace

TEST(Generator, FindsExactlyTheMovesOfTheBruteForceWithTheirScores)
{
    for (const Przypadek& test : kCases) {
        SCOPED_TRACE(test.name);
        const Pozycja::Litery board = Board(test.board);
        ExpectSameAsBruteForce(board, Rack(test.rack));
        ExpectSameAsBruteForce(board, Rack(test.rack), kZasadyKlasyczne);
        const Pozycja position(Words().List().WordGraph(), board);
        const std::vector<Ruch> moves = Generated(Words().List(), board, Rack(test.rack));
        const bool formsWord = std::ranges::any_of(moves, [&](const Ruch& move) {
            return std::ranges::count(position.Words(move), Capitals(test.word)) > 0;
        });
        EXPECT_EQ(formsWord, !test.word.empty());
        EXPECT_EQ(moves.empty(), test.word.empty());
    }
}

// Positions of whole games of the engine against itself, and the board kept tile by tile
// through them as a player keeps it.
TEST(Generator, AgreesWithTheBruteForceAndTheGameMasterThroughWholeGames)
{
    const Zostawki highestScore;
    const Zawodnik player{.level = Wybor::kStatic, .leaves = &highestScore};
    int positions = 0;
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        Pozycja kept(Words().List().WordGraph());
        Samogra game(Words().List(), {player, player}, seed);
        const Samogra::Wynik result = game.Play([&](const Tura& turn) {
            for (int x = 1; x <= kBoardSize; ++x)
                for (int y = 1; y <= kBoardSize; ++y)
                    if (turn.board[x][y] != kNoTile)
                        kept.Commit(x, y, turn.board[x][y]);
            const Pozycja fresh(Words().List().WordGraph(), turn.board);
            for (const Direction direction : {Direction::Horizontal, Direction::Vertical})
                for (int line = 0; line < kBoardSize; ++line)
                    ASSERT_EQ(kept.Line(direction, line), fresh.Line(direction, line));
            ExpectSameAsBruteForce(turn.board, turn.rack.Tiles());
            ++positions;
        });
        EXPECT_EQ(result.scoreMismatches, 0);
        EXPECT_EQ(result.refusedMoves, 0);
        EXPECT_GT(result.scores[0] + result.scores[1], 0);
    }
    EXPECT_GT(positions, 60);
}

// A whole game by the classic rules: every move's points as the game master gives them, as
// the brute force gives them and as they are counted here; the final scores are those points
// with the racks settled.
TEST(Generator, ScoresWholeGamesByTheClassicRules)
{
    const Zostawki highestScore;
    const Zawodnik player{.level = Wybor::kStatic, .leaves = &highestScore};
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
        std::vector<int> counted(2);
        Samogra game(Words().List(), {player, player}, seed, kZasadyKlasyczne);
        const Samogra::Wynik result = game.Play([&](const Tura& turn) {
            ExpectSameAsBruteForce(turn.board, turn.rack.Tiles(), kZasadyKlasyczne);
            if (turn.decision.kind == Decyzja::Rodzaj::Move)
                counted[static_cast<std::size_t>(turn.seat - 1)] += ClassicPoints(turn.board, turn.decision.move);
        });
        EXPECT_EQ(result.scoreMismatches, 0);
        EXPECT_EQ(result.refusedMoves, 0);
        EXPECT_EQ(std::vector(result.scores.begin(), result.scores.end()),
                  klasyczne::Settled(counted, {result.racks.begin(), result.racks.end()}))
            << "seed " << seed;
    }
}

// Stopped, the generator walks no further line of the board and gives no moves; let go, it
// finds them all again.
TEST(Generator, StopsWhenItsFlagIsSet)
{
    const Pozycja position(Words().List().WordGraph(), Board({{"AS", "H8"}}));
    const Stojak rack(Rack("LYKOT?"));
    Generator generator(Words().List().Gaddag());
    std::vector<Ruch> all;
    generator.Generate(position, rack, all);
    std::atomic<bool> stop = true;
    generator.StopWhen(&stop);
    std::vector<Ruch> moves;
    generator.Generate(position, rack, moves);
    EXPECT_TRUE(moves.empty());
    EXPECT_EQ(generator.Found(), 0U);
    stop = false;
    generator.Generate(position, rack, moves);
    EXPECT_EQ(moves.size(), all.size());
}

// Past the count it keeps, the generator holds the moves worth most by the value it is given,
// and still tells how many it found and the best score among them all.
TEST(Generator, KeepsOnlyTheMovesWorthMostPastItsCount)
{
    const Pozycja position(Words().List().WordGraph(), Board({{"AS", "H8"}}));
    const Stojak rack(Rack("LYKOT?"));
    Generator generator(Words().List().Gaddag());
    std::vector<Ruch> all;
    generator.Generate(position, rack, all);
    ASSERT_GT(all.size(), 40U);
    const auto scores = [](std::vector<Ruch> moves, const std::function<double(const Ruch&)>& value) {
        std::ranges::sort(moves, std::greater<>(), value);
        std::vector<double> values;
        for (const Ruch& move : moves)
            values.push_back(value(move));
        return values;
    };
    const std::function<double(const Ruch&)> values[] = {
        &Ruch::score, [](const Ruch& move) { return -move.score; }, [](const Ruch& move) { return static_cast<double>(move.count); }};
    for (const std::function<double(const Ruch&)>& value : values) {
        for (const std::size_t count : {std::size_t{1}, std::size_t{7}, all.size() - 1}) {
            std::vector<Ruch> kept;
            generator.Generate(position, rack, kept, {count, value});
            EXPECT_EQ(kept.size(), count);
            std::vector<double> best = scores(all, value);
            best.resize(count);
            EXPECT_EQ(scores(kept, value), best) << count;
            EXPECT_EQ(generator.Found(), all.size());
            EXPECT_EQ(generator.BestScore(), std::ranges::max_element(all, {}, &Ruch::score)->score);
        }
    }
}
