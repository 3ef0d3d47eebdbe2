// Playing with friends on other networks, in the window: the host's last address line, the
// client's address box with IPv6 forms, and the router's check box against a real router
// daemon in network namespaces of the test's own (as root; skipped with the reason elsewhere).

#include "Modalne.h"
#include "OknoKlienta.h"
#include "Zapomniane.h"
#include "support/Czekanie.h"
#include "support/SiecDomowa.h"
#include "support/Stol.h"

#include "net/SiecTcp.h"
#include "ui/Kronika.h"
#include "ui/StolWSieci.h"
#include "ui/plytkonDlg.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTcpServer>

namespace {

QString LastLine(const plytkonDlg& window)
{
    const auto* log = window.ControlAs<Kronika>(plytkonDlg::kLog);
    return log->Line(log->LineCount() - 1);
}

// A host's network on a machine with the given public address; it connects nothing.
class SiecPubliczna final : public Siec {
public:
    explicit SiecPubliczna(QString address) : address(std::move(address)) {}

    QString Listen(quint16, SocketOwner&) override { return {}; }
    quint16 ListeningPort() const override { return 1234; }
    QStringList Addresses() const override { return {}; }
    QString PublicAddress() const override { return address; }
    std::unique_ptr<Lacze> Accept(int) override { return nullptr; }
    std::unique_ptr<Lacze> Connect(int, const QString&, quint16, SocketOwner&) override { return nullptr; }

private:
    QString address;
};

// With the check box off, the host's address lines end with what to give to friends elsewhere.
TEST(GraPrzezInternet, TheHostsLastAddressLineIsForFriendsOnOtherNetworks)
{
    struct Case {
        const char* publicAddress;
        QString line;
    };
    const Case cases[] = {
        {"", QStringLiteral("Gracze z innych sieci: zaznacz „Otwórz port na routerze” albo otwórz port 1234 na routerze ręcznie")},
        {"83.21.4.7", QStringLiteral("Adres w internecie: 83.21.4.7, port 1234")},
        {"2a01:110:8012:1010::5", QStringLiteral("Adres w internecie (IPv6): 2a01:110:8012:1010::5, port 1234")},
    };
    for (const Case& test : cases) {
        plytkonDlg window{std::make_unique<SiecPubliczna>(QLatin1String(test.publicAddress))};
        okno::Start(window, 0, QStringLiteral("Jasio"));
        EXPECT_EQ(LastLine(window), test.line) << test.publicAddress;
    }
}

// The server address as a player types it: an IPv6 address with or without brackets, an
// IPv4 address or a name, each reaching a host that listens on both families.
TEST(GraPrzezInternet, TheAddressBoxTakesIpv6Forms)
{
    if (QTcpServer probe; !probe.listen(QHostAddress::LocalHostIPv6))
        GTEST_SKIP() << "this machine has no IPv6 loopback (::1)";
    for (const char* typed : {"::1", "[::1]", " [::1] ", "127.0.0.1", "localhost"}) {
        SCOPED_TRACE(typed);
        Kopia host(std::make_unique<SiecTcp>(), ZbiorLiter::RandomSource{});
        host.game.StartSession(Rozgrywka::kHost, QStringLiteral("Jasio"), {}, 0);
        plytkonDlg client{std::make_unique<SiecTcp>()};
        okno::Start(client, 1, QStringLiteral("Ola"), QLatin1String(typed), host.game.network->ListeningPort());
        EXPECT_TRUE(WaitUntil([&host] { return host.view.names[2] == QStringLiteral("Ola"); }));
    }
}

// The host's window with the check box on, on the home's machine of a test network: the
// router's answer is the last address line, and the forwarding stands until the window closes.
TEST(GraPrzezInternet, TheCheckBoxOpensThePortOnTheRouterUntilTheWindowCloses)
{
    struct Case {
        const char* what;
        SiecDomowa::Router router;
        QString line; // %1: the port
    };
    const Case cases[] = {
        {"UPnP", SiecDomowa::Router::UpnpAndNatPmp, QStringLiteral("Adres w internecie: 83.21.4.7, port %1")},
        {"no answer", SiecDomowa::Router::Silent,
         QStringLiteral("Router nie odpowiada na UPnP ani NAT-PMP: otwórz port %1 ręcznie")},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        QString whyNot;
        const auto network = SiecDomowa::Make(test.router, whyNot);
        if (network == nullptr)
            GTEST_SKIP() << whyNot.toStdString();
        const Zapomniane firstStart;
        QString entry;
        network->home->Inside([&] {
            plytkonDlg window{std::make_unique<SiecTcp>()};
            modalne::WhenModal([](QWidget* modal) {
                auto* dialog = qobject_cast<StartowyDlg*>(modal);
                ASSERT_NE(dialog, nullptr);
                dialog->ControlAs<QLineEdit>(StartowyDlg::kPort)->setText(QStringLiteral("0"));
                dialog->ControlAs<QCheckBox>(StartowyDlg::kOpenPort)->setChecked(true);
                dialog->ControlAs<QPushButton>(StartowyDlg::kOk)->click();
            });
            ASSERT_TRUE(window.session.Start());
            const quint16 port = window.game.network->ListeningPort();
            const QString line = test.line.arg(port);
            ASSERT_TRUE(WaitUntil([&window, &line] { return LastLine(window) == line; }));
            entry = QStringLiteral("%1->192.168.77.2:%1").arg(port);
            if (test.router == SiecDomowa::Router::UpnpAndNatPmp) {
                EXPECT_TRUE(network->UpnpList().contains(entry)) << network->UpnpList().toStdString();
                // The invitation carries the router's public address.
                EXPECT_EQ(window.session.Table()->Invitation().Link(), QStringLiteral("plytkon://83.21.4.7:%1").arg(port));
            }
            window.CloseWindow(); // as at the end of the game
        });
        if (test.router == SiecDomowa::Router::UpnpAndNatPmp) {
            EXPECT_FALSE(network->UpnpList().contains(entry));
        }
    }
}

} // namespace
