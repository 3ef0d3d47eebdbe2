#pragma once
// The finished games' results as the ranking reads them, in the order they were played: when
// each started and every seat's name, computer level and final score. Read from the file each
// time, so that the ranking follows a game deleted or recorded since.

#include "dziennik/Baza.h"
#include "ranking/WynikGry.h"

#include <optional>
#include <vector>

class Wyniki {
public:
    explicit Wyniki(const Baza& baza) : baza(baza) {}

    // Oldest first (by the start, then as recorded); nothing when the file cannot be read.
    std::optional<std::vector<WynikGry>> Gry() const;

private:
    const Baza& baza;
};
