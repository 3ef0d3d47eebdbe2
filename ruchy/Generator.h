#pragma once
// Every legal move of a rack on a board, each once and scored, found by walking the GADDAG
// (Gordon 1994) from the anchors of each line: from a tile laid on the anchor leftwards over
// free cells that are no anchors (so a move comes only from its leftmost anchor) and the
// committed tiles there, then past the separator rightwards. The committed tiles just right of
// the anchor are read before the anchor's tile, from the last of them leftwards, so that the
// anchor is tried only with the letters that can stand before them. A tile goes on a free cell only
// when the graph, the cell's cross-check and the rack all allow its letter, so no path is
// walked that cannot become a word. Each blank is tried as every letter the cell allows.
//
// A move of one tile forms words both ways; it is kept from the walk across when it has a
// neighbour across, so that it comes once.

#include "ruchy/Pozycja.h"
#include "ruchy/Punktacja.h"
#include "ruchy/Ruch.h"
#include "ruchy/Stojak.h"
#include "slownik/Graf.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

// Which moves Generator::Generate keeps: when it finds more than `count`, the `count` worth most
// by `value`, so that it never holds more than twice as many, whatever the board and the rack.
struct Odsiew {
    std::size_t count = std::numeric_limits<std::size_t>::max();
    std::function<double(const Ruch&)> value;
};

class Generator {
public:
    // The GADDAG (Slownik::Gaddag) must outlive the generator.
    explicit Generator(const Graf& gaddag) : gaddag(gaddag) {}

    // The moves, in no particular order, replace what `moves` held (its memory is reused).
    void Generate(const Pozycja& board, const Stojak& rack, std::vector<Ruch>& moves, Odsiew keep = {});

    // Generate stops at the next line of the board once `flag` is set, with no moves: an analysis
    // that is being closed waits for no rack. Nothing stops it while the flag is null.
    void StopWhen(const std::atomic<bool>* flag) { stop = flag; }

    // Of the last Generate: every move it found, kept or not, and the highest score among them.
    std::size_t Found() const { return found; }
    int BestScore() const { return bestScore; }

private:
    // The walk from the anchor `anchor` of the line `cells`.
    void FromAnchor();
    // The walk leftwards from the anchor, then rightwards past the separator: a cell is laid
    // (a committed tile followed, or each tile that fits tried), and the walk goes on after it.
    void LayLeft(int at, Wezel node, const Punktacja::Suma& sum);
    void AfterLeft(int at, Wezel node, const Punktacja::Suma& sum);
    void LayRight(int at, Wezel node, const Punktacja::Suma& sum);
    void AfterRight(int at, Wezel node, const Punktacja::Suma& sum);
    template <class Next>
    void Lay(int at, Wezel node, Punktacja::Suma sum, Next next);
    // Lays on the free cell `at` each tile that fits, and goes on with `next` from there.
    template <class Next>
    void TryTiles(int at, Wezel node, const Punktacja::Suma& sum, Next next);
    void Take(int at, int letter, bool blank);
    void PutBack(int letter, bool blank);
    // leftTiles: how many of the laid tiles went leftwards from the anchor.
    void Record(const Punktacja::Suma& sum, int leftTiles);
    // Down to the moves worth most, as many as are kept.
    void Trim();

    const Graf& gaddag;
    const std::atomic<bool>* stop = nullptr;
    // The walk's state: the line, its anchor, and the rack's tiles left.
    const Pozycja::Linia* cells = nullptr;
    const Punktacja* scoring = nullptr;
    const Stojak* rack = nullptr;
    std::vector<Ruch>* moves = nullptr;
    Odsiew keep;
    std::size_t trimAt = 0; // moves held when they are trimmed
    std::size_t found = 0;
    int bestScore = 0;
    Direction direction = Direction::Horizontal;
    int line = 0;
    int anchor = 0;
    int rightStart = 0; // the first free cell right of the anchor: where the walk goes on past the separator
    bool opening = false;
    std::array<std::uint8_t, Stojak::kBlankIndex + 1> left{}; // tiles left by letter index
    std::uint32_t lettersLeft = 0;                           // bit i: letter index i left (no blank)
    int tilesLeft = 0;
    unsigned rackUsed = 0;
    // The tiles laid so far, in the order they were laid.
    std::array<std::uint8_t, kRackSize> laidPlaces{};
    std::array<std::uint8_t, kRackSize> laidLetters{};
    unsigned laidBlanks = 0;
    int laid = 0;
    int laidLeft = 0; // set when the walk turns rightwards
};
