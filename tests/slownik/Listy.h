#pragma once
// The fixture list and what the tests expect of it, and small helpers for files and words.

#include "slownik/Graf.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// tests/slownik/lista.txt: real forms, some twice, with lines the list leaves out among them.
std::filesystem::path FixturePath();
// The lines of the fixture that the list leaves out, in UTF-8 as they stand there.
const std::vector<std::string>& LeftOutLines();
// Every form the fixture gives, in the game's capitals (Windows-1250), sorted, each once.
const std::vector<std::string>& FixtureCapitals();

// The Polish list as the build compiles it, beside plytkon-bot (missing without wpolish).
std::filesystem::path CompiledPolishList();

// The fixture compiled into `file`, as the build compiles the Polish list.
void CompileFixture(const std::filesystem::path& file);

std::string ReadFile(const std::filesystem::path& file);
void WriteFile(const std::filesystem::path& file, std::string_view bytes);

// A UTF-8 word in the game's capitals, as a vote shows it.
std::string Capitals(std::string_view utf8);
std::string Windows1250(std::string_view utf8);

// Every path from `from` that ends on an end-of-word node, as capitals, the separator as '+'.
std::vector<std::string> AcceptedPaths(const Graf& graph, Wezel from);
