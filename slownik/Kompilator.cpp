#include "slownik/Kompilator.h"

#include "slownik/Budowniczy.h"
#include "slownik/FormatPliku.h"
#include "slownik/ListaSlow.h"
#include "slownik/SumaKontrolna.h"

#include <algorithm>

namespace {

// A prefix of some word, written backwards, and the word graph's node after the prefix.
struct OdwroconyPrefiks {
    Slowo reversed;
    Wezel node;
};

std::uint64_t SourceChecksum(std::string_view text)
{
    SumaKontrolna sum;
    sum.Add(text);
    return sum.Value();
}

} // namespace

// The GADDAG's paths that start with letters are the word's prefixes read backwards; after
// the separator the rest of the word follows, which is just what the word graph's node for
// that prefix reads on. So the GADDAG is built over the prefixes alone, one per node that the
// word graph's builder left behind, each ending in a separator arc to that node. Built in
// their own sorted order, they make the GADDAG minimal too.
std::vector<std::uint32_t> CompileWordList(std::string_view text)
{
    const ListaSlow list(text);
    Budowniczy builder;

    std::vector<OdwroconyPrefiks> prefixes;
    prefixes.reserve(list.Words().size() * 2);
    builder.SetListener([&prefixes](const Slowo& prefix, Wezel node) {
        prefixes.push_back({prefix.Reversed(), node});
    });
    for (const Slowo& word : list.Words())
        builder.Add(word, {});
    Naglowek header{};
    header.wordGraphRoot = builder.Finish();
    header.wordGraphNodes = static_cast<std::uint32_t>(builder.Nodes().size());
    header.wordGraphArcs = static_cast<std::uint32_t>(builder.Arcs().size());
    builder.SetListener(nullptr);

    std::sort(prefixes.begin(), prefixes.end(),
              [](const OdwroconyPrefiks& a, const OdwroconyPrefiks& b) { return a.reversed < b.reversed; });
    for (const auto& [reversed, node] : prefixes)
        builder.Add(reversed, {(builder.Nodes()[node].arcsAndFlags & kEndOfWord) != 0, node});
    header.gaddagRoot = builder.Finish();

    header.wordCount = static_cast<std::uint32_t>(list.Words().size());
    header.sourceChecksum = SourceChecksum(text);
    return AssembleFile(header, builder.Nodes(), builder.Arcs());
}
