#include "Modalne.h"
#include "okno/StartowyDlg.h"
#include "Zapomniane.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using modalne::AnswerNextBox;
using modalne::WhenModal;

using enum StartowyDlg::Id;

class StartowyDlgTest : public ::testing::Test {
protected:
    StartowyDlgTest()
    {
        dialog.role = 0;
        dialog.playerName = QStringLiteral("Jasio");
        dialog.serverAddress = QStringLiteral("localhost");
        dialog.port = 1234;
    }

    // Runs the dialog and does `act` while it is open; returns how it ended.
    int RunWhileOpen(std::function<void()> act)
    {
        WhenModal([act](QWidget*) { act(); });
        return dialog.exec();
    }

    QString OkCaption() const { return dialog.ControlAs<QPushButton>(kOk)->text(); }
    bool AddressEnabled() const
    {
        return dialog.Control(kAddress)->isEnabled() && dialog.Control(kAddressLabel)->isEnabled();
    }
    void Click(int id) { dialog.ControlAs<QAbstractButton>(id)->click(); }
    void TypePort(const QString& text) { dialog.ControlAs<QLineEdit>(kPort)->setText(text); }

    StartowyDlg dialog{nullptr};
};

TEST_F(StartowyDlgTest, ControlsLieAtTheirPixelPlaces)
{
    struct Case {
        int id;
        QRect pixels;
    };
    for (const Case c : {Case{kOk, {438, 11, 75, 23}}, Case{kCancel, {438, 39, 75, 23}},
                         Case{kName, {113, 41, 172, 19}}, Case{kHost, {23, 46, 60, 17}},
                         Case{kClient, {23, 80, 61, 14}}, Case{kAddressLabel, {113, 72, 94, 13}},
                         Case{kAddress, {113, 88, 172, 19}}, Case{kPort, {300, 88, 87, 21}}})
        EXPECT_EQ(dialog.Control(c.id)->geometry(), c.pixels) << c.id;
    EXPECT_EQ(dialog.size(), QSize(524, 180));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Plytkon"));
    EXPECT_TRUE(dialog.ControlAs<QPushButton>(kOk)->isDefault());
}

TEST_F(StartowyDlgTest, ShowsItsFieldsWhenOpened)
{
    RunWhileOpen([this] {
        EXPECT_TRUE(dialog.ControlAs<QRadioButton>(kHost)->isChecked());
        EXPECT_EQ(dialog.ControlAs<QLineEdit>(kName)->text(), QStringLiteral("Jasio"));
        EXPECT_EQ(dialog.ControlAs<QLineEdit>(kAddress)->text(), QStringLiteral("localhost"));
        EXPECT_EQ(dialog.ControlAs<QLineEdit>(kPort)->text(), QStringLiteral("1234"));
        EXPECT_EQ(OkCaption(), QStringLiteral("&Słuchaj"));
        EXPECT_FALSE(AddressEnabled());
        Click(kCancel);
    });
}

TEST_F(StartowyDlgTest, CaptionAndAddressFollowTheRoleButtons)
{
    RunWhileOpen([this] {
        Click(kClient);
        EXPECT_EQ(OkCaption(), QStringLiteral("&Połącz"));
        EXPECT_TRUE(AddressEnabled());
        EXPECT_EQ(dialog.role, 1);
        Click(kClient);
        EXPECT_EQ(OkCaption(), QStringLiteral("&Połącz"));
        EXPECT_TRUE(AddressEnabled());
        Click(kHost);
        EXPECT_EQ(OkCaption(), QStringLiteral("&Słuchaj"));
        EXPECT_FALSE(AddressEnabled());
        EXPECT_EQ(dialog.role, 0);
        Click(kCancel);
    });
}

TEST_F(StartowyDlgTest, OkStoresTheFields)
{
    const int answer = RunWhileOpen([this] {
        Click(kClient);
        dialog.ControlAs<QLineEdit>(kName)->setText(QStringLiteral("Ola"));
        dialog.ControlAs<QLineEdit>(kAddress)->setText(QStringLiteral("192.168.0.7"));
        TypePort(QStringLiteral(" 65535 "));
        Click(kOk);
    });
    EXPECT_EQ(answer, QDialog::Accepted);
    EXPECT_EQ(dialog.role, 1);
    EXPECT_EQ(dialog.playerName, QStringLiteral("Ola"));
    EXPECT_EQ(dialog.serverAddress, QStringLiteral("192.168.0.7"));
    EXPECT_EQ(dialog.port, 65535);
}

// The rules' check box lies in free space, is the host's alone, and OK stores what it says.
TEST_F(StartowyDlgTest, ClassicRulesAreTheHostsChoice)
{
    const QRect box = dialog.Control(kClassicRules)->geometry();
    EXPECT_TRUE(dialog.rect().contains(box));
    for (const int id : {kOk, kCancel, kName, kHost, kClient, kAddressLabel, kAddress, kPort, kFailure})
        EXPECT_FALSE(dialog.Control(id)->geometry().intersects(box)) << id;

    const int answer = RunWhileOpen([this] {
        auto* classic = dialog.ControlAs<QCheckBox>(kClassicRules);
        EXPECT_EQ(classic->text(), QStringLiteral("&Zasady klasyczne"));
        EXPECT_FALSE(classic->isChecked());
        EXPECT_TRUE(classic->isEnabled());
        Click(kClient);
        EXPECT_FALSE(classic->isEnabled());
        Click(kHost);
        Click(kClassicRules);
        Click(kOk);
    });
    EXPECT_EQ(answer, QDialog::Accepted);
    EXPECT_EQ(dialog.rules, kZasadyKlasyczne);
}

// "Czas na gracza" in a row of its own, the host's alone; its rule counts only under a limit.
TEST_F(StartowyDlgTest, TheTimeOfEachPlayerIsTheHostsChoice)
{
    for (const int time : {kTimeLimit, kTimeRule}) {
        const QRect box = dialog.Control(time)->geometry();
        EXPECT_TRUE(dialog.rect().contains(box));
        for (const int id : {kOk, kCancel, kName, kHost, kClient, kAddress, kPort, kFailure, kClassicRules, kOpenPort})
            EXPECT_FALSE(dialog.Control(id)->geometry().intersects(box)) << id;
    }
    const int answer = RunWhileOpen([this] {
        auto* minutes = dialog.ControlAs<QComboBox>(kTimeLimit);
        auto* rule = dialog.ControlAs<QComboBox>(kTimeRule);
        ASSERT_EQ(minutes->count(), 7);
        EXPECT_EQ(minutes->currentText(), QStringLiteral("bez limitu"));
        EXPECT_EQ(minutes->itemText(4), QStringLiteral("20 minut"));
        EXPECT_EQ(rule->itemText(1), QStringLiteral("−10 pkt za każdą rozpoczętą minutę"));
        EXPECT_FALSE(rule->isEnabled());
        minutes->setCurrentIndex(4);
        EXPECT_TRUE(rule->isEnabled());
        EXPECT_EQ(rule->currentText(), QStringLiteral("traci kolejne ruchy"));
        Click(kClient);
        EXPECT_FALSE(minutes->isEnabled());
        EXPECT_FALSE(rule->isEnabled());
        Click(kHost);
        rule->setCurrentIndex(1);
        Click(kOk);
    });
    EXPECT_EQ(answer, QDialog::Accepted);
    EXPECT_EQ(dialog.timeLimit, (LimitCzasu{20, LimitCzasu::Regula::Kara}));
    EXPECT_EQ(dialog.Answers().timeLimit, dialog.timeLimit);
}

TEST_F(StartowyDlgTest, CancelEndsTheDialogWithoutStoring)
{
    const int answer = RunWhileOpen([this] {
        dialog.ControlAs<QLineEdit>(kName)->setText(QStringLiteral("Ola"));
        Click(kCancel);
    });
    EXPECT_EQ(answer, QDialog::Rejected);
    EXPECT_EQ(dialog.playerName, QStringLiteral("Jasio"));
}

TEST_F(StartowyDlgTest, PortThatIsNoPortIsRefusedAndTheDialogStaysOpen)
{
    const QString notInteger = QStringLiteral("Please enter an integer.");
    const QString outOfRange = QStringLiteral("Please enter an integer between 0 and 65535.");
    for (const modalne::Odmowa& c :
         {modalne::Odmowa{"abc", notInteger}, {"", notInteger}, {"12ab", notInteger}, {"99999999999", notInteger},
          {"-1", outOfRange}, {"65536", outOfRange}}) {
        RunWhileOpen([&] {
            TypePort(QString::fromUtf8(c.typed));
            const auto box = AnswerNextBox(QMessageBox::Ok);
            Click(kOk);
            EXPECT_TRUE(box->shown) << c.typed;
            EXPECT_EQ(box->text, c.message) << c.typed;
            EXPECT_EQ(box->caption, QCoreApplication::applicationName());
            EXPECT_TRUE(dialog.isVisible()) << c.typed;
            EXPECT_EQ(dialog.focusWidget(), dialog.Control(kPort)) << c.typed;
            Click(kCancel);
        });
    }
}

TEST_F(StartowyDlgTest, RoleButtonWithABadPortStillFollowsTheRole)
{
    RunWhileOpen([this] {
        TypePort(QStringLiteral("abc"));
        const auto box = AnswerNextBox(QMessageBox::Ok);
        Click(kClient);
        EXPECT_EQ(box->text, QStringLiteral("Please enter an integer."));
        EXPECT_EQ(dialog.role, 1);
        EXPECT_EQ(OkCaption(), QStringLiteral("&Połącz"));
        EXPECT_TRUE(AddressEnabled());
        EXPECT_EQ(dialog.focusWidget(), dialog.Control(kPort));
        Click(kCancel);
    });
}

// The router's check box: the host's alone, in free space, explained on hover.
TEST_F(StartowyDlgTest, OpeningThePortOnTheRouterIsTheHostsChoice)
{
    auto* openPort = dialog.ControlAs<QCheckBox>(kOpenPort);
    EXPECT_EQ(openPort->text(), QStringLiteral("&Otwórz port na routerze (UPnP)"));
    EXPECT_TRUE(openPort->toolTip().contains(QStringLiteral("router")));
    const QRect box = openPort->geometry();
    EXPECT_TRUE(dialog.rect().contains(box));
    for (const int id : {kOk, kCancel, kName, kHost, kClient, kAddressLabel, kAddress, kPort, kFailure, kClassicRules})
        EXPECT_FALSE(dialog.Control(id)->geometry().intersects(box)) << id;
    RunWhileOpen([this, openPort] {
        EXPECT_TRUE(openPort->isEnabled());
        Click(kClient);
        EXPECT_FALSE(openPort->isEnabled());
        Click(kHost);
        EXPECT_TRUE(openPort->isEnabled());
        Click(kCancel);
    });
}

// Off at the first start; then as the user left it at the last OK, in a dialog of a later run.
TEST_F(StartowyDlgTest, AnUnfinishedGameIsOfferedToTheHostOnly)
{
    int plainHeight = 0;
    RunWhileOpen([this, &plainHeight] {
        EXPECT_EQ(dialog.Control(kResume), nullptr) << "no unfinished game, nothing offered";
        plainHeight = dialog.height();
        Click(kOk);
    });
    EXPECT_EQ(dialog.resumeGame, 0);

    dialog.unfinishedGames = {{7, QStringLiteral("16.12.2026 20:14: Ala 212, Ola 198 (ruch 23)")},
                              {3, QStringLiteral("15.12.2026 19:02: Ala 40, Ola 51 (ruch 4)")},
                              {5, QStringLiteral("14.12.2026 18:00: Aleksandra 100, Komputer 1 (poziom 4) 120, "
                                                 "Komputer 2 (poziom 2) 80, Bartłomiej 90 (ruch 31)")}};
    const int answer = RunWhileOpen([this, plainHeight] {
        auto* resume = dialog.ControlAs<QCheckBox>(kResume);
        auto* games = dialog.ControlAs<QComboBox>(kResumedGame);
        EXPECT_TRUE(resume->isVisible());
        EXPECT_EQ(resume->text(), QStringLiteral("&Wznów przerwaną grę"));
        // Every text whole at the default font: the check box's and the longest game's line.
        EXPECT_GE(resume->width(), resume->sizeHint().width());
        EXPECT_GE(games->width(), games->sizeHint().width());
        EXPECT_GE(games->x(), resume->geometry().right());
        EXPECT_GT(dialog.height(), plainHeight);
        EXPECT_TRUE(dialog.rect().contains(games->geometry()));
        ASSERT_EQ(games->count(), 3);
        EXPECT_EQ(games->itemText(0), QStringLiteral("16.12.2026 20:14: Ala 212, Ola 198 (ruch 23)"));
        Click(kClient);
        EXPECT_FALSE(resume->isEnabled());
        Click(kHost);
        Click(kResume);
        games->setCurrentIndex(1);
        Click(kOk);
    });
    EXPECT_EQ(answer, QDialog::Accepted);
    EXPECT_EQ(dialog.resumeGame, 3);

    dialog.unfinishedGames.clear(); // the game taken up has ended: the dialog asked again offers none
    RunWhileOpen([this, plainHeight] {
        EXPECT_FALSE(dialog.Control(kResume)->isVisible());
        EXPECT_FALSE(dialog.Control(kResumedGame)->isVisible());
        EXPECT_EQ(dialog.height(), plainHeight);
        Click(kOk);
    });
    EXPECT_EQ(dialog.resumeGame, 0);
}

// What the last OK answered, or the fixed defaults at the first start; the fields take them.
TEST(StartowyDlgOdpowiedzi, TheLastAnswersOrTheDefaults)
{
    const Zapomniane firstStart;
    const Ustawienia::Connection defaults = StartowyDlg::LastAnswers();
    EXPECT_EQ(defaults.role, 0);
    EXPECT_EQ(defaults.playerName, QStringLiteral("Jasio"));
    EXPECT_EQ(defaults.serverAddress, QStringLiteral("localhost"));
    EXPECT_EQ(defaults.port, 1234);
    EXPECT_EQ(defaults.rules, Zasady{});
    EXPECT_EQ(defaults.timeLimit, LimitCzasu{});

    const Ustawienia::Connection given{1, QStringLiteral("Ola"), QStringLiteral("192.168.0.7"), 4321, kZasadyKlasyczne,
                                       {25, LimitCzasu::Regula::TraciRuchy}};
    Ustawienia::KeepConnection(given);
    StartowyDlg dialog{nullptr};
    dialog.Take(StartowyDlg::LastAnswers());
    const Ustawienia::Connection shown = dialog.Answers();
    EXPECT_EQ(shown.role, 1);
    EXPECT_EQ(shown.playerName, QStringLiteral("Ola"));
    EXPECT_EQ(shown.serverAddress, QStringLiteral("192.168.0.7"));
    EXPECT_EQ(shown.port, 4321);
    EXPECT_EQ(shown.rules, kZasadyKlasyczne);
    EXPECT_EQ(shown.timeLimit, (LimitCzasu{25, LimitCzasu::Regula::TraciRuchy}));
}

TEST(StartowyDlgPamiec, TheRoutersCheckBoxIsRememberedFromTheLastOk)
{
    const Zapomniane firstStart;
    struct Step {
        const char* what;
        bool shown;   // as the dialog opens
        bool clicked; // the user clicks it
        bool ok;      // then OK, or Cancel
    };
    for (const Step step : {Step{"the first start", false, true, true}, Step{"after OK with it on", true, false, false},
                            Step{"after Cancel", true, true, true}, Step{"after OK with it off", false, false, true}}) {
        SCOPED_TRACE(step.what);
        StartowyDlg dialog{nullptr};
        dialog.role = 0;
        dialog.port = 1234;
        modalne::WhenModal([&dialog, step](QWidget*) {
            auto* openPort = dialog.ControlAs<QCheckBox>(kOpenPort);
            EXPECT_EQ(openPort->isChecked(), step.shown);
            if (step.clicked)
                openPort->click();
            dialog.ControlAs<QPushButton>(step.ok ? kOk : kCancel)->click();
        });
        dialog.exec();
        if (step.ok) {
            EXPECT_EQ(dialog.openPort, step.shown != step.clicked);
        }
    }
}

} // namespace

// At a default font wider than the one the layout was made for, every check box keeps its text.
TEST(StartowyDlgCzcionka, TheCheckBoxesKeepTheirTextsWholeAtAWiderFont)
{
    const QFont before = QApplication::font();
    QFont wide = before;
    wide.setPixelSize(13); // 10 points at 96 dots an inch
    QApplication::setFont(wide);
    {
        const StartowyDlg dialog(nullptr);
        for (const int id : {kClassicRules, kOpenPort}) {
            const auto* box = dialog.ControlAs<QCheckBox>(id);
            EXPECT_GE(box->width(), box->sizeHint().width()) << box->text().toStdString();
            EXPECT_FALSE(box->geometry().intersects(dialog.Control(kOk)->geometry())) << box->text().toStdString();
        }
    }
    QApplication::setFont(before);
}
