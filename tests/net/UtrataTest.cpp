// A peer lost at every moment of a game: while a client is seated, before Start, during a
// turn, during a vote with a question open, while a notice is open and during the final
// scores. Every copy left ends exactly once, each box the fake windows held open (with a
// nested event loop, as a modal box does) ends, and a copy whose game was over shows no
// disconnection. (A client lost before Start, and a voter lost while the host's question
// is open, are in GraTest.)

#include "support/Czekanie.h"
#include "support/Sieci.h"
#include "support/Stol.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <tuple>

namespace {

const QString kNames[] = {{}, QStringLiteral("Jasio"), QStringLiteral("Ola"), QStringLiteral("Ela"),
                          QStringLiteral("Łucja")};
const QString kDisconnected = QStringLiteral("Nastąpiło rozłączenie");
const QString kFinalScores = QStringLiteral("Koniec Gry.");
constexpr std::chrono::seconds kLiveness{60};

class LostPeer;

struct Moment {
    const char* name;
    bool withBox; // whether the peer goes away while a fake box is open
    std::function<void(LostPeer&)> bringAbout;
};

class LostPeer : public ::testing::TestWithParam<std::tuple<Network, int>> {
public:
    Stol& Table() { return *table; }

    void SeatClients(int count)
    {
        for (int seat = 2; seat < 2 + count; ++seat)
            ASSERT_EQ(table->Join(kNames[seat]).game.mySeat, seat);
    }

    void StartGame(int players)
    {
        SeatClients(players - 1);
        table->host().game.OnStart();
        ASSERT_TRUE(WaitUntil([this, players] {
            for (int seat = 1; seat <= players; ++seat)
                if (table->AtSeat(seat).game.local.TileCount() != kRackSize)
                    return false;
            return true;
        }));
    }

    // The host passes, and seat 2 has the turn.
    void TurnOfSeatTwo()
    {
        table->host().game.OnResign();
        ASSERT_TRUE(table->WaitForTurn(2));
    }

    // Every seat passes twice, seat 1 first; the last pass ends the game.
    void PassTwiceRound(int players)
    {
        for (int round = 0; round < 2; ++round) {
            for (int seat = 1; seat <= players; ++seat) {
                ASSERT_TRUE(table->WaitForTurn(seat));
                table->AtSeat(seat).game.OnResign();
            }
        }
    }

    // A box held open: the peer in `seat` goes away while it is, and the box stays open
    // until `until` holds, as a modal box stays until the user answers or its window closes.
    void BoxWhileLosing(int seat, const std::function<bool()>& until)
    {
        ++boxes;
        table->Drop(seat);
        EXPECT_TRUE(WaitUntil(until, kLiveness)) << "a box was left open";
        ++boxesEnded;
    }

    int boxes = 0;
    int boxesEnded = 0;

protected:
    void SetUp() override { table.emplace(sieci.For(std::get<0>(GetParam())), kNames[1], 5); }

    Sieci sieci;
    std::optional<Stol> table;
};

bool IsFinalScores(const QString& text) { return text.startsWith(kFinalScores); }

const Moment kMoments[] = {
    {"ClientLostOnceSeated", false,
     [](LostPeer& t) {
         ASSERT_NO_FATAL_FAILURE(t.SeatClients(1));
         Kopia& client = t.Table().Connect(kNames[3]);
         ASSERT_TRUE(WaitUntil([&client] { return client.game.IsSeated(); }));
         t.Table().Drop(3);
     }},
    {"HostLostWhileSeating", false,
     [](LostPeer& t) {
         Kopia& client = t.Table().Connect(kNames[2]);
         ASSERT_TRUE(WaitUntil([&client] { return client.game.IsSeated(); }));
         t.Table().Drop(1);
     }},
    {"HostLostBeforeStart", false,
     [](LostPeer& t) {
         ASSERT_NO_FATAL_FAILURE(t.SeatClients(3));
         t.Table().Drop(1);
     }},
    {"PlayerLostInItsTurn", false,
     [](LostPeer& t) {
         ASSERT_NO_FATAL_FAILURE(t.StartGame(3));
         ASSERT_NO_FATAL_FAILURE(t.TurnOfSeatTwo());
         t.Table().Drop(2);
     }},
    {"HostLostInAClientsTurn", false,
     [](LostPeer& t) {
         ASSERT_NO_FATAL_FAILURE(t.StartGame(3));
         ASSERT_NO_FATAL_FAILURE(t.TurnOfSeatTwo());
         t.Table().Drop(1);
     }},
    {"ProposerLostWhileTheHostsQuestionIsOpen", true,
     [](LostPeer& t) {
         ASSERT_NO_FATAL_FAILURE(t.StartGame(3));
         ASSERT_NO_FATAL_FAILURE(t.TurnOfSeatTwo());
         Kopia& host = t.Table().host();
         host.view.answer = [&t, &host](const QString& text) {
             if (WidokTestowy::AboutALostConnection(text))
                 return false;
             t.BoxWhileLosing(2, [&host] { return host.view.Closed(); });
             return true;
         };
         t.Table().LayTiles(2, {{8, 8}, {8, 9}});
         t.Table().Propose(2);
     }},
    {"HostLostWhileAClientsQuestionIsOpen", true,
     [](LostPeer& t) {
         ASSERT_NO_FATAL_FAILURE(t.StartGame(3));
         Kopia& voter = t.Table().AtSeat(3);
         voter.view.answer = [&t, &voter](const QString& text) {
             if (WidokTestowy::AboutALostConnection(text))
                 return false;
             t.BoxWhileLosing(1, [&voter] { return voter.view.Closed(); });
             return true;
         };
         t.Table().LayTiles(1, {{8, 8}, {9, 8}});
         t.Table().Propose(1);
     }},
    {"ClientLostWhileTheHostsRefusalIsOpen", true,
     [](LostPeer& t) {
         ASSERT_NO_FATAL_FAILURE(t.StartGame(3));
         Kopia& host = t.Table().host();
         t.Table().AtSeat(3).view.answer = [](const QString&) { return false; };
         host.view.duringNotice = [&t, &host](const QString& text) {
             if (WidokTestowy::IsRefusal(text))
                 t.BoxWhileLosing(3, [&host] { return host.view.Closed(); });
         };
         t.Table().LayTiles(1, {{8, 8}, {9, 8}});
         t.Table().Propose(1);
     }},
    {"HostLostWhileAClientsRefusalIsOpen", true,
     [](LostPeer& t) {
         ASSERT_NO_FATAL_FAILURE(t.StartGame(3));
         ASSERT_NO_FATAL_FAILURE(t.TurnOfSeatTwo());
         Kopia& proposer = t.Table().AtSeat(2);
         t.Table().host().view.answer = [](const QString&) { return false; };
         proposer.view.duringNotice = [&t, &proposer](const QString& text) {
             if (WidokTestowy::IsRefusal(text))
                 t.BoxWhileLosing(1, [&proposer] { return proposer.view.Closed(); });
         };
         t.Table().LayTiles(2, {{8, 8}, {8, 9}});
         t.Table().Propose(2);
     }},
    {"ClientLostWhileTheHostsFinalScoresAreOpen", true,
     [](LostPeer& t) {
         ASSERT_NO_FATAL_FAILURE(t.StartGame(3));
         Kopia& host = t.Table().host();
         Kopia& other = t.Table().AtSeat(3);
         host.view.duringNotice = [&t, &other](const QString& text) {
             if (IsFinalScores(text))
                 t.BoxWhileLosing(2, [&other] { return other.view.Closed(); });
         };
         t.PassTwiceRound(3);
     }},
    {"HostLostWhileAClientsFinalScoresAreOpen", true,
     [](LostPeer& t) {
         ASSERT_NO_FATAL_FAILURE(t.StartGame(3));
         Kopia& client = t.Table().AtSeat(2);
         Kopia& other = t.Table().AtSeat(3);
         client.view.duringNotice = [&t, &other](const QString& text) {
             if (IsFinalScores(text))
                 t.BoxWhileLosing(1, [&other] { return other.view.Closed(); });
         };
         t.PassTwiceRound(3);
     }},
};

TEST_P(LostPeer, EveryCopyEndsOnceAndNoBoxIsLeftOpen)
{
    const Moment& moment = kMoments[std::get<1>(GetParam())];
    ASSERT_NO_FATAL_FAILURE(moment.bringAbout(*this));
    ASSERT_TRUE(WaitUntil([this] { return table->AllClosed(); }, kLiveness));
    EXPECT_EQ(boxes, moment.withBox ? 1 : 0);
    EXPECT_EQ(boxesEnded, boxes);
    for (const Kopia* copy : table->Copies()) {
        const WidokTestowy& view = copy->view;
        SCOPED_TRACE("seat " + std::to_string(copy->game.mySeat));
        EXPECT_EQ(view.closeCount, 1);
        if (!view.reconnectTexts.isEmpty()) {
            // A client that lost its host during the game tries to come back, until its user gives up.
            EXPECT_FALSE(view.Noticed(kDisconnected));
            continue;
        }
        ASSERT_FALSE(view.boxes.empty());
        if (copy->game.GameOver()) {
            EXPECT_FALSE(view.Noticed(kDisconnected));
            EXPECT_TRUE(IsFinalScores(view.LastBox().text));
        } else if (copy->game.GameStarted() && !copy->game.IsHost()) {
            // A client whose host ended the game without the lost player is told so.
            EXPECT_EQ(view.LastBox().text, QStringLiteral("Serwer przerwał grę"));
            EXPECT_EQ(view.LastBox().caption, QStringLiteral("Koniec"));
        } else {
            EXPECT_EQ(view.LastBox().text, kDisconnected);
            EXPECT_EQ(view.LastBox().caption, QStringLiteral("Koniec"));
        }
    }
}

std::string MomentName(const ::testing::TestParamInfo<std::tuple<Network, int>>& info)
{
    const Network network = std::get<0>(info.param);
    return std::string(kMoments[std::get<1>(info.param)].name) +
           (network.pipes ? "_pipes" + std::to_string(network.seed) : "_tcp");
}

INSTANTIATE_TEST_SUITE_P(Moments, LostPeer,
                         ::testing::Combine(::testing::Values(Network{false, 0}, Network{true, 1}),
                                            ::testing::Range(0, static_cast<int>(std::size(kMoments)))),
                         MomentName);

} // namespace
