#pragma once
// Compiles a word list's text (slownik/ListaSlow.h) into a compiled list (slownik/FormatPliku.h):
// the minimal word graph, then the GADDAG built over it. The steps are separate so that the
// benchmarks can time each.

#include "slownik/Budowniczy.h"
#include "slownik/FormatPliku.h"
#include "slownik/ListaSlow.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class Kompilator {
public:
    // Reads the list: its playable forms, sorted.
    explicit Kompilator(std::string_view text);
    // Why the text is no word list (ListaSlow::Problem); empty when it is one.
    const std::string& Problem() const { return list.Problem(); }

    void BuildWordGraph();
    // After BuildWordGraph.
    void BuildGaddag();
    // The compiled file as 32-bit words, ready to be written or read in place.
    std::vector<std::uint32_t> File() const;

private:
    // A prefix of some word, written backwards, and the word graph's node after the prefix.
    struct OdwroconyPrefiks {
        Slowo reversed;
        Wezel node;
    };

    ListaSlow list;
    Naglowek header{};
    Budowniczy builder;
    std::vector<OdwroconyPrefiks> prefixes;
};

// All the steps. Throws BladSlownika, naming `file`, when the text is no word list.
std::vector<std::uint32_t> CompileWordList(std::string_view text, const std::filesystem::path& file);
