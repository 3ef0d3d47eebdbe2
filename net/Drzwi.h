#pragma once
// The host's door: every connection that knocks, in turn. Before the game it takes a free seat,
// or the seat of one that has not named itself in time, or is refused; one address holds at most
// two seats without a name. During the game it is offered a waiting seat (the one whose player's
// name last came from its address, else the lowest not offered yet), within a limit per address
// and in all, or refused.

#include "net/Lacze.h"
#include "net/Miejsca.h"

#include <QTimer>

#include <memory>
#include <string>

class Drzwi {
public:
    Drzwi(Miejsca& seats, Miejsca::Recepcja& host);

    // A connection knocks: it is seated, offered a waiting seat or refused, after those that
    // knocked before it.
    void Knock();
    // Goes on with the connections that knock, as long as none must wait for an unnamed seat.
    void SeatKnocking();

    // The fuzzers keep the state of a seated game (tests/fuzz/MigawkaGry).
    friend class MigawkaGry;

private:
    // Handles one knocking connection; false when it must wait for an unnamed seat to time out.
    bool SeatOne();
    void SeatInLobby(std::unique_ptr<Lacze> endpoint, int seat);
    void OfferWaitingSeat(int seat);
    // Sends the refusal and closes the connection once it is out.
    void Refuse(std::unique_ptr<Lacze> endpoint, const std::string& reply);

    Miejsca& seats;
    Miejsca::Recepcja& host;
    std::unique_ptr<Lacze> spare; // a refused connection, until its refusal has gone out
    int knocking = 0;             // connections announced and not yet taken
    QTimer knockAgain;            // when an unnamed seat may be given to one that knocks
    int nextCandidateKind;        // each candidate's endpoint is of a kind of its own
};
