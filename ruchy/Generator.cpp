#include "ruchy/Generator.h"

#include <algorithm>
#include <bit>

void Generator::Generate(const Pozycja& board, const Stojak& held, std::vector<Ruch>& kept, Odsiew sieve)
{
    kept.clear();
    moves = &kept;
    keep = std::move(sieve);
    trimAt = keep.count > std::numeric_limits<std::size_t>::max() / 2 ? keep.count : 2 * keep.count;
    found = 0;
    bestScore = 0;
    rack = &held;
    scoring = &board.Scoring();
    opening = board.IsOpening();
    for (int letter = 0; letter <= Stojak::kBlankIndex; ++letter)
        left[static_cast<std::size_t>(letter)] = static_cast<std::uint8_t>(held.Count(letter));
    lettersLeft = held.LetterMask();
    tilesLeft = held.Size();
    rackUsed = 0;
    laidBlanks = 0;
    laid = 0;
    for (const Direction across : {Direction::Horizontal, Direction::Vertical}) {
        direction = across;
        for (line = 0; line < kBoardSize; ++line) {
            if (stop != nullptr && stop->load(std::memory_order_relaxed)) {
                kept.clear();
                return;
            }
            cells = &board.Line(direction, line);
            for (anchor = 1; anchor <= kBoardSize; ++anchor)
                if ((*cells)[static_cast<std::size_t>(anchor)].anchor)
                    FromAnchor();
        }
    }
    if (kept.size() > keep.count)
        Trim();
}

void Generator::FromAnchor()
{
    // The committed tiles right of the anchor are in every word through it: reading them first,
    // from the last leftwards, leaves the walk only the letters that can stand before them.
    rightStart = anchor + 1;
    while ((*cells)[static_cast<std::size_t>(rightStart)].letter >= 0)
        ++rightStart;
    Wezel node = gaddag.Root();
    Punktacja::Suma sum;
    for (int at = rightStart - 1; at > anchor && node != kNoNode; --at) {
        const Komorka& cell = (*cells)[static_cast<std::size_t>(at)];
        node = gaddag.Follow(node, cell.letter);
        Punktacja::Pass(sum, cell);
    }
    if (node != kNoNode)
        LayLeft(anchor, node, sum);
}

void Generator::LayLeft(int at, Wezel node, const Punktacja::Suma& sum)
{
    Lay(at, node, sum, [this](int to, Wezel next, const Punktacja::Suma& added) { AfterLeft(to, next, added); });
}

void Generator::AfterLeft(int at, Wezel node, const Punktacja::Suma& sum)
{
    const Komorka& before = (*cells)[static_cast<std::size_t>(at - 1)];
    if (before.letter >= 0) { // a committed tile joins the word
        LayLeft(at - 1, node, sum);
        return;
    }
    if (gaddag.IsEndOfWord(node))
        Record(sum, laid);
    const Wezel separated = rightStart <= kBoardSize ? gaddag.FollowSeparator(node) : kNoNode;
    if (separated != kNoNode)
        gaddag.Prefetch(separated); // read after the walk further left
    if (tilesLeft > 0 && before.beforeAnchor)
        LayLeft(at - 1, node, sum);
    if (separated != kNoNode) {
        laidLeft = laid;
        LayRight(rightStart, separated, sum);
    }
}

void Generator::LayRight(int at, Wezel node, const Punktacja::Suma& sum)
{
    Lay(at, node, sum, [this](int to, Wezel next, const Punktacja::Suma& added) { AfterRight(to, next, added); });
}

void Generator::AfterRight(int at, Wezel node, const Punktacja::Suma& sum)
{
    const Komorka& after = (*cells)[static_cast<std::size_t>(at + 1)];
    if (after.letter >= 0) {
        LayRight(at + 1, node, sum);
        return;
    }
    if (gaddag.IsEndOfWord(node))
        Record(sum, laidLeft);
    if (tilesLeft > 0 && at < kBoardSize)
        LayRight(at + 1, node, sum);
}

template <class Next>
void Generator::Lay(int at, Wezel node, Punktacja::Suma sum, Next next)
{
    const Komorka& cell = (*cells)[static_cast<std::size_t>(at)];
    if (cell.letter < 0) {
        if (tilesLeft > 0)
            TryTiles(at, node, sum, next);
        return;
    }
    const Wezel after = gaddag.Follow(node, cell.letter);
    if (after == kNoNode)
        return;
    Punktacja::Pass(sum, cell);
    next(at, after, sum);
}

template <class Next>
void Generator::TryTiles(int at, Wezel node, const Punktacja::Suma& sum, Next next)
{
    const Komorka& cell = (*cells)[static_cast<std::size_t>(at)];
    const std::uint32_t fitting = gaddag.LetterMask(node) & cell.crossCheck;
    const std::uint32_t playable = left[Stojak::kBlankIndex] > 0 ? fitting : fitting & lettersLeft;
    for (std::uint32_t letters = playable; letters != 0; letters &= letters - 1)
        gaddag.Prefetch(gaddag.Follow(node, std::countr_zero(letters)));
    const auto tryEach = [&](std::uint32_t letters, bool blank) {
        for (; letters != 0; letters &= letters - 1) {
            const int letter = std::countr_zero(letters);
            Punktacja::Suma added = sum;
            scoring->Lay(added, cell, letter, blank);
            Take(at, letter, blank);
            next(at, gaddag.Follow(node, letter), added);
            PutBack(letter, blank);
        }
    };
    tryEach(fitting & lettersLeft, false);
    if (left[Stojak::kBlankIndex] > 0)
        tryEach(fitting, true);
}

void Generator::Take(int at, int letter, bool blank)
{
    const int tile = blank ? Stojak::kBlankIndex : letter;
    const auto index = static_cast<std::size_t>(tile);
    rackUsed |= 1U << (rack->FirstPlace(tile) + rack->Count(tile) - left[index]);
    if (--left[index] == 0 && !blank)
        lettersLeft &= ~(std::uint32_t{1} << letter);
    --tilesLeft;
    laidPlaces[static_cast<std::size_t>(laid)] = static_cast<std::uint8_t>(at);
    laidLetters[static_cast<std::size_t>(laid)] = static_cast<std::uint8_t>(letter);
    if (blank)
        laidBlanks |= 1U << laid;
    ++laid;
}

void Generator::PutBack(int letter, bool blank)
{
    --laid;
    laidBlanks &= ~(1U << laid);
    ++tilesLeft;
    const int tile = blank ? Stojak::kBlankIndex : letter;
    const auto index = static_cast<std::size_t>(tile);
    ++left[index];
    rackUsed &= ~(1U << (rack->FirstPlace(tile) + rack->Count(tile) - left[index]));
    if (!blank)
        lettersLeft |= std::uint32_t{1} << letter;
}

void Generator::Record(const Punktacja::Suma& sum, int leftTiles)
{
    if (laid < (opening ? 2 : 1))
        return;
    // A single tile with a neighbour across is the walk across's move.
    if (laid == 1 && direction == Direction::Vertical && (*cells)[laidPlaces[0]].hasCrossWord)
        return;
    Ruch& move = moves->emplace_back();
    int tile = 0;
    const auto put = [&](int from) {
        const auto at = static_cast<std::size_t>(from);
        move.places[static_cast<std::size_t>(tile)] = laidPlaces[at];
        move.letters[static_cast<std::size_t>(tile)] = laidLetters[at];
        move.blanks |= static_cast<std::uint8_t>((laidBlanks >> from & 1) << tile);
        ++tile;
    };
    for (int from = leftTiles - 1; from >= 0; --from)
        put(from);
    for (int from = leftTiles; from < laid; ++from)
        put(from);
    move.count = static_cast<std::uint8_t>(laid);
    move.rackUsed = static_cast<std::uint8_t>(rackUsed);
    move.line = static_cast<std::uint8_t>(line);
    move.direction = direction;
    move.score = scoring->Total(sum, laid);
    ++found;
    bestScore = std::max(bestScore, move.score);
    if (moves->size() == trimAt)
        Trim();
}

void Generator::Trim()
{
    const auto worthMore = [this](const Ruch& a, const Ruch& b) { return keep.value(a) > keep.value(b); };
    const auto last = moves->begin() + static_cast<std::ptrdiff_t>(keep.count);
    std::nth_element(moves->begin(), last, moves->end(), worthMore);
    moves->erase(last, moves->end());
}
