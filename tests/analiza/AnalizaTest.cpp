#include "ruchy/MalaLista.h"
#include "ruchy/SilaBruta.h"
#include "support/PartiaReczna.h"

#include "analiza/Analizator.h"
#include "analiza/Bilans.h"
#include "analiza/Opis.h"
#include "slownik/IndeksLiter.h"
#include "wartosci/Samogra.h"

#include <gtest/gtest.h>

#include <atomic>

#include <algorithm>
#include <map>

namespace {

using Rodzaj = Zdarzenie::Rodzaj;

const MalaLista& Words()
{
    // Built on the first call and kept until the program ends, so analysers and searches may hold
    // on to its list.
    static const MalaLista list({
        "kot", "kota", "koty", "kto", "to", "ta", "tak", "kat", "kok", "ok", "oko", "ono", "on", "ona", "no", "na",
        "nie", "as", "las", "lasy", "al", "ale", "lato", "do", "od", "dom", "domy", "tom", "mak", "rak", "raj", "ja",
        "je", "ty", "my", "ma", "mi", "że", "żuk", "żak", "źle", "łoś", "łza", "gęś", "ćma", "ósma", "sok", "kos",
    });
    return list;
}

// A game of two strong players through the game master, every event as the host records it.
std::vector<Zdarzenie> RecordedGame(std::uint32_t seed, Zasady rules = {})
{
    static const Zostawki highestScore;
    // The player takes the address of highestScore, so that must outlive the game; being static,
    // it does.
    const Zawodnik player{.level = Wybor::kStatic, .leaves = &highestScore};
    Samogra game(Words().List(), {player, player}, seed, rules);
    std::vector<Zdarzenie> events;
    game.onEvent = [&events](const Zdarzenie& event) { events.push_back(event); };
    game.Play();
    return events;
}

// The board before each turn, by the turn's number.
std::map<int, Pozycja::Litery> BoardsBeforeTurns(const std::vector<Zdarzenie>& events)
{
    std::map<int, Pozycja::Litery> boards;
    Pozycja::Litery board{};
    int nr = 0;
    for (const Zdarzenie& event : events) {
        // Moves, exchanges and passes each take a turn number, matching OcenaRuchu::nr; other
        // events are skipped without one.
        if (event.rodzaj != Rodzaj::Ruch && event.rodzaj != Rodzaj::Wymiana && event.rodzaj != Rodzaj::Pas)
            continue;
        // Stored before the event's own tiles are laid: if turn 1 lays KOT, boards[1] is empty and
        // boards[2] holds KOT.
        boards[++nr] = board;
        for (const ProposedTile& tile : event.tiles)
            board[tile.x][tile.y] = tile.letter;
    }
    return boards;
}

// Moves with equal points share a rank: a move of 10 points with eight moves above it ranks 9th,
// however many others make 10.
int Rank(const std::map<KluczRuchu, int>& moves, int points)
{
    return 1 + static_cast<int>(std::ranges::count_if(moves, [points](const auto& move) { return move.second > points; }));
}

// Works out each analysed turn afresh with the brute force and compares. The two sequences are
// read in step: an event with rackBefore uses up one entry of analysis.turns, so one entry too few
// or too many would shift those after it.
void ExpectAgreesWithBruteForce(const std::vector<Zdarzenie>& events, Zasady rules)
{
    const Zostawki leaves;
    Analizator analyser(Words().List(), leaves);
    const Analiza analysis = analyser.Analyse(events);
    EXPECT_TRUE(analysis.complete);
    EXPECT_EQ(analysis.turns.size(), Analizator::TurnsToAnalyse(events));
    const std::map<int, Pozycja::Litery> boards = BoardsBeforeTurns(events);
    const SilaBruta bruteForce(Words().List(), rules);
    std::size_t turn = 0;
    for (const Zdarzenie& event : events) {
        if (!event.rackBefore)
            continue;
        ASSERT_LT(turn, analysis.turns.size());
        const OcenaRuchu& assessed = analysis.turns[turn++];
        SCOPED_TRACE("turn " + std::to_string(assessed.nr));
        EXPECT_EQ(assessed.seat, event.seat);
        EXPECT_EQ(assessed.kind, event.rodzaj);
        const std::map<KluczRuchu, int> legal =
            bruteForce.Moves(boards.at(assessed.nr), *event.rackBefore, Words().Capitals());
        EXPECT_EQ(assessed.legalMoves, static_cast<int>(legal.size()));
        int most = 0;
        for (const auto& [key, points] : legal)
            most = std::max(most, points);
        if (legal.empty()) {
            EXPECT_FALSE(assessed.best);
        } else {
            // The best move is legal, from the rack, scored as the game master scores it, and no
            // legal move scores more.
            ASSERT_TRUE(assessed.best);
            // The search keys a move by its blanks as kBlank plus the letters they stand for,
            // while the analyser gives a blank in its blank form. A lower-case y thus becomes
            // kBlank in asLaid and Y in blankLetters.
            std::vector<Letter> blankLetters;
            for (const ProposedTile& tile : assessed.best->tiles)
                if (FromBlankForm(tile.letter) != kNoTile)
                    blankLetters.push_back(FromBlankForm(tile.letter));
            std::vector<ProposedTile> asLaid = assessed.best->tiles;
            for (ProposedTile& tile : asLaid)
                tile.letter = FromBlankForm(tile.letter) != kNoTile ? kBlank : tile.letter;
            const auto found = legal.find(KeyOf(asLaid, blankLetters));
            ASSERT_NE(found, legal.end());
            EXPECT_EQ(found->second, assessed.best->points);
            EXPECT_EQ(assessed.best->points, most);
        }
        // An exchange or a pass counts as 0 points, so it gives away the whole best score; with no
        // legal move that is 0 as well.
        const int played = event.rodzaj == Rodzaj::Ruch ? event.points : 0;
        EXPECT_EQ(assessed.givenAway, std::max(0, most - played));
        if (event.rodzaj == Rodzaj::Ruch) {
            EXPECT_TRUE(assessed.playedInList);
            EXPECT_EQ(assessed.rank, Rank(legal, played));
        }
    }
}

} // namespace

TEST(Analiza, AgreesWithTheBruteForceOnRecordedGames)
{
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ExpectAgreesWithBruteForce(RecordedGame(seed), {});
    }
    // The brute force is told the rules, but the analyser gets only the list, the leaves and the
    // events.
    ExpectAgreesWithBruteForce(RecordedGame(4, kZasadyKlasyczne), kZasadyKlasyczne);
}

// Counted by hand: the opening rack AKOTYAA makes KOTY 14 in four places across and four down,
// KOT 10 in three and three, TY 8, TO 6 and OK 6 in two and two (K 2, O 1, T 2, Y 2, the centre
// doubling the word): 26 moves, eight above KOT. After KOT, the rack YOAAAAA makes KOTY 7 (Y on
// K8), TY 4 (Y on J9), TO 3 and OK 3.
TEST(Analiza, RanksAndPointsGivenAwayCountedByHand)
{
    const MalaLista list(partia_reczna::kWords);
    const Zostawki leaves;
    Analizator analyser(list.List(), leaves);
    const Analiza analysis = analyser.Analyse(partia_reczna::Events());
    ASSERT_EQ(analysis.turns.size(), 2U);

    const OcenaRuchu& kot = analysis.turns[0];
    EXPECT_EQ(kot.nr, 1);
    // Eight KOTY moves score more, so 1 + 8; the other places for KOT tie and do not count.
    EXPECT_EQ(kot.rank, 9);
    EXPECT_EQ(kot.legalMoves, 26);
    EXPECT_EQ(kot.givenAway, 4);
    ASSERT_TRUE(kot.best);
    EXPECT_EQ(kot.best->points, 14);
    EXPECT_EQ(opis::Zagrany(kot), "Zagrany: KOT 8H poziomo, 10 pkt (9. z 26), oddane 4 pkt");
    EXPECT_TRUE(opis::Najlepszy(kot.best).starts_with("Najlepszy: KOTY "));
    EXPECT_FALSE(kot.strong) << "with no worth for any tile kept, the strong level takes the most points";

    const OcenaRuchu& exchange = analysis.turns[1];
    EXPECT_EQ(exchange.nr, 2);
    EXPECT_EQ(exchange.kind, Rodzaj::Wymiana);
    EXPECT_EQ(exchange.legalMoves, 4);
    // An exchange makes 0 points, so all 7 of KOTY are given away.
    EXPECT_EQ(exchange.givenAway, 7);
    // Brackets hold the letters already on the board, so only Y is laid.
    EXPECT_EQ(opis::Wiersz(exchange, analysis), "2. Ola: wymiana | najlepszy: 8H (KOT)Y +7 | oddane: 7");
    EXPECT_EQ(opis::Najlepszy(exchange.best), "Najlepszy: KOTY 8H poziomo, 7 pkt");

    const std::vector<Bilans> accounts = Bilans::Of(analysis);
    ASSERT_EQ(accounts.size(), 2U);
    EXPECT_EQ(opis::Bilansu(accounts[1], analysis),
              "Ola: oddane 7 pkt w 1 ruchu (7,0 na ruch), najlepszych ruchów: 0 z 1, największa strata: ruch 2, "
              "wymiana zamiast 8H (KOT)Y +7 (7 pkt)");
}

// With a Y worth 10 points kept, the strong level lays KOT (10 + 10) where KOTY makes 14.
TEST(Analiza, NamesTheStrongLevelsOtherChoiceWithItsValuation)
{
    const MalaLista list(partia_reczna::kWords);
    Zostawki leaves;
    // Only copy 0 of Y gets a worth. KOT keeps it for 10 + 10 = 20, TO and OK for 6 + 10 = 16,
    // while KOTY lays it and stays at 14.
    leaves.Copy(LetterIndex('Y'), 0) = 10;
    Analizator analyser(list.List(), leaves);
    const Analiza analysis = analyser.Analyse(partia_reczna::Events());
    ASSERT_FALSE(analysis.turns.empty());
    const std::optional<WyborSilnego>& strong = analysis.turns[0].strong;
    ASSERT_TRUE(strong);
    EXPECT_FALSE(strong->exchange);
    EXPECT_EQ(strong->move.points, 10);
    EXPECT_EQ(strong->leave, 10);
    EXPECT_EQ(strong->value, 20);
    const std::string line = opis::Silny(strong);
    EXPECT_TRUE(line.starts_with("Silny poziom wybrałby: KOT ")) << line;
    EXPECT_TRUE(line.ends_with(", 10 pkt + 10,0 za zostawione płytki = 20,0")) << line;
}

// A client's record knows its own racks only: the analysis looks at its own turns alone.
TEST(Analiza, AClientsRecordAnalysesOnlyItsOwnTurns)
{
    std::vector<Zdarzenie> events = RecordedGame(2);
    int ownTurns = 0;
    for (Zdarzenie& event : events) {
        // Only the racks go; the other seat's moves stay in the record, as the board before seat
        // 2's turns depends on them.
        if (event.seat != 2)
            event.rackBefore.reset();
        ownTurns += event.rackBefore ? 1 : 0;
    }
    const Zostawki leaves;
    Analizator analyser(Words().List(), leaves);
    const Analiza analysis = analyser.Analyse(events);
    EXPECT_EQ(static_cast<int>(analysis.turns.size()), ownTurns);
    EXPECT_TRUE(std::ranges::all_of(analysis.turns, [](const OcenaRuchu& turn) { return turn.seat == 2; }));
    const std::vector<Bilans> accounts = Bilans::Of(analysis);
    ASSERT_EQ(accounts.size(), 1U);
    EXPECT_EQ(accounts[0].seat, 2);
}

// Stopped by its progress, the analysis keeps the turns it finished and says it is not whole.
TEST(Analiza, StopsWhenItsProgressSaysSo)
{
    const std::vector<Zdarzenie> events = RecordedGame(1);
    const Zostawki leaves;
    Analizator analyser(Words().List(), leaves);
    std::vector<std::size_t> told;
    const Analiza analysis = analyser.Analyse(events, [&](std::size_t done, std::size_t total) {
        EXPECT_EQ(total, Analizator::TurnsToAnalyse(events));
        told.push_back(done);
        // False on the third report stops the analysis when that turn is already finished: hence
        // three turns below, and reports of 1, 2 and 3.
        return done < 3;
    });
    EXPECT_EQ(told, (std::vector<std::size_t>{1, 2, 3}));
    EXPECT_EQ(analysis.turns.size(), 3U);
    EXPECT_FALSE(analysis.complete);
}

// Stopped from outside, as a replay that closes stops it, the analysis ends within the turn under
// way, which it leaves out, rather than after it.
TEST(Analiza, StopsWithinTheTurnUnderWay)
{
    const std::vector<Zdarzenie> events = RecordedGame(1);
    const Zostawki leaves;
    Analizator analyser(Words().List(), leaves);
    std::atomic<bool> stop = false;
    analyser.StopWhen(&stop);
    const Analiza analysis = analyser.Analyse(events, [&stop](std::size_t done, std::size_t) {
        stop = done == 2; // the progress goes on: only the flag stops the third turn
        return true;
    });
    EXPECT_EQ(analysis.turns.size(), 2U);
    EXPECT_FALSE(analysis.complete);
}

TEST(Wariant, NamesTheMainWordsCellAndTheLettersOnTheBoard)
{
    struct Przypadek {
        std::vector<Napis> board;
        std::vector<ProposedTile> tiles;
        std::string record;
        std::string words;
    };
    // A move across is written row first (8H), a move down column first (H6), from the word's
    // first letter even when that lies on the board already. In the fifth case TY and OY both have
    // two letters, and the word across names the move.
    const std::vector<Przypadek> cases = {
        {{}, {{0xAF, 8, 8}, {0xD3, 9, 8}, {0xA3, 10, 8}, {'W', 11, 8}}, "8H ŻÓŁW", "ŻÓŁW 8H poziomo"},
        {{{"KT", "H8"}}, {{'A', 7, 8}}, "8G A(KT)", "AKT 8G poziomo"},
        {{{"KOT", "G8"}}, {{'y', 10, 8}}, "8G (KOT)y", "KOTy 8G poziomo"},
        // One tile makes words both ways: the longer one names it.
        {{{"DOM", "H6", Direction::Vertical}, {"T", "G9"}}, {{'Y', 8, 9}}, "H6 (DOM)Y", "DOMY H6 pionowo"},
        {{{"T", "G9"}, {"O", "H8"}}, {{'Y', 8, 9}}, "9G (T)Y", "TY 9G poziomo"},
        {{{"OK", "H8", Direction::Vertical}}, {{'T', 8, 10}, {'O', 8, 11}}, "H8 (OK)TO", "OKTO H8 pionowo"},
    };
    for (const Przypadek& test : cases) {
        const Wariant move = Wariant::Of(Board(test.board), test.tiles, 5);
        EXPECT_EQ(move.Record(), test.record);
        EXPECT_EQ(move.Words(), test.words);
        // The tiles and points are passed again beside the record; reading it back must give an
        // equal move.
        EXPECT_EQ(Wariant::FromRecord(move.RecordBytes(), move.tiles, 5), move);
    }
    // Records that cannot be read give an empty result: the first names column Z, the second has a
    // cell but no word.
    EXPECT_FALSE(Wariant::FromRecord("Z9 KOT", {}, 0));
    EXPECT_FALSE(Wariant::FromRecord("8H", {}, 0));
}

// The hint writes its words as every place does: a blank's letter in lower case, a blank laid
// earlier too.
TEST(Analiza, TheHintWritesItsBlanksInLowerCase)
{
    const Zostawki leaves;
    Analizator analyser(Words().List(), leaves);
    const Pozycja board(Words().List().WordGraph(), Board({{"Do", "H8"}}));
    const Propozycje found = analyser.Look(board, Rack("?"), Sytuacja{.tilesInBag = 0});
    ASSERT_TRUE(found.best);
    const std::vector<std::string> lines = opis::Podpowiedz(found);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "Podpowiedź: " + found.best->Words() + ", " + opis::Punkty(found.best->points) + " (" +
                                 found.best->Words().substr(0, found.best->Words().find(' ')) + ")");
    EXPECT_NE(lines.front().find("Do"), std::string::npos) << lines.front(); // the board's blank stays small
    EXPECT_EQ(std::ranges::count_if(found.best->Words().substr(0, found.best->Words().find(' ')),
                                    [](char c) { return c >= 'a' && c <= 'z'; }),
              2)
        << lines.front(); // the o of the board and the rack's blank
}
