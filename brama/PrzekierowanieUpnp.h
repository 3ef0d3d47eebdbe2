#pragma once
// A port forwarding by UPnP IGD, with miniupnpc: the router is found by a multicast search on
// the home network, then asked over HTTP.

#include "brama/Przekierowanie.h"

#include <miniupnpc/miniupnpc.h>

#include <array>

class PrzekierowanieUpnp final : public Przekierowanie {
public:
    // How long the search waits for a router to answer.
    explicit PrzekierowanieUpnp(std::chrono::milliseconds search = std::chrono::seconds(2));
    ~PrzekierowanieUpnp() override;
    PrzekierowanieUpnp(const PrzekierowanieUpnp&) = delete;
    PrzekierowanieUpnp& operator=(const PrzekierowanieUpnp&) = delete;

    std::optional<Adres> Open(quint16 port, std::chrono::seconds lease) override;
    void Close() override;

private:
    // Searches for a connected gateway once; a failed renewal searches again.
    bool FindRouter();
    void ForgetRouter();
    QString PublicAddress() const;

    std::chrono::milliseconds search;
    bool found = false;
    UPNPUrls urls{};
    IGDdatas data{};
    std::array<char, 64> ownAddress{}; // this machine's address on the router's network
    quint16 mapped = 0;                // the forwarded port, while one stands
};
