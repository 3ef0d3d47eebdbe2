// A dropped player comes back: the host keeps the game, the seat waits with its name, score,
// rack and turn, and a connection that comes to it takes it back through the messages the
// protocol already has. Raw peers over loopback TCP see every byte they are sent on return.

#include "SurowyKlient.h"
#include "support/Czekanie.h"
#include "support/Stol.h"

#include "model/Litery.h"
#include "net/SiecTcp.h"
#include "protokol/Kodek.h"
#include "protokol/Protokol.h"

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using protocol::Frame;

const QString kHostName = QStringLiteral("Jasio");

std::multiset<Letter> FullTileSet() { return {TileSet().begin(), TileSet().end()}; }

// Host Jasio, our client Ola in seat 2 and a raw peer Ala in seat 3, in a game whose opening
// move the host has laid and everyone accepted; seat 2 has the turn.
class Powrot : public ::testing::Test {
protected:
    void SetUp() override
    {
        table.emplace([] { return std::make_unique<SiecTcp>(); }, kHostName, 3);
        ola = &table->Join(QStringLiteral("Ola"));
        ala = Seat("n", '3', "Ala");
        ASSERT_TRUE(ala);
        ASSERT_TRUE(WaitUntil([this] { return host().view.names[3] == QStringLiteral("Ala"); }));
        host().game.OnStart();
        ASSERT_TRUE(WaitUntil([this] { return ala->Dealt().size() == kRackSize; }));
        table->LayTiles(1, {{8, 8}, {9, 8}});
        table->Propose(1);
        ASSERT_TRUE(ala->WaitFor("K1"));
        ala->Send(Frame('A', '3', " "));
        ASSERT_TRUE(table->WaitForTurn(2));
        ExpectEveryTile();
    }

    Kopia& host() { return table->host(); }
    Rozgrywka& game() { return host().game; }

    std::unique_ptr<SurowyKlient> Seat(const char* reply, char digit, const std::string& name)
    {
        auto peer = std::make_unique<SurowyKlient>(game().network->ListeningPort());
        if (!peer->WaitFor(reply))
            return nullptr;
        peer->Send(Frame('0', digit, name));
        return peer;
    }

    // The raw peer in seat 3 goes away; the host's user is asked and answers.
    void LoseAla(bool wait)
    {
        host().view.answer = [wait](const QString& text) { return !WidokTestowy::AboutALostConnection(text) || wait; };
        ala->Close();
        ASSERT_TRUE(WaitUntil([this] {
            return game().players[3].state != SeatState::Named || game().IsClosing();
        }));
        ala.reset();
    }

    void ExpectEveryTile() { EXPECT_EQ(game().Master().AllTiles(), FullTileSet()); }

    // What a player coming back to seat 3 must be told, in order: the other seats' names, the
    // board, every score, its rack, and its turn when it is its.
    std::vector<std::string> Restoration()
    {
        std::vector<std::string> messages{"01Jasio", "02Ola"};
        const Mistrz& master = game().Master();
        for (int x = 1; x <= kBoardSize; ++x)
            for (int y = 1; y <= kBoardSize; ++y)
                if (master.plansza.IsTaken({x, y})) {
                    const Letter capital = master.plansza.masterBoard[x][y];
                    const Letter shown = master.plansza.IsBlankAt({x, y}) ? ToBlankForm(capital) : capital;
                    messages.push_back("W0" + protocol::EncodeCommittedTile({shown, x, y}));
                }
        for (int seat = 1; seat <= 3; ++seat)
            messages.push_back("P" + std::string(1, protocol::SeatDigit(seat)) +
                               std::to_string(game().players[seat].score));
        for (const Letter tile : master.RackOf(3))
            messages.push_back("L0" + std::string(1, static_cast<char>(tile)));
        if (master.currentSeat == 3)
            messages.push_back("U0 ");
        return messages;
    }

    std::optional<Stol> table;
    Kopia* ola = nullptr;
    std::unique_ptr<SurowyKlient> ala;
};

TEST_F(Powrot, TheSamePlayerComesBackToItsSeatAndPlaysOn)
{
    ASSERT_NO_FATAL_FAILURE(LoseAla(true));
    EXPECT_EQ(host().view.questions.back().text, QStringLiteral("Gracz Ala rozłączył się. Czekać na jego powrót?"));
    EXPECT_EQ(host().view.questions.back().caption, QStringLiteral("Plytkon"));
    EXPECT_TRUE(host().view.Logged(QStringLiteral("Czekam na powrót gracza Ala")));
    ASSERT_TRUE(WaitUntil([this] { return ola->view.Logged(QStringLiteral("Czekam na powrót gracza Ala")); }));
    EXPECT_EQ(game().players[3].state, SeatState::Vacant);
    EXPECT_FALSE(host().view.Closed());
    ExpectEveryTile();

    // Seat 2 passes: the turn reaches the waiting seat, and the game waits for it.
    ola->game.OnResign();
    ASSERT_TRUE(WaitUntil([this] { return game().Master().currentSeat == 3; }));
    EXPECT_TRUE(host().view.Logged(QStringLiteral("Gra czeka na powrót gracza Ala")));
    ExpectEveryTile();

    const std::vector<std::string> expected = Restoration();
    auto back = Seat("n", '3', "Ala");
    ASSERT_TRUE(back);
    ASSERT_TRUE(back->WaitFor("U0"));
    std::vector<std::string> received = back->Received();
    received.erase(received.begin()); // the seating reply
    EXPECT_EQ(received, expected);
    EXPECT_TRUE(host().view.Logged(QStringLiteral("Gracz Ala wrócił do gry")));
    EXPECT_EQ(game().players[3].state, SeatState::Named);

    // It plays on: a pass gives the turn to the host.
    back->Send(Frame('G', '3', " "));
    ASSERT_TRUE(table->WaitForTurn(1));
    ExpectEveryTile();
}

TEST_F(Powrot, AnotherNameIsPutToTheHostsUserAndTakesTheSeatOnlyWithYes)
{
    ASSERT_NO_FATAL_FAILURE(LoseAla(true));
    host().view.answer = [](const QString& text) { return !text.startsWith(QStringLiteral("Oszust")); };
    auto refused = Seat("n", '3', "Oszust");
    ASSERT_TRUE(refused);
    ASSERT_TRUE(WaitUntil([&refused] { return refused->Closed(); }));
    EXPECT_EQ(refused->Received(), std::vector<std::string>{"n"}) << "the seating reply, nothing of the game";
    EXPECT_EQ(host().view.questions.back().text,
              QStringLiteral("Oszust chce zająć miejsce gracza Ala z tego samego adresu (127.0.0.1). Wpuścić?"));
    EXPECT_EQ(game().players[3].state, SeatState::Vacant);

    const std::vector<std::string> expected = Restoration();
    auto zenek = Seat("n", '3', "Zenek");
    ASSERT_TRUE(zenek);
    ASSERT_TRUE(WaitUntil([this] { return ola->view.names[3] == QStringLiteral("Zenek"); }));
    ASSERT_TRUE(zenek->WaitFor("L0", kRackSize));
    std::vector<std::string> received = zenek->Received();
    received.erase(received.begin());
    EXPECT_EQ(received, expected);
    EXPECT_EQ(game().players[3].name, "Zenek");
    EXPECT_EQ(host().view.names[3], QStringLiteral("Zenek"));
    EXPECT_TRUE(host().view.Logged(QStringLiteral("Zenek zajmuje miejsce gracza Ala")));
    ExpectEveryTile();
}

TEST_F(Powrot, TheSameNameFromAnotherAddressIsPutToTheHostsUserAndTheLostAddressComesBackAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(LoseAla(true));
    host().view.answer = [](const QString&) { return false; };
    const quint16 port = game().network->ListeningPort();
    SurowyKlient stranger(port, QHostAddress(QStringLiteral("127.0.0.2")));
    ASSERT_TRUE(stranger.WaitFor("n"));
    stranger.Send(Frame('0', '3', "Ala"));
    ASSERT_TRUE(WaitUntil([&stranger] { return stranger.Closed(); }));
    EXPECT_EQ(stranger.Received(), std::vector<std::string>{"n"}) << "told nothing about the game";
    EXPECT_EQ(host().view.questions.back().text,
              QStringLiteral("Ala chce wrócić na miejsce gracza Ala z innego adresu (127.0.0.2; grała z 127.0.0.1). Wpuścić?"));
    EXPECT_EQ(game().players[3].state, SeatState::Vacant);

    const std::size_t asked = host().view.questions.size();
    auto back = Seat("n", '3', "Ala");
    ASSERT_TRUE(back);
    ASSERT_TRUE(back->WaitFor("L0", kRackSize));
    EXPECT_EQ(host().view.questions.size(), asked) << "from the lost player's own address nobody is asked";
    EXPECT_EQ(game().players[3].state, SeatState::Named);
    ExpectEveryTile();
}

TEST_F(Powrot, ASeatTakenBackAndLostAgainIsNoticedEveryTime)
{
    for (int round = 1; round <= 3; ++round) {
        const std::size_t asked = host().view.questions.size();
        ASSERT_NO_FATAL_FAILURE(LoseAla(true));
        EXPECT_EQ(game().players[3].state, SeatState::Vacant) << "round " << round;
        EXPECT_EQ(host().view.questions.size(), asked + 1) << "the host is asked as for a first drop";
        ala = Seat("n", '3', "Ala");
        ASSERT_TRUE(ala);
        ASSERT_TRUE(ala->WaitFor("L0", kRackSize));
        ASSERT_TRUE(WaitUntil([this] { return game().players[3].state == SeatState::Named; }));
    }
    ExpectEveryTile();
}

TEST_F(Powrot, SilentConnectionsDoNotHoldTheWaitingSeat)
{
    ASSERT_NO_FATAL_FAILURE(LoseAla(true));
    const quint16 port = game().network->ListeningPort();
    SurowyKlient squatter(port);
    ASSERT_TRUE(squatter.WaitFor("n"));
    SurowyKlient late(port);
    ASSERT_TRUE(late.WaitFor("n")) << "offered the seat too while nobody has named itself";
    ASSERT_TRUE(WaitUntil([&late] { return late.Closed(); })) << "silent for three seconds";

    auto back = Seat("n", '3', "Ala");
    ASSERT_TRUE(back);
    ASSERT_TRUE(back->WaitFor("L0", kRackSize));
    ASSERT_TRUE(WaitUntil([&squatter] { return squatter.Closed(); })) << "the seat is taken";
    EXPECT_EQ(squatter.Received(), std::vector<std::string>{"n"});
    ExpectEveryTile();
}

TEST_F(Powrot, AVoteCompletesWithoutTheWaitingSeat)
{
    ASSERT_NO_FATAL_FAILURE(LoseAla(true));
    const int before = game().players[2].score;
    table->LayTiles(2, {{8, 9}});
    table->Propose(2);
    ASSERT_TRUE(WaitUntil([this, before] { return game().players[2].score > before; })) << "accepted by the host alone";
    ExpectEveryTile();
    EXPECT_EQ(game().Master().currentSeat, 3); // the turn goes on to the waiting seat, which waits
}

TEST_F(Powrot, TheAnswerNoEndsEveryCopyAsBefore)
{
    ASSERT_NO_FATAL_FAILURE(LoseAla(false));
    ASSERT_TRUE(WaitUntil([this] { return table->AllClosed(); }));
    EXPECT_TRUE(host().view.Noticed(QStringLiteral("Nastąpiło rozłączenie")));
    EXPECT_EQ(ola->view.LastBox().text, QStringLiteral("Serwer przerwał grę"));
    EXPECT_TRUE(ola->view.reconnectTexts.isEmpty()) << "told that the host stopped, it does not try to come back";
}

TEST(PowrotDwoch, TwoSeatsWaitAtOnceAndTheLowestIsGivenFirst)
{
    Stol table([] { return std::make_unique<SiecTcp>(); }, kHostName, 4);
    Rozgrywka& host = table.host().game;
    const quint16 port = host.network->ListeningPort();
    std::vector<std::unique_ptr<SurowyKlient>> peers;
    const char* replies[] = {"m", "n", "o"};
    for (int i = 0; i < 3; ++i) {
        peers.push_back(std::make_unique<SurowyKlient>(port));
        ASSERT_TRUE(peers.back()->WaitFor(replies[i]));
        peers.back()->Send(Frame('0', static_cast<char>('2' + i), "Gracz" + std::to_string(i + 2)));
    }
    ASSERT_TRUE(WaitUntil([&table] { return table.host().view.names[4] == QStringLiteral("Gracz4"); }));
    host.OnStart();
    ASSERT_TRUE(peers[2]->WaitFor("L0", kRackSize));
    table.host().view.answer = [](const QString&) { return true; };
    peers[1]->Close();
    peers[0]->Close();
    ASSERT_TRUE(WaitUntil([&host] {
        return host.players[2].state == SeatState::Vacant && host.players[3].state == SeatState::Vacant;
    }));
    EXPECT_EQ(host.Master().AllTiles(), FullTileSet());

    SurowyKlient first(port);
    EXPECT_TRUE(first.WaitFor("m"));
    SurowyKlient second(port);
    EXPECT_TRUE(second.WaitFor("n"));
    SurowyKlient third(port); // seat 2 is offered again while nobody has named itself for it
    EXPECT_TRUE(third.WaitFor("m"));
    first.Send(Frame('0', '2', "Gracz2"));
    ASSERT_TRUE(WaitUntil([&host] { return host.players[2].state == SeatState::Named; }));
    ASSERT_TRUE(WaitUntil([&third] { return third.Closed(); }));
    second.Send(Frame('0', '3', "Gracz3"));
    ASSERT_TRUE(WaitUntil([&host] { return host.players[3].state == SeatState::Named; }));
    SurowyKlient fourth(port); // no seat waits any more: the game runs
    EXPECT_TRUE(fourth.WaitFor("rrr"));
}

// Our own client, cut off from its host by the network, is offered to connect again and, with
// Yes, sits down again with its board, rack and scores.
class Posrednik {
public:
    explicit Posrednik(quint16 target) : target(target)
    {
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, [this] { Join(); });
    }
    quint16 Port() const { return server.serverPort(); }
    // The connections after this one reach the host from that address.
    void ComeFrom(const QHostAddress& address) { from = address; }
    // The network breaks: both ends see their connection close.
    void Cut()
    {
        for (auto& [inner, outer] : links) {
            inner->abort();
            outer->abort();
        }
        links.clear();
    }

private:
    void Join()
    {
        auto inner = std::unique_ptr<QTcpSocket>(server.nextPendingConnection());
        auto outer = std::make_unique<QTcpSocket>();
        if (!from.isNull())
            outer->bind(from);
        outer->connectToHost(QHostAddress::LocalHost, target);
        QTcpSocket* in = inner.get();
        QTcpSocket* out = outer.get();
        QObject::connect(in, &QTcpSocket::readyRead, [in, out] { out->write(in->readAll()); });
        QObject::connect(out, &QTcpSocket::readyRead, [in, out] { in->write(out->readAll()); });
        links.emplace_back(std::move(inner), std::move(outer));
    }

    quint16 target;
    QHostAddress from;
    QTcpServer server;
    std::vector<std::pair<std::unique_ptr<QTcpSocket>, std::unique_ptr<QTcpSocket>>> links;
};

// Our client Ola in seat 2, through a link the test can cut, in a game just dealt.
class PowrotKlienta : public ::testing::Test {
protected:
    void SetUp() override
    {
        ola.view.onReconnecting = nullptr; // it tries until the host gives the seat back
        ola.game.StartSession(Rozgrywka::kClient, QStringLiteral("Ola"), QStringLiteral("127.0.0.1"), network.Port());
        ASSERT_TRUE(WaitUntil([this] { return table.host().view.names[2] == QStringLiteral("Ola"); }));
        host.OnStart();
        ASSERT_TRUE(WaitUntil([this] { return ola.game.local.TileCount() == kRackSize; }));
    }

    Stol table{[] { return std::make_unique<SiecTcp>(); }, kHostName, 6};
    Rozgrywka& host = table.host().game;
    Posrednik network{host.network->ListeningPort()};
    Kopia ola{std::make_unique<SiecTcp>(), ZbiorLiter::RandomSource{}};
};

TEST_F(PowrotKlienta, OurClientCutOffConnectsAgainAndGetsItsGameBack)
{
    table.LayTiles(1, {{8, 8}, {9, 8}});
    table.Propose(1);
    ASSERT_TRUE(WaitUntil([this] { return ola.game.local.myTurn; }));
    ola.game.OnExchange(); // counted at the host: the seat may not exchange again
    ASSERT_TRUE(WaitUntil([this] { return host.Master().currentSeat == 1; }));

    table.host().view.answer = [](const QString&) { return true; };
    ola.view.answer = [](const QString&) { return true; };
    network.Cut();
    ASSERT_TRUE(WaitUntil([this] { return host.players[2].state == SeatState::Vacant; }));
    ASSERT_TRUE(WaitUntil([this] { return host.players[2].state == SeatState::Named; })) << "Ola came back";
    ASSERT_TRUE(WaitUntil([this] { return ola.game.local.TileCount() == kRackSize; }));
    ASSERT_FALSE(ola.view.reconnectTexts.isEmpty());
    EXPECT_TRUE(ola.view.reconnectTexts.front().startsWith(
        QStringLiteral("Połączenie z serwerem przerwane. Próbuję połączyć ponownie… (")));
    EXPECT_TRUE(ola.view.reconnecting.isEmpty()) << "the box closes once the seat is back";
    EXPECT_FALSE(ola.view.Closed());
    std::multiset<Letter> rack;
    for (int k = 1; k <= kRackSize; ++k)
        rack.insert(ola.game.local.rack[k].letter);
    EXPECT_EQ(rack, host.Master().RackOf(2));
    EXPECT_TRUE(ola.game.local.IsCommitted(8, 8));
    EXPECT_TRUE(ola.game.local.IsCommitted(9, 8));
    EXPECT_EQ(ola.view.scores[1], QString::number(host.players[1].score));
    EXPECT_FALSE(ola.game.local.exchangeAllowed);

    host.OnResign();
    ASSERT_TRUE(WaitUntil([this] { return ola.game.local.myTurn; })) << "and plays on";
    EXPECT_FALSE(ola.view.enabled[control::Exchange]);
    EXPECT_EQ(host.Master().AllTiles(), FullTileSet());
}

// Raw peers that speak our extensions, in seats 2 and 3, and one that does not, in seat 4: the
// first two are given their seats' keys after their names, the third sees no byte of ours.
class PowrotZKluczem : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* replies[] = {"m", "n", "o"};
        const char* names[] = {"Ela", "Ola", "Ala"};
        for (int i = 0; i < 3; ++i) {
            const char digit = static_cast<char>('2' + i);
            peers.push_back(std::make_unique<SurowyKlient>(Port()));
            ASSERT_TRUE(peers.back()->WaitFor(replies[i]));
            peers.back()->Send(Frame('0', digit, names[i]) + (i < 2 ? Frame('H', digit, "K") : std::string()));
        }
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(peers[i]->WaitFor("C0"));
            keys.push_back(Message(*peers[i], 'C').substr(2));
        }
        ASSERT_TRUE(WaitUntil([this] { return table.host().view.names[4] == QStringLiteral("Ala"); }));
        host().OnStart();
        ASSERT_TRUE(peers[2]->WaitFor("L0", kRackSize));
        table.host().view.answer = [](const QString&) { return true; }; // every seat is kept
        peers[0]->Close();
        peers[1]->Close();
        ASSERT_TRUE(WaitUntil([this] {
            return host().players[2].state == SeatState::Vacant && host().players[3].state == SeatState::Vacant;
        }));
        table.host().view.answer = [](const QString&) { return false; }; // and nobody let in by a question
        asked = table.host().view.questions.size();
    }

    Rozgrywka& host() { return table.host().game; }
    quint16 Port() { return host().network->ListeningPort(); }
    static std::string Message(SurowyKlient& peer, char code)
    {
        for (const std::string& message : peer.Received())
            if (message.front() == code)
                return message;
        return {};
    }

    Stol table{[] { return std::make_unique<SiecTcp>(); }, kHostName, 5};
    std::vector<std::unique_ptr<SurowyKlient>> peers;
    std::vector<std::string> keys; // of seats 2 and 3
    std::size_t asked = 0;
};

TEST_F(PowrotZKluczem, OnlyPeersThatAnnouncedOurExtensionsAreAnsweredAndGivenAKey)
{
    EXPECT_EQ(Message(*peers[0], 'H'), "H0KO");
    EXPECT_EQ(keys[0].size(), 32u);
    EXPECT_NE(keys[0], keys[1]);
    EXPECT_EQ(Message(*peers[2], 'H'), "");
    EXPECT_EQ(Message(*peers[2], 'C'), "");
}

TEST_F(PowrotZKluczem, ItsKeyTakesItsSeatBackAtOnceFromAnyAddressAndAWrongKeyNothing)
{
    SurowyKlient wrong(Port(), QHostAddress(QStringLiteral("127.0.0.5")));
    ASSERT_TRUE(wrong.WaitFor("m"));
    wrong.Send(Frame('H', '2', "K") + Frame('C', '2', keys[0].substr(1) + "0") + Frame('0', '2', "Ela"));
    ASSERT_TRUE(WaitUntil([&wrong] { return wrong.Closed(); }));
    EXPECT_EQ(wrong.Received(), std::vector<std::string>{"m"}) << "told nothing about the game";
    EXPECT_EQ(host().players[2].state, SeatState::Vacant);

    SurowyKlient back(Port(), QHostAddress(QStringLiteral("127.0.0.6")));
    ASSERT_TRUE(back.WaitFor("m"));
    back.Send(Frame('H', '2', "K") + Frame('C', '2', keys[0]) + Frame('0', '2', "Ela"));
    ASSERT_TRUE(back.WaitFor("L0", kRackSize));
    EXPECT_EQ(host().players[2].state, SeatState::Named);
    EXPECT_EQ(table.host().view.questions.size(), asked) << "nobody asked";
    EXPECT_EQ(host().Master().AllTiles(), FullTileSet());
}

TEST_F(PowrotZKluczem, AKeyOfAnotherWaitingSeatMovesItThereWithThatSeatsReply)
{
    SurowyKlient ola(Port(), QHostAddress(QStringLiteral("127.0.0.7")));
    ASSERT_TRUE(ola.WaitFor("m")); // seat 2 is offered first, but her key is seat 3's
    ola.Send(Frame('H', '2', "K") + Frame('C', '2', keys[1]) + Frame('0', '2', "Ola"));
    ASSERT_TRUE(ola.WaitFor("L0", kRackSize));
    EXPECT_EQ(ola.Received().at(1), "n");
    EXPECT_EQ(host().players[3].state, SeatState::Named);
    EXPECT_EQ(host().players[2].state, SeatState::Vacant) << "Ela's seat waits on";
    std::multiset<Letter> rack;
    for (const std::string& message : ola.Received())
        if (message.size() == 3 && message[0] == 'L')
            rack.insert(static_cast<Letter>(message[2]));
    EXPECT_EQ(rack, host().Master().RackOf(3));
    EXPECT_EQ(table.host().view.questions.size(), asked);
}

TEST_F(PowrotKlienta, WithItsKeyItComesBackFromAnotherAddressWithoutAQuestion)
{

    table.host().view.answer = [](const QString& text) { return WidokTestowy::AboutALostConnection(text); };
    const std::size_t asked = table.host().view.questions.size() + 1; // whether to keep her seat
    network.ComeFrom(QHostAddress(QStringLiteral("127.0.0.8")));
    network.Cut();
    ASSERT_TRUE(WaitUntil([this] { return host.players[2].state == SeatState::Vacant; }));
    ASSERT_TRUE(WaitUntil([this] { return host.players[2].state == SeatState::Named; })) << "Ola came back";
    ASSERT_TRUE(WaitUntil([this] { return ola.game.local.TileCount() == kRackSize; }));
    EXPECT_EQ(table.host().view.questions.size(), asked) << "no question about her return";
    EXPECT_EQ(host.Master().AllTiles(), FullTileSet());
}

// Before the game: players who leave, silent connections and what the host relays.
class Lobby : public ::testing::Test {
protected:
    Lobby() : table([] { return std::make_unique<SiecTcp>(); }, kHostName, 7) {}

    Rozgrywka& host() { return table.host().game; }
    quint16 Port() { return host().network->ListeningPort(); }

    Stol table;
};

TEST_F(Lobby, APlayerWhoLeavesBeforeTheStartLeavesTheOthersSeatedAndTheGameStartable)
{
    table.Join(QStringLiteral("Ola"));
    Kopia& ela = table.Join(QStringLiteral("Ela"));
    table.host().view.answer = [](const QString&) { return true; };
    table.Drop(2);
    ASSERT_TRUE(WaitUntil([this] { return host().players[2].state == SeatState::Free; }));
    EXPECT_EQ(table.host().view.questions.back().text,
              QStringLiteral("Gracz Ola wyszedł przed rozpoczęciem gry. Czekać na innych graczy?"));
    EXPECT_TRUE(table.host().view.Logged(QStringLiteral("Gracz Ola wyszedł")));
    ASSERT_TRUE(WaitUntil([&ela] { return ela.view.Logged(QStringLiteral("Gracz Ola wyszedł")); }));
    EXPECT_FALSE(ela.view.Closed());

    table.Join(QStringLiteral("Zosia"));
    ASSERT_TRUE(WaitUntil([&ela] { return ela.view.names[2] == QStringLiteral("Zosia"); }));
    host().OnStart();
    ASSERT_TRUE(WaitUntil([&ela] { return ela.game.local.TileCount() == kRackSize; }));
    EXPECT_EQ(host().Master().playerCount, 3);
}

TEST_F(Lobby, ANamedPlayerIsSeatedWhileSilentConnectionsChurn)
{
    std::vector<std::unique_ptr<SurowyKlient>> silent;
    QTimer churn;
    QObject::connect(&churn, &QTimer::timeout, [this, &silent, &churn] {
        silent.push_back(std::make_unique<SurowyKlient>(Port(), QHostAddress(QStringLiteral("127.0.0.2"))));
        if (silent.size() == 60)
            churn.stop();
    });
    churn.start(100);
    ASSERT_TRUE(WaitUntil([&silent] { return silent.size() >= 5; }));

    SurowyKlient ola(Port());
    ASSERT_TRUE(WaitUntil([&ola] { return !ola.Received().empty(); }, std::chrono::seconds(5)));
    const std::string reply = ola.Received().front();
    ASSERT_EQ(reply.size(), 1u) << "a seat, not a refusal";
    const int seat = protocol::SeatOfReply(reply[0]);
    ASSERT_NE(seat, 0);
    ola.Send(Frame('0', protocol::SeatDigit(seat), "Ola"));
    EXPECT_TRUE(WaitUntil([this, seat] { return host().players[seat].name == "Ola"; }, std::chrono::seconds(5)));
    churn.stop();
    int unnamed = 0;
    for (int other = 2; other <= 4; ++other)
        unnamed += host().players[other].state == SeatState::Taken ? 1 : 0;
    EXPECT_LE(unnamed, 2) << "one address holds at most two seats without a name";
}

TEST_F(Lobby, ChatOnlyFromNamedSeatsAndLongLinesAndNamesCut)
{
    Kopia& ola = table.Join(QStringLiteral("Ola"));
    SurowyKlient unnamed(Port());
    ASSERT_TRUE(unnamed.WaitFor("n"));
    unnamed.Send(Frame('1', '3', "kto tu jest"));
    unnamed.Send(Frame('0', '3', std::string(60, 'N')));
    ASSERT_TRUE(WaitUntil([this] { return host().players[3].state == SeatState::Named; }));
    EXPECT_EQ(host().players[3].name, std::string(40, 'N'));
    unnamed.Send(Frame('1', '3', std::string(500, 'x')));
    ASSERT_TRUE(WaitUntil([&ola] { return ola.view.log.filter(QStringLiteral("xxx")).size() == 1; }));
    EXPECT_EQ(ola.view.log.filter(QStringLiteral("kto tu jest")).size(), 0) << "not relayed before the name";
    EXPECT_TRUE(ola.view.Logged(QStringLiteral("< %1 > %2").arg(QString(40, 'N'), QString(400, 'x'))));

    SurowyKlient blank(Port());
    ASSERT_TRUE(blank.WaitFor("o"));
    blank.Send(Frame('0', '4', "   "));
    ASSERT_TRUE(WaitUntil([this] { return host().players[4].state == SeatState::Named; }));
    EXPECT_EQ(host().players[4].name, "Gracz 4");
}

} // namespace

// A computer player the host starts is known by the key it carries alone: a peer of this
// machine that takes its name is a person like any other.
TEST_F(Lobby, OnlyTheKeyTheHostHandedItMakesASeatAComputersNotItsNameOrAddress)
{
    const std::string key = host().ExpectComputer(QStringLiteral("Komputer 1"), 3);
    SurowyKlient impostor(Port(), QHostAddress(QStringLiteral("127.0.0.77")));
    ASSERT_TRUE(impostor.WaitFor("m"));
    impostor.Send(Frame('0', '2', "Komputer 1"));
    SurowyKlient computer(Port());
    ASSERT_TRUE(computer.WaitFor("n"));
    computer.Send(Frame('H', '3', "K") + Frame('C', '3', key) + Frame('0', '3', "Komputer 1"));
    ASSERT_TRUE(computer.WaitFor("H0K"));
    ASSERT_TRUE(WaitUntil([this] { return host().players[2].state == SeatState::Named; }));
    EXPECT_EQ(host().players[2].computerLevel, 0);
    EXPECT_EQ(host().players[3].computerLevel, 3);
    EXPECT_EQ(computer.Count("C0"), 0u) << "its key is its seat's already";
}

// Seats 2 and 3 of raw peers wait for their players; seat 4's still plays.
class Kandydaci : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* replies[] = {"m", "n", "o"};
        for (int i = 0; i < 3; ++i) {
            peers.push_back(std::make_unique<SurowyKlient>(Port()));
            ASSERT_TRUE(peers.back()->WaitFor(replies[i]));
            peers.back()->Send(Frame('0', static_cast<char>('2' + i), "Gracz" + std::to_string(i + 2)));
        }
        ASSERT_TRUE(WaitUntil([this] { return table.host().view.names[4] == QStringLiteral("Gracz4"); }));
        host().OnStart();
        ASSERT_TRUE(peers[2]->WaitFor("L0", kRackSize));
        table.host().view.answer = [](const QString&) { return true; };
        peers[0]->Close();
        peers[1]->Close();
        ASSERT_TRUE(WaitUntil([this] {
            return host().players[2].state == SeatState::Vacant && host().players[3].state == SeatState::Vacant;
        }));
        asked = table.host().view.questions.size();
    }

    Rozgrywka& host() { return table.host().game; }
    quint16 Port() { return host().network->ListeningPort(); }
    std::unique_ptr<SurowyKlient> From(const char* address, const char* reply)
    {
        auto peer = std::make_unique<SurowyKlient>(Port(), QHostAddress(QString::fromLatin1(address)));
        return peer->WaitFor(reply) ? std::move(peer) : nullptr;
    }

    Stol table{[] { return std::make_unique<SiecTcp>(); }, kHostName, 8};
    std::vector<std::unique_ptr<SurowyKlient>> peers;
    std::size_t asked = 0;
};

TEST_F(Kandydaci, OneQuestionAboutASeatAtATimeAndNoneAgainAfterItsNo)
{
    auto first = From("127.0.0.5", "m");
    auto other = From("127.0.0.6", "n"); // seat 3 is offered, silent
    auto second = From("127.0.0.7", "m");
    ASSERT_TRUE(first && other && second);
    table.host().view.answer = [&second](const QString&) {
        second->Send(Frame('0', '2', "Inny"));
        EXPECT_TRUE(WaitUntil([&second] { return second->Closed(); })) << "no second question meanwhile";
        return false;
    };
    first->Send(Frame('0', '2', "Obcy"));
    ASSERT_TRUE(WaitUntil([&first] { return first->Closed(); }));
    EXPECT_EQ(table.host().view.questions.size(), asked + 1);
    EXPECT_TRUE(table.host().view.Logged(QStringLiteral("Odrzucono połączenie: pytanie o to miejsce jest już otwarte")));

    auto again = From("127.0.0.5", "m");
    ASSERT_TRUE(again);
    again->Send(Frame('0', '2', "Obcy"));
    ASSERT_TRUE(WaitUntil([&again] { return again->Closed(); }));
    EXPECT_EQ(table.host().view.questions.size(), asked + 1) << "not asked again after no";
    EXPECT_EQ(host().players[2].state, SeatState::Vacant);
}

// A candidate that leaves while the host's user is asked about it: the question closes, the seat
// waits on, and the same name from the same address is asked about again later.
TEST_F(Kandydaci, AQuestionWhoseCandidateLeftClosesAndIsAskedAgainLater)
{
    auto first = From("127.0.0.5", "m");
    ASSERT_TRUE(first);
    table.host().view.answer = [&first, this](const QString&) {
        first->Close();
        EXPECT_TRUE(WaitUntil([this] { return !table.host().view.closedQuestions.empty(); }));
        return true; // too late: the candidate is gone
    };
    first->Send(Frame('0', '2', "Obcy"));
    ASSERT_TRUE(WaitUntil([this] { return !table.host().view.closedQuestions.empty(); }));
    EXPECT_EQ(table.host().view.closedQuestions.front(), table.host().view.questions.back().text);
    EXPECT_EQ(host().players[2].state, SeatState::Vacant);

    table.host().view.answer = [](const QString&) { return true; };
    auto again = From("127.0.0.5", "m");
    ASSERT_TRUE(again);
    again->Send(Frame('0', '2', "Obcy"));
    ASSERT_TRUE(again->WaitFor("L0", kRackSize));
    EXPECT_EQ(table.host().view.questions.size(), asked + 2);
    EXPECT_EQ(host().players[2].state, SeatState::Named);
}

TEST_F(Kandydaci, ANameOfAnotherWaitingSeatIsNotAskedAboutAndItsNextConnectionIsOfferedThatSeat)
{
    auto wrong = From("127.0.0.8", "m");
    ASSERT_TRUE(wrong);
    wrong->Send(Frame('0', '2', "Gracz3"));
    ASSERT_TRUE(WaitUntil([&wrong] { return wrong->Closed(); }));
    EXPECT_EQ(table.host().view.questions.size(), asked);

    auto right = From("127.0.0.8", "n");
    ASSERT_TRUE(right);
    right->Send(Frame('0', '3', "Gracz3"));
    ASSERT_TRUE(right->WaitFor("L0", kRackSize));
    EXPECT_EQ(table.host().view.questions.back().text,
              QStringLiteral("Gracz3 chce wrócić na miejsce gracza Gracz3 z innego adresu (127.0.0.8; grała z 127.0.0.1). Wpuścić?"));
    EXPECT_EQ(host().players[3].state, SeatState::Named);
}

TEST_F(Kandydaci, OneAddressIsOfferedWaitingSeatsTwiceAtMostWhileItsConnectionsAreSilent)
{
    auto one = From("127.0.0.9", "m");
    auto two = From("127.0.0.9", "n");
    auto three = From("127.0.0.9", "rrr");
    EXPECT_TRUE(one && two && three);
}

// The host's notices go to the peers that announced them alone: to the others its lines stay chat.
TEST_F(Lobby, TheHostsNoticesReachOnlyPeersThatAnnouncedThem)
{
    SurowyKlient notices(Port());
    ASSERT_TRUE(notices.WaitFor("m"));
    notices.Send(Frame('0', '2', "Ola") + Frame('H', '2', "KO"));
    SurowyKlient keyOnly(Port());
    ASSERT_TRUE(keyOnly.WaitFor("n"));
    keyOnly.Send(Frame('0', '3', "Ela") + Frame('H', '3', "K"));
    SurowyKlient foreign(Port());
    ASSERT_TRUE(foreign.WaitFor("o"));
    foreign.Send(Frame('0', '4', "Ala"));
    ASSERT_TRUE(notices.WaitFor("H0KO") && keyOnly.WaitFor("H0KO"));
    ASSERT_TRUE(WaitUntil([this] { return table.host().view.names[4] == QStringLiteral("Ala"); }));
    host().OnStart();
    ASSERT_TRUE(foreign.WaitFor("L0", kRackSize));
    host().OnResign();
    ASSERT_TRUE(notices.WaitFor("N2")) << "whose turn it is";
    ASSERT_TRUE(keyOnly.WaitFor("L0", kRackSize) && foreign.WaitFor("L0", kRackSize));
    EXPECT_EQ(keyOnly.Count("N"), 0u);
    EXPECT_EQ(foreign.Count("N"), 0u);
    EXPECT_EQ(foreign.Count("H"), 0u);
}
