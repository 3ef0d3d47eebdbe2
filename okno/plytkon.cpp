#include "okno/plytkon.h"

#include "okno/Obrazki.h"
#include "okno/PoMalowaniu.h"
#include "okno/StartowyDlg.h"
#include "okno/Uklad.h"

#include <QLibraryInfo>
#include <QMessageBox>

#include <utility>

namespace {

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
            "Sposób użycia: plytkon [opcje] [plytkon://ADRES:PORT]\n"
            "Gra słowna dla 2–4 graczy w sieci: układanie wyrazów z płytek z literami na planszy 15×15.\n"
            "Jedna kopia programu jest serwerem gry, pozostałe łączą się z nią jako klienci;\n"
            "imię, rolę, adres serwera i port wybiera się w oknie startowym. Zaproszenie\n"
            "plytkon://ADRES:PORT otwiera je jako klienta z tym adresem i portem.\n"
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

QString plytkonApp::InvitationIn(const QStringList& arguments)
{
    for (const QString& argument : arguments.mid(1))
        if (!argument.startsWith(u'-'))
            return argument;
    return {};
}

int plytkonApp::InitInstance()
{
    return FirstWindow([](QString& error) { return Gra::Load(error); }, InvitationIn(arguments()));
}

int plytkonApp::FirstWindow(const Loader& load, const QString& invitation)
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
    new PoMalowaniu(&dialog, [&dialog] { dialog.setWindowIcon(obrazki::ProgramIcon()); });
    dialog.Take(StartowyDlg::LastAnswers());
    if (!invitation.isEmpty())
        dialog.TakeInvitation(invitation);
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
