#include "protokol/Kodek.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

namespace {

constexpr Letter kZ = 0xAF; // Ż
constexpr Letter kZForm = 0xBF; // ż, a committed blank standing for Ż

// Every payload whose layout is fixed decodes to nothing once its last byte is gone.
template <typename Decode>
void ExpectNothingWhenOneByteShort(const std::string& payload, Decode decode)
{
    EXPECT_TRUE(decode(payload).has_value()) << "the whole payload";
    EXPECT_FALSE(decode(payload.substr(0, payload.size() - 1)).has_value()) << "one byte short";
}

} // namespace

TEST(Kodek, EveryPayloadRoundTripsAndOneByteShortDecodesToNothing)
{
    const protocol::MoveMessage move{{{'K', 7, 8}, {kBlank, 8, 8}, {'T', 9, 8}}, {kZ}};
    const std::string movePayload = protocol::EncodeMove(move);
    EXPECT_EQ(movePayload, "\x03" "K\x08\x07" " \x08\x08" "T\x08\x09" "\xAF"s); // row before column
    EXPECT_EQ(protocol::DecodeMove(movePayload), move);
    ExpectNothingWhenOneByteShort(movePayload, protocol::DecodeMove);
    const protocol::MoveMessage plain{{{'A', 1, 15}}, {}};
    ExpectNothingWhenOneByteShort(protocol::EncodeMove(plain), protocol::DecodeMove);

    const std::vector<Letter> rack{'A', kBlank, 'B'};
    const std::string exchange = protocol::EncodeExchange(rack);
    EXPECT_EQ(exchange, "\x03" "A B");
    EXPECT_EQ(protocol::DecodeExchange(exchange), rack);
    ExpectNothingWhenOneByteShort(exchange, protocol::DecodeExchange);

    const protocol::Tile committed{kZForm, 15, 1};
    const std::string tile = protocol::EncodeCommittedTile(committed);
    EXPECT_EQ(tile, "\xBF\x0F\x01");
    EXPECT_EQ(protocol::DecodeCommittedTile(tile), committed);
    ExpectNothingWhenOneByteShort(tile, protocol::DecodeCommittedTile);

    EXPECT_EQ(protocol::DecodeDeal(protocol::EncodeDeal(kBlank)), kBlank);
    ExpectNothingWhenOneByteShort(protocol::EncodeDeal('E'), protocol::DecodeDeal);

    for (const int score : {0, 7, 123, 1000000})
        EXPECT_EQ(protocol::DecodeScore(protocol::EncodeScore(score)), score);
    ExpectNothingWhenOneByteShort(protocol::EncodeScore(7), protocol::DecodeScore);

    const std::vector<std::string> words{"KOT", "OKO"};
    EXPECT_EQ(protocol::EncodeWordList(words), "\nKOT\nOKO");
    EXPECT_EQ(protocol::DecodeWordList(protocol::EncodeWordList(words)), words);
    EXPECT_TRUE(protocol::DecodeWordList("").empty());

    EXPECT_EQ(protocol::DecodeText("\xA3ucja"), "\xA3ucja");
}

TEST(Kodek, ValuesOutOfRangeDecodeToNothing)
{
    const std::string cases[] = {
        "\x00"s,                         // no tiles
        "\x08" + std::string(24, 'A'),   // more tiles than a rack holds
        "\x01" "A\x00\x08"s,             // row 0
        "\x01" "A\x08\x10",              // column 16
        "\x01" "Q\x08\x08",              // a letter the game does not have
        "\x01" "a\x08\x08",              // a blank form is no tile of a rack
        "\x01" " \x08\x08" "Q",          // a blank standing for no letter of the game
        "\x01" " \x08\x08" "AB",         // two letters for one blank
    };
    for (const std::string& payload : cases)
        EXPECT_FALSE(protocol::DecodeMove(payload).has_value()) << testing::PrintToString(payload);

    EXPECT_FALSE(protocol::DecodeExchange("\x00"s).has_value());
    EXPECT_FALSE(protocol::DecodeExchange("\x02" "ABC").has_value());
    EXPECT_FALSE(protocol::DecodeCommittedTile("Q\x08\x08").has_value());
    EXPECT_FALSE(protocol::DecodeCommittedTile("A\x00\x08"s).has_value());
    EXPECT_FALSE(protocol::DecodeDeal("a").has_value());
    for (const char* score : {"", "-", "12a", " 5", "99999999999"})
        EXPECT_FALSE(protocol::DecodeScore(score).has_value()) << score;
}

// "R": the running seat's digit, then each seat's milliseconds, below zero under the penalty rule.
TEST(Kodek, TheClocksRoundTripAndAnythingElseDecodesToNothing)
{
    using namespace std::chrono_literals;
    const protocol::ClocksMessage clocks{2, {0ms, 1200000ms, 61250ms, -3000ms, 0ms}};
    const std::string payload = protocol::EncodeClocks(clocks);
    EXPECT_EQ(payload, "2 1200000 61250 -3000 0");
    EXPECT_EQ(protocol::DecodeClocks(payload), clocks);
    ExpectNothingWhenOneByteShort(payload, protocol::DecodeClocks);
    for (const char* bad : {"", "5 0 0 0 0", "0 0 0 0", "0 0 0 0 0 0", "0 0 0 0 0 ", "0  0 0 0 0", "0 0 0 0 x", "00 0 0 0"})
        EXPECT_FALSE(protocol::DecodeClocks(bad).has_value()) << bad;
}
