#pragma once
// A port forwarding by UPnP IGD: the router is found by a multicast search on the home network,
// then asked over HTTP (ZapytanieHttp, every step with a deadline), its description and answers
// read by miniupnpc's parsers. Only the machine that answered the search is asked, only a few of
// those that answer are tried, and the whole of one Open ends within a few seconds.

#include "brama/Przekierowanie.h"
#include "brama/Termin.h"

#include <QByteArray>
#include <QHostAddress>
#include <QUrl>

#include <utility>
#include <vector>

class QUdpSocket;

// Where the search is sent: UPnP's multicast group, or a fake router in tests.
struct CelWyszukiwania {
    QHostAddress address{QStringLiteral("239.255.255.250")};
    quint16 port = 1900;
};

class PrzekierowanieUpnp final : public Przekierowanie {
public:
    using Cel = CelWyszukiwania;

    // How long the search waits for a router to answer.
    explicit PrzekierowanieUpnp(std::chrono::milliseconds search = std::chrono::seconds(2), Cel target = {});

    std::optional<Adres> Open(quint16 port, std::chrono::seconds lease) override;
    void Close() override;

private:
    using Argumenty = std::vector<std::pair<const char*, QByteArray>>;

    // Searches for a router with a connection service; a failed renewal searches again.
    bool FindRouter(const Termin& termin);
    // The description's address from the next answer to the search that names the machine it
    // came from.
    std::optional<QUrl> NextAnswer(QUdpSocket& socket, const Termin& termin) const;
    // The router's description read: its connection service and where to ask it.
    bool Describe(const QUrl& location, const Termin& termin);
    // One command to the connection service; the answer's value named `answer`, empty when none
    // is asked for; nothing when it fails.
    std::optional<QByteArray> Ask(const char* action, const Argumenty& arguments, const Termin& termin,
                                  const char* answer = nullptr) const;
    QString PublicAddress(const Termin& termin) const;

    std::chrono::milliseconds search;
    Cel target;
    quint16 gamePort = 0;  // never asked: the host's own port
    QUrl control{};        // the found router's connection service
    QByteArray service{};  // and its type
    QByteArray ownAddress; // this machine's address on the router's network
    quint16 mapped = 0;    // the forwarded port, while one stands
};
