#include "rules/Plansza.h"

#include "protokol/Kodek.h"

#include "Komorki.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

struct ScoringCase {
    const char* name;
    std::vector<ProposedTile> board; // tiles of earlier moves, a committed blank in its blank form
    std::vector<ProposedTile> move;
    std::string blankLetters;
    std::string words; // the proposal text
    int score;         // by the program's rules
    int classic;       // by the classic rules

    friend void PrintTo(const ScoringCase& c, std::ostream* out) { *out << c.name; }
};

void PutOnBoard(Plansza& plansza, const std::vector<ProposedTile>& tiles)
{
    for (const ProposedTile& tile : tiles)
        plansza.Place(tile.x, tile.y, tile.letter);
}

std::vector<Letter> LettersOf(const std::string& text) { return {text.begin(), text.end()}; }

class Scoring : public testing::TestWithParam<ScoringCase> {};

} // namespace

TEST_P(Scoring, ListsTheWordsAndScoresTheMove)
{
    const ScoringCase& c = GetParam();
    for (const auto& [rules, score] : {std::pair{Zasady{}, c.score}, std::pair{kZasadyKlasyczne, c.classic}}) {
        Plansza plansza;
        plansza.rules = rules;
        PutOnBoard(plansza, c.board);
        plansza.Propose(c.move, LettersOf(c.blankLetters));
        plansza.EvaluateWords();
        EXPECT_EQ(protocol::EncodeWordList(plansza.ProposedWords()), c.words);
        EXPECT_EQ(plansza.moveScore, score) << static_cast<char>(rules.Kind());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Plansza, Scoring,
    testing::Values(
        // Centre doubles the word, no letter premium under the tiles.
        ScoringCase{"OpeningKot", {}, Tiles({{'K', "G8"}, {'O', "H8"}, {'T', "I8"}}), "", "\nKOT", 10, 10},
        // A blank laid in this move is worth 0 and reads as its chosen letter.
        ScoringCase{"BlankO", {}, Tiles({{'K', "G8"}, {' ', "H8"}, {'T', "I8"}}), "O", "\nKOT", 8, 8},
        ScoringCase{"TwoBlanksInOrder", {}, Tiles({{' ', "G8"}, {'O', "H8"}, {' ', "I8"}}), "KT", "\nKOT", 2, 2},
        ScoringCase{"BlankShowsAsZDot", {}, Tiles({{'K', "G8"}, {' ', "H8"}}), "\xAF", "\nK\xAF", 4, 4},
        // A blank committed as Ó: its capital's 5, or nothing by the classic rules.
        ScoringCase{"CommittedBlank", Tiles({{'K', "G8"}, {'\xF3', "H8"}}), Tiles({{'K', "H9"}}), "", "\n\xD3K", 7, 2},
        // Ż is worth 9 and Ź 5; the classic rules swap them.
        ScoringCase{"ZDot", {}, Tiles({{'\xAF', "G8"}, {'A', "H8"}}), "", "\n\xAF" "A", 20, 12},
        ScoringCase{"ZAcute", {}, Tiles({{'\x8F', "G8"}, {'A', "H8"}}), "", "\n\x8F" "A", 12, 20},
        // B2 doubles ON too, but not by the classic rules; the older N on C3 brings no word premium.
        ScoringCase{"ToAndOn", Tiles({{'N', "C3"}}), Tiles({{'T', "B2"}, {'O', "C2"}}), "", "\nTO\nON", 10, 8},
        // A1 and H1 both triple: (8 letters, D1 doubled by the program's rules) x 9.
        ScoringCase{"TwoTripleWords", Tiles({{'A', "D1"}, {'A', "E1"}}),
                    Tiles({{'A', "A1"}, {'A', "B1"}, {'A', "C1"}, {'A', "F1"}, {'A', "G1"}, {'A', "H1"}}), "",
                    "\nAAAAAAAA", 81, 72},
        // Seven tiles over the centre: doubled, and 50 more by the classic rules.
        ScoringCase{"SevenTiles", {},
                    Tiles({{'A', "E8"}, {'A', "F8"}, {'A', "G8"}, {'A', "H8"}, {'A', "I8"}, {'A', "J8"}, {'A', "K8"}}),
                    "", "\nAAAAAAA", 14, 64},
        // The main word has one letter: only the vertical word counts.
        ScoringCase{"OneTileBelowALetter", Tiles({{'K', "G8"}, {'O', "H8"}, {'T', "I8"}}), Tiles({{'A', "H9"}}),
                    "", "\nOA", 2, 2},
        // The old K on the double letter D8 counts double again, but once by the classic rules.
        ScoringCase{"OldLetterPremiumCountsAgain", Tiles({{'K', "D8"}}), Tiles({{'O', "E8"}, {'T', "F8"}}), "",
                    "\nKOT", 7, 5},
        ScoringCase{"ColumnAroundABoardTile", Tiles({{'O', "H8"}}), Tiles({{'K', "H7"}, {'T', "H9"}}), "", "\nKOT",
                    5, 5},
        // The old A on the double letter I7 in AT: doubled, or not.
        ScoringCase{"MainWordThenCrossWord", Tiles({{'K', "G8"}, {'O', "H8"}, {'A', "I7"}}), Tiles({{'T', "I8"}}),
                    "", "\nKOT\nAT", 9, 8},
        ScoringCase{"MiddleTileCompletesAWordDownwards", Tiles({{'K', "H9"}, {'O', "H10"}}),
                    Tiles({{'K', "G8"}, {'O', "H8"}, {'T', "I8"}}), "", "\nKOT\nOKO", 18, 18},
        // The word stops at the edge; O8 triples it.
        ScoringCase{"WordEndsAtTheEdge", {}, Tiles({{'K', "M8"}, {'O', "N8"}, {'T', "O8"}}), "", "\nKOT", 15, 15}),
    [](const testing::TestParamInfo<ScoringCase>& info) { return info.param.name; });

TEST(Plansza, CommittedBlankReadsAsItsCapitalAndCountsItsValue)
{
    Plansza plansza;
    plansza.Propose(Tiles({{'K', "G8"}, {' ', "H8"}}), {0xD3}); // Ó
    const std::vector<ProposedTile> committed = plansza.CommitProposal();

    ASSERT_EQ(committed.size(), 2u);
    EXPECT_EQ(committed[1].letter, 0xF3); // sent as ó
    EXPECT_EQ(plansza.masterBoard[8][8], 0xD3);
    EXPECT_TRUE(plansza.IsBlankAt(At("H8")));
    EXPECT_FALSE(plansza.IsBlankAt(At("G8")));
    EXPECT_FALSE(plansza.proposedTiles[0].InUse());

    plansza.Propose(Tiles({{'K', "H9"}}), {});
    plansza.EvaluateWords();
    EXPECT_EQ(protocol::EncodeWordList(plansza.ProposedWords()), "\n\xD3K");
    EXPECT_EQ(plansza.moveScore, 5 + 2);
}

TEST(Plansza, LookupsFindBoardTilesBeforeProposedOnesAndNothingOffTheBoard)
{
    Plansza plansza;
    PutOnBoard(plansza, Tiles({{'K', "A1"}}));
    plansza.Propose(Tiles({{' ', "B1"}, {'T', "O15"}}), {'O'});
    EXPECT_EQ(plansza.LetterAt(1, 1), 'K');
    EXPECT_EQ(plansza.LetterAt(2, 1), kBlank);
    EXPECT_EQ(plansza.WordLetterAt(2, 1), 'O');
    EXPECT_EQ(plansza.LetterAt(15, 15), 'T');
    EXPECT_EQ(plansza.LetterAt(3, 1), kNoTile);
    EXPECT_EQ(plansza.LetterAt(0, 0), kNoTile);
    EXPECT_EQ(plansza.LetterAt(16, 15), kNoTile);
    EXPECT_EQ(plansza.WordThrough(Direction::Horizontal, 2, 1), "KO");
    EXPECT_EQ(plansza.WordThrough(Direction::Vertical, 15, 15), "T");
    EXPECT_EQ(plansza.WordThrough(Direction::Vertical, 5, 5), "");
}
