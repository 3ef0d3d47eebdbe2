// A computer player told its parent's process ends with it, however the parent ends: the host's
// window starts its players so, and none of them outlives a window that was killed.

#include "support/Czekanie.h"
#include "support/SurowySerwer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

namespace {

const QStringList kBotArguments{QStringLiteral("--name"), QStringLiteral("Bot"), QStringLiteral("--delay"),
                                QStringLiteral("0"), QStringLiteral("--word-list"), QStringLiteral(PLYTKON_SHORT_WORDS)};

// Running, and not a zombie left for its new parent to reap.
bool Runs(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = status.readAll();
    const qsizetype state = line.lastIndexOf(')') + 2; // after the program's name, which may hold anything
    return state < line.size() && line[state] != 'Z';
}

TEST(Rodzic, AComputerPlayerEndsWhenItsParentIsKilled)
{
    SurowySerwer host;
    // A small parent: a shell that starts the player with its own process number and waits.
    QProcess parent;
    parent.start(QStringLiteral("/bin/sh"),
                 QStringList{QStringLiteral("-c"), QStringLiteral("\"$@\" --parent $$ & echo $!; wait"),
                             QStringLiteral("sh"), QStringLiteral(PLYTKON_BOT), QStringLiteral("--port"),
                             QString::number(host.Port())} +
                     kBotArguments);
    ASSERT_TRUE(parent.waitForStarted());
    ASSERT_TRUE(parent.waitForReadyRead());
    const qint64 bot = parent.readLine().trimmed().toLongLong();
    ASSERT_GT(bot, 0);
    ASSERT_TRUE(host.Accept()) << "the player runs and has connected";
    EXPECT_TRUE(Runs(bot));

    parent.kill();
    ASSERT_TRUE(parent.waitForFinished());
    EXPECT_TRUE(WaitUntil([&host, bot] { return host.Disconnected() && !Runs(bot); }));
}

// The parent may die before the player asks to end with it: the player then has another parent
// and ends at once.
TEST(Rodzic, AComputerPlayerWhoseParentIsNotTheOneNamedEndsAtOnce)
{
    QProcess bot;
    bot.start(QStringLiteral(PLYTKON_BOT), QStringList{QStringLiteral("--parent"), QStringLiteral("1")} + kBotArguments);
    ASSERT_TRUE(bot.waitForFinished());
    EXPECT_EQ(bot.exitCode(), 1);
    EXPECT_EQ(QString::fromUtf8(bot.readAllStandardError()),
              QStringLiteral("plytkon-bot: gracza nie uruchomił proces 1 albo ten już się zakończył\n"));
}

} // namespace
