#pragma once
// The game's endpoints as in-memory pipes (Rura), for tests: a host and its clients in
// one process, with the byte stream cut at random points from a seeded generator.

#include "net/Przekaznik.h"
#include "net/Rura.h"
#include "net/Siec.h"

#include <deque>
#include <map>
#include <random>

class SiecRur final : public Siec {
public:
    // What the pipes of one test share: the listeners by port and the generator of cuts.
    class Centrala {
    public:
        explicit Centrala(unsigned seed) : random(seed) {}
        std::mt19937 random;
        std::map<quint16, SiecRur*> listeners;
        quint16 nextPort = 40000; // handed out for a listener on port 0
    };

    explicit SiecRur(Centrala& centrala);
    ~SiecRur() override;

    QString Listen(quint16 port, SocketOwner& owner) override;
    quint16 ListeningPort() const override { return port; }
    QStringList Addresses() const override { return {}; } // pipes have no address
    std::unique_ptr<Lacze> Accept(int kind) override;
    std::unique_ptr<Lacze> Connect(int kind, const QString& host, quint16 port,
                                   SocketOwner& owner) override;

private:
    void Knock(std::shared_ptr<Rura::Pair> pair);

    Centrala& centrala;
    quint16 port = 0;
    SocketOwner* listenOwner = nullptr;
    std::deque<std::shared_ptr<Rura::Pair>> waiting;
    Przekaznik events;
};
