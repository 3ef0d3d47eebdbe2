#pragma once
// Desktop notifications through the desktop's notification service (org.freedesktop.Notifications
// on the session bus). Every call is asynchronous, the connection to the bus made on a thread of
// its own: the window never waits for the bus or the service, and without them a notification
// goes nowhere and Unavailable says why, once. Each notification takes the place of the one
// before it, in the order they were given, so that one at most is on screen; a click on it (its
// default action) is Clicked.

#include <QDBusConnection>
#include <QImage>
#include <QObject>
#include <QString>

#include <deque>
#include <optional>

class Powiadomienia : public QObject {
    Q_OBJECT
public:
    // `iconName` is the program's icon in the desktop's theme, `icon` its picture, for a program
    // run from where the theme does not know it.
    Powiadomienia(QString iconName, QImage icon, QObject* parent = nullptr);
    ~Powiadomienia() override;

    void Show(const QString& summary, const QString& body);
    // The notification on screen goes, and those not yet sent are not sent.
    void Close();

signals:
    void Clicked();
    // The bus or the service cannot be reached, in the player's words.
    void Unavailable(const QString& reason);

private slots:
    void OnAction(uint id, const QString& action);

private:
    struct Text {
        QString summary;
        QString body;
    };
    enum class Bus { Unknown, Connecting, Connected, None };

    void Connect();
    void SendWaiting();
    // The service's number for the notification sent; nothing when it did not answer.
    void OnSent(std::optional<uint> id);
    void Tell(const QString& reason);
    QVariantMap Hints() const;
    QDBusConnection Connection() const { return QDBusConnection(connectionName); }

    const QString connectionName;
    const QString iconName;
    const QImage icon;
    Bus bus = Bus::Unknown;
    std::deque<Text> waiting; // in order, each in the place of the one before
    bool sending = false;
    bool closeWhenSent = false;
    uint shown = 0; // the service's number for the notification on screen; 0 for none
    bool told = false;
};
