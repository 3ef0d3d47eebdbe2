#pragma once
// A word list that cannot be used: the message names the file and what is wrong with it, in
// Polish, for the user to read.

#include <filesystem>
#include <stdexcept>
#include <string>

class BladSlownika : public std::runtime_error {
public:
    BladSlownika(const std::filesystem::path& file, const std::string& problem);
};
