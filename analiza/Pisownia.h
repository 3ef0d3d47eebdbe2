#pragma once
// The game's letters as a Polish reader sees them in UTF-8: the words of the analysis, kept in
// Windows-1250 like every word of the game, written out for the window and the terminal.

#include <string>
#include <string_view>

// Capitals as capitals, a blank's lower-case form in lower case, ASCII as it is; any other byte
// as '?'.
std::string Utf8(std::string_view windows1250);
