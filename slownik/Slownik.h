#pragma once
// The word list a program plays and checks with: a compiled list mapped from its file, or a
// text list compiled when it is opened. Opening reads the header and checks the word graph;
// the GADDAG is checked the first time it is asked for. A list that cannot be used throws
// BladSlownika, whose message names the file and what is wrong with it.

#include "slownik/BladSlownika.h"
#include "slownik/FormatPliku.h"
#include "slownik/Graf.h"
#include "slownik/Mapowanie.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

class Slownik {
public:
    // The compiled Polish list's file name: a data file of the programs (net/Dane.h finds it
    // beside them in the build folder and in share/plytkon/ once installed).
    static constexpr const char* kCompiledFileName = "slownik.plytkon";

    // A compiled list, told by its first bytes, or a text list (slownik/ListaSlow.h).
    explicit Slownik(const std::filesystem::path& file);

    // A word in the game's capitals (Windows-1250); false for any other byte.
    bool Contains(std::string_view capitals) const;

    std::uint32_t WordCount() const { return header.wordCount; }
    const Graf& WordGraph() const { return wordGraph; }
    // Throws BladSlownika when the GADDAG's part of the file is damaged.
    const Graf& Gaddag() const;

private:
    void Prefetch(std::span<const std::byte> part) const;

    std::filesystem::path file;
    std::optional<Mapowanie> mapping;    // a compiled list
    std::vector<std::uint32_t> compiled; // a text list, compiled in memory
    Naglowek header{};
    const RekordWezla* records = nullptr;
    Graf wordGraph;
    Graf gaddag;
    std::unique_ptr<std::once_flag> gaddagChecked = std::make_unique<std::once_flag>();
};
