#pragma once
// The application: one main window for each game, until the player closes one.

#include <QApplication>
#include <QLocale>
#include <QStringList>
#include <QTranslator>

class plytkonApp : public QApplication {
    Q_OBJECT
public:
    plytkonApp(int& argc, char** argv);

    // Runs the main window; returns 0 when it has closed. Qt's sockets need no start-up of
    // their own, so nothing can fail before the window.
    int InitInstance();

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
