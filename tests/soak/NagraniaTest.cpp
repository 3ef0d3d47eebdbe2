// A whole scripted game over loopback TCP, recorded by the host and by each client in games'
// files of their own: every move reads back from each file with its tiles, words, points and
// total as the host's game master committed it; the host knows every rack, a client only its own.

#include "GraczSkryptowy.h"

#include "support/Czekanie.h"
#include "support/Sieci.h"
#include "support/Stol.h"
#include "support/WypisZdarzenia.h"

#include "dziennik/Archiwum.h"
#include "dziennik/Baza.h"

#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using Rodzaj = Zdarzenie::Rodzaj;

const QString kNames[] = {{}, QStringLiteral("Gospodarz"), QStringLiteral("Ola"), QStringLiteral("Łucja")};
constexpr int kPlayers = 3;

// The one game a copy's file holds, and which copy recorded it.
struct Nagranie {
    std::vector<Zdarzenie> events;
    QString recordedBy;
    int ownSeat = 0;
};

Nagranie Read(const QString& file)
{
    Baza games(file);
    EXPECT_TRUE(games.Dziala()) << file.toStdString();
    QSqlQuery query(games.Polaczenie());
    EXPECT_TRUE(query.exec(QStringLiteral("SELECT id, recorded_by, own_seat FROM games")));
    EXPECT_TRUE(query.next()) << "no game in " << file.toStdString();
    Nagranie recorded{Archiwum(games).Zdarzenia(query.value(0).toLongLong()), query.value(1).toString(),
                      query.value(2).toInt()};
    EXPECT_FALSE(query.next()) << "more than one game in " << file.toStdString();
    return recorded;
}

std::vector<Zdarzenie> OfKinds(const std::vector<Zdarzenie>& events, std::initializer_list<Rodzaj> kinds)
{
    std::vector<Zdarzenie> chosen;
    std::copy_if(events.begin(), events.end(), std::back_inserter(chosen), [&](const Zdarzenie& event) {
        return std::find(kinds.begin(), kinds.end(), event.rodzaj) != kinds.end();
    });
    return chosen;
}

std::vector<Letter> Sorted(std::vector<Letter> letters)
{
    std::sort(letters.begin(), letters.end());
    return letters;
}

} // namespace

TEST(Nagrania, TheHostAndEveryClientRecordTheGameEachWithTheRacksItKnew)
{
    QTemporaryDir folder;
    Sieci sieci;
    Stol table(sieci.For({false, 0}), kNames[1], 29U, {}, folder.path());
    for (int seat = 2; seat <= kPlayers; ++seat)
        table.Join(kNames[seat]);
    std::vector<std::unique_ptr<GraczSkryptowy>> players(kPlayers + 1);
    for (int seat = 1; seat <= kPlayers; ++seat)
        players[seat] = std::make_unique<GraczSkryptowy>(table.AtSeat(seat), 290U + seat, 5);
    table.host().game.OnStart();
    const bool ended = WaitUntil(
        [&] {
            for (int seat = 1; seat <= kPlayers; ++seat)
                if (players[seat]->HasTurn()) {
                    players[seat]->Play();
                    break;
                }
            return table.AllClosed();
        },
        std::chrono::minutes(2));
    ASSERT_TRUE(ended) << "the game did not end";

    const Nagranie host = Read(table.Journal(1));
    EXPECT_EQ(host.recordedBy, QStringLiteral("host"));
    const std::vector<Zdarzenie> turns = OfKinds(host.events, {Rodzaj::Ruch, Rodzaj::Wymiana, Rodzaj::Pas});
    ASSERT_GT(OfKinds(turns, {Rodzaj::Ruch}).size(), 5U);
    for (const Zdarzenie& turn : turns)
        EXPECT_TRUE(turn.rackBefore) << ::testing::PrintToString(turn);
    const std::vector<Zdarzenie> ends = OfKinds(host.events, {Rodzaj::Koniec});
    ASSERT_EQ(ends.size(), 1U);
    for (int seat = 1; seat <= kPlayers; ++seat)
        EXPECT_EQ(ends[0].seats[seat].score, table.host().game.players[seat].score);

    for (int copy = 2; copy <= kPlayers; ++copy) {
        const Nagranie client = Read(table.Journal(copy));
        EXPECT_EQ(client.recordedBy, QStringLiteral("client"));
        const int own = client.ownSeat;
        EXPECT_EQ(table.AtSeat(own).game.mySeat, own);
        // Every move as the host committed it, the rack the client's own alone.
        const std::vector<Zdarzenie> hostMoves = OfKinds(host.events, {Rodzaj::Ruch});
        const std::vector<Zdarzenie> clientMoves = OfKinds(client.events, {Rodzaj::Ruch});
        ASSERT_EQ(clientMoves.size(), hostMoves.size());
        for (std::size_t i = 0; i < hostMoves.size(); ++i) {
            Zdarzenie expected = hostMoves[i];
            Zdarzenie told = clientMoves[i];
            EXPECT_EQ(told.rackBefore.has_value(), expected.seat == own) << ::testing::PrintToString(told);
            if (told.rackBefore && expected.rackBefore) {
                EXPECT_EQ(Sorted(*told.rackBefore), Sorted(*expected.rackBefore));
            }
            expected.rackBefore = told.rackBefore = std::nullopt;
            EXPECT_EQ(told, expected);
        }
        // Its own exchanges and passes, with its rack; the others' it was never told of.
        const std::vector<Zdarzenie> hostOwn = OfKinds(host.events, {Rodzaj::Wymiana, Rodzaj::Pas});
        std::vector<Zdarzenie> expected;
        std::copy_if(hostOwn.begin(), hostOwn.end(), std::back_inserter(expected),
                     [own](const Zdarzenie& event) { return event.seat == own; });
        const std::vector<Zdarzenie> clientOwn = OfKinds(client.events, {Rodzaj::Wymiana, Rodzaj::Pas});
        ASSERT_EQ(clientOwn.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(clientOwn[i].rodzaj, expected[i].rodzaj);
            ASSERT_TRUE(clientOwn[i].rackBefore);
            EXPECT_EQ(Sorted(*clientOwn[i].rackBefore), Sorted(*expected[i].rackBefore));
        }
        const std::vector<Zdarzenie> clientEnds = OfKinds(client.events, {Rodzaj::Koniec});
        ASSERT_EQ(clientEnds.size(), 1U);
        for (int seat = 1; seat <= kPlayers; ++seat)
            EXPECT_EQ(clientEnds[0].seats[seat].score, ends[0].seats[seat].score);
    }
}
