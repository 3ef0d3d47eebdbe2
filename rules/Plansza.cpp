#include "rules/Plansza.h"

#include "rules/Premie.h"

#include <algorithm>
#include <iterator>

void Plansza::Propose(const std::vector<ProposedTile>& tiles, const std::vector<Letter>& blankLetters)
{
    ClearProposal();
    std::copy_n(tiles.begin(), std::min(tiles.size(), proposedTiles.size()), proposedTiles.begin());
    std::size_t blanks = 0;
    for (const ProposedTile& tile : tiles) {
        if (tile.letter == kBlank && blanks < blankChoices.size() && blanks < blankLetters.size()) {
            blankChoices[blanks] = {blankLetters[blanks], tile.x, tile.y};
            ++blanks;
        }
    }
}

Letter Plansza::LetterAt(int x, int y) const
{
    if (!IsOnBoard(x, y))
        return kNoTile;
    if (masterBoard[x][y] != kNoTile)
        return masterBoard[x][y];
    const auto tile = std::find_if(proposedTiles.begin(), proposedTiles.end(),
                                   [x, y](const ProposedTile& t) { return t.InUse() && t.x == x && t.y == y; });
    return tile == proposedTiles.end() ? kNoTile : tile->letter;
}

Letter Plansza::WordLetterAt(int x, int y) const
{
    const Letter letter = LetterAt(x, y);
    return letter == kBlank ? BlankChoiceAt(x, y) : letter;
}

Letter Plansza::BlankChoiceAt(int x, int y) const
{
    const BlankChoice& second = blankChoices[1];
    if (second.letter != kBlank && second.x == x && second.y == y)
        return second.letter;
    return blankChoices[0].letter;
}

std::vector<Position> Plansza::WordCells(Direction direction, int x, int y) const
{
    const Position start{x, y};
    const auto occupied = [this](Position cell) { return LetterAt(cell.x, cell.y) != kNoTile; };
    int first = Along(start, direction);
    while (first >= 1 && occupied(OnLine(start, direction, first)))
        --first;
    int last = Along(start, direction) + 1;
    while (last <= kBoardSize && occupied(OnLine(start, direction, last)))
        ++last;
    std::vector<Position> cells;
    for (int along = first + 1; along < last; ++along)
        cells.push_back(OnLine(start, direction, along));
    return cells;
}

std::string Plansza::WordThrough(Direction direction, int x, int y) const
{
    std::string word;
    for (const Position cell : WordCells(direction, x, y))
        word.push_back(static_cast<char>(WordLetterAt(cell.x, cell.y)));
    return word;
}

int Plansza::ScoreWord(Direction direction, int x, int y) const
{
    const std::vector<Position> cells = WordCells(direction, x, y);
    int sum = 0;
    for (const Position cell : cells) {
        const bool laidNow = masterBoard[cell.x][cell.y] == kNoTile;
        sum += rules.TileValue(LetterAt(cell.x, cell.y), IsBlankAt(cell)) * rules.LetterMultiplier(cell, laidNow);
    }
    // Only the tiles of this move carry their word premium; the rules say into which words.
    for (const ProposedTile& tile : proposedTiles)
        if (tile.InUse())
            sum *= rules.WordMultiplier(tile.Cell(), std::find(cells.begin(), cells.end(), tile.Cell()) != cells.end());
    return sum;
}

void Plansza::EvaluateWords()
{
    moveScore = 0;
    words = {};
    shownWords = {};
    wordScores = {};
    // A one-tile move reads its main word across, since entry 1 is not in use.
    const Direction main = proposedTiles[0].x == proposedTiles[1].x ? Direction::Vertical : Direction::Horizontal;
    AddWord(0, main, proposedTiles[0]);
    for (std::size_t i = 0; i < proposedTiles.size(); ++i)
        if (proposedTiles[i].InUse())
            AddWord(static_cast<int>(i) + 1, Cross(main), proposedTiles[i]);
    moveScore += rules.Bonus(static_cast<int>(
        std::count_if(proposedTiles.begin(), proposedTiles.end(), [](const ProposedTile& tile) { return tile.InUse(); })));
}

void Plansza::AddWord(int slot, Direction direction, const ProposedTile& tile)
{
    words[slot] = WordThrough(direction, tile.x, tile.y);
    shownWords[slot] = ShownWordThrough(direction, tile.x, tile.y);
    if (words[slot].size() >= 2)
        wordScores[slot] = ScoreWord(direction, tile.x, tile.y);
    moveScore += wordScores[slot];
}

std::vector<std::string> Plansza::ProposedWords() const
{
    std::vector<std::string> proposed;
    std::copy_if(words.begin(), words.end(), std::back_inserter(proposed),
                 [](const std::string& word) { return word.size() >= 2; });
    return proposed;
}

std::string Plansza::ShownWordThrough(Direction direction, int x, int y) const
{
    std::string word;
    for (const Position cell : WordCells(direction, x, y)) {
        const Letter letter = WordLetterAt(cell.x, cell.y);
        const bool blank = IsBlankAt(cell) || LetterAt(cell.x, cell.y) == kBlank;
        word.push_back(static_cast<char>(blank && letter != kBlank ? ToBlankForm(letter) : letter));
    }
    return word;
}

std::vector<std::string> Plansza::ShownWords() const
{
    std::vector<std::string> shown;
    for (std::size_t slot = 0; slot < words.size(); ++slot)
        if (words[slot].size() >= 2)
            shown.push_back(shownWords[slot]);
    return shown;
}

void Plansza::Place(int x, int y, Letter told)
{
    const Letter capital = FromBlankForm(told);
    masterBoard[x][y] = capital != kNoTile ? capital : told;
    blankCells[x][y] = capital != kNoTile;
}

bool Plansza::IsTaken(Position cell) const { return IsOnBoard(cell) && masterBoard[cell.x][cell.y] != kNoTile; }

bool Plansza::IsBlankAt(Position cell) const { return IsOnBoard(cell) && blankCells[cell.x][cell.y]; }

std::vector<ProposedTile> Plansza::CommitProposal()
{
    std::vector<ProposedTile> committed;
    for (const ProposedTile& tile : proposedTiles) {
        if (!tile.InUse())
            continue;
        const bool blank = tile.letter == kBlank;
        const Letter capital = blank ? BlankChoiceAt(tile.x, tile.y) : tile.letter;
        masterBoard[tile.x][tile.y] = capital;
        blankCells[tile.x][tile.y] = blank;
        committed.push_back({blank ? ToBlankForm(capital) : capital, tile.x, tile.y});
    }
    ClearProposal();
    return committed;
}

void Plansza::ClearProposal()
{
    proposedTiles = {};
    blankChoices = {};
}
