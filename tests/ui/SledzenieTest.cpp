// The window helps its player follow the game and keeps it from being lost by accident: Escape
// and the close box ask while others play, a failed connection brings the connection dialog
// back, the premiums and the unseen tiles tell what they are on hover.

#include "Modalne.h"
#include "OknoKlienta.h"
#include "support/Czekanie.h"
#include "support/WolnyPort.h"

#include "net/SiecTcp.h"
#include "okno/StartowyDlg.h"
#include "ui/plytkonDlg.h"

#include <gtest/gtest.h>

#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>
#include <QTest>
#include <QToolTip>

#include <functional>
#include <memory>

namespace {

using modalne::AnswerNextBox;
using modalne::WhenModal;
using okno::Start;

const QString kAskText = QStringLiteral("Czy na pewno chcesz zakończyć?");
const QString kAskCaption = QStringLiteral("Koniec?");

// Escape or the close box, answered No and then Yes where a question comes.
void ExpectLeavingAsks(plytkonDlg& window, const std::function<void()>& leave)
{
    auto box = AnswerNextBox(QMessageBox::No);
    leave();
    ASSERT_TRUE(box->shown);
    EXPECT_EQ(box->text, kAskText);
    EXPECT_EQ(box->caption, kAskCaption);
    EXPECT_TRUE(window.isVisible()) << "No keeps the game";
    EXPECT_TRUE(window.game.HasConnection());

    box = AnswerNextBox(QMessageBox::Yes);
    leave();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Accepted); // ended as "&Rozłącz" ends it
}

TEST(Zamykanie, EscapeAndTheCloseBoxAskWhileOthersPlayAndCloseAtOnceOtherwise)
{
    const std::function<void(plytkonDlg&)> ways[] = {
        [](plytkonDlg& window) { QTest::keyClick(&window, Qt::Key_Escape); },
        [](plytkonDlg& window) { window.close(); },
    };
    for (const auto& leave : ways) {
        // A host alone: nobody else plays yet.
        plytkonDlg alone{std::make_unique<SiecTcp>()};
        Start(alone, 0, QStringLiteral("Jasio"));
        alone.show();
        leave(alone);
        EXPECT_FALSE(alone.isVisible());
        EXPECT_EQ(alone.result(), QDialog::Rejected);

        // A host with a client, and that client.
        plytkonDlg host{std::make_unique<SiecTcp>()};
        Start(host, 0, QStringLiteral("Ola"));
        plytkonDlg client{std::make_unique<SiecTcp>()};
        Start(client, 1, QStringLiteral("Jaś"), QStringLiteral("127.0.0.1"), host.game.network->ListeningPort());
        ASSERT_TRUE(WaitUntil([&] { return host.game.HasConnection() && client.game.IsSeated(); }));
        client.show();
        ExpectLeavingAsks(client, [&] { leave(client); });
        ASSERT_TRUE(WaitUntil([&] { return host.game.IsClosing(); })); // its host learnt of it

        // A client whose connection never stood.
        plytkonDlg waiting{std::make_unique<SiecTcp>()};
        waiting.BuildControls();
        waiting.show();
        leave(waiting);
        EXPECT_FALSE(waiting.isVisible());
    }
}

TEST(Zamykanie, TheHostWithAClientAsksToo)
{
    plytkonDlg host{std::make_unique<SiecTcp>()};
    Start(host, 0, QStringLiteral("Ola"));
    plytkonDlg client{std::make_unique<SiecTcp>()};
    Start(client, 1, QStringLiteral("Jaś"), QStringLiteral("127.0.0.1"), host.game.network->ListeningPort());
    ASSERT_TRUE(WaitUntil([&] { return host.game.HasConnection(); }));
    host.show();
    ExpectLeavingAsks(host, [&] { QTest::keyClick(&host, Qt::Key_Escape); });
}

// A failed attempt closes the window and names what to try again with; the next window's
// connection dialog opens with what was typed and the reason under it.
TEST(Polaczenie, ARefusedConnectionAndATakenPortBringTheDialogBackWithTheError)
{
    QTcpServer busy;
    ASSERT_TRUE(busy.listen());
    const OdmownyPort refusing;
    ASSERT_NE(refusing.Port(), 0);
    struct Case {
        const char* what;
        int role;
        quint16 port;
        QString failure;
    };
    const Case cases[] = {
        {"a taken port", 0, busy.serverPort(),
         QStringLiteral("Nie można nasłuchiwać na porcie %1: port jest już zajęty").arg(busy.serverPort())},
        {"a refused connection", 1, refusing.Port(),
         QStringLiteral("Nie można połączyć z serwerem: serwer odrzucił połączenie")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plytkonDlg window{std::make_unique<SiecTcp>()};
        WhenModal([&c](QWidget* modal) {
            auto* dialog = qobject_cast<StartowyDlg*>(modal);
            dialog->ControlAs<QRadioButton>(c.role == 0 ? StartowyDlg::kHost : StartowyDlg::kClient)->click();
            dialog->ControlAs<QLineEdit>(StartowyDlg::kName)->setText(QStringLiteral("Zosia"));
            dialog->ControlAs<QLineEdit>(StartowyDlg::kAddress)->setText(QStringLiteral("127.0.0.1"));
            dialog->ControlAs<QLineEdit>(StartowyDlg::kPort)->setText(QString::number(c.port));
            dialog->ControlAs<QPushButton>(StartowyDlg::kOk)->click();
        });
        if (window.session.Start()) {
            window.show();
            ASSERT_TRUE(WaitUntil([&window] { return window.session.Retry().has_value(); }));
            EXPECT_FALSE(window.isVisible());
        }
        ASSERT_TRUE(window.session.Retry());
        EXPECT_EQ(window.session.Retry()->failure, c.failure);

        plytkonDlg again{std::make_unique<SiecTcp>()};
        QString name, port, failure;
        bool client = false;
        WhenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<StartowyDlg*>(modal);
            name = dialog->ControlAs<QLineEdit>(StartowyDlg::kName)->text();
            port = dialog->ControlAs<QLineEdit>(StartowyDlg::kPort)->text();
            client = dialog->ControlAs<QRadioButton>(StartowyDlg::kClient)->isChecked();
            failure = dialog->ControlAs<QLabel>(StartowyDlg::kFailure)->text();
            dialog->reject(); // Cancel ends the program
        });
        EXPECT_FALSE(again.session.Start(window.session.Retry()));
        EXPECT_EQ(name, QStringLiteral("Zosia"));
        EXPECT_EQ(port, QString::number(c.port));
        EXPECT_EQ(client, c.role == 1);
        EXPECT_EQ(failure, c.failure);
        EXPECT_FALSE(again.session.Retry());
    }
}

TEST(Podpowiedzi, ABoardCellTellsItsPremiumOnHover)
{
    plytkonDlg window{std::make_unique<SiecTcp>()};
    window.BuildControls();
    window.show();
    QApplication::setActiveWindow(&window);
    struct Case {
        int x;
        int y;
        QString text;
    };
    const Case cases[] = {
        {1, 1, QStringLiteral("Potrójna premia słowna")},     {2, 2, QStringLiteral("Podwójna premia słowna")},
        {6, 2, QStringLiteral("Potrójna premia literowa")},   {4, 1, QStringLiteral("Podwójna premia literowa")},
        {8, 8, QStringLiteral("Podwójna premia słowna; tu, na środku, zaczyna się gra")}, {2, 1, QString()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(window.TileControl(c.x, c.y)->toolTip(), c.text) << c.x << "," << c.y;
        const QPoint at = okno::Middle(c.x, c.y);
        QHelpEvent hover(QEvent::ToolTip, at, window.mapToGlobal(at));
        QApplication::sendEvent(window.Board(), &hover);
        if (c.text.isEmpty())
            EXPECT_TRUE(WaitUntil([] { return !QToolTip::isVisible(); })) << "a plain cell says nothing";
        else
            EXPECT_EQ(QToolTip::text(), c.text) << c.x << "," << c.y;
    }
}

TEST(Podpowiedzi, TheUnseenTilesShowUnderTheRackWithTheirLettersOnHover)
{
    plytkonDlg window{std::make_unique<SiecTcp>()};
    window.BuildControls();
    window.ShowUnseenTiles(QStringLiteral("Niewidziane płytki: 93"), QStringLiteral("A ×9, mydło ×2"));
    auto* unseen = window.ControlAs<QLabel>(plytkonDlg::kUnseen);
    EXPECT_EQ(unseen->text(), QStringLiteral("Niewidziane płytki: 93"));
    EXPECT_EQ(unseen->toolTip(), QStringLiteral("A ×9, mydło ×2"));
    const QRect rackFrame = uklad::ToPixels({62, 278, 129, 19});
    EXPECT_GE(unseen->geometry().top(), rackFrame.bottom()) << "under the rack";
    EXPECT_LT(unseen->geometry().bottom(), window.Control(plytkonDlg::kLog)->geometry().top()) << "above the log";
}

} // namespace
