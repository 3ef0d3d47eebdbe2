#include "Listy.h"

#include "slownik/IndeksLiter.h"
#include "slownik/ListaSlow.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringEncoder>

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

std::string Iso88592(std::string_view utf8)
{
    QStringEncoder encoder("ISO-8859-2");
    return QByteArray(encoder.encode(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())))).toStdString();
}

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

// ISO-8859-2 puts ą, ś, ź and their capitals on other bytes than Windows-1250: read as
// Windows-1250, every form with one of them would be lost without a word.
TEST(ListaSlow, Iso88592TextIsToldFromWindows1250AndGivesTheSameForms)
{
    const std::string text = ReadFile(FixturePath()) + "ćśś\nŹdźbło\nŚląsk\nĄb\n";
    ASSERT_NE(Iso88592(text), Windows1250(text));
    const ListaSlow iso(Iso88592(text));
    EXPECT_EQ(iso.Problem(), "");
    EXPECT_EQ(CapitalsOf(iso), CapitalsOf(ListaSlow(text)));
    const ListaSlow windows(Windows1250(text));
    EXPECT_EQ(CapitalsOf(windows), CapitalsOf(ListaSlow(text)));
}

// A byte that is no UTF-8 makes its line one-byte text, Windows-1250 here: "kot" and B9 is
// "kotą"; next to UTF-8 letters it makes a line of no word, which the others outnumber.
TEST(ListaSlow, OneBadByteInAUtf8ListTurnsOnlyItsLine)
{
    const std::string text = ReadFile(FixturePath());
    const ListaSlow list(text + "kot\xB9\nźdźbło\xB9\n");
    EXPECT_EQ(list.Problem(), "");
    std::vector<std::string> expected = CapitalsOf(ListaSlow(text));
    expected.push_back(Capitals("kotą"));
    std::ranges::sort(expected);
    std::vector<std::string> read = CapitalsOf(list);
    std::ranges::sort(read);
    EXPECT_EQ(read, expected);
}

TEST(ListaSlow, TextThatIsNoWordListSaysWhyNamingItsFirstBadLine)
{
    const struct {
        std::string text;
        std::string problem;
    } cases[] = {
        {"kot\nkota\n", ""},
        {std::string("kot\nkota\nk\0t\n", 13), "w wierszu 3 jest bajt zerowy, więc to nie jest plik tekstowy"},
        {"kot\n\n  \n1 2\n#!\nkota\n", ""}, // blank lines do not count: half of four
        {"kot\n\n  \n1 2\n#!\nkota\ne-mail\n",
         "tylko 2 z 5 wierszy to słowa z liter gry (pierwszy inny: wiersz 4); lista ma mieć jedno słowo w wierszu, "
         "w UTF-8, Windows-1250 albo ISO-8859-2"},
        {"\x89PNG\r\n\x1A\n", "tylko 0 z 2 wierszy to słowa z liter gry (pierwszy inny: wiersz 1); lista ma mieć "
                                  "jedno słowo w wierszu, w UTF-8, Windows-1250 albo ISO-8859-2"},
    };
    for (const auto& [text, problem] : cases)
        EXPECT_EQ(ListaSlow(text).Problem(), problem) << text;
}
