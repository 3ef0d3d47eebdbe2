// The generator with the full Polish list, on the benchmark's positions (self-play games).

#include "MalaLista.h"
#include "SilaBruta.h"

#include "rules/Ukladanie.h"
#include "ruchy/Generator.h"
#include "wartosci/Zapis.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class PelnaLista : public testing::Test {
protected:
    void SetUp() override
    {
        if (!list)
            GTEST_SKIP() << "no compiled Polish list beside the programs (wpolish missing)";
        ASSERT_TRUE(positions) << PLYTKON_POSITIONS;
        ASSERT_GE(positions->size(), 200U);
    }

    std::vector<Ruch> Generated(const Zapis& position, Zasady rules = {})
    {
        const Pozycja board(list->WordGraph(), position.board, rules);
        Generator generator(list->Gaddag());
        std::vector<Ruch> moves;
        generator.Generate(board, Stojak(position.rack), moves);
        return moves;
    }

    static inline const std::unique_ptr<Slownik> list = PolishList();
    static inline const std::optional<std::vector<Zapis>> positions = Zapis::ReadFile(PLYTKON_POSITIONS);
};

} // namespace

TEST_F(PelnaLista, EveryMoveIsLegalHasItsWordsInTheListAndScoresAsTheGameMasterScoresIt)
{
    constexpr std::size_t kEvery = 10; // a fifth of a second a position under the sanitizers
    std::size_t checked = 0;
    for (std::size_t at = 0; at < positions->size(); at += kEvery) {
        const Zapis& position = (*positions)[at];
        // Every other position by the classic rules.
        const Zasady rules = at % (2 * kEvery) == 0 ? Zasady{} : kZasadyKlasyczne;
        Plansza master;
        master.rules = rules;
        for (int x = 1; x <= kBoardSize; ++x)
            for (int y = 1; y <= kBoardSize; ++y)
                master.Place(x, y, position.board[x][y]);
        for (const Ruch& move : Generated(position, rules)) {
            std::vector<Position> cells;
            for (const ProposedTile& tile : move.Tiles())
                cells.push_back(tile.Cell());
            const Ukladanie placement(cells, [&](int x, int y) { return master.IsTaken({x, y}); }, master.IsCentreEmpty());
            ASSERT_EQ(placement.Check(), PlacementRefusal::None) << "position " << at;
            Plansza proposal = master;
            proposal.Propose(move.Tiles(), move.BlankLetters());
            proposal.EvaluateWords();
            ASSERT_EQ(proposal.moveScore, move.score) << "position " << at;
            for (const std::string& word : proposal.ProposedWords())
                ASSERT_TRUE(list->Contains(word)) << "position " << at;
            ++checked;
        }
    }
    EXPECT_GT(checked, 1000U);
}

// The brute force over every word the rack and a line's letters could spell finds every move
// there is; the generator finds the same, and so the same best move.
TEST_F(PelnaLista, FindsTheMovesAndTheBestMoveOfTheBruteForce)
{
    int compared = 0;
    for (std::size_t at = 0; at < positions->size() && compared < 3; at += 37) {
        const Zapis& position = (*positions)[at];
        if (std::ranges::count(position.rack, kBlank) > 0)
            continue; // a blank spells too much for a brute force under the sanitizers
        SCOPED_TRACE("position " + std::to_string(at));
        const SilaBruta reference(*list);
        const std::map<KluczRuchu, int> expected =
            reference.Moves(position.board, position.rack, reference.Spellable(position.board, position.rack));
        std::map<KluczRuchu, int> generated;
        for (const Ruch& move : Generated(position))
            generated.emplace(KeyOf(move), move.score);
        EXPECT_EQ(generated, expected);
        ASSERT_FALSE(expected.empty());
        const auto byScore = [](const auto& a, const auto& b) { return a.second < b.second; };
        EXPECT_EQ(std::ranges::max_element(generated, byScore)->second, std::ranges::max_element(expected, byScore)->second);
        ++compared;
    }
    EXPECT_EQ(compared, 3);
}
