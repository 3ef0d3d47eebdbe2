// The routing of the game master's words and the dispatcher's checks, with the peers played by the
// test through a network that only records what is sent.

#include "support/Czekanie.h"
#include "support/SiecNagrywajaca.h"
#include "support/WidokTestowy.h"
#include "widok/Prezentacja.h"

#include "protokol/Protokol.h"
#include "net/Rozgrywka.h"

#include <gtest/gtest.h>

#include <QTextStream>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;
using protocol::Frame;
using Sends = std::vector<std::string>;

// Everything a message could change, on the game and on its window.
QString Describe(const Rozgrywka& game, const WidokTestowy& view)
{
    QString text;
    QTextStream out(&text);
    for (int k = 1; k <= kRackSize; ++k) {
        const RackEntry& entry = game.local.rack[k];
        out << entry.letter << ',' << entry.x << ',' << entry.y << ';';
    }
    for (int x = 1; x <= kBoardSize; ++x)
        for (int y = 1; y <= kBoardSize; ++y)
            out << game.local.board[x][y];
    for (const Gracz& player : game.players)
        out << player.name.c_str() << ',' << player.score << ',' << static_cast<int>(player.state) << ';';
    out << game.mySeat << game.GameStarted() << game.GameOver() << game.local.myTurn << game.local.firstMove
        << game.local.exchangeAllowed << '|' << view.log.join('|') << '|' << view.tiles.size() << ','
        << view.questions.size() << ',' << view.notices.size() << ',' << view.closeCount;
    for (int seat = 1; seat <= 4; ++seat)
        out << view.names[seat] << ',' << view.scores[seat] << ';';
    for (const auto& [id, on] : view.enabled)
        out << id << on;
    return text;
}

class Copy : public ::testing::Test {
protected:
    Copy()
    {
        auto network = std::make_unique<SiecNagrywajaca>();
        wire = network.get();
        game = std::make_unique<Rozgrywka>(presentation, std::move(network), [] { return 0u; });
    }

    void Receive(int kind, const std::string& bytes) { game->OnSocketReceive(kind, bytes); }
    void ForgetSends()
    {
        for (const auto& endpoint : wire->endpoints)
            endpoint->sends.clear();
    }

    // A message (without its terminator) that must change nothing at all and send nothing.
    void ExpectIgnored(int kind, const std::string& message)
    {
        const QString before = Describe(*game, view);
        const std::size_t sent = wire->SendCount();
        Receive(kind, message + protocol::kTerminator);
        EXPECT_EQ(Describe(*game, view), before) << "message " << testing::PrintToString(message);
        EXPECT_EQ(wire->SendCount(), sent) << "message " << testing::PrintToString(message);
    }

    WidokTestowy view;
    Prezentacja presentation{view};
    SiecNagrywajaca* wire = nullptr;
    std::unique_ptr<Rozgrywka> game;
};

// A host with Ola in seat 2 and Ela in seat 3.
class HostRouting : public Copy {
protected:
    HostRouting()
    {
        game->StartSession(Rozgrywka::kHost, QStringLiteral("Jasio"), {}, 1234);
        game->OnSocketAccept();
        game->OnSocketAccept();
        Receive(Rozgrywka::socket2, Frame('0', '2', "Ola"));
        Receive(Rozgrywka::socket3, Frame('0', '3', "Ela"));
        ForgetSends();
    }
};

TEST_F(HostRouting, SeatsGetTheirConnectionsInOrderWithTheirReplies)
{
    ASSERT_EQ(wire->endpoints.size(), 2u);
    EXPECT_EQ(wire->endpoints[0]->kind, Rozgrywka::socket2);
    EXPECT_EQ(wire->endpoints[1]->kind, Rozgrywka::socket3);
    EXPECT_EQ(view.log, (QStringList{QStringLiteral("Oczekiwanie na klientów"), QStringLiteral("Połączono klienta 2"),
                                     QStringLiteral("Połączono klienta 3")}));
}

TEST_F(HostRouting, TheMastersWordsReachTakenSeatsOneFrameEachAndSeatOneAtHome)
{
    game->players[1].score = 57;
    for (int seat = 1; seat <= 4; ++seat)
        game->Master().SendScoresTo(seat);
    const Sends scores{Frame('P', '1', "57"), Frame('P', '2', "0"), Frame('P', '3', "0")};
    EXPECT_EQ(wire->SentOn(Rozgrywka::socket2), scores);
    EXPECT_EQ(wire->SentOn(Rozgrywka::socket3), scores);
    EXPECT_EQ(wire->SendCount(), 6u); // nothing for the empty seat 4
    EXPECT_EQ(view.scores[1], QStringLiteral("57"));
}

TEST_F(HostRouting, SeatZeroOnTheHostIsItsOwnGameMaster)
{
    game->OnStart();
    EXPECT_EQ(game->local.TileCount(), kRackSize);
    ForgetSends();
    game->OnResign();
    EXPECT_EQ(wire->SentOn(Rozgrywka::socket2), (Sends{Frame('U', '0', " "), Frame('*', '0', " ")}));
    EXPECT_EQ(game->Master().currentSeat, 2);
    EXPECT_EQ(game->local.firstMove, 0);
}

TEST_F(HostRouting, AClientsChatCountsOnlyUnderItsOwnSeatAndGoesToTheOthers)
{
    Receive(Rozgrywka::socket2, Frame('1', '2', "hej"));
    EXPECT_EQ(view.log.back(), QStringLiteral("< Ola > hej"));
    EXPECT_EQ(wire->SentOn(Rozgrywka::socket3), (Sends{Frame('1', '2', "hej")}));
    EXPECT_EQ(wire->SentOn(Rozgrywka::socket2), Sends{});

    ExpectIgnored(Rozgrywka::socket2, "13hej");
    ExpectIgnored(Rozgrywka::socket3, "11hej");
    ExpectIgnored(Rozgrywka::socket2, "03Zosia");
}

TEST_F(HostRouting, MessagesForAPlayerOrWithoutASeatDigitChangeNothingAtTheHost)
{
    for (const std::string& message : {"U2 "s, "L2A"s, "W2A\x08\x08"s, "K2\nKOT"s, "P2" "5"s, "Q2 "s, "V2 "s, "m"s,
                                      "xxx"s, "rrr"s})
        ExpectIgnored(Rozgrywka::socket2, message);
}

TEST_F(HostRouting, AMasterMessageShorterThanItsLayoutIsIgnored)
{
    game->OnStart();
    game->OnResign();
    ASSERT_EQ(game->Master().currentSeat, 2);
    Receive(Rozgrywka::socket2, Frame('G', '2', ""));
    EXPECT_EQ(game->Master().currentSeat, 2);
    Receive(Rozgrywka::socket2, Frame('G', '2', " "));
    EXPECT_EQ(game->Master().currentSeat, 3);
}

// A client seated in seat 3, knowing the names of seats 1 and 2.
class ClientRouting : public Copy {
protected:
    ClientRouting()
    {
        game->StartSession(Rozgrywka::kClient, QStringLiteral("Ela"), QStringLiteral("localhost"), 1234);
        game->OnSocketConnect();
    }

    void TakeSeatThree()
    {
        Receive(Rozgrywka::socket2, protocol::SeatReply(3));
        Receive(Rozgrywka::socket2, Frame('0', '1', "Jasio") + Frame('0', '2', "Ola"));
        ForgetSends();
    }
};

TEST_F(ClientRouting, EverythingGoesToSeatZeroOnceTheClientIsSeated)
{
    game->OnSendChat(QStringLiteral("za wcześnie"));
    EXPECT_EQ(wire->SendCount(), 0u);
    Receive(Rozgrywka::socket2, protocol::SeatReply(3));
    EXPECT_EQ(wire->SentOn(Rozgrywka::socket2), (Sends{Frame('0', '3', "Ela"), Frame('H', '3', "KO")}));
    // Offered the seat, not yet let in: the host may still ask its player and send us away.
    EXPECT_FALSE(view.Logged(QStringLiteral("Dostałem numer 3")));
    Receive(Rozgrywka::socket2, Frame('0', '1', "Jasio"));
    EXPECT_TRUE(view.Logged(QStringLiteral("Dostałem numer 3")));
    game->OnSendChat(QStringLiteral("hej"));
    EXPECT_EQ(wire->SentOn(Rozgrywka::socket2).back(), Frame('1', '3', "hej"));
    EXPECT_EQ(view.log.back(), QStringLiteral("< Ela > hej"));
}

// Seat 2 waits a moment before it names itself, on a timer: what arrives meanwhile is handled,
// and what its player says meanwhile follows the name.
TEST_F(ClientRouting, SeatTwosPauseBeforeItsNameLeavesTheEventLoopRunning)
{
    Receive(Rozgrywka::socket2, protocol::SeatReply(2) + Frame('1', '1', "witaj"));
    EXPECT_TRUE(view.log.back().endsWith(QStringLiteral("witaj")));
    EXPECT_EQ(wire->SendCount(), 0u);
    game->OnSendChat(QStringLiteral("hej"));
    ASSERT_TRUE(WaitUntil([this] { return wire->SendCount() == 3; }));
    EXPECT_EQ(wire->SentOn(Rozgrywka::socket2),
              (Sends{Frame('0', '2', "Ela"), Frame('H', '2', "KO"), Frame('1', '2', "hej")}));
}

TEST_F(ClientRouting, AScoreNoGameCanReachIsIgnoredWithALine)
{
    TakeSeatThree();
    Receive(Rozgrywka::socket2, Frame('P', '2', "57") + Frame('P', '2', "-2147483648") + Frame('P', '2', "2147483647"));
    EXPECT_EQ(game->players[2].score, 57);
    EXPECT_EQ(view.scores[2], QStringLiteral("57"));
    EXPECT_TRUE(view.Logged(QStringLiteral("Pominięto wynik spoza zakresu: -2147483648")));
    EXPECT_TRUE(view.Logged(QStringLiteral("Pominięto wynik spoza zakresu: 2147483647")));
    Receive(Rozgrywka::socket2, Frame('P', '2', "100000"));
    EXPECT_EQ(view.scores[2], QStringLiteral("100000"));
}

TEST_F(ClientRouting, TheHostsMessagesActOnTheClient)
{
    TakeSeatThree();
    view.answer = [](const QString&) { return false; };
    Receive(Rozgrywka::socket2, Frame('W', '0', "\xBF\x08\x08") + Frame('P', '2', "57") + Frame('K', '2', "\nKOT\nOKO") +
                                    Frame('L', '0', " ") + Frame('U', '0', " "));
    EXPECT_TRUE(view.ShowsCommitted(8, 8));
    EXPECT_EQ(game->local.board[8][8], 1);
    EXPECT_EQ(game->players[2].score, 57);
    EXPECT_EQ(view.scores[2], QStringLiteral("57"));
    ASSERT_EQ(view.questions.size(), 1u);
    EXPECT_EQ(view.questions[0].text, QStringLiteral("Gracz Ola ułożył: \nKOT\nOKO\nAkceptujesz?"));
    EXPECT_EQ(game->local.rack[1].letter, kBlank);
    EXPECT_TRUE(view.Logged(QStringLiteral("Twoja kolej")));
    EXPECT_EQ(wire->SentOn(Rozgrywka::socket2),
              (Sends{Frame('D', '3', " "), Frame('Y', '3', " ")}));
}

TEST_F(ClientRouting, AHostIsTrustedNoMoreThanAClient)
{
    TakeSeatThree();
    const std::string hostile[] = {
        // committed tiles off the board or not a letter
        "W0A\x00\x08"s, "W0A\x10\x08"s, "W0A\x08\x00"s, "W0A\x08\x10"s, "W0q\x08\x08"s,
        // a dealt tile that is no tile
        "L0q"s, "L01"s, "L0\x00"s,
        // seat digits that pick no player's record
        "K0\nKOT"s, "K5\nKOT"s, "P0" "12"s, "P9" "12"s, "10hej"s, "17hej"s, "00Ala"s, "05Ala"s,
        // a score that is not a number
        "P2" "1x"s, "P2" "-"s,
        // cut short
        "L0"s, "W0A\x08"s, "P2"s, "U0"s, "K"s,
        // the game master's messages
        "G0 "s, "A0 "s, "?0 "s, "Y0 "s, "S0\x01" "A\x08\x08"s,
        // a second seat
        "m"s, "o"s,
    };
    for (const std::string& message : hostile)
        ExpectIgnored(Rozgrywka::socket2, message);
}

TEST_F(ClientRouting, ATileForAFullRackChangesNothing)
{
    TakeSeatThree();
    for (int k = 1; k <= kRackSize; ++k)
        Receive(Rozgrywka::socket2, Frame('L', '0', "A"));
    ASSERT_EQ(game->local.TileCount(), kRackSize);
    ExpectIgnored(Rozgrywka::socket2, "L0B");
}

} // namespace

// The summary lists each seat as its player named itself, whatever the name holds.
TEST_F(ClientRouting, FinalScoresShowNamesAsTyped)
{
    TakeSeatThree();
    Receive(Rozgrywka::socket2, Frame('0', '1', "Ala%1") + Frame('0', '2', "%2") + Frame('P', '1', "12"));
    Receive(Rozgrywka::socket2, Frame('Q', '0', " "));
    ASSERT_FALSE(view.notices.empty());
    EXPECT_EQ(view.notices.back().text, QStringLiteral("Koniec Gry.\nAla%1 12\n%2 0\nEla 0\nWygrywa: Ala%1 (12)\n"));
    EXPECT_TRUE(view.Closed());
}
