#include "Listy.h"

#include "slownik/IndeksLiter.h"
#include "slownik/ListaSlow.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

std::vector<std::string> CapitalsOf(const ListaSlow& list)
{
    std::vector<std::string> words;
    for (const Slowo& word : list.Words()) {
        std::string capitals;
        for (int at = 0; at < word.Length(); ++at)
            capitals.push_back(static_cast<char>(CapitalAt(word[at])));
        words.push_back(capitals);
    }
    return words;
}

struct Line {
    const char* text;
    bool kept;
};

} // namespace

TEST(ListaSlow, KeepsALineOnlyWhenItIsAPlayableForm)
{
    const Line lines[] = {
        {"kot", true},
        {"źdźbło", true},
        {"Kot", false},                // a capital: a proper name
        {"kOT", false},
        {"bhp", false},                // no vowel: an abbreviation
        {"brr", true},                 // no vowel, but an interjection
        {"hm", true},
        {"ćśś", true},
        {"ab", true},                  // two letters
        {"a", false},
        {"nieprzyjacielski", false},   // sixteen letters
        {"niezjawiającymi", true},     // fifteen
        {"quiz", false},               // q, v, x are no letters of the game
        {"e-mail", false},
        {"café", false},
        {"ko t", false},
        {"  kot\t", true},             // blanks around a word do not count
        {"", false},
    };
    for (const Line& line : lines)
        EXPECT_EQ(ListaSlow(line.text).Words().size(), line.kept ? 1U : 0U) << line.text;
}

TEST(ListaSlow, FixtureGivesEachFormOnceAndLeavesOutTheRest)
{
    std::vector<std::string> words = CapitalsOf(ListaSlow(ReadFile(FixturePath())));
    EXPECT_TRUE(std::ranges::is_sorted(ListaSlow(ReadFile(FixturePath())).Words()));
    std::ranges::sort(words);
    EXPECT_EQ(words, FixtureCapitals());
}

// In Windows-1250, "ćśś" is E6 9C 9C, which is also valid UTF-8 (a CJK character): the
// encoding is told by the whole text, not line by line.
TEST(ListaSlow, Windows1250TextGivesTheSameForms)
{
    const std::string text = ReadFile(FixturePath()) + "ćśś\n";
    EXPECT_EQ(CapitalsOf(ListaSlow(Windows1250(text))), CapitalsOf(ListaSlow(text)));
}

TEST(ListaSlow, ByteOrderMarkAndWindowsLineEnds)
{
    EXPECT_EQ(CapitalsOf(ListaSlow("\xEF\xBB\xBFkot\r\nkota\r\n")), (std::vector<std::string>{"KOT", "KOTA"}));
}
