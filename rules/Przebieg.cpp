#include "rules/Przebieg.h"

void Przebieg::MoveProposedBy(int seat)
{
    proposer = seat;
    newTiles.clear();
}

void Przebieg::TileCommitted(int x, int y, Letter letter)
{
    if (!IsOnBoard(x, y) || letters[x][y] != kNoTile)
        return;
    letters[x][y] = letter;
    newTiles.push_back({letter, x, y});
}

std::optional<CommittedMove> Przebieg::ScoreChanged(int seat, int score)
{
    if (seat < 1 || seat >= static_cast<int>(scores.size()))
        return std::nullopt;
    const int before = scores[seat];
    scores[seat] = score;
    if (seat != proposer || newTiles.empty())
        return std::nullopt;
    // The words as the game master found them: the board without the move, then the move
    // proposed on it, its blanks standing for their capitals.
    Plansza board = BoardAsTold();
    std::vector<ProposedTile> tiles;
    std::vector<Letter> blankLetters;
    std::vector<Position> cells;
    std::vector<ProposedTile> told;
    for (const ProposedTile& tile : newTiles) {
        told.push_back({tile.letter, tile.x, tile.y});
        board.Place(tile.x, tile.y, kNoTile);
        const Letter capital = FromBlankForm(tile.letter);
        tiles.push_back({capital != kNoTile ? kBlank : tile.letter, tile.x, tile.y});
        if (capital != kNoTile)
            blankLetters.push_back(capital);
        cells.push_back({tile.x, tile.y});
    }
    board.Propose(tiles, blankLetters);
    board.EvaluateWords();
    newTiles.clear();
    return CommittedMove{seat, board.ProposedWords(), score - before, cells, told, board.ShownWords()};
}

CommittedMove Przebieg::WouldScore(const std::vector<ProposedTile>& tiles, const Zasady& rules,
                                   const std::vector<Letter>& blankLetters) const
{
    Plansza board = BoardAsTold();
    board.rules = rules;
    board.Propose(tiles, blankLetters);
    board.EvaluateWords();
    std::vector<Position> cells;
    for (const ProposedTile& tile : tiles)
        cells.push_back(tile.Cell());
    return CommittedMove{0, board.ProposedWords(), board.moveScore, cells, {}, board.ShownWords()};
}

Plansza Przebieg::BoardAsTold() const
{
    Plansza board;
    for (int x = 1; x <= kBoardSize; ++x)
        for (int y = 1; y <= kBoardSize; ++y)
            board.Place(x, y, letters[x][y]);
    return board;
}

std::vector<UnseenLetter> Przebieg::UnseenTiles(const std::vector<Letter>& ownTiles) const
{
    std::array<int, 256> left{}; // by letter byte
    for (const Letter tile : TileSet())
        ++left[tile];
    const auto take = [&left](Letter tile) {
        if (left[tile] > 0)
            --left[tile];
    };
    for (int x = 1; x <= kBoardSize; ++x)
        for (int y = 1; y <= kBoardSize; ++y)
            if (letters[x][y] != kNoTile)
                take(FromBlankForm(letters[x][y]) != kNoTile ? kBlank : letters[x][y]);
    for (const Letter tile : ownTiles)
        take(tile);
    std::vector<UnseenLetter> unseen;
    for (const LetterInfo& info : Alphabet())
        if (left[info.capital] > 0)
            unseen.push_back({info.capital, left[info.capital]});
    if (left[kBlank] > 0)
        unseen.push_back({kBlank, left[kBlank]});
    return unseen;
}
