#pragma once
// Builds minimal acyclic automata from words given in sorted order, one word at a time
// (Daciuk, Mihov, Watson and Watson 2000): only the last word's path is open, and each node
// that the next word leaves behind is final, so it is registered at once: replaced by an
// equal node registered before, or kept as a new one. Memory is the automaton itself.
//
// Several automata can be built one after another into the same arrays; the nodes of a later
// one may have separator arcs into an earlier one.

#include "slownik/Graf.h"
#include "slownik/Slowo.h"

#include <array>
#include <functional>
#include <vector>

class Budowniczy {
public:
    // What the node at the end of a word holds besides its letter arcs.
    struct Koniec {
        bool endOfWord = true;
        Wezel separator = kNoNode; // where its separator arc leads, if it has one
    };
    // Told of each node when it is registered, with the letters that lead to it from the root:
    // the first `length` letters of `word`.
    using Sluchacz = std::function<void(const Slowo& word, int length, Wezel node)>;

    Budowniczy();
    Budowniczy(const Budowniczy&) = delete;
    Budowniczy& operator=(const Budowniczy&) = delete;

    void SetListener(Sluchacz listener) { onRegistered = std::move(listener); }
    // Room for so many nodes and twice as many arcs, so that the arrays need not grow by copying.
    void Reserve(std::size_t nodeCount);

    // Adds a word that sorts after the last one added (throws std::logic_error otherwise).
    void Add(const Slowo& word, Koniec end);

    // Registers the rest of the open path and returns the root; the next Add starts a new automaton.
    Wezel Finish();

    const std::vector<RekordWezla>& Nodes() const { return nodes; }
    const std::vector<std::uint32_t>& Arcs() const { return arcs; }

private:
    struct Otwarty {
        std::uint32_t letters = 0;
        std::uint32_t flags = 0;
        Wezel separator = kNoNode;
        int arcCount = 0;
        std::array<Wezel, kAlphabetSize> targets{};
    };
    // A slot of the registry: a registered node and its hash, kept so that most nodes that
    // differ are told apart without reading them.
    struct Miejsce {
        std::uint32_t hash = 0;
        Wezel node = kNoNode;
    };

    void CloseDownTo(int depth);
    Wezel Register(const Otwarty& open, int depth);
    // The registered node equal to `node`, or `node` itself once registered.
    Wezel FindOrRegister(Wezel node);
    void GrowRegistry();
    std::uint32_t Hash(Wezel node) const;
    bool Equal(Wezel a, Wezel b) const;
    std::uint32_t ArcsOf(Wezel node) const;

    std::array<Otwarty, Slowo::kMaxLength + 1> path; // path[d]: the node after d letters of `last`
    Slowo last;
    Sluchacz onRegistered;
    std::vector<RekordWezla> nodes;
    std::vector<std::uint32_t> arcs;
    // Open addressing with linear probing, at most half full. The standard library's hash
    // set, a node allocated per entry, made the whole compile a third slower.
    std::vector<Miejsce> registry;
    std::size_t registered = 0;
};
