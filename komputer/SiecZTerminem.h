#pragma once
// The computer player's network: the connections of another network, with a deadline for the
// host's first two messages on each, the seat reply and the first one after the player's name
// (which the player sends as soon as it has its seat). A host that stays silent, or sends bytes
// that never end a message, cannot keep the player waiting past it. Later messages have no
// deadline: people may take their time over a game.

#include "net/DzielnikRamek.h"
#include "net/Siec.h"
#include "net/SocketOwner.h"

#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class SiecZTerminem final : public Siec, private SocketOwner {
public:
    // `expired` is told, in the user's words, which message did not come in time.
    SiecZTerminem(std::unique_ptr<Siec> inner, int timeoutMs, std::function<void(const QString&)> expired);

    QString Listen(quint16 port, SocketOwner& owner) override { return inner->Listen(port, owner); }
    quint16 ListeningPort() const override { return inner->ListeningPort(); }
    QStringList Addresses() const override { return inner->Addresses(); }
    std::unique_ptr<Lacze> Accept(int kind) override { return inner->Accept(kind); }
    std::unique_ptr<Lacze> Connect(int kind, const QString& host, quint16 port, SocketOwner& owner) override;

private:
    static constexpr int kMessagesAwaited = 2;

    void OnSocketAccept() override { owner->OnSocketAccept(); }
    void OnSocketConnect() override { owner->OnSocketConnect(); }
    void OnSocketConnectFailed(const QString& reason) override;
    void OnSocketReceive(int kind, std::string_view bytes) override;
    void OnSocketClose(int kind) override;
    void Expire();

    std::unique_ptr<Siec> inner;
    const int timeoutMs;
    std::function<void(const QString&)> expired;
    SocketOwner* owner = nullptr; // of the connection to the host
    DzielnikRamek splitter;
    int messages = 0; // of the connection to the host, counted up to kMessagesAwaited
    QTimer deadline;
};
