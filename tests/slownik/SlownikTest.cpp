/*
 * Checks that the text and compiled forms of the fixture answer alike, that the word graph and the
 * GADDAG accept exactly the paths its words call for, and that the graphs hold no spare nodes.
 * Expected paths are built from the fixture's words and compared, sorted, with those walked out of
 * the graphs. The last test asks the full Polish list about chosen words and skips itself when
 * that list has not been built.
 */
#include "Listy.h"

#include "slownik/IndeksLiter.h"
#include "slownik/Slownik.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

namespace {

// Words one step away: a letter changed, taken out or put in, and every shorter prefix.
std::vector<std::string> NearMisses(const std::string& word)
{
    // The loop puts an A only in front of a letter, so the one at the end is added here. For KOT,
    // position 1 gives KT, KAOT and K besides the changed letter.
    std::vector<std::string> misses{word + 'A'};
    for (std::size_t at = 0; at < word.size(); ++at) {
        std::string changed = word;
        // The next letter by index, wrapping from the last to the first, so the change yields a
        // different letter that still belongs to the game.
        changed[at] = static_cast<char>(CapitalAt((LetterIndex(static_cast<Letter>(word[at])) + 1) % kAlphabetSize));
        misses.push_back(changed);
        misses.push_back(word.substr(0, at) + word.substr(at + 1));
        misses.push_back(word.substr(0, at) + 'A' + word.substr(at));
        // At position 0 this is the empty string, so the empty word is asked for too.
        misses.push_back(word.substr(0, at));
    }
    return misses;
}

std::string Reversed(std::string text)
{
    std::ranges::reverse(text);
    return text;
}

std::vector<Luk> ArcsOf(const Graf& graph, Wezel node)
{
    std::vector<Luk> arcs;
    for (const Luk arc : graph.Arcs(node))
        arcs.push_back(arc);
    return arcs;
}

// The node after the capitals, or kNoNode once one of them leads nowhere.
Wezel FollowAll(const Graf& graph, Wezel node, std::string_view capitals)
{
    // A dead end is carried through the remaining letters, so Follow is not called on kNoNode.
    for (const char capital : capitals)
        if (node != kNoNode)
            node = graph.Follow(node, LetterIndex(static_cast<Letter>(capital)));
    return node;
}

void Reach(const Graf& graph, Wezel node, std::vector<bool>& reached)
{
    // Many paths share a node, so stopping at one already seen keeps the walk from repeating
    // everything below it. The vector is indexed by node and must be as long as the graph's record
    // count.
    if (reached[node])
        return;
    reached[node] = true;
    for (const Luk arc : graph.Arcs(node))
        Reach(graph, arc.target, reached);
}

class FixtureList : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running without a folder.
        ASSERT_TRUE(folder.isValid());
        CompileFixture(compiled);
    }

    QTemporaryDir folder;
    // Its initialiser reads the folder's path, so it has to be declared after the folder.
    const std::filesystem::path compiled = std::filesystem::path(folder.path().toStdString()) / "lista.plytkon";
};

} // namespace

TEST_F(FixtureList, EveryFormIsFoundAndNoNearMissIsInBothForms)
{
    for (const std::filesystem::path& file : {FixturePath(), compiled}) {
        const Slownik list(file);
        EXPECT_EQ(list.WordCount(), FixtureCapitals().size()) << file;
        for (const std::string& word : FixtureCapitals()) {
            EXPECT_TRUE(list.Contains(word)) << word << " in " << file;
            // A near miss can be a form itself, for instance when a prefix of one word is another
            // word, so the expected answer is looked up instead of taken to be false.
            for (const std::string& miss : NearMisses(word))
                EXPECT_EQ(list.Contains(miss), std::ranges::binary_search(FixtureCapitals(), miss))
                    << miss << " in " << file;
        }
        for (const std::string& line : LeftOutLines()) // "Żółw" is left out, "żółw" is not
            EXPECT_EQ(list.Contains(Capitals(line)), std::ranges::binary_search(FixtureCapitals(), Capitals(line)))
                << line << " in " << file;
        EXPECT_FALSE(list.Contains(Windows1250("kot"))) << "lower case is not the game's capitals";
    }
}

TEST_F(FixtureList, TextAndCompiledFormsAreTheSameGraphs)
{
    const Slownik text(FixturePath());
    const Slownik file(compiled);
    for (const auto& [fromText, fromFile] : {std::pair{text.WordGraph(), file.WordGraph()},
                                             std::pair{text.Gaddag(), file.Gaddag()}}) {
        // The loop below uses one graph's count to index both, so a difference has to end the test
        // here.
        ASSERT_EQ(fromText.RecordCount(), fromFile.RecordCount());
        EXPECT_EQ(fromText.Root(), fromFile.Root());
        // Nodes are compared number by number, so both forms must lay out their records alike, not
        // merely accept the same words.
        for (Wezel node = 0; node < fromText.RecordCount(); ++node) {
            EXPECT_EQ(fromText.IsEndOfWord(node), fromFile.IsEndOfWord(node)) << node;
            EXPECT_EQ(ArcsOf(fromText, node), ArcsOf(fromFile, node)) << node;
        }
    }
}

TEST_F(FixtureList, WordGraphReadsExactlyTheListsWords)
{
    const Slownik list(compiled);
    std::vector<std::string> words = AcceptedPaths(list.WordGraph(), list.WordGraph().Root());
    // The walk gives words in arc order, hence the sort. A word accepted along two paths would
    // stand here twice and fail the comparison.
    std::ranges::sort(words);
    EXPECT_EQ(words, FixtureCapitals());
}

TEST_F(FixtureList, GaddagReadsEachWordFromEachOfItsLetters)
{
    std::vector<std::string> expected;
    for (const std::string& word : FixtureCapitals()) {
        // Each word gives one path per letter and one without the separator: KOT gives K+OT, OK+T,
        // TOK+ and TOK.
        for (std::size_t split = 1; split <= word.size(); ++split)
            expected.push_back(Reversed(word.substr(0, split)) + '+' + word.substr(split));
        expected.push_back(Reversed(word));
    }
    std::ranges::sort(expected);

    const Slownik list(compiled);
    std::vector<std::string> paths = AcceptedPaths(list.Gaddag(), list.Gaddag().Root());
    std::ranges::sort(paths);
    EXPECT_EQ(paths, expected);
}

// An acyclic automaton is minimal when every node is reached and no two nodes have the same
// flags and arcs to the same nodes. A node is kept in every arc to it, so its records are told
// apart from other nodes' by where their own arcs lie.
TEST_F(FixtureList, BothGraphsAreMinimal)
{
    const Slownik list(compiled);
    const Graf& all = list.Gaddag();
    // Both graphs share one numbering of records, which the GADDAG's count covers, so a single
    // vector serves the walks from both roots.
    std::vector<bool> reached(all.RecordCount());
    Reach(all, list.WordGraph().Root(), reached);
    Reach(all, all.Root(), reached);
    EXPECT_EQ(std::ranges::count(reached, false), 0);

    using Wezly = std::tuple<std::uint32_t, bool, bool, std::vector<Wezel>>; // a node by where its arcs lead
    // Records that are copies of one node have the same flags and the same targets, so they give
    // equal keys and count once in the set.
    const auto nodeAt = [&all](Wezel record) {
        std::vector<Wezel> targets;
        for (const Luk arc : all.Arcs(record))
            targets.push_back(arc.target);
        return Wezly{all.LetterMask(record), all.IsEndOfWord(record), all.HasSeparator(record), targets};
    };
    std::set<Wezly> nodes;
    std::set<std::pair<Wezly, std::vector<Wezly>>> distinct; // a node by the nodes its arcs lead to
    for (Wezel record = 0; record < all.RecordCount(); ++record) {
        const Wezly node = nodeAt(record);
        std::vector<Wezly> arcs;
        for (const Wezel target : std::get<3>(node))
            arcs.push_back(nodeAt(target));
        nodes.insert(node);
        // The targets' numbers are left out of the key and replaced by the nodes found there. Two
        // nodes that differ only in where equal children lie thus become one entry.
        distinct.insert({{std::get<0>(node), std::get<1>(node), std::get<2>(node), {}}, arcs});
    }
    // Two nodes that could be merged make two entries in the first set but one in the second, so
    // equal sizes mean there is no such pair.
    EXPECT_EQ(distinct.size(), nodes.size());
}

TEST(Slownik, FullPolishList)
{
    const std::filesystem::path file = CompiledPolishList();
    if (!std::filesystem::exists(file))
        GTEST_SKIP() << "No compiled Polish list at " << file
                     << ": the build compiles it from Debian's wpolish, which tools/setup.sh installs";
    const Slownik list(file);
    for (const std::string& word : FixtureCapitals()) // the fixture's forms all come from the list
        EXPECT_TRUE(list.Contains(word)) << word;
    for (const char* word : {"brr", "hm", "pst", "źdźbłami", "gęsiami"})
        EXPECT_TRUE(list.Contains(Capitals(word))) << word;
    // Asked in capitals like the real forms, so a refusal comes from the word and not from its
    // case.
    for (const char* notAForm : {"warszawa", "bhp", "kg", "przeprowadzeniem", "żółwiamy", "przyjacieli", "kotyk",
                                 "zółw", "rzółw", "kotama"})
        EXPECT_FALSE(list.Contains(Capitals(notAForm))) << notAForm;

    // ŻÓŁWIAMI read from its W: W, Ł, Ó, Ż, the separator, then I, A, M, I.
    const Graf& gaddag = list.Gaddag();
    const Wezel beforeSeparator = FollowAll(gaddag, gaddag.Root(), Capitals("włóż"));
    // The next step follows the separator from this node, so a failed walk has to stop the test
    // first.
    ASSERT_NE(beforeSeparator, kNoNode);
    const Wezel end = FollowAll(gaddag, gaddag.FollowSeparator(beforeSeparator), Capitals("iami"));
    ASSERT_NE(end, kNoNode);
    EXPECT_TRUE(gaddag.IsEndOfWord(end));
}
