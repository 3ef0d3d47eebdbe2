#include "MalaLista.h"

#include "ruchy/Wybor.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class WyborRuchu : public testing::Test {
protected:
    WyborRuchu()
        : words({"kot", "kota", "koty", "kto", "to", "ta", "tak", "kat", "ok", "oko", "on", "ona", "no", "na", "nie",
                 "as", "las", "lasy", "al", "ale", "lato", "do", "od", "dom", "domy", "tom", "mak", "rak", "ja", "ty",
                 "my", "ma", "sok", "kos", "żuk"})
        , board(words.List().WordGraph(), Board({{"DOM", "H8"}}))
    {
    }

    Decyzja Decide(int level, std::string_view rack, const Sytuacja& situation, std::uint32_t seed = 1,
                   const Czeste* common = nullptr)
    {
        Wybor choice(words.List().Gaddag(), leaves, level, seed, {}, common);
        const Decyzja decision = choice.Decide(board, Stojak(Rack(rack)), situation);
        moves = choice.Moves();
        return decision;
    }

    // What the strongest level ranks a move by.
    double Worth(const Ruch& move, std::string_view rack) const
    {
        const Stojak held(Rack(rack));
        return move.score + leaves.OfRack(held)[held.AllPlaces() & ~unsigned{move.rackUsed}];
    }

    MalaLista words;
    Pozycja board;
    Zostawki leaves;
    std::vector<Ruch> moves;
    const Sytuacja midGame{.tilesInBag = 50, .exchangeAllowed = true, .avoidedWords = {}};
};

} // namespace

TEST_F(WyborRuchu, StrongestTakesTheMostPointsPlusTheWorthOfWhatItKeeps)
{
    for (const double blankKept : {0.0, 40.0}) {
        leaves.Copy(Stojak::kBlankIndex, 0) = blankKept;
        const Decyzja decision = Decide(3, "KOTAYS?", midGame);
        ASSERT_EQ(decision.kind, Decyzja::Rodzaj::Move);
        for (const Ruch& move : moves)
            EXPECT_GE(Worth(decision.move, "KOTAYS?"), Worth(move, "KOTAYS?"));
        if (blankKept > 0) {
            EXPECT_EQ(decision.move.blanks, 0) << "the blank is worth keeping";
        }
        EXPECT_EQ(decision.words, board.Words(decision.move));
    }
}

TEST_F(WyborRuchu, LeavesDoNotCountOnceTheBagIsEmpty)
{
    leaves.Copy(Stojak::kBlankIndex, 0) = 40;
    const Decyzja decision = Decide(3, "KOTAYS?", {.tilesInBag = 0, .exchangeAllowed = true, .avoidedWords = {}});
    EXPECT_EQ(decision.move.score, std::ranges::max_element(moves, {}, &Ruch::score)->score);
}

TEST_F(WyborRuchu, AMoveWithAnAvoidedWordGivesWayToTheNextBest)
{
    const Decyzja best = Decide(3, "KOTAYSL", midGame);
    ASSERT_EQ(best.kind, Decyzja::Rodzaj::Move);
    const Sytuacja refused{.tilesInBag = 50, .exchangeAllowed = true, .avoidedWords = {best.words[0]}};
    for (int level = 1; level <= 3; ++level) {
        const Decyzja next = Decide(level, "KOTAYSL", refused);
        ASSERT_EQ(next.kind, Decyzja::Rodzaj::Move);
        EXPECT_EQ(std::ranges::count(next.words, best.words[0]), 0);
    }
    const Decyzja next = Decide(3, "KOTAYSL", refused);
    for (const Ruch& move : moves) {
        if (std::ranges::count(board.Words(move), best.words[0]) == 0) {
            EXPECT_GE(next.move.score, move.score);
        }
    }
}

TEST_F(WyborRuchu, NoMoveExchangesTheWholeRackOnceThenPasses)
{
    const struct {
        Sytuacja situation;
        Decyzja::Rodzaj expected;
    } cases[] = {
        {midGame, Decyzja::Rodzaj::Exchange},
        {{.tilesInBag = 50, .exchangeAllowed = false, .avoidedWords = {}}, Decyzja::Rodzaj::Pass},
        {{.tilesInBag = 0, .exchangeAllowed = true, .avoidedWords = {}}, Decyzja::Rodzaj::Pass},
    };
    for (int level = 1; level <= 3; ++level) {
        for (const auto& test : cases) {
            const Decyzja decision = Decide(level, "FFFĆĆŹŹ", test.situation);
            EXPECT_TRUE(moves.empty() || decision.kind != Decyzja::Rodzaj::Move);
            EXPECT_EQ(decision.kind, test.expected);
        }
    }
    const std::vector<Letter> exchanged = Decide(3, "FFFĆĆŹŹ", midGame).exchanged;
    EXPECT_TRUE(std::ranges::is_permutation(exchanged, Rack("FFFĆĆŹŹ")));
}

TEST_F(WyborRuchu, StrongestExchangesWhenKeepingNothingIsWorthMoreThanAnyMoveAndTheBagCanRenewTheRack)
{
    leaves.Mix(0, 0) = 1000;
    EXPECT_EQ(Decide(3, "KOTAYSL", midGame).kind, Decyzja::Rodzaj::Exchange);
    EXPECT_EQ(Decide(3, "KOTAYSL", {.tilesInBag = 6, .exchangeAllowed = true, .avoidedWords = {}}).kind,
              Decyzja::Rodzaj::Move);
    EXPECT_EQ(Decide(2, "KOTAYSL", midGame).kind, Decyzja::Rodzaj::Move);
}

TEST_F(WyborRuchu, WeakerLevelsDrawFromTheirShareOfTheBestScoreTheSameWayForTheSameSeed)
{
    const struct {
        int level;
        double low;
        double high;
    } bands[] = {{1, 0.2, 0.5}, {2, 0.5, 0.8}};
    for (const auto& band : bands) {
        std::set<int> scores;
        for (std::uint32_t seed = 1; seed <= 20; ++seed) {
            const Decyzja decision = Decide(band.level, "KOTAYSL", midGame, seed);
            const int best = std::ranges::max_element(moves, {}, &Ruch::score)->score;
            EXPECT_GE(decision.move.score, band.low * best);
            EXPECT_LE(decision.move.score, band.high * best);
            EXPECT_EQ(Decide(band.level, "KOTAYSL", midGame, seed).move.Message(), decision.move.Message());
            scores.insert(decision.move.score);
        }
        EXPECT_GT(scores.size(), 1U) << "level " << band.level << " draws among several moves";
    }
}

TEST_F(WyborRuchu, WeakerLevelsLayCommonWordsWhileThereAreAnyTheOthersTheWholeList)
{
    const Czeste common("kot\nkota\nkoty\nto\nta\ntak\nkat\nas\nlas\nlasy\nsok\nkos\ndomy\ntom\nok\nna\ndo\n");
    const auto known = [&](const Ruch& move) {
        return std::ranges::all_of(board.Words(move), [&](const std::string& word) { return common.Contains(word); });
    };
    for (const int level : {1, 2}) {
        std::set<int> laid;
        for (std::uint32_t seed = 1; seed <= 20; ++seed) {
            const Decyzja decision = Decide(level, "KOTAYSL", midGame, seed, &common);
            ASSERT_EQ(decision.kind, Decyzja::Rodzaj::Move);
            EXPECT_TRUE(known(decision.move)) << "level " << level << ": " << decision.words.front();
            laid.insert(decision.move.score * 1000 + decision.move.Cell(0).x * 16 + decision.move.Cell(0).y);
        }
        if (level == 1) { // this board has one common move in level 2's band
            EXPECT_GT(laid.size(), 1U) << "level 1 still draws among several moves";
        }
    }
    // No common word can be laid from this rack: the level plays as it would without the list.
    const Czeste none("żuk\n");
    EXPECT_EQ(Decide(1, "KOTAYSL", midGame, 7, &none).move.Message(), Decide(1, "KOTAYSL", midGame, 7).move.Message());
    // The stronger levels keep the whole list.
    EXPECT_EQ(Decide(3, "KOTAYSL", midGame, 7, &common).move.Message(), Decide(3, "KOTAYSL", midGame, 7).move.Message());
}

TEST(Czeste, HoldsTheFormsAPlayerMayLayInTheGamesCapitals)
{
    const Czeste common("nie\nŻÓŁW\nżółw\nx\n");
    EXPECT_EQ(common.Size(), 2U); // a form with a capital is a name
    EXPECT_TRUE(common.Contains("NIE"));
    EXPECT_TRUE(common.Contains("\xAF\xD3\xA3W")); // ŻÓŁW in Windows-1250
    EXPECT_FALSE(common.Contains("NI"));
    EXPECT_FALSE(common.Contains("nie"));
    EXPECT_FALSE(common.Contains(std::string(16, 'A')));
    EXPECT_FALSE(Czeste::FromFile("/nonexistent/czeste.txt"));
}

TEST(Zostawki, TheTableReadsBackAsWrittenAndAddsItsTerms)
{
    Zostawki table;
    table.Copy(0, 0) = 1.5;  // the first A
    table.Copy(0, 1) = -2;   // the second A
    table.Copy(Stojak::kBlankIndex, 0) = 20;
    table.Mix(2, 1) = 0.25;  // two vowels and a consonant
    table.Pair(2, Stojak::kBlankIndex) = 3; // B with the blank
    const std::optional<Zostawki> read = Zostawki::FromText(table.Text());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Text(), table.Text());

    const Stojak rack(Rack("AAB?"));
    const std::array<double, 1 << kRackSize> values = read->OfRack(rack);
    EXPECT_DOUBLE_EQ(values[0b1111], 1.5 - 2 + 20 + 0.25 + 3); // A, A, B and the blank
    EXPECT_DOUBLE_EQ(values[0b1000], 20 + read->OfNothing());
    EXPECT_DOUBLE_EQ(values[0], read->OfNothing());

    for (const std::string_view bad : {"tile Q 1 2 3", "tile A 1 2", "tile A 1 2 3 4", "pair Z C 1", "mix 5 3 1", "value 2"})
        EXPECT_FALSE(Zostawki::FromText(bad)) << bad;
}
