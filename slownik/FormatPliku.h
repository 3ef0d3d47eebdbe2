#pragma once
// The compiled word list: one file of flat arrays of fixed-width little-endian numbers.
//
//   Naglowek   72 bytes
//   records    RekordWezla (slownik/Graf.h), 8 bytes each: every root and every arc
//
// The word graph's part comes first: its root's record, then its arcs (WordGraphRecords in
// all); the GADDAG's root and its own arcs follow. The two parts have checksums of their own,
// so that opening a list reads only the small word graph; the GADDAG's part is checked when it
// is first asked for.

#include "slownik/Graf.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

inline constexpr std::array<char, 8> kMagic{'P', 'L', 'Y', 'T', 'S', 'L', 'O', 'W'};
inline constexpr std::uint32_t kFormatVersion = 2;

struct Naglowek {
    std::array<char, 8> magic;
    std::uint32_t version;
    std::uint32_t wordCount;
    std::uint32_t nodeCount; // of both graphs
    std::uint32_t arcCount;  // of both graphs
    std::uint32_t wordGraphNodes;
    std::uint32_t wordGraphArcs;
    Wezel wordGraphRoot; // the place of the root's record
    Wezel gaddagRoot;
    std::uint64_t sourceChecksum; // of the word list's text, to tell which list it was made from
    std::uint64_t wordGraphChecksum;
    std::uint64_t gaddagChecksum;
    std::uint64_t headerChecksum; // of the header's bytes before it
};
static_assert(sizeof(Naglowek) == 72 && sizeof(RekordWezla) == 8);

// How many records the file holds, and how many of them are the word graph's.
inline std::uint32_t RecordCount(const Naglowek& header) { return header.arcCount + 2; }
inline std::uint32_t WordGraphRecords(const Naglowek& header) { return header.wordGraphArcs + 1; }

// The records of automata as slownik/Budowniczy.h leaves them (each node's arcs in `arcs`
// from its first arc's index, the word graph's nodes and arcs first), laid out as the file
// keeps them, with the roots' places set in the header.
std::vector<RekordWezla> RecordsOf(Naglowek& header, std::span<const RekordWezla> nodes,
                                   std::span<const std::uint32_t> arcs);

// The whole file as 32-bit words: the header (magic, version and checksums filled in here),
// then the records.
std::vector<std::uint32_t> AssembleFile(Naglowek header, std::span<const RekordWezla> records);

// True for bytes that begin as a compiled list does, or are all a piece of such a beginning.
bool LooksCompiled(std::span<const std::byte> file);

// What is wrong with the header and the file's size, in words for the user; empty when nothing is.
std::string HeaderProblem(std::span<const std::byte> file);
// The header of a file whose HeaderProblem is empty, and its records.
Naglowek HeaderOf(std::span<const std::byte> file);
const RekordWezla* RecordsIn(std::span<const std::byte> file);

// What is wrong with each part; empty when nothing is.
std::string WordGraphProblem(const Naglowek& header, const RekordWezla* records);
std::string GaddagProblem(const Naglowek& header, const RekordWezla* records);

// The bytes of each part.
std::span<const std::byte> WordGraphBytes(const Naglowek& header, const RekordWezla* records);
std::span<const std::byte> GaddagBytes(const Naglowek& header, const RekordWezla* records);
