// Whose the file and the game are: a game being played is claimed by the copy that plays it,
// shown as such to another copy and refused to it, and given up when that copy ends, killed
// or not; another program's file at the games' file's name is never written, and ours is
// made beside it.
#include "NagranaGra.h"
#include "Plik.h"

#include "dziennik/Archiwum.h"
#include "dziennik/Schemat.h"
#include "support/Czekanie.h"
#include "support/WypisZdarzenia.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QSqlDatabase>

namespace {

constexpr int kTurnsBeforeTheStop = 8;
const QString kInAnotherCopy = QStringLiteral(", w toku w innej kopii");

class Wlasnosc : public Plik {
protected:
    // A game of three stopped after a few turns; its number.
    qint64 UnfinishedGame(std::uint32_t seed)
    {
        Baza baza(path);
        Dziennik journal(baza, Dziennik::Kto::Serwer, 1, Report());
        NagranaGra game(journal, 3, seed);
        game.Start();
        game.Play(kTurnsBeforeTheStop);
        return journal.Gra();
    }

    static std::optional<PrzerwanaGra> Offered(const Baza& baza)
    {
        const std::vector<PrzerwanaGra> offered = Archiwum(baza).Przerwane();
        return offered.size() == 1 ? std::optional(offered[0]) : std::nullopt;
    }
};

// Another program's database: its own tables and no marker of ours.
void ForeignDatabase(const QString& file)
{
    {
        QSqlDatabase connection = QSqlDatabase::addDatabase("QSQLITE", "obca");
        connection.setDatabaseName(file);
        ASSERT_TRUE(connection.open());
        QSqlQuery query(connection);
        ASSERT_TRUE(query.exec("CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT)"));
        ASSERT_TRUE(query.exec("INSERT INTO notes (text) VALUES ('zakupy')"));
    }
    QSqlDatabase::removeDatabase("obca");
}

} // namespace

TEST_F(Wlasnosc, AGameTakenUpInOneCopyIsShownAsPlayedAndRefusedToASecondOne)
{
    const qint64 gra = UnfinishedGame(5);
    Baza baza(path);
    const std::optional<StanGry> state = Archiwum(baza).OstatniStan(gra);
    ASSERT_TRUE(state);
    ASSERT_TRUE(Offered(baza));
    EXPECT_FALSE(Offered(baza)->wInnejKopii);
    std::vector<Zdarzenie> played;
    {
        Dziennik first(baza, gra, Report());
        NagranaGra game(first, 3, 5);
        ASSERT_TRUE(game.Game().Resume(*state, kTurnsBeforeTheStop));
        game.Play(2);

        Baza other(path);
        const std::optional<PrzerwanaGra> offered = Offered(other);
        ASSERT_TRUE(offered);
        EXPECT_TRUE(offered->wInnejKopii);
        EXPECT_TRUE(offered->opis.endsWith(kInAnotherCopy)) << offered->opis.toStdString();
        Dziennik second(other, gra, Report());
        EXPECT_FALSE(second.Zapisuje());
        NagranaGra intruder(second, 3, 5);
        ASSERT_TRUE(intruder.Game().Resume(*state, kTurnsBeforeTheStop));
        intruder.Play(3);

        game.Play();
        played = game.Events();
    }
    EXPECT_EQ(reported, QStringList{"Nie mogę zapisać gry: gra jest w toku w innej kopii programu"});
    // The file holds the first copy's game alone, whole and in order.
    std::vector<Zdarzenie> kept = WithoutReturns(Archiwum(baza).Zdarzenia(gra));
    ASSERT_GT(kept.size(), played.size());
    kept.erase(kept.begin(), kept.end() - static_cast<std::ptrdiff_t>(WithoutReturns(played).size()));
    EXPECT_EQ(kept, WithoutReturns(played));
    EXPECT_FALSE(Offered(baza));
}

TEST_F(Wlasnosc, AKilledCopyGivesUpItsGameToTheNextOne)
{
    QProcess writer;
    writer.start(PLYTKON_PISARZ, {path, "7", "--przerwij", QString::number(kTurnsBeforeTheStop)});
    ASSERT_TRUE(writer.waitForStarted());
    Baza baza(path);
    std::optional<PrzerwanaGra> offered;
    EXPECT_TRUE(WaitUntil([&] {
        offered = Offered(baza);
        return offered && offered->wInnejKopii;
    }));
    writer.kill(); // SIGKILL
    writer.waitForFinished();
    offered = Offered(baza);
    ASSERT_TRUE(offered);
    EXPECT_FALSE(offered->wInnejKopii);
    Dziennik journal(baza, offered->gra, Report());
    EXPECT_TRUE(journal.Zapisuje());
    EXPECT_TRUE(reported.empty()) << reported.join('\n').toStdString();
}

TEST_F(Wlasnosc, AnotherProgramsFileAtOurNameStaysAsItWasAndOursIsMadeBesideIt)
{
    const QString foreign = folder.filePath("cudzy.sqlite");
    ForeignDatabase(foreign);
    const QByteArray before = Bytes(foreign);
    // Behind our file's name, as the file itself and behind a link to it from our folder.
    for (const bool link : {false, true}) {
        const QString asked = link ? folder.filePath("link/plytkon.sqlite") : foreign;
        if (link) {
            ASSERT_TRUE(QDir(folder.path()).mkpath("link"));
            ASSERT_TRUE(QFile::link(foreign, asked));
        }
        reported.clear();
        {
            Baza baza(asked, Baza::Uszkodzony::OdlozNaBok);
            ASSERT_TRUE(baza.Dziala()) << baza.Blad().Powod().toStdString();
            EXPECT_EQ(baza.Obcy(), asked);
            EXPECT_EQ(QFileInfo(baza.Sciezka()).absolutePath(), QFileInfo(asked).absolutePath());
            Dziennik journal(baza, Dziennik::Kto::Serwer, 1, Report());
            NagranaGra game(journal, 2, 4);
            game.Start();
            game.Play();
            EXPECT_EQ(Archiwum(baza).Zdarzenia(journal.Gra()), game.Events());
            EXPECT_EQ(reported, QStringList{"Plik " + QDir::toNativeSeparators(asked) +
                                            " nie jest plikiem gier Plytkon: zostaje bez zmian, a gry zapisuję w " +
                                            QDir::toNativeSeparators(baza.Sciezka())});
        }
        EXPECT_EQ(Bytes(foreign), before);
        EXPECT_FALSE(QFileInfo::exists(foreign + "-wal"));
    }
}

TEST_F(Plik, OurFileCarriesOurMarker)
{
    const Baza baza(path);
    QSqlQuery query(baza.Polaczenie());
    ASSERT_TRUE(query.exec("PRAGMA application_id") && query.next());
    EXPECT_EQ(query.value(0).toInt(), schemat::kZnak);
}

TEST_F(Wlasnosc, TwoCopiesRecordingIntoOneFileEachKeepTheirWholeGame)
{
    QProcess writer;
    writer.start(PLYTKON_PISARZ, {path, "40"});
    ASSERT_TRUE(writer.waitForStarted());
    ASSERT_TRUE(writer.waitForReadyRead());
    std::vector<Zdarzenie> played;
    qint64 gra = 0;
    {
        Baza baza(path);
        for (std::uint32_t seed = 1; seed <= 3; ++seed) {
            Dziennik journal(baza, Dziennik::Kto::Serwer, 1, Report());
            NagranaGra game(journal, 4, seed);
            game.Start();
            game.Play();
            played = game.Events();
            gra = journal.Gra();
        }
    }
    EXPECT_EQ(writer.state(), QProcess::Running) << writer.readAllStandardError().toStdString();
    writer.kill();
    writer.waitForFinished();
    const Baza baza(path);
    EXPECT_EQ(Archiwum(baza).Zdarzenia(gra), played);
    EXPECT_TRUE(reported.empty()) << reported.join('\n').toStdString();
}
