// A game that flows: every copy follows whose turn it is as far as it is told and frames the
// last committed move, a player sees what its laid tiles would score before it lays them, and a
// refusal names who refused, on every copy.

#include "support/Czekanie.h"
#include "support/Sieci.h"
#include "support/Stol.h"

#include "net/Tekst.h"
#include "rules/Zasady.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Cells = std::vector<std::pair<int, int>>;

// Moves rack tiles other than blanks, in entry order, onto the cells: the letters of the move
// are then known, as the game master's are.
void LayLetters(KlientGry& local, const Cells& cells)
{
    std::size_t next = 0;
    for (int k = 1; k <= kRackSize && next < cells.size(); ++k) {
        RackEntry& tile = local.rack[k];
        if (tile.IsInRack() && tile.letter != kBlank) {
            tile.x = cells[next].first;
            tile.y = cells[next].second;
            ++next;
        }
    }
    ASSERT_EQ(next, cells.size()) << "too few letters in the rack";
}

std::vector<Position> AsPositions(const Cells& cells)
{
    std::vector<Position> positions;
    for (const auto& [x, y] : cells)
        positions.push_back({x, y});
    return positions;
}

class Przeplyw : public ::testing::Test {
protected:
    // Jasio hosts, Ola takes seat 2 and Ela seat 3.
    void SetUpTable(Zasady rules = {})
    {
        table = std::make_unique<Stol>(sieci.For({false, 0}), QStringLiteral("Jasio"), 11, rules);
        table->Join(QStringLiteral("Ola"));
        table->Join(QStringLiteral("Ela"));
        table->host().game.OnStart();
        ASSERT_TRUE(WaitUntil([this] { return Seat(3).game.local.TileCount() == kRackSize; }));
    }

    Kopia& Seat(int seat) { return table->AtSeat(seat); }

    // The seat lays its letters on the cells and proposes them.
    void Propose(int seat, const Cells& cells)
    {
        ASSERT_NO_FATAL_FAILURE(LayLetters(Seat(seat).game.local, cells));
        table->Propose(seat);
    }

    bool TurnsMarked(int host, int ola, int ela)
    {
        return WaitUntil([&] {
            return Seat(1).view.turnMarked == host && Seat(2).view.turnMarked == ola && Seat(3).view.turnMarked == ela;
        });
    }

    Sieci sieci;
    std::unique_ptr<Stol> table;
};

TEST_F(Przeplyw, EveryCopyMarksWhoseTurnItIsAsFarAsItIsToldAndTheLastMove)
{
    ASSERT_NO_FATAL_FAILURE(SetUpTable());
    EXPECT_TRUE(TurnsMarked(1, 1, 1)) << "the host's seat opens the game";

    const Cells opening{{7, 8}, {8, 8}};
    ASSERT_NO_FATAL_FAILURE(Propose(1, opening));
    ASSERT_TRUE(table->WaitForTurn(2));
    EXPECT_TRUE(TurnsMarked(2, 2, 2)) << "the seat after a committed move";
    for (const int seat : {1, 2, 3})
        EXPECT_TRUE(WaitUntil([&] { return Seat(seat).view.lastMove == AsPositions(opening); })) << seat;

    Seat(2).game.OnResign();
    ASSERT_TRUE(table->WaitForTurn(3));
    EXPECT_TRUE(TurnsMarked(3, 3, 3)) << "Ola passed: she knows who follows, Ela is told";
    Seat(3).game.OnExchange();
    ASSERT_TRUE(table->WaitForTurn(1));
    EXPECT_TRUE(TurnsMarked(1, 3, 1)) << "Ola is told nothing of Ela's exchange";

    const Cells second{{9, 8}};
    ASSERT_NO_FATAL_FAILURE(Propose(1, second));
    ASSERT_TRUE(table->WaitForTurn(2));
    EXPECT_TRUE(TurnsMarked(2, 2, 2));
    for (const int seat : {1, 2, 3}) {
        EXPECT_TRUE(WaitUntil([&] { return Seat(seat).view.lastMove == AsPositions(second); })) << seat;
        EXPECT_TRUE(Seat(seat).view.ShowsCommitted(7, 8)) << seat;
    }
}

TEST_F(Przeplyw, ARefusalIsLoggedWithTheVotersNameOnEveryCopyAndNamedToTheHostsPlayer)
{
    ASSERT_NO_FATAL_FAILURE(SetUpTable());
    Seat(3).view.answer = [](const QString& text) { return !text.startsWith(QStringLiteral("Gracz Jasio")); };
    ASSERT_NO_FATAL_FAILURE(Propose(1, {{8, 8}, {9, 8}}));
    const QString word = tekst::FromWire(Seat(1).game.Master().plansza.ProposedWords().at(0));
    ASSERT_TRUE(WaitUntil([this] { return Seat(1).game.local.myTurn; }));

    const QString line = QStringLiteral("Ela nie akceptuje: %1").arg(word);
    EXPECT_TRUE(Seat(1).view.Logged(line));
    for (const int seat : {2, 3})
        EXPECT_TRUE(WaitUntil([&] { return Seat(seat).view.Logged(line); })) << seat << ": the host's notice, not its chat";
    EXPECT_TRUE(Seat(1).view.Noticed(QStringLiteral("Ela nie akceptuje słów: %1").arg(word)));
    EXPECT_FALSE(Seat(2).view.Logged(QStringLiteral("Ola nie akceptuje: %1").arg(word))) << "Ola accepted";

    // A client's move refused: it is told as before, and reads who refused in the log.
    Seat(1).game.ReturnPendingTiles();
    Seat(1).game.OnResign();
    ASSERT_TRUE(table->WaitForTurn(2));
    Seat(3).view.answer = [](const QString&) { return false; };
    const auto refusals = [this] { return Seat(2).view.log.filter(QStringLiteral("Ela nie akceptuje: ")).size(); };
    const qsizetype before = refusals();
    ASSERT_NO_FATAL_FAILURE(Propose(2, {{8, 8}, {8, 9}}));
    ASSERT_TRUE(WaitUntil([this] { return Seat(2).view.Noticed(QStringLiteral("Słowa nie zostały zaakceptowane")); }));
    EXPECT_TRUE(WaitUntil([&] { return refusals() == before + 1; }));
}

// The line under the rack against the game master's own evaluation of the same tiles, after an
// opening over a letter premium that the two rule sets count differently.
TEST_F(Przeplyw, ThePointsBeforeLayingAreTheGameMastersByEitherRules)
{
    for (const Zasady rules : {Zasady{}, kZasadyKlasyczne}) {
        SCOPED_TRACE(static_cast<char>(rules.Kind()));
        ASSERT_NO_FATAL_FAILURE(SetUpTable(rules));
        ASSERT_NO_FATAL_FAILURE(Propose(1, {{4, 8}, {5, 8}, {6, 8}, {7, 8}, {8, 8}})); // D8 doubles a letter
        ASSERT_TRUE(table->WaitForTurn(2));
        Rozgrywka& ola = Seat(2).game;
        const Mistrz& master = Seat(1).game.Master();

        QString masters;
        Seat(1).view.answer = [&master, &masters](const QString&) {
            QStringList words;
            for (const std::string& word : master.plansza.ProposedWords())
                words.append(tekst::FromWire(word));
            masters = QStringLiteral("%1: %2 pkt").arg(words.join(QStringLiteral(", ")), QString::number(master.plansza.moveScore));
            return false; // the tiles stay on the board for the next try
        };
        for (const Cells& move : {Cells{{4, 7}, {4, 9}}, Cells{{9, 8}}, Cells{{5, 9}, {6, 9}}, Cells{{8, 9}, {8, 10}, {8, 11}}}) {
            ola.ReturnPendingTiles();
            ASSERT_NO_FATAL_FAILURE(LayLetters(ola.local, move));
            const QString preview = ola.MovePreview();
            masters.clear();
            table->Propose(2);
            ASSERT_TRUE(WaitUntil([&] { return !masters.isEmpty() && ola.local.myTurn; }));
            EXPECT_EQ(preview, masters) << move.size() << " tiles from " << move.front().first << ',' << move.front().second;
        }

        const std::vector<std::pair<Cells, QString>> refused{
            {{}, {}},
            {{{1, 1}, {2, 1}}, QStringLiteral("Słowo musi przylegać do istniejącego")},
            {{{10, 10}, {11, 11}}, QStringLiteral("Płytki muszą leżeć w jednej linii")},
            {{{9, 8}, {11, 8}}, QStringLiteral("Litery muszą tworzyć słowo")},
        };
        for (const auto& [cells, why] : refused) {
            ola.ReturnPendingTiles();
            ASSERT_NO_FATAL_FAILURE(LayLetters(ola.local, cells));
            EXPECT_EQ(ola.MovePreview(), why);
        }
        table.reset();
    }
}

} // namespace
