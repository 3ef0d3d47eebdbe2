#pragma once
// The host's role: it listens, seats the clients and refuses the rest, runs the game master,
// relays chat within its limits, and keeps a lost player's seat waiting for it. Its own player
// reaches the game master, and the game master its own player, through DeliverMessage without
// a byte sent.

#include "dziennik/Baza.h"
#include "dziennik/Dziennik.h"
#include "net/Miejsca.h"
#include "net/Rola.h"
#include "rules/MasterOwner.h"
#include "rules/Mistrz.h"

#include <QMap>
#include <QTimer>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/Rozgrywka.h"

class Gospodarz final : public Rola, public MasterOwner {
public:
    explicit Gospodarz(Rozgrywka& game);

    void Begin(const QString& address, quint16 port, const Zasady& rules) override;
    void DeliverMessage(int seat, char digit, char code, std::string_view payload) override;
    void OnStart() override;
    void SendChat(const std::string& text) override;
    void Disconnect() override;
    void ShowLastMove() override;
    bool HasConnection() const override;
    int TilesInBag() const override { return master.bag.CountLetters(); }
    SeatOffer Offer() const override;
    std::optional<MoveUnderVote> Proposal() const override;
    void HintShown() override { hintForOwnTurn = true; }
    qint64 RecordedGame() const override { return journal ? journal->Gra() : 0; }

    void OnSocketAccept() override;
    void OnSocketConnect() override {}
    void OnSocketConnectFailed(const QString&) override {}
    void OnSocketReceive(int kind, std::string_view bytes) override;
    void OnSocketClose(int kind) override;

    // What the game master does to the host's own side.
    Gracz& Player(int seat) override;
    void EndOwnTurn() override;
    void ShowFinalScores() override;
    void SetGameOver() override;
    void ShowLastMoveTile(int x, int y, Letter letter) override;
    void ClearOwnFirstMove() override;
    void TurnGoesTo(int seat) override;
    void SeatPassed(int seat) override;
    void SeatExchanged(int seat) override;
    void MoveVotedDown(int proposer, const std::vector<int>& refusers, const std::vector<std::string>& words) override;
    void SeatOutOfTime(int seat) override;
    // Every event that changes the game goes to the journal with the master's state after it.
    void Record(const Zdarzenie& event) override;

    // A computer player the host's window starts: a connection from this machine under its name
    // takes a waiting seat without a question, as the host knows the process.
    void ExpectComputer(const QString& name, int level) { computers[name] = level; }

    Mistrz master;

    // The fuzzers keep the state of a seated game (tests/fuzz/MigawkaGry).
    friend class MigawkaGry;

private:
    // Seats, offers or refuses the connections that knock, as long as none must wait for a seat.
    void SeatKnocking();
    // Handles one knocking connection; false when it must wait for an unnamed seat to time out.
    bool SeatOne();
    void SeatInLobby(std::unique_ptr<Lacze> endpoint, int seat);
    void OfferWaitingSeat(int seat);
    // One message (code, seat digit, payload) that arrived on the connection of `seat`.
    void HandleMessage(std::string_view message, int seat);
    // A message from a connection offered a waiting seat: only its name counts.
    void HandleCandidateMessage(std::string_view message, int kind);
    void HandleAtSeat(char code, int seat, std::string_view payload);
    void HandleOwnPlayerMessage(char digit, char code, std::string_view payload);
    void HandleName(int seat, std::string_view name);
    void HandleChat(int author, std::string_view text);
    // The host tells a seated client the rules, unless they are the program's.
    void TellRules(int seat);

    // Sends the refusal and closes the connection once it is out.
    void Refuse(std::unique_ptr<Lacze> endpoint, const std::string& reply);
    // A connection that never told its name leaves without a trace in the game: its seat is
    // free again and the others carry on.
    void FreeUnnamedSeat(int seat);
    void OnNameDeadline(int kind);
    void CloseUnnamedSeats();
    // A seat whose player was lost during the game waits for it, or for another, to come back.
    void VacateSeat(int seat);
    // A candidate named itself: let in at once from the lost player's address or as our own
    // computer player, else when the host's user says so.
    void TakeSeatBack(int kind, const std::string& name);
    bool Admits(int kind, const std::string& name);
    // A computer player our window started, connected from this machine.
    bool IsOurComputer(const QString& name, const QString& address) const;
    // `formerName`: the seat's name while it waited; another player may take it.
    void RestoreSeat(int seat, const std::string& formerName);
    // A named player left before the game: its seat is free for the next one.
    void LetGo(int seat);
    // A named player's connection closed and the game cannot go on without it: every copy ends.
    void EndForEveryone(int closed);
    bool TakesChatFrom(int seat);
    // Before the host closes the connections of a running game, the clients learn it stops.
    void TellGameStops();
    // A line of the host's log that every client sees too, as the host's own chat line: no
    // message of its own is needed for it.
    void TellClients(const QString& line, int except = 0);
    // A seat taken, named or given up, for the journal.
    void RecordSeat(int seat);
    // The games' file, when the session keeps one: a new game is recorded from its first seat.
    void OpenJournal();
    // Puts the unfinished game of the file back as it stood after its last committed event, every
    // other seat waiting for its player; false, with a line, when it cannot be read.
    bool Resume();
    // What the host's own player and window learn of a resumed game.
    void ShowResumed(const QString& began);
    // Under a limit the game master reads its clocks a few times a second.
    void WatchClocks();
    // The log's lines of the rules and of the players' time.
    void LogRules();

    Rozgrywka& game;
    Miejsca seats;
    std::unique_ptr<Lacze> spare; // a refused connection, until its refusal has gone out
    int knocking = 0;             // connections announced and not yet taken
    QTimer knockAgain;            // when an unnamed seat may be given to one that knocks
    QTimer clockTick;
    int nextCandidateKind = Rozgrywka::spareSocket + 1;
    QMap<QString, int> computers; // the computer players our window started: name, level
    std::unique_ptr<Baza> games;  // before the journal, which writes to it
    std::unique_ptr<Dziennik> journal;
    bool hintForOwnTurn = false; // the host's player was shown a hint before its turn was recorded
};
