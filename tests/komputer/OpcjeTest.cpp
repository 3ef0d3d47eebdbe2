// plytkon-bot's command line: a level or level 4's time for a move out of range is refused with
// status 1 and the parser's message (the help lists both: tests/slownik/SprawdzanieTest.cpp).

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>

namespace {

struct Wynik {
    int status = -1;
    QString output; // standard output and error together
};

Wynik RunBot(const QStringList& arguments)
{
    QProcess bot;
    bot.setProcessChannelMode(QProcess::MergedChannels);
    bot.start(QStringLiteral(PLYTKON_BOT), arguments);
    bot.waitForFinished();
    return {bot.exitCode(), QString::fromUtf8(bot.readAll())};
}

TEST(OpcjeKomputera, RefusesALevelOrATimeOutOfRange)
{
    for (const QStringList& arguments : {QStringList{QStringLiteral("--level"), QStringLiteral("5")},
                                         QStringList{QStringLiteral("--level"), QStringLiteral("0")},
                                         QStringList{QStringLiteral("--think-ms"), QStringLiteral("5")},
                                         QStringList{QStringLiteral("--think-ms"), QStringLiteral("dwie")},
                                         QStringList{QStringLiteral("--time-limit"), QStringLiteral("-1")},
                                         QStringList{QStringLiteral("--time-limit"), QStringLiteral("601")}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const Wynik result = RunBot(arguments);
        EXPECT_EQ(result.status, 1);
        EXPECT_TRUE(result.output.contains(QStringLiteral("przyjmuje liczbę od"))) << result.output.toStdString();
    }
}

} // namespace
