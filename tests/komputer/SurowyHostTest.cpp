// A computer player against a raw host that speaks the protocol's bytes: it votes by its list,
// plays a legal move whose words are all in the list from a position the host set up (at level
// 3, and at level 4, also when the host's board holds more of a tile than the set has), tries
// another move after each refusal and passes after the third; it ends with status 1 and a
// reason when no game can be had.

#include "Boty.h"

#include "support/Czekanie.h"
#include "support/SurowySerwer.h"

#include "komputer/Komputer.h"
#include "model/KlientGry.h"
#include "net/SiecTcp.h"
#include "protokol/Kodek.h"
#include "protokol/Protokol.h"
#include "rules/Plansza.h"
#include "rules/Ukladanie.h"
#include "rules/Zasady.h"
#include "ruchy/Zostawki.h"
#include "slownik/Slownik.h"

#include <gtest/gtest.h>

#include <QTcpServer>

#include <algorithm>
#include <set>
#include <string>

namespace {

using protocol::Frame;

// KOT across the centre row, from the column before the centre.
const std::vector<protocol::Tile> kBoard{{'K', 7, 8}, {'O', 8, 8}, {'T', 9, 8}};
const std::string kRack{"ALEMOY ", 7};

// KOT, and three Ż off in a corner where the set has one.
std::vector<protocol::Tile> WithThreeZDots()
{
    std::vector<protocol::Tile> board = kBoard;
    for (int x = 1; x <= 3; ++x)
        board.push_back({0xAF, x, 1});
    return board;
}

class SurowyHost : public ::testing::Test {
protected:
    void SetUp() override { Seat({}); }

    void Seat(const QStringList& arguments)
    {
        bots.Start(host.Port(), QStringLiteral("Bot"), arguments);
        ASSERT_TRUE(host.Accept());
        host.Send(protocol::SeatReply(2) + Frame('0', '1', "Jasio"));
        ASSERT_TRUE(host.WaitFor("02Bot"));
    }

    // The move's words as the game master finds them, or a failure when it breaks a rule.
    std::vector<std::string> CheckMove(const std::string& message)
    {
        const std::optional<protocol::MoveMessage> move = protocol::DecodeMove(message.substr(2));
        EXPECT_TRUE(move);
        if (!move)
            return {};
        std::multiset<Letter> rack(kRack.begin(), kRack.end());
        KlientGry local;
        Plansza board;
        for (const protocol::Tile& tile : committed) {
            local.board[tile.x][tile.y] = true;
            board.masterBoard[tile.x][tile.y] = tile.letter;
        }
        std::vector<ProposedTile> tiles;
        for (std::size_t k = 0; k < move->tiles.size(); ++k) {
            const protocol::Tile& tile = move->tiles[k];
            const auto held = rack.find(tile.letter);
            EXPECT_NE(held, rack.end()) << "a tile from its rack";
            if (held != rack.end())
                rack.erase(held);
            local.rack[k + 1] = {tile.letter, tile.x, tile.y};
            tiles.push_back({tile.letter, tile.x, tile.y});
        }
        EXPECT_EQ(Ukladanie::OfPlayer(local).Check(), PlacementRefusal::None);
        board.Propose(tiles, move->blankLetters);
        board.EvaluateWords();
        return board.ProposedWords();
    }

    SurowySerwer host;
    Boty bots;
    const Slownik list{PLYTKON_SHORT_WORDS};
    std::vector<protocol::Tile> committed = kBoard; // the board the host sets up
};

// The computer player's level and the board its host sets up.
struct Ustawienie {
    const char* name;
    QStringList arguments;
    std::vector<protocol::Tile> board;
};

class SurowyHostUstawia : public SurowyHost, public ::testing::WithParamInterface<Ustawienie> {
protected:
    void SetUp() override
    {
        committed = GetParam().board;
        Seat(GetParam().arguments);
    }
};

const QStringList kMaster{QStringLiteral("--level"), QStringLiteral("4"), QStringLiteral("--think-ms"),
                          QStringLiteral("300")};

INSTANTIATE_TEST_SUITE_P(Poziomy, SurowyHostUstawia,
                         ::testing::Values(Ustawienie{"level3", {}, kBoard}, Ustawienie{"level4", kMaster, kBoard},
                                           Ustawienie{"level4ImpossibleCount", kMaster, WithThreeZDots()}),
                         [](const ::testing::TestParamInfo<Ustawienie>& info) { return info.param.name; });

TEST_F(SurowyHost, VotesByItsList)
{
    host.Send(Frame('K', '1', "\nKOTY"));
    ASSERT_TRUE(host.WaitFor("D2 ")) << "KOTY is not in the list";
    host.Send(Frame('K', '1', "\nKOT\nTO"));
    ASSERT_TRUE(host.WaitFor("A2 "));
}

TEST_P(SurowyHostUstawia, PlaysALegalMoveOfListedWordsAnotherAfterEachRefusalAndPassesAfterTheThird)
{
    std::string setup;
    for (const protocol::Tile& tile : committed)
        setup += Frame('W', '0', protocol::EncodeCommittedTile(tile));
    for (const char letter : kRack)
        setup += Frame('L', '0', std::string(1, letter));
    host.Send(setup + Frame('U', '0', " "));

    std::set<std::string> refused;
    for (int attempt = 1; attempt <= 3; ++attempt) {
        const std::string move = host.Next('S');
        ASSERT_FALSE(move.empty()) << "attempt " << attempt;
        EXPECT_EQ(move[1], '2');
        const std::vector<std::string> words = CheckMove(move);
        ASSERT_FALSE(words.empty());
        for (const std::string& word : words) {
            EXPECT_TRUE(list.Contains(word)) << word;
            EXPECT_FALSE(refused.contains(word)) << word << " was refused before";
        }
        refused.insert(words.begin(), words.end());
        host.Send(Frame('E', '0', ""));
    }
    EXPECT_FALSE(host.Next('G').empty());
    EXPECT_EQ(host.Received().back(), "G2 ");
}

// The classic rules' message makes the player score as the host does, on the board it has.
TEST(ZasadyKomputera, TheRulesTheHostAnnouncesScoreItsMoves)
{
    const Slownik list(PLYTKON_SHORT_WORDS);
    const Zostawki noLeaves;
    Komputer player(list, noLeaves, {}, std::make_unique<SiecTcp>());
    SurowySerwer host;
    player.Join(QStringLiteral("Bot"), QStringLiteral("127.0.0.1"), host.Port());
    ASSERT_TRUE(host.Accept());
    std::string setup = protocol::SeatReply(2) + Frame('0', '1', "Jasio");
    setup += Frame('W', '0', protocol::EncodeCommittedTile(kBoard.front()));
    host.Send(setup + Frame('Z', '0', "K"));
    const Zasady classic(Zasady::Rodzaj::Klasyczne);
    ASSERT_TRUE(WaitUntil([&player, &classic] { return player.Board().Scoring().Rules() == classic; }));
    EXPECT_EQ(player.Board().CapitalAt(kBoard.front().x, kBoard.front().y), kBoard.front().letter);
}

// What the computer player says and does when there is no game for it.
TEST(BezGry, EndsWithStatusOneAndAReason)
{
    struct Case {
        const char* name;
        std::string reply; // the host's answer to the connection; none: nobody listens
    };
    for (const Case& test : {Case{"nobody listens", {}}, Case{"a game is running", protocol::RefusalGameRunning()},
                             Case{"every seat is taken", protocol::RefusalServerFull()}}) {
        SCOPED_TRACE(test.name);
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost);
        const quint16 freePort = closed.serverPort();
        closed.close();
        SurowySerwer host;
        Boty bots;
        QProcess& bot = bots.Start(test.reply.empty() ? freePort : host.Port(), QStringLiteral("Bot"));
        if (!test.reply.empty()) {
            ASSERT_TRUE(host.Accept());
            host.Send(test.reply);
        }
        ASSERT_TRUE(bots.AllEnded());
        EXPECT_EQ(bot.exitCode(), 1);
        const QStringList lines = QString::fromUtf8(bot.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
        EXPECT_TRUE(lines.front().startsWith(QStringLiteral("plytkon-bot: ")));
    }
}

} // namespace
