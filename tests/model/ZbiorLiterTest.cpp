#include "model/ZbiorLiter.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <vector>

namespace {

// Hands out the given raw values in turn.
ZbiorLiter::RandomSource Values(std::deque<unsigned int> values)
{
    return [values]() mutable {
        const unsigned int value = values.front();
        values.pop_front();
        return value;
    };
}

ZbiorLiter BagOf(const std::string& letters, ZbiorLiter::RandomSource random)
{
    ZbiorLiter bag(std::move(random));
    for (const char letter : letters)
        bag.AddLetter(static_cast<Letter>(letter));
    return bag;
}

} // namespace

TEST(ZbiorLiter, EmptyBagDrawsNothing)
{
    ZbiorLiter bag(Values({}));
    EXPECT_EQ(bag.CountLetters(), 0);
    EXPECT_EQ(bag.DrawLetter(), kNoTile);
    EXPECT_EQ(bag.CountLetters(), 0);
}

TEST(ZbiorLiter, DrawTakesTheRandomValueModuloTheCountFromTheHead)
{
    // The list runs C, B, A: the newest tile is position 0.
    ZbiorLiter bag = BagOf("ABC", Values({3, 5, 7}));
    EXPECT_EQ(bag.DrawLetter(), 'C'); // 3 % 3 = 0
    EXPECT_EQ(bag.DrawLetter(), 'A'); // 5 % 2 = 1 of B, A
    EXPECT_EQ(bag.DrawLetter(), 'B'); // the last tile, whatever the value
    EXPECT_EQ(bag.DrawLetter(), kNoTile);
}

TEST(ZbiorLiter, SameValuesFromTheSameBagGiveTheSameDeal)
{
    const std::deque<unsigned int> values = {12345, 12345, 12345, 12345, 12345, 12345, 12345};
    ZbiorLiter first(Values(values));
    ZbiorLiter second(Values(values));
    for (const Letter tile : TileSet()) {
        first.AddLetter(tile);
        second.AddLetter(tile);
    }
    EXPECT_EQ(first.CountLetters(), kTileSetSize);
    EXPECT_EQ(first.Tiles().front(), 'Z');

    std::vector<Letter> firstDeal;
    std::vector<Letter> secondDeal;
    for (int i = 0; i < 7; ++i) {
        firstDeal.push_back(first.DrawLetter());
        secondDeal.push_back(second.DrawLetter());
    }
    EXPECT_EQ(firstDeal, secondDeal);
    // 12345 % 100 = 45: position 45 from the head is the 55th tile added.
    EXPECT_EQ(firstDeal.front(), TileSet()[kTileSetSize - 1 - 45]);
    EXPECT_EQ(first.Tiles(), second.Tiles());
    EXPECT_EQ(first.CountLetters(), kTileSetSize - 7);
}

TEST(ZbiorLiter, DefaultSourceDrawsEveryTileExactlyOnce)
{
    ZbiorLiter bag;
    for (const Letter tile : TileSet())
        bag.AddLetter(tile);
    std::multiset<Letter> drawn;
    for (Letter tile = bag.DrawLetter(); tile != kNoTile; tile = bag.DrawLetter())
        drawn.insert(tile);
    EXPECT_EQ(drawn, std::multiset<Letter>(TileSet().begin(), TileSet().end()));
}

// Two games dealt in the same second, and one bag's draws in a row, as after an exchange: each
// deal on its own, never one clock reading repeated.
TEST(ZbiorLiter, BagsWithoutASourceDealIndependentlyOfTheClock)
{
    std::vector<std::vector<Letter>> deals;
    for (int game = 0; game < 2; ++game) {
        ZbiorLiter bag;
        for (const Letter tile : TileSet())
            bag.AddLetter(tile);
        std::vector<Letter> deal;
        for (int draw = 0; draw < 21; ++draw)
            deal.push_back(bag.DrawLetter());
        deals.push_back(deal);
    }
    EXPECT_NE(deals[0], deals[1]);

    const ZbiorLiter::RandomSource source = ZbiorLiter::SeededOnce();
    std::set<unsigned int> values;
    for (int draw = 0; draw < 7; ++draw)
        values.insert(source());
    EXPECT_GT(values.size(), 1u);
}

TEST(ZbiorLiter, RemoveTakesOnlyTheOccurrenceNearestTheHead)
{
    ZbiorLiter bag = BagOf("AB A", Values({}));
    bag.RemoveLetter('A');
    EXPECT_EQ(std::vector<Letter>(bag.Tiles().begin(), bag.Tiles().end()),
              (std::vector<Letter>{' ', 'B', 'A'}));
    EXPECT_EQ(bag.ContainsLetter('A'), 1);
    EXPECT_EQ(bag.ContainsLetter(kBlank), 1);
    bag.RemoveLetter('Z'); // absent: nothing changes
    EXPECT_EQ(bag.CountLetters(), 3);
    EXPECT_EQ(bag.ContainsLetter('Z'), 0);
}
