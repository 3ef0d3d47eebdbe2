#pragma once
// Byte streams the benchmarks feed to the program.

#include <cstddef>
#include <string>

// Well-formed frames that a seat may not send while another seat moves or votes: a move,
// a pass, an exchange and an empty-rack notice, out of turn.
std::string OutOfTurnFrames(char digit);

// `unit` repeated while it fits in `size` bytes.
std::string Repeated(const std::string& unit, std::size_t size);
