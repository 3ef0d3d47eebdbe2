// The window as "Kibic": our client watches a real host over loopback TCP and shows the board,
// the names and scores with the turn marker and the log, with no rack and no turn buttons; and
// the host's menu offers watching, remembered, turned off for those watching at once.

#include "Modalne.h"
#include "OknoKlienta.h"
#include "Zapomniane.h"
#include "net/GospodarzZGraczem.h"
#include "support/Czekanie.h"
#include "support/Stol.h"

#include "net/SiecTcp.h"
#include "okno/Ustawienia.h"
#include "protokol/Protokol.h"
#include "ui/Kronika.h"
#include "ui/plytkonDlg.h"
#include "widok/Kontrolki.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>

namespace {

using protocol::Frame;

bool Logged(const plytkonDlg& window, const QString& line)
{
    const auto* log = window.ControlAs<Kronika>(plytkonDlg::kLog);
    for (int i = 0; i < log->LineCount(); ++i)
        if (log->Line(i) == line)
            return true;
    return false;
}

TEST(KibicOkno, ShowsTheBoardScoresTurnAndLogWithoutARackOrTurnButtons)
{
    const Zapomniane forgotten;
    GospodarzZGraczem table;
    Kopia& host = table.host;
    SurowyKlient& ala = *table.ala;
    const quint16 port = table.port;
    host.game.OnStart();
    LayTiles(host.game.local, {{8, 8}, {9, 8}});
    host.game.AcceptPlacement("");
    ASSERT_TRUE(ala.WaitFor("K1"));
    ala.Send(Frame('A', '2', " "));
    ASSERT_TRUE(ala.WaitFor("U0"));

    plytkonDlg window{std::make_unique<SiecTcp>()};
    okno::Start(window, 2, QStringLiteral("Zosia"), QStringLiteral("127.0.0.1"), port);
    window.show();
    ASSERT_TRUE(WaitUntil([&window] { return Logged(window, QStringLiteral("Oglądasz grę jako kibic")); }));
    ASSERT_TRUE(WaitUntil([&window] { return !window.TileControl(9, 8)->pixmap().isNull(); }));
    EXPECT_FALSE(window.TileControl(8, 8)->pixmap().isNull());
    EXPECT_TRUE(WaitUntil([&host] { return host.view.Logged(QStringLiteral("Kibic Zosia ogląda grę")); }));
    for (const int id : {control::Place, control::Exchange, control::Resign, control::Start})
        EXPECT_TRUE(window.Control(id)->isHidden()) << id;
    for (int slot = 1; slot <= kRackSize; ++slot)
        EXPECT_TRUE(window.TileControl(slot, kRackRow)->isHidden()) << slot;
    EXPECT_FALSE(window.Control(control::ChatLine)->isHidden());
    EXPECT_EQ(window.game.players[2].name, "Ala");
    EXPECT_EQ(window.game.players[1].score, host.game.players[1].score);
    EXPECT_EQ(window.game.local.TileCount(), 0);
    window.game.Disconnect();
    EXPECT_TRUE(WaitUntil([&host] { return host.view.Logged(QStringLiteral("Kibic Zosia przestał oglądać")); }));
}

TEST(KibicOkno, TheHostsMenuOffersWatchingRemembersItAndTurnsItOffAtOnce)
{
    const Zapomniane forgotten;
    plytkonDlg window{std::make_unique<SiecTcp>()};
    okno::Start(window, 0, QStringLiteral("Jasio"));
    const quint16 port = window.game.network->ListeningPort();
    SurowyKlient zosia(port);
    zosia.Send(Frame('I', '0', "Zosia"));
    ASSERT_TRUE(zosia.WaitFor("H0I"));

    QContextMenuEvent click(QContextMenuEvent::Mouse, {10, 10}, {10, 10});
    QApplication::sendEvent(&window, &click);
    auto* menu = window.findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    QAction* watching = nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == QStringLiteral("Pozwól kibicom oglądać"))
            watching = action;
    ASSERT_NE(watching, nullptr);
    EXPECT_TRUE(watching->isChecked());
    watching->trigger();
    ASSERT_TRUE(zosia.WaitFor("O1Serwer nie pozwala"));
    EXPECT_TRUE(WaitUntil([&zosia] { return zosia.Closed(); }));
    EXPECT_FALSE(Ustawienia::LetsWatch());
    EXPECT_FALSE(window.game.spectatorsAllowed);
}

} // namespace
