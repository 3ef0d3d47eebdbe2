#pragma once
// Plain blocking TCP sockets on 127.0.0.1, with none of the program's code in between:
// the ping-pong that gives the floor of a round trip, its echo, and the flooding peer.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class GniazdoSurowe {
public:
    // Listens on 127.0.0.1 on a port of the system's choice.
    static GniazdoSurowe Listen();
    static GniazdoSurowe Connect(std::uint16_t port);

    GniazdoSurowe(GniazdoSurowe&& other) noexcept;
    GniazdoSurowe& operator=(GniazdoSurowe&&) = delete;
    ~GniazdoSurowe();

    std::uint16_t Port() const;
    // Small writes leave at once instead of waiting for the peer's acknowledgement.
    void SendAtOnce() const;
    int Descriptor() const { return fd; }
    GniazdoSurowe Accept() const;

    // Blocks until every byte is out; false once the peer is gone.
    bool WriteAll(std::string_view bytes) const;
    // The next message up to its terminator (not included), leading zero bytes dropped;
    // nothing when the peer has closed or `timeoutMs` (-1: none) has passed first.
    std::optional<std::string> NextMessage(int timeoutMs = -1);

private:
    explicit GniazdoSurowe(int fd);

    int fd;
    std::string pending;
};
