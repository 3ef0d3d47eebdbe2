#pragma once
// The game master on the host: the bag, the authoritative board, the turn order, the vote
// on a move, the passes and the end of the game. It speaks to each seat's player through its
// owner's Seat, and checks every command against the state of the game, since a client can be
// any program.

#include "model/KlientGry.h"
#include "model/Litery.h"
#include "model/ZbiorLiter.h"
#include "rules/MasterOwner.h"
#include "rules/Plansza.h"
#include "rules/StanGry.h"
#include "rules/Zdarzenie.h"
#include "rules/Zegary.h"

#include <array>
#include <chrono>
#include <set>
#include <utility>
#include <vector>

// One seat's part of the running vote.
struct Vote {
    bool answered = false;
    bool accepted = false;
};

class Mistrz {
public:
    // Fills the bag with the tile set, in its order; the bag draws with `random`, or with a
    // generator of its own seeded once for this game when none is given.
    explicit Mistrz(ZbiorLiter::RandomSource random = {});
    virtual ~Mistrz() = default;
    // A copy answers to the same owner; the fuzzers keep one to put a dealt game back.
    Mistrz(const Mistrz&) = default;
    Mistrz& operator=(const Mistrz&) = default;

    void SetOwner(MasterOwner* newOwner);
    // The values the host's window sets when it starts: no passes, seat 1 to move,
    // no move under vote and no last move; the rules the game keeps score by and its players'
    // time.
    void StartAsHost(Zasady rules = {}, LimitCzasu limit = {});
    const Zasady& Rules() const { return plansza.rules; }
    // The clocks read this source from the next start or resume on (the tests' own clock).
    void UseTimeSource(Zegary::Zrodlo now) { timeSource = std::move(now); }
    const Zegary& Clocks() const { return zegary; }
    // The host's timer: a seat out of time is said so, and under the Polish rule loses its turn.
    void CheckClocks();

    // Deals up to count tiles to the seat, stopping at an empty bag, which the seat is told.
    void DealTiles(int count, int seat);
    // Counts the seats in the game and deals seven tiles to each, seat by seat. Runs once.
    void DealAll();
    // The seat that plays after the given one: the next one in use, seat 1 after seat 4.
    int NextSeat(int seat) const;
    // Every seat is told every seat's score.
    void SendScores();
    // One seat is told every seat's score.
    void SendScoresTo(int addressee);
    // The racks settled when the rules say so (and every seat told the scores), then every seat
    // told the game is over, the clients' first and the host's own last.
    void EndGame();
    // A seat lost its player during the game and waits for one: it has no vote, and a vote that
    // waited only for it is decided now. A move of its own under vote goes back to its rack.
    void SeatLeft(int seat);

    // The whole state of the game and its seats, without the move under vote, whose tiles are
    // still on their player's rack.
    StanGry State() const;
    // Puts a game back as the state holds it, drawing on with this master's source of numbers:
    // the host's own seat 1 has its player, every other seat of the game waits for one, and no
    // move is under vote. A state that is not consistent (the 100 tiles above all) is refused
    // and changes nothing.
    bool Resume(const StanGry& state);
    // A player takes a waiting seat back: it is told the board, every score, its rack, that the
    // bag is empty when it holds none and the bag is, and, when the turn is its, that too.
    void RestoreSeat(int seat);
    // Decides the running vote: one refusal returns the move, else it is committed.
    void SettleVote();
    // Finds and scores the words of the stored move, opens the vote and sends the words.
    void EvaluateProposal();
    // The words put to the vote of every seat but the proposer's, seats 4, 3, 2, 1.
    void SendProposal();

    // What the players at seats 1..4 ask of the game master. Anything the game's state does not
    // allow changes nothing, but a move that is not legal (no tiles at all for one that could
    // not be read) from the seat whose turn it is is refused.
    void Propose(int seat, const ProposedMove& move);
    void Answer(int seat, bool accepted);
    // The seat gives back its whole rack.
    void Exchange(int seat, const std::vector<Letter>& letters);
    void Pass(int seat);
    // The seat's rack is empty once the bag is: the game ends.
    void RackEmpty(int seat);
    // The last accepted move is shown on the host's own board again.
    void LastMoveAsked(int seat);

    bool VoteRunning() const { return voteRunning; }
    bool GameEnded() const { return ended; }
    // The tiles the seat holds: dealt, less committed, less given back.
    const std::multiset<Letter>& RackOf(int seat) const { return racks.at(seat); }
    // Every tile of the game: the bag, the racks and the board, a committed blank as a blank.
    std::multiset<Letter> AllTiles() const;

    int passCount = 0;
    ZbiorLiter bag;
    int proposedCount = 0;
    int currentSeat = 1;
    int playerCount = 0;
    std::array<Vote, kSeatCount + 1> votes{};
    int proposerSeat = 0;
    Plansza plansza; // masterBoard, proposedTiles, blankChoices, words, moveScore
    std::array<ProposedTile, kRackSize> lastMove{};

private:
    // A command from the seat counts only while the game runs, from a seat of the table.
    bool Hears(int seat) const;
    void ShowLastMove();
    // Each seat loses the value of the tiles on its rack; the seat that went out gains them all.
    void SettleRacks();
    // The game over, the racks settled when the rules say so; then recorded; then the seats told.
    void FinishGame();
    void RecordEnd();
    void AnnounceEnd();

    bool TakesTurnFrom(int seat) const;
    // Under the Polish rule a seat out of time has no further turns.
    bool LosesTurns(int seat) const;
    void SkipTurn();
    // The clock of the seat to move runs while it is there and no vote is open; no other does.
    void RunClock();
    // Every seat of the game is told what runs and each seat's time left.
    void TellClocks();
    // The time the seat's turn took, and the next turn's count begun.
    std::chrono::milliseconds EndTurnClock(int seat);
    void SettlePenalties();
    bool IsInGame(int seat) const;
    int PresentCount() const;
    void ResetVote();
    int AnsweredCount() const;
    void RefuseMove();
    void AcceptMove();
    // The committed tiles leave the proposer's rack record.
    void TakeFromRack(int seat);
    // Up to count tiles from the bag onto the seat's rack, as many as it holds.
    std::vector<Letter> Draw(int count, int seat);
    // Each tile drawn, and that the bag ran dry before count, unless it gave one.
    void SendDeal(int seat, const std::vector<Letter>& drawn, int count);
    // The turn moves to the next seat, which is told so.
    void AdvanceTurn();
    void AnnounceTurn();
    // A seat's record as the game's state and events keep it: in the game (Named) or Free.
    Gracz SeatRecord(int seat) const;
    std::array<Gracz, kSeatCount + 1> SeatRecords() const;
    std::vector<Letter> RackBefore(int seat) const;
    void Record(const Zdarzenie& event);
    Krzeslo& Seat(int seat) const;

    MasterOwner* owner = nullptr;
    Zegary::Zrodlo timeSource = Zegary::Teraz;
    Zegary zegary;
    std::array<std::multiset<Letter>, kSeatCount + 1> racks{};
    std::array<bool, kSeatCount + 1> exchanged{};
    bool started = false;
    bool voteRunning = false;
    bool settling = false;
    bool endAfterSettle = false;
    bool ended = false;
    int wentOut = 0; // the seat whose empty rack ended the game
};
