// A program killed with SIGKILL while it records games leaves a file that opens and checks
// whole, holding every event it had committed (at most one more, committed as it was killed),
// and the state after the last of them.
#include "NagranaGra.h"
#include "Plik.h"

#include "dziennik/Archiwum.h"
#include "support/Czekanie.h"
#include "support/WypisZdarzenia.h"

#include <gtest/gtest.h>

#include <QProcess>

namespace {

struct Zgloszenie {
    qint64 game = 0;
    int events = 0;
    std::uint32_t seed = 0;
};

// The same game played without a file: each event, and the state after it when it has one.
struct Powtorka {
    std::vector<Zdarzenie> events;
    std::vector<std::optional<StanGry>> states;
};

Powtorka Replayed(const QString& scratch, std::uint32_t seed)
{
    Baza baza(scratch);
    Dziennik journal(baza, Dziennik::Kto::Serwer, 1, {});
    NagranaGra game(journal, 3, seed);
    Powtorka replay;
    game.afterEvent = [&] {
        const bool stateful = game.Events().back().rodzaj != Zdarzenie::Rodzaj::Miejsce;
        replay.states.push_back(stateful ? std::optional(game.LastState()) : std::nullopt);
    };
    game.Start();
    game.Play();
    replay.events = game.Events();
    return replay;
}

// The game (1 the first the writer records) and the number of its events after which it is killed.
struct Chwila {
    qint64 game;
    int events;
};

class Zabicie : public Plik, public testing::WithParamInterface<Chwila> {};

} // namespace

TEST_P(Zabicie, AKilledWriterLeavesAReadableFileWithItsLastCommittedEvent)
{
    QProcess writer;
    writer.start(PLYTKON_PISARZ, {path, "50"});
    ASSERT_TRUE(writer.waitForStarted());
    Zgloszenie last;
    QByteArray pending;
    const bool reached = WaitUntil([&] {
        pending += writer.readAllStandardOutput();
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            const QList<QByteArray> fields = pending.left(end).split(' ');
            pending.remove(0, end + 1);
            if (fields.size() == 3)
                last = {fields[0].toLongLong(), fields[1].toInt(), fields[2].toUInt()};
        }
        const Chwila when = GetParam();
        return last.game > when.game || (last.game == when.game && last.events >= when.events) ||
               writer.state() == QProcess::NotRunning;
    });
    writer.kill(); // SIGKILL
    writer.waitForFinished();
    ASSERT_TRUE(reached);
    ASSERT_EQ(writer.exitStatus(), QProcess::CrashExit) << writer.readAllStandardError().toStdString();

    Baza baza(path);
    ASSERT_TRUE(baza.Dziala()) << baza.Blad().Powod().toStdString();
    const Archiwum archive(baza);
    const std::vector<Zdarzenie> kept = archive.Zdarzenia(last.game);
    EXPECT_GE(kept.size(), static_cast<std::size_t>(last.events));
    EXPECT_LE(kept.size(), static_cast<std::size_t>(last.events) + 1);

    const Powtorka replay = Replayed(folder.filePath("powtorka.sqlite"), last.seed);
    ASSERT_LE(kept.size(), replay.events.size());
    EXPECT_EQ(kept, std::vector<Zdarzenie>(replay.events.begin(), replay.events.begin() + kept.size()));
    std::optional<StanGry> expected;
    for (std::size_t i = 0; i < kept.size(); ++i)
        if (replay.states[i])
            expected = replay.states[i];
    EXPECT_EQ(archive.OstatniStan(last.game), expected);
    EXPECT_TRUE(!expected || expected->HoldsTheWholeSet());
}

// While seating, at the start, early and late in the first game, early and late in the second.
INSTANTIATE_TEST_SUITE_P(Plik, Zabicie,
                         testing::Values(Chwila{1, 1}, Chwila{1, 4}, Chwila{1, 9}, Chwila{1, 30}, Chwila{2, 2},
                                         Chwila{2, 20}));
