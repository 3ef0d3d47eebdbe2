// A hostile client over loopback TCP: a raw peer seated in seat 3 of a running game sends
// what no copy of the program would. After each attack the host still runs, its game is
// exactly as it was with all its hundred tiles, and the other players (an honest copy in
// seat 2, a raw peer in seat 4) see nothing of it; a bad move in the attacker's own turn
// earns it the refusal "E" and nothing else.

#include "support/Czekanie.h"
#include "SurowyKlient.h"
#include "support/Stol.h"

#include "model/Litery.h"
#include "protokol/Protokol.h"
#include "net/SiecTcp.h"
#include "net/Tekst.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;
using protocol::Frame;
using protocol::kTerminator;

const QString kHostName = QStringLiteral("Jasio");

// When in the game the attack comes.
enum class Moment { AnothersTurn, OwnTurn, VoteOnAnothersMove, VoteOnOwnMove };

std::ostream& operator<<(std::ostream& out, Moment moment)
{
    static const char* const kNames[] = {"AnothersTurn", "OwnTurn", "VoteOnAnothersMove", "VoteOnOwnMove"};
    return out << kNames[static_cast<int>(moment)];
}

// Everything of the host's game that a message could change.
std::string DescribeGame(const Rozgrywka& host)
{
    const Mistrz& master = host.Master();
    std::ostringstream out;
    out << "bag";
    for (const Letter tile : master.bag.Tiles())
        out << ' ' << int{tile};
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        out << "\nrack " << seat << ':';
        for (const Letter tile : master.RackOf(seat))
            out << ' ' << int{tile};
    }
    out << "\nboard";
    for (int x = 1; x <= kBoardSize; ++x)
        for (int y = 1; y <= kBoardSize; ++y)
            if (const Letter letter = master.plansza.masterBoard[x][y]; letter != kNoTile)
                out << ' ' << x << ',' << y << '=' << int{letter};
    out << "\nturn " << master.currentSeat << " passes " << master.passCount << " players " << master.playerCount
        << " vote " << master.VoteRunning() << " proposer " << master.proposerSeat << " tiles "
        << master.proposedCount << " ended " << master.GameEnded() << "\nvotes";
    for (const Vote& vote : master.votes)
        out << ' ' << vote.answered << vote.accepted;
    out << "\nproposed";
    for (const ProposedTile& tile : master.plansza.proposedTiles)
        out << ' ' << int{tile.letter} << ',' << tile.x << ',' << tile.y;
    out << "\nlast";
    for (const ProposedTile& tile : master.lastMove)
        out << ' ' << int{tile.letter} << ',' << tile.x << ',' << tile.y;
    out << "\nseats";
    for (const Gracz& player : host.players)
        out << " [" << player.name << ' ' << player.score << ' ' << static_cast<int>(player.state) << ']';
    out << "\nstarted " << host.GameStarted() << " over " << host.GameOver();
    return out.str();
}

// What a player sees and holds, apart from its log.
std::string DescribeSeen(const Kopia& copy)
{
    std::ostringstream out;
    for (const auto& [cell, tile] : copy.view.tiles)
        out << cell.first << ',' << cell.second << '=' << int{tile.letter} << (tile.committed ? 'c' : 'm') << ' ';
    out << "\nquestions " << copy.view.questions.size() << " notices " << copy.view.notices.size() << " closed "
        << copy.view.closeCount << "\nnames";
    for (int seat = 1; seat <= kSeatCount; ++seat)
        out << " [" << copy.view.names[seat].toStdString() << ' ' << copy.view.scores[seat].toStdString() << ']';
    out << "\ncontrols";
    for (const auto& [id, on] : copy.view.enabled)
        out << ' ' << id << '=' << on;
    const KlientGry& local = copy.game.local;
    out << "\nrack";
    for (int k = 1; k <= kRackSize; ++k)
        out << ' ' << int{local.rack[k].letter} << ',' << local.rack[k].x << ',' << local.rack[k].y;
    out << "\nboard";
    for (int x = 1; x <= kBoardSize; ++x)
        for (int y = 1; y <= kBoardSize; ++y)
            if (local.board[x][y] != 0)
                out << ' ' << x << ',' << y;
    out << "\nturn " << local.myTurn << " first " << local.firstMove << " exchange " << local.exchangeAllowed;
    return out.str();
}

std::multiset<Letter> FullTileSet() { return {TileSet().begin(), TileSet().end()}; }

// A tile of "S": letter, row, column.
std::string Tile(char letter, int x, int y) { return {letter, static_cast<char>(y), static_cast<char>(x)}; }

std::string Move(const std::string& tiles, const std::string& blankLetters = {})
{
    return Frame('S', '3', static_cast<char>(tiles.size() / 3) + tiles + blankLetters);
}

std::string Exchange(const std::string& letters)
{
    return Frame('F', '3', static_cast<char>(letters.size()) + letters);
}

std::string Repeated(const std::string& frame, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i)
        all += frame;
    return all;
}

// What the attacker knows of its own tiles.
struct Knowledge {
    std::string rack;    // its seven tiles
    std::string held;    // the capitals among them
    char once = '\0';    // a capital it holds only once
    char foreign = '\0'; // a capital it does not hold
};

// Where an attack makes sense: some are honest moves or votes at other moments.
enum class Where { Always, NotInOwnTurn, NoVoteToCast };

struct Attack {
    const char* name;
    Where where;
    int refusalsInOwnTurn; // how many "E" it earns in its own turn
    std::function<std::string(const Knowledge&)> bytes;

    bool AppliesAt(Moment moment) const
    {
        switch (where) {
        case Where::NotInOwnTurn: return moment != Moment::OwnTurn;
        case Where::NoVoteToCast: return moment != Moment::VoteOnAnothersMove;
        case Where::Always: break;
        }
        return true;
    }
};

std::vector<Attack> Attacks()
{
    using K = const Knowledge&;
    return {
        // Spoofed seat digits.
        {"a move in seat 2's name", Where::Always, 0,
         [](K k) { return Frame('S', '2', "\x01" + Tile(k.held[0], 10, 8)); }},
        {"passes in other seats' names", Where::Always, 0,
         [](K) { return Frame('G', '1', " ") + Frame('G', '2', " ") + Frame('G', '4', " ") + Frame('G', '0', " "); }},
        {"votes in other seats' names", Where::Always, 0,
         [](K) { return Frame('A', '1', " ") + Frame('D', '2', " ") + Frame('D', '4', " "); }},
        {"an exchange, a rack-empty and a name in other seats' names", Where::Always, 0,
         [](K k) { return Frame('F', '2', "\x07" + k.rack) + Frame('?', '4', " ") + Frame('0', '2', "Ola2"); }},
        {"a chat line in the host's name", Where::Always, 0, [](K) { return Frame('1', '1', "tu Jasio"); }},
        {"seat digits that are no seat", Where::Always, 0,
         [](K) { return Frame('G', '5', " ") + Frame('G', '\0', " ") + Frame('A', '9', " ") + Frame('1', 'x', "hej"); }},
        // Every code cut short.
        {"every code without its seat digit", Where::Always, 0,
         [](K) {
             std::string all;
             for (const char code : "SADFG?Y01LUKWPQ"s)
                 all += code + std::string(kTerminator);
             return all;
         }},
        {"every code of the game master without its payload", Where::Always, 0,
         [](K) {
             std::string all;
             for (const char code : "SADFG?Y"s)
                 all += Frame(code, '3', "");
             return all;
         }},
        {"a move with its count and nothing more", Where::Always, 1, [](K) { return Frame('S', '3', "\x01"); }},
        {"a move cut inside its tile", Where::Always, 1,
         [](K k) { return Frame('S', '3', "\x01"s + k.held[0] + '\x08'); }},
        {"a move of two tiles with one", Where::Always, 1,
         [](K k) { return Frame('S', '3', "\x02" + Tile(k.held[0], 10, 8)); }},
        {"a blank without its letter", Where::Always, 1, [](K) { return Move(Tile(' ', 10, 8)); }},
        {"an exchange with fewer letters than its count", Where::Always, 0,
         [](K k) { return Frame('F', '3', "\x07" + k.rack.substr(0, 3)); }},
        // Counts and coordinates out of range.
        {"a move of no tiles", Where::Always, 1, [](K) { return Frame('S', '3', "\x00"s); }},
        {"a move of eight tiles", Where::Always, 1,
         [](K k) {
             std::string tiles;
             for (int x = 3; x <= 10; ++x)
                 tiles += Tile(k.held[0], x, 9);
             return Move(tiles);
         }},
        {"a move whose count is 255", Where::Always, 1,
         [](K k) { return Frame('S', '3', "\xFF" + Tile(k.held[0], 10, 8)); }},
        {"zero and off-board coordinates", Where::Always, 5,
         [](K k) {
             const char letter = k.held[0];
             return Move(Tile(letter, 0, 8)) + Move(Tile(letter, 10, 0)) + Move(Tile(letter, 16, 8)) +
                    Move(Tile(letter, 10, 16)) + Move(Tile(letter, 255, 255));
         }},
        {"exchanges of no letters and of eight", Where::Always, 0,
         [](K k) { return Exchange("") + Exchange(k.rack + k.held[0]); }},
        // Tiles it may not lay.
        {"two blanks with one letter", Where::Always, 1,
         [](K) { return Move(Tile(' ', 10, 8) + Tile(' ', 11, 8), "A"); }},
        {"a letter it does not hold", Where::Always, 1, [](K k) { return Move(Tile(k.foreign, 10, 8)); }},
        {"a letter it holds once, laid twice", Where::Always, 1,
         [](K k) { return Move(Tile(k.once, 10, 8) + Tile(k.once, 11, 8)); }},
        {"a committed blank's letter", Where::Always, 1,
         [](K k) { return Move(Tile(static_cast<char>(ToBlankForm(k.held[0])), 10, 8)); }},
        {"a blank standing for no letter", Where::Always, 2,
         [](K) { return Move(Tile(' ', 10, 8), "1") + Move(Tile(' ', 10, 8), "\xBF"); }},
        {"a tile on a taken cell", Where::Always, 1, [](K k) { return Move(Tile(k.held[0], 8, 8)); }},
        {"two tiles on one cell", Where::Always, 1,
         [](K k) { return Move(Tile(k.held[0], 10, 8) + Tile(k.held[1], 10, 8)); }},
        {"tiles out of line, with a gap, or touching nothing", Where::Always, 3,
         [](K k) {
             return Move(Tile(k.held[0], 10, 8) + Tile(k.held[1], 11, 9)) +
                    Move(Tile(k.held[0], 10, 8) + Tile(k.held[1], 12, 8)) + Move(Tile(k.held[0], 1, 1));
         }},
        // Honest messages at the wrong moment.
        {"a legal move out of turn or during a vote", Where::NotInOwnTurn, 0, [](K k) { return Move(Tile(k.held[0], 10, 8)); }},
        {"an exchange of its rack out of turn", Where::NotInOwnTurn, 0, [](K k) { return Exchange(k.rack); }},
        {"a pass out of turn", Where::NotInOwnTurn, 0, [](K) { return Frame('G', '3', " "); }},
        {"votes with no vote to cast", Where::NoVoteToCast, 0,
         [](K) { return Frame('A', '3', " ") + Frame('D', '3', " "); }},
        {"rack empty with tiles left", Where::Always, 0, [](K) { return Frame('?', '3', " "); }},
        // Exchanges of what it does not hold.
        {"an exchange with a foreign letter", Where::Always, 0,
         [](K k) { return Exchange(k.rack.substr(0, 6) + k.foreign); }},
        {"an exchange with the zero byte", Where::Always, 0,
         [](K k) { return Exchange(k.rack.substr(0, 6) + '\0') + Exchange(std::string(7, '\0')); }},
        {"an exchange of part of its rack", Where::Always, 0, [](K k) { return Exchange(k.rack.substr(0, 6)); }},
        // Names after seating.
        {"new names of every length", Where::Always, 0,
         [](K) {
             return Frame('0', '3', "") + Frame('0', '3', "Jasio") + Frame('0', '3', "Zo\xAC" "sia\xAB\xAA") +
                    Frame('0', '3', std::string(4000, 'x'));
         }},
        // Streams.
        {"a stream that never ends a message", Where::Always, 0,
         [](K) { return Frame('G', '3', "").substr(0, 2) + std::string(1 << 20, 'z'); }},
        {"a stream of broken terminators", Where::Always, 0, [](K) { return Repeated("\xAC\xAB", 1 << 18); }},
        {"a flood of valid frames", Where::Always, 0,
         [](K) { return Repeated(Frame('Y', '3', " ") + Frame('?', '3', " ") + Frame('G', '4', " "), 20000); }},
    };
}

// Host Jasio, an honest copy Ola in seat 2, the attacker Mallory in seat 3 and a raw
// bystander Tomek in seat 4, in a game whose opening move has been accepted.
class RunningGame : public ::testing::Test {
protected:
    void Start(Moment moment)
    {
        table.emplace([] { return std::make_unique<SiecTcp>(); }, kHostName, 11);
        host().game.chatRate = chatRate;
        honest = &table->Join(QStringLiteral("Ola"));
        const quint16 port = host().game.network->ListeningPort();
        attacker.emplace(port);
        ASSERT_NO_FATAL_FAILURE(Seat(*attacker, '3', "Mallory"));
        bystander.emplace(port);
        ASSERT_NO_FATAL_FAILURE(Seat(*bystander, '4', "Tomek"));

        host().game.OnStart();
        ASSERT_TRUE(WaitUntil([this] {
            return attacker->Dealt().size() == kRackSize && bystander->Dealt().size() == kRackSize &&
                   honest->game.local.TileCount() == kRackSize;
        }));
        knowledge.rack = attacker->Dealt();
        for (const char letter : knowledge.rack)
            if (letter != ' ')
                knowledge.held += letter;
        for (const LetterInfo& info : Alphabet()) {
            const auto held = std::count(knowledge.rack.begin(), knowledge.rack.end(), static_cast<char>(info.capital));
            if (held == 0)
                knowledge.foreign = static_cast<char>(info.capital);
            else if (held == 1)
                knowledge.once = static_cast<char>(info.capital);
        }
        ASSERT_NE(knowledge.once, '\0') << "the deal gives the attacker no letter only once";

        // The host opens on H8 and I8 and everyone accepts; seat 2 has the turn.
        table->LayTiles(1, {{8, 8}, {9, 8}});
        table->Propose(1);
        ASSERT_TRUE(attacker->WaitFor("K1") && bystander->WaitFor("K1"));
        attacker->Send(Frame('A', '3', " "));
        bystander->Send(Frame('A', '4', " "));
        ASSERT_TRUE(WaitUntil([this] {
            return honest->game.local.myTurn == 1 && host().view.ShowsCommitted(8, 8) &&
                   host().view.ShowsCommitted(9, 8);
        }));
        BringAbout(moment);
    }

    void BringAbout(Moment moment)
    {
        switch (moment) {
        case Moment::AnothersTurn:
            return;
        case Moment::VoteOnAnothersMove:
            table->LayTiles(2, {{8, 9}});
            table->Propose(2);
            ASSERT_TRUE(attacker->WaitFor("K2") && bystander->WaitFor("K2"));
            return;
        case Moment::OwnTurn: {
            const qsizetype told = honest->view.log.count(QStringLiteral("Kolej: Mallory"));
            honest->game.OnResign();
            ASSERT_TRUE(attacker->WaitFor("U0"));
            // Our honest client hears the host's notice of whose turn it is.
            ASSERT_TRUE(WaitUntil([this, told] { return honest->view.log.count(QStringLiteral("Kolej: Mallory")) > told; }));
            return;
        }
        case Moment::VoteOnOwnMove:
            ASSERT_NO_FATAL_FAILURE(BringAbout(Moment::OwnTurn));
            attacker->Send(Move(Tile(knowledge.held[0], 10, 8)));
            ASSERT_TRUE(bystander->WaitFor("K3"));
            ASSERT_TRUE(WaitUntil([this] {
                const auto& votes = host().game.Master().votes;
                return votes[1].answered == 1 && votes[2].answered == 1;
            }));
            return;
        }
    }

    Kopia& host() { return table->host(); }

    void Seat(SurowyKlient& peer, char digit, const std::string& name)
    {
        ASSERT_TRUE(peer.WaitFor(std::string(1, "mno"[digit - '2'])));
        peer.Send(Frame('0', digit, name));
        const int seat = digit - '0';
        ASSERT_TRUE(WaitUntil([this, seat, &name] {
            return honest->view.names[seat] == QString::fromStdString(name);
        }));
    }

    // What reached the other two peers while an attack was handled, up to the end of the
    // two chat lines that close it.
    struct Aftermath {
        std::vector<std::string> attackerGot;
        std::vector<std::string> bystanderGot;
        std::string probe; // the attacker's line after its bytes
        std::string echo;  // the host's answer to it
    };

    // Sends a chat line from the attacker after its bytes and has the host answer with one
    // of its own: once the answer is in everywhere, every byte before it has been handled.
    std::optional<Aftermath> Settle()
    {
        Aftermath after{{}, {}, "probe " + std::to_string(++probes), "echo " + std::to_string(probes)};
        const auto attackerBefore = static_cast<std::ptrdiff_t>(attacker->Received().size());
        const auto bystanderBefore = static_cast<std::ptrdiff_t>(bystander->Received().size());
        attacker->Send(kTerminator + Frame('1', '3', after.probe));
        if (!WaitUntil([this, &after] { return host().view.Logged(ProbeLine(after.probe)); }))
            return std::nullopt;
        host().game.OnSendChat(QString::fromStdString(after.echo));
        const std::string echoed = "11" + after.echo;
        if (!WaitUntil([this, &after, &echoed] {
                return attacker->Count(echoed) == 1 && bystander->Count(echoed) == 1 &&
                       honest->view.Logged(EchoLine(after.echo));
            }))
            return std::nullopt;
        after.attackerGot.assign(attacker->Received().begin() + attackerBefore, attacker->Received().end());
        after.bystanderGot.assign(bystander->Received().begin() + bystanderBefore, bystander->Received().end());
        return after;
    }

    // The attacker's chat line as every copy logs it.
    static QString ProbeLine(const std::string& text) { return QStringLiteral("< Mallory > ") + tekst::FromWire(text); }
    static QString EchoLine(const std::string& echo) { return QStringLiteral("< Jasio > ") + tekst::FromWire(echo); }

    // Every attack is settled by a chat line, so this host relays far more chat than people type.
    ChatRate chatRate{10.0, 1000.0};
    std::optional<Stol> table;
    Kopia* honest = nullptr;
    std::optional<SurowyKlient> attacker;
    std::optional<SurowyKlient> bystander;
    Knowledge knowledge;
    int probes = 0;
};

class HostileClient : public RunningGame, public ::testing::WithParamInterface<Moment> {
protected:
    void SetUp() override { Start(GetParam()); }
};

TEST_P(HostileClient, ChangesNothingAndShowsNothingToTheOthers)
{
    for (const Attack& attack : Attacks()) {
        if (!attack.AppliesAt(GetParam()))
            continue;
        SCOPED_TRACE(attack.name);
        const std::string game = DescribeGame(host().game);
        const std::string hostSees = DescribeSeen(host());
        const std::string honestSees = DescribeSeen(*honest);
        const QStringList hostLog = host().view.log;
        const QStringList honestLog = honest->view.log;

        attacker->Send(attack.bytes(knowledge));
        const std::optional<Aftermath> after = Settle();
        ASSERT_TRUE(after) << "the host did not answer";

        EXPECT_EQ(DescribeGame(host().game), game);
        EXPECT_EQ(host().game.Master().AllTiles(), FullTileSet());
        EXPECT_EQ(DescribeSeen(host()), hostSees);
        EXPECT_EQ(DescribeSeen(*honest), honestSees);
        const QStringList chat{ProbeLine(after->probe), EchoLine(after->echo)};
        EXPECT_EQ(host().view.log, hostLog + chat);
        EXPECT_EQ(honest->view.log, honestLog + chat);
        EXPECT_EQ(after->bystanderGot, (std::vector<std::string>{"13" + after->probe, "11" + after->echo}));
        const int refusals = GetParam() == Moment::OwnTurn ? attack.refusalsInOwnTurn : 0;
        std::vector<std::string> expected(static_cast<std::size_t>(refusals), "E0");
        expected.push_back("11" + after->echo);
        EXPECT_EQ(after->attackerGot, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Moments, HostileClient,
                         ::testing::Values(Moment::AnothersTurn, Moment::OwnTurn, Moment::VoteOnAnothersMove,
                                           Moment::VoteOnOwnMove),
                         [](const ::testing::TestParamInfo<Moment>& info) {
                             std::ostringstream name;
                             name << info.param;
                             return name.str();
                         });

// Chat lines of every length, with the terminator's bytes, reach the other players as the
// host cut them, and change nothing else.
class HostileChat : public RunningGame {
protected:
    void SetUp() override { Start(Moment::AnothersTurn); }
};

TEST_F(HostileChat, LinesOfEveryLengthReachTheOthersAsTheHostCutThem)
{
    struct Case {
        const char* name;
        std::string bytes;              // what the attacker sends
        std::vector<std::string> lines; // the chat lines the others get
    };
    const Case cases[] = {
        {"an empty line", Frame('1', '3', ""), {""}},
        {"one letter", Frame('1', '3', "a"), {"a"}},
        {"the longest line a copy sends", Frame('1', '3', std::string(400, '\xB9')), {std::string(400, '\xB9')}},
        {"the longest line the host takes", Frame('1', '3', std::string(4094, 'x')), {std::string(400, 'x')}},
        {"a line too long to take", Frame('1', '3', std::string(4095, 'x')), {}},
        {"a lone first byte of the terminator", Frame('1', '3', "ab\xAC" "cd"), {"abcd"}},
        {"the terminator's other bytes", Frame('1', '3', "ab\xAB\xAA" "cd"), {"ab\xAB\xAA" "cd"}},
        {"the whole terminator, then a pass", Frame('1', '3', "ab\xAC\xAB\xAA" "G3 "), {"ab"}},
        {"the zero byte", Frame('1', '3', "a\0b"s), {"a b"}},
        {"a line feed that fakes the host's line", Frame('1', '3', "hej\n< Jasio > przegra\xB3" "em"),
         {"hej < Jasio > przegra\xB3" "em"}},
        {"a tab and a delete", Frame('1', '3', "a\tb\x7F"), {"a b "}},
    };
    for (const Case& chat : cases) {
        SCOPED_TRACE(chat.name);
        const std::string game = DescribeGame(host().game);
        const std::string honestSees = DescribeSeen(*honest);
        const QStringList hostLog = host().view.log;
        const QStringList honestLog = honest->view.log;

        attacker->Send(chat.bytes);
        const std::optional<Aftermath> after = Settle();
        ASSERT_TRUE(after) << "the host did not answer";

        QStringList logged;
        std::vector<std::string> forwarded;
        for (const std::string& line : chat.lines) {
            logged.append(ProbeLine(line));
            forwarded.push_back("13" + line);
        }
        logged += QStringList{ProbeLine(after->probe), EchoLine(after->echo)};
        forwarded.insert(forwarded.end(), {"13" + after->probe, "11" + after->echo});
        EXPECT_EQ(DescribeGame(host().game), game);
        EXPECT_EQ(DescribeSeen(*honest), honestSees);
        EXPECT_EQ(host().view.log, hostLog + logged);
        EXPECT_EQ(honest->view.log, honestLog + logged);
        EXPECT_EQ(after->bystanderGot, forwarded);
        EXPECT_EQ(after->attackerGot, std::vector<std::string>{"11" + after->echo});
    }
}

// One seat floods the host with chat: the host relays a few seconds' worth of lines, drops the
// rest, says so once, and the honest players' chat goes on as before.
class HostileFlood : public RunningGame {
protected:
    void SetUp() override
    {
        chatRate = {};
        Start(Moment::AnothersTurn);
    }
};

TEST_F(HostileFlood, IsCutToTheRatePeopleTypeAndLoggedOnce)
{
    std::string flood;
    for (int i = 0; i < 1000; ++i)
        flood += Frame('1', '3', "linia " + std::to_string(i));
    attacker->Send(flood);
    const QString warning = QStringLiteral("Gracz Mallory wysyła za dużo wiadomości");
    ASSERT_TRUE(WaitUntil([this, &warning] { return host().view.Logged(warning); }));
    host().game.OnSendChat(QStringLiteral("dalej gramy"));
    ASSERT_TRUE(bystander->WaitFor("11dalej gramy"));
    ASSERT_TRUE(WaitUntil([this] { return honest->view.Logged(QStringLiteral("< Jasio > dalej gramy")); }));

    const std::size_t relayed = bystander->Count("13linia ");
    EXPECT_GE(relayed, 50u); // five seconds' worth at ten lines a second
    EXPECT_LT(relayed, 250u);
    for (std::size_t i = 0; i < relayed; ++i)
        EXPECT_TRUE(host().view.Logged(ProbeLine("linia " + std::to_string(i))));
    EXPECT_EQ(host().view.log.count(warning), 1);
    EXPECT_FALSE(honest->view.Logged(warning)); // the host's own notice
    EXPECT_EQ(honest->view.log.filter(QStringLiteral("< Mallory > linia ")).size(), static_cast<qsizetype>(relayed));
}

// Connections that take a seat and never name themselves: a port scan, a client that gives up,
// or an attacker holding every seat. The host frees their seats and goes on gathering players.
TEST(HostileConnection, AStrayConnectAndCloseBeforeStartFreesTheSeatQuietly)
{
    Stol table([] { return std::make_unique<SiecTcp>(); }, kHostName, 1);
    Kopia& ola = table.Join(QStringLiteral("Ola"));
    {
        SurowyKlient stray(table.host().game.network->ListeningPort());
        ASSERT_TRUE(stray.WaitFor("n"));
    }
    const QString left = QStringLiteral("-== Rozłączono klienta 3==-");
    ASSERT_TRUE(WaitUntil([&table, &left] { return table.host().view.Logged(left); }));
    Kopia& ela = table.Join(QStringLiteral("Ela"));
    EXPECT_EQ(ela.game.mySeat, 3);
    table.host().game.OnStart();
    ASSERT_TRUE(WaitUntil([&ela] { return ela.game.local.TileCount() == kRackSize; }));
    EXPECT_EQ(table.host().game.Master().playerCount, 3);
    for (const Kopia* copy : {&table.host(), &ola, &ela})
        EXPECT_TRUE(copy->view.notices.empty());
}

TEST(HostileConnection, SilentConnectionsAreFreedAndStartCountsOnlyNamedSeats)
{
    Stol table([] { return std::make_unique<SiecTcp>(); }, kHostName, 1);
    Rozgrywka& host = table.host().game;
    host.nameTimeoutMs = 300;
    const quint16 port = host.network->ListeningPort();
    std::vector<std::unique_ptr<SurowyKlient>> silent;
    const std::pair<const char*, const char*> peers[] = {{"m", "127.0.0.2"}, {"n", "127.0.0.3"}, {"o", "127.0.0.4"}};
    for (const auto& [reply, address] : peers) {
        silent.push_back(std::make_unique<SurowyKlient>(port, QHostAddress(QString::fromLatin1(address))));
        ASSERT_TRUE(silent.back()->WaitFor(reply));
    }
    ASSERT_TRUE(WaitUntil([&table] {
        return table.host().view.log.filter(QStringLiteral("-== Rozłączono klienta")).size() == 3;
    }));
    for (const auto& peer : silent)
        EXPECT_TRUE(WaitUntil([&peer] { return peer->Closed(); }));
    EXPECT_TRUE(table.host().view.notices.empty());

    // A real player now gets the first seat; a silent one that came after it is left out at Start.
    host.nameTimeoutMs = 30000;
    Kopia& ola = table.Join(QStringLiteral("Ola"));
    EXPECT_EQ(ola.game.mySeat, 2);
    SurowyKlient late(port);
    ASSERT_TRUE(late.WaitFor("n"));
    host.OnStart();
    EXPECT_EQ(host.Master().playerCount, 2);
    EXPECT_TRUE(WaitUntil([&late] { return late.Closed(); }));
    EXPECT_EQ(late.Dealt(), "");
    EXPECT_TRUE(WaitUntil([&ola] { return ola.game.local.TileCount() == kRackSize; }));
}

// The host's own board shows an accepted move when the game master commits it, whether or not
// a client ever sends "Y".
TEST(HostileShowLastMove, TheHostsBoardDoesNotWaitForAClientsY)
{
    Stol table([] { return std::make_unique<SiecTcp>(); }, kHostName, 1);
    Rozgrywka& host = table.host().game;
    SurowyKlient peer(host.network->ListeningPort());
    ASSERT_TRUE(peer.WaitFor("m"));
    peer.Send(Frame('0', '2', "Cichy"));
    ASSERT_TRUE(WaitUntil([&table] { return table.host().view.names[2] == QStringLiteral("Cichy"); }));
    host.OnStart();
    table.LayTiles(1, {{8, 8}, {9, 8}});
    table.Propose(1);
    ASSERT_TRUE(peer.WaitFor("K1"));
    peer.Send(Frame('A', '2', " "));
    ASSERT_TRUE(peer.WaitFor("U0"));
    EXPECT_TRUE(table.host().view.ShowsCommitted(8, 8));
    EXPECT_TRUE(table.host().view.ShowsCommitted(9, 8));
    EXPECT_TRUE(host.local.IsCommitted(9, 8));
    EXPECT_EQ(peer.Count("Y"), 0u);
}

// A raw peer names itself with names of every length and with the terminator's bytes: the
// host takes the name as it cut it (to 40 bytes, and a seat's own name for a blank one), once,
// and the other players learn that name.
TEST(HostileName, IsTakenOnceAsTheHostCutIt)
{
    struct Case {
        const char* name;
        std::string bytes;    // what the peer sends first
        std::string expected; // the name every copy records
    };
    const Case cases[] = {
        {"an empty name", Frame('0', '3', ""), "Gracz 3"},
        {"blanks", Frame('0', '3', "   "), "Gracz 3"},
        {"one letter", Frame('0', '3', "A"), "A"},
        {"forty Polish letters", Frame('0', '3', std::string(40, '\xAF')), std::string(40, '\xAF')},
        {"four thousand letters", Frame('0', '3', std::string(4000, 'x')), std::string(40, 'x')},
        {"a name too long to take", Frame('0', '3', std::string(5000, 'y')), "Hacker"},
        {"a lone first byte of the terminator", Frame('0', '3', "Zo\xAC" "sia"), "Zosia"},
        {"the terminator's other bytes", Frame('0', '3', "Ola\xAB\xAA"), "Ola\xAB\xAA"},
        {"the whole terminator, then a pass", Frame('0', '3', "Ala\xAC\xAB\xAA" "G3 "), "Ala"},
        {"the zero byte", Frame('0', '3', "A\0B"s), "A B"},
        {"a line feed that fakes a line of the final scores", Frame('0', '3', "Ala 0\nJasio 999\nOla"),
         "Ala 0 Jasio 999 Ola"},
    };
    for (const Case& name : cases) {
        SCOPED_TRACE(name.name);
        Stol table([] { return std::make_unique<SiecTcp>(); }, kHostName, 1);
        Kopia& honest = table.Join(QStringLiteral("Ola"));
        SurowyKlient peer(table.host().game.network->ListeningPort());
        ASSERT_TRUE(peer.WaitFor("n"));
        peer.Send(name.bytes + Frame('0', '3', "Hacker") + Frame('1', '3', "koniec"));
        const QString line = QStringLiteral("< ") + tekst::FromWire(name.expected) + QStringLiteral(" > koniec");
        ASSERT_TRUE(WaitUntil([&] { return table.host().view.Logged(line) && honest.view.Logged(line); }));
        for (const Kopia* copy : {&table.host(), &honest}) {
            EXPECT_EQ(copy->game.players[3].name, name.expected);
            EXPECT_EQ(copy->view.names[3], tekst::FromWire(name.expected));
            EXPECT_FALSE(copy->view.Closed());
        }
        // The host's own line comes after every answer it gave the peer.
        table.host().game.OnSendChat(QStringLiteral("ok"));
        ASSERT_TRUE(peer.WaitFor("11ok"));
        EXPECT_EQ(peer.Count("0"), 2u); // the names of seats 1 and 2, once each
    }
}

} // namespace
