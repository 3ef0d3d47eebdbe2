#include "brama/PrzekierowanieUpnp.h"

#include "brama/ZapytanieHttp.h"

#include <QNetworkDatagram>
#include <QRegularExpression>
#include <QUdpSocket>

#include <miniupnpc/miniupnpc.h>
#include <miniupnpc/upnpreplyparse.h>

#include <algorithm>

namespace {

using namespace std::chrono_literals;

// The device a home router announces; a gateway of a newer version answers for this one too.
constexpr char kSearch[] = "M-SEARCH * HTTP/1.1\r\n"
                           "HOST: 239.255.255.250:1900\r\n"
                           "ST: urn:schemas-upnp-org:device:InternetGatewayDevice:1\r\n"
                           "MAN: \"ssdp:discover\"\r\n"
                           "MX: 2\r\n\r\n";
constexpr char kDescription[] = "Plytkon";
constexpr char kTcp[] = "TCP";
constexpr int kSearchHops = 2;     // as UPnP advises: the home network, not beyond
constexpr std::size_t kTried = 4;  // routers whose description is read, of all that answer
constexpr qint64 kLongestAnswer = 2048;
constexpr auto kAsking = 2s;       // the commands of one Open, after the search
constexpr auto kTakingAway = 1s;   // the last command, also when the window closes

bool SameHost(const QUrl& url, const QHostAddress& host) { return QHostAddress(url.host()).isEqual(host); }

// "urn:schemas-upnp-org:service:WANIPConnection:1" and its kin; nothing else goes into a question.
bool IsConnectionService(const char* type)
{
    static const QRegularExpression kService(QStringLiteral("^urn:schemas-upnp-org:service:WAN(IP|PPP)Connection:[12]$"));
    return kService.match(QLatin1String(type)).hasMatch();
}

QByteArray Envelope(const char* action, const QByteArray& service, const std::vector<std::pair<const char*, QByteArray>>& arguments)
{
    QByteArray body = QByteArray("<?xml version=\"1.0\"?>\r\n<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                                 "s:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"><s:Body><u:") +
                      action + " xmlns:u=\"" + service + "\">";
    for (const auto& [name, value] : arguments)
        body += QByteArray("<") + name + '>' + value + "</" + name + '>';
    return body + "</u:" + action + "></s:Body></s:Envelope>\r\n";
}

} // namespace

PrzekierowanieUpnp::PrzekierowanieUpnp(std::chrono::milliseconds search, Cel target) : search(search), target(std::move(target)) {}

std::optional<Przekierowanie::Adres> PrzekierowanieUpnp::Open(quint16 port, std::chrono::seconds lease)
{
    gamePort = port;
    const Termin termin(search + kAsking);
    if (control.isEmpty() && !FindRouter(termin))
        return std::nullopt;
    const QString address = PublicAddress(termin);
    const QByteArray number = QByteArray::number(port);
    const bool opened = !address.isEmpty() && Ask("AddPortMapping",
                                                  {{"NewRemoteHost", {}}, {"NewExternalPort", number}, {"NewProtocol", kTcp},
                                                   {"NewInternalPort", number}, {"NewInternalClient", ownAddress},
                                                   {"NewEnabled", "1"}, {"NewPortMappingDescription", kDescription},
                                                   {"NewLeaseDuration", QByteArray::number(lease.count())}},
                                                  termin);
    if (!opened && termin.Minal() && QThread::currentThread()->isInterruptionRequested())
        return std::nullopt; // cut short as the window closes: what stands is still taken away
    if (!opened) {
        control.clear(); // the next renewal searches again: the router may have restarted
        mapped = 0;
        return std::nullopt;
    }
    mapped = port;
    return Adres{address, port};
}

void PrzekierowanieUpnp::Close()
{
    if (mapped == 0)
        return;
    Ask("DeletePortMapping", {{"NewRemoteHost", {}}, {"NewExternalPort", QByteArray::number(mapped)}, {"NewProtocol", kTcp}},
        Termin(kTakingAway, Termin::Przerwanie::NieKonczy));
    mapped = 0;
}

bool PrzekierowanieUpnp::FindRouter(const Termin& termin)
{
    QUdpSocket socket;
    if (!socket.bind(QHostAddress::AnyIPv4, 0))
        return false;
    socket.setSocketOption(QAbstractSocket::MulticastTtlOption, kSearchHops);
    if (socket.writeDatagram(kSearch, target.address, target.port) < 0)
        return false;
    const Termin searching = termin.Najwyzej(search);
    std::vector<QUrl> tried;
    while (tried.size() < kTried) {
        const std::optional<QUrl> location = NextAnswer(socket, searching);
        if (!location)
            return false;
        if (std::ranges::find(tried, *location) != tried.end())
            continue;
        tried.push_back(*location);
        if (Describe(*location, termin))
            return true;
    }
    return false;
}

std::optional<QUrl> PrzekierowanieUpnp::NextAnswer(QUdpSocket& socket, const Termin& termin) const
{
    while (!termin.Minal()) {
        if (!socket.hasPendingDatagrams() && !socket.waitForReadyRead(termin.Czekaj()))
            continue;
        const QNetworkDatagram answer = socket.receiveDatagram(kLongestAnswer);
        if (!answer.data().startsWith("HTTP/1.1 200"))
            continue;
        for (const QByteArray& line : answer.data().split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon < 0 || line.left(colon).trimmed().toLower() != "location")
                continue;
            const QUrl location(QString::fromLatin1(line.mid(colon + 1).trimmed()));
            if (SameHost(location, answer.senderAddress()))
                return location;
        }
    }
    return std::nullopt;
}

bool PrzekierowanieUpnp::Describe(const QUrl& location, const Termin& termin)
{
    const std::optional<ZapytanieHttp::Odpowiedz> description = ZapytanieHttp(location, gamePort).Pobierz(termin);
    if (!description || description->status != 200)
        return false;
    IGDdatas data{};
    parserootdesc(description->body.constData(), static_cast<int>(description->body.size()), &data);
    if (!IsConnectionService(data.first.servicetype))
        return false;
    UPNPUrls urls{};
    const QByteArray where = location.toEncoded();
    GetUPNPUrls(&urls, &data, where.constData(), 0);
    const QUrl found(QString::fromLatin1(urls.controlURL != nullptr ? urls.controlURL : ""));
    FreeUPNPUrls(&urls);
    if (!SameHost(found, QHostAddress(location.host())) || !ZapytanieHttp(found, gamePort).Dozwolony())
        return false;
    control = found;
    service = data.first.servicetype;
    ownAddress = description->local.toString().toLatin1();
    return true;
}

std::optional<QByteArray> PrzekierowanieUpnp::Ask(const char* action, const Argumenty& arguments, const Termin& termin,
                                                  const char* answer) const
{
    const std::optional<ZapytanieHttp::Odpowiedz> reply =
        ZapytanieHttp(control, gamePort).Wyslij(service + '#' + action, Envelope(action, service, arguments), termin);
    if (!reply || reply->status != 200)
        return std::nullopt;
    NameValueParserData parsed{};
    ParseNameValue(reply->body.constData(), static_cast<int>(reply->body.size()), &parsed);
    const char* value = answer != nullptr ? GetValueFromNameValueList(&parsed, answer) : "";
    std::optional<QByteArray> result;
    if (GetValueFromNameValueList(&parsed, "errorCode") == nullptr && value != nullptr)
        result = QByteArray(value);
    ClearNameValueList(&parsed);
    return result;
}

QString PrzekierowanieUpnp::PublicAddress(const Termin& termin) const
{
    const std::optional<QByteArray> text = Ask("GetExternalIPAddress", {}, termin, "NewExternalIPAddress");
    const QHostAddress address(QString::fromLatin1(text.value_or(QByteArray())));
    return text && Publiczny(address) ? address.toString() : QString();
}
