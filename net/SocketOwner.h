#pragma once
// What an endpoint reports to the program that owns it. Every event arrives from the
// event loop on the UI thread, never from inside a call into the endpoint, and in the
// order it happened on its connection (the bytes first, the peer's close last).

#include <QString>

#include <string_view>

class SocketOwner {
public:
    virtual ~SocketOwner() = default;

    // A connection waits at the listener; take it with Siec::Accept.
    virtual void OnSocketAccept() = 0;
    // The connection to the host stands.
    virtual void OnSocketConnect() = 0;
    // The connection to the host could not be made; the reason is in the user's words.
    virtual void OnSocketConnectFailed(const QString& reason) = 0;
    virtual void OnSocketReceive(int kind, std::string_view bytes) = 0;
    // The peer closed the connection (our own close is never reported).
    virtual void OnSocketClose(int kind) = 0;
};
