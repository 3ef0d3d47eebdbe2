// Messages a client of any make could send: each is refused or ignored, changes nothing,
// and the bag, the racks and the board still hold the 100 tiles of the set.
#include "GraMistrza.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kHostRack = "KOT  AB"; // two blanks
const std::string kClientRack = "KOTEIMN";

// What a refused or ignored message must leave as it was.
struct Snapshot {
    std::vector<Letter> bag;
    std::array<std::multiset<Letter>, kSeatCount + 1> racks;
    decltype(Plansza::masterBoard) board;
    int passCount;
    int currentSeat;
    bool voteRunning;
    bool ended;
    std::array<int, kSeatCount + 1> scores;

    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

class Wrogi : public GraMistrza {
protected:
    Snapshot Take() const
    {
        Snapshot snapshot{{master.bag.Tiles().begin(), master.bag.Tiles().end()},
                          {},
                          master.plansza.masterBoard,
                          master.passCount,
                          master.currentSeat,
                          master.VoteRunning(),
                          master.GameEnded(),
                          {}};
        for (int seat = 1; seat <= kSeatCount; ++seat) {
            snapshot.racks[seat] = master.RackOf(seat);
            snapshot.scores[seat] = owner.players[seat].score;
        }
        return snapshot;
    }

    // The host opens with KOT on G8..I8 and seat 2 accepts: seat 2 has the turn.
    void PlayOpening()
    {
        Lay(1, Tiles({{'K', "G8"}, {'O', "H8"}, {'T', "I8"}}));
        Answer(2, 'A');
        owner.Forget();
    }

    void ExpectIgnored(int seat, char code, const std::string& payload)
    {
        const Snapshot before = Take();
        owner.Forget();
        Send(seat, code, payload);
        EXPECT_TRUE(owner.trail.empty()) << "seat " << seat << " code " << code;
        EXPECT_EQ(Take(), before) << "seat " << seat << " code " << code;
        ExpectEveryTileAccountedFor();
    }
};

struct BadMove {
    const char* name;
    bool afterOpening; // on an empty board from seat 1, or after KOT from seat 2
    std::string payload;

    friend void PrintTo(const BadMove& c, std::ostream* out) { *out << c.name; }
};

class RefusedMove : public Wrogi, public testing::WithParamInterface<BadMove> {};

} // namespace

TEST_P(RefusedMove, IsRefusedWithEAndChangesNothing)
{
    Start({kHostRack, kClientRack});
    if (GetParam().afterOpening)
        PlayOpening();
    const int seat = master.currentSeat;
    const Snapshot before = Take();

    Send(seat, 'S', GetParam().payload);

    EXPECT_EQ(owner.deliveries, (std::vector<Delivery>{{seat, '0', 'E', ""}}));
    EXPECT_EQ(Take(), before);
    EXPECT_FALSE(master.plansza.proposedTiles[0].InUse());
    ExpectEveryTileAccountedFor();
}

INSTANTIATE_TEST_SUITE_P(
    Mistrz, RefusedMove,
    testing::Values(
        BadMove{"Empty", false, ""},
        BadMove{"CountZero", false, std::string(1, '\0')},
        BadMove{"CountEight", false,
                MovePayload(Tiles({{'K', "B8"}, {'O', "C8"}, {'T', "D8"}, {' ', "E8"}, {' ', "F8"}, {'A', "G8"},
                                   {'B', "H8"}, {'A', "I8"}}),
                            "AA")},
        BadMove{"CutShort", false, MovePayload(Tiles({{'K', "G8"}, {'O', "H8"}, {'T', "I8"}})).substr(0, 8)},
        BadMove{"StrayByteAfterTheTiles", false, MovePayload(Tiles({{'K', "G8"}, {'O', "H8"}}), "A")},
        BadMove{"ColumnZero", false, MovePayload({{'K', 0, 8}, {'O', 8, 8}})},
        BadMove{"RowSixteen", false, MovePayload({{'O', 8, 8}, {'K', 8, 16}})},
        BadMove{"NotAGameLetter", false, MovePayload(Tiles({{'Q', "G8"}, {'O', "H8"}}))},
        BadMove{"BlankFormLetter", false, MovePayload(Tiles({{'k', "G8"}, {'O', "H8"}}))},
        BadMove{"ZeroByteLetter", false, MovePayload({{kNoTile, 7, 8}, {'O', 8, 8}})},
        BadMove{"TileNotInTheRack", false, MovePayload(Tiles({{'Z', "G8"}, {'O', "H8"}}))},
        BadMove{"OneTileLaidTwice", false, MovePayload(Tiles({{'K', "G8"}, {'K', "H8"}}))},
        BadMove{"OneCellNamedTwice", false, MovePayload(Tiles({{'K', "H8"}, {'O', "H8"}}))},
        BadMove{"BlankWithoutItsLetter", false, MovePayload(Tiles({{' ', "G8"}, {'O', "H8"}}))},
        BadMove{"TwoBlanksOneLetter", false, MovePayload(Tiles({{' ', "G8"}, {' ', "H8"}}), "K")},
        BadMove{"BlankAsLowercase", false, MovePayload(Tiles({{' ', "G8"}, {'O', "H8"}}), "k")},
        BadMove{"BlankAsQ", false, MovePayload(Tiles({{' ', "G8"}, {'O', "H8"}}), "Q")},
        BadMove{"BlankAsBlank", false, MovePayload(Tiles({{' ', "G8"}, {'O', "H8"}}), " ")},
        BadMove{"NotInLine", false, MovePayload(Tiles({{'K', "G8"}, {'O', "H8"}, {'T', "H9"}}))},
        BadMove{"Gap", false, MovePayload(Tiles({{'K', "G8"}, {'T', "I8"}}))},
        BadMove{"OpeningOffCentre", false, MovePayload(Tiles({{'K', "G7"}, {'O', "H7"}}))},
        BadMove{"OpeningOfOneTile", false, MovePayload(Tiles({{'K', "H8"}}))},
        BadMove{"TakenCell", true, MovePayload(Tiles({{'E', "H8"}, {'M', "H9"}}))},
        BadMove{"NotTouching", true, MovePayload(Tiles({{'E', "A1"}, {'M', "A2"}}))},
        BadMove{"CornerOnly", true, MovePayload(Tiles({{'E', "J9"}, {'M', "K9"}}))},
        BadMove{"GapLater", true, MovePayload(Tiles({{'E', "G9"}, {'M', "I9"}}))}),
    [](const testing::TestParamInfo<BadMove>& info) { return info.param.name; });

TEST_F(Wrogi, MoveExchangeAndPassOutOfTurnAreIgnored)
{
    Start({kHostRack, kClientRack});
    ExpectIgnored(2, 'S', MovePayload(Tiles({{'K', "G8"}, {'O', "H8"}})));
    ExpectIgnored(2, 'F', ExchangePayload(kClientRack));
    ExpectIgnored(2, 'G', " ");
}

TEST_F(Wrogi, NothingButVotesIsTakenWhileAVoteRuns)
{
    Start({kHostRack, kClientRack, "AEIONRS"});
    Lay(1, Tiles({{'K', "G8"}, {'O', "H8"}}));
    ASSERT_TRUE(master.VoteRunning());

    ExpectIgnored(1, 'S', MovePayload(Tiles({{'K', "G8"}, {'O', "H8"}})));
    ExpectIgnored(1, 'F', ExchangePayload(kHostRack));
    ExpectIgnored(1, 'G', " ");
    ExpectIgnored(2, 'G', " ");
    // The proposer has answered already, and so has a seat once it voted.
    ExpectIgnored(1, 'D', " ");
    Answer(2, 'A');
    ExpectIgnored(2, 'D', " ");

    Answer(3, 'A');
    EXPECT_EQ(owner.deliveries.front(), (Delivery{1, '0', 'T', ""}));
    ExpectEveryTileAccountedFor();
}

TEST_F(Wrogi, VotesWhileNoVoteRunsAreIgnored)
{
    Start({kHostRack, kClientRack});
    ExpectIgnored(2, 'A', " ");
    ExpectIgnored(2, 'D', " ");
    ExpectIgnored(1, 'D', "");
}

TEST_F(Wrogi, ExchangeIsTakenOnlyForExactlyTheSeatsRack)
{
    Start({"KOTABCD", kClientRack});
    const std::vector<std::string> payloads = {
        "",
        std::string(1, '\0'),
        ExchangePayload("KOTABC"),
        ExchangePayload("KOTABCDE"),
        ExchangePayload("KOTABCZ"),
        ExchangePayload(std::string("KOTABC\0", 7)),
        "\x07KOTABC",
        "\x06KOTABCD",
        ExchangePayload("KOTABCDKOTABCD"),
    };
    for (const std::string& payload : payloads)
        ExpectIgnored(1, 'F', payload);

    Exchange(1, "DCBATOK");
    EXPECT_EQ(master.currentSeat, 2);
    Pass(2);
    std::string rack(master.RackOf(1).begin(), master.RackOf(1).end());
    ExpectIgnored(1, 'F', ExchangePayload(rack)); // once a game
}

TEST_F(Wrogi, RackEmptyIsTakenOnlyWithAnEmptyBagAndAnEmptyRack)
{
    Start({kHostRack, kClientRack});
    ExpectIgnored(2, '?', " ");
    DrainBagTo(0);
    ExpectIgnored(1, '?', " ");
    ExpectIgnored(2, '?', "");
    ExpectIgnored(3, '?', " "); // no seat in the game, no rack at all
}

TEST_F(Wrogi, SeatsOutsideOneToFourAreIgnored)
{
    Start({kHostRack, kClientRack});
    ExpectIgnored(0, 'G', " ");
    ExpectIgnored(5, 'G', " ");
    ExpectIgnored(-1, 'S', MovePayload(Tiles({{'K', "G8"}, {'O', "H8"}})));
}

TEST_F(Wrogi, NothingIsTakenBeforeTheDeal)
{
    owner.players[1].state = owner.players[2].state = SeatState::Named;
    master.StartAsHost();
    ExpectIgnored(1, 'G', " ");
    ExpectIgnored(1, 'F', ExchangePayload(""));
    ExpectIgnored(1, 'S', MovePayload(Tiles({{'K', "G8"}, {'O', "H8"}})));
}

TEST_F(Wrogi, UnknownCodesAreIgnored)
{
    Start({kHostRack, kClientRack});
    for (const char code : {'L', 'K', 'U', 'E', 'T', 'W', 'P', 'Q', '0', '1', '\0'})
        ExpectIgnored(1, code, " ");
}
