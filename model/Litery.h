#pragma once
// The game's alphabet in Windows-1250: 32 capitals, the unassigned blank (a space),
// and the lowercase "blank forms" that a committed blank shows.

#include <array>
#include <cstdint>

using Letter = unsigned char;

inline constexpr Letter kNoTile = 0x00;
inline constexpr Letter kBlank = 0x20;
inline constexpr int kAlphabetSize = 32;
inline constexpr int kTileSetSize = 100;

struct LetterInfo {
    Letter capital;
    Letter blankForm;
    int value;
    int tiles;
};

// The 32 letters in Polish alphabetical order.
const std::array<LetterInfo, kAlphabetSize>& Alphabet();

// Point value of a capital; 0 for every other byte (blank, blank forms included).
int LetterValue(Letter letter);

// Lowercase blank form of a capital; any other byte gives ą, as the protocol has always done.
Letter ToBlankForm(Letter capital);

// The capital that a blank form stands for; kNoTile when the byte is no blank form.
Letter FromBlankForm(Letter form);

// 1 for exactly the 32 capitals of the game.
bool IsGameLetter(Letter letter);

// A tile that can lie in a rack or a bag: a capital or the blank.
bool IsTileLetter(Letter letter);

// The 100 tiles in the order the game master puts them into its bag.
const std::array<Letter, kTileSetSize>& TileSet();
