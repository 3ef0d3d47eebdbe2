#include "slownik/ListaSlow.h"

#include "model/Litery.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace {

constexpr int kMinLength = 2;

// The game's letters in lower case, in the order of Alphabet(), for UTF-8 lists; lists in
// Windows-1250 use the blank forms of Alphabet(), which are those letters' bytes there.
constexpr std::u32string_view kLowerCase = U"aąbcćdeęfghijklłmnńoóprsśtuwyzźż";
constexpr char32_t kCodePointsBelow = 0x180; // ż, the highest, is U+017C
static_assert(kLowerCase.size() == kAlphabetSize);

// Forms without a vowel that are words all the same: sounds and hesitations. The list's
// other forms without a vowel are abbreviations (bhp, cm, kg), not words.
constexpr std::array<std::string_view, 29> kInterjections{
    "brr", "bzz", "bzzz", "chrr", "ćśś", "ćśśś", "drr", "fff", "frr", "frrr", "grr", "hm", "hmm", "hmmm",
    "mhm", "mmm", "mrr", "pff", "phm", "prr", "pss", "psss", "psst", "pst", "trr", "trrr", "tss", "tsss", "wrr",
};
constexpr std::string_view kVowels = "aąeęioóuy";

int IndexOfCodePoint(char32_t codePoint)
{
    static const std::array<std::int8_t, kCodePointsBelow> table = [] {
        std::array<std::int8_t, kCodePointsBelow> result;
        result.fill(-1);
        for (std::size_t index = 0; index < kLowerCase.size(); ++index)
            result[kLowerCase[index]] = static_cast<std::int8_t>(index);
        return result;
    }();
    return codePoint < kCodePointsBelow ? table[codePoint] : -1;
}

int IndexOfWindows1250(unsigned char byte)
{
    static const std::array<std::int8_t, 256> table = [] {
        std::array<std::int8_t, 256> result;
        result.fill(-1);
        for (std::size_t index = 0; index < Alphabet().size(); ++index)
            result[Alphabet()[index].blankForm] = static_cast<std::int8_t>(index);
        return result;
    }();
    return table[byte];
}

bool IsUtf8(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2
                                   : lead >= 0xE0 && lead <= 0xEF               ? 3
                                   : lead >= 0xF0 && lead <= 0xF4               ? 4
                                                                                : 0;
        if (length == 0 || text.size() - at < length)
            return false;
        for (std::size_t next = at + 1; next < at + length; ++next)
            if ((static_cast<unsigned char>(text[next]) & 0xC0) != 0x80)
                return false;
        at += length;
    }
    return true;
}

// The index of the lower-case letter at `at`, which moves past it; -1 for anything else.
// Every lower-case letter of the game takes one or two bytes in UTF-8.
int NextLetter(std::string_view line, std::size_t& at, bool utf8)
{
    const auto lead = static_cast<unsigned char>(line[at++]);
    if (!utf8)
        return IndexOfWindows1250(lead);
    if (lead < 0x80)
        return IndexOfCodePoint(lead);
    if ((lead & 0xE0) != 0xC0 || at == line.size())
        return -1;
    const auto next = static_cast<unsigned char>(line[at++]);
    return IndexOfCodePoint(static_cast<char32_t>((lead & 0x1F) << 6 | (next & 0x3F)));
}

// The line's letters, or nothing when it holds anything but the game's lower-case letters or
// more of them than a word can have.
std::optional<Slowo> LettersOf(std::string_view line, bool utf8)
{
    Slowo word;
    for (std::size_t at = 0; at < line.size();) {
        const int letter = NextLetter(line, at, utf8);
        if (letter < 0 || word.IsFull())
            return std::nullopt;
        word.Append(letter);
    }
    return word;
}

Slowo Utf8Letters(std::string_view text) { return LettersOf(text, true).value(); }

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

std::optional<Slowo> PlayableForm(std::string_view line, bool utf8)
{
    constexpr std::string_view kBlanks = " \t\r";
    line.remove_prefix(std::min(line.find_first_not_of(kBlanks), line.size()));
    line.remove_suffix(line.size() - (line.find_last_not_of(kBlanks) + 1));
    std::optional<Slowo> word = LettersOf(line, utf8);
    if (word && (word->Length() < kMinLength || !(HasVowel(*word) || IsInterjection(*word))))
        return std::nullopt;
    return word;
}

} // namespace

ListaSlow::ListaSlow(std::string_view text)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    const bool utf8 = IsUtf8(text);
    if (utf8 && text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    // Room for the forms at once (the Polish list has 18 bytes of text for each form it
    // keeps); room never used costs no memory.
    constexpr std::size_t kBytesOfTextPerForm = 16;
    words.reserve(text.size() / kBytesOfTextPerForm);
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        if (std::optional<Slowo> word = PlayableForm(text.substr(0, end), utf8))
            words.push_back(*word);
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
}
