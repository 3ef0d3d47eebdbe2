#pragma once
// A player's side of the game as the game object tells it, in the game's own terms: what
// happens to the seats, the turn, the tiles and the connection. The window shows it; a
// computer player acts on it. Every call comes on the UI thread; VoteAsked may run a nested
// event loop that delivers further calls before it returns.

#include "model/Litery.h"
#include "protokol/Kodek.h"
#include "rules/Linia.h"
#include "rules/Przebieg.h"
#include "rules/Zasady.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

// A turn that begins: whether the player may still exchange its tiles, and whether the board
// is empty, so that the move must open the game through the centre.
struct TurnStart {
    bool exchangeAllowed = true;
    bool boardEmpty = false;
};

// A move under vote as the game master sees it: its tiles where they would lie (a blank in the
// blank form of its letter) and its points.
struct MoveUnderVote {
    std::vector<protocol::Tile> tiles;
    int points = 0;
};

// Another player's move put to the vote.
struct VoteQuestion {
    int seat = 0;                   // the proposer's
    QString name;                   // the proposer's name
    QString text;                   // the words as the host sent them, each after a line feed
    std::vector<std::string> words; // the same words in Windows-1250 capitals
    std::optional<MoveUnderVote> move; // known on the host only
};

// Who voted down the player's move and its words, as far as this copy knows: the host knows,
// a client is not told.
struct VoteRefusal {
    QStringList names;
    QStringList words;
};

// An accepted move as the players' log shows it.
struct MoveReport {
    int seat = 0;
    QString name;
    QStringList words; // the main word first
    int points = 0;
    std::vector<Position> cells; // of its tiles
};

// The tiles the player has not seen: the tile set less the board and less its own tiles.
struct UnseenTiles {
    std::vector<UnseenLetter> letters; // in the alphabet's order, the blank last
    int inBag = -1;                    // known to the host only

    friend bool operator==(const UnseenTiles&, const UnseenTiles&) = default;
};

// One seat's line of the final scores.
struct FinalScore {
    int seat = 0;
    QString name;
    int score = 0;
};

// What the host can offer a newcomer such as a computer player: nothing (a client's copy, or
// the game under way with every seat in play), no seat now (all taken before the start), or a
// seat (free before the start, or waiting for its lost player).
enum class SeatOffer { None, Full, Open };

class Uczestnik {
public:
    virtual ~Uczestnik() = default;

    // The connection to the other copies stands (chat and leaving are possible), or no longer does.
    virtual void ConnectionChanged(bool connected) = 0;
    // The host listens: players can be seated, and the game started once one is.
    virtual void SeatingOpened() = 0;
    // A client: the host refused it a seat (a game is running, or every seat is taken) and
    // closes the connection next.
    virtual void SeatRefused() {}
    // The host asked to start with nobody else seated.
    virtual void StartRefused() = 0;
    // The host started the game; its own first turn follows.
    virtual void GameStarted() = 0;
    virtual void NameChanged(int seat, const QString& name) = 0;
    virtual void ScoreChanged(int seat, int score) = 0;
    // The rules the game keeps score by, as the host chose them: told on the host when it starts
    // listening, and on a client when its host names rules other than the program's.
    virtual void RulesAnnounced(const Zasady&) {}
    // The players' clocks in a game with them, from the host: what runs and each seat's time left.
    virtual void ClocksShown(const StanZegarow&) {}

    virtual void TurnBegins(const TurnStart& turn) = 0;
    // Whose turn it is, passes and exchanges: what the host alone sees of the others' turns.
    virtual void TurnOf(int seat, const QString& name) = 0;
    virtual void PlayerPassed(int seat, const QString& name) = 0;
    virtual void PlayerExchanged(int seat, const QString& name) = 0;
    // A move was accepted: its words and points, as every player can tell them.
    virtual void MoveCommitted(const MoveReport& move) = 0;
    // Whose turn it is as far as this copy can tell, when that changes: on the host always; on a
    // client from its own turn, a move put to the vote, and the seat that follows a committed
    // move or its own pass or exchange. 0 once the game is over.
    virtual void SeatToMove(int /*seat*/) {}

    // The turn is over without a move under vote: passed, exchanged, left or the game ended.
    virtual void TurnEnds() = 0;
    // The player's move went to the vote; its turn waits for the answer.
    virtual void MoveProposed() = 0;
    // The answer to another player's move: true accepts it.
    virtual bool VoteAsked(const VoteQuestion& vote) = 0;
    // The vote refused the player's move: its tiles stay where they lie and the turn goes on.
    virtual void MoveRefused(const TurnStart& turn, const VoteRefusal& refusal) = 0;
    // The vote accepted the player's move: its laid tiles are the board's now.
    virtual void MoveAccepted() = 0;

    // Tiles: board cells (1..15, 1..15), rack slots 1..7.
    virtual void TileDealt(int slot, Letter letter) = 0;
    virtual void TileCommitted(int x, int y, Letter letter) = 0;
    // A tile laid in this turn goes back from its cell to a rack slot.
    virtual void TileReturned(int x, int y, int slot, Letter letter) = 0;
    // A tile leaves the player at (x, y), a cell or rack row 16: given back in an exchange.
    virtual void TileGivenBack(int x, int y) = 0;
    virtual void TilesUnseen(const UnseenTiles& unseen) = 0;
    // The host resumed a game whose seat was a computer player of this name and level: one may
    // be started to take it again, carrying the seat's key, which it presents to the host.
    virtual void ComputerSeatWaits(const QString& /*name*/, int /*level*/, const std::string& /*key*/) {}
    // The host: whether a newcomer could take a seat now; told when it changes.
    virtual void SeatOffered(SeatOffer offer) = 0;

    virtual void ChatLine(int seat, const QString& author, const QString& text) = 0;
    // A line of the game's log, in the user's words.
    virtual void LogLine(const QString& text) = 0;

    // The game is over: every seat in the game with its total, in seat order.
    virtual void GameEnded(const std::vector<FinalScore>& scores) = 0;
    // The connection to the host could not be made, or the host could not listen: nothing
    // has begun, and the player may try again. The reason is in the user's words.
    virtual void ConnectionFailed(const QString& reason) = 0;
    // A connection was lost and this copy's part ends; `byHost` when the host said it stops the game.
    virtual void ConnectionLost(bool byHost) = 0;
    // A client lost its host during the game and tries to connect again, every few seconds,
    // for `secondsLeft` more; told at every try. Rozgrywka::StopReconnecting gives up.
    virtual void Reconnecting(int /*secondsLeft*/) {}
    // The client has its seat back.
    virtual void Reconnected() {}
    // The host: a player's connection was lost during the game. True keeps its seat waiting for
    // it, and the game goes on; false ends it for everyone.
    virtual bool KeepSeat(int seat, const QString& name) = 0;
    // The host: a connection that came to a waiting seat from `address` names itself `newcomer`
    // (the seat's own name, or another); `lastAddress` is where the seat was played from, empty
    // when the host does not know (a resumed game). True lets it in.
    virtual bool AdmitToSeat(const QString& newcomer, const QString& address, const QString& seatName,
                             const QString& lastAddress) = 0;
    // The host: the connection AdmitToSeat is asking about for that seat has gone, so the
    // question no longer applies.
    virtual void CandidateLeft(const QString& /*seatName*/) {}
    // The host: a named player left before the game began. True frees its seat for another
    // and the others stay; false ends the session for everyone.
    virtual bool GoOnWithout(const QString& name) = 0;
    // This copy's part is over and the program ends. It must not destroy the game object while
    // a call of it is still running.
    virtual void Finished() = 0;
};
