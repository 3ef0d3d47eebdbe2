/*
 * Feeds chunks of bytes to DzielnikRamek::Split and checks which whole messages come out, wherever
 * the chunks happen to be cut. A message ends at the bytes AC AB AA, which are stripped; an
 * unfinished one waits inside the splitter for the next call, so one splitter has to serve one
 * stream.
 */
#include "net/DzielnikRamek.h"
#include "protokol/Protokol.h"

#include <gtest/gtest.h>

using namespace std::string_literals;
using Messages = std::vector<std::string>;

TEST(DzielnikRamek, SeveralFramesInOneChunkComeOutInOrder)
{
    DzielnikRamek splitter;
    const std::string chunk = protocol::Frame('U', '0', " ") + protocol::Frame('*', '0', " ");
    EXPECT_EQ(splitter.Split(chunk), (Messages{"U0 ", "*0 "}));
    EXPECT_EQ(splitter.PendingBytes(), 0u);
}

TEST(DzielnikRamek, AFrameCutAtEveryBytePositionComesOutOnceAndWhole)
{
    const std::string frame = protocol::Frame('K', '2', "\nKOT\nOKO");
    // The cuts at 0 and at frame.size() give one of the two calls an empty chunk, which must
    // neither produce a message nor lose one.
    for (std::size_t cut = 0; cut <= frame.size(); ++cut) {
        DzielnikRamek splitter;
        Messages messages = splitter.Split(frame.substr(0, cut));
        const Messages rest = splitter.Split(frame.substr(cut));
        messages.insert(messages.end(), rest.begin(), rest.end());
        EXPECT_EQ(messages, (Messages{"K2\nKOT\nOKO"})) << "cut at " << cut;
    }
}

TEST(DzielnikRamek, ZeroByteAfterASeatingReplyDoesNotSpoilTheNextFrame)
{
    DzielnikRamek splitter;
    EXPECT_EQ(splitter.Split(protocol::SeatReply(2)), (Messages{"m"}));
    EXPECT_EQ(splitter.Split(protocol::Frame('0', '1', "Jasio")), (Messages{"01Jasio"}));
    // A lone zero byte between terminators is no message at all.
    EXPECT_EQ(splitter.Split("\0\xAC\xAB\xAA"s), Messages{});
}

TEST(DzielnikRamek, BrokenTerminatorsLoseTheirBytesButKeepTheBreakingByte)
{
    // In the first case b breaks the terminator begun by AC: AC is lost, b stays, and the message
    // is 1ab. A second AC drops the first and begins the terminator anew. AB and AA with no AC
    // before them are plain bytes. The literals are split before b because b is a hex digit and
    // would be read as part of the \x escape.
    const std::vector<std::pair<std::string, Messages>> cases = {
        {"1a\xAC" "b\xAC\xAB\xAA"s, {"1ab"}},
        {"1a\xAC\xAB" "b\xAC\xAB\xAA"s, {"1ab"}},
        {"1a\xAC\xAC\xAB\xAA"s, {"1a"}},
        {"1a\xAB\xAA" "b\xAC\xAB\xAA"s, {"1a\xAB\xAA" "b"}},
        {"1a\xAC\xAB\xAA" "b\xAC\xAB\xAA"s, {"1a", "b"}},
    };
    for (const auto& [chunk, expected] : cases) {
        DzielnikRamek splitter;
        EXPECT_EQ(splitter.Split(chunk), expected);
    }
}

TEST(DzielnikRamek, AStreamThatNeverEndsAMessageStaysBounded)
{
    DzielnikRamek splitter;
    const std::string junk(1000, 'z');
    // Sends 100,000 bytes without a terminator and checks the bound after each chunk, not just at
    // the end.
    for (int i = 0; i < 100; ++i) {
        EXPECT_TRUE(splitter.Split(junk).empty());
        EXPECT_LE(splitter.PendingBytes(), DzielnikRamek::kMaxMessage);
    }
    // The overlong message is thrown away whole; the stream recovers at the next frame.
    EXPECT_EQ(splitter.Split(protocol::Frame('G', '2', " ")), Messages{});
    EXPECT_EQ(splitter.Split(protocol::Frame('G', '2', " ")), (Messages{"G2 "}));
}
