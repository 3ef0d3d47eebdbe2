// Spectators over real loopback TCP: what each one is sent, from the lobby or joining halfway,
// against the rule that no rack, proposal or exchange reaches it; the players' bytes with and
// without spectators; the spectators' chat; the limit of eight; watching turned off.

#include "GospodarzZGraczem.h"
#include "SurowyKlient.h"

#include "support/Czekanie.h"
#include "support/Sieci.h"
#include "support/Stol.h"

#include "protokol/Kodek.h"
#include "protokol/Protokol.h"
#include "net/Kibice.h"
#include "net/SiecTcp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ranges>
#include <set>
#include <string>
#include <vector>

namespace {

using protocol::Frame;

const std::string kWatchAnswer = "H0I";

// A raw spectator: it declares itself at once, before it has read its seating reply.
std::unique_ptr<SurowyKlient> Spectator(quint16 port, const std::string& name)
{
    auto spectator = std::make_unique<SurowyKlient>(port);
    spectator->Send(Frame('I', '0', name));
    return spectator;
}

std::unique_ptr<SurowyKlient> Watching(quint16 port, const std::string& name)
{
    auto spectator = Spectator(port, name);
    EXPECT_TRUE(spectator->WaitFor(kWatchAnswer));
    return spectator;
}

// Every message after the seating reply is one a spectator may see: never a dealt tile, a vote,
// a refusal or acceptance of its own, a turn of its own, an exchange's tiles, a move's tiles
// before its vote.
void ExpectOnlyWhatEveryoneSees(SurowyKlient& spectator)
{
    static const std::set<char> kAllowed{'H', '0', 'Z', 'W', 'P', 'N', 'O', '1', 'Q'};
    const std::vector<std::string>& received = spectator.Received();
    ASSERT_FALSE(received.empty());
    const std::set<std::string> replies{"m", "n", "o", "rrr", "xxx"};
    std::size_t first = replies.contains(received.front()) ? 1 : 0;
    ASSERT_LT(first, received.size());
    EXPECT_EQ(received[first], kWatchAnswer);
    for (std::size_t i = first; i < received.size(); ++i)
        EXPECT_TRUE(kAllowed.contains(received[i][0])) << "message " << i << ": " << received[i];
}

std::size_t CountOf(SurowyKlient& peer, const std::string& message)
{
    const auto& all = peer.Received();
    return static_cast<std::size_t>(std::count(all.begin(), all.end(), message));
}

TEST(Kibice, WatchFromTheLobbyAndHalfwayAndNeverSeeARackOrAProposal)
{
    Sieci sieci;
    Stol table(sieci.For({false, 0}), QStringLiteral("Jasio"), 5);
    Kopia& host = table.host();
    const quint16 port = host.game.network->ListeningPort();

    auto zosia = Watching(port, "Zosia");
    EXPECT_TRUE(host.view.Logged(QStringLiteral("Kibic Zosia ogląda grę")));
    EXPECT_EQ(zosia->Received().front(), "m"); // the seating reply every connection gets, then no seat
    Kopia& ola = table.Join(QStringLiteral("Ola"));
    EXPECT_EQ(ola.game.mySeat, 2); // the seat the spectator was given at first is the player's
    ASSERT_TRUE(zosia->WaitFor("02Ola"));

    host.game.OnStart();
    ASSERT_TRUE(zosia->WaitFor("N1 "));
    table.LayTiles(1, {{8, 8}, {9, 8}});
    table.Propose(1);
    ASSERT_TRUE(table.WaitForTurn(2));
    ASSERT_TRUE(zosia->WaitFor("N2 "));
    EXPECT_EQ(zosia->Count("W0"), 2u);
    EXPECT_EQ(zosia->Count("P1"), 2u); // the lobby's 0, then the move's total

    auto bartek = Watching(port, "Bartek");
    EXPECT_EQ(bartek->Received().front(), "rrr"); // refused a seat, then let watch
    ASSERT_TRUE(bartek->WaitFor("N2 "));
    EXPECT_EQ(bartek->Count("01Jasio"), 1u);
    EXPECT_EQ(bartek->Count("02Ola"), 1u);
    EXPECT_EQ(bartek->Count("W0"), 2u);
    EXPECT_EQ(bartek->Count("P1"), 1u);

    ola.game.OnExchange();
    ASSERT_TRUE(table.WaitForTurn(1));
    ASSERT_TRUE(bartek->WaitFor("O1Ola wymienia p"));
    for (const int seat : {1, 2, 1, 2}) {
        ASSERT_TRUE(table.WaitForTurn(seat));
        table.AtSeat(seat).game.OnResign();
    }
    for (SurowyKlient* spectator : {zosia.get(), bartek.get()}) {
        ASSERT_TRUE(spectator->WaitFor("Q0 "));
        ExpectOnlyWhatEveryoneSees(*spectator);
        EXPECT_EQ(spectator->Count("O1Jasio pasuje"), 2u);
    }
    EXPECT_GE(zosia->Count("O1Jasio: "), 1u); // the move with its words and points
}

// Our own copy as "Kibic": the board, the scores, the turn and the log as the host shows them,
// and never a tile on its rack.
TEST(Kibice, OurSpectatorsCopyShowsTheGameWithoutARack)
{
    Sieci sieci;
    Stol table(sieci.For({false, 0}), QStringLiteral("Jasio"), 5);
    Kopia& host = table.host();
    Kopia& ola = table.Join(QStringLiteral("Ola"));
    host.game.OnStart();
    table.LayTiles(1, {{8, 8}, {9, 8}});
    table.Propose(1);
    ASSERT_TRUE(table.WaitForTurn(2));

    Kopia zosia(std::make_unique<SiecTcp>(), {});
    zosia.game.StartSession(Rozgrywka::kSpectator, QStringLiteral("Zosia"), QStringLiteral("127.0.0.1"),
                            host.game.network->ListeningPort());
    ASSERT_TRUE(WaitUntil([&zosia] { return zosia.view.turnMarked == 2; }));
    EXPECT_TRUE(zosia.view.Logged(QStringLiteral("Oglądasz grę jako kibic")));
    EXPECT_EQ(zosia.view.names[1], QStringLiteral("Jasio"));
    EXPECT_EQ(zosia.view.names[2], QStringLiteral("Ola"));
    EXPECT_TRUE(zosia.view.ShowsCommitted(8, 8));
    EXPECT_TRUE(zosia.view.ShowsCommitted(9, 8));
    EXPECT_EQ(zosia.view.scores[1], host.view.scores[1]);
    EXPECT_EQ(zosia.game.local.TileCount(), 0);
    EXPECT_FALSE(zosia.game.HasConnection()); // leaving ends nothing for the players
    EXPECT_EQ(host.game.players[2].name, "Ola");

    ola.game.OnResign();
    ASSERT_TRUE(WaitUntil([&zosia] { return zosia.view.Logged(QStringLiteral("Ola pasuje")); }));
    EXPECT_EQ(zosia.view.turnMarked, 1);
    auto bartek = Watching(host.game.network->ListeningPort(), "Bartek");
    zosia.game.OnSendChat(QStringLiteral("brawo"));
    ASSERT_TRUE(bartek->WaitFor("10Zosia (kibic): brawo"));
    host.game.OnSendChat(QStringLiteral("dziękuję")); // after the spectator's line, at every copy
    ASSERT_TRUE(WaitUntil([&ola] { return ola.view.log.join(' ').contains(QStringLiteral("dziękuję")); }));
    EXPECT_FALSE(ola.view.log.join(' ').contains(QStringLiteral("brawo")));
    EXPECT_TRUE(zosia.view.log.join(' ').contains(QStringLiteral("brawo")));
}

// Joining while a move is put to the vote: its tiles come only once it is accepted.
TEST(Kibice, ASpectatorWhoComesDuringAVoteSeesTheMoveOnlyOnceItIsAccepted)
{
    GospodarzZGraczem table;
    Kopia& host = table.host;
    host.game.OnStart();
    LayTiles(host.game.local, {{8, 8}, {9, 8}});
    host.game.AcceptPlacement("");
    ASSERT_TRUE(table.ala->WaitFor("K1"));
    auto zosia = Watching(table.port, "Zosia");
    host.game.OnSendChat(QStringLiteral("głosuj")); // after the spectator's restore
    ASSERT_TRUE(zosia->WaitFor("11g"));
    EXPECT_EQ(zosia->Count("W0"), 0u);
    EXPECT_EQ(zosia->Count("N1 "), 1u);
    table.ala->Send(Frame('A', '2', " "));
    ASSERT_TRUE(zosia->WaitFor("N2 "));
    EXPECT_EQ(zosia->Count("W0"), 2u);
    ExpectOnlyWhatEveryoneSees(*zosia);
}

// A seat that waits for its lost player is offered to every connection that knocks; a spectator
// that is offered it watches instead, and the seat still waits for its player.
TEST(Kibice, ASpectatorNeverTakesAWaitingSeat)
{
    GospodarzZGraczem table;
    Kopia& host = table.host;
    host.view.answer = [](const QString&) { return true; }; // the seat is kept
    host.game.OnStart();
    ASSERT_TRUE(table.ala->WaitFor("L0", kRackSize));
    table.ala->Close();
    ASSERT_TRUE(WaitUntil([&host] { return host.game.players[2].state == SeatState::Vacant; }));

    auto zosia = Watching(table.port, "Zosia");
    EXPECT_EQ(zosia->Received().front(), "m"); // offered the waiting seat, as every newcomer is
    EXPECT_EQ(host.game.players[2].state, SeatState::Vacant);
    EXPECT_EQ(host.game.players[2].name, "Ala");

    SurowyKlient back(table.port);
    ASSERT_TRUE(back.WaitFor("m"));
    back.Send(Frame('0', '2', "Ala"));
    ASSERT_TRUE(WaitUntil([&host] { return host.game.players[2].state == SeatState::Named; }));
    ASSERT_TRUE(zosia->WaitFor("O1Gracz Ala wr"));
    ExpectOnlyWhatEveryoneSees(*zosia);
}

// A script of a whole game against a raw player, as a foreign program sees it.
std::vector<std::string> PlayersBytes(bool watched)
{
    Kopia host(std::make_unique<SiecTcp>(), [] { return 0u; });
    host.game.StartSession(Rozgrywka::kHost, QStringLiteral("Jasio"), {}, 0);
    const quint16 port = host.game.network->ListeningPort();
    std::vector<std::unique_ptr<SurowyKlient>> spectators;
    if (watched)
        spectators.push_back(Watching(port, "Zosia"));
    SurowyKlient ala(port);
    EXPECT_TRUE(ala.WaitFor("m"));
    ala.Send(Frame('0', '2', "Ala"));
    EXPECT_TRUE(ala.WaitFor("01Jasio"));
    EXPECT_TRUE(WaitUntil([&host] { return host.view.names[2] == QStringLiteral("Ala"); }));
    host.game.OnStart();
    EXPECT_TRUE(ala.WaitFor("L0", kRackSize));
    if (watched)
        spectators.push_back(Watching(port, "Bartek"));
    LayTiles(host.game.local, {{8, 8}, {9, 8}});
    host.game.AcceptPlacement("");
    EXPECT_TRUE(ala.WaitFor("K1"));
    ala.Send(Frame('A', '2', " "));
    EXPECT_TRUE(ala.WaitFor("U0"));
    ala.Send(Frame('1', '2', "dobry ruch"));
    ala.Send(Frame('G', '2', " "));
    EXPECT_TRUE(WaitUntil([&host] { return host.game.local.myTurn; }));
    host.game.OnResign();
    EXPECT_TRUE(ala.WaitFor("U0", 2));
    const std::string rack = ala.Dealt();
    ala.Send(Frame('F', '2', protocol::EncodeExchange({rack.begin(), rack.end()})));
    EXPECT_TRUE(WaitUntil([&host] { return host.game.local.myTurn; }));
    host.game.OnSendChat(QStringLiteral("pas"));
    host.game.OnResign();
    EXPECT_TRUE(ala.WaitFor("U0", 3));
    for (auto& spectator : spectators) {
        EXPECT_TRUE(spectator->WaitFor("N2 ", 3 - (spectator == spectators.back() ? 1 : 0)));
        ExpectOnlyWhatEveryoneSees(*spectator);
    }
    return ala.Received();
}

TEST(Kibice, ThePlayersBytesAreTheSameWithAndWithoutSpectators)
{
    const std::vector<std::string> alone = PlayersBytes(false);
    ASSERT_GT(alone.size(), 20u);
    EXPECT_EQ(PlayersBytes(true), alone);
}

TEST(Kibice, ASpectatorsChatReachesOnlyTheOtherSpectatorsUnlessTheHostAllowsIt)
{
    GospodarzZGraczem table;
    Kopia& host = table.host;
    SurowyKlient& ala = *table.ala;
    const quint16 port = table.port;
    auto zosia = Watching(port, "Zosia");
    auto bartek = Watching(port, "Bartek");

    zosia->Send(Frame('1', '0', "kto wygra?"));
    ASSERT_TRUE(bartek->WaitFor("10Zosia (kibic): kto wygra?"));
    host.game.OnSendChat(QStringLiteral("witam")); // after the spectator's line on every connection
    ASSERT_TRUE(ala.WaitFor("11witam"));
    ASSERT_TRUE(zosia->WaitFor("11witam"));
    EXPECT_EQ(CountOf(*zosia, "10Zosia (kibic): kto wygra?"), 0u); // not echoed to its author
    for (const std::string& message : ala.Received())
        EXPECT_EQ(message.find("kibic"), std::string::npos) << message;
    EXPECT_FALSE(host.view.Logged(QStringLiteral("Zosia (kibic): kto wygra?")));

    ala.Send(Frame('1', '2', "cześć")); // the players' chat is the spectators' too
    ASSERT_TRUE(zosia->WaitFor("12cze"));

    host.game.spectatorsTalkToPlayers = true;
    zosia->Send(Frame('1', '0', "brawo"));
    ASSERT_TRUE(ala.WaitFor("11Zosia (kibic): brawo"));
    EXPECT_TRUE(WaitUntil([&host] { return host.view.Logged(QStringLiteral("Zosia (kibic): brawo")); }));
}

TEST(Kibice, EightWatchANinthIsRefusedWithALineAndTurningWatchingOffSendsThemAway)
{
    Kopia host(std::make_unique<SiecTcp>(), [] { return 0u; });
    host.game.StartSession(Rozgrywka::kHost, QStringLiteral("Jasio"), {}, 0);
    const quint16 port = host.game.network->ListeningPort();
    std::vector<std::unique_ptr<SurowyKlient>> spectators;
    for (int i = 1; i <= static_cast<int>(Kibice::kMost); ++i)
        spectators.push_back(Watching(port, "Kibic " + std::to_string(i)));
    auto ninth = Spectator(port, "Dziewiaty");
    ASSERT_TRUE(ninth->WaitFor("O1Gr"));
    EXPECT_TRUE(WaitUntil([&ninth] { return ninth->Closed(); }));
    EXPECT_EQ(ninth->Count(kWatchAnswer), 0u);
    EXPECT_TRUE(host.view.Logged(QStringLiteral("Odrzucono kibica Dziewiaty")));

    // Seats stay the players': none was kept by a spectator.
    SurowyKlient ala(port);
    ASSERT_TRUE(ala.WaitFor("m"));

    spectators.front()->Close();
    ASSERT_TRUE(WaitUntil([&host] { return host.view.Logged(QStringLiteral("Kibic Kibic 1 przestał oglądać")); }));

    host.game.LetWatch(false);
    for (auto& spectator : spectators | std::views::drop(1)) {
        ASSERT_TRUE(spectator->WaitFor("O1Serwer nie pozwala"));
        EXPECT_TRUE(WaitUntil([&spectator] { return spectator->Closed(); }));
    }
    // Refused at once, as any connection is while no one may watch.
    auto late = Spectator(port, "Zosia");
    ASSERT_TRUE(late->WaitFor("O1Ta gra nie ma kibic"));
    EXPECT_TRUE(WaitUntil([&late] { return late->Closed(); }));
}

TEST(Kibice, ARefusedConnectionThatSaysNothingIsClosedAndOneThatSaysMoreTooWithoutAWord)
{
    Kopia host(std::make_unique<SiecTcp>(), [] { return 0u; });
    host.game.StartSession(Rozgrywka::kHost, QStringLiteral("Jasio"), {}, 0);
    const quint16 port = host.game.network->ListeningPort();
    std::vector<std::unique_ptr<SurowyKlient>> players;
    for (const char seat : {'2', '3', '4'}) {
        players.push_back(std::make_unique<SurowyKlient>(port));
        ASSERT_TRUE(WaitUntil([&players] { return !players.back()->Received().empty(); }));
        players.back()->Send(Frame('0', seat, std::string("Gracz ") + seat));
        ASSERT_TRUE(players.back()->WaitFor("01Jasio"));
    }
    SurowyKlient silent(port);
    SurowyKlient talker(port);
    ASSERT_TRUE(silent.WaitFor("xxx"));
    ASSERT_TRUE(talker.WaitFor("xxx"));
    talker.Send(Frame('0', '2', "Ala"));
    EXPECT_TRUE(WaitUntil([&talker] { return talker.Closed(); }));
    EXPECT_TRUE(WaitUntil([&silent] { return silent.Closed(); }));
    EXPECT_EQ(silent.Received(), std::vector<std::string>{"xxx"});
    EXPECT_EQ(talker.Received(), std::vector<std::string>{"xxx"});
}

TEST(Kibice, ASpectatorsFloodIsCutLoggedOnceAndItsOtherMessagesChangeNothing)
{
    GospodarzZGraczem table({10.0, 1.0});
    Kopia& host = table.host;
    SurowyKlient& ala = *table.ala;
    const quint16 port = table.port;
    auto zosia = Watching(port, "Zosia");
    auto bartek = Watching(port, "Bartek");
    std::string flood;
    for (int i = 0; i < 200; ++i)
        flood += Frame('1', '0', "spam") + Frame('0', '2', "Przejmuję") + Frame('G', '2', " ") + Frame('I', '0', "Ktoś");
    zosia->Send(flood);
    zosia->Send(Frame('1', '0', "koniec")); // cut too, by now
    host.game.OnSendChat(QStringLiteral("start"));
    ASSERT_TRUE(bartek->WaitFor("11start"));
    ASSERT_TRUE(WaitUntil([&host] { return host.view.Logged(QStringLiteral("Kibic Zosia wysyła za dużo wiadomości")); }));
    EXPECT_LE(bartek->Count("10Zosia (kibic): spam"), 10u);
    EXPECT_EQ(host.view.log.count(QStringLiteral("Kibic Zosia wysyła za dużo wiadomości")), 1);
    EXPECT_EQ(host.view.names[2], QStringLiteral("Ala"));
    host.game.OnSendChat(QStringLiteral("dalej"));
    ASSERT_TRUE(ala.WaitFor("11dalej"));
    for (const std::string& message : ala.Received())
        EXPECT_EQ(message.find("Przejm"), std::string::npos) << message;
}

} // namespace
