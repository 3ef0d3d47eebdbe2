#include "fuzz/MigawkaGry.h"

MigawkaGry::MigawkaGry(const Rozgrywka& game)
    : players(game.players), mySeat(game.mySeat), local(game.local), role(game.role), stage(game.stage),
      playerName(game.playerName), rules(game.rules), voteQuestionOpen(game.voteQuestionOpen),
      moveUnderVote(game.moveUnderVote), course(game.course), unseenTold(game.unseenTold), seatOffer(game.seatOffer),
      seatToMove(game.seatToMove), refusal(game.refusal), rackBeforeMove(game.rackBeforeMove),
      closing(game.closing)
{
    if (game.host != nullptr)
        host = TakeHost(*game.host);
    else
        client = TakeClient(static_cast<const Gosc&>(*game.rola));
}

MigawkaGry::Host MigawkaGry::TakeHost(const Gospodarz& role)
{
    Host kept{role.master, {}, role.seats.chat, role.seats.keys, role.seats.computers, role.seats.refused,
              role.seats.namedFrom, role.door.knocking, role.door.nextCandidateKind, role.owner.hintForOwnTurn};
    for (int seat = Miejsca::kFirst; seat <= Miejsca::kLast; ++seat) {
        const auto& place = role.seats.seats[seat];
        kept.seats[seat] = {place.splitter, place.address, place.since, place.extensions, place.presentedKey};
    }
    return kept;
}

MigawkaGry::Client MigawkaGry::TakeClient(const Gosc& role)
{
    return {role.splitter, role.connected, role.reconnecting, role.heldForName,
            role.hostSpeaksKeys, role.seatKey, role.keyPresented, role.seatUntold};
}

void MigawkaGry::Restore(Rozgrywka& game) const
{
    game.players = players;
    game.mySeat = mySeat;
    game.local = local;
    game.role = role;
    game.stage = stage;
    game.playerName = playerName;
    game.rules = rules;
    game.voteQuestionOpen = voteQuestionOpen;
    game.moveUnderVote = moveUnderVote;
    game.course = course;
    game.unseenTold = unseenTold;
    game.seatOffer = seatOffer;
    game.seatToMove = seatToMove;
    game.refusal = refusal;
    game.rackBeforeMove = rackBeforeMove;
    game.closing = closing;
    if (host) {
        game.host->master = host->master;
        for (int seat = Miejsca::kFirst; seat <= Miejsca::kLast; ++seat) {
            auto& place = game.host->seats.seats[seat];
            const Miejsce& kept = host->seats[seat];
            place.splitter = kept.splitter;
            place.address = kept.address;
            place.since = kept.since;
            place.extensions = kept.extensions;
            place.presentedKey = kept.presentedKey;
        }
        game.host->seats.chat = host->chat;
        game.host->seats.keys = host->keys;
        game.host->seats.computers = host->computers;
        game.host->seats.refused = host->refused;
        game.host->seats.namedFrom = host->namedFrom;
        game.host->door.knocking = host->knocking;
        game.host->door.nextCandidateKind = host->nextCandidateKind;
        game.host->owner.hintForOwnTurn = host->hintForOwnTurn;
    }
    if (client) {
        auto& role = static_cast<Gosc&>(*game.rola);
        role.splitter = client->splitter;
        role.connected = client->connected;
        role.reconnecting = client->reconnecting;
        role.heldForName = client->heldForName;
        role.hostSpeaksKeys = client->hostSpeaksKeys;
        role.seatKey = client->seatKey;
        role.keyPresented = client->keyPresented;
        role.seatUntold = client->seatUntold;
    }
}
