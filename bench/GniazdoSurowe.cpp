/*
 * Wraps one blocking loopback TCP socket per object, which owns the descriptor and closes it when
 * destroyed. A listener comes from Listen and hands out connections through Accept, while Connect
 * makes the other end; failures there throw. On a connection, WriteAll sends raw bytes and
 * NextMessage cuts the incoming stream at terminators, keeping what it has read too far in
 * `pending` for the next call.
 */
#include "GniazdoSurowe.h"

#include "protokol/Protokol.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <utility>

namespace {

constexpr std::size_t kReadSize = 64 * 1024;

sockaddr_in Loopback(std::uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

int NewSocket()
{
    // Close-on-exec keeps the descriptor out of programs this process starts, where a copy would
    // hold the connection open.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw std::runtime_error("socket");
    return fd;
}

} // namespace

GniazdoSurowe::GniazdoSurowe(int fd) : fd(fd) {}

// The source is left with -1 so that its destructor closes nothing. The unread bytes move along,
// since they cannot be received again.
GniazdoSurowe::GniazdoSurowe(GniazdoSurowe&& other) noexcept
    : fd(std::exchange(other.fd, -1)), pending(std::move(other.pending))
{
}

GniazdoSurowe::~GniazdoSurowe()
{
    if (fd >= 0)
        ::close(fd);
}

GniazdoSurowe GniazdoSurowe::Listen()
{
    GniazdoSurowe listener(NewSocket());
    // Port 0 lets the system choose at bind; Port() then reads back the number chosen.
    const sockaddr_in address = Loopback(0);
    if (::bind(listener.fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener.fd, 5) != 0)
        throw std::runtime_error("listen");
    return listener;
}

GniazdoSurowe GniazdoSurowe::Connect(std::uint16_t port)
{
    GniazdoSurowe connection(NewSocket());
    const sockaddr_in address = Loopback(port);
    if (::connect(connection.fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("connect");
    return connection;
}

std::uint16_t GniazdoSurowe::Port() const
{
    sockaddr_in address{};
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

void GniazdoSurowe::SendAtOnce() const
{
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

GniazdoSurowe GniazdoSurowe::Accept() const
{
    const int connection = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0)
        throw std::runtime_error("accept");
    return GniazdoSurowe(connection);
}

bool GniazdoSurowe::WriteAll(std::string_view bytes) const
{
    while (!bytes.empty()) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a vanished peer
        // into an error return instead of a SIGPIPE that would end the process.
        const ssize_t written = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::optional<std::string> GniazdoSurowe::NextMessage(int timeoutMs)
{
    const std::string_view terminator(protocol::kTerminator, protocol::kTerminatorLength);
    for (;;) {
        // Looks in the kept bytes before waiting, as one read can bring several messages.
        // Searching all of `pending` also finds a terminator split between two reads.
        if (const std::size_t end = pending.find(terminator); end != std::string::npos) {
            std::string message = pending.substr(0, end);
            pending.erase(0, end + terminator.size());
            // A message of nothing but zero bytes becomes an empty string, which still differs
            // from no message.
            message.erase(0, message.find_first_not_of('\0'));
            return message;
        }
        pollfd waiting{fd, POLLIN, 0};
        // The timeout applies to each wait, so a message arriving in pieces can take longer in
        // total.
        if (timeoutMs >= 0 && ::poll(&waiting, 1, timeoutMs) <= 0)
            return std::nullopt;
        char buffer[kReadSize];
        const ssize_t count = ::recv(fd, buffer, sizeof buffer, 0);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return std::nullopt;
        pending.append(buffer, static_cast<std::size_t>(count));
    }
}
