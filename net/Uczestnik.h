#pragma once
// A player's side of the game as the game object tells it, in the game's own terms: what
// happens to the seats, the turn, the tiles and the connection. The window shows it; a
// computer player acts on it. Every call comes on the UI thread; VoteAsked may run a nested
// event loop that delivers further calls before it returns.

#include "model/Litery.h"

#include <QString>

#include <string>
#include <vector>

// A turn that begins: whether the player may still exchange its tiles, and whether the board
// is empty, so that the move must open the game through the centre.
struct TurnStart {
    bool exchangeAllowed = true;
    bool boardEmpty = false;
};

// Another player's move put to the vote.
struct VoteQuestion {
    int seat = 0;                   // the proposer's
    QString name;                   // the proposer's name
    QString text;                   // the words as the host sent them, each after a line feed
    std::vector<std::string> words; // the same words in Windows-1250 capitals
};

// One seat's line of the final scores.
struct FinalScore {
    int seat = 0;
    QString name;
    int score = 0;
};

class Uczestnik {
public:
    virtual ~Uczestnik() = default;

    // The connection to the other copies stands (chat and leaving are possible), or no longer does.
    virtual void ConnectionChanged(bool connected) = 0;
    // The host listens: players can be seated, and the game started once one is.
    virtual void SeatingOpened() = 0;
    // The host asked to start with nobody else seated.
    virtual void StartRefused() = 0;
    // The host started the game; its own first turn follows.
    virtual void GameStarted() = 0;
    virtual void NameChanged(int seat, const QString& name) = 0;
    virtual void ScoreChanged(int seat, int score) = 0;

    virtual void TurnBegins(const TurnStart& turn) = 0;
    // The turn is over without a move under vote: passed, exchanged, left or the game ended.
    virtual void TurnEnds() = 0;
    // The player's move went to the vote; its turn waits for the answer.
    virtual void MoveProposed() = 0;
    // The answer to another player's move: true accepts it.
    virtual bool VoteAsked(const VoteQuestion& vote) = 0;
    // The vote refused the player's move: its tiles stay where they lie and the turn goes on.
    virtual void MoveRefused(const TurnStart& turn) = 0;
    // The vote accepted the player's move: its laid tiles are the board's now.
    virtual void MoveAccepted() = 0;

    // Tiles: board cells (1..15, 1..15), rack slots 1..7.
    virtual void TileDealt(int slot, Letter letter) = 0;
    virtual void TileCommitted(int x, int y, Letter letter) = 0;
    // A tile laid in this turn goes back from its cell to a rack slot.
    virtual void TileReturned(int x, int y, int slot, Letter letter) = 0;
    // A tile leaves the player at (x, y), a cell or rack row 16: given back in an exchange.
    virtual void TileGivenBack(int x, int y) = 0;

    virtual void ChatLine(int seat, const QString& author, const QString& text) = 0;
    // A line of the game's log, in the user's words.
    virtual void LogLine(const QString& text) = 0;

    // The game is over: every seat in the game with its total, in seat order.
    virtual void GameEnded(const std::vector<FinalScore>& scores) = 0;
    // A connection was lost and the game cannot go on.
    virtual void ConnectionLost() = 0;
    // This copy's part is over and the program ends. It must not destroy the game object while
    // a call of it is still running.
    virtual void Finished() = 0;
};
