#pragma once
// Word lists and boards written for a test: words and letters in UTF-8, a board's lower-case
// letter standing for a committed blank, '?' for a blank on a rack.

#include "ruchy/Pozycja.h"
#include "slownik/Slownik.h"

#include <QTemporaryDir>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class MalaLista {
public:
    // The words in lower case, as a text list has them.
    explicit MalaLista(const std::vector<std::string_view>& words);

    const Slownik& List() const { return *list; }
    // Every word in the game's capitals (Windows-1250).
    const std::vector<std::string>& Capitals() const { return capitals; }

private:
    QTemporaryDir folder;
    std::unique_ptr<Slownik> list;
    std::vector<std::string> capitals;
};

// Windows-1250 bytes of UTF-8 text, each letter made a capital.
std::string Capitals(std::string_view utf8);

// A run of tiles along a line from a cell named as on the board ("H8" is column H, row 8).
struct Napis {
    std::string_view letters; // UTF-8; lower case for committed blanks, '.' a free cell between
    std::string_view from;
    Direction direction = Direction::Horizontal;
};
Pozycja::Litery Board(const std::vector<Napis>& runs);
// A rack in UTF-8 capitals, '?' a blank.
std::vector<Letter> Rack(std::string_view utf8);

// The compiled Polish list beside the programs, or nothing (without wpolish it is not built).
std::unique_ptr<Slownik> PolishList();
