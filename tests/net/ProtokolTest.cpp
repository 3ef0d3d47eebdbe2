#include "protokol/Kodek.h"
#include "protokol/Protokol.h"
#include "net/Tekst.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

TEST(Protokol, GoldenFramesOfEveryCode)
{
    struct Case {
        char code;
        char digit;
        std::string payload;
        std::string bytes;
    };
    // A three-tile move whose second tile is a blank chosen as Ż: count, (letter, y, x) x 3, Ż.
    const std::string move = "\x03" "K\x08\x07" " \x08\x08" "T\x08\x09" "\xAF"s;
    const std::vector<Case> cases = {
        {'0', '2', "Ola", "02Ola\xAC\xAB\xAA"},
        {'1', '3', "hej", "13hej\xAC\xAB\xAA"},
        {'L', '0', "\xCA", "L0\xCA\xAC\xAB\xAA"},
        {'!', '0', " ", "!0 \xAC\xAB\xAA"},
        {'?', '2', " ", "?2 \xAC\xAB\xAA"},
        {'U', '0', " ", "U0 \xAC\xAB\xAA"},
        {'*', '0', " ", "*0 \xAC\xAB\xAA"},
        {'V', '0', " ", "V0 \xAC\xAB\xAA"},
        {'Y', '3', " ", "Y3 \xAC\xAB\xAA"},
        {'S', '2', move, "S2"s + move + "\xAC\xAB\xAA"},
        {'K', '2', "\nKOT\nOKO", "K2\nKOT\nOKO\xAC\xAB\xAA"},
        {'A', '4', " ", "A4 \xAC\xAB\xAA"},
        {'D', '4', " ", "D4 \xAC\xAB\xAA"},
        {'E', '0', "", "E0\xAC\xAB\xAA"},
        {'T', '0', "", "T0\xAC\xAB\xAA"},
        {'W', '0', "\xBF\x08\x08", "W0\xBF\x08\x08\xAC\xAB\xAA"},
        {'P', '1', protocol::EncodeScore(0), "P10\xAC\xAB\xAA"},
        {'P', '2', protocol::EncodeScore(123), "P2123\xAC\xAB\xAA"},
        {'Q', '0', " ", "Q0 \xAC\xAB\xAA"},
        {'F', '2', "\x02" "A ", "F2\x02" "A \xAC\xAB\xAA"},
        {'G', '2', " ", "G2 \xAC\xAB\xAA"},
        {'I', '0', "Zosia", "I0Zosia\xAC\xAB\xAA"},
        {'I', '0', "", "I0\xAC\xAB\xAA"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(protocol::Frame(c.code, c.digit, c.payload), c.bytes) << "code " << c.code;
        EXPECT_GT(protocol::MinimumLength(c.code), 0) << "code " << c.code;
        EXPECT_LE(protocol::MinimumLength(c.code), int(c.payload.size()) + protocol::kHeaderLength)
            << "code " << c.code;
    }
}

TEST(Protokol, SeatingRepliesEndWithAZeroByte)
{
    EXPECT_EQ(protocol::SeatReply(2), "m\xAC\xAB\xAA\0"s);
    EXPECT_EQ(protocol::SeatReply(3), "n\xAC\xAB\xAA\0"s);
    EXPECT_EQ(protocol::SeatReply(4), "o\xAC\xAB\xAA\0"s);
    EXPECT_EQ(protocol::RefusalGameRunning(), "rrr\xAC\xAB\xAA\0"s);
    EXPECT_EQ(protocol::RefusalServerFull(), "xxx\xAC\xAB\xAA\0"s);
    EXPECT_EQ(protocol::SeatOfReply('n'), 3);
    EXPECT_EQ(protocol::SeatOfReply('0'), 0);
}

TEST(Protokol, EmptyPayloadsAreValidWhereTheLayoutAllowsThem)
{
    EXPECT_EQ(protocol::MinimumLength('E'), 2);
    EXPECT_EQ(protocol::MinimumLength('T'), 2);
    EXPECT_EQ(protocol::MinimumLength('0'), 2); // an empty name
    EXPECT_EQ(protocol::MinimumLength('W'), 5);
    EXPECT_EQ(protocol::MinimumLength('\0'), 0);
    EXPECT_EQ(protocol::MinimumLength('J'), 0);
}

TEST(Protokol, SeatDigits)
{
    EXPECT_EQ(protocol::SeatDigit(3), '3');
    EXPECT_EQ(protocol::SeatOfDigit('0'), 0);
    EXPECT_EQ(protocol::SeatOfDigit('4'), 4);
    EXPECT_EQ(protocol::SeatOfDigit('5'), -1);
    EXPECT_EQ(protocol::SeatOfDigit('/'), -1);
}

TEST(Tekst, PolishTextRoundTripsThroughWindows1250)
{
    const QString name = QStringLiteral("Łucja Źdźbło-Żółć");
    const std::string bytes = tekst::ToWire(name, tekst::kMaxNameLength);
    EXPECT_EQ(bytes, "\xA3ucja \x8F" "d\x9F" "b\xB3o-\xAF\xF3\xB3\xE6");
    EXPECT_EQ(tekst::FromWire(bytes), name);
}

TEST(Tekst, WhatTheWireCannotCarryIsReplacedOrDropped)
{
    EXPECT_EQ(tekst::ToWire(QStringLiteral("a\u00ACb"), 100), "ab");   // ¬ could end a frame
    EXPECT_EQ(tekst::ToWire(QStringLiteral("日本"), 100), "??");
    EXPECT_EQ(tekst::ToWire(QStringLiteral("x\U0001F600y"), 100), "x?y");
    EXPECT_EQ(tekst::ToWire(QStringLiteral("abcdef"), 3), "abc");
}

TEST(Tekst, HalfACharacterAtTheEndOfOneTextDoesNotSpillIntoTheNext)
{
    EXPECT_EQ(tekst::ToWire(QString(QChar(0xD83D)), 100), ""); // the first half of an emoji, alone
    EXPECT_EQ(tekst::ToWire(QStringLiteral("b"), 100), "b");
}

TEST(Tekst, ARecordFileMarksWhatWindows1250CannotHoldWithANulByte)
{
    const std::string bytes = "\xA3ucja: \xAF\xD3\xA3W";
    EXPECT_EQ(tekst::ToUtf8(bytes), QByteArray("Łucja: ŻÓŁW"));
    EXPECT_EQ(tekst::FromUtf8(tekst::ToUtf8(bytes)), bytes);
    EXPECT_EQ(tekst::FromUtf8("x日y"), std::string("x\0y", 3));
    EXPECT_EQ(tekst::FromUtf8("a\xFF" "b"), std::string("a\0b", 3)); // no UTF-8
}
