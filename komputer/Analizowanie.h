#pragma once
// The analysis of a game's record for people and scripts: a record in the history's export form
// read, every turn with a known rack set beside the best moves of that rack, one line a turn,
// then each player's account.

#include "ruchy/Zostawki.h"
#include "slownik/Slownik.h"

#include <QString>

#include <ostream>

// Writes the analysis (UTF-8) to `out` and gives 0; or, for a file that cannot be read or a
// record that is damaged or foreign, writes why, naming the first bad line, to `err` and gives 1.
int AnalyseRecord(const Slownik& list, const Zostawki& leaves, const QString& file, std::ostream& out,
                  std::ostream& err);
