#pragma once
// What differs between the host's copy and a client's: where the local player's messages go,
// where the peers' messages come from, the seats, and how the copy leaves. A copy takes one
// role when its session starts (Gospodarz on the host, Gosc on a client) and keeps it; the
// player's side of the game (Rozgrywka) is the same in both.

#include "net/SocketOwner.h"
#include "net/Uczestnik.h"
#include "rules/Plansza.h"
#include "rules/Zdarzenie.h"
#include "rules/Zasady.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

class Rola : public SocketOwner {
public:
    // Listens on the port (the host) or connects to the address and port (a client).
    virtual void Begin(const QString& address, quint16 port, const Zasady& rules) = 0;

    // What the local player asks of the game master: the host's own is at hand, a client's is
    // sent to its host.
    virtual void Propose(const ProposedMove& move) = 0;
    virtual void Vote(bool accepted) = 0;
    virtual void Exchange(const std::vector<Letter>& letters) = 0;
    virtual void Pass() = 0;
    // The rack is empty once the bag is.
    virtual void RackEmpty() = 0;

    // The host's "Start"; a client has none.
    virtual void OnStart() {}
    // A chat line of the local player, already in Windows-1250 and cut to length.
    virtual void SendChat(const std::string& text) = 0;
    // "&Rozłącz" answered with Yes: every connection closes.
    virtual void Disconnect() = 0;
    // A client that tries to reach its host again gives up.
    virtual void StopReconnecting() {}
    // The local player's turn began: the host's board is brought up to date with the last move.
    virtual void ShowLastMove() = 0;
    // An event of the game as this copy's player was told of it: a client records it; the host
    // records its game master's own events instead.
    virtual void RecordTold(const Zdarzenie&) {}

    // Whether leaving now would end a game for others.
    virtual bool HasConnection() const = 0;
    // Tiles left in the bag, known to the host only (-1 on a client).
    virtual int TilesInBag() const { return -1; }
    // What a newcomer such as a computer player could be given now.
    virtual SeatOffer Offer() const { return SeatOffer::None; }
    // The move under vote as the game master sees it, known to the host only.
    virtual std::optional<MoveUnderVote> Proposal() const { return std::nullopt; }
    // The local player was shown a hint on its turn: the host's journal keeps it with the turn.
    virtual void HintShown() {}
    // The game's number in the games' file of the host's journal; 0 when none records it.
    virtual qint64 RecordedGame() const { return 0; }
};
