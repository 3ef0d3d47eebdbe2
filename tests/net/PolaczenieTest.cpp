// The endpoints over TCP and over in-memory pipes, and what the game logs when a
// connection or a listener cannot be made.

#include "support/Czekanie.h"
#include "support/Stol.h"
#include "support/WidokTestowy.h"
#include "support/WolnyPort.h"

#include "net/Rozgrywka.h"
#include "net/SiecRur.h"
#include "net/SiecTcp.h"

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QHostInfo>
#include <QTcpServer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Records every event an endpoint reports.
struct Zapis final : SocketOwner {
    void OnSocketAccept() override { ++accepts; }
    void OnSocketConnect() override { ++connects; }
    void OnSocketConnectFailed(const QString& reason) override { failures.append(reason); }
    void OnSocketReceive(int kind, std::string_view bytes) override
    {
        receivedOn.push_back(kind);
        received += bytes;
        duringReceive();
    }
    void OnSocketClose(int kind) override { closes.push_back(kind); }

    int accepts = 0;
    int connects = 0;
    QStringList failures;
    std::vector<int> receivedOn;
    std::string received;
    std::vector<int> closes;
    std::function<void()> duringReceive = [] {};
};

class Endpoints : public ::testing::TestWithParam<bool> {
protected:
    std::unique_ptr<Siec> MakeNetwork()
    {
        if (!GetParam())
            return std::make_unique<SiecTcp>();
        return std::make_unique<SiecRur>(centrala);
    }

    // A connection from `connecting` (kind 1) accepted by `listening` (kind 2).
    void Join()
    {
        ASSERT_EQ(listening->Listen(0, server), QString());
        outgoing = connecting->Connect(1, QStringLiteral("127.0.0.1"), listening->ListeningPort(), client);
        ASSERT_TRUE(WaitUntil([this] { return server.accepts == 1 && client.connects == 1; }));
        incoming = listening->Accept(2);
        ASSERT_NE(incoming, nullptr);
    }

    SiecRur::Centrala centrala{11};
    Zapis server;
    Zapis client;
    std::unique_ptr<Siec> listening = MakeNetwork();
    std::unique_ptr<Siec> connecting = MakeNetwork();
    std::unique_ptr<Lacze> outgoing;
    std::unique_ptr<Lacze> incoming;
};

TEST_P(Endpoints, APeersCloseComesAfterItsBytesAndOurOwnCloseIsNotReported)
{
    Join();
    incoming->Send("abc");
    incoming->Send("def");
    incoming->Close();
    incoming->Send("lost");
    ASSERT_TRUE(WaitUntil([this] { return !client.closes.empty(); }));
    EXPECT_EQ(client.received, "abcdef");
    EXPECT_EQ(client.closes, std::vector<int>{1});
    EXPECT_EQ(std::vector<int>(client.receivedOn.size(), 1), client.receivedOn);
    EXPECT_TRUE(server.closes.empty());
}

TEST_P(Endpoints, DestroyingAnEndpointClosesItQuietly)
{
    Join();
    outgoing->Send("xyz");
    outgoing.reset();
    ASSERT_TRUE(WaitUntil([this] { return !server.closes.empty(); }));
    EXPECT_EQ(server.received, "xyz");
    EXPECT_EQ(server.closes, std::vector<int>{2});
    EXPECT_TRUE(client.closes.empty());
}

// The owner may end a connection from inside one of that connection's own events.
TEST_P(Endpoints, AnEndpointCanBeDestroyedInsideItsOwnEvent)
{
    Join();
    client.duringReceive = [this] { outgoing.reset(); };
    incoming->Send("abc");
    ASSERT_TRUE(WaitUntil([this] { return !server.closes.empty(); }));
    EXPECT_FALSE(client.received.empty());
    EXPECT_TRUE(client.closes.empty());
}

INSTANTIATE_TEST_SUITE_P(TcpAndPipes, Endpoints, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "pipes" : "tcp"; });

TEST(ConnectionFailures, AreLoggedInTheUsersWords)
{
    struct Case {
        const char* what;
        QString address;
        quint16 port;
        QString line;
    };
    const OdmownyPort refusing;
    ASSERT_NE(refusing.Port(), 0);
    const Case cases[] = {
        {"refused", QStringLiteral("127.0.0.1"), refusing.Port(),
         QStringLiteral("Nie można połączyć z serwerem: serwer odrzucił połączenie")},
        {"unknown host", QStringLiteral("nie.ma.takiego.serwera.invalid"), 1234,
         QStringLiteral("Nie można połączyć z serwerem: nie znaleziono serwera o tym adresie")},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Kopia client(std::make_unique<SiecTcp>(), ZbiorLiter::RandomSource{});
        const WidokTestowy& view = client.view;
        client.game.StartSession(Rozgrywka::kClient, QStringLiteral("Ola"), test.address, test.port);
        ASSERT_TRUE(WaitUntil([&view] { return view.log.size() == 2; }));
        EXPECT_EQ(view.log, (QStringList{QStringLiteral("Oczekiwanie na odpowiedź serwera"), test.line}));
        EXPECT_FALSE(view.enabled.at(control::Send));
        EXPECT_EQ(view.retryReasons, QStringList{test.line}); // the connection dialog comes back with it
    }
}

TEST(ConnectionFailures, APortInUseIsLoggedAndTheConnectionDialogComesBack)
{
    QTcpServer busy;
    ASSERT_TRUE(busy.listen());
    Kopia host(std::make_unique<SiecTcp>(), ZbiorLiter::RandomSource{});
    const WidokTestowy& view = host.view;
    host.game.StartSession(Rozgrywka::kHost, QStringLiteral("Jasio"), {}, busy.serverPort());
    const QString failure = QStringLiteral("Nie można nasłuchiwać na porcie %1: port jest już zajęty").arg(busy.serverPort());
    EXPECT_EQ(view.log, (QStringList{QStringLiteral("Oczekiwanie na klientów"), failure}));
    EXPECT_EQ(view.retryReasons, QStringList{failure});
    EXPECT_FALSE(view.visible.contains(control::Start)); // nothing began
}

// The host's log tells the others how to reach it: each address but the loopback's, then the
// machine's name, each with the port; an IPv6 address is named as such.
TEST(HostAddress, IsLoggedWithThePortOnceTheHostListens)
{
    Kopia host(std::make_unique<SiecTcp>(), ZbiorLiter::RandomSource{});
    host.game.StartSession(Rozgrywka::kHost, QStringLiteral("Jasio"), {}, 0);
    const QString port = QString::number(host.game.network->ListeningPort());
    QStringList expected{QStringLiteral("Oczekiwanie na klientów")};
    for (const QString& address : host.game.network->Addresses())
        expected.append((QHostAddress(address).protocol() == QAbstractSocket::IPv6Protocol
                             ? QStringLiteral("Adres serwera (IPv6): %1, port %2")
                             : QStringLiteral("Adres serwera: %1, port %2"))
                            .arg(address, port));
    EXPECT_EQ(host.view.log, expected);
    const QStringList addresses = host.game.network->Addresses();
    EXPECT_FALSE(addresses.contains(QStringLiteral("127.0.0.1")));
    if (!QHostInfo::localHostName().isEmpty()) {
        EXPECT_EQ(addresses.back(), QHostInfo::localHostName());
    }
}

TEST(ConnectionFailures, PipesRefuseAndReportABusyPortLikeTcp)
{
    SiecRur::Centrala centrala(1);
    Zapis owner;
    SiecRur first(centrala);
    SiecRur second(centrala);
    ASSERT_EQ(first.Listen(40, owner), QString());
    EXPECT_EQ(second.Listen(40, owner), QStringLiteral("port jest już zajęty"));
    const auto endpoint = second.Connect(1, QStringLiteral("localhost"), 41, owner);
    ASSERT_TRUE(WaitUntil([&owner] { return !owner.failures.isEmpty(); }));
    EXPECT_EQ(owner.failures, QStringList{QStringLiteral("serwer odrzucił połączenie")});
}

} // namespace
