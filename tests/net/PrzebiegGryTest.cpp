// Players follow the game: every copy logs each accepted move with its words and points, the
// host alone logs the start, whose turn it is, passes and exchanges, and every copy counts the
// tiles it has not seen.

#include "support/Czekanie.h"
#include "support/Sieci.h"
#include "support/Stol.h"

#include "net/Tekst.h"

#include <gtest/gtest.h>

namespace {

const QString kHost = QStringLiteral("Jasio");
const QString kClient = QStringLiteral("Ola");

TEST(PrzebiegGry, MovesPassesAndExchangesAreLoggedAndUnseenTilesCounted)
{
    Sieci sieci;
    Stol table(sieci.For({false, 0}), kHost, 5);
    Kopia& client = table.Join(kClient);
    Kopia& host = table.host();
    host.game.OnStart();
    ASSERT_TRUE(WaitUntil([&client] { return client.game.local.TileCount() == kRackSize; }));
    EXPECT_EQ(host.view.unseen.text, QStringLiteral("Niewidziane płytki: 93 (w worku: 86)"));
    EXPECT_EQ(client.view.unseen.text, QStringLiteral("Niewidziane płytki: 93"));

    table.LayTiles(1, {{8, 8}, {9, 8}});
    table.Propose(1);
    ASSERT_TRUE(table.WaitForTurn(2));
    const auto& board = host.game.Master().plansza.masterBoard;
    const QString word = tekst::FromWire(std::string{static_cast<char>(board[8][8]), static_cast<char>(board[9][8])});
    const QString moveLine = QStringLiteral("%1: %2 (+%3)").arg(kHost, word).arg(host.game.players[1].score);
    ASSERT_TRUE(WaitUntil([&] { return client.view.Logged(moveLine); }));
    EXPECT_TRUE(host.view.Logged(moveLine));
    // Two tiles on the board, seven on the rack: 91 unseen; the bag gave the host two more.
    EXPECT_EQ(host.view.unseen.text, QStringLiteral("Niewidziane płytki: 91 (w worku: 84)"));
    EXPECT_EQ(client.view.unseen.text, QStringLiteral("Niewidziane płytki: 91"));

    client.game.OnExchange();
    ASSERT_TRUE(table.WaitForTurn(1));
    host.game.OnResign();
    ASSERT_TRUE(table.WaitForTurn(2));
    const QStringList hostOnly{QStringLiteral("Gra rozpoczęta"), QStringLiteral("Zasady: programu"), QStringLiteral("Kolej: Jasio"),
                               moveLine, QStringLiteral("Kolej: Ola"), QStringLiteral("Ola wymienia płytki"),
                               QStringLiteral("Kolej: Jasio"), QStringLiteral("Jasio pasuje"), QStringLiteral("Kolej: Ola")};
    QStringList shown;
    for (const QString& line : host.view.log)
        if (hostOnly.contains(line))
            shown.append(line);
    EXPECT_EQ(shown, hostOnly);
    for (const QString& line : {QStringLiteral("Gra rozpoczęta"), QStringLiteral("Zasady: programu"),
                                QStringLiteral("Ola wymienia płytki"), QStringLiteral("Jasio pasuje")})
        EXPECT_FALSE(client.view.Logged(line)) << line.toStdString();
    // Whose turn it is our client hears from the host's notices, as the host's own log says it.
    EXPECT_TRUE(WaitUntil([&client] { return client.view.Logged(QStringLiteral("Kolej: Jasio")); }));
    EXPECT_TRUE(client.view.Logged(QStringLiteral("Kolej: Ola")));
}

} // namespace
