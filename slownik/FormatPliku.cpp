/*
 * Lays finished automata out as the records of a compiled list, and checks such a file when it is
 * read back. Writing goes through RecordsOf, which turns builder handles into places in the file,
 * then AssembleFile, which adds the header and checksums. Reading starts with HeaderProblem; the
 * later steps use the header's counts as they stand, so its result must be empty first.
 * WordGraphPart and GaddagPart give both directions the same division into parts.
 */
#include "slownik/FormatPliku.h"

#include "slownik/SumaKontrolna.h"

#include <algorithm>
#include <bit>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "the file's numbers are read in place");

namespace {

constexpr std::size_t kHeaderSize = sizeof(Naglowek);
constexpr std::size_t kChecksummedHeader = offsetof(Naglowek, headerChecksum);

std::uint64_t HeaderChecksum(const Naglowek& header)
{
    // The first 64 bytes of the header, as 16 words.
    std::array<std::uint32_t, kChecksummedHeader / 4> words;
    std::memcpy(words.data(), &header, kChecksummedHeader);
    SumaKontrolna sum;
    sum.Add(words);
    return sum.Value();
}

std::uint64_t FileSize(const Naglowek& header)
{
    // Counted in 64 bits, so that a huge arcCount cannot wrap. The 2 stands for the roots: 10 arcs
    // make 72 + 12 * 8 = 168 bytes.
    return kHeaderSize + (std::uint64_t{header.arcCount} + 2) * sizeof(RekordWezla);
}

std::string Count(std::uint64_t number) { return std::to_string(number); }

// The records of one graph, [first, end). Each one's arcs are records below arcsBelow; where
// a separator leads, that node's arcs are records below separatorsBelow (0: the part has none).
struct Czesc {
    const char* name;
    std::uint32_t first, end;
    std::uint32_t arcsBelow;
    std::uint32_t separatorsBelow;
    std::uint64_t checksum;
};

std::span<const RekordWezla> RecordsOfPart(const Czesc& part, const RekordWezla* records)
{
    return {records + part.first, part.end - part.first};
}

std::uint64_t ChecksumOf(std::span<const RekordWezla> records)
{
    SumaKontrolna sum;
    sum.Add({reinterpret_cast<const std::uint32_t*>(records.data()), records.size() * 2});
    return sum.Value();
}

bool ArcsBelow(const RekordWezla& record, std::uint32_t end)
{
    const std::uint32_t first = record.arcsAndFlags & kFirstArc;
    // Subtracting only after the first test avoids wrapping. With end 10, a first arc at 8 allows
    // 2 arcs but not 3, and one at 10 allows a node without arcs.
    return first <= end && end - first >= ArcCountOf(record);
}

// What is wrong with a record of the part; nullptr when nothing is.
const char* RecordProblem(const Czesc& part, const RekordWezla* records, const RekordWezla& record)
{
    // Comes first, because the separator's record is read below through these same arcs.
    if (!ArcsBelow(record, part.arcsBelow))
        return "prowadzi poza graf";
    if ((record.arcsAndFlags & kSeparatorArc) == 0)
        return nullptr;
    if (part.separatorsBelow == 0)
        return "łuk separatora w grafie słów";
    // The separator is the last arc: with 3 letters and the first arc at 20, its record is at 23.
    const RekordWezla& separated = records[(record.arcsAndFlags & kFirstArc) + ArcCountOf(record) - 1];
    if ((separated.arcsAndFlags & kSeparatorArc) != 0 || !ArcsBelow(separated, part.separatorsBelow))
        return "łuk separatora prowadzi poza graf słów";
    return nullptr;
}

// Every arc leads to records of its graph, so that no walk can leave the file.
std::string StructureProblem(const Czesc& part, const RekordWezla* records)
{
    for (std::uint32_t place = part.first; place < part.end; ++place)
        if (const char* problem = RecordProblem(part, records, records[place]))
            return std::string(part.name) + ", rekord " + Count(place) + ": " + problem;
    return {};
}

std::string PartProblem(const Czesc& part, const RekordWezla* records)
{
    // A matching checksum shows only that the bytes are those once summed, so the arcs' bounds are
    // still checked after it.
    if (ChecksumOf(RecordsOfPart(part, records)) != part.checksum)
        return std::string(part.name) + " uszkodzony: suma kontrolna się nie zgadza";
    return StructureProblem(part, records);
}

Czesc WordGraphPart(const Naglowek& header)
{
    const std::uint32_t end = WordGraphRecords(header);
    return {"graf słów", 0, end, end, 0, header.wordGraphChecksum};
}

Czesc GaddagPart(const Naglowek& header)
{
    const std::uint32_t end = RecordCount(header);
    // Arcs may lie anywhere below the file's end, since the record a separator leads to has its
    // arcs in the word graph's part.
    return {"GADDAG", WordGraphRecords(header), end, end, WordGraphRecords(header), header.gaddagChecksum};
}

// Gives each node of one graph the place of its first arc, from `first` on, in the order a walk
// from the root meets the nodes, level by level: the levels near the root, which every walk
// reads, lie together, on few pages of memory. `inGraph` tells the graph's nodes (a separator
// leads out of the GADDAG).
template <class InGraph>
void PlaceArcs(std::span<const RekordWezla> nodes, std::span<const std::uint32_t> arcs, Wezel root,
               std::uint32_t first, InGraph inGraph, std::vector<std::uint32_t>& places)
{
    // A node reached by several arcs must get its places once; placed again, it would take up room
    // counted for other nodes.
    std::vector<bool> met(nodes.size());
    std::vector<Wezel> queue{root};
    met[root] = true;
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const RekordWezla& node = nodes[queue[next]];
        places[queue[next]] = first;
        first += ArcCountOf(node);
        const std::uint32_t firstArc = node.arcsAndFlags & kFirstArc;
        for (std::uint32_t arc = 0; arc < ArcCountOf(node); ++arc) {
            const Wezel target = arcs[firstArc + arc];
            if (inGraph(target) && !met[target]) {
                met[target] = true;
                queue.push_back(target);
            }
        }
    }
}

} // namespace

// The header must come in with the word graph's node and arc counts, and with both roots as
// builder handles. The roots leave as places, so a second call on the same header would misread
// them.
std::vector<RekordWezla> RecordsOf(Naglowek& header, std::span<const RekordWezla> nodes,
                                   std::span<const std::uint32_t> arcs)
{
    header.nodeCount = static_cast<std::uint32_t>(nodes.size());
    header.arcCount = static_cast<std::uint32_t>(arcs.size());
    std::vector<std::uint32_t> places(nodes.size(), kNoNode); // a node no walk meets keeps no arcs
    PlaceArcs(nodes, arcs, header.wordGraphRoot, 1, [](Wezel) { return true; }, places);
    const std::uint32_t wordGraphNodes = header.wordGraphNodes;
    PlaceArcs(nodes, arcs, header.gaddagRoot, WordGraphRecords(header) + 1,
              [wordGraphNodes](Wezel node) { return node >= wordGraphNodes; }, places);
    const auto recordOf = [nodes, &places](Wezel node) {
        return RekordWezla{nodes[node].letters, (nodes[node].arcsAndFlags & ~kFirstArc) | places[node]};
    };
    std::vector<RekordWezla> records(RecordCount(header));
    // The loop below writes one record for each arc, so the roots are written here.
    records[0] = recordOf(header.wordGraphRoot);
    records[WordGraphRecords(header)] = recordOf(header.gaddagRoot);
    for (Wezel node = 0; node < header.nodeCount; ++node) {
        if (places[node] == kNoNode)
            continue;
        const std::uint32_t firstArc = nodes[node].arcsAndFlags & kFirstArc;
        // A node that several arcs lead to has its record copied for each of them, and the copies
        // all point to the same arcs.
        for (std::uint32_t arc = 0; arc < ArcCountOf(nodes[node]); ++arc)
            records[places[node] + arc] = recordOf(arcs[firstArc + arc]);
    }
    // Replaced only now, as the steps above look the roots up by their old handles.
    header.wordGraphRoot = 0;
    header.gaddagRoot = WordGraphRecords(header);
    return records;
}

std::vector<std::uint32_t> AssembleFile(Naglowek header, std::span<const RekordWezla> records)
{
    header.magic = kMagic;
    header.version = kFormatVersion;
    // Sized from arcCount, so the records passed in must number RecordCount(header).
    std::vector<std::uint32_t> file(FileSize(header) / 4);
    header.wordGraphChecksum = ChecksumOf(RecordsOfPart(WordGraphPart(header), records.data()));
    header.gaddagChecksum = ChecksumOf(RecordsOfPart(GaddagPart(header), records.data()));
    // Summed last, because it covers the magic, the version and both part checksums.
    header.headerChecksum = HeaderChecksum(header);
    auto* bytes = reinterpret_cast<std::byte*>(file.data());
    std::memcpy(bytes, &header, kHeaderSize);
    std::ranges::copy(std::as_bytes(records), bytes + kHeaderSize);
    return file;
}

bool LooksCompiled(std::span<const std::byte> file)
{
    // PLY alone passes, so a list cut to three bytes still counts as compiled; an empty file does
    // not.
    const std::size_t compared = std::min(file.size(), kMagic.size());
    return compared > 0 && std::memcmp(file.data(), kMagic.data(), compared) == 0;
}

std::string HeaderProblem(std::span<const std::byte> file)
{
    if (file.size() < kHeaderSize)
        return "plik jest obcięty: ma " + Count(file.size()) + " B, sam nagłówek ma " + Count(kHeaderSize) + " B";
    const Naglowek header = HeaderOf(file);
    if (header.magic != kMagic)
        return "to nie jest skompilowana lista słów";
    // Tested before the checksum, so that a file of another version is reported as just that.
    if (header.version != kFormatVersion)
        return "format w wersji " + Count(header.version) + ", a ten program czyta wersję " + Count(kFormatVersion);
    if (header.headerChecksum != HeaderChecksum(header))
        return "nagłówek uszkodzony: suma kontrolna się nie zgadza";
    if (file.size() < FileSize(header))
        return "plik jest obcięty: ma " + Count(file.size()) + " B, a powinien mieć " + Count(FileSize(header)) + " B";
    if (file.size() > FileSize(header))
        return "plik ma " + Count(file.size()) + " B, o " + Count(file.size() - FileSize(header)) +
               " B za dużo";
    // The order matters: wordGraphArcs is held to arcCount, and arcCount to the 30-bit limit,
    // before WordGraphRecords and RecordCount add to them, so neither sum wraps. Each root must
    // then lie in its own part.
    if (header.wordGraphNodes > header.nodeCount || header.wordGraphArcs > header.arcCount ||
        header.arcCount > kFirstArc - 2 || header.wordGraphRoot >= WordGraphRecords(header) ||
        header.gaddagRoot < WordGraphRecords(header) || header.gaddagRoot >= RecordCount(header))
        return "nagłówek niespójny: liczby węzłów, łuków lub korzenie nie pasują do siebie";
    return {};
}

Naglowek HeaderOf(std::span<const std::byte> file)
{
    Naglowek header;
    std::memcpy(&header, file.data(), kHeaderSize);
    return header;
}

const RekordWezla* RecordsIn(std::span<const std::byte> file)
{
    // The records are read in place, so the pointer lasts only as long as the file's bytes.
    return reinterpret_cast<const RekordWezla*>(file.data() + kHeaderSize);
}

std::string WordGraphProblem(const Naglowek& header, const RekordWezla* records)
{
    return PartProblem(WordGraphPart(header), records);
}

std::string GaddagProblem(const Naglowek& header, const RekordWezla* records)
{
    // Goes through the GADDAG's part only; the word graph's records are left to WordGraphProblem.
    return PartProblem(GaddagPart(header), records);
}

std::span<const std::byte> WordGraphBytes(const Naglowek& header, const RekordWezla* records)
{
    return std::as_bytes(RecordsOfPart(WordGraphPart(header), records));
}

std::span<const std::byte> GaddagBytes(const Naglowek& header, const RekordWezla* records)
{
    // A view that starts at the record of the GADDAG's root, not a copy.
    return std::as_bytes(RecordsOfPart(GaddagPart(header), records));
}
