#pragma once
// Ports for tests: one a host may listen on, and one every connection to is refused.

#include <QTcpServer>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// A port nobody listens on now: one the system gave a listener that has closed again, for a
// host to listen on.
inline quint16 FreePort()
{
    QTcpServer probe;
    probe.listen();
    return probe.serverPort();
}

// A port every connection to is refused, for as long as this lives: bound but never listening,
// so that no test running beside this one can listen there meanwhile (as it could on a port
// that was only free a moment ago).
class OdmownyPort {
public:
    OdmownyPort() : socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_ANY);
        socklen_t size = sizeof address;
        if (::bind(socket, reinterpret_cast<const sockaddr*>(&address), size) == 0 &&
            ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size) == 0)
            port = ntohs(address.sin_port);
    }
    ~OdmownyPort() { ::close(socket); }
    OdmownyPort(const OdmownyPort&) = delete;
    OdmownyPort& operator=(const OdmownyPort&) = delete;

    // 0 when the system gave none.
    quint16 Port() const { return port; }

private:
    int socket;
    quint16 port = 0;
};
