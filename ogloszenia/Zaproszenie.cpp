#include "ogloszenia/Zaproszenie.h"

#include <QRegularExpression>

#include <algorithm>

#include <arpa/inet.h>

namespace {

const QString kScheme = QStringLiteral("plytkon://");
constexpr int kLongestLink = 300;
constexpr int kLongestName = 253; // a DNS name's limit
constexpr int kHighestPort = 65535;

QString Refused(const QString& why) { return QStringLiteral("Odrzucone zaproszenie: %1").arg(why); }

bool IsAddressOf(int family, const QString& text)
{
    unsigned char bytes[16];
    return inet_pton(family, text.toLatin1().constData(), bytes) == 1;
}

// Letters, digits and hyphens in dot-separated labels of up to 63, none starting or ending with
// a hyphen, and not all digits and dots (that would be a malformed IPv4 address).
bool IsHostName(const QString& name)
{
    static const QRegularExpression label(QStringLiteral("^(?!-)[A-Za-z0-9-]{1,63}(?<!-)$"));
    static const QRegularExpression numeric(QStringLiteral("^[0-9.]+$"));
    if (name.size() > kLongestName || numeric.match(name).hasMatch())
        return false;
    const QStringList labels = name.split(QLatin1Char('.'));
    return std::all_of(labels.begin(), labels.end(), [](const QString& part) { return label.match(part).hasMatch(); });
}

// The only characters a good link holds: those of names, addresses and the port.
bool HasOnlyLinkCharacters(QStringView link)
{
    return std::all_of(link.begin(), link.end(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
               QStringView(u"-.:[]/").contains(c);
    });
}

} // namespace

QString Zaproszenie::Link() const
{
    const QString host = address.contains(QLatin1Char(':')) ? u'[' + address + u']' : address;
    return QStringLiteral("%1%2:%3").arg(kScheme, host).arg(port);
}

QString Zaproszenie::Message() const { return QStringLiteral("Zagraj ze mną w Plytkon: %1").arg(Link()); }

QStringView Zaproszenie::LinkIn(QStringView text)
{
    const qsizetype start = text.indexOf(kScheme, 0, Qt::CaseInsensitive);
    if (start < 0)
        return {};
    const QStringView rest = text.mid(start);
    const auto end = std::find_if(rest.begin(), rest.end(), [](QChar c) { return c.isSpace(); });
    QStringView link = rest.first(end - rest.begin());
    // A sentence's own mark after the link ("…:1234.") is no part of it.
    while (!link.isEmpty() && QStringView(u".,;!?)").contains(link.back()))
        link.chop(1);
    return link;
}

std::optional<Zaproszenie> Zaproszenie::Read(QStringView link, QString& refusal)
{
    if (!link.startsWith(kScheme, Qt::CaseInsensitive)) {
        refusal = Refused(QStringLiteral("to nie jest odnośnik plytkon://"));
        return std::nullopt;
    }
    if (link.size() > kLongestLink) {
        refusal = Refused(QStringLiteral("odnośnik jest za długi"));
        return std::nullopt;
    }
    if (!HasOnlyLinkCharacters(link)) {
        refusal = Refused(QStringLiteral("odnośnik zawiera niedozwolone znaki"));
        return std::nullopt;
    }
    QStringView rest = link.mid(kScheme.size());
    if (rest.endsWith(u'/'))
        rest.chop(1);
    if (rest.contains(u'/')) {
        refusal = Refused(QStringLiteral("po adresie i porcie nie może być nic więcej"));
        return std::nullopt;
    }
    // The host: an IPv6 address in brackets, else everything before the first colon; then the
    // port after a colon, or none for the game's own.
    Zaproszenie invitation;
    QStringView afterHost;
    bool validHost = false;
    if (rest.startsWith(u'[')) {
        const qsizetype close = rest.indexOf(u']');
        invitation.address = rest.mid(1, close - 1).toString();
        validHost = close > 0 && IsAddressOf(AF_INET6, invitation.address);
        afterHost = rest.mid(close + 1);
    } else {
        const qsizetype colon = rest.indexOf(u':');
        invitation.address = rest.first(colon < 0 ? rest.size() : colon).toString();
        validHost = IsAddressOf(AF_INET, invitation.address) || IsHostName(invitation.address);
        afterHost = colon < 0 ? QStringView() : rest.mid(colon);
    }
    if (!validHost || (!afterHost.isEmpty() && !afterHost.startsWith(u':'))) {
        refusal = Refused(QStringLiteral("nieprawidłowy adres serwera"));
        return std::nullopt;
    }
    if (!afterHost.isEmpty()) {
        const QStringView digits = afterHost.mid(1);
        const bool digitsOnly = !digits.isEmpty() && digits.size() <= 5 &&
                                std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        const int port = digitsOnly ? digits.toInt() : 0;
        if (port < 1 || port > kHighestPort) {
            refusal = Refused(QStringLiteral("port musi być liczbą od 1 do %1").arg(kHighestPort));
            return std::nullopt;
        }
        invitation.port = port;
    }
    refusal.clear();
    return invitation;
}
