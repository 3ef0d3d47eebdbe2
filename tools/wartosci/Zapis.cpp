#include "wartosci/Zapis.h"

#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <charconv>
#include <fstream>

namespace {

constexpr char kFree = '.';
constexpr char kRowEnd = '/';
constexpr char kBlankMark = '?';
constexpr char kFieldEnd = ' ';

std::string Utf8(const std::string& windows1250)
{
    QStringDecoder decoder("windows-1250");
    return QString(decoder.decode(QByteArray::fromStdString(windows1250))).toStdString();
}

std::string Windows1250(std::string_view utf8)
{
    QStringEncoder encoder("windows-1250");
    return QByteArray(encoder.encode(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())))).toStdString();
}

} // namespace

std::string Zapis::Text() const
{
    std::string text;
    for (int y = 1; y <= kBoardSize; ++y) {
        for (int x = 1; x <= kBoardSize; ++x)
            text.push_back(board[x][y] == kNoTile ? kFree : static_cast<char>(board[x][y]));
        text.push_back(y < kBoardSize ? kRowEnd : kFieldEnd);
    }
    for (const Letter tile : rack)
        text.push_back(tile == kBlank ? kBlankMark : static_cast<char>(tile));
    text.push_back(kFieldEnd);
    text += std::to_string(tilesInBag);
    return Utf8(text);
}

std::optional<Zapis> Zapis::FromText(std::string_view line)
{
    const std::string bytes = Windows1250(line);
    constexpr std::size_t kBoardText = kBoardSize * (kBoardSize + 1);
    const std::size_t rackEnd = bytes.rfind(kFieldEnd); // npos, the greatest, when there is none
    if (rackEnd < kBoardText || rackEnd > kBoardText + kRackSize)
        return std::nullopt;
    Zapis position;
    const char* const countEnd = bytes.data() + bytes.size();
    const auto [parsed, error] = std::from_chars(bytes.data() + rackEnd + 1, countEnd, position.tilesInBag);
    if (error != std::errc{} || parsed != countEnd || position.tilesInBag < 0 || position.tilesInBag > kTileSetSize)
        return std::nullopt;
    for (int y = 1; y <= kBoardSize; ++y) {
        for (int x = 1; x <= kBoardSize; ++x) {
            const auto cell = static_cast<Letter>(bytes[static_cast<std::size_t>((y - 1) * (kBoardSize + 1) + x - 1)]);
            if (cell != kFree && !IsGameLetter(cell) && FromBlankForm(cell) == kNoTile)
                return std::nullopt;
            position.board[x][y] = cell == kFree ? kNoTile : cell;
        }
    }
    for (std::size_t at = kBoardText; at < rackEnd; ++at) {
        const auto tile = static_cast<Letter>(bytes[at]);
        if (tile != kBlankMark && !IsGameLetter(tile))
            return std::nullopt;
        position.rack.push_back(tile == kBlankMark ? kBlank : tile);
    }
    return position;
}

std::optional<std::vector<Zapis>> Zapis::ReadFile(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        return std::nullopt;
    std::vector<Zapis> positions;
    for (std::string line; std::getline(in, line);) {
        if (line.empty())
            continue;
        std::optional<Zapis> position = FromText(line);
        if (!position)
            return std::nullopt;
        positions.push_back(std::move(*position));
    }
    return positions;
}
