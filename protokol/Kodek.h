#pragma once
// The payload of every message code, encoded and decoded in one place, so that the game master,
// the player side and the computer player read and write the wire alike. A decoder gives nothing
// for a payload that is too short or carries a value out of its range; what the game's state
// allows is for the caller to judge. The layouts are listed in protokol/Protokol.h.

#include "model/Litery.h"
#include "rules/Plansza.h"
#include "rules/Zegary.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace protocol {

// One tile on a board cell (x the column, y the row, 1..15 each), and "S": the laid tiles in the
// order of the player's rack entries with the capital chosen for each blank, as the game has them.
using Tile = ProposedTile;
using MoveMessage = ProposedMove;

// Most tiles a move lays or an exchange gives back: a whole rack.
inline constexpr int kMaxTiles = 7;

std::string EncodeMove(const MoveMessage& move);
// 1..7 tiles of the game (capitals or blanks) on board cells, and exactly one capital per blank.
std::optional<MoveMessage> DecodeMove(std::string_view payload);

// "F": every tile the player holds, a blank as a space.
std::string EncodeExchange(const std::vector<Letter>& letters);
std::optional<std::vector<Letter>> DecodeExchange(std::string_view payload);

// "W": a committed tile, a blank in its blank form.
std::string EncodeCommittedTile(const Tile& tile);
std::optional<Tile> DecodeCommittedTile(std::string_view payload);

// "L": one dealt tile.
std::string EncodeDeal(Letter letter);
std::optional<Letter> DecodeDeal(std::string_view payload);

// "P": a seat's total in decimal digits.
std::string EncodeScore(int score);
std::optional<int> DecodeScore(std::string_view payload);

// "K": the words of a move, each after a line feed.
std::string EncodeWordList(const std::vector<std::string>& words);
// The words between the line feeds, empty ones left out.
std::vector<std::string> DecodeWordList(std::string_view payload);

// "H": the extensions a copy speaks, one letter each: 'K' the seat key, 'O' the host's notices.
// The players' clocks ("R") need no letter of their own: every copy that announces ours takes them.
inline constexpr char kSeatKeyExtension = 'K';
inline constexpr char kNoticesExtension = 'O';
inline constexpr std::string_view kOurExtensions = "KO";
bool NamesExtension(std::string_view payload, char extension);

// "C": a seat's key, exactly 32 hex digits (lower case).
inline constexpr std::size_t kSeatKeyLength = 32;
std::optional<std::string> DecodeSeatKey(std::string_view payload);

// "R": the seat whose clock runs (0 for none) and each seat's time left, seats 1 to 4.
using ClocksMessage = StanZegarow;
std::string EncodeClocks(const ClocksMessage& clocks);
std::optional<ClocksMessage> DecodeClocks(std::string_view payload);

// "0" and "1": a name or a chat line in Windows-1250, each control byte (below 0x20, and 0x7F)
// made a space.
std::string DecodeText(std::string_view payload);

} // namespace protocol
