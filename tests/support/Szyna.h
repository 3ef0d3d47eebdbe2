#pragma once
// A message bus of a test's own, standing in for the system bus: Debian's dbus-daemon on a
// socket in a temporary folder, open to every process of the machine, gone with the object
// or with the test program. It needs no root.

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class Przestrzen;

class Szyna {
public:
    // The bus started, in `where` when given (it then dies with that namespace); null, and the
    // reason in `whyNot`, when it cannot be.
    static std::unique_ptr<Szyna> Make(QString& whyNot, Przestrzen* where = nullptr);
    ~Szyna();
    Szyna(const Szyna&) = delete;
    Szyna& operator=(const Szyna&) = delete;

    // The address a client connects to (DBUS_SYSTEM_BUS_ADDRESS).
    QString Address() const { return QStringLiteral("unix:path=") + files.filePath(QStringLiteral("bus")); }

private:
    Szyna() = default;
    QTemporaryDir files;
    std::unique_ptr<QProcess> own; // when started outside a namespace
};
