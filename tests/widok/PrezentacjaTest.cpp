// What the game's events look like in the window: the vote question with and without a word
// list, the winner's line, the log of turns and moves, and the tiles not yet seen.

#include "support/ListaTestowa.h"
#include "support/WidokTestowy.h"

#include "model/Litery.h"
#include "slownik/Slownik.h"
#include "widok/Prezentacja.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <optional>
#include <vector>

namespace {

// Vote() fixes the player as Ola, so these two halves frame the text of each question below, and a
// test spells out just the part between them.
const QString kVoteStart = QStringLiteral("Gracz Ola ułożył: ");
const QString kVoteEnd = QStringLiteral("\nAkceptujesz?");

// Makes a question as it stands when the move itself is not known: the words go in twice, once as
// the text with a line break before each word and once as a list, and the move stays empty. KOT
// and OKO give "\nKOT\nOKO". The bytes are read as Latin-1, so a word with Polish letters in
// Windows-1250 would come out as other characters; keep to plain ASCII words here.
VoteQuestion Vote(std::vector<std::string> words)
{
    QString text;
    for (const std::string& word : words)
        text += QLatin1Char('\n') + QString::fromLatin1(word.c_str());
    return {2, QStringLiteral("Ola"), text, std::move(words), {}};
}

TEST(Prezentacja, TheVoteQuestionMarksTheWordsTheListLacksAndNothingWithoutAList)
{
    QTemporaryDir folder;
    QFile list(folder.filePath(QStringLiteral("slowa.txt")));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("kot\noko\n");
    // Closing flushes what QFile still buffers, so the whole list is on disk before its path goes
    // to Slownik.
    list.close();
    const Slownik words(list.fileName().toStdString());

    WidokTestowy view;
    // The presentation gets a function that returns the list rather than the list itself; words is
    // declared first and so outlives it.
    Prezentacja withList(view, [&words] { return &words; });
    withList.VoteAsked(Vote({"KOT", "OKO"}));
    withList.VoteAsked(Vote({"KOTX", "OKO", "TOK"}));
    // Both presentations ask through the same view, so the third question recorded is the one
    // asked without a list.
    Prezentacja withoutList(view);
    withoutList.VoteAsked(Vote({"KOTX"}));

    ASSERT_EQ(view.questions.size(), 3u);
    EXPECT_EQ(view.questions[0].text, kVoteStart + QStringLiteral("\nKOT\nOKO") + kVoteEnd);
    // The list is in small letters and the move in capitals, yet OKO counts as listed. TOK has the
    // letters of KOT but is marked, so it is the whole word that is looked up.
    EXPECT_EQ(view.questions[1].text, kVoteStart +
                                          QStringLiteral("\nKOTX (nie ma w słowniku)\nOKO\nTOK (nie ma w słowniku)") +
                                          kVoteEnd);
    EXPECT_EQ(view.questions[2].text, kVoteStart + QStringLiteral("\nKOTX") + kVoteEnd);
    EXPECT_EQ(view.questions[2].caption, QStringLiteral("Plytkon"));
}

// With the setting on, a move whose words are all listed is accepted without a box; a move with
// a word the list lacks asks, and so does every move with the setting off. Only a list offers it.
TEST(Prezentacja, AMoveOfListedWordsIsAcceptedWithoutABoxWhenThePlayerChoseSo)
{
    const ListaTestowa words("kot\noko\n");
    WidokTestowy view;
    Prezentacja withList(view, [&words] { return words.get(); });
    view.answer = [](const QString&) { return false; };

    view.skipsListedWords = true;
    EXPECT_TRUE(withList.VoteAsked(Vote({"KOT", "OKO"})));
    EXPECT_TRUE(view.questions.empty());
    EXPECT_FALSE(withList.VoteAsked(Vote({"KOT", "KOTX"})));
    view.skipsListedWords = false;
    EXPECT_FALSE(withList.VoteAsked(Vote({"KOT", "OKO"})));
    Prezentacja withoutList(view);
    view.skipsListedWords = true;
    EXPECT_FALSE(withoutList.VoteAsked(Vote({"KOT"})));

    ASSERT_EQ(view.questions.size(), 3u);
    EXPECT_EQ(view.questions[0].text, kVoteStart + QStringLiteral("\nKOT\nKOTX (nie ma w słowniku)") + kVoteEnd);
    EXPECT_EQ(view.skipOffered, (std::vector<bool>{true, true, false}));
}

// The window opens faster without the list: nothing before the first vote asks for it.
TEST(Prezentacja, TheWordListIsAskedForWhenAVoteFirstNeedsIt)
{
    const ListaTestowa words("kot\n");
    WidokTestowy view;
    int asked = 0;
    Prezentacja presentation(view, [&] {
        ++asked;
        return words.get();
    });
    presentation.ConnectionChanged(true);
    presentation.GameStarted();
    presentation.TurnOf(2, QStringLiteral("Ola"));
    EXPECT_EQ(asked, 0);
    presentation.VoteAsked(Vote({"KOT"}));
    EXPECT_GT(asked, 0);
}

// The host knows the move: its words on one line with the points, its tiles outlined on the
// board while the question is open.
TEST(Prezentacja, TheHostsQuestionSaysThePointsAndShowsTheTilesWhileItIsOpen)
{
    const ListaTestowa words("po\n");
    WidokTestowy view;
    Prezentacja presentation(view, [&words] { return words.get(); });
    VoteQuestion vote = Vote({"PSZ", "PO"});
    vote.move = MoveUnderVote{{{'P', 8, 8}, {'S', 9, 8}, {0xBF, 10, 8}}, 12}; // Ż: a blank standing for it
    ASSERT_TRUE(presentation.VoteAsked(vote));

    ASSERT_EQ(view.questions.size(), 1u);
    EXPECT_EQ(view.questions[0].text, kVoteStart + QStringLiteral("PSZ (nie ma w słowniku), PO (+12)") + kVoteEnd);
    EXPECT_EQ(view.questions[0].caption, QStringLiteral("Plytkon"));
    using Shown = std::map<std::pair<int, int>, Letter>;
    EXPECT_EQ(view.proposedAsked, (std::vector<Shown>{{{{8, 8}, 'P'}, {{9, 8}, 'S'}, {{10, 8}, 0xBF}}}));
    EXPECT_TRUE(view.proposedNow.empty()) << "the answer takes them away";

    Prezentacja withoutList(view);
    withoutList.VoteAsked(vote);
    EXPECT_EQ(view.questions[1].text, kVoteStart + QStringLiteral("PSZ, PO (+12)") + kVoteEnd);
}

// With nobody named the notice is a general sentence. Each player named gets a line of their own
// that repeats all the words, so two refusals of PSZ make two lines.
TEST(Prezentacja, ARefusedMoveNamesWhoRefusedItWhenThatIsKnown)
{
    WidokTestowy view;
    Prezentacja presentation(view);
    const std::vector<std::pair<VoteRefusal, QString>> cases{
        {{}, QStringLiteral("Słowa nie zostały zaakceptowane")},
        {{{QStringLiteral("Ola")}, {QStringLiteral("PSZ"), QStringLiteral("PO")}}, QStringLiteral("Ola nie akceptuje słów: PSZ, PO")},
        {{{QStringLiteral("Ola"), QStringLiteral("Ela")}, {QStringLiteral("PSZ")}},
         QStringLiteral("Ola nie akceptuje słów: PSZ\nEla nie akceptuje słów: PSZ")},
    };
    for (const auto& [refusal, notice] : cases) {
        presentation.MoveRefused({}, refusal);
        EXPECT_EQ(view.LastBox().text, notice);
    }
}

TEST(Prezentacja, TheTurnTheLastMoveAndTheEndShowInTheWindow)
{
    WidokTestowy view;
    Prezentacja presentation(view);
    presentation.SeatToMove(3);
    EXPECT_EQ(view.turnMarked, 3);
    presentation.MoveCommitted({1, QStringLiteral("Ala"), {QStringLiteral("KOT")}, 5, {{8, 8}, {9, 8}, {10, 8}}});
    // The cells of the committed move reach the view unchanged and in order, here the three
    // squares of KOT from column 8 to 10 in row 8.
    EXPECT_EQ(view.lastMove, (std::vector<Position>{{8, 8}, {9, 8}, {10, 8}}));
    presentation.GameEnded({{1, QStringLiteral("Ala"), 5}, {2, QStringLiteral("Ola"), 0}});
    EXPECT_TRUE(view.gameOverShown);
    presentation.Finished();
    EXPECT_TRUE(view.Closed()) << "the window itself decides to stay";
}

// The turn's own events, after its commands' states: a turn begins when it is given and again
// after a refused move, and ends with the player's move put to the vote, accepted, or given up.
TEST(Prezentacja, TheTurnBeginsAndEndsAsItsOwnEventsAfterItsCommands)
{
    WidokTestowy view;
    Prezentacja presentation(view);
    presentation.TurnBegins({});
    EXPECT_TRUE(view.enabled[control::Place]);
    presentation.MoveProposed();
    EXPECT_FALSE(view.enabled[control::Place]);
    presentation.MoveRefused({}, {});
    presentation.MoveAccepted();
    presentation.TurnBegins({});
    presentation.TurnEnds();
    EXPECT_EQ(view.turns, (std::vector<bool>{true, false, true, false, true, false}));
}

// The log says the game ended, what the settling of the racks did to each total (by the rules
// that settle them: the last round of totals before the end, and no move's points), and who won.
TEST(Prezentacja, TheLogKeepsTheEndTheSettlingOfTheRacksAndTheWinner)
{
    for (const bool classic : {true, false}) {
        WidokTestowy view;
        Prezentacja presentation(view);
        presentation.RulesAnnounced(classic ? kZasadyKlasyczne : Zasady{});
        for (const auto& [seat, score] : {std::pair{1, 100}, {2, 0}, {3, 0}, {1, 100}, {2, 90}, {3, 0}})
            presentation.ScoreChanged(seat, score); // a round of totals after each move
        presentation.MoveCommitted({2, QStringLiteral("Ola"), {QStringLiteral("KOTY")}, 90, {{8, 9}}});
        presentation.ScoreChanged(1, 97); // the racks settled: Ola went out
        presentation.ScoreChanged(2, 93);
        presentation.ScoreChanged(3, 0);
        presentation.SeatToMove(0);
        const int before = view.log.size();
        presentation.GameEnded({{1, QStringLiteral("Łukasz"), 97}, {2, QStringLiteral("Ola"), 93}, {3, QStringLiteral("Ela"), 0}});
        const QStringList settled{QStringLiteral("Łukasz: −3 za płytki na stojaku"),
                                  QStringLiteral("Ola: +3 za płytki, które zostały innym"),
                                  QStringLiteral("Ela: 0 za płytki na stojaku")};
        QStringList expected{QStringLiteral("Koniec gry")};
        if (classic)
            expected += settled;
        expected << QStringLiteral("Wygrywa: Łukasz (97)");
        EXPECT_EQ(view.log.mid(before), expected) << classic;
    }
}

// The verb is singular for one winner and plural for several, who are listed in the order given
// with the shared score once. With 12, 3 and 12 that is Ala and Ela, though Ola stands between
// them; a top score of 0 still has winners.
TEST(Prezentacja, TheFinalScoresNameTheWinnerOrEveryoneSharingTheTopScore)
{
    WidokTestowy view;
    Prezentacja presentation(view);
    presentation.GameEnded({{1, QStringLiteral("Ala"), 212}, {2, QStringLiteral("Ola"), 87}});
    presentation.GameEnded({{1, QStringLiteral("Ala"), 12}, {2, QStringLiteral("Ola"), 3}, {3, QStringLiteral("Ela"), 12}});
    presentation.GameEnded({{1, QStringLiteral("Ala"), 0}, {2, QStringLiteral("Ola"), 0}});
    ASSERT_EQ(view.notices.size(), 3u);
    EXPECT_EQ(view.notices[0].text, QStringLiteral("Koniec Gry.\nAla 212\nOla 87\nWygrywa: Ala (212)\n"));
    EXPECT_EQ(view.notices[1].text, QStringLiteral("Koniec Gry.\nAla 12\nOla 3\nEla 12\nWygrywają: Ala, Ela (12)\n"));
    EXPECT_EQ(view.notices[2].text, QStringLiteral("Koniec Gry.\nAla 0\nOla 0\nWygrywają: Ala, Ola (0)\n"));
}

TEST(Prezentacja, TurnsPassesExchangesAndMovesAreLogged)
{
    WidokTestowy view;
    Prezentacja presentation(view);
    presentation.GameStarted();
    presentation.TurnOf(1, QStringLiteral("Ala"));
    presentation.MoveCommitted({1, QStringLiteral("Ala"), {QStringLiteral("PSZ"), QStringLiteral("PO")}, 12, {}});
    presentation.PlayerPassed(2, QStringLiteral("Ola"));
    presentation.PlayerExchanged(3, QStringLiteral("Ela"));
    // The whole list is compared, so an extra line or a changed order fails too. The move was
    // given no cells: its log line needs just the name, words and points.
    EXPECT_EQ(view.log, (QStringList{QStringLiteral("Gra rozpoczęta"), QStringLiteral("Kolej: Ala"),
                                     QStringLiteral("Ala: PSZ, PO (+12)"), QStringLiteral("Ola pasuje"),
                                     QStringLiteral("Ela wymienia płytki")}));
}

TEST(Prezentacja, TheTilesNotSeenShowTheirCountAndOnHoverTheirLetters)
{
    WidokTestowy view;
    Prezentacja presentation(view);
    presentation.TilesUnseen({{{'A', 3}, {0xAF, 1}, {kBlank, 2}}, 40}); // Ż
    // The count is the sum over the letters, 3 + 1 + 2 = 6; the 40 in the bag is reported beside
    // it and not added.
    EXPECT_EQ(view.unseen.text, QStringLiteral("Niewidziane płytki: 6 (w worku: 40)"));
    EXPECT_EQ(view.unseen.caption, QStringLiteral("A ×3, Ż ×1, mydło ×2"));
    presentation.TilesUnseen({{{'A', 3}}, -1}); // a client does not know the bag
    // A bag count of -1 drops the bracketed part instead of being printed.
    EXPECT_EQ(view.unseen.text, QStringLiteral("Niewidziane płytki: 3"));
}

} // namespace

// The host's question about a newcomer at a waiting seat says whether it comes from the address
// the seat was played from, from another, or from one the host cannot compare (a resumed game).
TEST(Prezentacja, TheQuestionAboutANewcomerSaysWhereItComesFromBesideTheSeatsLastAddress)
{
    struct Case {
        QString newcomer, address, lastAddress, text;
    };
    const Case cases[] = {
        {QStringLiteral("Ola"), QStringLiteral("10.47.0.5"), QStringLiteral("10.47.0.2"),
         QStringLiteral("Ola chce wrócić na miejsce gracza Ola z innego adresu (10.47.0.5; grała z 10.47.0.2). Wpuścić?")},
        {QStringLiteral("Ela"), QStringLiteral("10.47.0.2"), QStringLiteral("10.47.0.2"),
         QStringLiteral("Ela chce zająć miejsce gracza Ola z tego samego adresu (10.47.0.2). Wpuścić?")},
        {QStringLiteral("Ola"), QStringLiteral("10.47.0.5"), QString(),
         QStringLiteral("Ola chce wrócić na miejsce gracza Ola z adresu 10.47.0.5 (nie wiadomo, skąd grała). Wpuścić?")},
    };
    for (const Case& c : cases) {
        WidokTestowy view;
        Prezentacja presentation(view);
        presentation.AdmitToSeat(c.newcomer, c.address, QStringLiteral("Ola"), c.lastAddress);
        ASSERT_EQ(view.questions.size(), 1u);
        EXPECT_EQ(view.questions[0].text, c.text);
    }
}
