// A server named by a host name that stands for addresses of both families: the client tries
// each address in turn until one takes the connection. The name lives in a hosts file of the
// client's own (a mount namespace of its process), so the machine's /etc/hosts stays as it is.

#include "support/Czekanie.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTcpServer>
#include <QTemporaryFile>

#include <unistd.h>

namespace {

constexpr char kName[] = "plytkon-dwie-rodziny";

TEST(NazwaSerwera, ANameOfBothFamiliesReachesAServerOnEitherOne)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "a hosts file of the client's own needs root (a mount namespace)";
    if (QTcpServer probe; !probe.listen(QHostAddress::LocalHostIPv6))
        GTEST_SKIP() << "this machine has no IPv6 loopback (::1)";
    struct Case {
        const char* what;
        QHostAddress listening;
    };
    for (const Case& test : {Case{"a server on IPv4 only", QHostAddress(QHostAddress::LocalHost)},
                             Case{"a server on IPv6 only", QHostAddress(QHostAddress::LocalHostIPv6)}}) {
        SCOPED_TRACE(test.what);
        QTcpServer server;
        ASSERT_TRUE(server.listen(test.listening));
        QTemporaryFile hosts;
        ASSERT_TRUE(hosts.open());
        hosts.write(QByteArray("::1 ") + kName + "\n127.0.0.1 " + kName + "\n");
        hosts.flush();

        QProcess client;
        client.start(QStringLiteral("unshare"),
                     {QStringLiteral("--mount"), QStringLiteral("sh"), QStringLiteral("-c"),
                      QStringLiteral("mount --bind \"$0\" /etc/hosts && exec \"$@\""), hosts.fileName(),
                      QStringLiteral(PLYTKON_BOT), QStringLiteral("--host"), QLatin1String(kName),
                      QStringLiteral("--port"), QString::number(server.serverPort()), QStringLiteral("--name"),
                      QStringLiteral("Ola"), QStringLiteral("--word-list"), QStringLiteral(PLYTKON_SHORT_WORDS)});
        EXPECT_TRUE(WaitUntil([&server, &client] {
            return server.hasPendingConnections() || client.state() == QProcess::NotRunning;
        }));
        EXPECT_TRUE(server.hasPendingConnections()) << client.readAllStandardError().toStdString();
        client.kill();
        client.waitForFinished();
    }
}

} // namespace
