// Computer players in a whole game over loopback TCP, against the game object as host whose
// player passes and accepts every move: the game ends, every word on the board is in the
// players' list, the 100 tiles hold, and each computer player ends with status 0. A computer
// player also takes the seat a lost player left waiting.

#include "Boty.h"

#include "support/Czekanie.h"
#include "support/Stol.h"

#include "komputer/Komputer.h"
#include "net/SiecTcp.h"
#include "rules/Plansza.h"
#include "ruchy/Zostawki.h"
#include "slownik/Slownik.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <set>
#include <string>

namespace {

using namespace std::chrono_literals;

// Every run of two or more tiles across and down the host's board.
std::vector<std::string> WordsOnBoard(const Plansza& board)
{
    std::vector<std::string> words;
    for (int line = 1; line <= kBoardSize; ++line) {
        for (const Direction direction : {Direction::Horizontal, Direction::Vertical}) {
            std::string run;
            for (int along = 1; along <= kBoardSize + 1; ++along) {
                const int x = direction == Direction::Horizontal ? along : line;
                const int y = direction == Direction::Horizontal ? line : along;
                const Letter letter = along <= kBoardSize ? board.masterBoard[x][y] : kNoTile;
                if (letter != kNoTile) {
                    run += static_cast<char>(letter);
                    continue;
                }
                if (run.size() >= 2)
                    words.push_back(run);
                run.clear();
            }
        }
    }
    return words;
}

bool HoldsTheTileSet(const Mistrz& master)
{
    const std::multiset<Letter> set(TileSet().begin(), TileSet().end());
    return master.AllTiles() == set;
}

// The host's player passes whenever its turn comes, until the game is over.
bool PlayUntilOver(Kopia& host, bool& tilesHeld)
{
    return WaitUntil(
        [&] {
            tilesHeld = tilesHeld && HoldsTheTileSet(host.game.Master());
            if (host.game.local.myTurn && !host.game.IsClosing())
                host.game.OnResign();
            return host.game.GameOver();
        },
        180s);
}

TEST(GraKomputerow, AHostAndThreeComputerPlayersPlayAWholeGame)
{
    Stol table([] { return std::make_unique<SiecTcp>(); }, QStringLiteral("Jasio"), 11);
    Kopia& host = table.host();
    Boty bots;
    for (const QString& name : {QStringLiteral("Komputer 1"), QStringLiteral("Komputer 2"), QStringLiteral("Komputer 3")})
        bots.Start(host.game.network->ListeningPort(), name);
    // Seated in the order they connect; all three named before the start.
    ASSERT_TRUE(WaitUntil([&host] {
        return std::ranges::all_of(std::array{2, 3, 4}, [&host](int seat) { return host.game.players[seat].state == SeatState::Named; });
    }));
    host.game.OnStart();

    bool tilesHeld = true;
    ASSERT_TRUE(PlayUntilOver(host, tilesHeld));
    EXPECT_TRUE(tilesHeld);
    const Slownik list(PLYTKON_SHORT_WORDS);
    const std::vector<std::string> words = WordsOnBoard(host.game.Master().plansza);
    EXPECT_GE(words.size(), 5u) << "the computer players played";
    for (const std::string& word : words)
        EXPECT_TRUE(list.Contains(word)) << word;
    ASSERT_TRUE(bots.AllEnded());
    for (const auto& bot : bots.Started()) {
        EXPECT_EQ(bot->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(bot->exitCode(), 0) << bot->readAllStandardError().toStdString();
    }
}

TEST(GraKomputerow, AComputerPlayerTakesTheSeatALostPlayerLeftWaiting)
{
    Stol table([] { return std::make_unique<SiecTcp>(); }, QStringLiteral("Jasio"), 5);
    Kopia& host = table.host();
    table.Join(QStringLiteral("Ola"));
    host.game.OnStart();
    host.view.answer = [](const QString&) { return true; }; // keep the seat, let the computer in
    const int oldScore = host.game.players[2].score;
    table.Drop(2);
    ASSERT_TRUE(WaitUntil([&host] { return host.game.players[2].state == SeatState::Vacant; }));
    EXPECT_TRUE(host.view.visible[control::AddComputer]) << "offered again while the seat waits";
    EXPECT_TRUE(host.view.enabled[control::AddComputer]);

    Boty bots;
    bots.Start(host.game.network->ListeningPort(), QStringLiteral("Komputer 1"));
    ASSERT_TRUE(WaitUntil([&host] { return host.view.names[2] == QStringLiteral("Komputer 1"); }));
    EXPECT_EQ(host.game.players[2].score, oldScore);
    EXPECT_FALSE(host.view.visible[control::AddComputer]);

    bool tilesHeld = true;
    ASSERT_TRUE(PlayUntilOver(host, tilesHeld));
    EXPECT_TRUE(tilesHeld);
    EXPECT_GT(host.game.players[2].score, oldScore) << "the computer player played from the seat's rack";
    ASSERT_TRUE(bots.AllEnded());
    EXPECT_EQ(bots.Started().front()->exitCode(), 0);
}

} // namespace

// A strong computer player told to think a minute over each move, with a few seconds of its own
// clock, shares them among its turns: the host, which keeps five minutes for each player, never
// finds it out of time, and the game is played to its end.
TEST(CzasKomputera, AComputerWithLittleTimeLeftFinishesItsGame)
{
    Kopia host(std::make_unique<SiecTcp>(), [] { return 0u; });
    host.game.timeLimit = {5, LimitCzasu::Regula::TraciRuchy};
    host.game.StartSession(Rozgrywka::kHost, QStringLiteral("Jasio"), {}, 0);
    const Slownik list(PLYTKON_SHORT_WORDS);
    const Zostawki noLeaves;
    Komputer player(list, noLeaves,
                    {.level = Wybor::kMaster, .thinking = {.limit = 1min, .threads = 2}, .timeLimit = 4s},
                    std::make_unique<SiecTcp>());
    player.Join(QStringLiteral("Komputer 1"), QStringLiteral("127.0.0.1"), host.game.network->ListeningPort());
    ASSERT_TRUE(WaitUntil([&host] { return host.game.players[2].state == SeatState::Named; }));
    host.game.OnStart();

    bool tilesHeld = true;
    ASSERT_TRUE(PlayUntilOver(host, tilesHeld));
    EXPECT_GE(WordsOnBoard(host.game.Master().plansza).size(), 3u) << "the computer player played";
    EXPECT_FALSE(host.game.Master().Clocks().PoCzasie(2));
    EXPECT_FALSE(host.view.Logged(QStringLiteral("Komputer 1: koniec czasu")));
}
