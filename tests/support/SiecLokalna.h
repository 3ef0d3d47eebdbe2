#pragma once
// A home network of two machines for the tests of games found on it: "host" (10.47.0.1,
// fd47::1) and "guest" (10.47.0.2, fd47::2), each a network namespace of the test's own
// (Przestrzen) with its system bus (Magistrala) and Debian's avahi-daemon on it, joined by a bridge in
// a third. Multicast DNS runs between the two and nowhere else; everything goes with the object.

#include "support/Przestrzen.h"
#include "support/Magistrala.h"

#include <QDBusConnection>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

class SiecLokalna {
    QTemporaryDir files; // the daemons' configurations

public:
    struct Maszyna {
        std::unique_ptr<Przestrzen> space{};
        std::unique_ptr<Magistrala> bus{};
        QProcess* daemon = nullptr; // avahi-daemon, in `space`
        QString name;               // its host name, and its connection's to its bus
        QString ipv4;
        QString ipv6;

        // The machine's bus as the test's own connection to it.
        QDBusConnection Bus() const;
        // What the machine's avahi-browse resolves of our games now: one line a service and
        // protocol, as -p prints it ("=;eth0;IPv4;Plytkon: Ala;_plytkon._tcp;local;…").
        QString Browse() const;
        // Stops the daemon, as a machine without the service.
        void StopDaemon();
    };

    // The network wired and both daemons started; null, and the reason in `whyNot`, when this
    // machine cannot make it (not root, no namespaces, a tool missing).
    static std::unique_ptr<SiecLokalna> Make(QString& whyNot);

    // Starts the machine's daemon (again); false, with what it said in `whyNot`, when it does not.
    bool StartDaemon(Maszyna& machine, QString& whyNot);

    std::unique_ptr<Przestrzen> bridge;
    Maszyna host;
    Maszyna guest;

private:
    bool Wire(QString& whyNot);
};
