// A position as one line of text (tools/wartosci/Zapis.h): what it writes reads back, and the
// benchmark's positions carry the bag's count of their games.

#include "wartosci/Zapis.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr Letter kCapitalL = 0xA3; // Ł in Windows-1250

Zapis Sample()
{
    Zapis position;
    position.board[8][8] = 'K';
    position.board[9][8] = ToBlankForm('O');
    position.board[10][8] = kCapitalL;
    position.rack = {'A', kBlank, kCapitalL};
    position.tilesInBag = 42;
    return position;
}

int TilesOnBoard(const Zapis& position)
{
    int count = 0;
    for (int x = 1; x <= kBoardSize; ++x)
        for (int y = 1; y <= kBoardSize; ++y)
            count += position.board[x][y] != kNoTile ? 1 : 0;
    return count;
}

} // namespace

TEST(ZapisPozycji, ReadsBackTheBoardTheRackAndTheBagsCount)
{
    for (const std::vector<Letter>& rack : {Sample().rack, std::vector<Letter>{}}) {
        Zapis written = Sample();
        written.rack = rack;
        const std::optional<Zapis> read = Zapis::FromText(written.Text());
        ASSERT_TRUE(read) << written.Text();
        EXPECT_EQ(read->board, written.board);
        EXPECT_EQ(read->rack, written.rack);
        EXPECT_EQ(read->tilesInBag, written.tilesInBag);
    }
}

TEST(ZapisPozycji, RefusesALineWithoutAFairCountOfTheBag)
{
    const std::string text = Sample().Text();
    const std::string boardAndRack = text.substr(0, text.rfind(' '));
    EXPECT_FALSE(Zapis::FromText(boardAndRack));
    EXPECT_FALSE(Zapis::FromText(boardAndRack + " "));
    EXPECT_FALSE(Zapis::FromText(boardAndRack + " x"));
    EXPECT_FALSE(Zapis::FromText(boardAndRack + " 4x"));
    EXPECT_FALSE(Zapis::FromText(boardAndRack + " -1"));
    EXPECT_FALSE(Zapis::FromText(boardAndRack + " 101"));
    EXPECT_FALSE(Zapis::FromText(boardAndRack + " 4 2"));
}

// Two players: while the bag holds tiles, the board, two full racks and the bag hold all of them.
TEST(ZapisPozycji, TheBenchmarksPositionsCarryTheBagsCountOfTheirGames)
{
    const std::optional<std::vector<Zapis>> positions = Zapis::ReadFile(PLYTKON_POSITIONS);
    ASSERT_TRUE(positions) << PLYTKON_POSITIONS;
    ASSERT_FALSE(positions->empty());
    for (const Zapis& position : *positions) {
        SCOPED_TRACE(position.Text());
        if (position.tilesInBag > 0)
            EXPECT_EQ(TilesOnBoard(position) + 2 * kRackSize + position.tilesInBag, kTileSetSize);
        else
            EXPECT_LE(TilesOnBoard(position) + static_cast<int>(position.rack.size()), kTileSetSize);
    }
}
