#include "fuzz/MigawkaGry.h"

MigawkaGry::MigawkaGry(const Rozgrywka& game)
    : players(game.players), mySeat(game.mySeat), local(game.local), role(game.role), stage(game.stage),
      master(game.master), playerName(game.playerName), splitters(game.splitters), closing(game.closing)
{
}

void MigawkaGry::Restore(Rozgrywka& game) const
{
    game.players = players;
    game.mySeat = mySeat;
    game.local = local;
    game.role = role;
    game.stage = stage;
    if (game.IsHost())
        game.master = master;
    game.playerName = playerName;
    game.splitters = splitters;
    game.closing = closing;
}
