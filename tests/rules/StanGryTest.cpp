// The game master's state as a value: read back as it was written, refused when it is anything
// else, put back so that the game goes on exactly as if it had never stopped; and the events
// the master reports for the game's journal, each after its state changed and before any seat
// was told.
#include "GraMistrza.h"

#include "scripted/GraSkryptowa.h"
#include "support/WypisZdarzenia.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const std::vector<ProposedTile> kKot = Tiles({{'K', "G8"}, {'O', "H8"}, {'T', "I8"}});

std::vector<Letter> Letters(std::string_view letters) { return {letters.begin(), letters.end()}; }

// What a scripted game reported: its events, and the master's state after each.
struct Przebieg {
    std::vector<Zdarzenie> events;
    std::vector<StanGry> states;
    std::vector<int> turnsAfter; // turns played once the state is the one after the event
};

void Follow(GraSkryptowa& game, Przebieg& course)
{
    game.onEvent = [&game, &course](const Zdarzenie& event, const Mistrz& master) {
        course.events.push_back(event);
        course.states.push_back(master.State());
        // Every event after the start ends the turn it comes in.
        course.turnsAfter.push_back(game.TurnsPlayed() + (event.rodzaj == Zdarzenie::Rodzaj::Start ? 0 : 1));
    };
}

Przebieg PlayedThrough(int players, std::uint32_t seed, Zasady rules = {})
{
    Przebieg course;
    GraSkryptowa game(players, seed, rules);
    Follow(game, course);
    game.Start();
    while (game.Play()) {
    }
    return course;
}

// A state a few turns into a game of three, with a last move, an exchange and scores.
StanGry StateOfAGameUnderWay()
{
    Przebieg course = PlayedThrough(3, 7);
    for (std::size_t i = 0; i < course.events.size(); ++i)
        if (course.states[i].lastMove[2].InUse() && course.states[i].bag.size() < 60)
            return course.states[i];
    ADD_FAILURE() << "no state with a move of three tiles";
    return {};
}

} // namespace

TEST(StanGry, EveryStateOfWholeGamesReadsBackAsItWasWritten)
{
    for (const int players : {2, 3, 4}) {
        for (const Zasady rules : {Zasady{}, kZasadyKlasyczne}) {
            const Przebieg course = PlayedThrough(players, 100 + static_cast<std::uint32_t>(players), rules);
            ASSERT_EQ(course.events.back().rodzaj, Zdarzenie::Rodzaj::Koniec);
            for (const StanGry& state : course.states) {
                ASSERT_TRUE(state.IsConsistent()) << state.Encode();
                EXPECT_EQ(StanGry::Decode(state.Encode()), state) << state.Encode();
            }
        }
    }
}

TEST(StanGry, AGamePutBackAfterAnyEventGoesOnExactlyAsTheUninterruptedOne)
{
    for (const int players : {2, 3, 4}) {
        const std::uint32_t seed = 40 + static_cast<std::uint32_t>(players);
        const Przebieg whole = PlayedThrough(players, seed);
        for (std::size_t cut = 0; cut < whole.events.size(); cut += 5) {
            if (whole.states[cut].ended)
                continue;
            Przebieg rest;
            GraSkryptowa resumed(players, seed);
            Follow(resumed, rest);
            // The state is the one the text holds: what a journal gives back.
            ASSERT_TRUE(resumed.Resume(*StanGry::Decode(whole.states[cut].Encode()), whole.turnsAfter[cut]));
            while (resumed.Play()) {
            }
            std::erase_if(rest.events, [](const Zdarzenie& e) { return e.rodzaj == Zdarzenie::Rodzaj::Powrot; });
            const std::vector<Zdarzenie> after(whole.events.begin() + static_cast<std::ptrdiff_t>(cut) + 1,
                                               whole.events.end());
            ASSERT_EQ(rest.events, after) << players << " players, cut after event " << cut;
            EXPECT_EQ(rest.states.back(), whole.states.back());
            EXPECT_EQ(resumed.Master().AllTiles(), FullSet());
        }
    }
}

TEST(StanGry, ReadingRefusesEveryOtherText)
{
    const std::string text = StateOfAGameUnderWay().Encode();
    ASSERT_TRUE(StanGry::Decode(text));
    const auto replaced = [&text](std::string_view from, std::string_view to) {
        std::string changed = text;
        const std::size_t at = changed.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : changed.replace(at, from.size(), to);
    };
    const auto withLine = [&text](std::string_view key, std::string_view line) {
        std::string changed = text;
        const std::size_t at = changed.find(std::string(key) + ' ');
        return changed.replace(at, changed.find('\n', at) - at, line);
    };
    const std::size_t bagAt = text.find("worek ") + 6;
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"empty", ""},
        {"another version", replaced("plytkon-stan 1", "plytkon-stan 2")},
        {"no last line feed", text.substr(0, text.size() - 1)},
        {"cut short", text.substr(0, text.size() / 2)},
        {"a line more", text + "miejsce 5 0 0 0 0 - -\n"},
        {"two spaces", replaced("zasady ", "zasady  ")},
        {"unknown rules", replaced("zasady P", "zasady X")},
        {"seat to move out of range", withLine("przebieg", "przebieg 1 0 3 5 0")},
        {"seat to move not in the game", withLine("przebieg", "przebieg 1 0 3 4 0")},
        {"a seat counted twice", withLine("przebieg", "przebieg 1 0 4 1 0")},
        {"more passes than two rounds", withLine("przebieg", "przebieg 1 0 3 1 7")},
        {"not started with tiles dealt", withLine("przebieg", "przebieg 0 0 0 1 0")},
        {"a tile too many in the bag", replaced("worek ", "worek A")},
        {"a tile missing from the bag", std::string(text).erase(bagAt, 1)},
        {"a blank as a space", std::string(text).replace(bagAt, 1, " ")},
        {"no tile byte", replaced("worek ", "worek \x01")},
        {"a number with a sign", replaced("miejsce 2 1 2 ", "miejsce 2 1 +2 ")},
        {"a computer player of no level", replaced("miejsce 2 1 2 ", "miejsce 2 1 7 ")},
        {"a name in capital hex", replaced("416c61", "416C61")},
        {"a name of half a byte", replaced("416c61", "416c6")},
        {"the board cut short", replaced("plansza ", "plansza ./")},
        {"the last move off its tiles", replaced("ostatni ", "ostatni A:1:1,")},
        {"leading zeros", replaced("miejsce 3 1 0 ", "miejsce 3 1 00 ")},
    };
    for (const auto& [name, changed] : cases)
        EXPECT_FALSE(StanGry::Decode(changed)) << name;
}

TEST(StanGry, NoChangedByteGivesAStateThatBreaksTheTileSet)
{
    const std::string text = StateOfAGameUnderWay().Encode();
    for (std::size_t at = 0; at < text.size(); ++at) {
        for (const char byte : {'\0', ' ', '\n', 'A', '1', '?', '-', '\xA5'}) {
            std::string changed = text;
            changed[at] = byte;
            if (const std::optional<StanGry> state = StanGry::Decode(changed)) {
                EXPECT_TRUE(state->IsConsistent() && state->HoldsTheWholeSet()) << changed;
            }
        }
    }
}

TEST_F(GraMistrza, ResumeRefusesAStateThatBreaksTheTileSetAndChangesNothing)
{
    Start({"KOTABCD", "KOTEIMN"});
    const StanGry before = master.State();
    const std::vector<std::function<void(StanGry&)>> breaks = {
        [](StanGry& s) { s.bag.push_back('A'); },
        [](StanGry& s) { s.racks[1].pop_back(); },
        [](StanGry& s) { s.board[kCentre][kCentre] = 'A'; },
        [](StanGry& s) { s.currentSeat = 3; },
        [](StanGry& s) { s.racks[3] = {'A'}; },
    };
    for (const auto& breakIt : breaks) {
        StanGry broken = master.State();
        breakIt(broken);
        EXPECT_FALSE(master.Resume(broken));
        EXPECT_EQ(master.State(), before);
    }
}

TEST_F(GraMistrza, AMoveUnderVoteIsNoPartOfTheStateAndGoesBackToItsRack)
{
    Start({"KOTABCD", "KOTEIMN", "AEIONRS"});
    owner.players[2].computerLevel = 3;
    Lay(1, kKot);
    Answer(2, 'A');
    ASSERT_TRUE(master.VoteRunning());
    const StanGry state = master.State();
    EXPECT_EQ(state.racks[1], Letters("ABCDKOT"));
    EXPECT_TRUE(master.plansza.IsCentreEmpty());

    FakeOwner other;
    Mistrz resumed;
    resumed.SetOwner(&other);
    ASSERT_TRUE(resumed.Resume(state));
    EXPECT_FALSE(resumed.VoteRunning());
    EXPECT_EQ(resumed.currentSeat, 1);
    EXPECT_EQ(resumed.RackOf(1), Rack("KOTABCD"));
    EXPECT_EQ(resumed.AllTiles(), FullSet());
    EXPECT_EQ(resumed.State(), state);
    // The host's own seat has its player; the others wait for theirs, as they were.
    EXPECT_EQ(other.players[1].state, SeatState::Named);
    EXPECT_EQ(other.players[2].state, SeatState::Vacant);
    EXPECT_EQ(other.players[2].computerLevel, 3);
    EXPECT_EQ(other.players[4].state, SeatState::Free);

    // The proposer plays its move again and the others vote on it as before the stop.
    other.players[2].state = other.players[3].state = SeatState::Named;
    protocol::ToMaster(resumed, 1, 'S', MovePayload(kKot));
    protocol::ToMaster(resumed, 2, 'A', " ");
    protocol::ToMaster(resumed, 3, 'A', " ");
    EXPECT_EQ(other.players[1].score, 10);
    EXPECT_EQ(resumed.currentSeat, 2);
}

TEST_F(GraMistrza, DealingIsRecordedAsTheStartBeforeAnyTileIsSent)
{
    owner.players[1].name = "Ala";
    owner.players[2].name = "Komputer 1";
    owner.players[2].computerLevel = 2;
    owner.players[1].state = owner.players[2].state = SeatState::Named;
    wanted = {'K', 'O', 'T', 'A', 'B', 'C', 'D'};
    master.StartAsHost(kZasadyKlasyczne);
    owner.onRecord = [this](const Zdarzenie&) { EXPECT_EQ(master.State().racks[2].size(), 7U); };
    master.DealAll();

    ASSERT_EQ(owner.events.size(), 1U);
    const Zdarzenie& start = owner.events[0];
    EXPECT_EQ(start.rodzaj, Zdarzenie::Rodzaj::Start);
    EXPECT_EQ(start.rules, kZasadyKlasyczne);
    EXPECT_EQ(start.seats[2].name, "Komputer 1");
    EXPECT_EQ(start.seats[2].computerLevel, 2);
    EXPECT_EQ(start.seats[3].state, SeatState::Free);
    EXPECT_EQ(owner.deliveriesBeforeEvent[0], 0U);
}

TEST_F(GraMistrza, EachTurnIsRecordedWithWhatItDidBeforeAnySeatIsTold)
{
    Start({"KOTABCD", "KOTEIMN", "AEIONRS"});
    wanted = {'W', 'Y', 'Z'};
    Lay(1, kKot);
    Answer(2, 'A');
    owner.Forget();
    std::vector<StanGry> states;
    owner.onRecord = [this, &states](const Zdarzenie&) { states.push_back(master.State()); };
    Answer(3, 'A');
    Exchange(2, "EIKMNOT");
    Pass(3);

    ASSERT_EQ(owner.events.size(), 3U);
    const Zdarzenie& move = owner.events[0];
    EXPECT_EQ(move.rodzaj, Zdarzenie::Rodzaj::Ruch);
    EXPECT_EQ(move.seat, 1);
    EXPECT_EQ(move.tiles, kKot);
    EXPECT_EQ(move.words, std::vector<std::string>{"KOT"});
    EXPECT_EQ(move.points, 10);
    EXPECT_EQ(move.total, 10);
    EXPECT_EQ(move.rackBefore, Letters("ABCDKOT"));
    EXPECT_EQ(owner.deliveriesBeforeEvent[0], 0U);
    EXPECT_EQ(states[0].racks[1], Letters("ABCDWYZ"));
    EXPECT_EQ(states[0].currentSeat, 2);

    const Zdarzenie& exchange = owner.events[1];
    EXPECT_EQ(exchange.rodzaj, Zdarzenie::Rodzaj::Wymiana);
    EXPECT_EQ(exchange.rackBefore, Letters("EIKMNOT"));
    EXPECT_EQ(owner.deliveries[owner.deliveriesBeforeEvent[1]].code, 'L');
    EXPECT_TRUE(states[1].exchanged[2]);
    EXPECT_EQ(states[1].currentSeat, 3);

    const Zdarzenie& pass = owner.events[2];
    EXPECT_EQ(pass.rodzaj, Zdarzenie::Rodzaj::Pas);
    EXPECT_EQ(pass.seat, 3);
    EXPECT_EQ(pass.rackBefore, Letters("AEINORS"));
    EXPECT_EQ(owner.deliveries[owner.deliveriesBeforeEvent[2]].code, 'U');
    EXPECT_EQ(states[2].passCount, 1);
}

TEST_F(GraMistrza, ThePassThatEndsTheGameIsRecordedWithTheGameOverAndThenTheEnd)
{
    Start({"KOTABCD", "KOTEIMN"}, kZasadyKlasyczne);
    Pass(1);
    Pass(2);
    Pass(1);
    owner.Forget();
    std::vector<StanGry> states;
    owner.onRecord = [this, &states](const Zdarzenie&) { states.push_back(master.State()); };
    Pass(2);

    ASSERT_EQ(owner.events.size(), 2U);
    EXPECT_EQ(owner.events[0].rodzaj, Zdarzenie::Rodzaj::Pas);
    EXPECT_EQ(owner.events[1].rodzaj, Zdarzenie::Rodzaj::Koniec);
    EXPECT_EQ(owner.events[1].seat, 0);
    // Settled: each loses the value of its rack.
    EXPECT_EQ(owner.events[1].seats[1].score, Score(1));
    EXPECT_LT(Score(1), 0);
    EXPECT_EQ(owner.deliveriesBeforeEvent, (std::vector<std::size_t>{0, 0}));
    EXPECT_TRUE(states[0].ended);
    EXPECT_EQ(states[0], states[1]);
}

TEST_F(GraMistrza, ASeatLostAndTakenBackIsRecorded)
{
    Start({"KOTABCD", "KOTEIMN", "AEIONRS"});
    owner.players[3].state = SeatState::Vacant;
    master.SeatLeft(3);
    owner.players[3].name = "Ola";
    owner.players[3].state = SeatState::Named;
    master.RestoreSeat(3);

    ASSERT_EQ(owner.events.size(), 2U);
    EXPECT_EQ(owner.events[0].rodzaj, Zdarzenie::Rodzaj::Utrata);
    EXPECT_EQ(owner.events[0].seat, 3);
    EXPECT_EQ(owner.events[1].rodzaj, Zdarzenie::Rodzaj::Powrot);
    EXPECT_EQ(owner.events[1].name, "Ola");
    EXPECT_EQ(owner.deliveriesBeforeEvent[1], 0U);
}

TEST(StanGry, APlayerThatWentOutBeforeItsAnswerIsToldAgainThatTheBagIsEmpty)
{
    // A client's last move is committed with its rack empty and the bag empty; the host stops
    // before that client's "?" arrives.
    constexpr int wentOut = 2;
    std::optional<StanGry> stopped;
    for (std::uint32_t seed = 1; !stopped && seed < 50; ++seed) {
        const Przebieg course = PlayedThrough(2, seed);
        for (const StanGry& state : course.states)
            if (!state.ended && state.bag.empty() && state.racks[wentOut].empty())
                stopped = state;
    }
    ASSERT_TRUE(stopped);

    FakeOwner owner;
    Mistrz resumed;
    resumed.SetOwner(&owner);
    ASSERT_TRUE(resumed.Resume(*stopped));
    owner.players[wentOut].state = SeatState::Named;
    resumed.RestoreSeat(wentOut);
    const std::string told = owner.CodesTo(wentOut);
    EXPECT_EQ(told.substr(told.find('P')), "PP!") << told;
    protocol::ToMaster(resumed, wentOut, '?', " ");
    EXPECT_TRUE(resumed.GameEnded());
}
