// The exact end of a game of two, on small end positions counted by hand, and against a plain
// minimax (every choice of both sides to the end, no pruning) on positions of a few tiles.

#include "MalaLista.h"

#include "ruchy/Koncowka.h"
#include "ruchy/Wybor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

using namespace std::chrono_literals;

const MalaLista& Words()
{
    static const MalaLista list({"kot", "kota", "koty", "kto", "to", "ta", "tak", "kat", "ok", "oko", "on", "ona",
                                 "no", "na", "nie", "as", "las", "al", "ale", "do", "od", "dom", "tom", "mak", "rak",
                                 "raj", "ja", "je", "ty", "my", "ma", "mi", "że", "żak", "sok", "kos"});
    return list;
}

Koncowka::Zegar::time_point Later() { return Koncowka::Zegar::now() + 60s; }

// A step of a line: a move's main word with its points, or a pass or an exchange.
std::string Step(const Pozycja& board, const Decyzja& decision)
{
    switch (decision.kind) {
    case Decyzja::Rodzaj::Move: return board.Words(decision.move).front() + " " + std::to_string(decision.move.score);
    case Decyzja::Rodzaj::Exchange: return "exchange";
    case Decyzja::Rodzaj::Pass: return "pass";
    }
    return {};
}

std::vector<std::string> Steps(Pozycja board, const std::vector<Decyzja>& line)
{
    std::vector<std::string> steps;
    for (const Decyzja& decision : line) {
        steps.push_back(Step(board, decision));
        if (decision.kind == Decyzja::Rodzaj::Move)
            board.Commit(decision.move);
    }
    return steps;
}

struct Koniec {
    std::string_view name;
    std::vector<Napis> board;
    std::string_view mine;
    std::string_view theirs;
    Zasady rules;
    int passesInRow = 0;
    bool mayExchange = false; // both sides
    int difference;
    std::vector<std::string> line; // each move's main word and points
};

// Premiums (program's rules: a letter premium counts under every tile, a word premium under
// a tile laid now, in every word of the move): H8 double word; row 9 double letters at C, G,
// I, M; row 10 triple letters at B, F, J, N; row 11 double words at E and K.
const std::vector<Koniec> kEnds = {
    // MA down from H7. RAK across row 8 goes out: 1 + 1 + 2 = 4, the game over. MAK down
    // scores more, 2 + 1 + 2 = 5, but keeps R, which no word of the list can take; the
    // opponent goes out with AS (S on I8), 1 + 1 = 2: 5 - 2 = 3 < 4.
    {"going out first wins", {{"MA", "H7", Direction::Vertical}}, "KR", "S", {}, 0, false, 4, {"RAK 4"}},
    // The classic rules settle the racks: going out gains the opponent's S twice, 4 + 2 = 6;
    // MAK then AS, and R settled twice against it: 5 - 2 - 2 = 1.
    {"going out first wins, classic", {{"MA", "H7", Direction::Vertical}}, "KR", "S", kZasadyKlasyczne, 0, false, 6,
     {"RAK 4"}},
    // TAK down from H8, MAK across row 10 from F (M on a triple letter: 6 in every word). The
    // opponent's T on E11 and A on F11 would make TA and MA on a double word: (3 + 7) x 2 = 20,
    // and go out. The moves of most points, TO (O on I8) and AS (S on I9), 3 each, leave it
    // open: 3 - 20 = -17. S on G11 (AS down, 1 + 1 = 2) blocks it: the opponent's best is A on
    // F11, AS and MA, 2 + 7 = 9, keeping T. Then TO would give T on I7 TO down, 2 x 2 + 1 = 5,
    // so both pass to the end: 2 - 9 = -7.
    {"blocking wins more",
     {{"TAK", "H8", Direction::Vertical}, {"MA", "F10"}},
     "SOŁ",
     "TA",
     {},
     0,
     false,
     -7,
     {"AS 2", "AS 9", "pass", "pass", "pass", "pass"}},
    // KOT across from H8; F fits no word, the opponent's Y makes KOTY, 2 + 1 + 2 + 2 = 7. After
    // three passes in a row a fourth ends the game: the classic rules settle F (5) and Y (2).
    {"the fourth pass ends the game", {{"KOT", "H8"}}, "F", "Y", kZasadyKlasyczne, 3, false, -5 + 2, {"pass"}},
    // The exchange, with the bag empty, gives the same F back and lets the game go on: KOTY and
    // going out, -7 - 5 - 5 = -17. The pass that ends it is better.
    {"the exchange does not end it", {{"KOT", "H8"}}, "F", "Y", kZasadyKlasyczne, 3, true, -3, {"pass"}},
    // With no passes before, the opponent plays KOTY and goes out whatever the player does.
    {"no passes before", {{"KOT", "H8"}}, "F", "Y", kZasadyKlasyczne, 0, false, -17, {"pass", "KOTY 7"}},
};

// Every choice of both sides to the end, valued for the side to move.
int Minimax(const Pozycja& board, const Koncowka::Strona& mover, const Koncowka::Strona& waiting, int passes)
{
    const auto settled = [&board](const std::vector<Letter>& first, const std::vector<Letter>& second, bool out) {
        const std::vector<int> points = board.Scoring().Settlement({first, second}, out ? 0 : -1);
        return points[0] - points[1];
    };
    Generator generator(Words().List().Gaddag());
    std::vector<Ruch> moves;
    const Stojak rack(mover.rack);
    generator.Generate(board, rack, moves);
    int best = passes + 1 == 4 ? settled(mover.rack, waiting.rack, false) : -Minimax(board, waiting, mover, passes + 1);
    if (mover.mayExchange)
        best = std::max(best, -Minimax(board, waiting, {mover.rack, false}, 0));
    for (const Ruch& move : moves) {
        const Koncowka::Strona moved{rack.TilesAt(rack.AllPlaces() & ~unsigned{move.rackUsed}), mover.mayExchange};
        if (moved.rack.empty()) {
            best = std::max(best, move.score + settled(moved.rack, waiting.rack, true));
            continue;
        }
        Pozycja after = board;
        after.Commit(move);
        best = std::max(best, move.score - Minimax(after, waiting, moved, 0));
    }
    return best;
}

} // namespace

TEST(Koncowka, FindsTheEndCountedByHand)
{
    for (const Koniec& end : kEnds) {
        SCOPED_TRACE(end.name);
        const Pozycja board(Words().List().WordGraph(), Board(end.board), end.rules);
        Koncowka search(Words().List().Gaddag());
        const Koncowka::Wynik result = search.Search(board, {Rack(end.mine), end.mayExchange},
                                                     {Rack(end.theirs), end.mayExchange}, end.passesInRow, {}, Later());
        ASSERT_TRUE(result.finished);
        EXPECT_EQ(result.difference, end.difference);
        EXPECT_EQ(Steps(board, result.line), end.line);
        EXPECT_EQ(result.difference, Minimax(board, {Rack(end.mine), end.mayExchange}, {Rack(end.theirs), end.mayExchange},
                                             end.passesInRow));
    }
}

TEST(Koncowka, AnAvoidedWordGivesWayToTheNextBestChoice)
{
    const Pozycja board(Words().List().WordGraph(), Board(kEnds[0].board));
    Koncowka search(Words().List().Gaddag());
    const Koncowka::Wynik result =
        search.Search(board, {Rack("KR"), false}, {Rack("S"), false}, 0, {Capitals("RAK")}, Later());
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.difference, 5 - 2);
    ASSERT_FALSE(result.line.empty());
    EXPECT_EQ(result.line.front().words, std::vector<std::string>{Capitals("MAK")});
}

// Ends of a few tiles each from games of level 3 on the small list, by both rules, with
// passes before and exchanges left in every way.
TEST(Koncowka, AgreesWithAPlainMinimax)
{
    const Zostawki none;
    std::mt19937 random(11);
    int compared = 0;
    for (int game = 0; game < 40; ++game) {
        const Zasady rules = game % 2 == 0 ? Zasady{} : kZasadyKlasyczne;
        std::vector<Letter> bag(TileSet().begin(), TileSet().end());
        std::erase(bag, kBlank); // a blank tried as every letter makes the plain minimax slow
        std::ranges::shuffle(bag, random);
        const auto take = [&bag](std::size_t count) {
            std::vector<Letter> tiles(bag.end() - static_cast<std::ptrdiff_t>(count), bag.end());
            bag.resize(bag.size() - count);
            return tiles;
        };
        Pozycja board(Words().List().WordGraph(), rules);
        Wybor player(Words().List().Gaddag(), none, Wybor::kStatic, 1);
        for (int turn = 0; turn < 1 + game % 4; ++turn) {
            const Decyzja decision = player.Decide(board, Stojak(take(kRackSize)), {.tilesInBag = 0, .exchangeAllowed = false});
            if (decision.kind == Decyzja::Rodzaj::Move)
                board.Commit(decision.move);
        }
        const Koncowka::Strona mine{take(2 + game % 2), game % 3 == 0};
        const Koncowka::Strona theirs{take(1 + game % 3), game % 5 < 2};
        const int passes = game % 4;
        Koncowka search(Words().List().Gaddag());
        const Koncowka::Wynik result = search.Search(board, mine, theirs, passes, {}, Later());
        ASSERT_TRUE(result.finished);
        EXPECT_EQ(result.difference, Minimax(board, mine, theirs, passes)) << "game " << game;
        ++compared;
    }
    EXPECT_EQ(compared, 40);
}

TEST(Koncowka, GivesUpWhenTheDeadlineHasCome)
{
    const Pozycja board(Words().List().WordGraph(), Board(kEnds[2].board));
    Koncowka search(Words().List().Gaddag());
    const Koncowka::Wynik result =
        search.Search(board, {Rack("SOŁ"), true}, {Rack("TA"), true}, 0, {}, Koncowka::Zegar::now());
    EXPECT_FALSE(result.finished);
    EXPECT_TRUE(result.line.empty());
}
