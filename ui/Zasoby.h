#pragma once
// The data files installed with the program that the windows read: the compiled word list and
// the learned worth of the tiles kept.

#include "ruchy/Zostawki.h"
#include "slownik/Slownik.h"

#include <optional>

// Nothing when the list is missing or damaged.
std::optional<Slownik> ZainstalowanaLista();
// A table of zeros (the most points now) when the file is missing or damaged.
Zostawki ZainstalowaneZostawki();
