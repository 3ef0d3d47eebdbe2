#include "net/Przekaznik.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>

// The object the events are posted to; knows whether one of them is running right now.
class Przekaznik::Receiver : public QObject {
public:
    int running = 0;
};

Przekaznik::Przekaznik() : receiver(new Receiver) {}

Przekaznik::~Przekaznik() { Cancel(); }

void Przekaznik::Post(std::function<void()> event)
{
    if (receiver == nullptr)
        return;
    QMetaObject::invokeMethod(
        receiver,
        [target = receiver, event = std::move(event)] {
            const QPointer<Receiver> guard(target);
            ++target->running;
            event();
            if (guard)
                --guard->running;
        },
        Qt::QueuedConnection);
}

void Przekaznik::Cancel()
{
    if (receiver == nullptr)
        return;
    Receiver* cancelled = receiver;
    receiver = nullptr;
    QCoreApplication::removePostedEvents(cancelled, QEvent::MetaCall);
    if (cancelled->running > 0)
        cancelled->deleteLater();
    else
        delete cancelled;
}
