// plytkon-bot: the computer player's program. For now it checks words against the word list.

#include "komputer/Opcje.h"
#include "komputer/Sprawdzanie.h"

#include "slownik/Slownik.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <iostream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("plytkon-bot"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PLYTKON_VERSION));
    // The help's headings and the parser's errors come from Qt: in Polish, as the rest is.
    QTranslator toolkitTranslations;
    if (toolkitTranslations.load(QLocale(QLocale::Polish), QStringLiteral("qtbase"), QStringLiteral("_"),
                                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&toolkitTranslations);

    Opcje options;
    options.Process(app);
    if (!options.CheckWords()) {
        std::cerr << "plytkon-bot: na razie umie tylko sprawdzać słowa (--check); opis opcji: plytkon-bot --help\n";
        return 1;
    }
    const std::filesystem::path file = options.WordList();
    if (file.empty()) {
        std::cerr << "plytkon-bot: nie ma skompilowanej listy słów " << Slownik::kCompiledFileName
                  << " ani obok programu, ani w ../share/plytkon/; podaj listę opcją --word-list\n";
        return 1;
    }
    try {
        const Slownik list(file);
        // Answers go out in blocks, not a write for every line read (CheckWords flushes them
        // whenever no more input is waiting).
        std::ios::sync_with_stdio(false);
        std::cin.tie(nullptr);
        CheckWords(list, std::cin, std::cout);
    } catch (const BladSlownika& error) {
        std::cerr << "plytkon-bot: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
