// Every fault of the games' file gives one reason in the log and the game goes on without
// saving, leaving what the file holds as it was; a damaged file is set aside, never deleted,
// when a new game begins.
#include "NagranaGra.h"
#include "MalyDysk.h"
#include "Plik.h"

#include "dziennik/Archiwum.h"
#include "dziennik/Historia.h"
#include "support/WypisZdarzenia.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>

#include <functional>
#include <memory>

namespace {

// A disk that takes the file's tables and a game or two.
constexpr int kSmallDiskKib = 640;

// A connection of the test's own to a file, as another copy of the program would hold one.
class Obce {
public:
    explicit Obce(const QString& file) : name("obce-" + file)
    {
        QSqlDatabase connection = QSqlDatabase::addDatabase("QSQLITE", name);
        connection.setDatabaseName(file);
        EXPECT_TRUE(connection.open());
    }
    ~Obce()
    {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }

    void Run(const QString& statement)
    {
        QSqlQuery query(QSqlDatabase::database(name, false));
        EXPECT_TRUE(query.exec(statement)) << statement.toStdString() << ": "
                                           << query.lastError().text().toStdString();
    }

    int Count(const QString& table)
    {
        QSqlQuery query(QSqlDatabase::database(name, false));
        return query.exec("SELECT count(*) FROM " + table) && query.next() ? query.value(0).toInt() : -1;
    }

private:
    QString name;
};

// A file with a whole game in it, closed.
void FileWithAGame(const QString& file)
{
    Baza baza(file);
    Dziennik journal(baza, Dziennik::Kto::Serwer, 1, {});
    NagranaGra game(journal, 4, 3);
    game.Start();
    game.Play();
}

// Overwrites the middle of the file's third page: a table's records, which the check reads.
void DamagePage(const QString& file)
{
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::ReadWrite));
    ASSERT_GT(out.size(), 4 * 4096);
    out.seek(2 * 4096 + 8);
    out.write(QByteArray(2000, '\x5A'));
}

struct Przypadek {
    const char* name;
    // Makes the fault; gives the games' file to open.
    std::function<QString(const QTemporaryDir&)> prepare;
    // What the log says after "Nie mogę zapisać gry: ", %1 the file and %2 its folder.
    const char* reason;
    // The file's bytes stay exactly as they were (else: what it held reads back the same).
    bool untouched;
};

const Przypadek kPrzypadki[] = {
    {"FolderUnderAFile",
     [](const QTemporaryDir& dir) {
         QFile(dir.filePath("plik")).open(QIODevice::WriteOnly);
         return dir.filePath("plik/plytkon.sqlite");
     },
     "nie można pisać w folderze %2", true},
    {"FolderThatTakesNoFiles", [](const QTemporaryDir&) { return QStringLiteral("/proc/self/plytkon.sqlite"); },
     "nie można pisać w folderze %2", true},
    {"AFolderAtTheFilesPath",
     [](const QTemporaryDir& dir) {
         QDir(dir.path()).mkdir("plytkon.sqlite");
         return dir.filePath("plytkon.sqlite");
     },
     "w miejscu pliku %1 jest folder", true},
    {"NotADatabase",
     [](const QTemporaryDir& dir) {
         QFile out(dir.filePath("plytkon.sqlite"));
         out.open(QIODevice::WriteOnly);
         out.write(QByteArray(4096, 'x'));
         return out.fileName();
     },
     "plik %1 jest uszkodzony", true},
    {"FailsItsCheck",
     [](const QTemporaryDir& dir) {
         const QString file = dir.filePath("plytkon.sqlite");
         FileWithAGame(file);
         DamagePage(file);
         return file;
     },
     "plik %1 jest uszkodzony", true},
    {"FromANewerVersion",
     [](const QTemporaryDir& dir) {
         const QString file = dir.filePath("plytkon.sqlite");
         FileWithAGame(file);
         Obce(file).Run("PRAGMA user_version = 99");
         return file;
     },
     "plik %1 zapisała nowsza wersja programu", true},
};

void PrintTo(const Przypadek& fault, std::ostream* out) { *out << fault.name; }

class Usterki : public Plik, public testing::WithParamInterface<Przypadek> {};

// The games' file on a small disk of the test's own.
class MalyPlik : public Plik {
protected:
    void SetUp() override
    {
        QString whyNot;
        disk = MalyDysk::Make(kSmallDiskKib, whyNot);
        if (!disk)
            GTEST_SKIP() << whyNot.toStdString();
        path = disk->FilePath("plytkon.sqlite");
    }

    std::unique_ptr<MalyDysk> disk;
};

} // namespace

TEST_P(Usterki, TheLogSaysWhyOnceAndTheGameGoesOnWithoutSaving)
{
    const QString file = GetParam().prepare(folder);
    const QByteArray before = Bytes(file);
    {
        Baza baza(file);
        EXPECT_FALSE(baza.Dziala());
        Dziennik journal(baza, Dziennik::Kto::Serwer, 1, Report());
        NagranaGra game(journal, 3, 8);
        game.Start();
        EXPECT_FALSE(game.Play());
        EXPECT_TRUE(Archiwum(baza).Przerwane().empty());
    }
    const QString reason = QString::fromUtf8(GetParam().reason)
                               .replace("%1", QDir::toNativeSeparators(file))
                               .replace("%2", QDir::toNativeSeparators(QFileInfo(file).path()));
    EXPECT_EQ(reported, QStringList{"Nie mogę zapisać gry: " + reason});
    EXPECT_EQ(Bytes(file), before);
}

INSTANTIATE_TEST_SUITE_P(Plik, Usterki, testing::ValuesIn(kPrzypadki),
                         [](const testing::TestParamInfo<Przypadek>& info) { return info.param.name; });

TEST_F(Plik, AFileHeldForAMomentByAnotherCopyKeepsTheEventsAndWritesThemInOrderOnceItIsFree)
{
    Baza baza(path);
    Dziennik journal(baza, Dziennik::Kto::Serwer, 1, Report());
    NagranaGra game(journal, 2, 9);
    game.Start();
    game.Play(5);
    ASSERT_TRUE(journal.Zapisuje());
    const std::size_t before = game.Events().size();
    {
        Obce other(path);
        other.Run("BEGIN IMMEDIATE");
        game.Play(3);
        // The writer was turned away and keeps the events; nothing of them is in the file yet.
        EXPECT_FALSE(journal.Zapisuje());
        EXPECT_EQ(other.Count("events"), static_cast<int>(before));
        other.Run("ROLLBACK");
    }
    EXPECT_TRUE(journal.Zapisuje());
    EXPECT_FALSE(game.Play());
    EXPECT_TRUE(reported.empty()) << reported.join('\n').toStdString();
    EXPECT_EQ(Archiwum(baza).Zdarzenia(journal.Gra()), game.Events());
}

TEST_F(MalyPlik, AFullDiskStopsTheRecordingAndWhatTheFileHeldStays)
{
    Baza baza(path);
    // Games one after another until the file cannot grow; the last goes on to its end.
    for (std::uint32_t seed = 1; reported.empty() && seed <= 20; ++seed) {
        Dziennik journal(baza, Dziennik::Kto::Serwer, 1, Report());
        NagranaGra game(journal, 4, seed);
        std::vector<Zdarzenie> committed;
        StanGry kept;
        game.afterEvent = [&] {
            if (!journal.Zapisuje())
                return;
            committed = game.Events();
            kept = game.LastState();
        };
        game.Start();
        EXPECT_FALSE(game.Play());
        if (reported.empty())
            continue;
        EXPECT_LT(committed.size(), game.Events().size());
        EXPECT_EQ(Archiwum(baza).Zdarzenia(journal.Gra()), committed);
        if (journal.Gra() != 0) {
            EXPECT_EQ(Archiwum(baza).OstatniStan(journal.Gra()), kept);
        }
    }
    EXPECT_EQ(reported,
              QStringList{"Nie mogę zapisać gry: brak miejsca na dysku dla pliku " + QDir::toNativeSeparators(path)});
}

TEST_F(Plik, ADamagedFileIsSetAsideWhenANewGameBeginsAndTheLogSaysWhere)
{
    FileWithAGame(path);
    DamagePage(path);
    const QByteArray damaged = Bytes(path);
    {
        Baza reading(path);
        EXPECT_TRUE(Archiwum(reading).Przerwane().empty());
    }
    EXPECT_EQ(Bytes(path), damaged);

    Baza baza(path, Baza::Uszkodzony::OdlozNaBok);
    ASSERT_TRUE(baza.Dziala());
    EXPECT_EQ(Bytes(baza.Odlozony()), damaged);
    EXPECT_TRUE(baza.Odlozony().startsWith(path + ".uszkodzony-"));
    Dziennik journal(baza, Dziennik::Kto::Serwer, 1, Report());
    EXPECT_EQ(reported, QStringList{"Plik gier był uszkodzony; przeniesiono go do " +
                                    QDir::toNativeSeparators(baza.Odlozony())});
    NagranaGra game(journal, 2, 12);
    game.Start();
    game.Play();
    EXPECT_EQ(Archiwum(baza).Zdarzenia(journal.Gra()), game.Events());
}

TEST_F(MalyPlik, OnAFullDiskTheGamesStillReadAndTheLogSaysTheDiskIsFull)
{
    std::vector<Zdarzenie> played;
    {
        Baza baza(path);
        Dziennik journal(baza, Dziennik::Kto::Serwer, 1, Report());
        NagranaGra game(journal, 2, 5);
        game.Start();
        game.Play(6);
        played = game.Events();
    }
    disk->Fill();
    {
        const Baza reading(path);
        ASSERT_TRUE(reading.Dziala()) << reading.Blad().Powod().toStdString();
        const Archiwum archive(reading);
        ASSERT_EQ(archive.Przerwane().size(), 1U);
        EXPECT_EQ(archive.Zdarzenia(archive.Przerwane()[0].gra), played);
        EXPECT_EQ(Historia(reading).LiczbaGier(), 1);
    }
    {
        Baza reading(path); // the game taken up from a file read on a full disk
        Dziennik journal(reading, Archiwum(reading).Przerwane().at(0).gra, Report());
        EXPECT_FALSE(journal.Zapisuje());
    }
    {
        Baza baza(path, Baza::Uszkodzony::OdlozNaBok);
        Dziennik journal(baza, Dziennik::Kto::Serwer, 1, Report());
        NagranaGra game(journal, 2, 6);
        game.Start();
        game.Play();
    }
    const QString full = "Nie mogę zapisać gry: brak miejsca na dysku dla pliku " + QDir::toNativeSeparators(path);
    EXPECT_EQ(reported, QStringList({full, full}));
}

TEST(Usterka, TheDatabasesOwnWordsNeverReachAPlayer)
{
    const QString file = QStringLiteral("/tmp/plytkon.sqlite");
    const struct {
        const char* code;
        const char* text;
        QString reason;
    } cases[] = {
        {"2067", "UNIQUE constraint failed: events.game, events.nr", "gra jest w toku w innej kopii programu"},
        {"1", "no such table: events", "błąd pliku /tmp/plytkon.sqlite (kod 1)"},
        {"5", "database is locked", "plik /tmp/plytkon.sqlite jest zajęty przez inną kopię programu"},
    };
    for (const auto& [code, text, reason] : cases) {
        const Usterka usterka = Usterka::Z(QSqlError("", text, QSqlError::StatementError, code), file);
        EXPECT_EQ(usterka.Powod(), reason) << text;
        EXPECT_FALSE(usterka.Komunikat().contains(QString::fromUtf8(text)));
    }
}
