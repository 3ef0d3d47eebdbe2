#pragma once
// A desktop's notification service for tests, on a bus given by its address: it owns the name
// org.freedesktop.Notifications, records every notification and every close it is sent, and
// clicks a notification's action as a user would.

#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <vector>

class UslugaPowiadomien : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Powiadomienie {
        uint id = 0;
        QString appName;
        uint replacesId = 0;
        QString appIcon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int expireTimeout = 0;
    };

    explicit UslugaPowiadomien(const QString& address);
    ~UslugaPowiadomien() override;

    // Owns the service's name on the bus.
    bool Works() const { return works; }
    const std::vector<Powiadomienie>& Received() const { return received; }
    const std::vector<uint>& Closed() const { return closed; }
    // Runs the event loop until the service has `count` notifications; false at the deadline.
    bool WaitFor(std::size_t count) const;
    // The notification's action invoked, as a click on it does ("default").
    void Click(uint id, const QString& action = QStringLiteral("default"));
    // The side of the picture sent in the image-data hint; 0 for none.
    static int PictureSide(const Powiadomienie& notification);

public slots:
    uint Notify(const QString& appName, uint replacesId, const QString& appIcon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int expireTimeout);
    void CloseNotification(uint id);
    QStringList GetCapabilities();
    QString GetServerInformation(QString& vendor, QString& version, QString& specVersion);

private:
    QDBusConnection connection;
    bool works = false;
    uint lastId = 0;
    std::vector<Powiadomienie> received;
    std::vector<uint> closed;
};
