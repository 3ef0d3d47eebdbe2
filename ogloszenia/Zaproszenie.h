#pragma once
// An invitation to a game: the link plytkon://ADDRESS:PORT that the host copies for its friends
// and that opens the connection dialog filled in, from the desktop (the program's argument) or
// pasted into the address field. A link comes from anyone, so reading one is strict: our scheme,
// an IPv4 address, an IPv6 address in brackets or a host name, and a port, with nothing else
// (a trailing slash aside, which browsers add). Reading a link never connects anywhere: the
// player still presses OK.

#include <QString>
#include <QStringView>

#include <optional>

class Zaproszenie {
public:
    static constexpr int kDefaultPort = 1234;

    QString address; // as the address field takes it: an IPv6 address without brackets
    int port = kDefaultPort;

    // The link: plytkon://192.168.1.5:1234, plytkon://[2a01:db8::5]:1234.
    QString Link() const;
    // The text to paste into a messenger, the link at its end.
    QString Message() const;

    // The invitation a link holds; nothing, and the one line that says why in `refusal`, when
    // the link is malformed or hostile.
    static std::optional<Zaproszenie> Read(QStringView link, QString& refusal);
    // The link within a text pasted whole (a messenger's message): from our scheme to the next
    // space, without a sentence's full stop or comma after it; empty when the text names no link
    // of ours.
    static QStringView LinkIn(QStringView text);
};
