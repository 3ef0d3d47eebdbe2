#pragma once
// A port forwarding by NAT-PMP, with libnatpmp: one UDP question to the default gateway and
// its answer, repeated while it is lost, for a limited time. An answer is believed only when it
// names a public address and the mapping asked for, on a port that exists.

#include "brama/Przekierowanie.h"
#include "brama/Termin.h"

#include <natpmp.h>

#include <functional>

class PrzekierowanieNatPmp final : public Przekierowanie {
public:
    // How long the questions of one Open wait for the gateway, with their repetitions; the
    // gateway is the default one unless tests name another.
    explicit PrzekierowanieNatPmp(std::chrono::milliseconds limit = std::chrono::seconds(2),
                                  const QHostAddress& gateway = {});

    std::optional<Adres> Open(quint16 port, std::chrono::seconds lease) override;
    void Close() override;

private:
    // One question to the gateway, sent by `send`, and its answer of the kind asked for;
    // nothing when there is no gateway, it does not answer in time or it refuses.
    std::optional<natpmpresp_t> Ask(const std::function<int(natpmp_t*)>& send, int answerType,
                                    const Termin& termin) const;
    std::optional<natpmpresp_t> AwaitAnswer(natpmp_t& session, const Termin& termin) const;
    // The mapping question: a lease of 0 takes the mapping away.
    std::optional<natpmpresp_t> AskForMapping(quint16 port, quint16 publicPort, std::chrono::seconds lease,
                                              const Termin& termin) const;

    std::chrono::milliseconds limit;
    QHostAddress gateway;
    quint16 mapped = 0;       // this machine's forwarded port, while one stands
    quint16 mappedPublic = 0; // the router's port for it
};
