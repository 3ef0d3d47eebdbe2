// A client seated in seat 3 with seven tiles, fed arbitrary bytes from the host, cut into
// reads as a socket would give them: nothing may crash, and its rack stays a rack (at most
// seven tiles, each a tile letter in its own slot).

#include "support/SiecNagrywajaca.h"
#include "support/WidokTestowy.h"
#include "widok/Prezentacja.h"

#include "model/Litery.h"
#include "protokol/Protokol.h"
#include "net/Rozgrywka.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace {

using protocol::Frame;

class SeatedClient {
public:
    // Seat 3, not seat 2: a client given seat 2 waits a fifth of a second before it speaks.
    SeatedClient() : game(presentation, std::make_unique<SiecNagrywajaca>())
    {
        view.answer = [this](const QString&) { return view.questions.size() % 2 != 0; };
        game.StartSession(Rozgrywka::kClient, QStringLiteral("Ela"), QStringLiteral("localhost"), 1234);
        game.OnSocketConnect();
        std::string seating = protocol::SeatReply(3) + Frame('0', '1', "Jasio") + Frame('0', '2', "Ola");
        for (const char letter : std::string("KOT\x8C" "A Z", 7))
            seating += Frame('L', '0', std::string(1, letter));
        game.OnSocketReceive(Rozgrywka::socket2, seating);
    }

    void Receive(std::string_view bytes)
    {
        game.OnSocketReceive(Rozgrywka::socket2, bytes);
        CheckRack();
    }

private:
    void CheckRack() const
    {
        std::set<int> takenSlots;
        for (int k = 1; k <= kRackSize; ++k) {
            const RackEntry& entry = game.local.rack[k];
            if (!entry.HoldsTile())
                continue;
            if (!IsTileLetter(entry.letter) || !entry.IsInRack() || entry.x > kRackSize || !takenSlots.insert(entry.x).second)
                std::abort();
        }
    }

    WidokTestowy view;
    Prezentacja presentation{view};
    Rozgrywka game;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SeatedClient client;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The first byte chooses the size of the reads.
    const std::size_t chunk = size ? (data[0] % 32) + 1 : 1;
    for (std::size_t at = 0; at < bytes.size(); at += chunk)
        client.Receive(bytes.substr(at, chunk));
    return 0;
}
