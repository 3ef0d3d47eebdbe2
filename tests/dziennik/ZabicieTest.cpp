// A program killed with SIGKILL while it records games leaves a file that opens and checks
// whole, holding every event it had committed (at most one more, committed as it was killed),
// and the state after the last of them; the game taken up from that file, even when it was
// killed again while its players came back, ends exactly as the uninterrupted game.
#include "NagranaGra.h"
#include "Plik.h"

#include "dziennik/Archiwum.h"
#include "support/Czekanie.h"
#include "support/WypisZdarzenia.h"

#include <gtest/gtest.h>

#include <QProcess>

namespace {

constexpr std::uint32_t kFirstSeed = 50;

struct Zgloszenie {
    qint64 game = 0;
    int events = 0;
    std::uint32_t seed = 0;
};

// The same game played without a file: each event, and the state after it when it has one.
struct Powtorka {
    std::vector<Zdarzenie> events;
    std::vector<std::optional<StanGry>> states;

    // The state after the first `count` events.
    std::optional<StanGry> StateAfter(std::size_t count) const
    {
        std::optional<StanGry> last;
        for (std::size_t i = 0; i < count; ++i)
            if (states[i])
                last = states[i];
        return last;
    }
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

// Runs the writer until it reports `game`'s event `events` or a later one, or ends by itself,
// then kills it; the last event it reported.
Zgloszenie KilledAfter(QProcess& writer, qint64 game, int events)
{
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
        return last.game > game || (last.game == game && last.events >= events) ||
               writer.state() == QProcess::NotRunning;
    });
    writer.kill(); // SIGKILL
    writer.waitForFinished();
    EXPECT_TRUE(reached);
    EXPECT_EQ(writer.exitStatus(), QProcess::CrashExit) << writer.readAllStandardError().toStdString();
    return last;
}

// A moment to kill the writer at: after the game's event `events`, or, with `kind` set, after
// the `occurrence`-th event of that kind in the first game that has one (0: its last), moved by
// `shift` events; `thenAtReturns` kills the resumed game too while its players come back.
struct Chwila {
    const char* name;
    qint64 game = 1;
    int events = 0;
    std::optional<Zdarzenie::Rodzaj> kind{};
    int occurrence = 1;
    int shift = 0;
    bool thenAtReturns = false;
};

std::ostream& operator<<(std::ostream& out, const Chwila& when) { return out << when.name; }

// The game (1 the writer's first) and the number of events of the moment.
std::pair<qint64, int> Target(const Chwila& when, const QString& scratch)
{
    if (!when.kind)
        return {when.game, when.events};
    for (qint64 game = 1; game <= 5; ++game) {
        const std::vector<Zdarzenie> events = Replayed(scratch, kFirstSeed + static_cast<std::uint32_t>(game) - 1).events;
        std::vector<int> found;
        for (std::size_t i = 0; i < events.size(); ++i)
            if (events[i].rodzaj == *when.kind)
                found.push_back(static_cast<int>(i) + 1);
        if (static_cast<int>(found.size()) >= when.occurrence && !found.empty())
            return {game, (when.occurrence == 0 ? found.back() : found[when.occurrence - 1]) + when.shift};
    }
    ADD_FAILURE() << "no game of the first five has the moment";
    return {1, 1};
}

class Zabicie : public Plik, public testing::WithParamInterface<Chwila> {
protected:
    // The game the writer was killed in, taken up from the file (as the host's dialog offers
    // it) and played to its end: every state on the way holds the whole tile set, and the
    // events and the final state are the uninterrupted game's.
    void PlayedToTheEnd(qint64 gra, std::uint32_t seed, const Powtorka& replay)
    {
        Baza baza(path);
        const Archiwum archive(baza);
        const std::optional<StanGry> state = archive.OstatniStan(gra);
        if (!state)
            return; // killed while seating: the game never began
        if (!archive.Przerwane().empty()) {
            Dziennik journal(baza, gra, Report());
            NagranaGra game(journal, 3, seed);
            game.afterEvent = [&game] { EXPECT_TRUE(game.LastState().HoldsTheWholeSet()); };
            ASSERT_TRUE(game.Game().Resume(*state, Turns(archive.Zdarzenia(gra))));
            game.Play();
        }
        EXPECT_EQ(WithoutReturns(archive.Zdarzenia(gra)), replay.events);
        EXPECT_EQ(archive.OstatniStan(gra), replay.StateAfter(replay.events.size()));
        EXPECT_TRUE(archive.Przerwane().empty());
        EXPECT_TRUE(reported.empty()) << reported.join('\n').toStdString();
    }

    // The resumed game killed again once the first of its players is back.
    void KilledAgainAtReturns(qint64 gra, std::uint32_t seed)
    {
        int kept = 0;
        {
            const Baza baza(path);
            kept = static_cast<int>(Archiwum(baza).Zdarzenia(gra).size());
        }
        QProcess writer;
        writer.start(PLYTKON_PISARZ, {path, QString::number(seed), "--wznow"});
        ASSERT_TRUE(writer.waitForStarted());
        const Zgloszenie last = KilledAfter(writer, gra, kept + 1);
        ASSERT_EQ(last.game, gra);
        Baza baza(path);
        ASSERT_TRUE(baza.Dziala()) << baza.Blad().Powod().toStdString();
        EXPECT_GE(Archiwum(baza).Zdarzenia(gra).size(), static_cast<std::size_t>(last.events));
    }
};

} // namespace

TEST_P(Zabicie, AKilledWriterLeavesAReadableFileWithItsLastCommittedEventAndTheGameGoesOnFromIt)
{
    const auto [game, events] = Target(GetParam(), folder.filePath("powtorka.sqlite"));
    QProcess writer;
    writer.start(PLYTKON_PISARZ, {path, QString::number(kFirstSeed)});
    ASSERT_TRUE(writer.waitForStarted());
    const Zgloszenie last = KilledAfter(writer, game, events);

    const Powtorka replay = Replayed(folder.filePath("powtorka.sqlite"), last.seed);
    {
        Baza baza(path);
        ASSERT_TRUE(baza.Dziala()) << baza.Blad().Powod().toStdString();
        const Archiwum archive(baza);
        const std::vector<Zdarzenie> kept = archive.Zdarzenia(last.game);
        EXPECT_GE(kept.size(), static_cast<std::size_t>(last.events));
        EXPECT_LE(kept.size(), static_cast<std::size_t>(last.events) + 1);
        ASSERT_LE(kept.size(), replay.events.size());
        EXPECT_EQ(kept, std::vector<Zdarzenie>(replay.events.begin(), replay.events.begin() + kept.size()));
        const std::optional<StanGry> expected = replay.StateAfter(kept.size());
        EXPECT_EQ(archive.OstatniStan(last.game), expected);
        EXPECT_TRUE(!expected || expected->HoldsTheWholeSet());
    }
    if (GetParam().thenAtReturns)
        KilledAgainAtReturns(last.game, last.seed);
    PlayedToTheEnd(last.game, last.seed, replay);
}

using Rodzaj = Zdarzenie::Rodzaj;

// While seating, at the start, early and late in the first game, early and late in the second;
// then at the moments that change a game: during a vote (the event before a move), after a
// committed move, an exchange and a pass, during the end (its last move), and a resumed game
// killed again while its players come back.
INSTANTIATE_TEST_SUITE_P(Plik, Zabicie,
                         testing::Values(Chwila{.name = "Seating", .events = 1}, Chwila{.name = "Start", .events = 4},
                                         Chwila{.name = "Early", .events = 9}, Chwila{.name = "Late", .events = 30},
                                         Chwila{.name = "SecondGameSeating", .game = 2, .events = 2},
                                         Chwila{.name = "SecondGameLate", .game = 2, .events = 20},
                                         Chwila{.name = "DuringAVote", .kind = Rodzaj::Ruch, .occurrence = 5, .shift = -1},
                                         Chwila{.name = "AfterACommit", .kind = Rodzaj::Ruch, .occurrence = 3},
                                         Chwila{.name = "AfterAnExchange", .kind = Rodzaj::Wymiana},
                                         Chwila{.name = "AfterAPass", .kind = Rodzaj::Pas},
                                         Chwila{.name = "DuringTheEnd", .kind = Rodzaj::Ruch, .occurrence = 0},
                                         Chwila{.name = "DuringASeatsReturn", .kind = Rodzaj::Ruch, .occurrence = 8,
                                                .thenAtReturns = true}),
                         [](const testing::TestParamInfo<Chwila>& info) { return std::string(info.param.name); });
