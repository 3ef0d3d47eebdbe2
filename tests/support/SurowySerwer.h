#pragma once
// A host that speaks raw bytes over loopback TCP to the one client it lets in, and keeps every
// message the client sent (code, seat digit and payload, the terminator cut off).

#include "support/Czekanie.h"

#include "net/DzielnikRamek.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class SurowySerwer {
public:
    SurowySerwer() { server.listen(QHostAddress::LocalHost); }

    quint16 Port() const { return server.serverPort(); }

    bool Accept()
    {
        if (!WaitUntil([this] { return server.hasPendingConnections(); }))
            return false;
        socket.reset(server.nextPendingConnection());
        return true;
    }

    void Send(const std::string& bytes) { socket->write(bytes.data(), static_cast<qint64>(bytes.size())); }

    // Every message received so far, oldest first.
    const std::vector<std::string>& Received()
    {
        const QByteArray bytes = socket->readAll();
        for (std::string& one : splitter.Split({bytes.constData(), static_cast<std::size_t>(bytes.size())}))
            received.push_back(std::move(one));
        return received;
    }

    std::size_t Count(const std::string& message)
    {
        return static_cast<std::size_t>(std::ranges::count(Received(), message));
    }

    bool WaitFor(const std::string& message, std::size_t count = 1)
    {
        return WaitUntil([this, &message, count] { return Count(message) >= count; });
    }

    // Waits for the next message, after those already seen, that starts with the code; empty
    // when none came in time.
    std::string Next(char code)
    {
        std::string found;
        WaitUntil([this, code, &found] {
            const std::vector<std::string>& all = Received();
            for (; looked < all.size() && found.empty(); ++looked)
                if (!all[looked].empty() && all[looked][0] == code)
                    found = all[looked];
            return !found.empty();
        });
        return found;
    }

    bool Disconnected() const { return socket->state() == QAbstractSocket::UnconnectedState; }

private:
    QTcpServer server;
    std::unique_ptr<QTcpSocket> socket;
    DzielnikRamek splitter;
    std::vector<std::string> received;
    std::size_t looked = 0; // messages Next has gone past
};
