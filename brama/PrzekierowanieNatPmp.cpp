#include "brama/PrzekierowanieNatPmp.h"

#include <QtEndian>

#include <poll.h>
#include <sys/time.h>

#include <algorithm>

namespace {

using std::chrono::milliseconds;

milliseconds ToDuration(const timeval& time)
{
    return std::chrono::duration_cast<milliseconds>(std::chrono::seconds(time.tv_sec) +
                                                    std::chrono::microseconds(time.tv_usec));
}

// The forwarding asked for: this machine's port, on a public port that exists, for a while.
bool IsMappingAskedFor(const natpmpresp_t& answer, quint16 port)
{
    const auto& mapping = answer.pnu.newportmapping;
    return mapping.privateport == port && mapping.mappedpublicport != 0 && mapping.lifetime > 0;
}

} // namespace

PrzekierowanieNatPmp::PrzekierowanieNatPmp(milliseconds limit, const QHostAddress& gateway)
    : limit(limit), gateway(gateway)
{
}

std::optional<Przekierowanie::Adres> PrzekierowanieNatPmp::Open(quint16 port, std::chrono::seconds lease)
{
    const Termin termin(limit);
    const auto publicAddress = Ask(sendpublicaddressrequest, NATPMP_RESPTYPE_PUBLICADDRESS, termin);
    if (!publicAddress)
        return std::nullopt;
    const QHostAddress address(qFromBigEndian(publicAddress->pnu.publicaddress.addr.s_addr));
    if (!Publiczny(address))
        return std::nullopt;
    // A renewal asks for the public port the router gave before; it may give another.
    const auto mapping = AskForMapping(port, mapped == port ? mappedPublic : port, lease, termin);
    if (!mapping || !IsMappingAskedFor(*mapping, port))
        return std::nullopt;
    mapped = port;
    mappedPublic = mapping->pnu.newportmapping.mappedpublicport;
    return Adres{address.toString(), mappedPublic};
}

// Also when the window closes: a short wait of its own, which the end of the thread does not cut.
void PrzekierowanieNatPmp::Close()
{
    if (mapped == 0)
        return;
    AskForMapping(mapped, mappedPublic, std::chrono::seconds(0), Termin(limit / 2, Termin::Przerwanie::NieKonczy));
    mapped = 0;
    mappedPublic = 0;
}

std::optional<natpmpresp_t> PrzekierowanieNatPmp::AskForMapping(quint16 port, quint16 publicPort,
                                                                 std::chrono::seconds lease, const Termin& termin) const
{
    return Ask(
        [=](natpmp_t* session) {
            return sendnewportmappingrequest(session, NATPMP_PROTOCOL_TCP, port, publicPort,
                                             static_cast<uint32_t>(lease.count()));
        },
        NATPMP_RESPTYPE_TCPPORTMAPPING, termin);
}

std::optional<natpmpresp_t> PrzekierowanieNatPmp::Ask(const std::function<int(natpmp_t*)>& send, int answerType,
                                                      const Termin& termin) const
{
    natpmp_t session;
    const bool forced = !gateway.isNull();
    if (initnatpmp(&session, forced ? 1 : 0, forced ? qToBigEndian(gateway.toIPv4Address()) : 0) != 0)
        return std::nullopt; // no default gateway
    std::optional<natpmpresp_t> answer;
    if (send(&session) >= 0)
        answer = AwaitAnswer(session, termin);
    closenatpmp(&session);
    if (answer && answer->type != answerType)
        return std::nullopt;
    return answer;
}

// libnatpmp repeats a lost question by itself, at growing intervals, whenever it is asked for
// the answer after the interval; the wait in between is on the session's socket.
std::optional<natpmpresp_t> PrzekierowanieNatPmp::AwaitAnswer(natpmp_t& session, const Termin& termin) const
{
    while (!termin.Minal()) {
        timeval untilRetry{};
        getnatpmprequesttimeout(&session, &untilRetry);
        pollfd socket{session.s, POLLIN, 0};
        const milliseconds wait = std::clamp(ToDuration(untilRetry), milliseconds(0), milliseconds(termin.Czekaj()));
        poll(&socket, 1, static_cast<int>(wait.count()));
        natpmpresp_t response{};
        const int result = readnatpmpresponseorretry(&session, &response);
        if (result == 0)
            return response;
        if (result != NATPMP_TRYAGAIN)
            return std::nullopt;
    }
    return std::nullopt;
}
