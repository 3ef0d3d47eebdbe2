#pragma once
// The check of words for people and scripts, against a word list.

#include "slownik/Slownik.h"

#include <istream>
#include <ostream>

// Reads words (UTF-8, one a line, any case) until the input ends and writes each as it was
// read, a tab and "tak" when the list has it, "nie" when not, one line for every line read.
void CheckWords(const Slownik& list, std::istream& in, std::ostream& out);
