#pragma once
// The host's role: it listens, seats the clients and refuses the rest, runs the game master,
// relays chat within its limits, and keeps a lost player's seat waiting for it. Its own player
// and the game master speak to each other directly, without a byte; a client's seat encodes what
// the master tells it onto its connection, and its messages are read into the master's commands.

#include "net/Drzwi.h"
#include "net/Miejsca.h"
#include "net/Rola.h"
#include "net/WlascicielMistrza.h"
#include "rules/Mistrz.h"

#include <QTimer>

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/Rozgrywka.h"

class Gospodarz final : public Rola, private Miejsca::Recepcja {
public:
    explicit Gospodarz(Rozgrywka& game);

    void Begin(const QString& address, quint16 port, const Zasady& rules) override;
    void Propose(const ProposedMove& move) override;
    void Vote(bool accepted) override;
    void Exchange(const std::vector<Letter>& letters) override;
    void Pass() override;
    void RackEmpty() override;
    void OnStart() override;
    void SendChat(const std::string& text) override;
    void Disconnect() override;
    void ShowLastMove() override;
    bool HasConnection() const override;
    int TilesInBag() const override { return master.bag.CountLetters(); }
    SeatOffer Offer() const override;
    std::optional<MoveUnderVote> Proposal() const override { return owner.Proposal(); }
    void HintShown() override { owner.HintShown(); }
    qint64 RecordedGame() const override { return owner.RecordedGame(); }

    void OnSocketAccept() override;
    void OnSocketConnect() override {}
    void OnSocketConnectFailed(const QString&) override {}
    void OnSocketReceive(int kind, std::string_view bytes) override;
    void OnSocketClose(int kind) override;

    // A computer player the host's window starts: the key it carries, which makes the seat it
    // takes in the lobby a computer's of that level.
    std::string ExpectComputer(const QString&, int level) { return seats.ExpectComputer(level); }

    Mistrz master;

    // The fuzzers keep the state of a seated game (tests/fuzz/MigawkaGry).
    friend class MigawkaGry;

private:
    // What the seat table needs of its host.
    std::unique_ptr<Lacze> Accept(int kind) override;
    bool GameStarted() const override;
    bool Closing() const override;
    int NameTimeoutMs() const override;
    void Log(const QString& line) override;
    void Connected(bool any) override;
    void OfferChanged() override;
    // The host's user is asked.
    bool Admits(int kind, int seat, const std::string& name) override;
    void TakenBack(int seat, const std::string& formerName) override;
    std::string NewSecret() override { return game.keySource ? game.keySource() : Miejsca::RandomKey(); }

    // One message (code, seat digit, payload) that arrived on the connection of `seat`.
    void HandleMessage(std::string_view message, int seat);
    // A message from a connection offered a waiting seat: only its name counts.
    void HandleCandidateMessage(std::string_view message, int kind);
    void HandleAtSeat(char code, int seat, std::string_view payload);
    // A message of the host's to a client seat that is there, framed onto its connection.
    void SendFrame(int seat, char digit, char code, std::string_view payload);
    void HandleName(int seat, std::string_view name);
    void HandleChat(int author, std::string_view text);
    // The host tells a seated client the rules, unless they are the program's.
    void TellRules(int seat);

    // A seat whose player was lost during the game waits for it, or for another, to come back.
    void VacateSeat(int seat);
    // Our answer to a seated client's announcement, and the seat's key when it asks for one.
    void AnswerAnnouncement(int seat, std::string_view extensions);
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
    // Whose turn it is, to every client that hears the host's notices.
    void TellTurn(int seat);
    // Puts the unfinished game chosen back as it stood after its last committed event, every
    // other seat waiting for its player; false, with a line, when it cannot be read.
    bool Resume();
    // What the host's own player and window learn of a resumed game.
    void ShowResumed(const QString& began);
    // Under a limit the game master reads its clocks a few times a second.
    void WatchClocks();
    // The log's lines of the rules and of the players' time.
    void LogRules();

    Rozgrywka& game;
    WlascicielMistrza owner;
    Miejsca seats;
    QTimer clockTick; // the game master's clocks read under a limit
    Drzwi door;
};
