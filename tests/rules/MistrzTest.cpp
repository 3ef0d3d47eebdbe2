#include "GraMistrza.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

const std::vector<ProposedTile> kKot = Tiles({{'K', "G8"}, {'O', "H8"}, {'T', "I8"}});

std::vector<std::string> Repeated(const std::string& entry, int times) { return std::vector<std::string>(times, entry); }

std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// "W" for each committed tile to each client seat 2..clients + 1, then each tile shown on the
// host's own board.
std::vector<std::string> CommitTrail(int tiles, int clients)
{
    std::vector<std::string> trail;
    for (int tile = 0; tile < tiles; ++tile)
        for (int seat = 2; seat <= clients + 1; ++seat)
            trail.push_back(std::to_string(seat) + ":W");
    for (int tile = 0; tile < tiles; ++tile)
        trail.push_back("1:shown");
    return trail;
}

// SendScores: every seat 1..4 told the scores of the first `scored` seats.
std::vector<std::string> ScoreTrail(int scored)
{
    std::vector<std::string> trail;
    for (int addressee = 1; addressee <= kSeatCount; ++addressee)
        for (int seat = 1; seat <= scored; ++seat)
            trail.push_back(std::to_string(addressee) + ":P");
    return trail;
}

const std::vector<std::string> kEndTrail = {"2:Q", "3:Q", "4:Q", "1:over"};

} // namespace

TEST_F(GraMistrza, NewMasterHoldsTheWholeSetInItsBag)
{
    EXPECT_EQ(master.bag.CountLetters(), kTileSetSize);
    EXPECT_EQ(std::vector<Letter>(master.bag.Tiles().begin(), master.bag.Tiles().end()),
              std::vector<Letter>(TileSet().rbegin(), TileSet().rend()));
    ExpectEveryTileAccountedFor();
    EXPECT_TRUE(master.plansza.IsCentreEmpty());
    EXPECT_EQ(master.currentSeat, 1);
    EXPECT_EQ(master.passCount, 0);
}

TEST_F(GraMistrza, DealAllGivesEachSeatItsSevenTilesBeforeTheNextSeatAndNoTurn)
{
    const std::vector<std::string> racks = {"KOTABCD", "KOTEIMN", "AEIONRS"};
    for (int seat = 0; seat <= 3; ++seat)
        owner.players[seat].state = SeatState::Named;
    for (const std::string& rack : racks)
        wanted.insert(wanted.end(), rack.begin(), rack.end());
    master.StartAsHost();
    master.DealAll();

    std::vector<Delivery> expected;
    for (int seat = 1; seat <= 3; ++seat)
        for (const char letter : racks[seat - 1])
            expected.push_back({seat, '0', 'L', std::string(1, letter)});
    EXPECT_EQ(owner.deliveries, expected);
    EXPECT_EQ(master.playerCount, 3);
    EXPECT_EQ(master.RackOf(2), Rack("KOTEIMN"));
    EXPECT_EQ(master.bag.CountLetters(), kTileSetSize - 21);
    ExpectEveryTileAccountedFor();

    owner.Forget();
    master.DealAll();
    EXPECT_TRUE(owner.deliveries.empty());
}

TEST_F(GraMistrza, NextSeatSkipsEmptySeatsAndReturnsToTheHost)
{
    struct Case {
        std::vector<int> seats;
        std::vector<int> turns; // from seat 1 on
    };
    for (const Case& c : {Case{{1, 2}, {2, 1, 2}}, Case{{1, 2, 3}, {2, 3, 1}}, Case{{1, 2, 3, 4}, {2, 3, 4, 1}},
                          Case{{1, 2, 4}, {2, 4, 1}}, Case{{1, 3}, {3, 1}}}) {
        for (int seat = 1; seat <= kSeatCount; ++seat)
            owner.players[seat].state =
                std::count(c.seats.begin(), c.seats.end(), seat) ? SeatState::Named : SeatState::Free;
        std::vector<int> turns;
        for (int seat = 1; turns.size() < c.turns.size();)
            turns.push_back(seat = master.NextSeat(seat));
        EXPECT_EQ(turns, c.turns);
    }
}

TEST_F(GraMistrza, EverySeatIsToldTheScoresOfTheSeatsInTheGame)
{
    Start({"KOTABCD", "KOTEIMN", "AEIONRS"});
    owner.players[1].score = 5;
    owner.players[3].score = 123;
    master.SendScores();

    std::vector<Delivery> expected;
    for (int addressee = 1; addressee <= kSeatCount; ++addressee) {
        expected.push_back({addressee, '1', 'P', "5"});
        expected.push_back({addressee, '2', 'P', "0"});
        expected.push_back({addressee, '3', 'P', "123"});
    }
    EXPECT_EQ(owner.deliveries, expected);
}

TEST_F(GraMistrza, AcceptedMoveIsCommittedScoredRefilledAndTheTurnPasses)
{
    Start({"KOTABCD", "KOTEIMN", "AEIONRS"});
    wanted = {'W', 'Y', 'Z'};
    Lay(1, kKot);
    EXPECT_TRUE(master.VoteRunning());
    EXPECT_EQ(owner.deliveries,
              (std::vector<Delivery>{{4, '1', 'K', "\nKOT"}, {3, '1', 'K', "\nKOT"}, {2, '1', 'K', "\nKOT"}}));

    owner.Forget();
    Answer(2, 'A');
    EXPECT_TRUE(owner.deliveries.empty());
    Answer(3, 'A');

    EXPECT_EQ(owner.trail, Joined({{"1:T"}, CommitTrail(3, 2), Repeated("1:L", 3), ScoreTrail(3), {"2:U"}}));
    const std::vector<Delivery> committed = owner.OfCode('W');
    EXPECT_EQ(committed[0], (Delivery{2, '0', 'W', "K\x07\x08"}));
    EXPECT_EQ(committed[5], (Delivery{3, '0', 'W', "T\x09\x08"}));
    EXPECT_EQ(owner.OfCode('P')[0], (Delivery{1, '1', 'P', "10"}));
    EXPECT_EQ(owner.deliveries.back(), (Delivery{2, '0', 'U', " "}));

    EXPECT_FALSE(master.VoteRunning());
    EXPECT_EQ(Score(1), 10);
    EXPECT_EQ(master.currentSeat, 2);
    EXPECT_EQ(master.passCount, 0);
    EXPECT_EQ(master.plansza.masterBoard[7][8], 'K');
    EXPECT_EQ(master.plansza.masterBoard[9][8], 'T');
    EXPECT_FALSE(master.plansza.proposedTiles[0].InUse());
    EXPECT_EQ(master.lastMove[1].letter, 'O');
    EXPECT_FALSE(master.lastMove[3].InUse());
    EXPECT_EQ(master.RackOf(1), Rack("ABCDWYZ"));
    ExpectEveryTileAccountedFor();
}

TEST_F(GraMistrza, OneRefusalReturnsTheMoveAndLeavesTheTurnAndThePassesAlone)
{
    Start({"KOTABCD", "KOTEIMN", "AEIONRS"});
    Pass(1);
    owner.Forget();
    Lay(2, kKot);
    owner.Forget();
    Answer(1, 'A');
    Answer(3, 'D');

    EXPECT_EQ(owner.deliveries, (std::vector<Delivery>{{2, '0', 'E', ""}}));
    EXPECT_FALSE(master.VoteRunning());
    EXPECT_EQ(master.currentSeat, 2);
    EXPECT_EQ(master.passCount, 1);
    EXPECT_FALSE(master.plansza.proposedTiles[0].InUse());
    EXPECT_TRUE(master.plansza.IsCentreEmpty());
    EXPECT_EQ(master.RackOf(2), Rack("KOTEIMN"));

    // Two of the three tiles again: only those two are evaluated and committed.
    wanted = {'A', 'A'};
    owner.Forget();
    Lay(2, Tiles({{'K', "G8"}, {'O', "H8"}}));
    EXPECT_EQ(owner.OfCode('K').front(), (Delivery{4, '2', 'K', "\nKO"}));
    Answer(1, 'A');
    Answer(3, 'A');
    EXPECT_EQ(master.plansza.masterBoard[8][8], 'O');
    EXPECT_EQ(master.plansza.masterBoard[9][8], kNoTile);
    EXPECT_EQ(master.RackOf(2), Rack("TEIMNAA"));
    EXPECT_EQ(Score(2), 6);
    EXPECT_EQ(master.currentSeat, 3);
    EXPECT_EQ(master.passCount, 0);
    ExpectEveryTileAccountedFor();
}

// The host's owner learns who refused and the words, before the proposer learns of it.
TEST_F(GraMistrza, TheOwnerIsToldWhoVotedAMoveDownBeforeItsProposer)
{
    Start({"KOTABCD", "KOTEIMN", "AEIONRS", "AEIONRS"});
    Pass(1);
    Lay(2, kKot);
    owner.Forget();
    Answer(4, 'D');
    Answer(1, 'A');
    Answer(3, 'D');
    EXPECT_EQ(owner.trail, (std::vector<std::string>{"seat 2 voted down by 3 4, KOT", "2:E"}));
}

TEST_F(GraMistrza, VoteCanCompleteInsideTheHostsQuestion)
{
    Start({"KOTABCD", "KOTEIMN", "AEIONRS"});
    Pass(1);
    owner.Forget();
    // While the host's box is open seat 3 answers, then the host does.
    owner.onDeliver = [this](const Delivery& delivery) {
        if (delivery.seat == 1 && delivery.code == 'K') {
            Answer(3, 'A');
            Answer(1, 'A');
        }
    };
    Lay(2, kKot);
    owner.onDeliver = nullptr;

    EXPECT_EQ(std::vector<std::string>(owner.trail.begin(), owner.trail.begin() + 4),
              (std::vector<std::string>{"4:K", "3:K", "1:K", "2:T"}));
    EXPECT_EQ(owner.OfCode('T').size(), 1u);
    EXPECT_EQ(owner.trail.back(), "3:U");
    EXPECT_FALSE(master.VoteRunning());
    EXPECT_EQ(Score(2), 10);
    EXPECT_EQ(master.currentSeat, 3);
    ExpectEveryTileAccountedFor();
}

TEST_F(GraMistrza, CommittedBlankGoesOutInItsBlankFormAndIsShownSoOnTheHost)
{
    Start({"K OTABC", "KOTEIMN"});
    Lay(1, Tiles({{'K', "G8"}, {' ', "H8"}}), "\xD3"); // Ó
    EXPECT_EQ(owner.OfCode('K').front().payload, "\nK\xD3");
    Answer(2, 'A');

    EXPECT_EQ(owner.OfCode('W'), (std::vector<Delivery>{{2, '0', 'W', "K\x07\x08"}, {2, '0', 'W', "\xF3\x08\x08"}}));
    EXPECT_EQ(master.plansza.masterBoard[8][8], 0xD3);
    EXPECT_EQ(master.RackOf(1).count(kBlank), 0u);
    EXPECT_EQ(Score(1), 4);
    ExpectEveryTileAccountedFor();

    owner.Forget();
    Send(2, 'Y', " ");
    ASSERT_EQ(owner.shownTiles.size(), 2u);
    EXPECT_EQ(owner.shownTiles[1].letter, 0xF3);
    EXPECT_EQ(owner.shownTiles[1].Cell(), At("H8"));
    EXPECT_EQ(owner.shownTiles[0].Cell(), At("G8"));
    EXPECT_TRUE(owner.deliveries.empty());
}

TEST_F(GraMistrza, MoveWithBothBlanksIsTakenFromTheHostsOwnPlayer)
{
    Start({"KOT  AB", "KOTEIMN"});
    Lay(1, Tiles({{' ', "G8"}, {'O', "H8"}, {' ', "I8"}}), "KT");
    EXPECT_TRUE(master.VoteRunning());
    EXPECT_EQ(owner.OfCode('K').back(), (Delivery{2, '1', 'K', "\nKOT"}));
    Answer(2, 'A');
    EXPECT_EQ(Score(1), 2);
    ExpectEveryTileAccountedFor();
}

namespace {

struct DryBag {
    int left;
    int laid;
    std::string dealt; // what the proposer hears of its refill

    friend void PrintTo(const DryBag& c, std::ostream* out)
    {
        *out << c.left << " left, " << c.laid << " laid";
    }
};

class BagRunningDry : public GraMistrza, public testing::WithParamInterface<DryBag> {};

} // namespace

TEST_P(BagRunningDry, RefillStopsAtTheEmptyBag)
{
    const DryBag& c = GetParam();
    Start({"KOTABCD", "KOTEIMN"});
    DrainBagTo(c.left);
    Lay(1, EndingOnTheCentre("KOTABCD", c.laid));
    Answer(2, 'A');
    EXPECT_EQ(owner.CodesTo(1), "T" + c.dealt + "PP");
    EXPECT_EQ(static_cast<int>(master.RackOf(1).size()), kRackSize - c.laid + c.left);
    EXPECT_EQ(master.bag.CountLetters(), 0);
    ExpectEveryTileAccountedFor();
}

INSTANTIATE_TEST_SUITE_P(Mistrz, BagRunningDry,
                         testing::Values(DryBag{2, 5, "LL!"}, DryBag{1, 3, "L"}, DryBag{0, 2, "!"},
                                         DryBag{3, 3, "LLL"}));

TEST_F(GraMistrza, HostEmptyingItsRackWithTheBagEmptyEndsTheGameOnceTheMoveIsScored)
{
    Start({"KOTABCD", "KOTEIMN", "AEIONRS"});
    DrainBagTo(0);
    // The host's own player answers "!" with "?" when its rack is empty.
    owner.onDeliver = [this](const Delivery& delivery) {
        if (delivery.seat == 1 && delivery.code == '!')
            Send(1, '?', " ");
    };
    Lay(1, EndingOnTheCentre("KOTABCD", 7));
    Answer(2, 'A');
    owner.Forget();
    Answer(3, 'A');

    EXPECT_EQ(owner.trail, Joined({{"1:T"}, CommitTrail(7, 2), {"1:!"}, ScoreTrail(3), {"2:U"}, kEndTrail}));
    // K O T(DL) A B C D, doubled on H8.
    EXPECT_EQ(Score(1), 30);
    EXPECT_EQ(owner.OfCode('P')[0].payload, "30");
    EXPECT_TRUE(master.GameEnded());
    ExpectEveryTileAccountedFor();

    owner.Forget();
    Pass(2);
    Send(2, '?', " ");
    EXPECT_TRUE(owner.trail.empty());
}

TEST_F(GraMistrza, ClientWithAnEmptyRackAndAnEmptyBagEndsTheGame)
{
    Start({"KOTABCD", "KOTEIMN"});
    Pass(1);
    DrainBagTo(0);
    owner.Forget();
    Lay(2, EndingOnTheCentre("KOTEIMN", 7));
    Answer(1, 'A');
    // The proposer, a client, is told of its own committed tiles too.
    EXPECT_EQ(owner.CodesTo(2), "TWWWWWWW!PP");
    EXPECT_FALSE(master.GameEnded());

    owner.Forget();
    Send(2, '?', " ");
    EXPECT_EQ(owner.trail, kEndTrail);
    EXPECT_TRUE(master.GameEnded());
    ExpectEveryTileAccountedFor();
}

TEST_F(GraMistrza, TwoPlayersGoOnAfterTwoPassesAndEndAfterFour)
{
    Start({"KOTABCD", "KOTEIMN"});
    Pass(1);
    Pass(2);
    EXPECT_EQ(owner.trail, (std::vector<std::string>{"2:U", "2:*", "1:U", "1:*"}));
    EXPECT_EQ(master.passCount, 2);
    EXPECT_FALSE(master.GameEnded());

    Pass(1);
    owner.Forget();
    Pass(2);
    EXPECT_EQ(owner.trail, kEndTrail);
    EXPECT_EQ(master.passCount, 4);
}

TEST_F(GraMistrza, PassesCountAgainFromOneAfterAnExchangeAndAfterAnAcceptedMove)
{
    Start({"KOTABCD", "KOTEIMN"});
    Pass(1);
    owner.Forget();
    Exchange(2, "NMIETOK");
    EXPECT_EQ(master.passCount, 0);
    EXPECT_EQ(owner.trail, Joined({Repeated("2:L", 7), {"1:U", "1:*"}}));

    Pass(1);
    Pass(2);
    EXPECT_EQ(master.passCount, 2);
    Lay(1, kKot);
    Answer(2, 'A');
    EXPECT_EQ(master.passCount, 0);

    owner.Forget();
    Pass(2);
    EXPECT_EQ(master.passCount, 1);
    EXPECT_EQ(owner.trail, (std::vector<std::string>{"1:U"})); // the centre is taken: no "*"
    ExpectEveryTileAccountedFor();
}

TEST_F(GraMistrza, ExchangeWithAnEmptyBagPutsTheLettersBackBeforeDrawing)
{
    Start({"KOTABCD", "KOTEIMN"});
    DrainBagTo(0);
    Exchange(1, "KOTABCD");
    EXPECT_EQ(owner.trail, Joined({Repeated("1:L", 7), {"2:U", "2:*"}}));
    EXPECT_EQ(master.RackOf(1), Rack("KOTABCD"));
    EXPECT_EQ(master.bag.CountLetters(), 0);
    EXPECT_EQ(master.currentSeat, 2);
    ExpectEveryTileAccountedFor();
}

namespace {

class TurnOrder : public GraMistrza, public testing::WithParamInterface<int> {};

} // namespace

TEST_P(TurnOrder, TurnGoesRoundTheSeatsInOrder)
{
    const int seats = GetParam();
    Start(std::vector<std::string>(seats, "AEIONRS"));
    for (int i = 0; i <= seats; ++i)
        Pass(master.currentSeat);

    std::vector<int> turns;
    for (const Delivery& delivery : owner.OfCode('U'))
        turns.push_back(delivery.seat);
    std::vector<int> expected;
    for (int i = 1; i <= seats + 1; ++i)
        expected.push_back(i % seats + 1);
    EXPECT_EQ(turns, expected);
}

INSTANTIATE_TEST_SUITE_P(Mistrz, TurnOrder, testing::Values(2, 3, 4));

// The classic rules settle the racks at the end and tell every seat the settled totals before "Q".
struct Settlement {
    const char* name;
    bool seatTwoGoesOut; // else the game ends by passes
    std::array<int, 3> scores; // seats 1 to 3
};

class SettlingTheRacks : public GraMistrza, public testing::WithParamInterface<Settlement> {};

TEST_P(SettlingTheRacks, EachSeatLosesItsRackAndTheSeatThatWentOutGainsThemAll)
{
    const Settlement& c = GetParam();
    // Seat 1 keeps Ż (5 by these rules) and Ź (9); seat 3 keeps a blank (0) and A.
    Start({"\xAF\x8F" "ABCDE", "KOTEIMN", "  AEIOU"}, kZasadyKlasyczne);
    DrainBagTo(0);
    Pass(1);
    if (c.seatTwoGoesOut) {
        Lay(2, EndingOnTheCentre("KOTEIMN", 7)); // (2 + 1 + 2 x 2 + 1 + 1 + 2 + 1) x 2, and 50 for seven tiles
        Answer(1, 'A');
        Answer(3, 'A');
        owner.Forget();
        Send(2, '?', " ");
    } else {
        for (const int seat : {2, 3, 1, 2}) // every seat twice in a row, seat 1's first pass above
            Pass(seat);
        owner.Forget();
        Pass(3);
    }
    EXPECT_EQ(owner.trail, Joined({ScoreTrail(3), kEndTrail}));
    EXPECT_EQ((std::array{Score(1), Score(2), Score(3)}), c.scores);
    EXPECT_EQ(owner.OfCode('P')[1].payload, std::to_string(c.scores[1]));
}

// Racks left: seat 1 Ż 5 + Ź 9 + A 1 + B 3 + C 2 + D 2 + E 1 = 23; seat 2 K 2 + O 1 + T 2 + E 1 +
// I 1 + M 2 + N 1 = 10; seat 3 two blanks 0 + A E I O 4 + U 3 = 7.
INSTANTIATE_TEST_SUITE_P(Mistrz, SettlingTheRacks,
                         testing::Values(Settlement{"SeatTwoGoesOut", true, {-23, 74 + 23 + 7, -7}},
                                         Settlement{"EndedByPasses", false, {-23, -10, -7}}),
                         [](const testing::TestParamInfo<Settlement>& info) { return info.param.name; });

