#include "net/WlasneKrzeslo.h"

#include "net/Rozgrywka.h"
#include "net/Tekst.h"

WlasneKrzeslo::WlasneKrzeslo(Rozgrywka& game) : game(game) {}

void WlasneKrzeslo::Dealt(Letter tile) { game.TakeTile(tile); }

void WlasneKrzeslo::BagEmpty() { game.HandleBagEmpty(); }

void WlasneKrzeslo::YourTurn(bool boardEmpty)
{
    game.HandleYourTurn();
    if (boardEmpty)
        game.local.firstMove = true;
}

void WlasneKrzeslo::VoteAsked(int proposer, const std::vector<std::string>& words)
{
    QString text; // as a client shows the words it is sent
    for (const std::string& word : words)
        text += QLatin1Char('\n') + tekst::FromWire(word);
    game.HandleVoteRequest(proposer, text, words);
}

void WlasneKrzeslo::MoveRefused() { game.HandleMoveRefused(); }

void WlasneKrzeslo::MoveAccepted() { game.HandleMoveAccepted(); }

void WlasneKrzeslo::TileCommitted(const ProposedTile& tile) { game.CommitTile(tile.x, tile.y, tile.letter); }

void WlasneKrzeslo::ScoreOf(int seat, int score) { game.HandleScore(seat, score); }

// A client that asks for a new game before this host starts one is refused, and can try again.
void WlasneKrzeslo::TurnLost() { game.LoseTurn(); }

void WlasneKrzeslo::ClocksShown(const StanZegarow& clocks) { game.participant.ClocksShown(clocks); }

void WlasneKrzeslo::GameOver()
{
    game.participant.TurnEnds();
    game.network->StopListening();
    game.ShowFinalScores();
}
