/*
 * Keeps the table of leave values, reads and writes it as text, and adds up what a set of kept
 * tiles is worth. FromFile passes the file's bytes to FromText, which fills a table line by line
 * and gives up the whole table at the first line it cannot read. Text writes the same format back,
 * rounded to two decimals. Value sums the copies, pairs and mix for one set of counts, and OfRack
 * calls it for each subset of the rack. Tile kinds are indexes into kNames, so its order must
 * agree with the letter indexes of Stojak.
 */
#include "ruchy/Zostawki.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// The tile kinds by letter index as the table names them (UTF-8), the blank last.
constexpr std::array<std::string_view, Zostawki::kTileKinds> kNames{
    "A", "Ą", "B", "C", "Ć", "D", "E", "Ę", "F", "G", "H", "I", "J", "K", "L", "Ł", "M",
    "N", "Ń", "O", "Ó", "P", "R", "S", "Ś", "T", "U", "W", "Y", "Z", "Ź", "Ż", "?",
};
constexpr std::string_view kVowels = "AĄEĘIOÓUY";

int KindNamed(std::string_view name)
{
    const auto found = std::ranges::find(kNames, name);
    return found == kNames.end() ? -1 : static_cast<int>(found - kNames.begin());
}

// The leading space parts the value from the field before it, so callers add no separator.
std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, " %.2f", value);
    return text;
}

} // namespace

// The blank's index lies past the alphabet, so it is no vowel. Searching for a letter of several
// bytes is sound because UTF-8 never matches one character inside another.
bool Zostawki::IsVowel(int letter)
{
    return letter < kAlphabetSize && kVowels.find(kNames[static_cast<std::size_t>(letter)]) != std::string_view::npos;
}

std::optional<Zostawki> Zostawki::FromFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return FromText(text.str());
}

std::optional<Zostawki> Zostawki::FromText(std::string_view text)
{
    Zostawki table;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string keyword;
        // Blank lines and comments are skipped; a lone carriage return counts as white space, so
        // it is skipped too.
        if (!(fields >> keyword) || keyword.starts_with('#'))
            continue;
        if (keyword == "tile") {
            std::string name;
            fields >> name;
            const int kind = KindNamed(name);
            if (kind < 0)
                return std::nullopt;
            for (double& value : table.copies[static_cast<std::size_t>(kind)])
                fields >> value;
        } else if (keyword == "pair") {
            std::string name;
            std::string otherName;
            fields >> name >> otherName;
            const int kind = KindNamed(name);
            const int other = KindNamed(otherName);
            // Kinds must come in rising order, as Value reads only that half of the table. The
            // test also refuses a letter paired with itself and an unknown second name, whose -1
            // is never above `kind`.
            if (kind < 0 || other <= kind)
                return std::nullopt;
            fields >> table.Pair(kind, other);
        } else if (keyword == "mix") {
            int vowels = -1;
            int consonants = -1;
            fields >> vowels >> consonants;
            // The starting -1 also catches counts that are missing, before they could be used as
            // indexes.
            if (vowels < 0 || consonants < 0 || vowels + consonants > kRackSize)
                return std::nullopt;
            fields >> table.Mix(vowels, consonants);
        } else {
            return std::nullopt;
        }
        std::string rest;
        // Each line must hold exactly its fields: a missing or unreadable number sets fail, and
        // anything left over is read into `rest`.
        if (fields.fail() || fields >> rest)
            return std::nullopt;
    }
    return table;
}

std::string Zostawki::Text() const
{
    std::string text = "# The worth of the tiles kept on the rack, in points (tools/wartosci learns it).\n"
                       "# tile LETTER first second third-and-further copy; mix VOWELS CONSONANTS value\n";
    for (std::size_t kind = 0; kind < copies.size(); ++kind) {
        text += "tile " + std::string(kNames[kind]);
        for (const double value : copies[kind])
            text += Number(value);
        text += '\n';
    }
    for (std::size_t kind = 0; kind < pairs.size(); ++kind)
        for (std::size_t other = kind + 1; other < pairs.size(); ++other)
            if (std::abs(pairs[kind][other]) >= 0.005) // what prints as 0.00 is left out
                text += "pair " + std::string(kNames[kind]) + ' ' + std::string(kNames[other]) + Number(pairs[kind][other]) + '\n';
    // The same bound on the sum as FromText checks, so each mix line written can be read back.
    for (int vowels = 0; vowels <= kRackSize; ++vowels)
        for (int consonants = 0; vowels + consonants <= kRackSize; ++consonants)
            text += "mix " + std::to_string(vowels) + ' ' + std::to_string(consonants) +
                    Number(mix[static_cast<std::size_t>(vowels)][static_cast<std::size_t>(consonants)]) + '\n';
    return text;
}

double Zostawki::Value(const std::array<int, kTileKinds>& kept) const
{
    double value = 0;
    int vowels = 0;
    int consonants = 0;
    for (int kind = 0; kind < kTileKinds; ++kind) {
        const int count = kept[static_cast<std::size_t>(kind)];
        // Copies past the third take the third's value: four of a letter add entries 0, 1, 2 and
        // 2.
        for (int copy = 0; copy < count; ++copy)
            value += copies[static_cast<std::size_t>(kind)][static_cast<std::size_t>(std::min(copy, kCopies - 1))];
        if (kind < kAlphabetSize)
            (IsVowel(kind) ? vowels : consonants) += count;
        // A pair counts once however many copies are kept: two C and one Z add the C and Z value a
        // single time.
        if (count > 0)
            for (int other = kind + 1; other < kTileKinds; ++other)
                if (kept[static_cast<std::size_t>(other)] > 0)
                    value += pairs[static_cast<std::size_t>(kind)][static_cast<std::size_t>(other)];
    }
    // The clamps keep both indexes inside the table and their sum within kRackSize; counts that
    // fit a rack pass unchanged.
    return value + mix[static_cast<std::size_t>(std::min(vowels, kRackSize))]
                      [static_cast<std::size_t>(std::min(consonants, kRackSize - std::min(vowels, kRackSize)))];
}

std::array<double, 1 << kRackSize> Zostawki::OfRack(const Stojak& rack) const
{
    std::array<double, 1 << kRackSize> values{};
    // Each number is a set of places, bit 0 for the first: 5 (binary 101) keeps places 0 and 2.
    // Entry 0 keeps nothing and equals OfNothing; for a shorter rack the entries past AllPlaces
    // stay zero.
    for (unsigned places = 0; places <= rack.AllPlaces(); ++places) {
        std::array<int, kTileKinds> kept{};
        for (int place = 0; place < rack.Size(); ++place)
            if ((places >> place & 1) != 0)
                ++kept[static_cast<std::size_t>(Stojak::KindOf(rack.At(place)))];
        values[places] = Value(kept);
    }
    return values;
}
