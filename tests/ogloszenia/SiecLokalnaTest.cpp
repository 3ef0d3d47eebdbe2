// The host's game on a real local network: announced through one machine's avahi-daemon and
// found through the other's, each machine a network namespace of the test's own with its own
// system bus (support/SiecLokalna). They need root; elsewhere they are skipped and say why. Without
// a daemon (a bus of the test's own with none on it, or no bus at all) each side says it once.

#include "ogloszenia/Avahi.h"
#include "ogloszenia/GryWSieci.h"
#include "ogloszenia/Ogloszenie.h"
#include "support/Czekanie.h"
#include "support/SiecLokalna.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

constexpr quint16 kPort = 1234;

const OpisGry kWaiting{.host = QStringLiteral("Ala"), .classicRules = false, .taken = 1, .free = 3, .started = false};
const OpisGry kSeated{.host = QStringLiteral("Ala"), .classicRules = false, .taken = 2, .free = 2, .started = false};
const OpisGry kStarted{.host = QStringLiteral("Ala"), .classicRules = false, .taken = 2, .free = 2, .started = true};

class SiecLokalnaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        network = SiecLokalna::Make(whyNot);
        if (network == nullptr)
            GTEST_SKIP() << whyNot.toStdString();
        announcement = std::make_unique<Ogloszenie>(network->host.Bus());
        games = std::make_unique<GryWSieci>(network->guest.Bus());
        games->Start();
    }

    // The one game the guest sees, once it is as expected on both families.
    bool GuestSees(const OpisGry& game)
    {
        return WaitUntil([&] {
            const std::vector<ZnalezionaGra> found = games->Games();
            return found.size() == 1 && found[0].game == game && found[0].ipv4 == network->host.ipv4 &&
                   found[0].ipv6 == network->host.ipv6 && found[0].port == kPort;
        });
    }
    // What avahi-browse on the guest's machine resolves, once it shows `record`.
    bool AvahiBrowseSees(const OpisGry& record)
    {
        QStringList expected;
        for (const QByteArray& item : record.Txt())
            expected << u'"' + QString::fromUtf8(item) + u'"';
        return WaitUntil([&] {
            browsed = network->guest.Browse();
            for (const QString& family : {network->host.ipv4, network->host.ipv6})
                if (!browsed.contains(QStringLiteral(";%1;%2;").arg(family).arg(kPort)))
                    return false;
            return std::all_of(expected.begin(), expected.end(), [this](const QString& item) { return browsed.contains(item); });
        });
    }

    QString whyNot;
    std::unique_ptr<SiecLokalna> network;
    std::unique_ptr<Ogloszenie> announcement;
    std::unique_ptr<GryWSieci> games;
    QString browsed;
};

TEST_F(SiecLokalnaTest, TheGameAppearsChangesWithItsSeatsAndGoes)
{
    QSignalSpy told(announcement.get(), &Ogloszenie::Told);
    announcement->Announce(kPort, kWaiting);
    ASSERT_TRUE(GuestSees(kWaiting)) << network->guest.Browse().toStdString();
    EXPECT_EQ(games->Games()[0].service, QStringLiteral("Plytkon: Ala"));
    ASSERT_TRUE(AvahiBrowseSees(kWaiting)) << browsed.toStdString();
    EXPECT_TRUE(browsed.contains(QStringLiteral(R"(Plytkon\058\032Ala;_plytkon._tcp;local;plytkon-host.local;)"))) << browsed.toStdString();

    announcement->Announce(kPort, kSeated); // a seat taken
    ASSERT_TRUE(GuestSees(kSeated));
    ASSERT_TRUE(AvahiBrowseSees(kSeated)) << browsed.toStdString();
    announcement->Announce(kPort, kStarted);
    ASSERT_TRUE(GuestSees(kStarted));
    EXPECT_FALSE(games->Games()[0].game.Joinable());

    announcement->Withdraw(); // the host stops listening
    EXPECT_TRUE(WaitUntil([this] { return games->Games().empty(); }));
    EXPECT_TRUE(WaitUntil([this] { return !network->guest.Browse().contains(QStringLiteral("_plytkon._tcp")); }));
    EXPECT_EQ(told.count(), 0);
}

TEST_F(SiecLokalnaTest, TwoGamesAreListedByName)
{
    Ogloszenie second(network->guest.Bus()); // a copy on the guest's own machine is listed too
    announcement->Announce(kPort, kWaiting);
    ASSERT_TRUE(GuestSees(kWaiting));
    OpisGry other = kSeated;
    other.host = QStringLiteral("Ola");
    second.Announce(kPort + 1, other);
    ASSERT_TRUE(WaitUntil([&] { return games->Games().size() == 2; }));
    const std::vector<ZnalezionaGra> found = games->Games();
    EXPECT_EQ(found[0].game, kWaiting);
    EXPECT_EQ(found[1].game, other);
    EXPECT_EQ(found[1].service, QStringLiteral("Plytkon: Ola"));
    EXPECT_EQ(found[1].port, kPort + 1);
}

TEST_F(SiecLokalnaTest, AGameGoesWithItsProgram)
{
    announcement->Announce(kPort, kWaiting);
    ASSERT_TRUE(GuestSees(kWaiting));
    announcement.reset(); // the window closes
    EXPECT_TRUE(WaitUntil([this] { return games->Games().empty(); }));
}

TEST_F(SiecLokalnaTest, TheListEmptiesWhenItsDaemonStops)
{
    announcement->Announce(kPort, kWaiting);
    ASSERT_TRUE(GuestSees(kWaiting));
    QSignalSpy unavailable(games.get(), &GryWSieci::Unavailable);
    network->guest.StopDaemon();
    EXPECT_TRUE(WaitUntil([&] { return games->Games().empty() && unavailable.count() == 1; }));
    EXPECT_EQ(unavailable.value(0).value(0).toString(), avahi::kUnavailable);
}

TEST_F(SiecLokalnaTest, ADaemonStartedLaterAnnouncesTheGameAsItStandsThen)
{
    network->host.StopDaemon();
    QSignalSpy told(announcement.get(), &Ogloszenie::Told);
    announcement->Announce(kPort, kWaiting);
    ASSERT_TRUE(told.count() == 1 || told.wait());
    EXPECT_EQ(told.value(0).value(0).toString(), avahi::kUnavailable);
    announcement->Announce(kPort, kSeated);
    ASSERT_TRUE(network->StartDaemon(network->host, whyNot)) << whyNot.toStdString();
    EXPECT_TRUE(GuestSees(kSeated));
    EXPECT_EQ(told.count(), 1);
}

// A bus with no daemon on it, as a machine without Avahi has; and no bus at all.
TEST(BezAvahi, EachSideSaysItOnceAndNothingElse)
{
    const Magistrala bus(Magistrala::Rodzaj::Wlasna);
    if (!bus.Works())
        GTEST_SKIP() << "dbus-daemon does not start (tools/setup.sh installs it)";
    ASSERT_TRUE(QDBusConnection::connectToBus(bus.Address(), QStringLiteral("bez-avahi")).isConnected());
    for (const QDBusConnection& connection : {QDBusConnection::connectToBus(bus.Address(), QStringLiteral("bez-avahi")),
                                              QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"),
                                                                            QStringLiteral("bez-szyny"))}) {
        Ogloszenie announcement(connection);
        QSignalSpy told(&announcement, &Ogloszenie::Told);
        announcement.Announce(kPort, kWaiting);
        ASSERT_TRUE(told.count() == 1 || told.wait()) << connection.lastError().message().toStdString();
        announcement.Announce(kPort, kSeated); // nothing more is asked of a service that is not there
        announcement.Announce(kPort, kStarted);
        ASSERT_EQ(told.count(), 1);
        EXPECT_EQ(told.value(0).value(0).toString(), QStringLiteral("Gry w sieci lokalnej niewidoczne: brak usługi Avahi"));

        GryWSieci games(connection);
        QSignalSpy unavailable(&games, &GryWSieci::Unavailable);
        games.Start();
        EXPECT_TRUE(unavailable.count() == 1 || unavailable.wait());
        EXPECT_TRUE(games.Games().empty());
    }
}

} // namespace
