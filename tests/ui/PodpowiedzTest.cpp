// "&Podpowiedź" on the host's window: offered on the host's turn in a game against the computer
// players its window started, and not at all when another seat is a person.

#include "OknoKlienta.h"
#include "support/Czekanie.h"

#include "net/SiecTcp.h"
#include "ui/Kronika.h"
#include "ui/plytkonDlg.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <memory>

namespace {

using okno::Start;

QPushButton* Hint(plytkonDlg& window) { return window.ControlAs<QPushButton>(plytkonDlg::kHint); }

// The host's window with a computer player it started in seat 2.
void HostWithComputer(plytkonDlg& host)
{
    host.computers.program = QStringLiteral(PLYTKON_BOT);
    Start(host, 0, QStringLiteral("Jasio"));
    host.ControlAs<QToolButton>(control::AddComputer)->click();
    const auto* seatTwo = host.ControlAs<QLineEdit>(plytkonDlg::kFirstName + 1);
    ASSERT_TRUE(WaitUntil([seatTwo] { return !seatTwo->text().isEmpty(); }));
}

TEST(PodpowiedzRuchu, IsOfferedOnTheHostsTurnAgainstItsOwnComputerPlayers)
{
    plytkonDlg host{std::make_unique<SiecTcp>()};
    HostWithComputer(host);
    QPushButton* hint = Hint(host);
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isHidden()) << "no hint before the game";

    host.game.OnStart();
    EXPECT_FALSE(hint->isHidden());
    EXPECT_TRUE(hint->isEnabled());
    EXPECT_EQ(hint->text(), QStringLiteral("&Podpowiedź"));
    const auto* log = host.ControlAs<Kronika>(plytkonDlg::kLog);
    const int before = log->LineCount();
    hint->click();
    ASSERT_GT(log->LineCount(), before);
    // The best move, or why there is none: the window finds the word list beside the program,
    // and the tests' programs have none.
    EXPECT_TRUE(log->Line(before).startsWith(QStringLiteral("Podpowiedź"))) << log->Line(before).toStdString();

    host.game.OnResign();
    EXPECT_FALSE(hint->isEnabled()) << "the hint goes with the turn";
}

TEST(PodpowiedzRuchu, IsNotOfferedWhenAnotherSeatIsAPerson)
{
    plytkonDlg host{std::make_unique<SiecTcp>()};
    HostWithComputer(host);
    plytkonDlg client{std::make_unique<SiecTcp>()};
    Start(client, 1, QStringLiteral("Ola"), QStringLiteral("127.0.0.1"), host.game.network->ListeningPort());
    ASSERT_TRUE(WaitUntil([&host] { return host.game.players[3].state == SeatState::Named; }));

    host.game.OnStart();
    ASSERT_TRUE(host.game.local.myTurn);
    EXPECT_TRUE(Hint(host)->isHidden());
    EXPECT_TRUE(Hint(client)->isHidden());
}

} // namespace
