#pragma once
// A player's message to the game master read into the master's command: the codes a player
// sends to seat 0 ("S", "A", "D", "F", "G", "?", "Y"); any other code changes nothing. A move
// that cannot be read is put to the master as a move of no tiles, which it refuses when the
// turn is that seat's; an exchange that cannot be read is dropped.

#include <string_view>

class Mistrz;

namespace protocol {

// `seat` 1..4 is the sender, already checked against its connection; `payload` is what
// follows the seat digit.
void ToMaster(Mistrz& master, int seat, char code, std::string_view payload);

} // namespace protocol
