// The games on the local network in the windows: the host's window announces its game and the
// connection dialog on another machine lists it as it changes, the two machines network
// namespaces of the test's own with their own system bus and avahi-daemon (support/SiecLokalna;
// as root, skipped with the reason elsewhere). Without the service, the host's log says so once
// and the game is played as ever. The host's invitation carries the address its log gives friends.

#include "Modalne.h"
#include "OknoKlienta.h"
#include "Zapomniane.h"
#include "support/Czekanie.h"
#include "support/SiecLokalna.h"

#include "net/SiecTcp.h"
#include "ui/Kronika.h"
#include "ui/StolWSieci.h"
#include "ui/plytkonDlg.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

using enum StartowyDlg::Id;

const QString kUnavailable = QStringLiteral("Gry w sieci lokalnej niewidoczne: brak usługi Avahi");

QStringList Log(const plytkonDlg& window)
{
    const auto* log = window.ControlAs<Kronika>(plytkonDlg::kLog);
    QStringList lines;
    for (int line = 0; line < log->LineCount(); ++line)
        lines << log->Line(line);
    return lines;
}

TEST(GryWSieciLokalnej, TheDialogsListFollowsTheHostsGameOnAnotherMachine)
{
    QString whyNot;
    const auto network = SiecLokalna::Make(whyNot);
    if (network == nullptr)
        GTEST_SKIP() << whyNot.toStdString();
    const Zapomniane firstStart;
    // The host's window speaks to its machine's daemon, as the program does, on the system bus.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", network->host.bus->Address().toUtf8());
    plytkonDlg host{std::make_unique<SiecTcp>()};
    network->host.space->Inside([&host] { okno::Start(host, 0, QStringLiteral("Ala")); });
    const QString port = QString::number(host.game.network->ListeningPort());
    const QString shown = QStringLiteral("Ala, zasady programu, %1 — 10.47.0.1, port ") + port;

    StartowyDlg dialog(nullptr);
    dialog.Take(StartowyDlg::LastAnswers());
    dialog.localNetworkBus = network->guest.bus->Address();
    const auto shows = [&dialog](const QString& text) {
        auto* list = dialog.ControlAs<QListWidget>(kLocalGames);
        return WaitUntil([list, &text] { return list->count() == 1 && list->item(0)->text() == text; });
    };
    // Does `act` while the dialog is open; a failure closes it.
    const auto whileOpen = [&dialog](std::function<void()> act) {
        modalne::WhenModal([&dialog, act](QWidget*) {
            act();
            if (dialog.isVisible())
                dialog.reject();
        });
        return dialog.exec();
    };
    const int joined = whileOpen([&] {
        auto* list = dialog.ControlAs<QListWidget>(kLocalGames);
        ASSERT_TRUE(shows(shown.arg(QStringLiteral("3 wolne miejsca")))) << list->item(0)->text().toStdString();
        EXPECT_TRUE(WaitUntil([list] { return list->item(0)->toolTip() == QStringLiteral("10.47.0.1, fd47::1"); }))
            << "both families: " << list->item(0)->toolTip().toStdString();

        // Chosen from the keyboard: the address and port are a client's.
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_TRUE(dialog.ControlAs<QRadioButton>(kClient)->isChecked());
        EXPECT_EQ(dialog.ControlAs<QLineEdit>(kAddress)->text(), QStringLiteral("10.47.0.1"));
        EXPECT_EQ(dialog.ControlAs<QLineEdit>(kPort)->text(), port);

        // A player from the guest's machine takes a seat.
        network->guest.space->Start(QStringLiteral(PLYTKON_BOT), {QStringLiteral("--host"), QStringLiteral("10.47.0.1"),
                                                                  QStringLiteral("--port"), port, QStringLiteral("--name"),
                                                                  QStringLiteral("Ola"), QStringLiteral("--level"), QStringLiteral("1")});
        ASSERT_TRUE(shows(shown.arg(QStringLiteral("2 wolne miejsca"))));
        EXPECT_EQ(list->currentItem(), list->item(0)) << "the choice stays as the game changes";
        QTest::keyClick(list, Qt::Key_Return); // joins, as a double click does
    });
    ASSERT_EQ(joined, QDialog::Accepted);
    EXPECT_EQ(dialog.role, 1);
    EXPECT_EQ(dialog.serverAddress, QStringLiteral("10.47.0.1"));
    EXPECT_EQ(dialog.port, port.toInt());

    // Opened again after the host started: browsed anew, the game shown and not to be chosen.
    host.game.OnStart();
    whileOpen([&] {
        auto* list = dialog.ControlAs<QListWidget>(kLocalGames);
        ASSERT_TRUE(shows(shown.arg(QStringLiteral("gra w toku"))));
        EXPECT_EQ(list->item(0)->flags(), Qt::NoItemFlags) << "a game under way cannot be chosen";
        emit list->itemActivated(list->item(0)); // as a double click on it would
        EXPECT_TRUE(dialog.isVisible()) << "nor joined by a double click";

        host.game.Disconnect(); // the host ends: its game leaves the network
        EXPECT_TRUE(shows(QStringLiteral("Szukam gier w sieci lokalnej…")));
    });
    EXPECT_FALSE(Log(host).contains(kUnavailable));
}

// A machine without the service (here: no system bus at all): one line, and the game as ever.
TEST(GryWSieciLokalnej, WithoutTheServiceTheHostSaysSoOnceAndPlays)
{
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/system_bus_socket");
    plytkonDlg host{std::make_unique<SiecTcp>()};
    host.computers.program = QStringLiteral(PLYTKON_BOT);
    okno::Start(host, 0, QStringLiteral("Jasio"));
    ASSERT_TRUE(WaitUntil([&host] { return Log(host).contains(kUnavailable); }));
    host.ControlAs<QToolButton>(control::AddComputer)->click();
    const auto* seatTwo = host.ControlAs<QLineEdit>(plytkonDlg::kFirstName + 1);
    ASSERT_TRUE(WaitUntil([seatTwo] { return seatTwo->text() == QStringLiteral("Komputer 1"); }));
    host.game.OnStart();
    ASSERT_TRUE(WaitUntil([&host] { return Log(host).contains(QStringLiteral("Gra rozpoczęta")); }));
    EXPECT_EQ(Log(host).count(kUnavailable), 1) << Log(host).join(u'\n').toStdString();
    EXPECT_TRUE(host.game.GameStarted());
}

TEST(GryWSieciLokalnej, TheInvitationIsCopiedWithTheAddressForFriends)
{
    plytkonDlg host{std::make_unique<SiecTcp>()};
    okno::Start(host, 0, QStringLiteral("Jasio"));
    ASSERT_NE(host.session.Table(), nullptr);
    const quint16 port = host.game.network->ListeningPort();
    const QString machine = host.game.network->PublicAddress();
    const QString address = machine.isEmpty() ? host.game.network->Addresses().value(0) : machine;
    EXPECT_EQ(host.session.Table()->Invitation().address, address);
    host.session.Table()->OnRouterOpened(QStringLiteral("83.21.4.7"), port); // the router's answer comes first
    QMenu menu;
    host.session.Table()->AddToMenu(menu);
    ASSERT_EQ(menu.actions().size(), 1);
    EXPECT_EQ(menu.actions()[0]->text(), QStringLiteral("Kopiuj &zaproszenie"));
    menu.actions()[0]->trigger();
    const QString link = QStringLiteral("plytkon://83.21.4.7:%1").arg(port);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Zagraj ze mną w Plytkon: ") + link);
    EXPECT_EQ(Log(host).constLast(), QStringLiteral("Skopiowano zaproszenie: ") + link);
}

} // namespace
