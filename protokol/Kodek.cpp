#include "protokol/Kodek.h"

#include "model/KlientGry.h"
#include "protokol/Protokol.h"

#include <algorithm>
#include <charconv>

namespace protocol {

namespace {

constexpr std::size_t kTileBytes = 3;

Letter ByteAt(std::string_view payload, std::size_t i) { return static_cast<Letter>(payload[i]); }

char Byte(int value) { return static_cast<char>(value); }

bool IsCommittedLetter(Letter letter) { return IsGameLetter(letter) || FromBlankForm(letter) != kNoTile; }

bool IsControlByte(char byte)
{
    const auto value = static_cast<unsigned char>(byte);
    return value < 0x20 || value == 0x7F;
}

bool IsCount(std::size_t count) { return count >= 1 && count <= static_cast<std::size_t>(kMaxTiles); }

} // namespace

std::string EncodeMove(const MoveMessage& move)
{
    std::string payload(1, Byte(static_cast<int>(move.tiles.size())));
    for (const Tile& tile : move.tiles) {
        payload += static_cast<char>(tile.letter);
        payload += Byte(tile.y); // the row comes before the column here, unlike in "W"
        payload += Byte(tile.x);
    }
    payload.append(move.blankLetters.begin(), move.blankLetters.end());
    return payload;
}

std::optional<MoveMessage> DecodeMove(std::string_view payload)
{
    if (payload.empty())
        return std::nullopt;
    const std::size_t count = ByteAt(payload, 0);
    if (!IsCount(count) || payload.size() < 1 + kTileBytes * count)
        return std::nullopt;
    MoveMessage move;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = 1 + kTileBytes * i;
        const Tile tile{ByteAt(payload, at), ByteAt(payload, at + 2), ByteAt(payload, at + 1)};
        if (!IsTileLetter(tile.letter) || !IsOnBoard(tile.x, tile.y))
            return std::nullopt;
        move.tiles.push_back(tile);
    }
    const std::string_view chosen = payload.substr(1 + kTileBytes * count);
    const auto blanks =
        std::count_if(move.tiles.begin(), move.tiles.end(), [](const Tile& tile) { return tile.letter == kBlank; });
    if (static_cast<std::ptrdiff_t>(chosen.size()) != blanks)
        return std::nullopt;
    for (const char letter : chosen) {
        if (!IsGameLetter(static_cast<Letter>(letter)))
            return std::nullopt;
        move.blankLetters.push_back(static_cast<Letter>(letter));
    }
    return move;
}

std::string EncodeExchange(const std::vector<Letter>& letters)
{
    std::string payload(1, Byte(static_cast<int>(letters.size())));
    payload.append(letters.begin(), letters.end());
    return payload;
}

std::optional<std::vector<Letter>> DecodeExchange(std::string_view payload)
{
    if (payload.empty())
        return std::nullopt;
    const std::size_t count = ByteAt(payload, 0);
    const std::string_view letters = payload.substr(1);
    if (!IsCount(count) || letters.size() != count)
        return std::nullopt;
    return std::vector<Letter>(letters.begin(), letters.end());
}

std::string EncodeCommittedTile(const Tile& tile)
{
    return {static_cast<char>(tile.letter), Byte(tile.x), Byte(tile.y)};
}

std::optional<Tile> DecodeCommittedTile(std::string_view payload)
{
    if (payload.size() < kTileBytes)
        return std::nullopt;
    const Tile tile{ByteAt(payload, 0), ByteAt(payload, 1), ByteAt(payload, 2)};
    if (!IsCommittedLetter(tile.letter) || !IsOnBoard(tile.x, tile.y))
        return std::nullopt;
    return tile;
}

std::string EncodeDeal(Letter letter) { return std::string(1, static_cast<char>(letter)); }

std::optional<Letter> DecodeDeal(std::string_view payload)
{
    if (payload.empty() || !IsTileLetter(ByteAt(payload, 0)))
        return std::nullopt;
    return ByteAt(payload, 0);
}

std::string EncodeScore(int score) { return std::to_string(score); }

std::optional<int> DecodeScore(std::string_view payload)
{
    int score = 0;
    const char* end = payload.data() + payload.size();
    const auto [parsed, error] = std::from_chars(payload.data(), end, score);
    if (payload.empty() || error != std::errc{} || parsed != end)
        return std::nullopt;
    return score;
}

std::string EncodeWordList(const std::vector<std::string>& words)
{
    std::string payload;
    for (const std::string& word : words) {
        payload += '\n';
        payload += word;
    }
    return payload;
}

std::vector<std::string> DecodeWordList(std::string_view payload)
{
    std::vector<std::string> words;
    while (!payload.empty()) {
        const std::size_t end = std::min(payload.find('\n'), payload.size());
        if (end > 0)
            words.emplace_back(payload.substr(0, end));
        payload.remove_prefix(std::min(end + 1, payload.size()));
    }
    return words;
}

bool NamesExtension(std::string_view payload, char extension) { return payload.find(extension) != std::string_view::npos; }

std::string EncodeClocks(const ClocksMessage& clocks)
{
    std::string payload(1, SeatDigit(clocks.biegnie));
    for (int seat = 1; seat <= kSeatCount; ++seat)
        payload += ' ' + std::to_string(clocks.pozostalo[seat].count());
    return payload;
}

std::optional<ClocksMessage> DecodeClocks(std::string_view payload)
{
    ClocksMessage clocks;
    clocks.biegnie = payload.empty() ? -1 : SeatOfDigit(payload.front());
    if (clocks.biegnie < 0)
        return std::nullopt;
    payload.remove_prefix(1);
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        long long left = 0;
        if (payload.size() < 2 || payload.front() != ' ')
            return std::nullopt;
        const auto [end, error] = std::from_chars(payload.data() + 1, payload.data() + payload.size(), left);
        if (error != std::errc() || end == payload.data() + 1)
            return std::nullopt;
        payload.remove_prefix(static_cast<std::size_t>(end - payload.data()));
        clocks.pozostalo[seat] = std::chrono::milliseconds(left);
    }
    if (!payload.empty())
        return std::nullopt;
    return clocks;
}

std::optional<std::string> DecodeSeatKey(std::string_view payload)
{
    const bool hex = std::all_of(payload.begin(), payload.end(), [](char byte) {
        return (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'f');
    });
    if (payload.size() != kSeatKeyLength || !hex)
        return std::nullopt;
    return std::string(payload);
}

std::string DecodeText(std::string_view payload)
{
    // A line feed or any other control byte could make a line of the log or of the final scores
    // look like another player's.
    std::string text(payload);
    std::replace_if(text.begin(), text.end(), [](char byte) { return IsControlByte(byte); }, ' ');
    return text;
}

} // namespace protocol
