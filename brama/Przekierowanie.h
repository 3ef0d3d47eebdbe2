#pragma once
// One protocol by which the home router forwards a TCP port from its public address to this
// machine. Each call waits for the router's answer, a few seconds at most, so the calls run
// on a thread of their own (Brama), never the window's.

#include <QHostAddress>
#include <QString>
#include <QtGlobal>

#include <chrono>
#include <optional>

class Przekierowanie {
public:
    // Where the world reaches the forwarded port.
    struct Adres {
        QString address; // the router's public IPv4 address
        quint16 port = 0;
    };

    virtual ~Przekierowanie() = default;

    // Whether friends in the world can reach this address: IPv4 unicast outside the private,
    // shared, loopback, link-local, documentation, multicast and reserved blocks. A router
    // that names another has not opened anything for them.
    static bool Publiczny(const QHostAddress& address);

    // Asks the router to forward TCP `port` to this machine for `lease`, or to renew that
    // forwarding; nothing when no router answers or it refuses.
    virtual std::optional<Adres> Open(quint16 port, std::chrono::seconds lease) = 0;
    // Takes the forwarding away again; nothing is asked when none stands.
    virtual void Close() = 0;
};
