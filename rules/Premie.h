#pragma once
// The 61 premium squares of the board.

enum class Premium { None, DoubleLetter, TripleLetter, DoubleWord, TripleWord };

// The premium of cell (x, y); None for every cell off the board.
Premium PremiumAt(int x, int y);

bool IsDoubleLetter(int x, int y);
bool IsTripleLetter(int x, int y);
bool IsDoubleWord(int x, int y);
bool IsTripleWord(int x, int y);

// How often the letter on (x, y) counts: 2, 3 or 1.
int LetterMultiplier(int x, int y);
// What a tile of the scored move on (x, y) multiplies every word by: 2, 3 or 1.
int WordMultiplier(int x, int y);
