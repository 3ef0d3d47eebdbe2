// Computer players and a host that goes down during the game: a host that takes the game up
// from its file starts its own computer players again, each at its level, and a computer player
// from elsewhere keeps trying the host until it is back, then plays on from its seat.

#include "Boty.h"
#include "ui/PrzechowalniaDziennika.h"

#include "support/Czekanie.h"
#include "support/Stol.h"

#include "dziennik/Archiwum.h"
#include "dziennik/Baza.h"
#include "net/SiecTcp.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <set>

namespace {

using namespace std::chrono_literals;

const QString kComputer = QStringLiteral("Komputer 1");
// A try at once, then one every 2 s: the host is down for about 10 s.
constexpr int kTriesInTenSeconds = 6;

class Wznowienie : public testing::Test {
protected:
    std::unique_ptr<Kopia> Host(quint16 port = 0, qint64 resumed = 0)
    {
        auto host = std::make_unique<Kopia>(std::make_unique<SiecTcp>(), [] { return 0u; });
        host->game.KeepIn(std::make_unique<PrzechowalniaDziennika>(file, resumed));
        host->view.answer = [](const QString&) { return true; }; // every seat is waited for
        host->view.onStartComputer = [this, &game = host->game](const QString& name, int level, const std::string& key) {
            bots.Start(game.network->ListeningPort(), name, {QStringLiteral("--level"), QString::number(level)}, key);
        };
        host->game.StartSession(Rozgrywka::kHost, QStringLiteral("Jasio"), {}, port);
        return host;
    }

    // The game the file holds unfinished, after the host went down.
    qint64 Unfinished()
    {
        const Baza games(file);
        const std::vector<PrzerwanaGra> unfinished = Archiwum(games).Przerwane();
        return unfinished.size() == 1 ? unfinished[0].gra : 0;
    }

    static bool ComputerSeated(const Kopia& host) { return host.game.players[2].state == SeatState::Named; }

    // The host's player passes at each of its turns; the game ends by passes or by the
    // computer player's last move, with the whole tile set at every step.
    static void PlayedToTheEnd(Kopia& host)
    {
        const std::multiset<Letter> set(TileSet().begin(), TileSet().end());
        bool tilesHeld = true;
        ASSERT_TRUE(WaitUntil(
            [&] {
                tilesHeld = tilesHeld && host.game.Master().AllTiles() == set;
                if (host.game.local.myTurn && !host.game.IsClosing())
                    host.game.OnResign();
                return host.game.GameOver();
            },
            180s));
        EXPECT_TRUE(tilesHeld);
    }

    QTemporaryDir folder;
    QString file = folder.filePath(QStringLiteral("plytkon.sqlite"));
    Boty bots;
};

} // namespace

TEST_F(Wznowienie, AResumedHostStartsItsComputerPlayerAgainAtItsLevel)
{
    std::unique_ptr<Kopia> host = Host();
    const quint16 port = host->game.network->ListeningPort();
    const std::string key = host->game.ExpectComputer(kComputer, 2);
    QProcess& first = bots.Start(port, kComputer, {QStringLiteral("--level"), QStringLiteral("2")}, key);
    ASSERT_TRUE(WaitUntil([&host] { return ComputerSeated(*host); }));
    host->game.OnStart();
    host->game.OnResign();
    ASSERT_TRUE(WaitUntil([&host] { return host->game.local.myTurn; })) << "the computer player moved";
    const StanGry before = host->game.Master().State();

    first.kill(); // the host's computer players end with it
    first.waitForFinished();
    host.reset(); // down, as a killed host is
    const qint64 game = Unfinished();
    ASSERT_NE(game, 0);

    std::unique_ptr<Kopia> back = Host(port, game);
    EXPECT_EQ(back->view.computersAsked, (std::vector<std::pair<QString, int>>{{kComputer, 2}}));
    ASSERT_TRUE(WaitUntil([&back] { return ComputerSeated(*back); })) << "a computer player took the seat";
    EXPECT_EQ(back->game.players[2].computerLevel, 2);
    EXPECT_EQ(back->game.Master().State().Encode(), before.Encode());
    PlayedToTheEnd(*back);
    ASSERT_TRUE(bots.AllEnded());
    EXPECT_EQ(bots.Started().back()->exitCode(), 0) << bots.Started().back()->readAllStandardError().toStdString();
}

TEST_F(Wznowienie, AComputerPlayerKeepsTryingItsHostUntilItIsBackAndPlaysOn)
{
    std::unique_ptr<Kopia> host = Host();
    const quint16 port = host->game.network->ListeningPort();
    QProcess& bot = bots.Start(port, kComputer); // a computer player of its own, not the host's
    ASSERT_TRUE(WaitUntil([&host] { return ComputerSeated(*host); }));
    host->game.OnStart();
    host->game.OnResign();
    ASSERT_TRUE(WaitUntil([&host] { return host->game.local.myTurn; }));

    host.reset();
    QByteArray said;
    ASSERT_TRUE(WaitUntil(
        [&] {
            said += bot.readAllStandardError();
            return said.count("próbuję połączyć ponownie") >= kTriesInTenSeconds || bot.state() == QProcess::NotRunning;
        },
        30s));
    ASSERT_EQ(bot.state(), QProcess::Running) << said.toStdString();

    std::unique_ptr<Kopia> back = Host(port, Unfinished());
    ASSERT_TRUE(WaitUntil([&back] { return ComputerSeated(*back); })) << "it came back to its seat";
    EXPECT_TRUE(back->view.computersAsked.empty()) << "the host started no computer player of its own";
    PlayedToTheEnd(*back);
    ASSERT_TRUE(bots.AllEnded());
    EXPECT_EQ(bot.exitCode(), 0) << (said + bot.readAllStandardError()).toStdString();
    EXPECT_EQ(bots.Started().size(), 1u);
}
