#pragma once
// The application: the connection dialog first, then one main window for each game, until
// the player closes one. The windows of the game come from its module (okno/Gra.h), loaded
// when the dialog first needs it.

#include "okno/Gra.h"

#include <QApplication>
#include <QLocale>
#include <QStringList>
#include <QTranslator>

#include <functional>

class plytkonApp : public QApplication {
    Q_OBJECT
public:
    plytkonApp(int& argc, char** argv);

    // Runs the connection dialog, then the game from its module; returns 0 when the last
    // window has closed, 1 when the module could not be loaded (a box has said why).
    int InitInstance();

    // Where the game comes from: its module, or the game itself linked in (the tests).
    using Loader = std::function<const Gra*(QString& error)>;
    // The first connection dialog, as the program shows it: the answers of its last OK (its
    // fixed defaults the first time), a client's of the invitation link the program was given
    // (or why the link is refused), and the unfinished games when the games' file may hold
    // any; at OK the answers are kept and the game plays from them. Cancel ends the program.
    static int FirstWindow(const Loader& load, const QString& invitation = {});
    // The invitation link among the program's arguments, once the toolkit has taken its own
    // options: the first that is no option; empty when there is none.
    static QString InvitationIn(const QStringList& arguments);

    // The toolkit's own words (the Yes and No of a question, say) in the locale's language;
    // false when Qt has no translation for it.
    static bool InstallToolkitTranslations(QTranslator& translator, const QLocale& locale);
    // The program speaks Polish only: the toolkit's words are Polish whatever the system's language.
    static bool InstallPolishToolkitWords(QTranslator& translator);

    // What the program prints for --help or --version among its arguments (the program's name
    // left out), before any window or display is needed; empty when the window is to start.
    // Other options are left to the toolkit, which has its own (-platform, -style).
    static QString AnswerWithoutWindow(const QStringList& arguments);

private:
    QTranslator toolkitTranslations;
};
