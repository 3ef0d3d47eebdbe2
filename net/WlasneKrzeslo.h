#pragma once
// The host's own seat: what the game master tells it goes straight to the local player's side
// of the game, without a byte, and the end closes the host's copy once its scores are shown.

#include "rules/Krzeslo.h"

class Rozgrywka;

class WlasneKrzeslo final : public Krzeslo {
public:
    explicit WlasneKrzeslo(Rozgrywka& game);

    void Dealt(Letter tile) override;
    void BagEmpty() override;
    void YourTurn(bool boardEmpty) override;
    void VoteAsked(int proposer, const std::vector<std::string>& words) override;
    void MoveRefused() override;
    void MoveAccepted() override;
    // Shown on the host's own board and marked taken, as soon as the move is accepted.
    void TileCommitted(const ProposedTile& tile) override;
    void ScoreOf(int seat, int score) override;
    // The turn buttons off, no more newcomers, the final scores shown, the game over.
    void GameOver() override;
    // The turn buttons off.
    void TurnLost() override;
    void ClocksShown(const StanZegarow& clocks) override;

private:
    Rozgrywka& game;
};
