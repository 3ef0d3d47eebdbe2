// "Dodaj komputer" on the host's window: shown before the start and on the host only, it
// starts a computer player that takes the next seat like any client, hides at the start, and
// the window leaves no computer player running when it closes.

#include "OknoKlienta.h"
#include "support/Czekanie.h"

#include "net/SiecTcp.h"
#include "ui/Kronika.h"
#include "ui/plytkonDlg.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QToolButton>

#include <csignal>
#include <memory>

namespace {

using okno::Start;

bool ProcessExists(qint64 pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0; }

TEST(DodajKomputer, StartsAComputerPlayerThatTakesSeatTwoAndEndsWithTheWindow)
{
    qint64 pid = 0;
    {
        plytkonDlg host{std::make_unique<SiecTcp>()};
        host.computers.program = QStringLiteral(PLYTKON_BOT);
        Start(host, 0, QStringLiteral("Jasio"));
        auto* add = host.ControlAs<QToolButton>(control::AddComputer);
        ASSERT_NE(add, nullptr);
        EXPECT_FALSE(add->isHidden());
        EXPECT_EQ(add->text(), QStringLiteral("Dodaj komputer"));
        EXPECT_LE(add->sizeHint().width(), add->width()) << "its text does not touch the drop-down";
        EXPECT_EQ(add->geometry().right(), host.Control(control::Resign)->geometry().right()) << "in the button column";

        add->click();
        const auto* seatTwo = host.ControlAs<QLineEdit>(plytkonDlg::kFirstName + 1);
        ASSERT_TRUE(WaitUntil([seatTwo] { return seatTwo->text() == QStringLiteral("Komputer 1"); }));
        EXPECT_EQ(seatTwo->toolTip(), QStringLiteral("Komputer, poziom 4")) << "its level in the panel";
        const auto* log = host.ControlAs<Kronika>(plytkonDlg::kLog);
        EXPECT_TRUE(log->toPlainText().contains(QStringLiteral("Komputer 1 (poziom 4) dołączył")));
        ASSERT_EQ(host.computers.Started().size(), 1u);
        pid = host.computers.Started().front()->processId();
        EXPECT_TRUE(ProcessExists(pid));

        host.game.OnStart();
        EXPECT_TRUE(add->isHidden());
    }
    EXPECT_FALSE(ProcessExists(pid)) << "the window ended its computer player";
}

TEST(DodajKomputer, IsNotOnAClientsWindow)
{
    plytkonDlg host{std::make_unique<SiecTcp>()};
    Start(host, 0, QStringLiteral("Jasio"));
    plytkonDlg client{std::make_unique<SiecTcp>()};
    Start(client, 1, QStringLiteral("Ola"), QStringLiteral("127.0.0.1"), host.game.network->ListeningPort());
    ASSERT_TRUE(WaitUntil([&client] { return client.game.IsSeated(); }));
    EXPECT_TRUE(client.ControlAs<QToolButton>(control::AddComputer)->isHidden());
}

} // namespace
