// The program's first window as the program runs it (plytkonApp::FirstWindow), over the game
// linked in or a stand-in for it, and the game's module as the program loads it: nothing of the
// game is asked for before the dialog needs it, and the program goes on as it did without the
// module: the answers kept, a refused connection asking again, the unfinished game offered.

#include "Modalne.h"
#include "Zapomniane.h"
#include "support/Czekanie.h"
#include "support/WolnyPort.h"

#include "dziennik/Baza.h"
#include "net/SiecTcp.h"
#include "okno/Gra.h"
#include "okno/StartowyDlg.h"
#include "okno/Ustawienia.h"
#include "okno/plytkon.h"
#include "ui/HistoriaDlg.h"
#include "ui/Kronika.h"
#include "ui/Sesje.h"
#include "ui/plytkonDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

using modalne::AnswerNextBox;
using modalne::WhenModal;
using enum StartowyDlg::Id;

// Runs `act` on the next connection dialog to open other than `seen`; gives up after a while.
void WhenDialog(std::function<void(StartowyDlg*)> act, const QWidget* seen = nullptr,
                QDeadlineTimer deadline = QDeadlineTimer(20000))
{
    QTimer::singleShot(10, [act = std::move(act), seen, deadline]() mutable {
        auto* dialog = qobject_cast<StartowyDlg*>(QApplication::activeModalWidget());
        if (dialog && dialog != seen)
            act(dialog);
        else if (deadline.hasExpired())
            ADD_FAILURE() << "no connection dialog opened";
        else
            WhenDialog(std::move(act), seen, deadline);
    });
}

void Click(StartowyDlg* dialog, int id) { dialog->ControlAs<QAbstractButton>(id)->click(); }

// Each test starts as a player's first start does: nothing remembered, no games' file.
class PierwszeOkno : public ::testing::Test {
protected:
    PierwszeOkno() { RemoveGamesFile(); }
    ~PierwszeOkno() override { RemoveGamesFile(); }

    static void RemoveGamesFile()
    {
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(Gra::GamesFile() + QLatin1String(suffix));
    }
    static void WriteGamesFile(const QByteArray& content)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(Gra::GamesFile()).path()));
        QFile file(Gra::GamesFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Append));
        file.write(content);
    }

    // The game linked in, as the module gives it; counts how often the first window asked for it.
    plytkonApp::Loader LinkedIn()
    {
        return [this](QString&) {
            ++asked;
            return &sesje::kGra;
        };
    }

    int asked = 0;
    const Zapomniane forgotten;
};

TEST_F(PierwszeOkno, CancelEndsTheProgramAndNothingOfTheGameIsLoaded)
{
    WhenDialog([](StartowyDlg* dialog) {
        EXPECT_EQ(dialog->ControlAs<QLineEdit>(kName)->text(), QStringLiteral("Jasio"));
        EXPECT_TRUE(dialog->ControlAs<QRadioButton>(kHost)->isChecked());
        EXPECT_EQ(dialog->ControlAs<QLineEdit>(kPort)->text(), QStringLiteral("1234"));
        EXPECT_EQ(dialog->Control(kResume), nullptr) << "no games' file, no game to resume";
        EXPECT_TRUE(WaitUntil([dialog] { return !dialog->windowIcon().isNull(); })) << "the program's icon, once shown";
        Click(dialog, kCancel);
    });
    EXPECT_EQ(plytkonApp::FirstWindow(LinkedIn()), 0);
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(Ustawienia::LastConnection()) << "nothing answered, nothing kept";
}

// Where the main window's own connection dialog opens (after a refused connection, say), as the
// program's first dialog always opened from its hidden main window: the first opens there too.
TEST_F(PierwszeOkno, TheFirstDialogOpensWhereTheMainWindowsDoes)
{
    QPoint first;
    WhenDialog([&first](StartowyDlg* dialog) {
        first = dialog->pos();
        Click(dialog, kCancel);
    });
    EXPECT_EQ(plytkonApp::FirstWindow(LinkedIn()), 0);
    plytkonDlg window{std::make_unique<SiecTcp>()};
    QPoint own;
    WhenDialog([&own](StartowyDlg* dialog) {
        own = dialog->pos();
        dialog->reject();
    });
    EXPECT_FALSE(window.session.Start());
    EXPECT_EQ(first, own);
}

// OK keeps the answers and plays from them without asking again; the refused connection brings
// the dialog back with what was typed and why, and Cancel there ends the program.
TEST_F(PierwszeOkno, TheAnswersPlayAndARefusedConnectionAsksAgain)
{
    const OdmownyPort refusing;
    ASSERT_NE(refusing.Port(), 0);
    const quint16 port = refusing.Port();
    QString name;
    QString failure;
    WhenDialog([&](StartowyDlg* dialog) {
        EXPECT_EQ(asked, 0) << "nothing of the game before OK";
        Click(dialog, kClient);
        dialog->ControlAs<QLineEdit>(kName)->setText(QStringLiteral("Zosia"));
        dialog->ControlAs<QLineEdit>(kAddress)->setText(QStringLiteral("127.0.0.1"));
        dialog->ControlAs<QLineEdit>(kPort)->setText(QString::number(port));
        WhenDialog(
            [&](StartowyDlg* again) {
                name = again->ControlAs<QLineEdit>(kName)->text();
                failure = again->ControlAs<QLabel>(kFailure)->text();
                again->reject();
            },
            dialog);
        Click(dialog, kOk);
    });
    EXPECT_EQ(plytkonApp::FirstWindow(LinkedIn()), 0);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(name, QStringLiteral("Zosia"));
    EXPECT_EQ(failure, QStringLiteral("Nie można połączyć z serwerem: serwer odrzucił połączenie"));
    ASSERT_TRUE(Ustawienia::LastConnection());
    EXPECT_EQ(Ustawienia::LastConnection()->playerName, QStringLiteral("Zosia"));
    EXPECT_EQ(Ustawienia::LastConnection()->port, port);
}

// The first reader sets an unreadable settings file aside, and the main window still says so.
TEST_F(PierwszeOkno, SettingsSetAsideBeforeTheDialogAreToldInTheMainWindow)
{
    const QString file = Ustawienia::File();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    QFile broken(file);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("[polaczenie\nimie=Ola\n");
    broken.close();

    QString firstLine;
    WhenDialog([&firstLine](StartowyDlg* dialog) {
        EXPECT_EQ(dialog->ControlAs<QLineEdit>(kName)->text(), QStringLiteral("Jasio"));
        dialog->ControlAs<QLineEdit>(kPort)->setText(QString::number(FreePort()));
        WhenModal([&firstLine](QWidget* modal) {
            auto* window = qobject_cast<plytkonDlg*>(modal);
            ASSERT_NE(window, nullptr);
            firstLine = window->ControlAs<Kronika>(plytkonDlg::kLog)->Line(0);
            window->CloseWindow();
        });
        Click(dialog, kOk);
    });
    EXPECT_EQ(plytkonApp::FirstWindow(LinkedIn()), 0);
    const QDir folder = QFileInfo(file).dir();
    const QStringList aside = folder.entryList({QFileInfo(file).fileName() + QStringLiteral(".nieczytelny-*")});
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(firstLine, QStringLiteral("Nie udało się odczytać ustawień; plik odłożono jako %1").arg(folder.filePath(aside.front())));
    QFile::remove(folder.filePath(aside.front()));
}

// A stand-in for the game whose file holds one unfinished game.
const std::vector<std::pair<qint64, QString>> kUnfinished{{7, QStringLiteral("16.12.2026 20:14: Ala 212, Ola 198 (ruch 23)")}};
const Gra kWithUnfinishedGame{[](const Odpowiedzi&) {}, [] { return kUnfinished; }, [](QWidget*) {}};

TEST_F(PierwszeOkno, AnUnfinishedGameIsOfferedInTheFirstWindow)
{
    WriteGamesFile("games");
    int loaded = 0;
    WhenDialog([&loaded](StartowyDlg* dialog) {
        EXPECT_EQ(loaded, 1) << "asked before the dialog opened";
        auto* resume = dialog->ControlAs<QCheckBox>(kResume);
        ASSERT_NE(resume, nullptr);
        EXPECT_TRUE(resume->isVisible());
        ASSERT_EQ(dialog->ControlAs<QComboBox>(kResumedGame)->count(), 1);
        EXPECT_EQ(dialog->ControlAs<QComboBox>(kResumedGame)->itemText(0), kUnfinished.front().second);
        Click(dialog, kCancel);
    });
    EXPECT_EQ(plytkonApp::FirstWindow([&loaded](QString&) {
                  ++loaded;
                  return &kWithUnfinishedGame;
              }),
              0);
}

// Once the game has found no unfinished game in the file, the next start does not read it,
// until the file changes.
TEST_F(PierwszeOkno, AFileKnownToHoldNoUnfinishedGameIsNotReadAgain)
{
    { const Baza made(Baza::PlikGracza()); } // the tables of a file no game has been recorded in
    EXPECT_TRUE(Sesja::UnfinishedGames().empty());
    EXPECT_EQ(Ustawienia::GamesFileWithoutUnfinished(), Gra::GamesFileState());

    const auto cancelled = [this] {
        WhenDialog([](StartowyDlg* dialog) { Click(dialog, kCancel); });
        return plytkonApp::FirstWindow(LinkedIn());
    };
    EXPECT_EQ(cancelled(), 0);
    EXPECT_EQ(asked, 0);

    WriteGamesFile("x"); // changed since: read again
    EXPECT_EQ(cancelled(), 0);
    EXPECT_EQ(asked, 1);
}

TEST_F(PierwszeOkno, TheHistoryComesFromTheGame)
{
    WhenDialog([this](StartowyDlg* dialog) {
        Click(dialog, kHistory);
        EXPECT_EQ(asked, 1);
        const auto* history = dialog->findChild<HistoriaDlg*>();
        ASSERT_NE(history, nullptr);
        EXPECT_TRUE(history->isVisible());
        Click(dialog, kCancel);
        EXPECT_FALSE(history->isVisible()) << "it goes with the dialog";
    });
    EXPECT_EQ(plytkonApp::FirstWindow(LinkedIn()), 0);
}

TEST_F(PierwszeOkno, AGameThatCannotBeLoadedIsSaidAndEndsTheProgram)
{
    std::shared_ptr<modalne::Pudelko> box;
    WhenDialog([&box](StartowyDlg* dialog) {
        box = AnswerNextBox(QMessageBox::Ok);
        Click(dialog, kOk);
    });
    EXPECT_EQ(plytkonApp::FirstWindow([](QString& error) -> const Gra* {
                  error = QStringLiteral("brak pliku plytkon-gra.so");
                  return nullptr;
              }),
              1);
    ASSERT_TRUE(box && box->shown);
    EXPECT_EQ(box->text, QStringLiteral("Nie mogę wczytać gry: brak pliku plytkon-gra.so"));
    EXPECT_EQ(box->icon, QMessageBox::Critical);
}

// The program finds its module beside itself in the build folder, else where the install puts
// it from the program's folder.
TEST(ModulGry, IsFoundBesideTheProgramElseInstalled)
{
    const QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QDir top(root.path());
    ASSERT_TRUE(top.mkpath(QStringLiteral("bin")));
    const QString program = top.filePath(QStringLiteral("bin"));
    EXPECT_TRUE(Gra::ModuleFile(program).isEmpty());

    const QString installedFolder = QDir(program).filePath(QString::fromLatin1(Gra::kInstalledFolder));
    ASSERT_TRUE(QDir().mkpath(installedFolder));
    const QString installed = QDir::cleanPath(installedFolder + u'/' + QString::fromLatin1(Gra::kModule));
    ASSERT_TRUE(QFile(installed).open(QIODevice::WriteOnly));
    EXPECT_EQ(Gra::ModuleFile(program), installed);

    const QString beside = QDir(program).filePath(QString::fromLatin1(Gra::kModule));
    ASSERT_TRUE(QFile(beside).open(QIODevice::WriteOnly));
    EXPECT_EQ(Gra::ModuleFile(program), beside);
}

// The built module gives the game: its own table, which reads the games' file as the game does.
TEST(ModulGry, TheBuiltModuleGivesTheGame)
{
    QString error;
    const Gra* game = Gra::Load(error, QStringLiteral(PLYTKON_PROGRAMS));
    ASSERT_NE(game, nullptr) << error.toStdString();
    EXPECT_NE(game, &sesje::kGra);
    EXPECT_EQ(game->unfinishedGames(), Sesja::UnfinishedGames());
}

// The program looks for the file the journal writes.
TEST(ModulGry, TheGamesFileIsTheJournals) { EXPECT_EQ(Gra::GamesFile(), Baza::PlikGracza()); }

} // namespace
