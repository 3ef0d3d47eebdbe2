// plytkon-bot: the computer player's program. It joins a game as any client does and plays
// it to the end, checks words against the word list (--check), or analyses a game's record
// (--analizuj).

#include "komputer/Analizowanie.h"
#include "komputer/Komputer.h"
#include "komputer/Opcje.h"
#include "komputer/Sprawdzanie.h"

#include "net/Dane.h"
#include "net/SiecTcp.h"
#include "ruchy/Zostawki.h"
#include "slownik/Czeste.h"
#include "slownik/Slownik.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <QTranslator>

#include <chrono>
#include <iostream>
#include <optional>

#include <csignal>
#include <cstdio>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// One write a line, so that the lines of several players on one terminal never cut into each other.
void Say(const QString& line)
{
    const QByteArray whole = "plytkon-bot: " + line.toLocal8Bit() + '\n';
    std::fwrite(whole.constData(), 1, static_cast<std::size_t>(whole.size()), stderr);
}

// The learned leave values installed with the program; without them the strongest level
// plays for the highest score now.
Zostawki LeaveTable()
{
    if (std::optional<Zostawki> table = Zostawki::FromFile(dane::DataFile(QLatin1String(Zostawki::kFileName)).toStdString()))
        return *table;
    Say(QStringLiteral("brak tabeli %1 obok programu ani w ../share/plytkon/: gra bez niej").arg(QLatin1String(Zostawki::kFileName)));
    return {};
}

// The common word forms installed with the program; without them levels 1 and 2 lay any word
// of the list.
std::optional<Czeste> CommonForms()
{
    std::optional<Czeste> forms = Czeste::FromFile(dane::DataFile(QLatin1String(Czeste::kFileName)).toStdString());
    if (!forms)
        Say(QStringLiteral("brak listy częstych słów %1 obok programu ani w ../share/plytkon/: gra bez niej")
                .arg(QLatin1String(Czeste::kFileName)));
    return forms;
}

// Asks the system to end this process once the one that started it ends, however it ends. That
// one may have ended before the asking: then this process has been handed to another parent.
bool EndsWithParent(qint64 parent)
{
    return ::prctl(PR_SET_PDEATHSIG, SIGKILL) == 0 && ::getppid() == parent;
}

int Play(QCoreApplication& app, const Opcje& options, const Slownik& words)
{
    const Zostawki leaves = LeaveTable();
    const std::optional<Czeste> common = options.Level() < Wybor::kStatic ? CommonForms() : std::nullopt;
    const Komputer::Ustawienia settings{.level = options.Level(),
                                        .delayMs = options.DelayMs(),
                                        .acceptAll = options.AcceptAll(),
                                        .seed = QRandomGenerator::system()->generate(),
                                        .replyTimeoutMs = options.ReplyTimeoutMs(),
                                        .thinking = {.limit = std::chrono::milliseconds(options.ThinkMs())},
                                        .timeLimit = std::chrono::minutes(options.TimeLimitMinutes()),
                                        .common = common ? &*common : nullptr};
    Komputer player(words, leaves, settings, std::make_unique<SiecTcp>());
    player.finished = [&app](int status, const QString& reason) {
        Say(reason);
        app.exit(status);
    };
    player.says = Say;
    // The key the host's window handed us; not passed on to anything this process starts.
    const QByteArray key = qgetenv(kComputerKeyVariable);
    qunsetenv(kComputerKeyVariable);
    player.Join(options.Name(), options.Host(), options.Port(), key.toStdString());
    return app.exec();
}

} // namespace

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
    if (options.Parent() != 0 && !EndsWithParent(options.Parent())) {
        Say(QStringLiteral("gracza nie uruchomił proces %1 albo ten już się zakończył").arg(options.Parent()));
        return 1;
    }
    const std::filesystem::path file = options.WordList();
    if (file.empty()) {
        Say(QStringLiteral("nie ma skompilowanej listy słów %1 ani obok programu, ani w ../share/plytkon/; "
                           "podaj listę opcją --word-list")
                .arg(QLatin1String(Slownik::kCompiledFileName)));
        return 1;
    }
    try {
        const Slownik words(file);
        if (!options.RecordToAnalyse().isEmpty())
            return AnalyseRecord(words, LeaveTable(), options.RecordToAnalyse(), std::cout, std::cerr);
        if (!options.CheckWords())
            return Play(app, options, words);
        // Answers go out in blocks, not a write for every line read (CheckWords flushes them
        // whenever no more input is waiting).
        std::ios::sync_with_stdio(false);
        std::cin.tie(nullptr);
        CheckWords(words, std::cin, std::cout);
    } catch (const BladSlownika& error) {
        Say(QString::fromLocal8Bit(error.what()));
        return 1;
    }
    return 0;
}
