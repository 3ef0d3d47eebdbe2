// plytkon-bot --analizuj: a game's record in the history's export form analysed by a small word
// list, one line a turn with a known rack and each player's account; a damaged record refused
// with its first bad line named.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Wynik {
    int status = -1;
    QStringList out;
    QString err;
};

class Analizuj : public testing::Test {
protected:
    Analizuj() { Write("lista.txt", "kot\nkoty\nty\nto\nok\n"); }

    void Write(const QString& name, const std::string& text)
    {
        std::ofstream(folder.filePath(name).toStdString()) << text;
    }

    Wynik Run(const QString& record)
    {
        QProcess bot;
        bot.start(QStringLiteral(PLYTKON_BOT), {QStringLiteral("--analizuj"), folder.filePath(record),
                                               QStringLiteral("--word-list"), folder.filePath("lista.txt")});
        bot.waitForFinished();
        return {bot.exitCode(), QString::fromUtf8(bot.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts),
                QString::fromUtf8(bot.readAllStandardError())};
    }

    QTemporaryDir folder;
};

// The opening rack AKOTYAA: KOTY makes 14 in eight places, eight moves above KOT's 10 among 26;
// after KOT the rack YOAAAAA could have laid KOTY for 7 instead of its exchange. A turn whose
// rack the record does not give has no line.
TEST_F(Analizuj, WritesATurnALineAndEachPlayersAccount)
{
    Write("partia.txt",
          "Plytkon 1\nData: 2026-12-16 20:14\nZasady: programu\nGracz 1: Ala\nGracz 2: Óla\n"
          "1. Ala [AKOTYAA]: 8H KOT +10 10\n2. Óla [YOAAAAA]: wymiana\n3. Ala: pas\n");
    const Wynik result = Run("partia.txt");
    ASSERT_EQ(result.status, 0) << result.err.toStdString();
    ASSERT_EQ(result.out.size(), 5) << result.out.join('\n').toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^1\\. Ala: 8H KOT \\+10 \\| najlepszy: (8[EFGH]|H[5678]) KOTY \\+14 "
                                                  "\\| oddane: 4 \\| 9\\. z 26$"))
                    .match(result.out[0])
                    .hasMatch())
        << result.out[0].toStdString();
    EXPECT_EQ(result.out[1], QStringLiteral("2. Óla: wymiana | najlepszy: 8H (KOT)Y +7 | oddane: 7"));
    EXPECT_EQ(result.out[2], QStringLiteral("Podsumowanie:"));
    EXPECT_TRUE(result.out[3].startsWith(QStringLiteral("Ala: oddane 4 pkt w 1 ruchu (4,0 na ruch), najlepszych ruchów: 0 z 1, "
                                                        "największa strata: ruch 1, 8H KOT +10 zamiast ")))
        << result.out[3].toStdString();
    EXPECT_EQ(result.out[4], QStringLiteral("Óla: oddane 7 pkt w 1 ruchu (7,0 na ruch), najlepszych ruchów: 0 z 1, "
                                            "największa strata: ruch 2, wymiana zamiast 8H (KOT)Y +7 (7 pkt)"));
}

TEST_F(Analizuj, RefusesADamagedRecordNamingItsFirstBadLine)
{
    Write("zla.txt", "Plytkon 1\nData: wczoraj\n");
    const Wynik result = Run("zla.txt");
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(result.out.isEmpty());
    EXPECT_TRUE(result.err.contains(QStringLiteral("zla.txt, wiersz 2: "))) << result.err.toStdString();
    EXPECT_EQ(Run("brak.txt").status, 1);
}

// What is no record's file is refused before it is read: a FIFO with no writer, a device that
// never ends, a file of 2^30 bytes (sparse, so it costs nothing), each with its reason.
TEST_F(Analizuj, RefusesWhatIsNoRecordsFileWithoutReadingIt)
{
    ASSERT_EQ(mkfifo(folder.filePath("fifo").toLocal8Bit().constData(), 0600), 0);
    ASSERT_TRUE(QFile(folder.filePath("duzy.txt")).open(QIODevice::WriteOnly));
    ASSERT_EQ(truncate(folder.filePath("duzy.txt").toLocal8Bit().constData(), 1LL << 30), 0);
    ASSERT_EQ(symlink("/dev/zero", folder.filePath("zero").toLocal8Bit().constData()), 0);
    const struct {
        const char* file;
        QString reason;
    } cases[] = {
        {"fifo", QStringLiteral("to nie jest zwykły plik")},
        {"zero", QStringLiteral("to nie jest zwykły plik")},
        {"duzy.txt", QStringLiteral("plik ma 1073741824 bajtów, a zapis partii ma najwyżej 262144")},
    };
    for (const auto& [file, reason] : cases) {
        const Wynik result = Run(QLatin1String(file));
        EXPECT_EQ(result.status, 1) << file;
        EXPECT_EQ(result.err, QStringLiteral("plytkon-bot: nie mogę otworzyć zapisu partii %1: %2\n")
                                  .arg(folder.filePath(QLatin1String(file)), reason));
    }
}

} // namespace
