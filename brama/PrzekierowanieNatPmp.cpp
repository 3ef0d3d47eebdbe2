#include "brama/PrzekierowanieNatPmp.h"

#include <QHostAddress>
#include <QtEndian>

#include <poll.h>
#include <sys/time.h>

#include <algorithm>

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

milliseconds ToDuration(const timeval& time)
{
    return std::chrono::duration_cast<milliseconds>(std::chrono::seconds(time.tv_sec) +
                                                    std::chrono::microseconds(time.tv_usec));
}

} // namespace

PrzekierowanieNatPmp::PrzekierowanieNatPmp(milliseconds limit) : limit(limit) {}

std::optional<Przekierowanie::Adres> PrzekierowanieNatPmp::Open(quint16 port, std::chrono::seconds lease)
{
    const auto publicAddress = Ask(sendpublicaddressrequest, NATPMP_RESPTYPE_PUBLICADDRESS);
    if (!publicAddress)
        return std::nullopt;
    // A renewal asks for the public port the router gave before; it may give another.
    const auto mapping = AskForMapping(port, mapped == port ? mappedPublic : port, lease);
    if (!mapping)
        return std::nullopt;
    mapped = port;
    mappedPublic = mapping->pnu.newportmapping.mappedpublicport;
    const QHostAddress address(qFromBigEndian(publicAddress->pnu.publicaddress.addr.s_addr));
    return Adres{address.toString(), mappedPublic};
}

void PrzekierowanieNatPmp::Close()
{
    if (mapped == 0)
        return;
    AskForMapping(mapped, mappedPublic, std::chrono::seconds(0));
    mapped = 0;
    mappedPublic = 0;
}

std::optional<natpmpresp_t> PrzekierowanieNatPmp::AskForMapping(quint16 port, quint16 publicPort,
                                                                 std::chrono::seconds lease) const
{
    return Ask(
        [=](natpmp_t* session) {
            return sendnewportmappingrequest(session, NATPMP_PROTOCOL_TCP, port, publicPort,
                                             static_cast<uint32_t>(lease.count()));
        },
        NATPMP_RESPTYPE_TCPPORTMAPPING);
}

std::optional<natpmpresp_t> PrzekierowanieNatPmp::Ask(const std::function<int(natpmp_t*)>& send, int answerType) const
{
    natpmp_t session;
    if (initnatpmp(&session, 0, 0) != 0)
        return std::nullopt; // no default gateway
    std::optional<natpmpresp_t> answer;
    if (send(&session) >= 0)
        answer = AwaitAnswer(session);
    closenatpmp(&session);
    if (answer && answer->type != answerType)
        return std::nullopt;
    return answer;
}

// libnatpmp repeats a lost question by itself, at growing intervals, whenever it is asked for
// the answer after the interval; the wait in between is on the session's socket.
std::optional<natpmpresp_t> PrzekierowanieNatPmp::AwaitAnswer(natpmp_t& session) const
{
    const auto deadline = steady_clock::now() + limit;
    for (;;) {
        timeval untilRetry{};
        getnatpmprequesttimeout(&session, &untilRetry);
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - steady_clock::now());
        if (left <= milliseconds(0))
            return std::nullopt;
        pollfd socket{session.s, POLLIN, 0};
        const milliseconds wait = std::clamp(ToDuration(untilRetry), milliseconds(0), left);
        poll(&socket, 1, static_cast<int>(wait.count()));
        natpmpresp_t response{};
        const int result = readnatpmpresponseorretry(&session, &response);
        if (result == 0)
            return response;
        if (result != NATPMP_TRYAGAIN)
            return std::nullopt;
    }
}
