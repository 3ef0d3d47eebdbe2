#pragma once
// Control IDs of the main window that the game's events enable, disable or show.

namespace control {
inline constexpr int Send = 1009;
inline constexpr int ChatLine = 1010;
inline constexpr int Disconnect = 1013;
inline constexpr int Place = 1169;
inline constexpr int Start = 1170;
inline constexpr int Exchange = 1172;
inline constexpr int Resign = 1177;
// The host's own, in free space: it starts a computer player that takes a seat.
inline constexpr int AddComputer = 1021;
} // namespace control
