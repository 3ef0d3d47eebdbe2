/*
 * Opens a word list and tells whether a word is in it. A text list is compiled first, so both
 * kinds then pass through the same checks on one block of bytes: the header, then the word graph,
 * before the two graphs are set over the shared records. Contains walks the word graph letter by
 * letter; the GADDAG is handed out only after a check of its own.
 */
#include "slownik/Slownik.h"

#include "slownik/IndeksLiter.h"
#include "slownik/Kompilator.h"

namespace {

std::string_view Text(std::span<const std::byte> bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

} // namespace

Slownik::Slownik(const std::filesystem::path& file) : file(file), mapping(std::in_place, file)
{
    std::span<const std::byte> bytes = mapping->Bytes();
    if (!LooksCompiled(bytes)) {
        compiled = CompileWordList(Text(bytes), file);
        // bytes still points into this mapping, so it must move to the compiled words before its
        // next use.
        mapping.reset();
        bytes = std::as_bytes(std::span(compiled));
    }
    if (const std::string problem = HeaderProblem(bytes); !problem.empty())
        throw BladSlownika(file, problem);
    header = HeaderOf(bytes);
    if (header.wordCount == 0)
        throw BladSlownika(file, "nie ma na niej ani jednego słowa, którym można grać");
    records = RecordsIn(bytes);
    Prefetch(WordGraphBytes(header, records));
    if (const std::string problem = WordGraphProblem(header, records); !problem.empty())
        throw BladSlownika(file, problem);
    wordGraph = Graf(records, WordGraphRecords(header), header.wordGraphRoot);
    // Its range takes in the records of both graphs, because its separator arcs lead into the word
    // graph.
    gaddag = Graf(records, RecordCount(header), header.gaddagRoot);
}

bool Slownik::Contains(std::string_view capitals) const
{
    Wezel node = wordGraph.Root();
    for (const char capital : capitals) {
        const int letter = LetterIndex(static_cast<Letter>(capital));
        if (letter < 0 || (node = wordGraph.Follow(node, letter)) == kNoNode)
            return false;
    }
    // With KOT listed, KO reaches a node too, but passes here only if it is a word itself.
    return wordGraph.IsEndOfWord(node);
}

// Reading the GADDAG's part takes longer than opening the whole list should, so only the
// programs that walk it pay for that, once. A failed check throws and is made again next time.
const Graf& Slownik::Gaddag() const
{
    std::call_once(*gaddagChecked, [this] {
        Prefetch(GaddagBytes(header, records));
        if (const std::string problem = GaddagProblem(header, records); !problem.empty())
            throw BladSlownika(file, problem);
    });
    return gaddag;
}

void Slownik::Prefetch(std::span<const std::byte> part) const
{
    if (mapping)
        mapping->Prefetch(part);
}
