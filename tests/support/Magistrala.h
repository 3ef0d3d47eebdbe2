#pragma once
// A message bus of a test's own: dbus-daemon with a configuration of the test's, which starts no
// service on demand (so no notification daemon of the machine answers). As the session bus its
// address is in DBUS_SESSION_BUS_ADDRESS while the object lives; a bus that stands in for a
// machine's system bus (one of several in a test) is reached by its address alone. Without
// dbus-daemon, Works() is false.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class Magistrala {
public:
    enum class Rodzaj { Sesja, Wlasna };
    explicit Magistrala(Rodzaj kind = Rodzaj::Sesja);
    ~Magistrala();
    Magistrala(const Magistrala&) = delete;
    Magistrala& operator=(const Magistrala&) = delete;

    bool Works() const { return !address.isEmpty(); }
    const QString& Address() const { return address; }

    // An address where no bus listens, for a test of a session without one.
    static QString Nowhere(const QTemporaryDir& folder);

private:
    QTemporaryDir folder;
    QProcess daemon;
    QString address;
    Rodzaj kind;
    QByteArray before;
};
