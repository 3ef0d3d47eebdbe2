/*
 * Damages a compiled list in one way per case and checks that opening it, or asking it for the
 * GADDAG, throws BladSlownika with the exact message. Each case pairs a function that makes the
 * damaged bytes with one that works out the message from the undamaged ones, since sizes and
 * record numbers depend on the fixture. Flipped bytes leave a checksum wrong, while changed
 * records go through AssembleFile, so that the checks behind the checksums are reached too.
 */
#include "Listy.h"

#include "slownik/FormatPliku.h"
#include "slownik/Slownik.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>

namespace {

// The file is removed with its folder on return, so its bytes are handed back instead of its path.
std::string CompiledFixture()
{
    QTemporaryDir folder;
    const std::filesystem::path file = std::filesystem::path(folder.path().toStdString()) / "lista.plytkon";
    CompileFixture(file);
    return ReadFile(file);
}

template <typename T>
std::string WithField(std::string bytes, std::size_t offset, T value)
{
    // Copied bytewise because a place inside a string need not be aligned for T. The whole value
    // has to fit before the end of the bytes.
    std::memcpy(bytes.data() + offset, &value, sizeof value);
    return bytes;
}

std::string WithByteFlipped(std::string bytes, std::size_t offset)
{
    // Flipping the lowest bit always changes the byte, whatever it held.
    bytes[offset] = static_cast<char>(bytes[offset] ^ 1);
    return bytes;
}

// The span only points into the string, so the string has to outlive it.
std::span<const std::byte> Bytes(const std::string& bytes) { return std::as_bytes(std::span(bytes)); }

std::size_t RecordOffset(std::uint32_t place) { return sizeof(Naglowek) + place * sizeof(RekordWezla); }

// The records changed, and every checksum made right again: only the check of the records
// themselves can see it.
std::string WithRecordsChanged(const std::string& file, const std::function<void(std::vector<RekordWezla>&, const Naglowek&)>& change)
{
    const Naglowek header = HeaderOf(Bytes(file));
    const RekordWezla* records = RecordsIn(Bytes(file));
    std::vector<RekordWezla> changed(records, records + RecordCount(header));
    change(changed, header);
    const std::vector<std::uint32_t> words = AssembleFile(header, changed);
    return {reinterpret_cast<const char*>(words.data()), words.size() * sizeof(std::uint32_t)};
}

// The place of the first arc shares one field with the flags. Only the place is replaced, and it
// must fit in the kFirstArc bits or it would spill into the flags.
void MoveArcs(RekordWezla& record, std::uint32_t place) { record.arcsAndFlags = (record.arcsAndFlags & ~kFirstArc) | place; }

// The first GADDAG record with a separator arc.
std::uint32_t FirstSeparator(const std::string& file)
{
    const Naglowek header = HeaderOf(Bytes(file));
    const RekordWezla* records = RecordsIn(Bytes(file));
    // The GADDAG's records follow the word graph's, so the count of the latter is the index of its
    // first one. The search relies on the list holding a word, since each word gives the GADDAG a
    // path with the separator.
    std::uint32_t place = WordGraphRecords(header);
    while ((records[place].arcsAndFlags & kSeparatorArc) == 0)
        ++place;
    return place;
}

std::string WithArcOutOfTheWordGraph(const std::string& file)
{
    return WithRecordsChanged(file, [](std::vector<RekordWezla>& records, const Naglowek& header) {
        // The word graph's record count is the first place past its end, the nearest one that is
        // out of bounds.
        MoveArcs(records[header.wordGraphRoot], WordGraphRecords(header));
    });
}

// The separator leading to a GADDAG node instead of a word graph's.
std::string WithSeparatorIntoTheGaddag(const std::string& file)
{
    const std::uint32_t place = FirstSeparator(file);
    return WithRecordsChanged(file, [place](std::vector<RekordWezla>& records, const Naglowek&) {
        const RekordWezla& record = records[place];
        // A node's arcs lie in a row and the separator's is the last: with the first at 10 and
        // three arcs, it is at 10 + 3 - 1 = 12.
        RekordWezla& separated = records[(record.arcsAndFlags & kFirstArc) + ArcCountOf(record) - 1];
        // Counting back by the node's own arc count keeps its arcs inside the file: with 100
        // records and two arcs they lie at 98 and 99. Leaving the word graph is then the only
        // thing wrong with them.
        MoveArcs(separated, static_cast<std::uint32_t>(records.size()) - ArcCountOf(separated));
    });
}

using Tekst = std::function<std::string(const std::string& compiled)>;

// The returned function ignores the compiled bytes, so it can serve as a fixed message or as
// damage that replaces the whole file. It keeps the pointer and not a copy, so the text must live
// as long as the case, as a literal does.
Tekst Says(const char* problem)
{
    return [problem](const std::string&) { return std::string(problem); };
}

struct Uszkodzenie {
    const char* name;
    // The file's bytes, and what the error says, from the compiled fixture's bytes.
    Tekst damage;
    Tekst problem;
    bool foundOnOpening; // else only when the GADDAG is asked for

    // GoogleTest finds this through the argument's type and prints the case's name instead of the
    // struct's raw bytes.
    friend void PrintTo(const Uszkodzenie& c, std::ostream* out) { *out << c.name; }
};

class DamagedFile : public testing::TestWithParam<Uszkodzenie> {};

} // namespace

TEST_P(DamagedFile, IsRefusedWithAnErrorThatNamesTheFileAndTheProblem)
{
    QTemporaryDir folder;
    const std::filesystem::path file = std::filesystem::path(folder.path().toStdString()) / "lista.plytkon";
    const std::string compiled = CompiledFixture();
    WriteFile(file, GetParam().damage(compiled));
    try {
        const Slownik list(file);
        // Reached only when the constructor did not throw, which is right just for damage that
        // lies in the GADDAG's part.
        ASSERT_FALSE(GetParam().foundOnOpening) << "opened";
        list.Gaddag();
        FAIL() << "the GADDAG was given out";
    } catch (const BladSlownika& error) {
        EXPECT_STREQ(error.what(), ("Lista słów " + file.string() + ": " + GetParam().problem(compiled)).c_str());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Slownik, DamagedFile,
    testing::Values(
        Uszkodzenie{"Empty", Says(""), Says("plik jest pusty"), true},
        Uszkodzenie{"CutInTheMagic", [](const std::string& c) { return c.substr(0, 5); },
                    Says("plik jest obcięty: ma 5 B, sam nagłówek ma 72 B"), true},
        Uszkodzenie{"CutInTheHeader", [](const std::string& c) { return c.substr(0, 40); },
                    Says("plik jest obcięty: ma 40 B, sam nagłówek ma 72 B"), true},
        Uszkodzenie{"CutInTheRecords", [](const std::string& c) { return c.substr(0, c.size() - 4); },
                    [](const std::string& c) {
                        // Only the tail is cut, so the header still calls for the full size, and
                        // the message gives both numbers.
                        return "plik jest obcięty: ma " + std::to_string(c.size() - 4) + " B, a powinien mieć " +
                               std::to_string(c.size()) + " B";
                    },
                    true},
        Uszkodzenie{"ByteAdded", [](const std::string& c) { return c + '\0'; },
                    [](const std::string& c) { return "plik ma " + std::to_string(c.size() + 1) + " B, o 1 B za dużo"; },
                    true},
        Uszkodzenie{"OtherVersion",
                    [](const std::string& c) { return WithField(c, offsetof(Naglowek, version), std::uint32_t{1}); },
                    Says("format w wersji 1, a ten program czyta wersję 2"), true},
        Uszkodzenie{"CountChanged",
                    [](const std::string& c) { return WithByteFlipped(c, offsetof(Naglowek, wordCount)); },
                    Says("nagłówek uszkodzony: suma kontrolna się nie zgadza"), true},
        Uszkodzenie{"WordGraphArcChanged", [](const std::string& c) { return WithByteFlipped(c, RecordOffset(1)); },
                    Says("graf słów uszkodzony: suma kontrolna się nie zgadza"), true},
        Uszkodzenie{"GaddagArcChanged",
                    [](const std::string& c) { return WithByteFlipped(c, c.size() - sizeof(std::uint32_t)); },
                    Says("GADDAG uszkodzony: suma kontrolna się nie zgadza"), false},
        Uszkodzenie{"ArcOutOfItsGraphWithRightChecksums", WithArcOutOfTheWordGraph,
                    [](const std::string& c) {
                        // The record named is the root, whose arcs were moved, not the place they
                        // now lead to.
                        return "graf słów, rekord " + std::to_string(HeaderOf(Bytes(c)).wordGraphRoot) +
                               ": prowadzi poza graf";
                    },
                    true},
        Uszkodzenie{"SeparatorIntoTheGaddagWithRightChecksums", WithSeparatorIntoTheGaddag,
                    [](const std::string& c) {
                        // The record named is the one that owns the separator arc, although the
                        // damage changed the record of the arc itself.
                        return "GADDAG, rekord " + std::to_string(FirstSeparator(c)) +
                               ": łuk separatora prowadzi poza graf słów";
                    },
                    false},
        Uszkodzenie{"TextWithoutAPlayableForm", Says("Warszawa\nbhp\n"),
                    Says("nie ma na niej ani jednego słowa, którym można grać"), true}),
    [](const testing::TestParamInfo<Uszkodzenie>& info) { return std::string(info.param.name); });

TEST(Slownik, MissingFileAndFolderAreRefused)
{
    QTemporaryDir folder;
    const std::filesystem::path path(folder.path().toStdString());
    for (const auto& [file, problem] : {std::pair{path / "nie-ma.plytkon", "nie ma takiego pliku"},
                                        std::pair{path, "to nie jest zwykły plik"}}) {
        try {
            const Slownik list(file);
            ADD_FAILURE() << file << " opened";
        } catch (const BladSlownika& error) {
            // The right side is a std::string, so what() is compared by its text and not by its
            // address.
            EXPECT_EQ(error.what(), "Lista słów " + file.string() + ": " + problem);
        }
    }
}
