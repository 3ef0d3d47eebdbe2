#pragma once
// The word forms players know: the most frequent forms of Polish that the game's list holds
// (res/czeste.txt, made by tools/czeste.sh), which the weaker computer levels prefer to lay.

#include "slownik/Slowo.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

class ListaSlow;

class Czeste {
public:
    // The file's name among the programs' data files.
    static constexpr const char* kFileName = "czeste.txt";

    // A text list as ListaSlow reads one: the forms a player may lay.
    explicit Czeste(std::string_view text);
    // The list in a file; nothing when it cannot be read or is no list.
    static std::optional<Czeste> FromFile(const std::filesystem::path& file);

    // A word in the game's capitals (Windows-1250), as the game master lists a move's words.
    bool Contains(std::string_view capitals) const;
    std::size_t Size() const { return words.size(); }

private:
    explicit Czeste(const ListaSlow& list);

    std::vector<Slowo> words; // sorted
};
