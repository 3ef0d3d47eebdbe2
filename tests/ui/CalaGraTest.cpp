// A whole game between a host's window and a client's window in one process, over loopback
// TCP: started, an opening move dragged onto H8 and accepted by vote, a move refused by the
// checks and then by vote, an exchange, passes to the end, and the final scores on both copies,
// whose windows stay until their players close them or start a new game.
#include "Modalne.h"
#include "OknoKlienta.h"
#include "support/Czekanie.h"
#include "net/SiecTcp.h"
#include "ui/PowtorkaDlg.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

using modalne::AnswerNextBox;
using okno::Drag;
using okno::Middle;
using okno::Slot;

constexpr int kFirstScoreBox = 1173;

void Click(plytkonDlg& window, int id) { window.ControlAs<QPushButton>(id)->click(); }

QString ScoreShown(const plytkonDlg& window, int seat)
{
    return window.ControlAs<QLineEdit>(kFirstScoreBox + seat - 1)->text();
}

// The rack slots of the first two tiles that are not blanks, so no letter has to be asked.
std::pair<int, int> TwoLetterSlots(const KlientGry& local)
{
    std::vector<int> found;
    for (int k = 1; k <= kRackSize && found.size() < 2; ++k)
        if (local.rack[k].IsInRack() && local.rack[k].letter != kBlank)
            found.push_back(local.rack[k].x);
    return {found.at(0), found.at(1)};
}

// Passes the turn from one window and waits until the other has it.
bool Pass(plytkonDlg& from, plytkonDlg& to)
{
    Click(from, control::Resign);
    return WaitUntil([&] { return to.game.local.myTurn == 1; });
}

TEST(CalaGra, AHostAndAClientPlayAWholeGameFromTheirWindows)
{
    plytkonDlg host{std::make_unique<SiecTcp>(), [] { return 0u; }}; // the bag always gives its newest tile
    plytkonDlg client{std::make_unique<SiecTcp>()};
    okno::Start(host, 0, QStringLiteral("Ola"));
    okno::Start(client, 1, QStringLiteral("Jaś"), QStringLiteral("127.0.0.1"), host.game.network->ListeningPort());
    host.show();
    client.show();
    ASSERT_TRUE(WaitUntil([&] { return host.game.players[2].IsTaken() && client.game.players[1].name == "Ola"; }));

    // Start: seven tiles each, and the host moves first.
    Click(host, control::Start);
    ASSERT_TRUE(WaitUntil([&] { return client.game.local.TileCount() == kRackSize; }));
    EXPECT_FALSE(host.Control(control::Start)->isEnabled());
    for (const int id : {control::Place, control::Exchange, control::Resign})
        EXPECT_TRUE(host.Control(id)->isEnabled()) << id;
    ASSERT_EQ(host.game.local.myTurn, 1);

    // The opening move, dragged onto H8 and I8, accepted by the client's vote.
    const auto [first, second] = TwoLetterSlots(host.game.local);
    const Letter onH8 = host.game.local.rack[host.game.local.EntryAt(first, kRackRow)].letter;
    Drag(host, Slot(first), Middle(8, 8));
    Drag(host, Slot(second), Middle(9, 8));
    const auto vote = AnswerNextBox(QMessageBox::Yes);
    Click(host, control::Place);
    ASSERT_TRUE(WaitUntil([&] { return client.game.local.myTurn == 1; }));
    EXPECT_TRUE(vote->text.startsWith(QStringLiteral("Gracz Ola ułożył: "))) << vote->text.toStdString();
    EXPECT_EQ(client.game.local.board[8][8], 1);
    const int hostScore = host.game.players[1].score;
    EXPECT_GT(hostScore, 0);
    EXPECT_TRUE(WaitUntil([&] {
        return host.TileControl(8, 8)->pixmap().toImage() == okno::LoadedTiles().White(onH8)->toImage() &&
               ScoreShown(client, 1) == QString::number(hostScore);
    }));

    // The client's move: first refused by its own checks, then laid next to I8 and refused by vote.
    Drag(client, Slot(TwoLetterSlots(client.game.local).first), Middle(1, 1));
    const auto notTouching = AnswerNextBox(QMessageBox::Ok);
    Click(client, control::Place);
    EXPECT_EQ(notTouching->text, QStringLiteral("Słowo musi przylegać do istniejącego"));
    Drag(client, Middle(1, 1), Middle(10, 8));
    const auto refusal = AnswerNextBox(QMessageBox::No);
    Click(client, control::Place);
    ASSERT_TRUE(WaitUntil([&] { return refusal->shown; }));
    const auto refused = AnswerNextBox(QMessageBox::Ok);
    ASSERT_TRUE(WaitUntil([&] { return refused->shown && client.game.local.myTurn == 1; }));
    EXPECT_EQ(refused->text, QStringLiteral("Słowa nie zostały zaakceptowane"));
    EXPECT_EQ(client.game.local.IsPendingAt(10, 8), 1);

    // The client exchanges every tile, the pending one too, and the turn goes to the host.
    AnswerNextBox(QMessageBox::Yes);
    Click(client, control::Exchange);
    ASSERT_TRUE(WaitUntil([&] { return host.game.local.myTurn == 1 && client.game.local.TileCount() == kRackSize; }));
    EXPECT_EQ(client.game.local.PendingCount(), 0);
    EXPECT_TRUE(okno::ShowsNothing(client, 10, 8));

    // Two passes each end the game; both copies show the scores and stay.
    ASSERT_TRUE(Pass(host, client));
    ASSERT_TRUE(Pass(client, host));
    ASSERT_TRUE(Pass(host, client));
    const auto oneSummary = AnswerNextBox(QMessageBox::Ok);
    const auto otherSummary = AnswerNextBox(QMessageBox::Ok);
    Click(client, control::Resign);
    ASSERT_TRUE(WaitUntil([&] { return oneSummary->shown && otherSummary->shown; }));
    ASSERT_TRUE(WaitUntil([&] { return host.Control(plytkonDlg::kNewGame) && client.Control(plytkonDlg::kNewGame); }));
    ASSERT_GT(hostScore, 0);
    const QString summary = QStringLiteral("Koniec Gry.\nOla %1\nJaś 0\nWygrywa: Ola (%1)\n").arg(hostScore);
    EXPECT_EQ(oneSummary->text, summary);
    EXPECT_EQ(otherSummary->text, summary);
    EXPECT_EQ(host.game.network->ListeningPort(), 0) << "the finished game takes no more players";
    for (plytkonDlg* window : {&host, &client}) {
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->Control(plytkonDlg::kNewGame)->isVisible());
        EXPECT_TRUE(window->Control(plytkonDlg::kHistory)->isVisible());
        EXPECT_FALSE(window->Control(control::Resign)->isEnabled());
        EXPECT_EQ(window->TileControl(8, 8)->pixmap().toImage(), okno::LoadedTiles().White(onH8)->toImage());
        EXPECT_EQ(ScoreShown(*window, 1), QString::number(hostScore));
    }

    // The host's summary offers the game's analysis, which opens the game's replay with it.
    EXPECT_EQ(client.Control(plytkonDlg::kAnalyseGame), nullptr);
    ASSERT_NE(host.Control(plytkonDlg::kAnalyseGame), nullptr);
    Click(host, plytkonDlg::kAnalyseGame);
    auto* replay = host.findChild<PowtorkaDlg*>();
    ASSERT_NE(replay, nullptr);
    EXPECT_TRUE(replay->isVisible());
    EXPECT_EQ(replay->ListaRuchow()->count(), 1 + 6) << "the start, the move, the exchange and four passes";
    replay->close();

    // The host's new game: the connection dialog as answered last, then a new window starts it.
    bool asAnsweredLast = false;
    modalne::WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<StartowyDlg*>(modal);
        ASSERT_NE(dialog, nullptr);
        asAnsweredLast = dialog->ControlAs<QLineEdit>(StartowyDlg::kName)->text() == QStringLiteral("Ola") &&
                         dialog->ControlAs<QRadioButton>(StartowyDlg::kHost)->isChecked();
        dialog->ControlAs<QPushButton>(StartowyDlg::kOk)->click();
    });
    Click(host, plytkonDlg::kNewGame);
    EXPECT_TRUE(asAnsweredLast);
    EXPECT_FALSE(host.isVisible());
    ASSERT_TRUE(host.session.Retry());
    EXPECT_TRUE(host.session.Retry()->confirmed);
    EXPECT_EQ(host.session.Retry()->playerName, QStringLiteral("Ola"));
    client.close();
    EXPECT_FALSE(client.isVisible()) << "closing the window is the player's";
}

} // namespace
