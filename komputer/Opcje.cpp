#include "komputer/Opcje.h"

#include "net/Dane.h"
#include "net/Tekst.h"
#include "ruchy/Wybor.h"
#include "slownik/Slownik.h"

#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

// Ends the program as the parser does on a wrong option: the message and status 1.
[[noreturn]] void Refuse(const QString& message)
{
    std::fputs(qPrintable(QStringLiteral("%1: %2\n").arg(QCoreApplication::applicationName(), message)), stderr);
    std::exit(1);
}

} // namespace

Opcje::Opcje()
    : help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Wyświetla ten opis opcji.")),
      version(QStringLiteral("version"), QStringLiteral("Wyświetla wersję programu.")),
      host(QStringLiteral("host"), QStringLiteral("Adres serwera gry (domyślnie localhost)."),
           QStringLiteral("adres"), QStringLiteral("localhost")),
      portOption(QStringLiteral("port"), QStringLiteral("Port serwera gry (domyślnie %1).").arg(kDefaultPort),
                 QStringLiteral("n"), QString::number(kDefaultPort)),
      name(QStringLiteral("name"),
           QStringLiteral("Imię gracza, najwyżej %1 bajtów (domyślnie Komputer).").arg(tekst::kMaxNameLength),
           QStringLiteral("imię"), QStringLiteral("Komputer")),
      levelOption(QStringLiteral("level"),
                  QStringLiteral("Poziom gry: 1 (początkujący), 2 (średni), 3 (silny, domyślnie) albo 4 (mistrz, "
                                 "który rozgrywa próbnie odpowiedzi przeciwników i dokładnie przelicza koniec gry)."),
                  QStringLiteral("1|2|3|4"), QString::number(Wybor::kStatic)),
      wordList(QStringLiteral("word-list"),
               QStringLiteral("Lista słów, zwykły plik: skompilowana albo tekstowa (jedno słowo w wierszu, UTF-8, "
                              "Windows-1250 lub ISO-8859-2). Domyślnie skompilowana lista zainstalowana z programem, %1 obok "
                              "niego albo w ../share/plytkon/.")
                   .arg(QLatin1String(Slownik::kCompiledFileName)),
               QStringLiteral("plik")),
      delay(QStringLiteral("delay"),
            QStringLiteral("Najkrótszy czas od początku kolejki do ruchu, w milisekundach (domyślnie %1), "
                           "żeby ludzie mogli śledzić grę; 0 w testach.")
                .arg(kDefaultDelayMs),
            QStringLiteral("ms"), QString::number(kDefaultDelayMs)),
      think(QStringLiteral("think-ms"),
            QStringLiteral("Czas namysłu poziomu 4 nad jednym ruchem, w milisekundach (domyślnie %1); ruch "
                           "przychodzi najpóźniej o 10 % później. Inne poziomy go nie używają.")
                .arg(Namysl::kDefaultMs),
            QStringLiteral("ms"), QString::number(Namysl::kDefaultMs)),
      timeLimit(QStringLiteral("time-limit"),
                QStringLiteral("Czas na gracza w grze z zegarami, w minutach (domyślnie 0: bez limitu); gracz "
                               "liczy swój czas sam i myśli krócej, gdy go ubywa, nigdy dłużej niż --think-ms."),
                QStringLiteral("min"), QStringLiteral("0")),
      acceptAll(QStringLiteral("accept-all"),
                QStringLiteral("Akceptuje w głosowaniu każdy ruch, także ze słowami spoza listy słów.")),
      check(QStringLiteral("check"),
            QStringLiteral("Sprawdza słowa ze standardowego wejścia (UTF-8, jedno w wierszu, litery dowolnej "
                           "wielkości) i wypisuje każde w kolejności wczytania jako SŁOWO<tab>tak, gdy jest na "
                           "liście słów, albo SŁOWO<tab>nie.")),
      analyse(QStringLiteral("analizuj"),
              QStringLiteral("Analizuje zapis partii (taki, jaki zapisuje historia gier) i wypisuje dla każdego ruchu "
                             "ze znanym stojakiem jeden wiersz: numer, zagrany ruch z punktami, ruch z największą liczbą "
                             "punktów z tego stojaka i oddane punkty; na końcu podsumowanie każdego gracza."),
              QStringLiteral("plik")),
      replyTimeout(QStringLiteral("reply-timeout"),
                   QStringLiteral("Najdłuższe czekanie na przydział miejsca, a potem na pierwszą wiadomość serwera "
                                  "po wysłaniu imienia, w milisekundach (domyślnie %1); po nim program kończy się "
                                  "kodem 1.")
                       .arg(kDefaultReplyTimeoutMs),
                   QStringLiteral("ms"), QString::number(kDefaultReplyTimeoutMs)),
      parentOption(QStringLiteral("parent"),
                   QStringLiteral("Numer procesu, który uruchomił program: program kończy się razem z nim, "
                                  "jakkolwiek tamten się skończy (tak uruchamia graczy komputerowych okno Plytkonu)."),
                   QStringLiteral("pid"))
{
    parser.setApplicationDescription(
        QStringLiteral("Komputerowy gracz Plytkonu: łączy się z serwerem gry jak każdy klient i gra."));
    for (const QCommandLineOption* option :
         {&help, &version, &host, &portOption, &name, &levelOption, &wordList, &delay, &think, &timeLimit, &acceptAll, &check,
          &analyse, &replyTimeout, &parentOption})
        parser.addOption(*option);
}

void Opcje::Process(const QCoreApplication& app)
{
    parser.process(app);
    if (parser.isSet(help))
        parser.showHelp(0);
    if (parser.isSet(version))
        parser.showVersion();
    port = static_cast<quint16>(Number(portOption, 1, std::numeric_limits<quint16>::max()));
    level = Number(levelOption, 1, Wybor::kMaster);
    delayMs = Number(delay, 0, 600'000);
    thinkMs = Number(think, 100, 600'000);
    timeLimitMinutes = Number(timeLimit, 0, 600);
    replyTimeoutMs = Number(replyTimeout, 1, 3'600'000);
    if (parser.isSet(parentOption))
        parent = Number(parentOption, 1, std::numeric_limits<int>::max());
    CheckName();
}

int Opcje::Number(const QCommandLineOption& option, int lowest, int highest) const
{
    bool isNumber = false;
    const int value = parser.value(option).toInt(&isNumber);
    if (!isNumber || value < lowest || value > highest)
        Refuse(QStringLiteral("--%1 przyjmuje liczbę od %2 do %3, a nie „%4”.")
                   .arg(option.names().constFirst(), QString::number(lowest), QString::number(highest),
                        parser.value(option)));
    return value;
}

void Opcje::CheckName() const
{
    const QString typed = Name();
    // A longer name would reach the others cut short.
    const bool fits = tekst::ToWire(typed, tekst::kMaxNameLength + 1).size() <= std::size_t{tekst::kMaxNameLength};
    if (typed.trimmed().isEmpty() || !fits)
        Refuse(QStringLiteral("imię musi mieć od 1 do %1 bajtów, a „%2” ich nie ma.")
                   .arg(QString::number(tekst::kMaxNameLength), typed));
}

std::filesystem::path Opcje::WordList() const
{
    if (parser.isSet(wordList))
        return parser.value(wordList).toStdString();
    return dane::DataFile(QLatin1String(Slownik::kCompiledFileName)).toStdString();
}
