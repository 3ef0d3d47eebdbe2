/*
 * Folds sorted words into shared arrays of nodes and arcs, keeping open only the path of the last
 * word. Add closes the part of that path the new word does not share, then opens a node for each
 * remaining letter; Finish closes the rest. Closing goes through Register, which appends a node
 * and takes it off again when FindOrRegister knows an equal one. Arrays and registry outlive
 * Finish, so a later automaton can reuse earlier nodes.
 */
#include "slownik/Budowniczy.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr std::uint32_t kFlags = kEndOfWord | kSeparatorArc;

int CommonPrefix(const Slowo& a, const Slowo& b)
{
    int length = 0;
    while (length < a.Length() && length < b.Length() && a[length] == b[length])
        ++length;
    return length;
}

} // namespace

Budowniczy::Budowniczy() : registry(std::size_t{1} << 20) {}

void Budowniczy::Reserve(std::size_t nodeCount)
{
    nodes.reserve(nodeCount);
    arcs.reserve(nodeCount * 2);
}

void Budowniczy::Add(const Slowo& word, Koniec end)
{
    // Equal words are refused too. The order also makes each end node a fresh one, as a prefix of
    // the last word would sort before it.
    if (word <= last)
        throw std::logic_error("Budowniczy: words out of order");
    // After KOT, the word KOTY shares 3 letters and closes nothing; KRA shares 1, closes depths 3
    // and 2, and hangs R on path[1].
    const int common = CommonPrefix(last, word);
    CloseDownTo(common);
    for (int depth = common; depth < word.Length(); ++depth) {
        Otwarty& node = path[static_cast<std::size_t>(depth)];
        node.letters |= std::uint32_t{1} << word[depth];
        // Letters reach a node in ascending order, so appending keeps the order Graf::Follow
        // counts on.
        node.targets[static_cast<std::size_t>(node.arcCount++)] = kNoNode; // set when the next node closes
        path[static_cast<std::size_t>(depth) + 1] = Otwarty{};
    }
    Otwarty& endNode = path[static_cast<std::size_t>(word.Length())];
    endNode.flags = end.endOfWord ? kEndOfWord : 0;
    endNode.separator = end.separator;
    // Changed only now: CloseDownTo needs the old word's length, and the listener its letters.
    last = word;
}

Wezel Budowniczy::Finish()
{
    CloseDownTo(0);
    const Wezel root = Register(path[0], 0);
    path[0] = Otwarty{};
    last = Slowo{};
    return root;
}

void Budowniczy::CloseDownTo(int depth)
{
    // Deepest first, because a node's targets must be final handles before it is hashed and
    // compared.
    for (int closing = last.Length(); closing > depth; --closing) {
        Otwarty& parent = path[static_cast<std::size_t>(closing) - 1];
        parent.targets[static_cast<std::size_t>(parent.arcCount) - 1] =
            Register(path[static_cast<std::size_t>(closing)], closing);
    }
}

// The node is appended to the arrays, then looked up: when an equal node was registered
// before, the copy is taken off again.
Wezel Budowniczy::Register(const Otwarty& open, int depth)
{
    const auto node = static_cast<Wezel>(nodes.size());
    const auto firstArc = static_cast<std::uint32_t>(arcs.size());
    // Room for 32 letters and a separator is required before appending, so that each arc index
    // fits the 30 bits below the flags.
    if (firstArc + kAlphabetSize + 1 > kFirstArc || node == kNoNode)
        throw std::length_error("Budowniczy: too many arcs for the file format");
    std::uint32_t flags = open.flags;
    arcs.insert(arcs.end(), open.targets.begin(), open.targets.begin() + open.arcCount);
    if (open.separator != kNoNode) {
        flags |= kSeparatorArc;
        arcs.push_back(open.separator);
    }
    nodes.push_back({open.letters, firstArc | flags});
    const Wezel registered = FindOrRegister(node);
    if (registered != node) {
        nodes.pop_back();
        arcs.resize(firstArc);
    }
    if (onRegistered && depth > 0)
        onRegistered(last, depth, registered);
    return registered;
}

Wezel Budowniczy::FindOrRegister(Wezel node)
{
    const std::uint32_t hash = Hash(node);
    const std::size_t mask = registry.size() - 1;
    std::size_t slot = hash & mask;
    for (; registry[slot].node != kNoNode; slot = (slot + 1) & mask)
        if (registry[slot].hash == hash && Equal(registry[slot].node, node))
            return registry[slot].node;
    registry[slot] = {hash, node};
    // With the initial 1,048,576 slots, the 524,289th node doubles the table.
    if (++registered * 2 > registry.size())
        GrowRegistry();
    return node;
}

void Budowniczy::GrowRegistry()
{
    // Doubling keeps the size a power of two, as the mask needs. Entries are distinct, so their
    // kept hashes place them without Equal.
    std::vector<Miejsce> old(registry.size() * 2);
    old.swap(registry);
    const std::size_t mask = registry.size() - 1;
    for (const Miejsce& entry : old) {
        if (entry.node == kNoNode)
            continue;
        std::size_t slot = entry.hash & mask;
        while (registry[slot].node != kNoNode)
            slot = (slot + 1) & mask;
        registry[slot] = entry;
    }
}

std::uint32_t Budowniczy::ArcsOf(Wezel node) const { return ArcCountOf(nodes[node]); }

std::uint32_t Budowniczy::Hash(Wezel node) const
{
    const RekordWezla& record = nodes[node];
    // The first arc's index stays out of the hash, since equal nodes differ in it.
    std::uint64_t hash = (std::uint64_t{record.letters} << 2 | (record.arcsAndFlags & kFlags) >> 30) * 0x9E3779B97F4A7C15;
    const std::uint32_t* arc = arcs.data() + (record.arcsAndFlags & kFirstArc);
    for (const std::uint32_t* end = arc + ArcsOf(node); arc != end; ++arc)
        hash = (hash ^ *arc) * 0xFF51AFD7ED558CCD;
    return static_cast<std::uint32_t>(hash >> 32);
}

bool Budowniczy::Equal(Wezel a, Wezel b) const
{
    const RekordWezla& first = nodes[a];
    const RekordWezla& second = nodes[b];
    if (first.letters != second.letters || (first.arcsAndFlags & kFlags) != (second.arcsAndFlags & kFlags))
        return false;
    const std::uint32_t* firstArcs = arcs.data() + (first.arcsAndFlags & kFirstArc);
    // Equal letter masks and separator flags mean equal arc counts, so one length serves both.
    return std::equal(firstArcs, firstArcs + ArcsOf(a), arcs.data() + (second.arcsAndFlags & kFirstArc));
}
