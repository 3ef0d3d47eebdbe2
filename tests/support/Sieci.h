#pragma once
// Which network joins the copies of a test: loopback TCP, or in-memory pipes that cut the
// byte stream at points drawn from a seed.

#include "support/Stol.h"

#include "net/SiecRur.h"
#include "net/SiecTcp.h"

#include <memory>
#include <optional>
#include <ostream>

struct Network {
    bool pipes;
    unsigned seed; // of the pipes' cuts
};

inline std::ostream& operator<<(std::ostream& out, const Network& network)
{
    return network.pipes ? out << "pipes seed " << network.seed : out << "tcp";
}

// Makes the endpoints of one table at a time; the pipes' exchange lives in it.
class Sieci {
public:
    // For a new table: pipes get a fresh exchange, seeded anew.
    Stol::Networks For(const Network& network)
    {
        if (!network.pipes)
            return [] { return std::make_unique<SiecTcp>(); };
        centrala.emplace(network.seed);
        return [this] { return std::make_unique<SiecRur>(*centrala); };
    }

private:
    std::optional<SiecRur::Centrala> centrala;
};
