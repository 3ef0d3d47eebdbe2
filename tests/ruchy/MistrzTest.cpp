// Level 4 on a small word list: its moves legal and scored as the game master scores them,
// one candidate played at once, a seeded run on one thread repeated, a fixed budget deciding
// whatever the clock, the time limit stopping the simulation and the end search, and a count of
// unseen tiles that no game can reach refused.

#include "MalaLista.h"
#include "SilaBruta.h"

#include "ruchy/Niewidoczne.h"
#include "ruchy/Wybor.h"
#include "wartosci/Samogra.h"
#include "wartosci/Zapis.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace std::chrono_literals;

const MalaLista& Words()
{
    static const MalaLista list({
        "kot", "kota", "koty", "kto", "to", "ta", "tak", "kat", "kok", "ok", "oko", "ono", "on", "ona", "no", "na",
        "nie", "as", "las", "lasy", "al", "ale", "lato", "do", "od", "dom", "domy", "tom", "mak", "rak", "raj", "ja",
        "je", "ty", "my", "ma", "mi", "że", "żuk", "żak", "źle", "łoś", "łza", "gęś", "ćma", "ósma", "sok", "kos",
        "ile", "lis", "pies", "pas", "co", "cos", "sen", "ser", "wy", "we", "zły", "zupa", "ryż", "bok", "bal",
    });
    return list;
}

// Level 4 bounded by iterations, not by time: a run that repeats itself.
Namysl Bounded(int iterations) { return {.limit = 600s, .threads = 1, .mostIterations = iterations}; }

const Sytuacja kMidGame{.tilesInBag = 80, .exchangeAllowed = true, .avoidedWords = {}};

bool SameDecision(const Decyzja& one, const Decyzja& other)
{
    return one.kind == other.kind && one.move.Message() == other.move.Message() && one.exchanged == other.exchanged;
}

// An end with the bag empty: DOM across the centre, and every tile but those of two racks of
// three on the top six rows (and one in a corner), where no word of the list fits beside them.
struct KoniecGry {
    Pozycja::Litery board{};
    std::vector<Letter> rack;
    Sytuacja situation;
};

KoniecGry EndWithTheBagEmpty()
{
    KoniecGry end{.board = Board({{"DOM", "H8"}}), .rack = Rack("YAS"),
                  .situation = {.tilesInBag = 0, .exchangeAllowed = false}};
    std::multiset<Letter> left(TileSet().begin(), TileSet().end());
    const std::vector<Letter> theirs = Rack("KOT");
    for (const std::vector<Letter>& taken : {Rack("DOM"), end.rack, theirs})
        for (const Letter tile : taken)
            left.erase(left.find(tile));
    int cell = 0;
    for (const Letter tile : left) {
        const Position at = cell < 6 * kBoardSize ? Position{cell % kBoardSize + 1, cell / kBoardSize + 1}
                                                  : Position{kBoardSize, kBoardSize};
        end.board[at.x][at.y] = tile == kBlank ? ToBlankForm('A') : tile;
        ++cell;
    }
    return end;
}

} // namespace

TEST(PoziomMistrza, EveryMoveIsLegalAndScoredAsTheGameMasterScoresIt)
{
    const Zostawki none;
    const Zawodnik master{.level = Wybor::kMaster, .leaves = &none, .thinking = Bounded(6)};
    const Zawodnik static3{.level = Wybor::kStatic, .leaves = &none};
    int checked = 0;
    for (const Zasady rules : {Zasady{}, kZasadyKlasyczne}) {
        const SilaBruta bruteForce(Words().List(), rules);
        for (const int masterSeat : {1, 2}) {
            Samogra game(Words().List(), masterSeat == 1 ? std::array{master, static3} : std::array{static3, master},
                         7, rules);
            const Samogra::Wynik result = game.Play([&](const Tura& turn) {
                if (turn.seat != masterSeat)
                    return;
                ++checked;
                if (turn.decision.kind == Decyzja::Rodzaj::Exchange) {
                    EXPECT_TRUE(std::ranges::is_permutation(turn.decision.exchanged, turn.rack.Tiles()));
                }
                if (turn.decision.kind != Decyzja::Rodzaj::Move)
                    return;
                const std::map<KluczRuchu, int> legal = bruteForce.Moves(turn.board, turn.rack.Tiles(), Words().Capitals());
                const auto found = legal.find(KeyOf(turn.decision.move));
                ASSERT_NE(found, legal.end()) << "a legal move";
                EXPECT_EQ(found->second, turn.decision.move.score);
                EXPECT_EQ(turn.points, turn.decision.move.score);
            });
            EXPECT_EQ(result.scoreMismatches, 0);
            EXPECT_EQ(result.refusedMoves, 0);
        }
    }
    EXPECT_GT(checked, 20);
}

TEST(PoziomMistrza, PlaysItsOnlyCandidateAtOnce)
{
    const MalaLista words({"dom", "domy"});
    const Pozycja board(words.List().WordGraph(), Board({{"DOM", "H8"}}));
    const Zostawki none;
    Wybor choice(words.List().Gaddag(), none, Wybor::kMaster, 1, Bounded(1000));
    // Y makes DOMY and nothing else; no exchange is left, and the bag holds tiles.
    const Decyzja decision = choice.Decide(board, Stojak(Rack("YĆĄĘŃÓŹ")), {.tilesInBag = 80, .exchangeAllowed = false});
    ASSERT_EQ(decision.kind, Decyzja::Rodzaj::Move);
    EXPECT_EQ(decision.words, std::vector<std::string>{Capitals("DOMY")});
    EXPECT_EQ(choice.Thought().candidates, 1U);
    EXPECT_EQ(choice.Thought().simulation.iterations, 0);
}

TEST(PoziomMistrza, ASeededRunOnOneThreadRepeatsItself)
{
    const Pozycja board(Words().List().WordGraph(), Board({{"DOM", "H8"}, {"S", "J9"}}));
    const Zostawki none;
    constexpr int kBound = 16;
    std::vector<Wybor::Raport> thoughts;
    std::vector<Decyzja> decisions;
    for (int run = 0; run < 2; ++run) {
        Wybor choice(Words().List().Gaddag(), none, Wybor::kMaster, 42, Bounded(kBound));
        decisions.push_back(choice.Decide(board, Stojak(Rack("KOTAYSL")), kMidGame));
        thoughts.push_back(choice.Thought());
    }
    EXPECT_TRUE(SameDecision(decisions[0], decisions[1]));
    const Symulacja::Wynik& first = thoughts[0].simulation;
    const Symulacja::Wynik& second = thoughts[1].simulation;
    ASSERT_GT(thoughts[0].candidates, 1U);
    ASSERT_EQ(first.candidates.size(), thoughts[0].candidates);
    EXPECT_GT(first.iterations, 0);
    EXPECT_FALSE(first.deadlineReached);
    EXPECT_EQ(first.iterations, second.iterations);
    EXPECT_EQ(first.chosen, second.chosen);
    for (std::size_t candidate = 0; candidate < first.candidates.size(); ++candidate) {
        EXPECT_EQ(first.candidates[candidate].iterations, second.candidates[candidate].iterations);
        EXPECT_EQ(first.candidates[candidate].mean, second.candidates[candidate].mean);
        EXPECT_EQ(first.candidates[candidate].dropped, second.candidates[candidate].dropped);
        EXPECT_LE(first.candidates[candidate].iterations, kBound);
    }
}

// A fixed budget decides alone: no time at all and four threads asked change nothing, the
// continuations stop at the budget, the same on every run, and the end search is bounded by
// its positions, not by the clock.
TEST(PoziomMistrza, AFixedBudgetDecidesWhateverTheClockAndTheThreads)
{
    const Zostawki none;
    const Namysl fixed{.limit = 0ms, .threads = 4, .continuations = 40};
    const Pozycja board(Words().List().WordGraph(), Board({{"DOM", "H8"}, {"S", "J9"}}));
    std::vector<Wybor::Raport> thoughts;
    std::vector<Decyzja> decisions;
    for (int run = 0; run < 2; ++run) {
        Wybor choice(Words().List().Gaddag(), none, Wybor::kMaster, 7, fixed);
        decisions.push_back(choice.Decide(board, Stojak(Rack("KOTAYSL")), kMidGame));
        thoughts.push_back(choice.Thought());
    }
    EXPECT_TRUE(SameDecision(decisions[0], decisions[1]));
    ASSERT_GT(thoughts[0].candidates, 1U);
    EXPECT_FALSE(thoughts[0].simulation.deadlineReached);
    EXPECT_GT(thoughts[0].simulation.iterations, 0);
    EXPECT_LE(thoughts[0].simulation.iterations, fixed.continuations);
    EXPECT_EQ(thoughts[0].simulation.iterations, thoughts[1].simulation.iterations);
    EXPECT_EQ(thoughts[0].simulation.chosen, thoughts[1].simulation.chosen);

    const KoniecGry end = EndWithTheBagEmpty();
    const Pozycja endBoard(Words().List().WordGraph(), end.board);
    for (const long long positions : {1LL, 1'000'000LL}) {
        SCOPED_TRACE(positions);
        Namysl bounded = fixed;
        bounded.endPositions = positions;
        Wybor master(Words().List().Gaddag(), none, Wybor::kMaster, 1, bounded);
        master.Decide(endBoard, Stojak(end.rack), end.situation);
        EXPECT_TRUE(master.Thought().endSearched);
        EXPECT_EQ(master.Thought().endFinished, positions > 1);
    }
}

// No time at all: neither the end search nor the simulation gets to run, and level 3's choice,
// the first candidate, is played.
TEST(PoziomMistrza, WithNoTimeLeftPlaysLevelThreesChoice)
{
    const Zostawki none;
    const KoniecGry end = EndWithTheBagEmpty();
    const struct {
        const char* name;
        Pozycja::Litery board;
        std::vector<Letter> rack;
        Sytuacja situation;
        bool endSearched;
    } cases[] = {
        {"the bag holds tiles", Board({{"DOM", "H8"}}), Rack("KOTAYSL"), kMidGame, false},
        {"the bag is empty", end.board, end.rack, end.situation, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const Pozycja board(Words().List().WordGraph(), test.board);
        Wybor master(Words().List().Gaddag(), none, Wybor::kMaster, 1, {.limit = 0ms, .threads = 2});
        Wybor static3(Words().List().Gaddag(), none, Wybor::kStatic, 1);
        const Decyzja decision = master.Decide(board, Stojak(test.rack), test.situation);
        EXPECT_TRUE(SameDecision(decision, static3.Decide(board, Stojak(test.rack), test.situation)));
        const Wybor::Raport& thought = master.Thought();
        EXPECT_EQ(thought.endSearched, test.endSearched);
        EXPECT_FALSE(thought.endFinished);
        ASSERT_GT(thought.candidates, 1U);
        EXPECT_TRUE(thought.simulation.deadlineReached);
        EXPECT_EQ(thought.simulation.iterations, 0);
    }
}

TEST(PoziomMistrza, SearchesTheEndWhenTheBagIsEmptyAndOneOpponentIsLeft)
{
    const Zostawki none;
    const KoniecGry end = EndWithTheBagEmpty();
    const Pozycja board(Words().List().WordGraph(), end.board);
    Wybor master(Words().List().Gaddag(), none, Wybor::kMaster, 1, Bounded(8));
    const Decyzja decision = master.Decide(board, Stojak(end.rack), end.situation);
    EXPECT_TRUE(master.Thought().endSearched);
    EXPECT_TRUE(master.Thought().endFinished);
    EXPECT_GT(master.Thought().endPositions, 0);
    if (decision.kind == Decyzja::Rodzaj::Move) {
        EXPECT_EQ(decision.words, board.Words(decision.move));
    }
}

// The time limit on a crowded board of the full list: the simulation stops by the deadline
// however many iterations it was allowed, and its choice is one of the position's.
TEST(PoziomMistrza, TheTimeLimitStopsTheSimulationOnACrowdedBoard)
{
    const std::unique_ptr<Slownik> polish = PolishList();
    const std::optional<std::vector<Zapis>> positions = Zapis::ReadFile(PLYTKON_POSITIONS);
    if (!polish)
        GTEST_SKIP() << "no compiled Polish list beside the programs (wpolish missing)";
    ASSERT_TRUE(positions);
    const auto tiles = [](const Zapis& position) {
        int count = 0;
        for (int x = 1; x <= kBoardSize; ++x)
            for (int y = 1; y <= kBoardSize; ++y)
                count += position.board[x][y] != kNoTile ? 1 : 0;
        return count;
    };
    const Zapis* crowded = nullptr;
    for (const Zapis& position : *positions)
        if (tiles(position) < kTileSetSize - 2 * kRackSize - 8 && (!crowded || tiles(position) > tiles(*crowded)))
            crowded = &position;
    ASSERT_NE(crowded, nullptr);
    const Pozycja board(polish->WordGraph(), crowded->board);
    const Zostawki none;
    constexpr int kBound = 1'000'000;
    Wybor master(polish->Gaddag(), none, Wybor::kMaster, 1, {.limit = 300ms, .threads = 2, .mostIterations = kBound});
    const Decyzja decision = master.Decide(board, Stojak(crowded->rack), kMidGame);
    const Wybor::Raport& thought = master.Thought();
    EXPECT_FALSE(thought.unseenRefused);
    ASSERT_GT(thought.candidates, 1U);
    EXPECT_TRUE(thought.simulation.deadlineReached);
    for (const Symulacja::Ocena& candidate : thought.simulation.candidates)
        EXPECT_LT(candidate.iterations, kBound);
    if (decision.kind == Decyzja::Rodzaj::Move) {
        const bool generated = std::ranges::any_of(master.Moves(), [&decision](const Ruch& move) {
            return move.Message() == decision.move.Message() && move.score == decision.move.score;
        });
        EXPECT_TRUE(generated);
    }
}

TEST(PoziomMistrza, AnImpossibleCountOfUnseenTilesIsRefused)
{
    const struct {
        const char* name;
        std::vector<Napis> board;
        std::string_view rack;
        int opponents;
        std::optional<int> inBag; // nothing: refused
    } cases[] = {
        {"a fair count", {{"DOM", "H8"}}, "KOTAYSL", 1, 100 - 3 - 7 - 7},
        {"three opponents", {{"DOM", "H8"}}, "KOTAYSL", 3, 100 - 3 - 7 - 21},
        {"a second Ż", {{"ŻAK", "H8"}}, "ŻOTAYSL", 1, std::nullopt},
        {"three blanks", {{"kot", "H8"}}, "?", 1, std::nullopt},
        {"no opponent", {{"DOM", "H8"}}, "KOTAYSL", 0, std::nullopt},
        {"four opponents", {{"DOM", "H8"}}, "KOTAYSL", 4, std::nullopt},
    };
    const Zostawki none;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const Pozycja board(Words().List().WordGraph(), Board(test.board));
        const Stojak rack(Rack(test.rack));
        const std::optional<Niewidoczne> unseen = Niewidoczne::Count(board, rack, test.opponents);
        ASSERT_EQ(unseen.has_value(), test.inBag.has_value());
        if (unseen) {
            EXPECT_EQ(unseen->InBag(), *test.inBag);
            EXPECT_EQ(unseen->Size(), static_cast<int>(unseen->Tiles().size()));
            continue;
        }
        // The turn is played as level 3 plays it, on what the host said.
        Sytuacja situation = kMidGame;
        situation.opponents = test.opponents;
        Wybor master(Words().List().Gaddag(), none, Wybor::kMaster, 1, Bounded(8));
        Wybor static3(Words().List().Gaddag(), none, Wybor::kStatic, 1);
        EXPECT_TRUE(SameDecision(master.Decide(board, rack, situation), static3.Decide(board, rack, situation)));
        EXPECT_TRUE(master.Thought().unseenRefused);
        EXPECT_EQ(master.Thought().simulation.iterations, 0);
    }
}
