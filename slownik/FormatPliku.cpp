#include "slownik/FormatPliku.h"

#include "slownik/SumaKontrolna.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <numeric>

static_assert(std::endian::native == std::endian::little, "the file's numbers are read in place");

namespace {

constexpr std::size_t kHeaderSize = sizeof(Naglowek);
constexpr std::size_t kChecksummedHeader = offsetof(Naglowek, headerChecksum);

std::uint64_t HeaderChecksum(const Naglowek& header)
{
    std::array<std::uint32_t, kChecksummedHeader / 4> words;
    std::memcpy(words.data(), &header, kChecksummedHeader);
    SumaKontrolna sum;
    sum.Add(words);
    return sum.Value();
}

std::uint64_t FileSize(const Naglowek& header)
{
    return kHeaderSize + std::uint64_t{header.nodeCount} * sizeof(RekordWezla) +
           std::uint64_t{header.arcCount} * sizeof(std::uint32_t);
}

std::string Count(std::uint64_t number) { return std::to_string(number); }

// The part of the arrays that one graph adds: nodes [firstNode, endNode), arcs [firstArc, endArc).
struct Czesc {
    const char* name;
    std::uint32_t firstNode, endNode, firstArc, endArc;
    std::uint32_t separatorsBelow; // a separator arc must lead below this node; 0: the part has none
    std::uint64_t checksum;
};

std::uint64_t ChecksumOf(Tablice arrays, std::uint32_t firstNode, std::uint32_t endNode, std::uint32_t firstArc,
                         std::uint32_t endArc)
{
    SumaKontrolna sum;
    sum.Add({reinterpret_cast<const std::uint32_t*>(arrays.nodes + firstNode),
             std::size_t{endNode - firstNode} * 2});
    sum.Add({arrays.arcs + firstArc, endArc - firstArc});
    return sum.Value();
}

std::uint32_t ArcsOf(const RekordWezla& record)
{
    return static_cast<std::uint32_t>(std::popcount(record.letters)) + ((record.arcsAndFlags & kSeparatorArc) ? 1 : 0);
}

// What is wrong with a node whose arcs should begin at `firstArc`; nullptr when nothing is.
const char* NodeProblem(const Czesc& part, Tablice arrays, Wezel node, std::uint32_t firstArc)
{
    const RekordWezla& record = arrays.nodes[node];
    if ((record.arcsAndFlags & kFirstArc) != firstArc)
        return "łuki nie tam, gdzie powinny być";
    if (part.endArc - firstArc < ArcsOf(record))
        return "łuki wychodzą poza tablicę";
    if ((record.arcsAndFlags & kSeparatorArc) == 0)
        return nullptr;
    if (part.separatorsBelow == 0)
        return "łuk separatora w grafie słów";
    if (arrays.arcs[firstArc + ArcsOf(record) - 1] >= part.separatorsBelow)
        return "łuk separatora prowadzi poza graf słów";
    return nullptr;
}

// Every node's arcs follow the previous node's and every arc leads to a node of its graph, so
// that no walk can leave the arrays.
std::string StructureProblem(const Czesc& part, Tablice arrays)
{
    std::uint32_t nextArc = part.firstArc;
    for (Wezel node = part.firstNode; node < part.endNode; ++node) {
        if (const char* problem = NodeProblem(part, arrays, node, nextArc))
            return std::string(part.name) + ", węzeł " + Count(node) + ": " + problem;
        nextArc += ArcsOf(arrays.nodes[node]);
    }
    if (nextArc != part.endArc)
        return std::string(part.name) + ": łuki bez węzła";
    const std::uint32_t* arcs = arrays.arcs + part.firstArc;
    const std::uint32_t* arcsEnd = arrays.arcs + part.endArc;
    if (std::reduce(arcs, arcsEnd, std::uint32_t{0}, [](std::uint32_t a, std::uint32_t b) { return std::max(a, b); }) >=
        part.endNode) {
        const auto outside = std::find_if(arcs, arcsEnd, [&part](Wezel target) { return target >= part.endNode; });
        return std::string(part.name) + ", łuk " + Count(static_cast<std::uint64_t>(outside - arrays.arcs)) +
               ": prowadzi poza graf";
    }
    return {};
}

std::string PartProblem(const Czesc& part, Tablice arrays)
{
    if (ChecksumOf(arrays, part.firstNode, part.endNode, part.firstArc, part.endArc) != part.checksum)
        return std::string(part.name) + " uszkodzony: suma kontrolna się nie zgadza";
    return StructureProblem(part, arrays);
}

Czesc WordGraphPart(const Naglowek& header)
{
    return {"graf słów", 0, header.wordGraphNodes, 0, header.wordGraphArcs, 0, header.wordGraphChecksum};
}

Czesc GaddagPart(const Naglowek& header)
{
    return {"GADDAG",           header.wordGraphNodes, header.nodeCount,    header.wordGraphArcs,
            header.arcCount,    header.wordGraphNodes, header.gaddagChecksum};
}

} // namespace

std::vector<std::uint32_t> AssembleFile(Naglowek header, std::span<const RekordWezla> nodes,
                                        std::span<const std::uint32_t> arcs)
{
    header.magic = kMagic;
    header.version = kFormatVersion;
    header.nodeCount = static_cast<std::uint32_t>(nodes.size());
    header.arcCount = static_cast<std::uint32_t>(arcs.size());
    std::vector<std::uint32_t> file(FileSize(header) / 4);
    const Tablice arrays{nodes.data(), arcs.data()};
    header.wordGraphChecksum = ChecksumOf(arrays, 0, header.wordGraphNodes, 0, header.wordGraphArcs);
    header.gaddagChecksum =
        ChecksumOf(arrays, header.wordGraphNodes, header.nodeCount, header.wordGraphArcs, header.arcCount);
    header.headerChecksum = HeaderChecksum(header);
    auto* bytes = reinterpret_cast<std::byte*>(file.data());
    std::memcpy(bytes, &header, kHeaderSize);
    std::ranges::copy(std::as_bytes(arcs), std::ranges::copy(std::as_bytes(nodes), bytes + kHeaderSize).out);
    return file;
}

bool LooksCompiled(std::span<const std::byte> file)
{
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
    if (header.version != kFormatVersion)
        return "format w wersji " + Count(header.version) + ", a ten program czyta wersję " + Count(kFormatVersion);
    if (header.headerChecksum != HeaderChecksum(header))
        return "nagłówek uszkodzony: suma kontrolna się nie zgadza";
    if (file.size() < FileSize(header))
        return "plik jest obcięty: ma " + Count(file.size()) + " B, a powinien mieć " + Count(FileSize(header)) + " B";
    if (file.size() > FileSize(header))
        return "plik ma " + Count(file.size()) + " B, o " + Count(file.size() - FileSize(header)) +
               " B za dużo";
    if (header.wordGraphNodes > header.nodeCount || header.wordGraphArcs > header.arcCount ||
        header.arcCount > kFirstArc || header.wordGraphRoot >= header.wordGraphNodes ||
        header.gaddagRoot >= header.nodeCount)
        return "nagłówek niespójny: liczby węzłów, łuków lub korzenie nie pasują do siebie";
    return {};
}

Naglowek HeaderOf(std::span<const std::byte> file)
{
    Naglowek header;
    std::memcpy(&header, file.data(), kHeaderSize);
    return header;
}

Tablice ArraysOf(std::span<const std::byte> file, const Naglowek& header)
{
    const std::byte* nodes = file.data() + kHeaderSize;
    return {reinterpret_cast<const RekordWezla*>(nodes),
            reinterpret_cast<const std::uint32_t*>(nodes + std::size_t{header.nodeCount} * sizeof(RekordWezla))};
}

std::string WordGraphProblem(const Naglowek& header, Tablice arrays)
{
    return PartProblem(WordGraphPart(header), arrays);
}

std::string GaddagProblem(const Naglowek& header, Tablice arrays)
{
    return PartProblem(GaddagPart(header), arrays);
}

namespace {

Obszary BytesOf(const Czesc& part, Tablice arrays)
{
    return {std::as_bytes(std::span(arrays.nodes + part.firstNode, part.endNode - part.firstNode)),
            std::as_bytes(std::span(arrays.arcs + part.firstArc, part.endArc - part.firstArc))};
}

} // namespace

Obszary WordGraphBytes(const Naglowek& header, Tablice arrays) { return BytesOf(WordGraphPart(header), arrays); }

Obszary GaddagBytes(const Naglowek& header, Tablice arrays) { return BytesOf(GaddagPart(header), arrays); }
