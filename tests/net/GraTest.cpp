// Whole games between a host and its clients, each with a fake window, over loopback TCP
// and over in-memory pipes that cut the byte stream at random points.

#include "support/Czekanie.h"
#include "support/Klasyczne.h"
#include "support/Sieci.h"
#include "support/Stol.h"

#include "net/Tekst.h"

#include <gtest/gtest.h>

namespace {

// Indexed by seat number, which starts at 1, so entry 0 is only a filler. The last name puts a
// letter outside ASCII through the exchange of names.
const QString kNames[] = {{}, QStringLiteral("Jasio"), QStringLiteral("Ola"), QStringLiteral("Ela"),
                          QStringLiteral("Łucja")};
// Expected in the windows after a lost or refused connection, and expected to be missing after a
// game that ends normally.
const QString kDisconnected = QStringLiteral("Nastąpiło rozłączenie");

// The fixture of the whole-game tests, run once for each network listed at the end of the file.
// Its helpers address copies by seat, with the host at seat 1, and take the host's numbers as the
// reference for what the other copies should show.
class Game : public ::testing::TestWithParam<Network> {
protected:
    Stol::Networks Networks() { return sieci.For(GetParam()); }

    // Seats 2, 3 and 4 join in that order and every copy learns every name.
    void SeatFourPlayers(Stol& table)
    {
        // The seat is checked after each join, before the next copy connects, so seat numbers are
        // sure to match the indexes of kNames.
        for (int seat = 2; seat <= 4; ++seat)
            ASSERT_EQ(table.Join(kNames[seat]).game.mySeat, seat);
        // Having a seat does not mean knowing the other players: names travel on their own, so the
        // wait covers all 16 pairs of copy and seat.
        ASSERT_TRUE(WaitUntil([&table] {
            for (int copy = 1; copy <= 4; ++copy)
                for (int seat = 1; seat <= 4; ++seat)
                    if (table.AtSeat(copy).view.names[seat] != kNames[seat])
                        return false;
            return true;
        }));
    }

    void StartGame(Stol& table, int players)
    {
        table.host().game.OnStart();
        // The clients' tiles arrive over the network, so the helper returns only when each rack is
        // full and a test can lay tiles straight away.
        ASSERT_TRUE(WaitUntil([&table, players] {
            for (int seat = 1; seat <= players; ++seat)
                if (table.AtSeat(seat).game.local.TileCount() != kRackSize)
                    return false;
            return true;
        }));
    }

    // Compares the text in each window with the host's own number: for a score of 12 each must
    // show "12". It cannot tell whether the score is new, so callers combine it with a condition
    // showing that the move was committed.
    static bool ScoresAgree(Stol& table, int players, int seat)
    {
        const QString score = QString::number(table.host().game.players[seat].score);
        for (int copy = 1; copy <= players; ++copy)
            if (table.AtSeat(copy).view.scores[seat] != score)
                return false;
        return true;
    }

    // Builds the expected closing text from the scores the host holds at the moment of the call,
    // so call it only after the game has ended.
    static QString FinalScores(Stol& table, int players)
    {
        std::vector<std::pair<QString, int>> seats;
        for (int seat = 1; seat <= players; ++seat)
            seats.emplace_back(kNames[seat], table.host().game.players[seat].score);
        return FinalScoresText(seats);
    }

    // A member of the fixture, so it outlives the tables, which are locals of the test bodies and
    // get their networks from it.
    Sieci sieci;
};

TEST_P(Game, FourPlayersSeatAndLearnNamesInOrderAndLateComersAreRefused)
{
    Stol table(Networks(), kNames[1], 1);
    SeatFourPlayers(table);
    // A client shows the host first, then itself, then those seated before it, then later comers.
    // Seat 3 thus gets 1, 3, 2, 4: its own name comes before that of seat 2.
    EXPECT_EQ(table.AtSeat(1).view.namesShown, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(table.AtSeat(2).view.namesShown, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(table.AtSeat(3).view.namesShown, (std::vector<int>{1, 3, 2, 4}));
    EXPECT_EQ(table.AtSeat(4).view.namesShown, (std::vector<int>{1, 4, 2, 3}));
    for (int seat = 2; seat <= 4; ++seat)
        EXPECT_TRUE(table.AtSeat(seat).view.Logged(QStringLiteral("Dostałem numer %1").arg(seat)));

    Kopia& fifth = table.Connect(QStringLiteral("Piąty"));
    ASSERT_TRUE(WaitUntil([&fifth] { return fifth.view.Closed(); }));
    // The whole log is compared, so the refused copy must see exactly these lines: it does get
    // connected, and only then learns that the table is full.
    EXPECT_EQ(fifth.view.log, (QStringList{QStringLiteral("Oczekiwanie na odpowiedź serwera"),
                                           QStringLiteral("Połączono z serwerem"),
                                           QStringLiteral("--- Serwer pełen ---"),
                                           QStringLiteral("-== Rozłączono z serwerem==-")}));
    EXPECT_TRUE(fifth.view.Noticed(kDisconnected));
    EXPECT_TRUE(table.host().view.Logged(QStringLiteral("Odrzucono połączenie")));

    // The table is still full after the start, so the next refusal also settles which reason goes
    // first: the running game, not the lack of seats.
    StartGame(table, 4);
    Kopia& late = table.Connect(QStringLiteral("Spóźniony"));
    ASSERT_TRUE(WaitUntil([&late] { return late.view.Closed(); }));
    EXPECT_TRUE(late.view.Logged(QStringLiteral("--- Gra w toku ---")));
    // Turning a connection away must not disturb the players already seated.
    for (int seat = 1; seat <= 4; ++seat)
        EXPECT_FALSE(table.AtSeat(seat).view.Closed()) << "seat " << seat;
}

TEST_P(Game, ScriptedGameRunsToItsEndByPasses)
{
    Stol table(Networks(), kNames[1], 7);
    SeatFourPlayers(table);
    StartGame(table, 4);
    Kopia& host = table.host();
    EXPECT_FALSE(host.view.enabled[control::Start]);
    EXPECT_TRUE(host.view.enabled[control::Place]);

    // The host opens on H8 and I8; seat 3 refuses, and the host is told who did.
    table.AtSeat(3).view.answer = [](const QString&) { return false; };
    // Coordinates are column, then row: {9, 8} is I8.
    table.LayTiles(1, {{8, 8}, {9, 8}});
    table.Propose(1);
    // The letters depend on the tiles dealt, so the expected word is read from the proposal on the
    // master's board and turned from its wire form into the text shown to players.
    const QString word = tekst::FromWire(host.game.Master().plansza.ProposedWords().at(0));
    ASSERT_TRUE(WaitUntil([&] { return host.view.Noticed(QStringLiteral("Ela nie akceptuje słów: %1").arg(word)); }));
    EXPECT_EQ(host.view.notices.back().caption, QString());
    // A refusal leaves the turn with the host and its tiles pending on the board. That is why the
    // second proposal below needs no new LayTiles.
    EXPECT_EQ(host.game.local.myTurn, 1);
    EXPECT_EQ(host.game.local.IsPendingAt(8, 8), 1);
    for (int seat = 2; seat <= 4; ++seat) {
        const WidokTestowy& view = table.AtSeat(seat).view;
        ASSERT_EQ(view.questions.size(), 1u) << "seat " << seat;
        EXPECT_EQ(view.questions[0].caption, QStringLiteral("Plytkon"));
        EXPECT_TRUE(view.questions[0].text.startsWith(QStringLiteral("Gracz Jasio ułożył: \n")));
        EXPECT_TRUE(view.questions[0].text.endsWith(QStringLiteral("\nAkceptujesz?")));
    }

    // The same tiles again, accepted by all: the clients see them through "W", the host
    // through seat 2's "Y" once seat 2 has the turn, and everybody gets the scores.
    table.AtSeat(3).view.answer = [](const QString&) { return true; };
    table.Propose(1);
    // The turn, the tiles and the scores reach the copies separately, so all are waited for
    // together; a wait for the turn alone could let the checks below run too early.
    ASSERT_TRUE(WaitUntil([&] {
        return table.AtSeat(2).game.local.myTurn == 1 && host.view.ShowsCommitted(8, 8) &&
               host.view.ShowsCommitted(9, 8) && ScoresAgree(table, 4, 1);
    }));
    EXPECT_GT(host.game.players[1].score, 0);
    EXPECT_EQ(host.game.local.board[9][8], 1);
    EXPECT_EQ(host.game.local.TileCount(), kRackSize);
    // No separate wait for the clients' tiles is needed: a client is told of the committed tiles
    // before the score, and the scores have been waited for.
    for (int seat = 2; seat <= 4; ++seat) {
        EXPECT_TRUE(table.AtSeat(seat).view.ShowsCommitted(8, 8)) << "seat " << seat;
        EXPECT_EQ(table.AtSeat(seat).game.local.board[9][8], 1) << "seat " << seat;
    }

    // Seat 2 passes, seat 3 exchanges its rack.
    table.AtSeat(2).game.OnResign();
    ASSERT_TRUE(table.WaitForTurn(3));
    table.AtSeat(3).game.OnExchange();
    // The turn passes to seat 4 while seat 3's new tiles are still on their way, so the wait needs
    // both conditions.
    ASSERT_TRUE(WaitUntil([&table] {
        return table.AtSeat(4).game.local.myTurn == 1 && table.AtSeat(3).game.local.TileCount() == kRackSize;
    }));
    // The exchange is spent once used: exchangeAllowed drops to 0, and seat 3 has no second one to
    // make.
    EXPECT_EQ(table.AtSeat(3).game.local.exchangeAllowed, 0);

    // Seat 4 lays one tile under H8. Seat 2 gets seat 3's chat line while its own question
    // is open, and the vote is complete inside the host's question.
    const QString chat = QStringLiteral("Cześć wszystkim ¬");
    // The sign ¬ at the end of the chat text does not come through, while the space before it
    // does. In Windows-1250 that sign is the byte AC, the one that begins a message's terminator.
    const QString chatLine = QStringLiteral("< Ela > Cześć wszystkim ");
    // The answer is computed while the question is open. If the chat line did not arrive in that
    // time, WaitUntil would give false, seat 2 would vote No, and the move below would not be
    // committed.
    table.AtSeat(2).view.answer = [&table, &chat, &chatLine](const QString&) {
        table.AtSeat(3).game.OnSendChat(chat);
        return WaitUntil([&table, &chatLine] { return table.AtSeat(2).view.Logged(chatLine); });
    };
    // The host holds back its own vote until seats 2 and 3 have answered; seat 4 proposes and is
    // not waited for. The votes are held by reference so that each poll sees the current entries,
    // not those from when the question opened.
    host.view.answer = [&host](const QString&) {
        const auto& votes = host.game.Master().votes;
        return WaitUntil([&votes] { return votes[2].answered == 1 && votes[3].answered == 1; });
    };
    table.LayTiles(4, {{8, 9}});
    table.Propose(4);
    ASSERT_TRUE(WaitUntil([&] {
        return host.game.local.myTurn == 1 && host.view.ShowsCommitted(8, 9) && ScoresAgree(table, 4, 4) &&
               table.AtSeat(4).game.local.TileCount() == kRackSize;
    }));
    EXPECT_GT(host.game.players[4].score, 0);
    for (int seat = 1; seat <= 4; ++seat) {
        EXPECT_TRUE(table.AtSeat(seat).view.ShowsCommitted(8, 9)) << "seat " << seat;
        // The sender's window is counted too: seat 3 must show its own line once, not once when
        // sent and again when passed on.
        EXPECT_EQ(table.AtSeat(seat).view.log.count(chatLine), 1) << "seat " << seat;
    }

    // Two rounds of passes end the game on every copy, with the same scores.
    for (int round = 0; round < 2; ++round) {
        // Eight passes in a row, two by each seat. Waiting for the turn before each one matters,
        // because a pass is meant for the copy that has the turn.
        for (int seat = 1; seat <= 4; ++seat) {
            ASSERT_TRUE(table.WaitForTurn(seat)) << "round " << round << " seat " << seat;
            table.AtSeat(seat).game.OnResign();
        }
    }
    ASSERT_TRUE(WaitUntil([&table] { return table.AllClosed(); }));
    const QString scores = FinalScores(table, 4);
    for (int seat = 1; seat <= 4; ++seat) {
        const Kopia& copy = table.AtSeat(seat);
        EXPECT_EQ(copy.view.notices.back().text, scores) << "seat " << seat;
        EXPECT_EQ(copy.view.notices.back().caption, QString());
        EXPECT_TRUE(copy.game.GameOver());
        // A normal end must not look like a lost connection: the last notice holds the scores, and
        // none speaks of a disconnection.
        EXPECT_FALSE(copy.view.Noticed(kDisconnected)) << "seat " << seat;
    }
}

// A seat lays its seven tiles on the last tiles of the bag, and the game ends.
TEST_P(Game, EmptyRackEndsTheGameForTheHostAndForAClient)
{
    for (const int emptier : {1, 2}) {
        SCOPED_TRACE(emptier);
        Stol table(Networks(), kNames[1], 3);
        table.Join(kNames[2]);
        ZbiorLiter& bag = table.host().game.Master().bag;
        // Leaves 14 tiles in the bag before the start, so dealing two racks of seven empties it
        // and nothing can refill the rack laid out below. Draining it after the deal would leave
        // the racks the same but miss the last tiles being dealt.
        while (bag.CountLetters() > 2 * kRackSize)
            bag.DrawLetter();
        StartGame(table, 2);
        EXPECT_EQ(bag.CountLetters(), 0);

        // The host moves first, so it has to pass before the client can empty its rack. Nothing
        // has been laid by then, so the client must also know that its move is the first on the
        // board.
        if (emptier == 2) {
            table.host().game.OnResign();
            Rozgrywka& client = table.AtSeat(2).game;
            ASSERT_TRUE(WaitUntil([&client] { return client.local.myTurn == 1 && client.local.firstMove == 1; }));
        }
        // Seven tiles in row 8 from column 5 to column 11, covering the centre at {8, 8}, as one
        // unbroken word.
        table.LayTiles(emptier, {{5, 8}, {6, 8}, {7, 8}, {8, 8}, {9, 8}, {10, 8}, {11, 8}});
        table.Propose(emptier);
        ASSERT_TRUE(WaitUntil([&table] { return table.AllClosed(); }));
        EXPECT_GT(table.host().game.players[emptier].score, 0);
        const QString scores = FinalScores(table, 2);
        EXPECT_EQ(table.AtSeat(1).view.notices.back().text, scores);
        EXPECT_EQ(table.AtSeat(2).view.notices.back().text, scores);
    }
}

// By the classic rules a client learns them from its host, shows their tile values, and the
// final scores settle the racks: the client lays its seven tiles on the last of the bag, gets
// 50 more for it, and takes the value of the host's rack, which the host loses.
TEST_P(Game, ClassicRulesReachTheClientAndSettleTheRacksAtTheEnd)
{
    Stol table(Networks(), kNames[1], 3, kZasadyKlasyczne);
    Kopia& client = table.Join(kNames[2]);
    ZbiorLiter& bag = table.host().game.Master().bag;
    while (bag.CountLetters() > 2 * kRackSize)
        bag.DrawLetter();
    StartGame(table, 2);
    table.host().game.OnResign();
    ASSERT_TRUE(WaitUntil([&client] { return client.game.local.myTurn == 1; }));
    EXPECT_EQ(client.game.Rules(), kZasadyKlasyczne);
    EXPECT_EQ(client.view.tileValues, kZasadyKlasyczne);
    for (const Kopia* copy : {&table.host(), &client})
        EXPECT_EQ(copy->view.log.count(QStringLiteral("Zasady: klasyczne")), 1);

    // The row through the centre doubled, nothing else under E8 to K8, and 50 for seven tiles.
    int move = 50;
    // Read from the client's rack while the tiles are still in it. If their values add up to 10,
    // the move is worth 50 + 2 * 10 = 70.
    for (int k = 1; k <= kRackSize; ++k)
        move += 2 * klasyczne::Value(client.game.local.rack[k].letter);
    // Copied before the closing move. The host has only passed, so this is the rack it still holds
    // when the game ends.
    const std::multiset<Letter> hostRack = table.host().game.Master().RackOf(1);
    table.LayTiles(2, {{5, 8}, {6, 8}, {7, 8}, {8, 8}, {9, 8}, {10, 8}, {11, 8}});
    table.Propose(2);
    ASSERT_TRUE(WaitUntil([&table] { return table.AllClosed(); }));
    // The host has scored nothing and the client's rack is empty. With a move worth 70 and a
    // host's rack worth 12, the client ends with 82.
    EXPECT_EQ((std::vector{table.host().game.players[1].score, table.host().game.players[2].score}),
              klasyczne::Settled({0, move}, {hostRack, {}}));
    const QString scores = FinalScores(table, 2);
    EXPECT_EQ(table.AtSeat(1).view.notices.back().text, scores);
    EXPECT_EQ(table.AtSeat(2).view.notices.back().text, scores);
}

TEST_P(Game, ClientDroppingBeforeStartClosesEveryCopy)
{
    // Each client's seat is tried in turn with a new table, since one loss closes the whole game.
    for (const int dropped : {2, 3, 4}) {
        SCOPED_TRACE(dropped);
        Stol table(Networks(), kNames[1], 1);
        SeatFourPlayers(table);
        table.Drop(dropped);
        ASSERT_TRUE(WaitUntil([&table] { return table.AllClosed(); }));
        Kopia& host = table.host();
        EXPECT_TRUE(host.view.Logged(QStringLiteral("-== Rozłączono klienta %1==-").arg(dropped)));
        ASSERT_EQ(host.view.notices.size(), 1u);
        EXPECT_EQ(host.view.notices[0].text, kDisconnected);
        EXPECT_EQ(host.view.notices[0].caption, QStringLiteral("Koniec"));
        for (int seat = 2; seat <= 4; ++seat) {
            // The copy that dropped is left out: the messages below are for those whose server
            // went away.
            if (seat == dropped)
                continue;
            const WidokTestowy& view = table.AtSeat(seat).view;
            EXPECT_TRUE(view.Logged(QStringLiteral("-== Rozłączono z serwerem==-")));
            EXPECT_TRUE(view.Noticed(kDisconnected));
            EXPECT_FALSE(view.enabled.at(control::Send));
        }
    }
}

// Seat 3 goes away while the host's own question about seat 2's move is open. The host's
// late answer changes nothing, and every copy closes.
TEST_P(Game, ClientDroppingDuringAVoteClosesEveryCopy)
{
    Stol table(Networks(), kNames[1], 5);
    SeatFourPlayers(table);
    StartGame(table, 4);
    Kopia& host = table.host();
    // The host passes so that seat 2 becomes the proposer and the host one of the voters.
    host.game.OnResign();
    ASSERT_TRUE(table.WaitForTurn(2));

    // This function answers two questions and is entered a second time from its own wait. The vote
    // comes first; dropping seat 3 inside it makes the host ask whether to wait for that player,
    // and No there closes the game. Only then does the outer call return its late Yes.
    host.view.answer = [&table, &host](const QString& text) {
        if (WidokTestowy::AboutALostConnection(text))
            return false;
        table.Drop(3);
        // EXPECT and not ASSERT, because a failed ASSERT returns without a value and this function
        // has to return a bool.
        EXPECT_TRUE(WaitUntil([&host] { return host.view.Closed(); }));
        return true;
    };
    table.LayTiles(2, {{8, 8}, {8, 9}});
    table.Propose(2);
    ASSERT_TRUE(WaitUntil([&table] { return table.AllClosed(); }));
    ASSERT_EQ(host.view.questions.size(), 2u); // the vote, then whether to wait for Ela: No
    EXPECT_EQ(host.view.questions[1].text, QStringLiteral("Gracz Ela rozłączył się. Czekać na jego powrót?"));
    // The late Yes was not counted: the host's vote stays unanswered, and the vote remains open
    // instead of committing the move on a closed table.
    EXPECT_EQ(host.game.Master().votes[1].answered, 0);
    EXPECT_TRUE(host.game.Master().VoteRunning());
    // The window is closed once only, although the late answer comes after the closing.
    EXPECT_EQ(host.view.closeCount, 1);
    EXPECT_TRUE(host.view.Logged(QStringLiteral("-== Rozłączono klienta 3==-")));
    for (const int seat : {2, 4}) {
        const Kopia& copy = table.AtSeat(seat);
        EXPECT_EQ(copy.view.LastBox().text, QStringLiteral("Serwer przerwał grę")) << "seat " << seat;
        EXPECT_EQ(copy.game.local.myTurn, 0);
    }
    // The proposer's tiles stay pending on its board, as the vote never came to a result.
    EXPECT_EQ(table.AtSeat(2).game.local.IsPendingAt(8, 8), 1);
}

// What a client's player is told, event by event, in a short game of two: seated, dealt, a vote
// on the host's opening, the committed tiles and the scores, a pass, an exchange, and the end by
// passes.
TEST_P(Game, AClientIsToldTheGameAsEventsInOrder)
{
    Stol table(Networks(), kNames[1], 11);
    Kopia& client = table.Join(kNames[2]);
    StartGame(table, 2);
    table.LayTiles(1, {{8, 8}, {9, 8}});
    table.Propose(1);
    ASSERT_TRUE(table.WaitForTurn(2));
    // Passes for the given seat and reports whether the turn reached the other one. It suits only
    // passes after which the game goes on.
    const auto passes = [&table](int seat) {
        table.AtSeat(seat).game.OnResign();
        return table.WaitForTurn(seat == 1 ? 2 : 1);
    };
    ASSERT_TRUE(passes(2));
    ASSERT_TRUE(passes(1));
    client.game.OnExchange();
    ASSERT_TRUE(table.WaitForTurn(1));
    ASSERT_TRUE(WaitUntil([&client] { return client.game.local.TileCount() == kRackSize; }));
    // The exchange broke the run of the two passes before it, so the count starts again here: four
    // passes, two by each seat, end the game.
    ASSERT_TRUE(passes(1));
    ASSERT_TRUE(passes(2));
    ASSERT_TRUE(passes(1));
    // Not made through the helper above: this pass ends the game, so there is no next turn to wait
    // for.
    client.game.OnResign();
    ASSERT_TRUE(WaitUntil([&table] { return table.AllClosed(); }));

    // After its opening the host only passed, so its final score is also the score of that one
    // move.
    const int points = table.host().game.players[1].score;
    const std::string opening = "score 1 " + std::to_string(points);
    const auto& board = table.host().game.Master().plansza.masterBoard;
    // The opening runs along row 8, and the column is the first index, so its letters are at
    // [8][8] and [9][8].
    const QString word = tekst::FromWire(std::string{static_cast<char>(board[8][8]), static_cast<char>(board[9][8])});
    const std::string moveLine = "move of seat 1: " + word.toStdString() + " +" + std::to_string(points);
    // All four seats are announced, the two unused ones with an empty name, hence the trailing
    // spaces.
    std::vector<std::string> expected = {"not connected", "connected", "name 1 Jasio", "name 2 Ola", "name 3 ",
                                         "name 4 "};
    for (int slot = 1; slot <= kRackSize; ++slot)
        expected.push_back("dealt to slot " + std::to_string(slot));
    // The client passes in its first turn and is still offered the exchange in its second; a pass
    // does not use it up.
    const std::vector<std::string> voteToPass = {"vote on seat 1's move", "committed at 8,8", "committed at 9,8",
                                                 opening, moveLine, "score 2 0", "turn begins (exchange)", "turn ends",
                                                 "turn begins (exchange)"};
    expected.insert(expected.end(), voteToPass.begin(), voteToPass.end());
    // Tiles given back are reported with the rack slot as the first coordinate and 16 as the
    // second: slot 3 reads "3,16". They all leave before the turn ends, and the new ones are dealt
    // after it.
    for (int slot = 1; slot <= kRackSize; ++slot)
        expected.push_back("given back from " + std::to_string(slot) + ",16");
    expected.push_back("turn ends");
    for (int slot = 1; slot <= kRackSize; ++slot)
        expected.push_back("dealt to slot " + std::to_string(slot));
    // The prefix "score 1 " has eight characters, so substr(8) leaves the number: "score 1 12"
    // gives 12.
    const std::vector<std::string> end = {"turn begins (no exchange)", "turn ends", "turn begins (no exchange)",
                                          "turn ends", "game ended: 1=" + opening.substr(8) + " 2=0", "finished"};
    expected.insert(expected.end(), end.begin(), end.end());
    // The whole list is compared, so an event that is extra, missing or out of order fails the
    // test.
    EXPECT_EQ(client.recorder.events, expected);
}

// Each TEST_P above runs once for each value here, four times in all, and a newly added one does
// so without further code.
INSTANTIATE_TEST_SUITE_P(Networks, Game,
                         ::testing::Values(Network{false, 0}, Network{true, 1}, Network{true, 2},
                                           Network{true, 3}));

} // namespace
