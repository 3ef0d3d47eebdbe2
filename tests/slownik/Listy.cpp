/*
 * Derives what the tests expect from the fixture text, and supplies the words, files and graph
 * paths they compare. The expected words come from dropping the left-out lines and capitalising
 * the rest, without asking the word list under test. Graph paths are written in the same one-byte
 * capitals, so the two sides can be compared as plain strings.
 */
#include "Listy.h"

#include "slownik/Kompilator.h"
#include "slownik/Slownik.h"

#include <QString>
#include <QStringEncoder>

#include <algorithm>
#include <fstream>
#include <sstream>

std::filesystem::path FixturePath() { return std::filesystem::path(PLYTKON_FIXTURES) / "lista.txt"; }

const std::vector<std::string>& LeftOutLines()
{
    static const std::vector<std::string> lines{
        "Warszawa", "Kraków", "Żółw", "CD", "PKP",                      // capitals: proper names, abbreviations
        "bhp", "cm", "kg", "km", "np", "mgr",                           // no vowel: abbreviations
        "quiz", "video", "xero", "e-mail", "café", "16-latek", "kot_", // no letter of the game
        "a", "w",                                                       // one letter
        "pozdobywalibyście", "pozdobywalibyśmy", "przeprowadzeniem", "wyprostowywałyby", // over 15 letters
    };
    return lines;
}

const std::vector<std::string>& FixtureCapitals()
{
    static const std::vector<std::string> words = [] {
        std::vector<std::string> result;
        std::istringstream lines(ReadFile(FixturePath()));
        for (std::string line; std::getline(lines, line);) {
            const std::string word = QString::fromUtf8(line).trimmed().toStdString();
            // The match is exact, case included: "Żółw" is dropped while "żółw" stays.
            if (!word.empty() && std::ranges::find(LeftOutLines(), word) == LeftOutLines().end())
                result.push_back(Capitals(word));
        }
        // std::unique removes only equal neighbours, so the sort has to come first; callers also
        // binary-search the result.
        std::ranges::sort(result);
        result.erase(std::unique(result.begin(), result.end()), result.end());
        return result;
    }();
    return words;
}

std::filesystem::path CompiledPolishList()
{
    return std::filesystem::path(PLYTKON_BOT).parent_path() / Slownik::kCompiledFileName;
}

void CompileFixture(const std::filesystem::path& file)
{
    const std::vector<std::uint32_t> compiled = CompileWordList(ReadFile(FixturePath()), FixturePath());
    WriteFile(file, {reinterpret_cast<const char*>(compiled.data()), compiled.size() * sizeof(std::uint32_t)});
}

std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& file, std::string_view bytes)
{
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Capitals(std::string_view utf8)
{
    // The case is changed while the word is still Unicode, where ź becomes Ź; only then does each
    // letter become one byte.
    return Windows1250(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toUpper().toStdString());
}

std::string Windows1250(std::string_view utf8)
{
    QStringEncoder encoder("windows-1250");
    return QByteArray(encoder.encode(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())))).toStdString();
}

namespace {

void CollectPaths(const Graf& graph, Wezel node, std::string& path, std::vector<std::string>& paths)
{
    // A word may end on a node that has arcs of its own, as KOT does inside KOTA, so the path is
    // recorded and the walk goes on.
    if (graph.IsEndOfWord(node))
        paths.push_back(path);
    for (const Luk arc : graph.Arcs(node)) {
        path.push_back(arc.letter == kSeparator ? '+' : static_cast<char>(CapitalAt(arc.letter)));
        CollectPaths(graph, arc.target, path, paths);
        // One string serves the whole recursion, so each letter is taken off again before the next
        // arc is tried.
        path.pop_back();
    }
}

} // namespace

std::vector<std::string> AcceptedPaths(const Graf& graph, Wezel from)
{
    std::vector<std::string> paths;
    std::string path;
    CollectPaths(graph, from, path, paths);
    return paths;
}
