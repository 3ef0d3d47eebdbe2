#include "model/Litery.h"
#include "model/Pisownia.h"

#include <gtest/gtest.h>

#include <map>
#include <numeric>

TEST(Litery, ValuesOfTableAndOfBytesOutsideIt)
{
    const std::map<Letter, int> expected = {
        {0x41, 1}, {0xAF, 9}, {0x8F, 5}, {0xD1, 7}, {0xC6, 6}, {0xA5, 5}, {0x4B, 2},
        {0x20, 0}, {0x00, 0}, {0x61, 0}, {0xBF, 0}, {0x51, 0}, {0x56, 0}, {0x58, 0},
    };
    for (const auto& [letter, value] : expected)
        EXPECT_EQ(LetterValue(letter), value) << "byte " << int(letter);
}

TEST(Litery, FullSetHasNinetyEightLettersWorth190AndTwoBlanks)
{
    int letters = 0;
    int points = 0;
    for (const LetterInfo& info : Alphabet()) {
        letters += info.tiles;
        points += info.tiles * info.value;
    }
    EXPECT_EQ(letters, 98);
    EXPECT_EQ(points, 190);
}

TEST(Litery, TileSetHoldsEachLetterAsOftenAsTheTableSays)
{
    std::map<Letter, int> counts;
    for (const Letter tile : TileSet())
        ++counts[tile];
    EXPECT_EQ(counts[kBlank], 2);
    for (const LetterInfo& info : Alphabet())
        EXPECT_EQ(counts[info.capital], info.tiles) << "capital " << int(info.capital);
    EXPECT_EQ(TileSet()[15], kBlank); // the 16th and 45th tiles are the blanks
    EXPECT_EQ(TileSet()[44], kBlank);
    EXPECT_EQ(TileSet().front(), 'N');
    EXPECT_EQ(TileSet().back(), 'Z');
}

TEST(Litery, BlankFormsAndBack)
{
    EXPECT_EQ(ToBlankForm('A'), 'a');
    EXPECT_EQ(ToBlankForm(0xAF), 0xBF); // Ż -> ż
    EXPECT_EQ(ToBlankForm(0x8F), 0x9F); // Ź -> ź
    EXPECT_EQ(ToBlankForm(0x8C), 0x9C); // Ś -> ś
    EXPECT_EQ(ToBlankForm('Q'), 0xB9);  // outside the alphabet: ą
    for (const LetterInfo& info : Alphabet())
        EXPECT_EQ(FromBlankForm(ToBlankForm(info.capital)), info.capital);
    EXPECT_EQ(FromBlankForm('q'), kNoTile);
}

TEST(Litery, AlphabetTestAcceptsExactlyTheThirtyTwoCapitals)
{
    int accepted = 0;
    for (int byte = 0; byte < 256; ++byte)
        accepted += IsGameLetter(static_cast<Letter>(byte)) ? 1 : 0;
    EXPECT_EQ(accepted, kAlphabetSize);
    for (const Letter refused : {Letter('Q'), Letter('V'), Letter('X'), Letter('a'), kBlank, Letter('1')})
        EXPECT_FALSE(IsGameLetter(refused));
    EXPECT_TRUE(IsTileLetter(kBlank));
    EXPECT_FALSE(IsTileLetter(kNoTile));
}

// One notation of a word wherever a player reads it: the record's, a blank's letter in lower case.
TEST(Litery, AWordReadsAsThePlayersReadItABlankInLowerCase)
{
    const struct {
        std::string_view windows1250;
        std::string_view shown;
    } words[] = {
        {"ALA\x77ITY", "ALAwITY"},         // the W a blank
        {"\xAF\xD3\xA3W", "ŻÓŁW"},
        {"\xBF\xF3\xB3w", "żółw"},          // four blanks
        {"KOT ", "KOT?"},                   // a blank whose letter is not chosen yet
    };
    for (const auto& word : words)
        EXPECT_EQ(SlowoGracza(word.windows1250), word.shown) << word.shown;
    EXPECT_EQ(Utf8("8H A(K)t"), "8H A(K)t"); // other text as it is, its spaces too
}
