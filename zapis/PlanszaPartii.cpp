#include "zapis/PlanszaPartii.h"

#include <algorithm>
#include <array>

namespace {

constexpr char kOpen = '(';
constexpr char kClose = ')';

bool HasTileAt(const std::vector<ProposedTile>& tiles, Position cell)
{
    return std::any_of(tiles.begin(), tiles.end(), [cell](const ProposedTile& tile) { return tile.Cell() == cell; });
}

// A letter a laid tile can show: a capital, or a blank's lower-case letter.
bool IsLaidLetter(Letter letter) { return IsGameLetter(letter) || FromBlankForm(letter) != kNoTile; }

} // namespace

std::string PlanszaPartii::Komorka(Position start, Direction direction)
{
    const std::string column(1, static_cast<char>('A' + start.x - 1));
    const std::string row = std::to_string(start.y);
    return direction == Direction::Horizontal ? row + column : column + row;
}

Letter PlanszaPartii::Litera(Position cell) const
{
    if (!plansza.IsTaken(cell))
        return kNoTile;
    const Letter capital = plansza.masterBoard[cell.x][cell.y];
    return plansza.IsBlankAt(cell) ? ToBlankForm(capital) : capital;
}

bool PlanszaPartii::Miesci(const std::vector<Letter>& rack) const
{
    std::array<int, 256> left{};
    const auto count = [&left](Letter tile, int by) { left[static_cast<unsigned char>(tile)] += by; };
    for (const Letter tile : TileSet())
        count(tile, 1);
    for (int x = 1; x <= kBoardSize; ++x)
        for (int y = 1; y <= kBoardSize; ++y)
            if (const Position cell{x, y}; plansza.IsTaken(cell))
                count(plansza.IsBlankAt(cell) ? kBlank : plansza.masterBoard[x][y], -1);
    for (const Letter tile : rack)
        count(tile, -1);
    return std::ranges::none_of(left, [](int tiles) { return tiles < 0; });
}

std::vector<Position> PlanszaPartii::Przebieg(Position cell, Direction direction,
                                              const std::vector<ProposedTile>& tiles) const
{
    const auto taken = [&](int along) {
        const Position at = OnLine(cell, direction, along);
        return IsOnBoard(at) && (plansza.IsTaken(at) || HasTileAt(tiles, at));
    };
    int first = Along(cell, direction);
    while (taken(first - 1))
        --first;
    std::vector<Position> run;
    for (int along = first; taken(along); ++along)
        run.push_back(OnLine(cell, direction, along));
    return run;
}

std::optional<OpisRuchu> PlanszaPartii::Opisz(const std::vector<ProposedTile>& tiles) const
{
    if (tiles.empty())
        return std::nullopt;
    for (std::size_t i = 0; i < tiles.size(); ++i)
        if (!IsOnBoard(tiles[i].Cell()) || plansza.IsTaken(tiles[i].Cell()) ||
            HasTileAt({tiles.begin(), tiles.begin() + static_cast<std::ptrdiff_t>(i)}, tiles[i].Cell()))
            return std::nullopt;
    const Position first = tiles.front().Cell();
    const auto along = [&](Direction direction) {
        return std::all_of(tiles.begin(), tiles.end(), [&](const ProposedTile& tile) {
            return Along(tile.Cell(), Cross(direction)) == Along(first, Cross(direction));
        });
    };
    Direction direction = Direction::Horizontal;
    if (tiles.size() == 1)
        direction = Przebieg(first, Direction::Horizontal, tiles).size() >= Przebieg(first, Direction::Vertical, tiles).size()
                        ? Direction::Horizontal
                        : Direction::Vertical;
    else if (along(Direction::Vertical))
        direction = Direction::Vertical;
    else if (!along(Direction::Horizontal))
        return std::nullopt;

    const std::vector<Position> run = Przebieg(first, direction, tiles);
    if (!std::all_of(tiles.begin(), tiles.end(),
                     [&](const ProposedTile& tile) { return std::find(run.begin(), run.end(), tile.Cell()) != run.end(); }))
        return std::nullopt;
    OpisRuchu opis{.start = run.front(), .direction = direction};
    bool open = false;
    for (const Position cell : run) {
        const auto tile = std::find_if(tiles.begin(), tiles.end(), [cell](const ProposedTile& t) { return t.Cell() == cell; });
        const bool laid = tile != tiles.end();
        const Letter letter = laid ? tile->letter : Litera(cell);
        if (laid == open) {
            opis.word.push_back(open ? kClose : kOpen);
            open = !open;
        }
        opis.word.push_back(static_cast<char>(letter));
        opis.plainWord.push_back(static_cast<char>(letter));
    }
    if (open)
        opis.word.push_back(kClose);
    return opis;
}

std::optional<std::vector<ProposedTile>> PlanszaPartii::Plytki(Position start, Direction direction,
                                                               std::string_view word) const
{
    std::vector<ProposedTile> tiles;
    bool open = false;
    bool lettersInGroup = false;
    int along = Along(start, direction);
    if (IsOnBoard(OnLine(start, direction, along - 1)) && plansza.IsTaken(OnLine(start, direction, along - 1)))
        return std::nullopt;
    for (const char sign : word) {
        if (sign == kOpen || sign == kClose) {
            if ((sign == kOpen) == open || (sign == kClose && !lettersInGroup))
                return std::nullopt;
            open = sign == kOpen;
            lettersInGroup = false;
            continue;
        }
        const auto letter = static_cast<Letter>(sign);
        const Position cell = OnLine(start, direction, along++);
        if (!IsOnBoard(cell) || !IsLaidLetter(letter))
            return std::nullopt;
        if (open ? Litera(cell) != letter : plansza.IsTaken(cell))
            return std::nullopt;
        if (!open)
            tiles.push_back({letter, cell.x, cell.y});
        lettersInGroup = true;
    }
    const Position after = OnLine(start, direction, along);
    if (open || tiles.empty() || (IsOnBoard(after) && plansza.IsTaken(after)))
        return std::nullopt;
    return tiles;
}

PlanszaPartii::PlanszaPartii(const Zasady& rules) { plansza.rules = rules; }

Plansza PlanszaPartii::Proponuj(const std::vector<ProposedTile>& tiles) const
{
    Plansza board = plansza;
    std::vector<ProposedTile> laid;
    std::vector<Letter> blankLetters;
    for (const ProposedTile& tile : tiles) {
        const Letter capital = FromBlankForm(tile.letter);
        laid.push_back({capital == kNoTile ? tile.letter : kBlank, tile.x, tile.y});
        if (capital != kNoTile)
            blankLetters.push_back(capital);
    }
    board.Propose(laid, blankLetters);
    board.EvaluateWords();
    return board;
}

std::vector<std::string> PlanszaPartii::Slowa(const std::vector<ProposedTile>& tiles) const
{
    return Proponuj(tiles).ProposedWords();
}

std::vector<SlowoRuchu> PlanszaPartii::SlowaZPunktami(const std::vector<ProposedTile>& tiles) const
{
    const Plansza board = Proponuj(tiles);
    std::vector<SlowoRuchu> words;
    for (std::size_t slot = 0; slot < board.words.size(); ++slot)
        if (board.words[slot].size() >= 2)
            words.push_back({board.shownWords[slot], board.wordScores[slot]});
    return words;
}

void PlanszaPartii::Poloz(const std::vector<ProposedTile>& tiles)
{
    for (const ProposedTile& tile : tiles)
        if (IsOnBoard(tile.Cell()))
            plansza.Place(tile.x, tile.y, tile.letter);
}
