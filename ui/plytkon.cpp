/*
 * Starts the toolkit with Polish words and runs main windows one after another. Each window leaves
 * through Retry what the next should start from, and the loop ends when it leaves nothing. The
 * help and version texts are answered by a static method, since main asks for them before the
 * application exists.
 */
#include "ui/plytkon.h"

#include "net/SiecTcp.h"
#include "ui/plytkonDlg.h"

#include <QLibraryInfo>

plytkonApp::plytkonApp(int& argc, char** argv) : QApplication(argc, argv)
{
    // The translator is a member because installing it does not pass ownership: it must last as
    // long as the application uses it.
    InstallPolishToolkitWords(toolkitTranslations);
}

QString plytkonApp::AnswerWithoutWindow(const QStringList& arguments)
{
    // Help wins when both options are given.
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h")))
        return QStringLiteral(
            "Użycie: plytkon [OPCJA]\n"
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
    // A connection that could not be made brings the connection dialog back, in a new window;
    // so does a new game asked for after the end, its dialog answered already.
    std::optional<plytkonDlg::Attempt> again;
    do {
        plytkonDlg window(std::make_unique<SiecTcp>());
        if (window.OnInitDialog(again))
            window.exec();
        // Taken while the window still exists: it is destroyed at the end of each round, before
        // the next one is built.
        again = window.Retry();
    } while (again);
    return 0;
}
