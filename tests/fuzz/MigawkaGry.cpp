#include "fuzz/MigawkaGry.h"

MigawkaGry::MigawkaGry(const Rozgrywka& game)
    : players(game.players), mySeat(game.mySeat), local(game.local), role(game.role), stage(game.stage),
      master(game.master), playerName(game.playerName), rules(game.rules), splitters(game.splitters), chatLimits(game.chatLimits),
      floodLogged(game.floodLogged), voteQuestionOpen(game.voteQuestionOpen), moveUnderVote(game.moveUnderVote),
      course(game.course), unseenTold(game.unseenTold), connected(game.connected), reconnecting(game.reconnecting),
      returning(game.returning), seatOffer(game.seatOffer), closing(game.closing)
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
    game.rules = rules;
    game.splitters = splitters;
    game.chatLimits = chatLimits;
    game.floodLogged = floodLogged;
    game.voteQuestionOpen = voteQuestionOpen;
    game.moveUnderVote = moveUnderVote;
    game.course = course;
    game.unseenTold = unseenTold;
    game.connected = connected;
    game.reconnecting = reconnecting;
    game.returning = returning;
    game.seatOffer = seatOffer;
    game.closing = closing;
}
