#include "okno/plytkon.h"

#include "okno/Obrazki.h"
#include "okno/StartowyDlg.h"
#include "okno/Uklad.h"

#include <QEvent>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTimer>

#include <utility>

namespace {

// Runs a task from the event loop once its window has first been painted: what the window
// needs only once it is on screen waits until then.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget* window, std::function<void()> task) : QObject(window), task(std::move(task))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && task) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, std::exchange(task, {}));
        }
        return false;
    }

private:
    std::function<void()> task;
};

// The game, loaded when first needed; when it cannot be, a box over `parent` says why.
const Gra* LoadedGame(const plytkonApp::Loader& load, QWidget* parent)
{
    QString error;
    const Gra* game = load(error);
    if (!game)
        QMessageBox(QMessageBox::Critical, Okno::kCaption, QStringLiteral("Nie mogę wczytać gry: %1").arg(error),
                    QMessageBox::Ok, parent)
            .exec();
    return game;
}

// The unfinished games of the games' file in the dialog, when the file may hold any: not when
// there is no file, nor when it is as it was when the game last found none. False when they
// are to be asked and the game cannot be loaded.
bool OfferUnfinishedGames(StartowyDlg& dialog, const plytkonApp::Loader& load)
{
    const QString games = Gra::GamesFileState();
    if (games.isEmpty() || games == Ustawienia::GamesFileWithoutUnfinished())
        return true;
    const Gra* game = LoadedGame(load, nullptr);
    if (game)
        dialog.unfinishedGames = game->unfinishedGames();
    return game != nullptr;
}

} // namespace

plytkonApp::plytkonApp(int& argc, char** argv) : QApplication(argc, argv)
{
    InstallPolishToolkitWords(toolkitTranslations);
}

QString plytkonApp::AnswerWithoutWindow(const QStringList& arguments)
{
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h")))
        return QStringLiteral(
            "Sposób użycia: plytkon [opcje]\n"
            "Gra słowna dla 2–4 graczy w sieci: układanie wyrazów z płytek z literami na planszy 15×15.\n"
            "Jedna kopia programu jest serwerem gry, pozostałe łączą się z nią jako klienci;\n"
            "imię, rolę, adres serwera i port wybiera się w oknie startowym.\n"
            "\n"
            "Opcje:\n"
            "  -h, --help     wypisuje tę pomoc i kończy działanie\n"
            "      --version  wypisuje wersję programu i kończy działanie\n"
            "\n"
            "Program przyjmuje też opcje biblioteki Qt, na przykład -platform i -style.\n");
    if (arguments.contains(QStringLiteral("--version")))
        return QStringLiteral("plytkon " PLYTKON_VERSION "\n");
    return {};
}

bool plytkonApp::InstallToolkitTranslations(QTranslator& translator, const QLocale& locale)
{
    if (!translator.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return QCoreApplication::installTranslator(&translator);
}

bool plytkonApp::InstallPolishToolkitWords(QTranslator& translator)
{
    return InstallToolkitTranslations(translator, QLocale(QLocale::Polish, QLocale::Poland));
}

int plytkonApp::InitInstance()
{
    return FirstWindow([](QString& error) { return Gra::Load(error); });
}

int plytkonApp::FirstWindow(const Loader& load)
{
    // Qt tells of a settings file it cannot read only to its first reader in the process: it
    // is set aside before the dialog reads what it remembers, and the main window says so.
    Odpowiedzi answers;
    Ustawienia::ReadableOrSetAside(answers.settingsSetAsideAs);
    // The dialog opens where it always has: centred over the main window's place as the window
    // first stands, hidden, at its layout's size.
    QWidget mainWindow;
    mainWindow.resize(uklad::ToPixels({{0, 0}, uklad::kMainWindow}).size());
    StartowyDlg dialog(&mainWindow);
    // The icon is drawn in a bold face no text of the dialog uses: once the dialog is on screen.
    new AfterFirstPaint(&dialog, [&dialog] { dialog.setWindowIcon(obrazki::ProgramIcon()); });
    dialog.Take(StartowyDlg::LastAnswers());
    if (!OfferUnfinishedGames(dialog, load))
        return 1;
    connect(&dialog, &StartowyDlg::HistoryAsked, &dialog, [&dialog, &load] {
        if (const Gra* game = LoadedGame(load, &dialog))
            game->showHistory(&dialog);
    });
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    answers.connection = dialog.Answers();
    answers.resumeGame = dialog.resumeGame;
    Ustawienia::KeepConnection(answers.connection);
    const Gra* game = LoadedGame(load, nullptr);
    if (!game)
        return 1;
    game->play(answers);
    return 0;
}
