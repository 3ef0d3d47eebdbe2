#include "slownik/ListaSlow.h"

#include "model/Litery.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

constexpr int kMinLength = 2;

// A character as the tables below give it: a letter's index 0..31, plus kCapital for its
// capital; kNone for any other character.
constexpr int kCapital = kAlphabetSize;
constexpr std::int8_t kNone = -1;
using Tabela = std::array<std::int8_t, 256>;

// The game's letters in the order of Alphabet(), for UTF-8 lines.
constexpr std::u32string_view kLowerCase = U"aąbcćdeęfghijklłmnńoóprsśtuwyzźż";
constexpr std::u32string_view kCapitals = U"AĄBCĆDEĘFGHIJKLŁMNŃOÓPRSŚTUWYZŹŻ";
constexpr char32_t kCodePointsBelow = 0x180; // ż, the highest, is U+017C
static_assert(kLowerCase.size() == kAlphabetSize && kCapitals.size() == kAlphabetSize);

// The letters that ISO-8859-2 puts elsewhere than Windows-1250 (whose bytes Alphabet() holds):
// ą, ś, ź, Ą, Ś, Ź. Neither encoding has another letter of the game on the other's bytes.
struct Przeniesienie {
    unsigned char windows1250;
    unsigned char iso88592;
};
constexpr std::array<Przeniesienie, 6> kIso88592Moves{
    {{0xB9, 0xB1}, {0x9C, 0xB6}, {0x9F, 0xBC}, {0xA5, 0xA1}, {0x8C, 0xA6}, {0x8F, 0xAC}}};

// Forms without a vowel that are words all the same: sounds and hesitations. The list's
// other forms without a vowel are abbreviations (bhp, cm, kg), not words.
constexpr std::array<std::string_view, 29> kInterjections{
    "brr", "bzz", "bzzz", "chrr", "ćśś", "ćśśś", "drr", "fff", "frr", "frrr", "grr", "hm", "hmm", "hmmm",
    "mhm", "mmm", "mrr", "pff", "phm", "prr", "pss", "psss", "psst", "pst", "trr", "trrr", "tss", "tsss", "wrr",
};
constexpr std::string_view kVowels = "aąeęioóuy";

int OfCodePoint(char32_t codePoint)
{
    static const std::array<std::int8_t, kCodePointsBelow> table = [] {
        std::array<std::int8_t, kCodePointsBelow> result;
        result.fill(kNone);
        for (std::size_t index = 0; index < kAlphabetSize; ++index) {
            result[kLowerCase[index]] = static_cast<std::int8_t>(index);
            result[kCapitals[index]] = static_cast<std::int8_t>(index + kCapital);
        }
        return result;
    }();
    return codePoint < kCodePointsBelow ? table[codePoint] : kNone;
}

const Tabela& Windows1250()
{
    static const Tabela table = [] {
        Tabela result;
        result.fill(kNone);
        for (std::size_t index = 0; index < Alphabet().size(); ++index) {
            result[Alphabet()[index].blankForm] = static_cast<std::int8_t>(index);
            result[Alphabet()[index].capital] = static_cast<std::int8_t>(index + kCapital);
        }
        return result;
    }();
    return table;
}

const Tabela& Iso88592()
{
    static const Tabela table = [] {
        Tabela result = Windows1250();
        for (const Przeniesienie& moved : kIso88592Moves) {
            result[moved.iso88592] = Windows1250()[moved.windows1250];
            result[moved.windows1250] = kNone;
        }
        return result;
    }();
    return table;
}

// The next character of a line as a table value; `at` moves past it. Every letter of the game
// takes one or two bytes in UTF-8, so anything longer, and anything that is no UTF-8, is none.
int NextUtf8(std::string_view line, std::size_t& at)
{
    const auto lead = static_cast<unsigned char>(line[at++]);
    if (lead < 0x80)
        return OfCodePoint(lead);
    if (lead < 0xC2 || lead > 0xDF || at == line.size())
        return kNone;
    const auto next = static_cast<unsigned char>(line[at++]);
    if ((next & 0xC0) != 0x80)
        return kNone;
    return OfCodePoint(static_cast<char32_t>((lead & 0x1F) << 6 | (next & 0x3F)));
}

auto OneByte(const Tabela& table)
{
    return [&table](std::string_view line, std::size_t& at) { return table[static_cast<unsigned char>(line[at++])]; };
}

// A line read in one encoding.
struct Wiersz {
    Slowo word;      // its first letters, as many as a word can have
    int length = 0;  // all its letters
    bool lowerCase = true;
    bool usable = false; // the game's letters only, one or more
};

template <class Next>
Wiersz Read(std::string_view line, Next next)
{
    Wiersz read;
    for (std::size_t at = 0; at < line.size();) {
        const int value = next(line, at);
        if (value == kNone)
            return {};
        read.lowerCase = read.lowerCase && value < kCapital;
        if (!read.word.IsFull())
            read.word.Append(value % kCapital);
        ++read.length;
    }
    read.usable = read.length > 0;
    return read;
}

Wiersz ReadLine(std::string_view line, const Tabela& oneByte)
{
    const Wiersz utf8 = Read(line, NextUtf8);
    return utf8.usable ? utf8 : Read(line, OneByte(oneByte));
}

Slowo Utf8Letters(std::string_view text) { return Read(text, NextUtf8).word; }

bool HasVowel(const Slowo& word)
{
    static const std::uint32_t vowels = [] {
        const Slowo letters = Utf8Letters(kVowels);
        std::uint32_t mask = 0;
        for (int at = 0; at < letters.Length(); ++at)
            mask |= std::uint32_t{1} << letters[at];
        return mask;
    }();
    for (int at = 0; at < word.Length(); ++at)
        if (vowels >> word[at] & 1)
            return true;
    return false;
}

bool IsInterjection(const Slowo& word)
{
    static const std::vector<Slowo> interjections = [] {
        std::vector<Slowo> result;
        for (const std::string_view text : kInterjections)
            result.push_back(Utf8Letters(text));
        return result;
    }();
    return std::find(interjections.begin(), interjections.end(), word) != interjections.end();
}

bool IsPlayable(const Wiersz& line)
{
    return line.usable && line.lowerCase && line.length >= kMinLength && line.length <= Slowo::kMaxLength &&
           (HasVowel(line.word) || IsInterjection(line.word));
}

// Calls visit(line, number) for each line, less the blanks around it, numbered from 1.
template <class Visit>
void ForEachLine(std::string_view text, Visit visit)
{
    constexpr std::string_view kBlanks = " \t\r";
    for (std::size_t number = 1; !text.empty(); ++number) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        line.remove_prefix(std::min(line.find_first_not_of(kBlanks), line.size()));
        line.remove_suffix(line.size() - (line.find_last_not_of(kBlanks) + 1));
        visit(line, number);
        text.remove_prefix(std::min(end + 1, text.size()));
    }
}

// The one-byte encoding that reads more of the lines that are no UTF-8 letters as letters.
const Tabela& OneByteEncodingOf(std::string_view text)
{
    std::size_t windows1250 = 0;
    std::size_t iso88592 = 0;
    ForEachLine(text, [&](std::string_view line, std::size_t) {
        if (line.empty() || Read(line, NextUtf8).usable)
            return;
        windows1250 += Read(line, OneByte(Windows1250())).usable ? 1 : 0;
        iso88592 += Read(line, OneByte(Iso88592())).usable ? 1 : 0;
    });
    return iso88592 > windows1250 ? Iso88592() : Windows1250();
}

std::size_t LineOf(std::string_view text, std::size_t offset)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n')) + 1;
}

} // namespace

ListaSlow::ListaSlow(std::string_view text)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    if (const std::size_t zero = text.find('\0'); zero != std::string_view::npos) {
        problem = "w wierszu " + std::to_string(LineOf(text, zero)) + " jest bajt zerowy, więc to nie jest plik tekstowy";
        return;
    }
    const Tabela& oneByte = OneByteEncodingOf(text);
    // Room for the forms at once (the Polish list has 18 bytes of text for each form it
    // keeps); room never used costs no memory.
    constexpr std::size_t kBytesOfTextPerForm = 16;
    words.reserve(text.size() / kBytesOfTextPerForm);
    std::size_t lines = 0;
    std::size_t usable = 0;
    std::size_t firstBad = 0;
    ForEachLine(text, [&](std::string_view line, std::size_t number) {
        if (line.empty())
            return;
        ++lines;
        const Wiersz read = ReadLine(line, oneByte);
        if (!read.usable && firstBad == 0)
            firstBad = number;
        usable += read.usable ? 1 : 0;
        if (IsPlayable(read))
            words.push_back(read.word);
    });
    if (usable * 2 < lines)
        problem = "tylko " + std::to_string(usable) + " z " + std::to_string(lines) +
                  " wierszy to słowa z liter gry (pierwszy inny: wiersz " + std::to_string(firstBad) +
                  "); lista ma mieć jedno słowo w wierszu, w UTF-8, Windows-1250 albo ISO-8859-2";
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
}
