/*
 * Passes a connection's events on to its owner while timing the host's first messages. Connect
 * stores the real owner and gives the inner network this object instead, so the events arrive
 * here, adjust the timer and are then forwarded. The handlers use the stored owner unchecked, so
 * Connect must come before them.
 */
#include "komputer/SiecZTerminem.h"

#include <QLocale>

#include <algorithm>

SiecZTerminem::SiecZTerminem(std::unique_ptr<Siec> inner, int timeoutMs, std::function<void(const QString&)> expired)
    : inner(std::move(inner)), timeoutMs(timeoutMs), expired(std::move(expired))
{
    deadline.setSingleShot(true);
    deadline.callOnTimeout([this] { Expire(); });
}

std::unique_ptr<Lacze> SiecZTerminem::Connect(int kind, const QString& host, quint16 port, SocketOwner& connectionOwner)
{
    owner = &connectionOwner;
    splitter = {};
    messages = 0;
    // Started before the inner call, so the time spent connecting counts too and a failure
    // reported during that call still stops the timer.
    deadline.start(timeoutMs);
    return inner->Connect(kind, host, port, *this);
}

void SiecZTerminem::OnSocketConnectFailed(const QString& reason)
{
    deadline.stop();
    owner->OnSocketConnectFailed(reason);
}

void SiecZTerminem::OnSocketReceive(int kind, std::string_view bytes)
{
    if (messages < kMessagesAwaited) {
        const int before = messages;
        // One read may complete several messages or none; with 1 counted and 3 more arriving, the
        // cap gives 2, so the equality test below still holds.
        messages = std::min(messages + static_cast<int>(splitter.Split(bytes).size()), kMessagesAwaited);
        if (messages == kMessagesAwaited)
            deadline.stop();
        else if (messages > before)
            deadline.start(timeoutMs); // the seat reply: the name goes out as it is handled
    }
    owner->OnSocketReceive(kind, bytes);
}

void SiecZTerminem::OnSocketClose(int kind)
{
    deadline.stop();
    owner->OnSocketClose(kind);
}

void SiecZTerminem::Expire()
{
    const QString wait = QLocale(QLocale::Polish).toString(timeoutMs / 1000.0);
    expired(messages == 0 ? QStringLiteral("serwer nie przydzielił miejsca w ciągu %1 s").arg(wait)
                          : QStringLiteral("serwer nie odpowiedział na imię w ciągu %1 s").arg(wait));
}
