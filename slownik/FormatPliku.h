#pragma once
// The compiled word list: one file of flat arrays of fixed-width little-endian numbers.
//
//   Naglowek   72 bytes
//   nodes      nodeCount RekordWezla (slownik/Graf.h), 8 bytes each
//   arcs       arcCount node handles, 4 bytes each
//
// The word graph comes first in both arrays (nodes below wordGraphNodes, arcs below
// wordGraphArcs), the GADDAG's own nodes and arcs after it. The two parts have checksums of
// their own, so that opening a list reads only the small word graph; the GADDAG's part is
// checked when it is first asked for.

#include "slownik/Graf.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

inline constexpr std::array<char, 8> kMagic{'P', 'L', 'Y', 'T', 'S', 'L', 'O', 'W'};
inline constexpr std::uint32_t kFormatVersion = 1;

struct Naglowek {
    std::array<char, 8> magic;
    std::uint32_t version;
    std::uint32_t wordCount;
    std::uint32_t nodeCount;
    std::uint32_t arcCount;
    std::uint32_t wordGraphNodes;
    std::uint32_t wordGraphArcs;
    Wezel wordGraphRoot;
    Wezel gaddagRoot;
    std::uint64_t sourceChecksum; // of the word list's text, to tell which list it was made from
    std::uint64_t wordGraphChecksum;
    std::uint64_t gaddagChecksum;
    std::uint64_t headerChecksum; // of the header's bytes before it
};
static_assert(sizeof(Naglowek) == 72 && sizeof(RekordWezla) == 8);

// The file's arrays, as the header places them.
struct Tablice {
    const RekordWezla* nodes;
    const std::uint32_t* arcs;
};

// The whole file as 32-bit words: the header (magic, version and checksums filled in here),
// then the nodes and the arcs.
std::vector<std::uint32_t> AssembleFile(Naglowek header, std::span<const RekordWezla> nodes,
                                        std::span<const std::uint32_t> arcs);

// True for bytes that begin as a compiled list does, or are all a piece of such a beginning.
bool LooksCompiled(std::span<const std::byte> file);

// What is wrong with the header and the file's size, in words for the user; empty when nothing is.
std::string HeaderProblem(std::span<const std::byte> file);
// The header of a file whose HeaderProblem is empty, and its arrays.
Naglowek HeaderOf(std::span<const std::byte> file);
Tablice ArraysOf(std::span<const std::byte> file, const Naglowek& header);

// What is wrong with each part; empty when nothing is.
std::string WordGraphProblem(const Naglowek& header, Tablice arrays);
std::string GaddagProblem(const Naglowek& header, Tablice arrays);

// The bytes of each part: its nodes and its arcs.
struct Obszary {
    std::span<const std::byte> nodes;
    std::span<const std::byte> arcs;
};
Obszary WordGraphBytes(const Naglowek& header, Tablice arrays);
Obszary GaddagBytes(const Naglowek& header, Tablice arrays);
