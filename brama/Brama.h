#pragma once
// The host's port opened on the home router, for friends on other networks. The router is
// searched for and asked on a thread of the Brama's own, so the window never waits for it and
// the game goes on whatever it answers. The forwarding is leased for a few hours and renewed
// at half its lease while the game runs, so a program that ends without taking it away leaves
// nothing open for long; Close and the destructor take it away.

#include "brama/Przekierowanie.h"

#include <QObject>
#include <QString>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class Brama : public QObject {
    Q_OBJECT
public:
    using Protocols = std::vector<std::unique_ptr<Przekierowanie>>;

    static constexpr std::chrono::seconds kLease = std::chrono::hours(2);

    // UPnP IGD, then NAT-PMP.
    static Protocols RouterProtocols();

    // The protocols are asked in order; the first that opens the port keeps it.
    explicit Brama(Protocols protocols = RouterProtocols(), std::chrono::seconds lease = kLease);
    // Takes the forwarding away, and waits for the router's thread to end: a search under way
    // is cut short at once, and taking the forwarding away waits a second at most, whatever the
    // router does.
    ~Brama() override;
    Brama(const Brama&) = delete;
    Brama& operator=(const Brama&) = delete;

    // Asks for the forwarding of TCP `port`; the outcome comes later as one line (Told).
    void Open(quint16 port);
    // Takes the forwarding away; the renewals stop.
    void Close();

signals:
    // The host's log line: "Adres w internecie: 83.21.4.7, port 1234" from the router's answer,
    // or that no router answered and the port is to be opened by hand.
    void Told(const QString& line);
    // The router forwards its public `address` at `port` to the host (the invitation's address).
    void Opened(const QString& address, quint16 port);

private:
    void InThread(std::function<void()> call);
    // On the router's thread.
    void Map(quint16 port);
    void Renew();
    void Unmap();

    Protocols protocols;
    std::chrono::seconds lease;
    Przekierowanie* holder = nullptr; // the protocol whose forwarding stands
    quint16 mappedPort = 0;
    QThread thread;
    QObject worker; // lives on `thread`: the calls run there, one after another
    QTimer renewal; // on `thread`
};
