#pragma once
// A word graph as a move generator walks it. Nodes are 32-bit handles; arcs are labelled with
// letter indices 0..31 (slownik/IndeksLiter.h) and, in the GADDAG, with the separator
// kSeparator (32). Every node tells at once whether the letters that led to it end a word,
// and which letters go on from it (a mask to AND with a rack's).
//
// The word graph is the minimal acyclic automaton of the list: from its root a word is read
// from its first letter (K, O, T for KOT) and ends on a node that IsEndOfWord.
//
// The GADDAG (Gordon 1994) reads a word from any one of its letters outwards: from that letter
// back to the first, then the separator, then on from the letter after it to the last. For
// KOT the paths are K ◊ O T, O K ◊ T and T O K ◊, and the word read backwards, T O K, also
// ends on an end-of-word node. Both graphs share one array of records: a separator arc leads
// to the word graph's node for the letters read so far, so after the separator the GADDAG
// goes on as the word graph does.
//
// The compiler builds both acyclic. Opening a file checks less: that every arc stays inside the file, and that the
// separator leads into the word graph.
//
// A node is kept where the arcs to it are: every arc is the record of the node it leads to, and
// a node's arcs lie side by side. A handle is the place of such a record, so following an arc
// reads nothing, and stepping on from the node reached reads its arcs, one place in memory:
// the GADDAG is larger than the processor's caches, and a walk waits on every read that misses.

#include "slownik/IndeksLiter.h"

#include <bit>
#include <cstdint>
#include <iterator>

using Wezel = std::uint32_t;
inline constexpr Wezel kNoNode = 0xFFFFFFFF;

// A node as an arc holds it: two little-endian 32-bit words. Its own arcs are the records at
// consecutive places from kFirstArc's, in the order of their letters, the separator last.
struct RekordWezla {
    std::uint32_t letters;      // bit i: an arc for letter index i
    std::uint32_t arcsAndFlags; // the place of the first arc (kFirstArc bits), kSeparatorArc, kEndOfWord
};
inline constexpr std::uint32_t kEndOfWord = std::uint32_t{1} << 31;
inline constexpr std::uint32_t kSeparatorArc = std::uint32_t{1} << 30;
inline constexpr std::uint32_t kFirstArc = kSeparatorArc - 1;

// How many arcs a node has, the separator's included.
inline std::uint32_t ArcCountOf(const RekordWezla& record)
{
    return static_cast<std::uint32_t>(std::popcount(record.letters)) + ((record.arcsAndFlags & kSeparatorArc) ? 1 : 0);
}

// An arc: its letter index (kSeparator for the separator) and the node it leads to.
struct Luk {
    int letter;
    Wezel target;

    friend bool operator==(const Luk&, const Luk&) = default;
};

class Graf {
public:
    class Luki;

    Graf() = default;
    Graf(const RekordWezla* records, std::uint32_t recordCount, Wezel root)
        : records(records), recordCount(recordCount), root(root)
    {
    }

    Wezel Root() const { return root; }
    // Every handle of the graph is below this.
    std::uint32_t RecordCount() const { return recordCount; }

    bool IsEndOfWord(Wezel node) const { return (records[node].arcsAndFlags & kEndOfWord) != 0; }
    // Bit i set: letter index i goes on from the node.
    std::uint32_t LetterMask(Wezel node) const { return records[node].letters; }
    bool HasSeparator(Wezel node) const { return (records[node].arcsAndFlags & kSeparatorArc) != 0; }

    // The node that a letter index 0..31 leads to, or kNoNode.
    Wezel Follow(Wezel node, int letter) const
    {
        const RekordWezla& record = records[node];
        const std::uint32_t bit = std::uint32_t{1} << letter;
        if ((record.letters & bit) == 0)
            return kNoNode;
        return (record.arcsAndFlags & kFirstArc) + static_cast<std::uint32_t>(std::popcount(record.letters & (bit - 1)));
    }

    // The node that the separator leads to, or kNoNode.
    Wezel FollowSeparator(Wezel node) const
    {
        const RekordWezla& record = records[node];
        if ((record.arcsAndFlags & kSeparatorArc) == 0)
            return kNoNode;
        return (record.arcsAndFlags & kFirstArc) + static_cast<std::uint32_t>(std::popcount(record.letters));
    }

    // The node's arcs in the order of their letters, the separator last.
    Luki Arcs(Wezel node) const;

    // Asks the processor to fetch the node's arcs before they are read, so that a walk can wait
    // for several nodes at once instead of for each in turn.
    void Prefetch(Wezel node) const { __builtin_prefetch(records + (records[node].arcsAndFlags & kFirstArc)); }

private:
    const RekordWezla* records = nullptr;
    std::uint32_t recordCount = 0;
    Wezel root = kNoNode;
};

class Graf::Luki {
public:
    class Iterator {
    public:
        using value_type = Luk;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        Iterator(std::uint64_t labels, Wezel target) : labels(labels), target(target) {}

        Luk operator*() const { return {std::countr_zero(labels), target}; }
        Iterator& operator++()
        {
            labels &= labels - 1;
            ++target;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(std::default_sentinel_t) const { return labels == 0; }

    private:
        std::uint64_t labels = 0; // the letters not yet visited, the separator as bit 32
        Wezel target = kNoNode;
    };

    Luki(std::uint64_t labels, Wezel first) : first(labels, first) {}
    Iterator begin() const { return first; }
    std::default_sentinel_t end() const { return {}; }

private:
    Iterator first;
};

inline Graf::Luki Graf::Arcs(Wezel node) const
{
    const RekordWezla& record = records[node];
    const std::uint64_t separator = (record.arcsAndFlags & kSeparatorArc) != 0 ? 1 : 0;
    return {record.letters | separator << kSeparator, record.arcsAndFlags & kFirstArc};
}
