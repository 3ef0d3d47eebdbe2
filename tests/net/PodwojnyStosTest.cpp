// The host listens on both families at once: players reach it over IPv6 and IPv4 in one game.

#include "support/Czekanie.h"
#include "support/Stol.h"

#include "net/SiecTcp.h"

#include <gtest/gtest.h>

#include <QTcpServer>

namespace {

TEST(PodwojnyStos, ClientsOverIpv6AndIpv4JoinTheSameGame)
{
    if (QTcpServer probe; !probe.listen(QHostAddress::LocalHostIPv6))
        GTEST_SKIP() << "this machine has no IPv6 loopback (::1)";
    Kopia host(std::make_unique<SiecTcp>(), ZbiorLiter::RandomSource{});
    host.game.StartSession(Rozgrywka::kHost, QStringLiteral("Jasio"), {}, 0);
    const quint16 port = host.game.network->ListeningPort();
    ASSERT_NE(port, 0);

    struct Client {
        QString name;
        QString address;
    };
    const Client clients[] = {{QStringLiteral("Ola"), QStringLiteral("::1")},
                              {QStringLiteral("Ela"), QStringLiteral("127.0.0.1")},
                              {QStringLiteral("Iza"), QStringLiteral("[::1]")}};
    std::vector<std::unique_ptr<Kopia>> copies;
    for (const Client& client : clients) {
        copies.push_back(std::make_unique<Kopia>(std::make_unique<SiecTcp>(), ZbiorLiter::RandomSource{}));
        copies.back()->game.StartSession(Rozgrywka::kClient, client.name, client.address, port);
        // One at a time, so that each takes the next seat.
        const int seat = static_cast<int>(copies.size()) + 1;
        ASSERT_TRUE(WaitUntil([&host, seat, &client] { return host.view.names[seat] == client.name; }))
            << client.address.toStdString();
    }
    // Everyone knows everyone, whichever family carried them.
    for (const auto& copy : copies)
        ASSERT_TRUE(WaitUntil([&copy] {
            return copy->view.names[1] == QStringLiteral("Jasio") && copy->view.names[2] == QStringLiteral("Ola") &&
                   copy->view.names[3] == QStringLiteral("Ela") && copy->view.names[4] == QStringLiteral("Iza");
        }));
    host.game.OnStart();
    EXPECT_TRUE(host.game.GameStarted());
}

} // namespace
