#pragma once
// A seat whose player is told nothing, for games played through the game master alone (the
// scripted games, the self-play): their players act on the master's state, and override only
// what they answer.

#include "rules/Krzeslo.h"

class CicheKrzeslo : public Krzeslo {
public:
    void Dealt(Letter) override {}
    void BagEmpty() override {}
    void YourTurn(bool) override {}
    void VoteAsked(int, const std::vector<std::string>&) override {}
    void MoveRefused() override {}
    void MoveAccepted() override {}
    void TileCommitted(const ProposedTile&) override {}
    void ScoreOf(int, int) override {}
    void GameOver() override {}
};
