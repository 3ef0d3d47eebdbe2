// A game's record: written as people read it, read back into the same game, and a damaged or
// foreign record refused with its first bad line named.
#include "scripted/GraSkryptowa.h"
#include "zapis/Powtorka.h"
#include "zapis/ZapisPartii.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Rodzaj = Zdarzenie::Rodzaj;

// A scripted game's events as its master reports them.
Partia ScriptedGame(int players, std::uint32_t seed, Zasady rules)
{
    Partia game{.data = "2026-12-16 20:14"};
    GraSkryptowa script(players, seed, rules);
    script.onEvent = [&game](const Zdarzenie& event, const Mistrz&) { game.zdarzenia.push_back(event); };
    script.Start();
    while (script.Play()) {
    }
    return game;
}

// What a record keeps of a game: the played turns and the start and end, a move's tiles and
// words in the board's order rather than the order they were laid in.
std::vector<Zdarzenie> AsRecorded(std::vector<Zdarzenie> events)
{
    std::erase_if(events, [](const Zdarzenie& event) {
        return event.rodzaj == Rodzaj::Miejsce || event.rodzaj == Rodzaj::Utrata || event.rodzaj == Rodzaj::Powrot;
    });
    for (Zdarzenie& event : events) {
        std::sort(event.tiles.begin(), event.tiles.end(),
                  [](const ProposedTile& a, const ProposedTile& b) { return std::pair(a.x, a.y) < std::pair(b.x, b.y); });
        std::sort(event.words.begin(), event.words.end());
        if (event.rodzaj == Rodzaj::Koniec)
            event.seat = 0; // the record does not say whose empty rack ended it
    }
    return events;
}

Zdarzenie Start(std::initializer_list<std::pair<int, std::string>> players, Zasady rules = {})
{
    Zdarzenie start{.rodzaj = Rodzaj::Start, .rules = rules};
    for (const auto& [seat, name] : players) {
        start.seats[seat].name = name;
        start.seats[seat].state = SeatState::Named;
    }
    return start;
}

Zdarzenie Move(int seat, std::vector<ProposedTile> tiles, int points, int total, std::vector<Letter> rack = {})
{
    Zdarzenie move{.rodzaj = Rodzaj::Ruch, .seat = seat, .tiles = std::move(tiles), .points = points, .total = total};
    if (!rack.empty())
        move.rackBefore = rack;
    return move;
}

std::vector<Letter> Letters(std::string_view text) { return {text.begin(), text.end()}; }

const std::string kHeader = "Plytkon 1\nData: 2026-12-16 20:14\nZasady: programu\nGracz 1: Ala\nGracz 2: Ola\n";

} // namespace

TEST(ZapisPartii, WholeGamesReadBackAsTheyWerePlayed)
{
    for (const auto& [players, rules] : {std::pair(2, Zasady{}), std::pair(4, kZasadyKlasyczne), std::pair(3, Zasady{})}) {
        const Partia game = ScriptedGame(players, 7U + static_cast<std::uint32_t>(players), rules);
        const std::string text = ZapisPartii::Napisz(game);
        const ZapisPartii::Odczyt read = ZapisPartii::Czytaj(text);
        ASSERT_TRUE(read.partia) << "line " << read.wiersz << ": " << read.powod << "\n" << text;
        EXPECT_EQ(read.partia->data, game.data);
        EXPECT_EQ(AsRecorded(read.partia->zdarzenia), AsRecorded(game.zdarzenia)) << text;
        EXPECT_EQ(ZapisPartii::Napisz(*read.partia), text);
    }
}

TEST(ZapisPartii, ARecordReadBackReplaysStepByStepAsTheGame)
{
    const Partia game = ScriptedGame(3, 31, {});
    const ZapisPartii::Odczyt read = ZapisPartii::Czytaj(ZapisPartii::Napisz(game));
    ASSERT_TRUE(read.partia) << read.wiersz << ": " << read.powod;
    const Powtorka played(game);
    const Powtorka replayed(*read.partia);
    ASSERT_EQ(replayed.Kroki().size(), played.Kroki().size());
    EXPECT_GT(played.Kroki().size(), 10U);
    const auto inBoardOrder = [](auto items) {
        std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return std::tie(a.x, a.y) < std::tie(b.x, b.y); });
        return items;
    };
    const auto byWord = [](std::vector<SlowoRuchu> words) {
        std::sort(words.begin(), words.end(), [](const SlowoRuchu& a, const SlowoRuchu& b) { return a.word < b.word; });
        return words;
    };
    for (std::size_t step = 0; step < played.Kroki().size(); ++step) {
        const KrokPowtorki& a = played.Kroki()[step];
        const KrokPowtorki& b = replayed.Kroki()[step];
        EXPECT_EQ(b.line, a.line);
        EXPECT_EQ(b.board, a.board);
        EXPECT_EQ(b.totals, a.totals);
        EXPECT_EQ(b.rackBefore, a.rackBefore);
        EXPECT_EQ(inBoardOrder(b.cells), inBoardOrder(a.cells));
        EXPECT_EQ(byWord(b.words), byWord(a.words));
    }
    EXPECT_EQ(replayed.Gracze(), played.Gracze());
    EXPECT_TRUE(replayed.Skonczona());
}

TEST(ZapisPartii, WritesEachItemOnALineAsPeopleReadIt)
{
    // K O T across row 8 from H; Ola's A and T down column H around the K; a blank's ż laid
    // alone under the T, read down along the longer word; an exchange; a pass; the end.
    const std::string ola = "Ola";
    Zdarzenie computer = Start({{1, "Ala"}, {3, ola}});
    computer.seats[3].computerLevel = 3;
    Zdarzenie end{.rodzaj = Rodzaj::Koniec, .seat = 1, .seats = computer.seats};
    end.seats[1].score = 10;
    end.seats[3].score = 9;
    const Partia game{.data = "2026-12-16 20:14",
                      .zdarzenia = {computer,
                                    Move(1, {{'K', 8, 8}, {'O', 9, 8}, {'T', 10, 8}}, 10, 10, Letters("KOTY\xA3\xA5 ")),
                                    Move(3, {{'T', 8, 9}, {'A', 8, 7}}, 6, 6),
                                    Move(3, {{ToBlankForm('\xAF'), 8, 10}}, 3, 9),
                                    {.rodzaj = Rodzaj::Wymiana, .seat = 1, .rackBefore = Letters("Y\xA3\xA5" "EEW ")},
                                    {.rodzaj = Rodzaj::Pas, .seat = 3},
                                    end}};
    const std::string written = ZapisPartii::Napisz(game);
    EXPECT_EQ(written, "Plytkon 1\n"
                       "Data: 2026-12-16 20:14\n"
                       "Zasady: programu\n"
                       "Gracz 1: Ala\n"
                       "Gracz 3 (komputer, poziom 3): Ola\n"
                       "1. Ala [KOTY\xA3\xA5?]: 8H KOT +10 10\n"
                       "2. Ola: H7 A(K)T +6 6\n"
                       "3. Ola: H7 (AKT)\xBF +3 9\n"
                       "4. Ala [Y\xA3\xA5" "EEW?]: wymiana\n"
                       "5. Ola: pas\n"
                       "Koniec: Ala 10, Ola 9\n");
    // A record written before the level was named reads as the same game.
    std::string older = written;
    older.replace(older.find("(komputer, poziom 3)"), 20, "(komputer 3)");
    const ZapisPartii::Odczyt now = ZapisPartii::Czytaj(written);
    const ZapisPartii::Odczyt before = ZapisPartii::Czytaj(older);
    ASSERT_TRUE(now.partia && before.partia) << before.wiersz << ": " << before.powod;
    EXPECT_EQ(*before.partia, *now.partia);
    EXPECT_EQ(now.partia->zdarzenia.front().seats[3].computerLevel, 3);
}

TEST(ZapisPartii, DamagedOrForeignRecordsAreRefusedAtTheirFirstBadLine)
{
    const struct {
        std::string text;
        int line;
    } cases[] = {
        {"", 1},
        {"Dziennik 1\n", 1},
        {"Plytkon 2\n", 1},
        {"Plytkon 0001\n", 1},
        {"Plytkon 1\nData: wczoraj\n", 2},
        {"Plytkon 1\nData: 9999-99-99 20:14\n", 2},
        {"Plytkon 1\nData: 2026-02-30 20:14\n", 2},
        {"Plytkon 1\nData: 2026-12-16 24:00\n", 2},
        {"Plytkon 1\nData: 2026-12-16 20:14\nZasady: inne\n", 3},
        {"Plytkon 1\nData: 2026-12-16 20:14\nZasady: programu\nGracz 1: Ala\n1. Ala: pas\n", 5},
        {"Plytkon 1\nData: 2026-12-16 20:14\nZasady: programu\nGracz 2: Ala\nGracz 1: Ola\n", 5},
        {kHeader + "1. Ala: 8H KOT +10 10\n3. Ola: pas\n", 7},
        {kHeader + "1. Ela: pas\n", 6},
        {kHeader + "1. Ala: 8H KOT +10 10\n2. Ola: H7 A(X)T +6 6\n", 7},
        {kHeader + "1. Ala: 8H KOT +10 10\n2. Ola: 8G A(KO) +6 6\n", 7},
        {kHeader + "1. Ala: 8H KOT +10 10\n2. Ola: 8I OK +6 6\n", 7},
        {kHeader + "1. Ala: 8H KOT +10 11\n", 6},
        {kHeader + "1. Ala: 8P KOT +10 10\n", 6},
        {kHeader + "1. Ala: 8H KOT 10 10\n", 6},
        {kHeader + "1. Ala: 8H KOT +-5 -5\n", 6},
        {kHeader + "1. Ala [KOT1]: pas\n", 6},
        {kHeader + "1. Ala: pas\nKoniec: Ala 0\n", 7},
        {kHeader + "1. Ala: pas\nKoniec: Ala 0, Ola 0\n2. Ola: pas\n", 8},
        {kHeader + "1. Ala: 8H K" + std::string(1, '\0') + "T +10 10\n", 6},
    };
    for (const auto& [text, line] : cases) {
        const ZapisPartii::Odczyt read = ZapisPartii::Czytaj(text);
        EXPECT_FALSE(read.partia) << text;
        EXPECT_EQ(read.wiersz, line) << text;
        EXPECT_FALSE(read.powod.empty()) << text;
    }
}

namespace {

// Alternate passes of Ala and Ola, numbered from 1.
std::string Passes(int count)
{
    std::string text;
    for (int nr = 1; nr <= count; ++nr)
        text += std::to_string(nr) + (nr % 2 == 1 ? ". Ala: pas\n" : ". Ola: pas\n");
    return text;
}

} // namespace

// A game's points never come near the limits of a number; a rack never holds more tiles than
// the set leaves beside the board; no game is longer than a thousand turns or 256 KiB, and no
// name longer than the host lets it be. Each such record is refused at its line, with the reason.
TEST(ZapisPartii, PointsBeyondTheGameAndRacksBeyondTheTileSetAreRefusedAtTheirLine)
{
    const std::string range = "punkty poza zakresem gry";
    const std::string tiles = "stojak i plansza mają więcej płytek, niż jest w grze";
    const struct {
        std::string text;
        int line;
        std::string reason;
    } cases[] = {
        {kHeader + "1. Ala: 8H KOT +2147483647 2147483647\n", 6, range},
        {kHeader + "1. Ala: 8H KOT +100000 100000\n2. Ola: pas\n3. Ala: H7 A(K)T +1 100001\n", 8, range},
        {kHeader + "1. Ala: 8H KOT -2147483648 -2147483648\n", 6, range},
        {kHeader + "1. Ala: pas\nKoniec: Ala 999999999, Ola 0\n", 7, range},
        {kHeader + "1. Ala [???????]: pas\n", 6, tiles},
        {kHeader + "1. Ala: 8H KOT +10 10\n2. Ola [KKK]: pas\n", 7, tiles},
        {"Plytkon 1\nData: 2026-12-16 20:14\nZasady: programu\nGracz 1: " + std::string(41, 'A') + "\n", 4,
         "imię gracza ma więcej niż 40 znaków"},
        {kHeader + Passes(1001), 1006, "partia ma więcej niż 1000 ruchów"},
        {kHeader + Passes(20000), 1, "plik ma "},
    };
    for (const auto& [text, line, reason] : cases) {
        const ZapisPartii::Odczyt read = ZapisPartii::Czytaj(text);
        EXPECT_FALSE(read.partia) << text;
        EXPECT_EQ(read.wiersz, line) << text;
        EXPECT_TRUE(read.powod.starts_with(reason)) << read.powod;
    }
    // At the limits, and with both blanks on a rack, a record reads.
    for (const std::string& text : {kHeader + "1. Ala: 8H KOT +100000 100000\n2. Ola: H7 A(K)T -100000 -100000\n",
                                    kHeader + "1. Ala [??KOT]: 8H KOT +10 10\n2. Ola [KK]: pas\n"}) {
        const ZapisPartii::Odczyt read = ZapisPartii::Czytaj(text);
        EXPECT_TRUE(read.partia) << read.wiersz << ": " << read.powod;
    }
}

TEST(ZapisPartii, PlayersWithOneNameTakeTheirTurnsInOrder)
{
    const std::string text = "Plytkon 1\r\nData: 2026-12-16 20:14\r\nZasady: klasyczne\r\nGracz 1: Ala\r\nGracz 2: Ala\r\n"
                             "\r\n1. Ala: pas\r\n2. Ala: 8H KOT +10 10\r\n";
    const ZapisPartii::Odczyt read = ZapisPartii::Czytaj(text);
    ASSERT_TRUE(read.partia) << read.wiersz << ": " << read.powod;
    ASSERT_EQ(read.partia->zdarzenia.size(), 3U);
    EXPECT_EQ(read.partia->zdarzenia[0].rules, kZasadyKlasyczne);
    EXPECT_EQ(read.partia->zdarzenia[1].seat, 1);
    EXPECT_EQ(read.partia->zdarzenia[2].seat, 2);
    EXPECT_EQ(read.partia->zdarzenia[2].words, std::vector<std::string>{"KOT"});
}

TEST(ZapisPartii, ANameEndingInCarriageReturnsKeepsThemAcrossSavesAndReloads)
{
    const std::string text = "Plytkon 1\nData: 2026-12-16 20:14\nZasady: programu\nGracz 1: Ala\r\r\nGracz 2: Ola\n"
                             "1. Ala\r\r: pas\n";
    const ZapisPartii::Odczyt read = ZapisPartii::Czytaj(text);
    ASSERT_TRUE(read.partia) << read.wiersz << ": " << read.powod;
    EXPECT_EQ(read.partia->zdarzenia[0].seats[1].name, "Ala\r\r");
    const std::string saved = ZapisPartii::Napisz(*read.partia);
    const ZapisPartii::Odczyt reloaded = ZapisPartii::Czytaj(saved);
    ASSERT_TRUE(reloaded.partia) << reloaded.wiersz << ": " << reloaded.powod;
    EXPECT_EQ(reloaded.partia->zdarzenia[0].seats[1].name, "Ala\r\r");
    EXPECT_EQ(ZapisPartii::Napisz(*reloaded.partia), saved);
}

// A game with clocks: its limit after the rules, each turn's time on its clock at its line's end.
TEST(ZapisPartii, AGameWithClocksKeepsItsLimitAndEachTurnsTime)
{
    using namespace std::chrono_literals;
    for (const auto& [limit, line] :
         {std::pair(LimitCzasu{20, LimitCzasu::Regula::TraciRuchy}, std::string("Czas: 20 min, traci kolejne ruchy\n")),
          std::pair(LimitCzasu{5, LimitCzasu::Regula::Kara},
                    std::string("Czas: 5 min, -10 pkt za ka\xBF" "d\xB9 rozpocz\xEA" "t\xB9 minut\xEA\n"))}) {
        Zdarzenie start = Start({{1, "Ala"}, {2, "Ola"}});
        start.limit = limit;
        Zdarzenie kot = Move(1, {{'K', 8, 8}, {'O', 9, 8}, {'T', 10, 8}}, 10, 10);
        kot.czas = 65'250ms;
        const Partia game{.data = "2026-12-16 20:14",
                          .zdarzenia = {start, kot, {.rodzaj = Rodzaj::Pas, .seat = 2, .czas = 12min + 3ms}}};
        const std::string written = ZapisPartii::Napisz(game);
        EXPECT_EQ(written, "Plytkon 1\nData: 2026-12-16 20:14\nZasady: programu\n" + line +
                               "Gracz 1: Ala\nGracz 2: Ola\n"
                               "1. Ala: 8H KOT +10 10 (1:05.250)\n"
                               "2. Ola: pas (12:00.003)\n");
        const ZapisPartii::Odczyt read = ZapisPartii::Czytaj(written);
        ASSERT_TRUE(read.partia) << read.wiersz << ": " << read.powod;
        EXPECT_EQ(read.partia->zdarzenia.front().limit, limit);
        EXPECT_EQ(read.partia->zdarzenia[1].czas, 65'250ms);
        EXPECT_EQ(read.partia->zdarzenia[2].czas, 12min + 3ms);
        EXPECT_EQ(ZapisPartii::Napisz(*read.partia), written);
        // The replay gives each turn's time and every seat's time left after it.
        const Powtorka replay(*read.partia);
        EXPECT_EQ(replay.Limit(), limit);
        ASSERT_EQ(replay.Kroki().size(), 3u);
        EXPECT_TRUE(replay.Kroki()[1].line.ends_with(", 1:05")) << replay.Kroki()[1].line;
        EXPECT_EQ(replay.Kroki()[2].line, "2. Ola: pas, 12:00");
        EXPECT_EQ(replay.Kroki()[2].clocks[1], limit.Czas() - 65'250ms);
        EXPECT_EQ(replay.Kroki()[2].clocks[2], limit.Czas() - 12min - 3ms) << "below zero under the penalty";
    }
    const std::string clocks = "Plytkon 1\nData: 2026-12-16 20:14\nZasady: programu\nCzas: 20 min, traci kolejne ruchy\n"
                               "Gracz 1: Ala\nGracz 2: Ola\n";
    for (const auto& [text, bad] :
         {std::pair("Plytkon 1\nData: 2026-12-16 20:14\nZasady: programu\nCzas: 7 min, traci kolejne ruchy\n", 4),
          std::pair("Plytkon 1\nData: 2026-12-16 20:14\nZasady: programu\nCzas: 20 min, nic\n", 4),
          std::pair("Plytkon 1\nData: 2026-12-16 20:14\nZasady: programu\nCzas: 0 min, traci kolejne ruchy\n", 4)}) {
        const ZapisPartii::Odczyt read = ZapisPartii::Czytaj(text);
        EXPECT_FALSE(read.partia) << text;
        EXPECT_EQ(read.wiersz, bad) << text;
    }
    for (const char* turn : {"1. Ala: pas\n", "1. Ala: pas (1:5.000)\n", "1. Ala: pas (1:05.00)\n",
                                    "1. Ala: pas (1:65.000)\n", "1. Ala: pas (1:05.000\n"}) {
        const ZapisPartii::Odczyt read = ZapisPartii::Czytaj(clocks + turn);
        EXPECT_FALSE(read.partia) << turn;
        EXPECT_EQ(read.wiersz, 7) << turn;
    }
}
