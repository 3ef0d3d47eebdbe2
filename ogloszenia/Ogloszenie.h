#pragma once
// The host's game announced on the local network: a DNS-SD service of type _plytkon._tcp at the
// host's port, its text record the game as it stands (OpisGry), through avahi-daemon. The record
// is brought up to date as the game changes, and the service is withdrawn when the host stops
// listening or the announcement goes (the daemon also withdraws it should the program die).
// Without a daemon it says so once, and the game goes on unannounced until a daemon starts.

#include "ogloszenia/OpisGry.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>

class Ogloszenie : public QObject {
    Q_OBJECT
public:
    explicit Ogloszenie(const QDBusConnection& bus, QObject* parent = nullptr);
    ~Ogloszenie() override;
    Ogloszenie(const Ogloszenie&) = delete;
    Ogloszenie& operator=(const Ogloszenie&) = delete;

    // Announces the game listening at `port`, or brings its record up to date; nothing is sent
    // when nothing changed.
    void Announce(quint16 port, const OpisGry& game);
    // The service leaves the network; a later Announce brings it back.
    void Withdraw();

    // The service's name on the network: the host's name, and another the daemon chose should
    // a game of that name be there already.
    const QString& Name() const { return name; }

signals:
    // The host's log line: no daemon to announce through, or the daemon's refusal. Once.
    void Told(const QString& line);
    // The daemon has the service on the network, under Name().
    void Established();

private slots:
    void OnStateChanged(const QDBusMessage& message);

private:
    void MakeGroup();
    void AddService();
    void Fail(const QString& line);
    void Free();

    QDBusConnection bus;
    QString group;       // the daemon's entry group; empty until it gave one
    bool asking = false; // for the group
    bool added = false;  // the service is in the group
    quint16 port = 0;    // 0: not announced
    OpisGry game;        // as announced
    QString name;
    bool unavailable = false; // no daemon, or it refused: nothing more is asked of it until one starts
    bool told = false;
};
