#pragma once
// Compiles a word list's text (slownik/ListaSlow.h) into a compiled list (slownik/FormatPliku.h):
// the minimal word graph, then the GADDAG built over it.

#include <cstdint>
#include <string_view>
#include <vector>

// The compiled file as 32-bit words, ready to be written or read in place.
std::vector<std::uint32_t> CompileWordList(std::string_view text);
