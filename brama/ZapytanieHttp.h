#pragma once
// One HTTP question to the home router and its answer, as UPnP asks it: a deadline on every
// step, an answer over a few hundred KiB refused, and never a connection to the host's own
// game port on this machine, whatever address the router names.

#include "brama/Termin.h"

#include <QByteArray>
#include <QHostAddress>
#include <QUrl>

#include <optional>

class ZapytanieHttp {
public:
    // A router's description or reply is a few KiB.
    static constexpr qsizetype kNajwiecej = 256 * 1024;

    struct Odpowiedz {
        int status = 0;
        QByteArray body{};
        QHostAddress local{}; // this machine's address on the router's network
    };

    // `url` names its host by its IPv4 address; `gamePort` is the port the host listens on.
    ZapytanieHttp(const QUrl& url, quint16 gamePort) : url(url), gamePort(gamePort) {}

    // GET, or POST of a SOAP body with its action; nothing when the router does not answer in
    // time, answers too much or no HTTP, or the URL may not be asked.
    std::optional<Odpowiedz> Pobierz(const Termin& termin) const;
    std::optional<Odpowiedz> Wyslij(const QByteArray& action, const QByteArray& body, const Termin& termin) const;

    // Whether the URL names a router this client may ask: http, an IPv4 address, and not the
    // game's own port here.
    bool Dozwolony() const;

private:
    std::optional<Odpowiedz> Ask(const QByteArray& request, const Termin& termin) const;
    QByteArray Head(const QByteArray& method) const;
    static std::optional<Odpowiedz> Parse(const QByteArray& reply);
    static bool Complete(const QByteArray& reply);

    QUrl url;
    quint16 gamePort;
};
