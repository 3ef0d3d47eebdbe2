#include "rules/Premie.h"

#include "Komorki.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <utility>

namespace {

// The squares of each kind, as the board picture names them.
const std::map<Premium, std::string> kSquares = {
    {Premium::TripleWord, "A1 H1 O1 A8 O8 A15 H15 O15"},
    {Premium::DoubleWord, "B2 N2 C3 M3 D4 L4 E5 K5 H8 E11 K11 D12 L12 C13 M13 B14 N14"},
    {Premium::TripleLetter, "F2 J2 B6 F6 J6 N6 B10 F10 J10 N10 F14 J14"},
    {Premium::DoubleLetter, "D1 L1 G3 I3 A4 H4 O4 C7 G7 I7 M7 D8 L8 C9 G9 I9 M9 A12 H12 O12 G13 I13 D15 L15"},
};

std::map<std::pair<int, int>, Premium> ExpectedLayout()
{
    std::map<std::pair<int, int>, Premium> layout;
    for (const auto& [kind, names] : kSquares) {
        std::istringstream list(names);
        for (std::string name; list >> name;)
            layout[{At(name).x, At(name).y}] = kind;
    }
    return layout;
}

} // namespace

TEST(Premie, EveryCellHasTheKindOfTheLists)
{
    const auto layout = ExpectedLayout();
    ASSERT_EQ(layout.size(), 61u);
    for (int x = 1; x <= kBoardSize; ++x) {
        for (int y = 1; y <= kBoardSize; ++y) {
            const auto square = layout.find({x, y});
            const Premium expected = square == layout.end() ? Premium::None : square->second;
            EXPECT_EQ(PremiumAt(x, y), expected) << "x " << x << " y " << y;
        }
    }
}

TEST(Premie, FourTestsAnswerForTheirKindOnly)
{
    EXPECT_TRUE(IsDoubleWord(8, 8));
    EXPECT_TRUE(IsTripleWord(1, 1));
    EXPECT_TRUE(IsTripleLetter(6, 2));
    EXPECT_TRUE(IsDoubleLetter(4, 1));
    EXPECT_FALSE(IsDoubleLetter(8, 8) || IsTripleLetter(8, 8) || IsTripleWord(8, 8));
    EXPECT_EQ(LetterMultiplier(4, 1), 2);
    EXPECT_EQ(LetterMultiplier(6, 2), 3);
    EXPECT_EQ(LetterMultiplier(8, 8), 1);
    EXPECT_EQ(WordMultiplier(8, 8), 2);
    EXPECT_EQ(WordMultiplier(1, 1), 3);
    EXPECT_EQ(WordMultiplier(4, 1), 1);
}

TEST(Premie, CellsOffTheBoardHaveNoPremium)
{
    for (const auto& [x, y] : {std::pair{0, 0}, {16, 8}, {8, 0}, {0, 8}, {8, 16}}) {
        EXPECT_FALSE(IsDoubleLetter(x, y) || IsTripleLetter(x, y) || IsDoubleWord(x, y) || IsTripleWord(x, y))
            << "x " << x << " y " << y;
        EXPECT_EQ(WordMultiplier(x, y), 1);
    }
}
