#pragma once
// The game master's owner on the host: the seat records, each seat's player as the master
// speaks to it (the host's own directly, a client's encoded onto its connection), what the
// host's user is told of the others' turns, and the journal's events with the master's state.

#include "net/Uczestnik.h"
#include "net/WlasneKrzeslo.h"
#include "protokol/KodowaneKrzeslo.h"
#include "rules/MasterOwner.h"

#include <QString>

#include <deque>
#include <functional>
#include <optional>

class Mistrz;
class Rozgrywka;

class WlascicielMistrza final : public MasterOwner {
public:
    // `send` frames a message onto a client seat's connection; `tellClients` logs a line and
    // sends it to every client; `tellTurn` tells the clients that hear it whose turn it is.
    WlascicielMistrza(Rozgrywka& game, const Mistrz& master,
                      std::function<void(int seat, char digit, char code, std::string_view payload)> send,
                      std::function<void(const QString& line)> tellClients, std::function<void(int seat)> tellTurn);

    Gracz& Player(int seat) override;
    Krzeslo& Seat(int seat) override;
    void TurnGoesTo(int seat) override;
    void SeatPassed(int seat) override;
    void SeatExchanged(int seat) override;
    void MoveVotedDown(int proposer, const std::vector<int>& refusers, const std::vector<std::string>& words) override;
    // Said once in the host's log and every client's chat.
    void SeatOutOfTime(int seat) override;
    // Every event that changes the game goes to the journal with the master's state after it.
    void Record(const Zdarzenie& event) override;

    // The host's player was shown a hint: its turn's event says so.
    void HintShown() { hintForOwnTurn = true; }
    // A new game is recorded from its first seat, when the session keeps it.
    void OpenJournal();
    // A seat taken, named or given up, for the journal.
    void RecordSeat(int seat);
    // The game's number in the games' file; 0 when it is not recorded.
    qint64 RecordedGame() const;
    // The move under vote as the game master sees it, its blanks as the letters chosen.
    std::optional<MoveUnderVote> Proposal() const;

    // The fuzzers keep the state of a seated game (tests/fuzz/MigawkaGry).
    friend class MigawkaGry;

private:
    Rozgrywka& game;
    const Mistrz& master;
    WlasneKrzeslo ownSeat;
    std::deque<KodowaneKrzeslo> clientSeats; // 2..4
    std::function<void(const QString& line)> tellClients;
    std::function<void(int seat)> tellTurn;
    bool hintForOwnTurn = false; // the host's player was shown a hint before its turn was recorded
};
