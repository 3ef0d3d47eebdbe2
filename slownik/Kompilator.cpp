#include "slownik/Kompilator.h"

#include "slownik/BladSlownika.h"
#include "slownik/SumaKontrolna.h"

#include <algorithm>

Kompilator::Kompilator(std::string_view text) : list(text)
{
    SumaKontrolna source;
    source.Add(text);
    header.sourceChecksum = source.Value();
    header.wordCount = static_cast<std::uint32_t>(list.Words().size());
}

// Each node that the builder leaves behind stands for one prefix of the list's words; those
// prefixes are kept for the GADDAG.
void Kompilator::BuildWordGraph()
{
    prefixes.reserve(list.Words().size() * 2);
    builder.Reserve(list.Words().size());
    builder.SetListener([this](const Slowo& word, int length, Wezel node) {
        prefixes.push_back({word.ReversedPrefix(length), node});
    });
    for (const Slowo& word : list.Words())
        builder.Add(word, {});
    header.wordGraphRoot = builder.Finish();
    header.wordGraphNodes = static_cast<std::uint32_t>(builder.Nodes().size());
    header.wordGraphArcs = static_cast<std::uint32_t>(builder.Arcs().size());
    builder.SetListener(nullptr);
}

// The GADDAG's paths that start with letters are the words' prefixes read backwards; after
// the separator the rest of a word follows, which is what the word graph reads on from its
// node for that prefix. So the GADDAG is built over the reversed prefixes alone, each ending
// in a separator arc to that node; built in their sorted order, it is minimal too.
void Kompilator::BuildGaddag()
{
    std::ranges::sort(prefixes, {}, &OdwroconyPrefiks::reversed);
    for (const auto& [reversed, node] : prefixes)
        builder.Add(reversed, {(builder.Nodes()[node].arcsAndFlags & kEndOfWord) != 0, node});
    header.gaddagRoot = builder.Finish();
    prefixes = {};
}

std::vector<std::uint32_t> Kompilator::File() const
{
    Naglowek laidOut = header;
    const std::vector<RekordWezla> records = RecordsOf(laidOut, builder.Nodes(), builder.Arcs());
    return AssembleFile(laidOut, records);
}

std::vector<std::uint32_t> CompileWordList(std::string_view text, const std::filesystem::path& file)
{
    Kompilator compiler(text);
    if (!compiler.Problem().empty())
        throw BladSlownika(file, compiler.Problem());
    compiler.BuildWordGraph();
    compiler.BuildGaddag();
    return compiler.File();
}
