// Whole games between a host and three scripted clients over loopback TCP, with random
// legal placements, votes (mostly accepted), exchanges and passes. After each game every
// seat's score is the sum of the scores of its accepted moves, as a referee board of the
// test's own reckons them (every other game by the classic rules, whose end settles the
// racks), and the game's hundred tiles were all there throughout.
//
// PLYTKON_SOAK_GAMES sets the number of games (40 unless set); after every hundredth game
// the resident memory is printed. tools/soak.sh runs the long soak.

#include "GraczSkryptowy.h"

#include "support/Czekanie.h"
#include "support/Klasyczne.h"
#include "support/Sieci.h"
#include "support/Stol.h"

#include "model/Litery.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

const QString kNames[] = {{}, QStringLiteral("Gospodarz"), QStringLiteral("Ola"), QStringLiteral("Ela"),
                          QStringLiteral("Łucja")};
const QString kDisconnected = QStringLiteral("Nastąpiło rozłączenie");
constexpr int kPlayers = 4;
constexpr int kDefaultGames = 40;
constexpr int kReportEvery = 100;
// Players pass now and then; in every tenth game they pass so often that the game usually
// ends by passes rather than by an empty rack.
constexpr int kPassPercent = 8;
constexpr int kWearyPassPercent = 75;
constexpr unsigned kWearyEvery = 10;
constexpr std::chrono::minutes kGameDeadline{2};

int GamesToPlay()
{
    bool ok = false;
    const int games = qEnvironmentVariableIntValue("PLYTKON_SOAK_GAMES", &ok);
    return ok && games > 0 ? games : kDefaultGames;
}

long ResidentKilobytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:"))
            return std::stol(line.substr(line.find_first_not_of(' ', 6)));
    return -1;
}

struct Totals {
    int accepted = 0;
    int refused = 0;
    int endedByPasses = 0;
};

// One game from seating to the final scores, played by four scripted players, with the
// referee's board and sums beside it.
class Partia {
public:
    explicit Partia(unsigned number)
        : rules(number % 2 == 0 ? kZasadyKlasyczne : Zasady{})
        , table(sieci.For({false, 0}), kNames[1], number, rules)
    {
        referee.rules = rules;
        for (int seat = 2; seat <= kPlayers; ++seat)
            table.Join(kNames[seat]);
        for (int seat = 1; seat <= kPlayers; ++seat)
            players[seat] = std::make_unique<GraczSkryptowy>(
                table.AtSeat(seat), number * 10 + seat, number % kWearyEvery == 0 ? kWearyPassPercent : kPassPercent);
    }

    void Play(Totals& totals)
    {
        Rozgrywka& host = table.host().game;
        host.OnStart();
        ASSERT_TRUE(WaitUntil([this] {
            for (int seat = 1; seat <= kPlayers; ++seat)
                if (table.AtSeat(seat).game.local.TileCount() != kRackSize)
                    return false;
            return true;
        }));
        const std::multiset<Letter> tileSet(TileSet().begin(), TileSet().end());
        int tilesLost = 0;
        const bool ended = WaitUntil(
            [&] {
                tilesLost += host.Master().AllTiles() != tileSet;
                SettleVote(totals);
                if (!underVote)
                    PlayTurn();
                return table.AllClosed();
            },
            kGameDeadline);
        // A move may still be under vote here: the player who emptied its rack says so ("?")
        // as soon as it learns that the bag is empty, and that can reach the host after the
        // next player's move, which then is never decided. The board and the sums below
        // show it was not taken.
        ASSERT_TRUE(ended) << "the game did not end";
        EXPECT_EQ(tilesLost, 0) << "times the hundred tiles were not all there";
        EXPECT_EQ(referee.masterBoard, host.Master().plansza.masterBoard);
        totals.endedByPasses += host.Master().passCount == 2 * kPlayers;
        ExpectFinalScores();
    }

private:
    // The move under vote: its proposer, how many notices that copy had shown before, and
    // the score the referee gives it.
    struct UnderVote {
        int seat;
        std::size_t notices;
        int score;
    };

    void PlayTurn()
    {
        for (int seat = 1; seat <= kPlayers; ++seat) {
            if (!players[seat]->HasTurn())
                continue;
            const std::size_t notices = table.AtSeat(seat).view.notices.size();
            const std::optional<GraczSkryptowy::Move> move = players[seat]->Play();
            if (move) {
                referee.Propose(move->tiles, move->blankLetters);
                referee.EvaluateWords();
                underVote = UnderVote{seat, notices, referee.moveScore};
            }
            return;
        }
    }

    // A refused move shows its notice to the proposer; an accepted one ("T") takes the laid
    // tiles out of its rack.
    void SettleVote(Totals& totals)
    {
        if (!underVote)
            return;
        const Kopia& proposer = table.AtSeat(underVote->seat);
        const auto& notices = proposer.view.notices;
        const bool refused = std::any_of(notices.begin() + static_cast<std::ptrdiff_t>(underVote->notices),
                                         notices.end(), [](const WidokTestowy::Box& box) { return WidokTestowy::IsRefusal(box.text); });
        if (refused) {
            referee.ClearProposal();
            ++totals.refused;
        } else if (proposer.game.local.PendingCount() == 0) {
            referee.CommitProposal();
            sums[underVote->seat] += underVote->score;
            ++totals.accepted;
        } else {
            return;
        }
        underVote.reset();
    }

    void ExpectFinalScores()
    {
        std::vector<int> expected(sums.begin() + 1, sums.end());
        std::vector<std::multiset<Letter>> racks;
        for (int seat = 1; seat <= kPlayers; ++seat)
            racks.push_back(table.host().game.Master().RackOf(seat));
        if (rules == kZasadyKlasyczne)
            expected = klasyczne::Settled(expected, racks);
        std::vector<std::pair<QString, int>> seats;
        for (int seat = 1; seat <= kPlayers; ++seat) {
            const int score = expected[static_cast<std::size_t>(seat - 1)];
            EXPECT_EQ(table.host().game.players[seat].score, score) << "seat " << seat;
            seats.emplace_back(kNames[seat], score);
        }
        const QString text = FinalScoresText(seats);
        for (int seat = 1; seat <= kPlayers; ++seat) {
            const WidokTestowy& view = table.AtSeat(seat).view;
            ASSERT_FALSE(view.notices.empty());
            EXPECT_EQ(view.notices.back().text, text) << "seat " << seat;
            EXPECT_EQ(view.closeCount, 1) << "seat " << seat;
            EXPECT_FALSE(view.Noticed(kDisconnected)) << "seat " << seat;
            ExpectTheEndLogged(view, expected);
        }
    }

    // The log says the game ended and, by the rules that settle the racks, what the settling
    // did to each total beyond the points of its accepted moves.
    void ExpectTheEndLogged(const WidokTestowy& view, const std::vector<int>& expected) const
    {
        const qsizetype end = view.log.lastIndexOf(QStringLiteral("Koniec gry"));
        ASSERT_GE(end, 0);
        if (rules != kZasadyKlasyczne)
            return;
        for (int seat = 1; seat <= kPlayers; ++seat) {
            const int change = expected[static_cast<std::size_t>(seat - 1)] - sums[seat];
            const QString line =
                change > 0 ? QStringLiteral("%1: +%2 za płytki, które zostały innym").arg(kNames[seat]).arg(change)
                           : QStringLiteral("%1: %2%3 za płytki na stojaku")
                                 .arg(kNames[seat], change < 0 ? QStringLiteral("−") : QString())
                                 .arg(-change);
            EXPECT_EQ(view.log.value(end + seat), line) << "seat " << seat;
        }
    }

    Zasady rules;
    Sieci sieci;
    Stol table;
    std::array<std::unique_ptr<GraczSkryptowy>, kPlayers + 1> players;
    Plansza referee;
    std::array<int, kPlayers + 1> sums{};
    std::optional<UnderVote> underVote;
};

TEST(Soak, WholeGamesKeepEveryTileAndScoreEveryAcceptedMove)
{
    const int games = GamesToPlay();
    Totals totals;
    for (int game = 1; game <= games; ++game) {
        SCOPED_TRACE("game " + std::to_string(game));
        Partia(static_cast<unsigned>(game)).Play(totals);
        if (HasFatalFailure())
            return;
        if (game % kReportEvery == 0)
            std::cout << "after " << game << " games: resident memory " << ResidentKilobytes() << " kB" << std::endl;
    }
    std::cout << games << " games (" << totals.endedByPasses << " ended by passes, the rest by an empty rack), "
              << totals.accepted << " moves accepted, " << totals.refused << " refused" << std::endl;
}

} // namespace
