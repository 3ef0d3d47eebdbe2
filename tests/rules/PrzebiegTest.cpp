// What a player makes of the committed tiles and scores it is told: each accepted move's words
// and points, and the tiles it has not seen.

#include "rules/Przebieg.h"

#include <gtest/gtest.h>

namespace {

constexpr Letter kOBlank = 0x6F; // o, a committed blank standing for O

int CountOf(const std::vector<UnseenLetter>& unseen, Letter letter)
{
    for (const UnseenLetter& entry : unseen)
        if (entry.letter == letter)
            return entry.count;
    return 0;
}

// Seat 1 lays KOT across G8 to I8, its O a blank.
void LayKot(Przebieg& course)
{
    course.MoveProposedBy(1);
    course.TileCommitted(7, 8, 'K');
    course.TileCommitted(8, 8, kOBlank);
    course.TileCommitted(9, 8, 'T');
}

TEST(Przebieg, AnAcceptedMoveIsToldWithItsWordsAndPointsOnceItsProposersScoreComes)
{
    Przebieg course;
    LayKot(course);
    EXPECT_FALSE(course.ScoreChanged(2, 0)); // another seat's score finishes nothing
    const std::optional<CommittedMove> opening = course.ScoreChanged(1, 8);
    ASSERT_TRUE(opening);
    EXPECT_EQ(opening->seat, 1);
    EXPECT_EQ(opening->words, std::vector<std::string>{"KOT"}); // the blank as its capital
    EXPECT_EQ(opening->shownWords, std::vector<std::string>{"KoT"}); // and as the players read it
    EXPECT_EQ(opening->points, 8);

    // Seat 2 lays one A under K: KA down; the main word across, A alone, is no word.
    course.MoveProposedBy(2);
    course.TileCommitted(7, 9, 'A');
    course.TileCommitted(7, 8, 'X'); // a cell already known is left alone
    const std::optional<CommittedMove> hook = course.ScoreChanged(2, 5);
    ASSERT_TRUE(hook);
    EXPECT_EQ(hook->words, std::vector<std::string>{"KA"});
    EXPECT_EQ(hook->points, 5);

    course.MoveProposedBy(1); // refused later: no tiles come, and its score tells nothing
    EXPECT_FALSE(course.ScoreChanged(1, 8));
}

// The cells of a committed move, for its frame; and a move not yet laid, scored on the board as
// told by either rules: the committed blank on O counts only by the program's; the words read as
// the players read them, a blank in lower case.
TEST(Przebieg, AMoveIsScoredBeforeItIsLaidOnTheBoardAsTold)
{
    Przebieg course;
    LayKot(course);
    EXPECT_EQ(course.ScoreChanged(1, 8)->cells, (std::vector<Position>{{7, 8}, {8, 8}, {9, 8}}));

    const std::vector<ProposedTile> down{{'N', 8, 9}, {'A', 8, 10}}; // ONA down from the blank
    const CommittedMove program = course.WouldScore(down, Zasady{});
    EXPECT_EQ(program.words, std::vector<std::string>{"ONA"});
    EXPECT_EQ(program.shownWords, std::vector<std::string>{"oNA"});
    EXPECT_EQ(program.points, LetterValue('O') + LetterValue('N') + LetterValue('A'));
    EXPECT_EQ(program.cells, (std::vector<Position>{{8, 9}, {8, 10}}));
    EXPECT_EQ(course.WouldScore(down, kZasadyKlasyczne).points, LetterValue('N') + LetterValue('A'));

    const std::vector<ProposedTile> blank{{kBlank, 10, 8}}; // KOT and a blank not yet named
    EXPECT_EQ(course.WouldScore(blank, Zasady{}).words, std::vector<std::string>{"KOT "});
    EXPECT_EQ(course.WouldScore(blank, Zasady{}).shownWords, std::vector<std::string>{"KoT "});
    EXPECT_EQ(course.WouldScore(blank, Zasady{}, {'Y'}).shownWords, std::vector<std::string>{"KoTy"}); // typed as Y
}

TEST(Przebieg, TheTilesNotSeenAreTheSetLessTheBoardAndTheOwnRack)
{
    Przebieg course;
    std::vector<UnseenLetter> unseen = course.UnseenTiles({});
    int total = 0;
    for (const UnseenLetter& entry : unseen)
        total += entry.count;
    EXPECT_EQ(total, kTileSetSize);
    EXPECT_EQ(CountOf(unseen, 'A'), 9);
    EXPECT_EQ(unseen.back().letter, kBlank);

    course.MoveProposedBy(1);
    course.TileCommitted(8, 8, kOBlank);
    course.TileCommitted(9, 8, 'A');
    unseen = course.UnseenTiles({'A', kBlank, 0xAF}); // Ż
    EXPECT_EQ(CountOf(unseen, 'A'), 7);
    EXPECT_EQ(CountOf(unseen, 'O'), 6); // the blank on the board is no O
    EXPECT_EQ(CountOf(unseen, kBlank), 0);
    EXPECT_EQ(CountOf(unseen, 0xAF), 0);
    for (const UnseenLetter& entry : unseen)
        EXPECT_NE(entry.letter, 0xAF) << "a letter with none left is left out";
}

} // namespace
