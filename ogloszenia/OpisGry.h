#pragma once
// A game as its host announces it on the local network: the text record of its DNS-SD service
// (RFC 6763, one "key=value" item each). A record comes from any machine of the network, so
// reading one trusts nothing: a missing or garbled item keeps its default, a name is cut short
// and stripped of control characters.

#include <QByteArray>
#include <QList>
#include <QString>

struct OpisGry {
    QString host; // the host player's name
    bool classicRules = false;
    int taken = 1; // seats taken, the host's own among them
    int free = 3;
    bool started = false;

    // The items in the record's order: txtvers, nazwa, zasady, zajete, wolne, gra.
    QList<QByteArray> Txt() const;
    static OpisGry FromTxt(const QList<QByteArray>& items);

    // A newcomer could take a seat.
    bool Joinable() const { return !started && free > 0; }
    // How the connection dialog's list tells it: "Ala, zasady programu, 2 wolne miejsca".
    QString Text() const;

    friend bool operator==(const OpisGry&, const OpisGry&) = default;
};
