#include "ruchy/Pozycja.h"

#include "rules/Premie.h"
#include "ruchy/Ruch.h"
#include "slownik/IndeksLiter.h"

#include <bit>

namespace {

constexpr std::uint32_t kAllLetters = 0xFFFFFFFF;

Position Step(Position cell, Direction direction, int step)
{
    return OnLine(cell, direction, Along(cell, direction) + step);
}

} // namespace

Pozycja::Pozycja(const Graf& wordGraph, Zasady rules) : Pozycja(wordGraph, Litery{}, rules) {}

Pozycja::Pozycja(const Graf& wordGraph, const Litery& letters, Zasady rules)
    : wordGraph(&wordGraph)
    , scoring(rules)
{
    for (int x = 1; x <= kBoardSize; ++x)
        for (int y = 1; y <= kBoardSize; ++y)
            if (IsGameLetter(letters[x][y]) || FromBlankForm(letters[x][y]) != kNoTile)
                master.Place(x, y, letters[x][y]);
    RefreshAll();
}

void Pozycja::Commit(int x, int y, Letter letter)
{
    const Letter capital = IsGameLetter(letter) ? letter : FromBlankForm(letter);
    if (!IsOnBoard(x, y) || IsTaken({x, y}) || capital == kNoTile)
        return;
    master.Place(x, y, letter);
    if (Position{x, y} == kCentreCell) // the opening is over: anchors wherever tiles are
        RefreshAll();
    else
        RefreshAround({x, y});
}

void Pozycja::Commit(const Ruch& move)
{
    for (int tile = 0; tile < move.count; ++tile) {
        const Position cell = move.Cell(tile);
        Commit(cell.x, cell.y, move.CommittedOf(tile));
    }
}

Letter Pozycja::CapitalAt(int x, int y) const { return IsOnBoard(x, y) ? master.masterBoard[x][y] : kNoTile; }

bool Pozycja::IsBlankAt(int x, int y) const { return master.IsBlankAt({x, y}); }

Pozycja::Litery Pozycja::Letters() const
{
    Litery letters = master.masterBoard;
    for (int x = 1; x <= kBoardSize; ++x)
        for (int y = 1; y <= kBoardSize; ++y)
            if (master.IsBlankAt({x, y}))
                letters[x][y] = ToBlankForm(letters[x][y]);
    return letters;
}

std::vector<std::string> Pozycja::Words(const Ruch& move) const { return Proposed(move).ProposedWords(); }

std::vector<std::string> Pozycja::ShownWords(const Ruch& move) const { return Proposed(move).ShownWords(); }

Plansza Pozycja::Proposed(const Ruch& move) const
{
    Plansza proposal = master;
    proposal.Propose(move.Tiles(), move.BlankLetters());
    proposal.EvaluateWords();
    return proposal;
}

void Pozycja::Refresh(Position cell)
{
    for (const Direction direction : {Direction::Horizontal, Direction::Vertical})
        At(direction, cell) = CellAcross(direction, cell);
}

void Pozycja::RefreshAll()
{
    for (int x = 1; x <= kBoardSize; ++x)
        for (int y = 1; y <= kBoardSize; ++y)
            Refresh({x, y});
}

void Pozycja::RefreshAround(Position cell)
{
    Refresh(cell);
    for (const Direction direction : {Direction::Horizontal, Direction::Vertical}) {
        for (const int step : {-1, 1}) {
            const Position beyond = Step(RunEnd(cell, direction, step), direction, step);
            if (IsOnBoard(beyond))
                Refresh(beyond);
        }
    }
}

Komorka& Pozycja::At(Direction direction, Position cell)
{
    const bool across = direction == Direction::Horizontal;
    return lines[static_cast<std::size_t>(direction)][static_cast<std::size_t>((across ? cell.y : cell.x) - 1)]
                [static_cast<std::size_t>(across ? cell.x : cell.y)];
}

Komorka Pozycja::CellAcross(Direction direction, Position cell) const
{
    Komorka result;
    result.letterMultiplier = static_cast<std::uint8_t>(LetterMultiplier(cell.x, cell.y));
    result.wordMultiplier = static_cast<std::uint8_t>(WordMultiplier(cell.x, cell.y));
    result.crossWordMultiplier = static_cast<std::uint8_t>(scoring.CrossWordMultiplier(cell.x, cell.y));
    if (IsTaken(cell)) {
        const Letter capital = master.masterBoard[cell.x][cell.y];
        result.letter = static_cast<std::int8_t>(LetterIndex(capital));
        result.boardPoints =
            static_cast<std::int16_t>(scoring.BoardPoints(capital, master.IsBlankAt(cell), cell.x, cell.y));
        return result;
    }
    const Direction across = Cross(direction);
    const Position first = RunEnd(cell, across, -1);
    const Position last = RunEnd(cell, across, 1);
    result.hasCrossWord = first != cell || last != cell;
    result.crossCheck = result.hasCrossWord ? CrossCheck(across, cell) : kAllLetters;
    int crossPoints = 0;
    for (int along = Along(first, across); along <= Along(last, across); ++along) {
        const Position over = OnLine(cell, across, along);
        if (over != cell)
            crossPoints += scoring.BoardPoints(master.masterBoard[over.x][over.y], master.IsBlankAt(over), over.x, over.y);
    }
    result.crossPoints = static_cast<std::int16_t>(crossPoints);
    result.anchor = IsOpening() ? cell == kCentreCell : HasTakenNeighbour(cell);
    result.beforeAnchor = !result.anchor;
    return result;
}

std::uint32_t Pozycja::CrossCheck(Direction across, Position cell) const
{
    const auto follow = [this, across, cell](Wezel node, int from, int to) {
        for (int along = from; along <= to && node != kNoNode; ++along) {
            const Position over = OnLine(cell, across, along);
            node = wordGraph->Follow(node, LetterIndex(master.masterBoard[over.x][over.y]));
        }
        return node;
    };
    const int at = Along(cell, across);
    const Wezel before = follow(wordGraph->Root(), Along(RunEnd(cell, across, -1), across), at - 1);
    if (before == kNoNode)
        return 0;
    const int last = Along(RunEnd(cell, across, 1), across);
    std::uint32_t allowed = 0;
    for (std::uint32_t letters = wordGraph->LetterMask(before); letters != 0; letters &= letters - 1) {
        const int letter = std::countr_zero(letters);
        const Wezel after = follow(wordGraph->Follow(before, letter), at + 1, last);
        if (after != kNoNode && wordGraph->IsEndOfWord(after))
            allowed |= std::uint32_t{1} << letter;
    }
    return allowed;
}

bool Pozycja::HasTakenNeighbour(Position cell) const
{
    for (const Direction direction : {Direction::Horizontal, Direction::Vertical})
        for (const int step : {-1, 1})
            if (IsTaken(Step(cell, direction, step)))
                return true;
    return false;
}

Position Pozycja::RunEnd(Position cell, Direction direction, int step) const
{
    while (IsTaken(Step(cell, direction, step)))
        cell = Step(cell, direction, step);
    return cell;
}
