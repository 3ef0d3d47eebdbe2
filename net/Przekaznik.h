#pragma once
// Hands an endpoint's events to its owner from the event loop, in the order they were
// posted. Cancel drops every event not yet delivered; it may be called from inside one.
// Delivering from the loop rather than from a socket's own signal keeps a modal box,
// opened while one message is handled, from holding back the connection's later ones.

#include <functional>

class Przekaznik {
public:
    Przekaznik();
    ~Przekaznik();
    Przekaznik(const Przekaznik&) = delete;
    Przekaznik& operator=(const Przekaznik&) = delete;

    void Post(std::function<void()> event);
    void Cancel();

private:
    class Receiver;
    Receiver* receiver; // deleted later when cancelled inside one of its own events
};
