#include "SilaBruta.h"

#include "rules/Ukladanie.h"
#include "slownik/IndeksLiter.h"

#include <algorithm>

KluczRuchu KeyOf(const std::vector<ProposedTile>& tiles, const std::vector<Letter>& blankLetters)
{
    KluczRuchu key;
    std::size_t blank = 0;
    for (const ProposedTile& tile : tiles)
        key.push_back({tile.x, tile.y, tile.letter, tile.letter == kBlank ? blankLetters.at(blank++) : 0});
    std::ranges::sort(key);
    return key;
}

KluczRuchu KeyOf(const Ruch& move) { return KeyOf(move.Tiles(), move.BlankLetters()); }

std::map<KluczRuchu, int> SilaBruta::Moves(const Pozycja::Litery& board, const std::vector<Letter>& rack,
                                           const std::vector<std::string>& words) const
{
    master = Plansza{};
    master.rules = rules;
    for (int x = 1; x <= kBoardSize; ++x)
        for (int y = 1; y <= kBoardSize; ++y)
            master.Place(x, y, board[x][y]);
    opening = master.IsCentreEmpty();
    left.clear();
    for (const Letter tile : rack)
        ++left[tile];
    std::map<KluczRuchu, int> found;
    for (const std::string& word : words)
        for (const Direction direction : {Direction::Horizontal, Direction::Vertical})
            for (int line = 1; line <= kBoardSize; ++line)
                for (int first = 1; first + static_cast<int>(word.size()) - 1 <= kBoardSize; ++first)
                    TryWord(word, OnLine({line, line}, direction, first), direction, found);
    return found;
}

void SilaBruta::TryWord(const std::string& word, Position start, Direction direction,
                        std::map<KluczRuchu, int>& found) const
{
    const int first = Along(start, direction);
    const int last = first + static_cast<int>(word.size()) - 1;
    // The word stands alone along its line: nothing just before it or just after it.
    for (const int beside : {first - 1, last + 1})
        if (master.IsTaken(OnLine(start, direction, beside)))
            return;
    std::vector<ProposedTile> tiles;
    std::vector<Letter> blankLetters;
    Fill(word, start, direction, 0, tiles, blankLetters, found);
}

void SilaBruta::Fill(const std::string& word, Position start, Direction direction, std::size_t at,
                     std::vector<ProposedTile>& tiles, std::vector<Letter>& blankLetters,
                     std::map<KluczRuchu, int>& found) const
{
    if (at == word.size()) {
        if (!tiles.empty())
            Check(tiles, blankLetters, found);
        return;
    }
    const Position cell = OnLine(start, direction, Along(start, direction) + static_cast<int>(at));
    const auto letter = static_cast<Letter>(word[at]);
    if (master.IsTaken(cell)) {
        if (master.masterBoard[cell.x][cell.y] == letter)
            Fill(word, start, direction, at + 1, tiles, blankLetters, found);
        return;
    }
    const auto lay = [&](Letter tile) {
        if (left[tile] == 0)
            return;
        --left[tile];
        tiles.push_back({tile, cell.x, cell.y});
        if (tile == kBlank)
            blankLetters.push_back(letter);
        Fill(word, start, direction, at + 1, tiles, blankLetters, found);
        if (tile == kBlank)
            blankLetters.pop_back();
        tiles.pop_back();
        ++left[tile];
    };
    lay(letter);
    lay(kBlank);
}

void SilaBruta::Check(const std::vector<ProposedTile>& tiles, const std::vector<Letter>& blankLetters,
                      std::map<KluczRuchu, int>& found) const
{
    std::vector<Position> cells;
    for (const ProposedTile& tile : tiles)
        cells.push_back(tile.Cell());
    const Ukladanie placement(cells, [this](int x, int y) { return master.IsTaken({x, y}); }, opening);
    if (placement.Check() != PlacementRefusal::None)
        return;
    Plansza proposal = master;
    proposal.Propose(tiles, blankLetters);
    proposal.EvaluateWords();
    const std::vector<std::string> words = proposal.ProposedWords();
    if (std::ranges::all_of(words, [this](const std::string& word) { return list.Contains(word); }))
        found[KeyOf(tiles, blankLetters)] = proposal.moveScore;
}

std::vector<std::string> SilaBruta::Spellable(const Pozycja::Litery& board, const std::vector<Letter>& rack) const
{
    std::set<std::string> words;
    for (const Direction direction : {Direction::Horizontal, Direction::Vertical}) {
        for (int line = 1; line <= kBoardSize; ++line) {
            std::array<int, kAlphabetSize> letters{};
            int blanks = 0;
            for (const Letter tile : rack)
                tile == kBlank ? ++blanks : ++letters[static_cast<std::size_t>(LetterIndex(tile))];
            for (int along = 1; along <= kBoardSize; ++along) {
                const Position cell = OnLine({line, line}, direction, along);
                const Letter letter = board[cell.x][cell.y];
                if (letter != kNoTile)
                    ++letters[static_cast<std::size_t>(LetterIndex(IsGameLetter(letter) ? letter : FromBlankForm(letter)))];
            }
            std::string word;
            Spell(list.WordGraph().Root(), letters, blanks, word, words);
        }
    }
    return {words.begin(), words.end()};
}

void SilaBruta::Spell(Wezel node, std::array<int, kAlphabetSize>& letters, int& blanks, std::string& word,
                      std::set<std::string>& words) const
{
    const Graf& graph = list.WordGraph();
    if (graph.IsEndOfWord(node))
        words.insert(word);
    for (const Luk arc : graph.Arcs(node)) {
        int& count = letters[static_cast<std::size_t>(arc.letter)];
        int& spent = count > 0 ? count : blanks;
        if (spent == 0)
            continue;
        --spent;
        word.push_back(static_cast<char>(CapitalAt(arc.letter)));
        Spell(arc.target, letters, blanks, word, words);
        word.pop_back();
        ++spent;
    }
}
