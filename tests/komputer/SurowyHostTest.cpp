// A computer player against a raw host that speaks the protocol's bytes: it votes by its list,
// plays a legal move whose words are all in the list from a position the host set up, tries
// another move after each refusal and passes after the third; it ends with status 1 and a
// reason when no game can be had, when the host deals tiles that no game has, and when the host
// keeps silent before the game.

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

class SurowyHost : public ::testing::Test {
protected:
    void SetUp() override
    {
        bots.Start(host.Port(), QStringLiteral("Bot"));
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
        for (const protocol::Tile& tile : kBoard) {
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
};

TEST_F(SurowyHost, VotesByItsList)
{
    host.Send(Frame('K', '1', "\nKOTY"));
    ASSERT_TRUE(host.WaitFor("D2 ")) << "KOTY is not in the list";
    host.Send(Frame('K', '1', "\nKOT\nTO"));
    ASSERT_TRUE(host.WaitFor("A2 "));
}

TEST_F(SurowyHost, PlaysALegalMoveOfListedWordsAnotherAfterEachRefusalAndPassesAfterTheThird)
{
    std::string setup;
    for (const protocol::Tile& tile : kBoard)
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

// The one line a computer player that ended wrote on its standard error, once it has ended
// with status 1.
QString OnlyLineOfAFailure(Boty& bots, QProcess& bot)
{
    if (!bots.AllEnded())
        return QStringLiteral("(still running)");
    EXPECT_EQ(bot.exitCode(), 1);
    const QStringList lines = QString::fromUtf8(bot.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
    return lines.value(0);
}

std::string Deals(std::string_view tiles)
{
    std::string frames;
    for (const char tile : tiles)
        frames += Frame('L', '0', protocol::EncodeDeal(static_cast<Letter>(tile)));
    return frames;
}

// Tiles that the tile set cannot hold, on the rack alone or with the board's, end the player
// before it looks for a move: seven blanks would cost it more than any machine has.
TEST(NiemozliwePlytki, EndThePlayerWithOneLine)
{
    std::string nineA;
    for (int x = 4; x <= 12; ++x)
        nineA += Frame('W', '0', protocol::EncodeCommittedTile({'A', x, 8}));
    const struct {
        const char* name;
        std::string setup;
        const char* line;
    } cases[] = {
        {"seven blanks", Deals("       "), "niemożliwe płytki od serwera: blank na stojaku i planszy 3 razy, a w grze jest 2"},
        {"two of a single tile", Deals("\x8F\x8F"),
         "niemożliwe płytki od serwera: „Ź” na stojaku i planszy 2 razy, a w grze jest 1"},
        {"the board's tiles counted", nineA + Deals("AB"),
         "niemożliwe płytki od serwera: „A” na stojaku i planszy 10 razy, a w grze jest 9"},
        {"a blank on the board counted", Frame('W', '0', protocol::EncodeCommittedTile({ToBlankForm('K'), 8, 8})) +
                                             Deals("  "),
         "niemożliwe płytki od serwera: blank na stojaku i planszy 3 razy, a w grze jest 2"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        SurowySerwer host;
        Boty bots;
        QProcess& bot = bots.Start(host.Port(), QStringLiteral("Bot"));
        ASSERT_TRUE(host.Accept());
        host.Send(protocol::SeatReply(2) + Frame('0', '1', "Jasio"));
        ASSERT_TRUE(host.WaitFor("02Bot"));
        host.Send(test.setup + Frame('U', '0', " "));
        EXPECT_EQ(OnlyLineOfAFailure(bots, bot), QStringLiteral("plytkon-bot: ") + QString::fromUtf8(test.line));
        ASSERT_TRUE(WaitUntil([&host] { return host.Disconnected(); }));
        EXPECT_TRUE(std::ranges::none_of(host.Received(), [](const std::string& message) { return message[0] == 'S'; }))
            << "no move from impossible tiles";
    }
}

// A host that keeps silent, or never ends a message, before the seat reply or after the
// player's name ends the player once its wait (shortened here) is over.
TEST(MilczacySerwer, EndsThePlayerAfterItsWait)
{
    const struct {
        const char* name;
        std::string reply;     // sent right after the connection is accepted
        const char* line;
    } cases[] = {
        {"nothing at all", "", "serwer nie przydzielił miejsca w ciągu 0,3 s"},
        {"a message that never ends", "m2", "serwer nie przydzielił miejsca w ciągu 0,3 s"},
        {"nothing after the name", protocol::SeatReply(2), "serwer nie odpowiedział na imię w ciągu 0,3 s"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        SurowySerwer host;
        Boty bots;
        QProcess& bot = bots.Start(host.Port(), QStringLiteral("Bot"), {QStringLiteral("--reply-timeout"), QStringLiteral("300")});
        ASSERT_TRUE(host.Accept());
        host.Send(test.reply);
        EXPECT_EQ(OnlyLineOfAFailure(bots, bot), QStringLiteral("plytkon-bot: ") + QString::fromUtf8(test.line));
    }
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
