#pragma once
// One end of an in-memory connection, for tests that run a host and its clients in one
// process without sockets. What one end sends reaches the other in pieces cut at random
// points, joined with later sends when they are still waiting, as TCP may deliver them;
// a close reaches the peer after every byte sent before it.

#include "net/Lacze.h"
#include "net/Przekaznik.h"
#include "net/SocketOwner.h"

#include <QString>

#include <array>
#include <memory>
#include <random>
#include <string>

class Rura final : public Lacze {
public:
    // The state both ends share; each end receives into its own half.
    struct Pair {
        struct End {
            SocketOwner* owner = nullptr; // null until the end is taken by an endpoint
            int kind = 0;
            std::string inbound;          // sent by the peer, not yet delivered
            bool open = true;
            bool peerClosed = false;
            bool closeReported = false;
            bool deliveryPosted = false;
            std::unique_ptr<Przekaznik> events;
        };
        explicit Pair(std::mt19937& random) : random(random) {}
        std::array<End, 2> ends;
        std::mt19937& random;
    };

    // Takes end `side` (0 or 1) of the pair; bytes that arrived before are delivered now.
    Rura(int kind, std::shared_ptr<Pair> pair, int side, SocketOwner& owner);
    ~Rura() override;

    void Send(std::string_view bytes) override;
    void Close() override;
    void Retag(int newKind) override;

    // Tells the owner how its connection attempt ended: an empty failure means connected.
    void ReportConnect(const QString& failure);

    // Ends a pair whose other end was never taken: the taken end sees the close.
    static void Abandon(const std::shared_ptr<Pair>& pair, int side);

private:
    static void Schedule(const std::shared_ptr<Pair>& pair, int side);
    static void Deliver(const std::shared_ptr<Pair>& pair, int side);

    std::shared_ptr<Pair> pair;
    int side;
};
