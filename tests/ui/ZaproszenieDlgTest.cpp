// The connection dialog and invitation links: given to the program, or pasted into the address
// field, a good link makes the dialog a client's of its address and port, and a hostile one is
// refused in one line; neither connects before OK. Without a DNS-SD service the list of the games
// on the local network says so.

#include "Modalne.h"
#include "Zapomniane.h"
#include "okno/StartowyDlg.h"
#include "okno/plytkon.h"
#include "support/Czekanie.h"
#include "ui/Sesje.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

using modalne::WhenModal;
using enum StartowyDlg::Id;

const QString kRefusedPath = QStringLiteral("Odrzucone zaproszenie: po adresie i porcie nie może być nic więcej");

class ZaproszenieDlg : public ::testing::Test {
protected:
    ZaproszenieDlg()
    {
        dialog.Take(StartowyDlg::LastAnswers());
        dialog.localNetworkBus = QStringLiteral("unix:path=/nonexistent/bus"); // no DNS-SD service here
    }

    int RunWhileOpen(std::function<void()> act)
    {
        WhenModal([act](QWidget*) { act(); });
        return dialog.exec();
    }
    QLineEdit* Field(int id) const { return dialog.ControlAs<QLineEdit>(id); }
    // As a paste does: the text edited into the field by the user.
    void Paste(const QString& text) { Field(kAddress)->insert(text); }
    QString Failure() const { return dialog.ControlAs<QLabel>(kFailure)->text(); }

    const Zapomniane forgotten;
    StartowyDlg dialog{nullptr};
};

TEST_F(ZaproszenieDlg, APastedLinkFillsTheDialogAsAClientsAndWaitsForOk)
{
    RunWhileOpen([this] {
        EXPECT_TRUE(dialog.ControlAs<QRadioButton>(kHost)->isChecked());
        Field(kAddress)->clear();
        Paste(QStringLiteral("Zagraj ze mną w Plytkon: plytkon://[2a01:db8::5]:4321"));
        EXPECT_TRUE(dialog.ControlAs<QRadioButton>(kClient)->isChecked());
        EXPECT_EQ(Field(kAddress)->text(), QStringLiteral("2a01:db8::5"));
        EXPECT_EQ(Field(kPort)->text(), QStringLiteral("4321"));
        EXPECT_EQ(dialog.ControlAs<QPushButton>(kOk)->text(), QStringLiteral("&Połącz"));
        EXPECT_TRUE(Failure().isEmpty());
        EXPECT_TRUE(dialog.isVisible()) << "nothing connects before OK";
        dialog.ControlAs<QPushButton>(kOk)->click();
    });
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.role, 1);
    EXPECT_EQ(dialog.serverAddress, QStringLiteral("2a01:db8::5"));
    EXPECT_EQ(dialog.port, 4321);
}

TEST_F(ZaproszenieDlg, AHostileLinkPastedLeavesNothingToConnectTo)
{
    RunWhileOpen([this] {
        Field(kAddress)->clear();
        Paste(QStringLiteral("plytkon://192.168.1.5:1234/../../etc"));
        EXPECT_TRUE(Field(kAddress)->text().isEmpty());
        EXPECT_EQ(Failure(), kRefusedPath);
        EXPECT_EQ(Field(kPort)->text(), QStringLiteral("1234"));
        EXPECT_TRUE(dialog.ControlAs<QRadioButton>(kHost)->isChecked()) << "the role is the player's";
        Paste(QStringLiteral("192.168.1.7")); // typing goes on as it always has
        EXPECT_EQ(Field(kAddress)->text(), QStringLiteral("192.168.1.7"));
        dialog.reject();
    });
}

TEST_F(ZaproszenieDlg, WithoutTheServiceTheListSaysSoInOneLine)
{
    RunWhileOpen([this] {
        auto* list = dialog.ControlAs<QListWidget>(kLocalGames);
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(list->isVisible());
        EXPECT_EQ(list->accessibleName(), QStringLiteral("Gry w sieci lokalnej"));
        EXPECT_EQ(dialog.ControlAs<QLabel>(kLocalGamesLabel)->buddy(), list) << "Alt+G reaches it";
        EXPECT_TRUE(WaitUntil([list] {
            return list->count() == 1 && list->item(0)->text() == QStringLiteral("Gry w sieci lokalnej niewidoczne: brak usługi Avahi");
        }));
        EXPECT_EQ(list->item(0)->flags(), Qt::NoItemFlags) << "a line, not a game to choose";
        EXPECT_TRUE(dialog.rect().contains(list->geometry()));
        dialog.reject();
    });
}

// The program given a link: its first dialog opens as a client's of it, the name as last time;
// given a hostile one: as last time, with the refusal under the fields.
TEST(ZaproszenieProgramu, TheFirstDialogOpensFilledInOrSaysWhyNot)
{
    const Zapomniane forgotten;
    struct Case {
        QString link;
        int role;
        QString address;
        QString port;
        QString failure;
    };
    for (const Case& c : {Case{QStringLiteral("plytkon://83.21.4.7:4000"), 1, QStringLiteral("83.21.4.7"), QStringLiteral("4000"), {}},
                          Case{QStringLiteral("plytkon://83.21.4.7:4000/gra"), 0, QStringLiteral("localhost"), QStringLiteral("1234"),
                               kRefusedPath},
                          Case{QStringLiteral("https://example.org"), 0, QStringLiteral("localhost"), QStringLiteral("1234"),
                               QStringLiteral("Odrzucone zaproszenie: to nie jest odnośnik plytkon://")}}) {
        bool seen = false;
        WhenModal([&](QWidget* window) {
            auto* dialog = qobject_cast<StartowyDlg*>(window);
            ASSERT_NE(dialog, nullptr);
            seen = true;
            EXPECT_EQ(dialog->ControlAs<QRadioButton>(c.role == 1 ? kClient : kHost)->isChecked(), true) << c.link.toStdString();
            EXPECT_EQ(dialog->ControlAs<QLineEdit>(kAddress)->text(), c.address);
            EXPECT_EQ(dialog->ControlAs<QLineEdit>(kPort)->text(), c.port);
            EXPECT_EQ(dialog->ControlAs<QLineEdit>(kName)->text(), QStringLiteral("Jasio"));
            EXPECT_EQ(dialog->ControlAs<QLabel>(kFailure)->text(), c.failure);
            dialog->reject();
        });
        EXPECT_EQ(plytkonApp::FirstWindow([](QString&) { return &sesje::kGra; }, c.link), 0);
        EXPECT_TRUE(seen);
    }
    EXPECT_EQ(plytkonApp::InvitationIn({QStringLiteral("plytkon"), QStringLiteral("--debug"), QStringLiteral("plytkon://a:1")}),
              QStringLiteral("plytkon://a:1"));
    EXPECT_TRUE(plytkonApp::InvitationIn({QStringLiteral("plytkon")}).isEmpty());
}

} // namespace
