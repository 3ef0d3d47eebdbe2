#pragma once
// What the game master tells the player at one seat, in the game's terms. A client's seat on
// the host puts each of these on its connection as the wire carries it; the host's own seat
// shows them to its player at once.

#include "model/Litery.h"
#include "rules/Plansza.h"
#include "rules/Zegary.h"

#include <string>
#include <vector>

class Krzeslo {
public:
    virtual ~Krzeslo() = default;

    // One tile from the bag onto the seat's rack.
    virtual void Dealt(Letter tile) = 0;
    // The bag could not give all that was due.
    virtual void BagEmpty() = 0;
    // The seat is to move; on an empty board its move opens the game.
    virtual void YourTurn(bool boardEmpty) = 0;
    // The proposer's move is put to the vote: its words, Windows-1250 capitals, the main word first.
    virtual void VoteAsked(int proposer, const std::vector<std::string>& words) = 0;
    // The seat's own move was refused, or accepted.
    virtual void MoveRefused() = 0;
    virtual void MoveAccepted() = 0;
    // A tile of an accepted move, a blank in its blank form.
    virtual void TileCommitted(const ProposedTile& tile) = 0;
    // A seat's total.
    virtual void ScoreOf(int seat, int score) = 0;
    virtual void GameOver() = 0;
    // The seat's time ran out in its turn, which is over without a move. The wire has no word
    // for it: a client's seat is simply not asked again.
    virtual void TurnLost() {}
    // The players' clocks, in a game with them: what runs and each seat's time left. A client's
    // seat that did not announce our extensions is not told.
    virtual void ClocksShown(const StanZegarow&) {}
};
