#include "rules/StanGry.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <utility>

// The text, one item a line, fields after single spaces:
//   plytkon-stan 1
//   zasady P|K
//   przebieg <started 0|1> <ended 0|1> <players> <seat to move> <passes in a row>
//   worek <the bag's tiles from its head, a blank as '?'; '-' when empty>
//   plansza <rows 1..15 after '/', each 15 cells: '.' or the tile as told>
//   ostatni <the tiles of the last move as letter:x:y after commas; '-' when none>
//   miejsce <seat> <in the game 0|1> <computer level> <score> <exchanged 0|1> <rack|-> <name in hex|->
// the last line once for each seat, 1 to 4. Letters are Windows-1250 bytes. Only the text that
// Encode writes is read: any other spelling of the same state is refused.

namespace {

constexpr std::string_view kHeader = "plytkon-stan 1";
constexpr char kBlankSign = '?';
constexpr char kEmptyCell = '.';
constexpr std::string_view kNone = "-";
constexpr std::string_view kHexDigits = "0123456789abcdef";
constexpr int kMaxComputerLevel = 4; // the master, the strongest of the computer player's levels

char LetterSign(Letter tile) { return tile == kBlank ? kBlankSign : static_cast<char>(tile); }
Letter SignLetter(char sign) { return sign == kBlankSign ? kBlank : static_cast<Letter>(sign); }

std::string Tiles(const std::vector<Letter>& tiles)
{
    std::string text;
    for (const Letter tile : tiles)
        text.push_back(LetterSign(tile));
    return text.empty() ? std::string(kNone) : text;
}

std::string Hex(std::string_view bytes)
{
    std::string text;
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        text.push_back(kHexDigits[value >> 4]);
        text.push_back(kHexDigits[value & 0xF]);
    }
    return text.empty() ? std::string(kNone) : text;
}

std::string Board(const StanGry& state)
{
    std::string text;
    for (int y = 1; y <= kBoardSize; ++y) {
        if (y > 1)
            text.push_back('/');
        for (int x = 1; x <= kBoardSize; ++x)
            text.push_back(state.board[x][y] == kNoTile ? kEmptyCell : static_cast<char>(state.board[x][y]));
    }
    return text;
}

std::string LastMove(const StanGry& state)
{
    std::string text;
    for (const ProposedTile& tile : state.lastMove) {
        if (!tile.InUse())
            continue;
        if (!text.empty())
            text.push_back(',');
        text += static_cast<char>(tile.letter) + (":" + std::to_string(tile.x) + ":" + std::to_string(tile.y));
    }
    return text.empty() ? std::string(kNone) : text;
}

// Reads the text line by line and token by token, and remembers the first thing it could not read.
class Czytnik {
public:
    explicit Czytnik(std::string_view text) : rest(text) {}

    bool Good() const { return good; }
    bool AtEnd() const { return rest.empty(); }

    // The next line, which must be the key and exactly `tokens` fields, each after one space.
    std::vector<std::string_view> Line(std::string_view key, std::size_t tokens)
    {
        const std::size_t end = rest.find('\n');
        if (!good || end == std::string_view::npos)
            return Fail();
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        std::vector<std::string_view> fields = Split(line);
        if (fields.size() != tokens + 1 || fields.front() != key)
            return Fail();
        fields.erase(fields.begin());
        return fields;
    }

    int Number(std::string_view field, int lowest, int highest, int base = 10)
    {
        int value = 0;
        const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value, base);
        if (error != std::errc() || end != field.data() + field.size() || value < lowest || value > highest)
            good = false;
        return value;
    }

    bool Flag(std::string_view field) { return Number(field, 0, 1) == 1; }

    long long Milliseconds(std::string_view field)
    {
        long long value = 0;
        const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
        if (error != std::errc() || end != field.data() + field.size())
            good = false;
        return value;
    }

    std::vector<Letter> Tiles(std::string_view field)
    {
        std::vector<Letter> tiles;
        if (field == kNone)
            return tiles;
        for (const char sign : field) {
            const Letter tile = SignLetter(sign);
            if (!IsTileLetter(tile))
                good = false;
            tiles.push_back(tile);
        }
        return tiles;
    }

    std::string Name(std::string_view field)
    {
        std::string name;
        if (field == kNone)
            return name;
        if (field.size() % 2 != 0)
            good = false;
        for (std::size_t at = 0; good && at < field.size(); at += 2)
            name.push_back(static_cast<char>(Number(field.substr(at, 2), 0, 0xFF, 16)));
        return name;
    }

private:
    std::vector<std::string_view> Fail()
    {
        good = false;
        return {};
    }

    static std::vector<std::string_view> Split(std::string_view line)
    {
        std::vector<std::string_view> fields;
        std::size_t start = 0;
        while (true) {
            const std::size_t space = line.find(' ', start);
            fields.push_back(line.substr(start, space - start));
            if (space == std::string_view::npos)
                return fields;
            start = space + 1;
        }
    }

    std::string_view rest;
    bool good = true;
};

bool ReadBoard(std::string_view field, StanGry& state)
{
    constexpr std::size_t kRowText = kBoardSize + 1; // the cells and the '/' after them
    if (field.size() != kRowText * kBoardSize - 1)
        return false;
    for (int y = 1; y <= kBoardSize; ++y) {
        const std::string_view row = field.substr(static_cast<std::size_t>(y - 1) * kRowText, kBoardSize);
        if (y < kBoardSize && field[static_cast<std::size_t>(y) * kRowText - 1] != '/')
            return false;
        for (int x = 1; x <= kBoardSize; ++x) {
            const auto tile = static_cast<Letter>(row[static_cast<std::size_t>(x - 1)]);
            if (tile == static_cast<Letter>(kEmptyCell))
                continue;
            if (!IsGameLetter(tile) && FromBlankForm(tile) == kNoTile)
                return false;
            state.board[x][y] = tile;
        }
    }
    return true;
}

bool ReadLastMove(Czytnik& reader, std::string_view field, StanGry& state)
{
    if (field == kNone)
        return true;
    std::size_t entry = 0;
    std::size_t start = 0;
    while (start <= field.size()) {
        const std::size_t end = std::min(field.find(',', start), field.size());
        const std::string_view item = field.substr(start, end - start);
        const std::size_t colon = item.find(':', 2);
        if (entry == state.lastMove.size() || item.size() < 5 || item[1] != ':' || colon == std::string_view::npos)
            return false;
        state.lastMove[entry++] = {static_cast<Letter>(item[0]),
                                   reader.Number(item.substr(2, colon - 2), 1, kBoardSize),
                                   reader.Number(item.substr(colon + 1), 1, kBoardSize)};
        start = end + 1;
    }
    return reader.Good();
}

bool ReadSeat(Czytnik& reader, int seat, StanGry& state)
{
    const std::vector<std::string_view> fields = reader.Line("miejsce", 7);
    if (!reader.Good() || reader.Number(fields[0], seat, seat) != seat)
        return false;
    Gracz& record = state.seats[seat];
    record.state = reader.Flag(fields[1]) ? SeatState::Named : SeatState::Free;
    record.computerLevel = reader.Number(fields[2], 0, kMaxComputerLevel);
    record.score = reader.Number(fields[3], -1'000'000, 1'000'000);
    state.exchanged[seat] = reader.Flag(fields[4]);
    state.racks[seat] = reader.Tiles(fields[5]);
    record.name = reader.Name(fields[6]);
    return reader.Good();
}

bool ReadClocks(Czytnik& reader, StanGry& state)
{
    const std::vector<std::string_view> fields = reader.Line("zegary", 1 + kSeatCount);
    const std::optional<LimitCzasu> limit = reader.Good() ? LimitCzasu::Decode(fields[0]) : std::nullopt;
    if (!limit || !limit->Obowiazuje())
        return false;
    state.limit = *limit;
    for (int seat = 1; seat <= kSeatCount; ++seat)
        state.clocks[seat] = std::chrono::milliseconds(reader.Milliseconds(fields[seat]));
    return reader.Good();
}

// No clock holds more than the limit, none below zero when the time lost stops a seat's moves;
// without a limit there are no clocks.
bool ClocksAgree(const StanGry& state)
{
    const auto agrees = [&state](std::chrono::milliseconds left) {
        if (!state.limit.Obowiazuje())
            return left == std::chrono::milliseconds::zero();
        return left <= state.limit.Czas() && (state.limit.Karze() || left >= std::chrono::milliseconds::zero());
    };
    return state.clocks[0] == std::chrono::milliseconds::zero() &&
           std::all_of(state.clocks.begin() + 1, state.clocks.end(), agrees);
}

std::multiset<Letter> BoardTiles(const StanGry& state)
{
    std::multiset<Letter> tiles;
    for (int x = 1; x <= kBoardSize; ++x)
        for (int y = 1; y <= kBoardSize; ++y)
            if (const Letter tile = state.board[x][y]; tile != kNoTile)
                tiles.insert(IsGameLetter(tile) ? tile : kBlank);
    return tiles;
}

bool BoardIsEmpty(const StanGry& state) { return BoardTiles(state).empty(); }

bool SeatsAgree(const StanGry& state)
{
    int taken = 0;
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        const bool inGame = state.seats[seat].IsTaken();
        const auto& rack = state.racks[seat];
        if (state.seats[seat].state != SeatState::Free && state.seats[seat].state != SeatState::Named)
            return false;
        if (state.seats[seat].computerLevel < 0 || state.seats[seat].computerLevel > kMaxComputerLevel)
            return false;
        if (static_cast<int>(rack.size()) > kRackSize || !std::is_sorted(rack.begin(), rack.end()))
            return false;
        if (!inGame && (!rack.empty() || state.exchanged[seat] || state.seats[seat].score != 0))
            return false;
        taken += inGame ? 1 : 0;
    }
    if (!state.seats[1].IsTaken() || !state.seats[state.currentSeat].IsTaken())
        return false;
    return state.started ? state.playerCount == taken && taken >= 2 : state.playerCount == 0;
}

bool LastMoveAgrees(const StanGry& state)
{
    std::set<std::pair<int, int>> cells;
    bool inUse = true;
    for (const ProposedTile& tile : state.lastMove) {
        if (!tile.InUse()) {
            inUse = false;
            continue;
        }
        if (!inUse || !IsOnBoard(tile.x, tile.y) || state.board[tile.x][tile.y] != tile.letter ||
            !cells.insert({tile.x, tile.y}).second)
            return false;
    }
    return true;
}

} // namespace

std::string StanGry::Encode() const
{
    std::string text(kHeader);
    text += "\nzasady " + rules.Encode();
    text += "\nprzebieg " + std::to_string(started) + ' ' + std::to_string(ended) + ' ' +
            std::to_string(playerCount) + ' ' + std::to_string(currentSeat) + ' ' + std::to_string(passCount);
    text += "\nworek " + Tiles(bag);
    text += "\nplansza " + Board(*this);
    text += "\nostatni " + LastMove(*this);
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        const Gracz& record = seats[seat];
        text += "\nmiejsce " + std::to_string(seat) + ' ' + std::to_string(record.IsTaken()) + ' ' +
                std::to_string(record.computerLevel) + ' ' + std::to_string(record.score) + ' ' +
                std::to_string(exchanged[seat]) + ' ' + Tiles(racks[seat]) + ' ' + Hex(record.name);
    }
    if (limit.Obowiazuje()) {
        text += "\nzegary " + limit.Encode();
        for (int seat = 1; seat <= kSeatCount; ++seat)
            text += ' ' + std::to_string(clocks[seat].count());
    }
    return text + '\n';
}

std::optional<StanGry> StanGry::Decode(std::string_view text)
{
    StanGry state;
    Czytnik reader(text);
    reader.Line("plytkon-stan", 1);
    const std::vector<std::string_view> rules = reader.Line("zasady", 1);
    const std::optional<Zasady> kind = reader.Good() ? Zasady::Decode(rules[0]) : std::nullopt;
    if (!kind)
        return std::nullopt;
    state.rules = *kind;
    const std::vector<std::string_view> course = reader.Line("przebieg", 5);
    if (!reader.Good())
        return std::nullopt;
    state.started = reader.Flag(course[0]);
    state.ended = reader.Flag(course[1]);
    state.playerCount = reader.Number(course[2], 0, kSeatCount);
    state.currentSeat = reader.Number(course[3], 1, kSeatCount);
    state.passCount = reader.Number(course[4], 0, 2 * kSeatCount);
    const std::vector<std::string_view> bag = reader.Line("worek", 1);
    if (reader.Good())
        state.bag = reader.Tiles(bag[0]);
    const std::vector<std::string_view> board = reader.Line("plansza", 1);
    if (!reader.Good() || !ReadBoard(board[0], state))
        return std::nullopt;
    const std::vector<std::string_view> last = reader.Line("ostatni", 1);
    if (!reader.Good() || !ReadLastMove(reader, last[0], state))
        return std::nullopt;
    for (int seat = 1; seat <= kSeatCount; ++seat)
        if (!ReadSeat(reader, seat, state))
            return std::nullopt;
    if (!reader.AtEnd() && !ReadClocks(reader, state))
        return std::nullopt;
    if (!reader.AtEnd() || !state.IsConsistent() || state.Encode() != text)
        return std::nullopt;
    return state;
}

bool StanGry::IsConsistent() const
{
    if (currentSeat < 1 || currentSeat > kSeatCount || passCount < 0 || passCount > 2 * playerCount)
        return false;
    if (!SeatsAgree(*this) || !LastMoveAgrees(*this) || !ClocksAgree(*this) || !HoldsTheWholeSet())
        return false;
    if (!BoardIsEmpty(*this) && board[kCentre][kCentre] == kNoTile)
        return false; // every game opens through the centre
    return started || (BoardIsEmpty(*this) && !ended && passCount == 0 && !lastMove[0].InUse());
}

bool StanGry::HoldsTheWholeSet() const
{
    if (!std::all_of(bag.begin(), bag.end(), IsTileLetter))
        return false;
    std::multiset<Letter> tiles = BoardTiles(*this);
    tiles.insert(bag.begin(), bag.end());
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        if (!std::all_of(racks[seat].begin(), racks[seat].end(), IsTileLetter))
            return false;
        tiles.insert(racks[seat].begin(), racks[seat].end());
    }
    return tiles == std::multiset<Letter>(TileSet().begin(), TileSet().end());
}
