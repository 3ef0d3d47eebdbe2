#pragma once
// The game's letters as a Polish reader sees them in UTF-8: the words of the game, kept in
// Windows-1250 like everything it sends, written out for the window and the terminal.
//
// A word reads the same wherever a player sees it (the points line, the hint, the log, the
// history, the analysis, the replay), as the game's record writes it: a blank in lower case,
// the letter it stands for ("ALAwITY": the W is a blank).

#include <string>
#include <string_view>

// Capitals as capitals, a blank's lower-case form in lower case, ASCII as it is; any other byte
// as '?'.
std::string Utf8(std::string_view windows1250);

// A word as every place shows it to a player: as Utf8, and a blank whose letter is not chosen
// yet (a space) as '?'.
std::string SlowoGracza(std::string_view windows1250);

// What the lower case means, for a tooltip beside a word.
inline constexpr const char* kPisowniaMydla =
    "Mała litera w słowie to mydło (blank), które ją zastępuje, np. ALAwITY; „?” to mydło, "
    "któremu litery jeszcze nie wybrano.";
