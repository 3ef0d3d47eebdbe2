#include "komputer/Opcje.h"

#include "net/Dane.h"
#include "slownik/Slownik.h"

Opcje::Opcje()
    : help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Wyświetla ten opis opcji.")),
      version(QStringLiteral("version"), QStringLiteral("Wyświetla wersję programu.")),
      wordList(QStringLiteral("word-list"),
               QStringLiteral("Lista słów: skompilowana albo tekstowa (jedno słowo w wierszu, UTF-8 lub "
                              "Windows-1250). Domyślnie skompilowana lista zainstalowana z programem, %1 obok "
                              "niego albo w ../share/plytkon/.")
                   .arg(QLatin1String(Slownik::kCompiledFileName)),
               QStringLiteral("plik")),
      check(QStringLiteral("check"),
            QStringLiteral("Sprawdza słowa ze standardowego wejścia (UTF-8, jedno w wierszu, litery dowolnej "
                           "wielkości) i wypisuje każde w kolejności wczytania jako SŁOWO<tab>tak, gdy jest na "
                           "liście słów, albo SŁOWO<tab>nie."))
{
    parser.setApplicationDescription(QStringLiteral("Komputerowy gracz Plytkonu."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(wordList);
    parser.addOption(check);
}

void Opcje::Process(const QCoreApplication& app)
{
    parser.process(app);
    if (parser.isSet(help))
        parser.showHelp(0);
    if (parser.isSet(version))
        parser.showVersion();
}

std::filesystem::path Opcje::WordList() const
{
    if (parser.isSet(wordList))
        return parser.value(wordList).toStdString();
    return dane::DataFile(QLatin1String(Slownik::kCompiledFileName)).toStdString();
}
