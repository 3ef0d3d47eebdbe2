#pragma once
// A peer that speaks raw bytes to the host over loopback TCP, as any program could: it
// sends whatever a test gives it and keeps every message the host sends it.

#include "support/Czekanie.h"

#include "net/DzielnikRamek.h"

#include <QByteArray>
#include <QHostAddress>
#include <QTcpSocket>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

class SurowyKlient {
public:
    // `from` another loopback address (127.0.0.2...) plays a peer on another machine.
    explicit SurowyKlient(quint16 port, const QHostAddress& from = {})
    {
        if (!from.isNull())
            socket.bind(from);
        socket.connectToHost(QHostAddress::LocalHost, port);
    }

    void Send(std::string_view bytes) { socket.write(bytes.data(), static_cast<qint64>(bytes.size())); }
    void Close() { socket.disconnectFromHost(); }
    // Whether the host has closed the connection (once all it sent has been read).
    bool Closed() { return socket.state() == QAbstractSocket::UnconnectedState && socket.bytesAvailable() == 0; }

    // Every message received so far, without terminators, in order.
    const std::vector<std::string>& Received()
    {
        const QByteArray bytes = socket.readAll();
        for (std::string& message : splitter.Split({bytes.constData(), static_cast<std::size_t>(bytes.size())}))
            received.push_back(std::move(message));
        return received;
    }

    // How many of the messages received so far begin with the prefix.
    std::size_t Count(std::string_view prefix)
    {
        const auto& all = Received();
        return static_cast<std::size_t>(std::count_if(all.begin(), all.end(), [prefix](const std::string& message) {
            return std::string_view(message).starts_with(prefix);
        }));
    }

    bool WaitFor(std::string_view prefix, std::size_t count = 1)
    {
        return WaitUntil([this, prefix, count] { return Count(prefix) >= count; });
    }

    // The letters of the "L" messages received so far, in order.
    std::string Dealt()
    {
        std::string letters;
        for (const std::string& message : Received())
            if (message.size() == 3 && message[0] == 'L')
                letters += message[2];
        return letters;
    }

private:
    QTcpSocket socket;
    DzielnikRamek splitter;
    std::vector<std::string> received;
};
