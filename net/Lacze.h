#pragma once
// One end of a connection as the game sees it: bytes go out in order, and the events of
// the connection reach its SocketOwner tagged with the endpoint's kind. Closing it, or
// destroying it, reports nothing to its own owner; only the peer learns of it.

#include <QString>

#include <string_view>

class Lacze {
public:
    explicit Lacze(int kind) : kind(kind) {}
    virtual ~Lacze() = default;
    Lacze(const Lacze&) = delete;
    Lacze& operator=(const Lacze&) = delete;

    // Queues the bytes for the peer; they are lost when the connection is not open.
    virtual void Send(std::string_view bytes) = 0;
    // Lets the queued bytes go out, then ends the connection. Nothing is reported after it.
    virtual void Close() = 0;
    // Where the peer connects from, as the host compares returning players: an IP address in
    // its usual text, or empty where the connection has none.
    virtual QString PeerAddress() const { return {}; }
    // The connection's events come tagged with another kind from now on: a seat's connection
    // that turned out to be a spectator's gives its seat's kind back.
    virtual void Retag(int newKind) { kind = newKind; }

    int kind;
};
