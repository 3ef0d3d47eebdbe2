#pragma once
// The reference the generator is tested against: every word of a list tried at every place
// of every line, each of its free cells filled from the rack (a tile of its letter, or a
// blank) in every way the rack allows, and kept when rules/ accepts the placement and every
// word it forms is in the list; scored by rules/Plansza by the rules given.

#include "ruchy/Pozycja.h"
#include "ruchy/Ruch.h"
#include "slownik/Slownik.h"

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

// A move told apart from every other: its tiles sorted by cell (letter, a blank as ' ', and
// for a blank the capital it stands for).
using KluczRuchu = std::vector<std::array<int, 4>>;

KluczRuchu KeyOf(const std::vector<ProposedTile>& tiles, const std::vector<Letter>& blankLetters);
KluczRuchu KeyOf(const Ruch& move);

class SilaBruta {
public:
    explicit SilaBruta(const Slownik& list, Zasady rules = {}) : list(list), rules(rules) {}

    // Every legal move and its points, the candidate words (capitals) tried.
    std::map<KluczRuchu, int> Moves(const Pozycja::Litery& board, const std::vector<Letter>& rack,
                                    const std::vector<std::string>& words) const;

    // The list's words that the rack and the letters of one line could spell (a blank for any
    // letter): every main word a move could form.
    std::vector<std::string> Spellable(const Pozycja::Litery& board, const std::vector<Letter>& rack) const;

private:
    // Adds the words that begin with `word`, whose node it is, and go on with the letters and
    // blanks left.
    void Spell(Wezel node, std::array<int, kAlphabetSize>& letters, int& blanks, std::string& word,
               std::set<std::string>& words) const;
    void TryWord(const std::string& word, Position start, Direction direction, std::map<KluczRuchu, int>& found) const;
    void Fill(const std::string& word, Position start, Direction direction, std::size_t at,
              std::vector<ProposedTile>& tiles, std::vector<Letter>& blankLetters, std::map<KluczRuchu, int>& found) const;
    void Check(const std::vector<ProposedTile>& tiles, const std::vector<Letter>& blankLetters,
               std::map<KluczRuchu, int>& found) const;

    const Slownik& list;
    Zasady rules;
    // The position under test.
    mutable Plansza master;
    mutable std::map<Letter, int> left; // the rack's tiles not yet laid
    mutable bool opening = false;
};
