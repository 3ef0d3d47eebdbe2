#pragma once
// The games on the local network, for the connection dialog's list: every _plytkon._tcp service
// that avahi-daemon finds, resolved on IPv4 and IPv6 to its addresses, port and text record,
// kept as they appear, change and go. Without a daemon it says so, and the list stays empty.

#include "ogloszenia/OpisGry.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>

#include <vector>

// One game found: a service of the network with whatever of its addresses were resolved.
struct ZnalezionaGra {
    QString service; // its name on the network, which tells two games apart
    QString ipv4;
    QString ipv6; // a link-local one with its interface ("fe80::1%eth0")
    quint16 port = 0;
    OpisGry game;

    // The address a client connects to: IPv4 when the game has one, else IPv6.
    const QString& Address() const { return ipv4.isEmpty() ? ipv6 : ipv4; }
};

class GryWSieci : public QObject {
    Q_OBJECT
public:
    explicit GryWSieci(const QDBusConnection& bus, QObject* parent = nullptr);
    ~GryWSieci() override;
    GryWSieci(const GryWSieci&) = delete;
    GryWSieci& operator=(const GryWSieci&) = delete;

    // Starts browsing; Changed tells of every game that comes, changes or goes.
    void Start();
    // The games resolved so far, by name.
    std::vector<ZnalezionaGra> Games() const;

signals:
    void Changed();
    // The line to show instead of the games: no daemon answers, or it stopped.
    void Unavailable(const QString& line);

private slots:
    void OnItemNew(const QDBusMessage& message);
    void OnItemRemove(const QDBusMessage& message);
    void OnFound(const QDBusMessage& message);

private:
    // A service as one interface and one protocol see it, and its resolver.
    struct Item {
        int interface = 0;
        int protocol = 0;
        QString name;
        QString domain;
        QString resolver; // the daemon's object; empty until it gave one
        QString address;
        quint16 port = 0;
        OpisGry game;
        bool resolved = false;
    };
    void Resolve(Item& item);
    void Connect(const QString& path, const QString& interface, const QString& signal, const char* slot);
    void FreeObject(const QString& path, const QString& interface);
    void Lose();

    QDBusConnection bus;
    QString browser; // the daemon's object; empty until it gave one
    std::vector<Item> items;
    bool lost = false;
};
