// The host's port on a real home router: Debian's miniupnpd in network namespaces of the
// test's own (support/SiecDomowa), with the host run as a program on the home's machine
// (serwer/SerwerDomowy.cpp). They need root; elsewhere each test is skipped and says why.

#include "brama/Brama.h"
#include "brama/RouterFalszywy.h"
#include "protokol/Protokol.h"
#include "support/Czekanie.h"
#include "support/SiecDomowa.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <algorithm>
#include <chrono>

namespace {

using namespace std::chrono_literals;

constexpr quint16 kPort = 1234; // the home's machine is the test's own: every port is free
const QString kReachedLine = QStringLiteral("Adres w internecie: 83.21.4.7, port 1234");
const QString kUnansweredLine = QStringLiteral("Router nie odpowiada na UPnP ani NAT-PMP: otwórz port 1234 ręcznie");
const QString kUpnpEntry = QStringLiteral("1234->192.168.77.2:1234  'Plytkon'");

QByteArray SeatTwo() { return QByteArray::fromStdString(protocol::SeatReply(2)); }

class RouterTest : public ::testing::Test {
protected:
    // The test's network; false, with the reason in whyNot, when this machine cannot make it.
    bool MakeNetwork(SiecDomowa::Router router)
    {
        network = SiecDomowa::Make(router, whyNot);
        return network != nullptr;
    }

    void StartHost(std::chrono::seconds lease)
    {
        host = &network->home->Start(QStringLiteral(PLYTKON_SERWER_DOMOWY),
                                     {QString::number(kPort), QString::number(lease.count())});
    }
    const QStringList& HostLines()
    {
        hostOutput += QString::fromUtf8(host->readAllStandardOutput());
        lines = hostOutput.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        return lines;
    }
    bool WaitForHostLine(const QString& line)
    {
        return WaitUntil([this, &line] { return HostLines().contains(line); });
    }
    // A fake router instead of the daemon, at the router's home address.
    bool MakeFakeRouter(RouterFalszywy::Zachowanie behaviour)
    {
        if (!MakeNetwork(SiecDomowa::Router::Silent))
            return false;
        network->router->Inside([this, &behaviour] {
            fake = std::make_unique<RouterFalszywy>(QHostAddress(QStringLiteral("192.168.77.1")), behaviour,
                                                    QStringLiteral("lan0"));
        });
        return true;
    }
    // The window closes while the router is being asked: the host ends within two seconds.
    void EndsAtOnceWhileAsked(int connections)
    {
        StartHost(Brama::kLease);
        ASSERT_TRUE(WaitUntil([this, connections] { return fake->Connections() >= connections; })) << hostOutput.toStdString();
        host->closeWriteChannel();
        EXPECT_TRUE(WaitUntil([this] { return host->state() == QProcess::NotRunning; }, 2s));
        EXPECT_FALSE(HostLines().contains(kReachedLine));
    }
    // As when the window closes: the host takes its forwarding away and ends.
    bool EndHost()
    {
        host->closeWriteChannel();
        return WaitUntil([this] { return host->state() == QProcess::NotRunning; }) &&
               host->exitStatus() == QProcess::NormalExit && host->exitCode() == 0;
    }

    QString whyNot;
    std::unique_ptr<SiecDomowa> network;
    std::unique_ptr<RouterFalszywy> fake; // in the router's namespace, served by this thread
    QProcess* host = nullptr;
    QString hostOutput;
    QStringList lines;
};

TEST_F(RouterTest, UpnpOpensThePortForTheWorldWhileTheHostRuns)
{
    if (!MakeNetwork(SiecDomowa::Router::UpnpAndNatPmp))
        GTEST_SKIP() << whyNot.toStdString();
    StartHost(Brama::kLease);
    ASSERT_TRUE(WaitForHostLine(kReachedLine)) << hostOutput.toStdString();
    // The addresses at home first, then the one to give to friends elsewhere.
    EXPECT_EQ(lines.mid(0, 2), (QStringList{QStringLiteral("Oczekiwanie na klientów"),
                                            QStringLiteral("Adres serwera: 192.168.77.2, port 1234")}));
    EXPECT_EQ(lines.back(), kReachedLine);

    EXPECT_TRUE(network->UpnpList().contains(kUpnpEntry)) << network->UpnpList().toStdString();
    EXPECT_EQ(network->FirstBytesFromTheWorld(kPort), SeatTwo()); // a friend is given seat 2

    ASSERT_TRUE(EndHost());
    EXPECT_FALSE(network->UpnpList().contains(kUpnpEntry));
    EXPECT_TRUE(network->FirstBytesFromTheWorld(kPort).isEmpty());
}

TEST_F(RouterTest, NatPmpOpensThePortWhenTheRouterSpeaksNoUpnp)
{
    if (!MakeNetwork(SiecDomowa::Router::NatPmpOnly))
        GTEST_SKIP() << whyNot.toStdString();
    StartHost(Brama::kLease);
    ASSERT_TRUE(WaitForHostLine(kReachedLine)) << hostOutput.toStdString();
    EXPECT_TRUE(network->Forwards(kPort)) << network->RouterRules().toStdString();
    EXPECT_EQ(network->FirstBytesFromTheWorld(kPort), SeatTwo());

    ASSERT_TRUE(EndHost());
    EXPECT_FALSE(network->Forwards(kPort));
}

// Nobody answers on the router: one line says so, and the game goes on for the players at home
// (here over IPv6, as the host listens on both families).
TEST_F(RouterTest, ARouterThatDoesNotAnswerIsOneLineAndTheGameGoesOn)
{
    if (!MakeNetwork(SiecDomowa::Router::Silent))
        GTEST_SKIP() << whyNot.toStdString();
    StartHost(Brama::kLease);
    ASSERT_TRUE(WaitForHostLine(QStringLiteral("Oczekiwanie na klientów")));
    EXPECT_EQ(SiecDomowa::FirstBytes(*network->home, QStringLiteral("::1"), kPort), SeatTwo());
    ASSERT_TRUE(WaitForHostLine(kUnansweredLine)) << hostOutput.toStdString();
    ASSERT_TRUE(EndHost());
    const QStringList all = HostLines();
    EXPECT_EQ(std::count(all.begin(), all.end(), kUnansweredLine), 1);
    EXPECT_FALSE(hostOutput.contains(QStringLiteral("Adres w internecie")));
}

// A router that drips its description or its answer a byte at a time holds nothing up: the host
// ends as soon as its window closes.
TEST_F(RouterTest, TheHostEndsAtOnceWhileTheRouterDripsItsDescription)
{
    if (!MakeFakeRouter({.drips = RouterFalszywy::Kapie::Opis}))
        GTEST_SKIP() << whyNot.toStdString();
    EndsAtOnceWhileAsked(1);
}

TEST_F(RouterTest, TheHostEndsAtOnceWhileTheRouterDripsItsAnswer)
{
    if (!MakeFakeRouter({.drips = RouterFalszywy::Kapie::Odpowiedz}))
        GTEST_SKIP() << whyNot.toStdString();
    EndsAtOnceWhileAsked(2);
}

// A host that is killed cannot take its forwarding away: the router drops it when the lease it
// was given ends. While the host ran, it renewed the lease in time.
TEST_F(RouterTest, AKilledHostsForwardingEndsWithItsLease)
{
    if (!MakeNetwork(SiecDomowa::Router::UpnpAndNatPmp))
        GTEST_SKIP() << whyNot.toStdString();
    StartHost(4s);
    ASSERT_TRUE(WaitForHostLine(kReachedLine)) << hostOutput.toStdString();
    const auto asked = [this] { return network->DaemonLog().count(QStringLiteral("AddPortMapping: ext port 1234 ")); };
    ASSERT_TRUE(WaitUntil([&asked] { return asked() >= 3; })) << network->DaemonLog().toStdString();
    EXPECT_TRUE(network->Forwards(kPort)); // renewed, the forwarding outlives its first lease

    host->kill();
    ASSERT_TRUE(WaitUntil([this] { return host->state() == QProcess::NotRunning; }));
    EXPECT_TRUE(WaitUntil([this] { return !network->Forwards(kPort); })) << network->RouterRules().toStdString();
    EXPECT_FALSE(network->UpnpList().contains(kUpnpEntry));
}

} // namespace
