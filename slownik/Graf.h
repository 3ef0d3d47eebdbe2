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
// ends on an end-of-word node. Both graphs share one array of nodes: a separator arc leads
// to the word graph's node for the letters read so far, so after the separator the GADDAG
// goes on as the word graph does.
//
// Both are acyclic: the compiler gives every node a larger handle than the nodes its arcs lead
// to. Opening a file checks less: that every arc stays inside its graph.

#include "slownik/IndeksLiter.h"

#include <bit>
#include <cstdint>
#include <iterator>

using Wezel = std::uint32_t;
inline constexpr Wezel kNoNode = 0xFFFFFFFF;

// A node as the compiled file holds it: two little-endian 32-bit words. Its arcs lie at
// consecutive indices of the arc array, in the order of their letters, the separator last;
// each arc is the handle of the node it leads to.
struct RekordWezla {
    std::uint32_t letters;      // bit i: an arc for letter index i
    std::uint32_t arcsAndFlags; // the index of the first arc (kFirstArc bits), kSeparatorArc, kEndOfWord
};
inline constexpr std::uint32_t kEndOfWord = std::uint32_t{1} << 31;
inline constexpr std::uint32_t kSeparatorArc = std::uint32_t{1} << 30;
inline constexpr std::uint32_t kFirstArc = kSeparatorArc - 1;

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
    Graf(const RekordWezla* nodes, std::uint32_t nodeCount, const std::uint32_t* arcs, std::uint32_t arcCount,
         Wezel root)
        : nodes(nodes), arcs(arcs), nodeCount(nodeCount), arcCount(arcCount), root(root)
    {
    }

    Wezel Root() const { return root; }
    std::uint32_t NodeCount() const { return nodeCount; }
    std::uint32_t ArcCount() const { return arcCount; }

    bool IsEndOfWord(Wezel node) const { return (nodes[node].arcsAndFlags & kEndOfWord) != 0; }
    // Bit i set: letter index i goes on from the node.
    std::uint32_t LetterMask(Wezel node) const { return nodes[node].letters; }
    bool HasSeparator(Wezel node) const { return (nodes[node].arcsAndFlags & kSeparatorArc) != 0; }

    // The node that a letter index 0..31 leads to, or kNoNode.
    Wezel Follow(Wezel node, int letter) const
    {
        const RekordWezla& record = nodes[node];
        const std::uint32_t bit = std::uint32_t{1} << letter;
        if ((record.letters & bit) == 0)
            return kNoNode;
        return arcs[(record.arcsAndFlags & kFirstArc) + static_cast<std::uint32_t>(std::popcount(record.letters & (bit - 1)))];
    }

    // The node that the separator leads to, or kNoNode.
    Wezel FollowSeparator(Wezel node) const
    {
        const RekordWezla& record = nodes[node];
        if ((record.arcsAndFlags & kSeparatorArc) == 0)
            return kNoNode;
        return arcs[(record.arcsAndFlags & kFirstArc) + static_cast<std::uint32_t>(std::popcount(record.letters))];
    }

    // The node's arcs in the order of their letters, the separator last.
    Luki Arcs(Wezel node) const;

    // Asks the processor to fetch the node before it is read, so that a walk can wait for
    // several nodes at once instead of for each in turn.
    void Prefetch(Wezel node) const { __builtin_prefetch(nodes + node); }

private:
    const RekordWezla* nodes = nullptr;
    const std::uint32_t* arcs = nullptr;
    std::uint32_t nodeCount = 0;
    std::uint32_t arcCount = 0;
    Wezel root = kNoNode;
};

class Graf::Luki {
public:
    class Iterator {
    public:
        using value_type = Luk;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        Iterator(std::uint64_t labels, const std::uint32_t* target) : labels(labels), target(target) {}

        Luk operator*() const { return {std::countr_zero(labels), *target}; }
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
        const std::uint32_t* target = nullptr;
    };

    Luki(std::uint64_t labels, const std::uint32_t* first) : first(labels, first) {}
    Iterator begin() const { return first; }
    std::default_sentinel_t end() const { return {}; }

private:
    Iterator first;
};

inline Graf::Luki Graf::Arcs(Wezel node) const
{
    const RekordWezla& record = nodes[node];
    const std::uint64_t separator = (record.arcsAndFlags & kSeparatorArc) != 0 ? 1 : 0;
    return {record.letters | separator << kSeparator, arcs + (record.arcsAndFlags & kFirstArc)};
}
