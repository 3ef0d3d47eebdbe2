// A client seated in seat 3 with seven tiles, fed arbitrary bytes from the host, cut into
// reads as a socket would give them: nothing may crash, and its rack stays a rack (at most
// seven tiles, each a tile letter in its own slot).

#include "fuzz/GraPodFuzzerem.h"

#include "model/Litery.h"
#include "protokol/Protokol.h"
#include "net/Rozgrywka.h"

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using protocol::Frame;

class SeatedClient : public GraPodFuzzerem {
public:
    // Seat 3, not seat 2: a client given seat 2 waits a fifth of a second before it speaks.
    SeatedClient() : GraPodFuzzerem([](int asked) { return asked % 2 != 0; })
    {
        game.StartSession(Rozgrywka::kClient, QStringLiteral("Ela"), QStringLiteral("localhost"), 1234);
        game.OnSocketConnect();
        std::string seating = protocol::SeatReply(3) + Frame('0', '1', "Jasio") + Frame('0', '2', "Ola");
        for (const char letter : std::string("KOT\x8C" "A Z", 7))
            seating += Frame('L', '0', std::string(1, letter));
        game.OnSocketReceive(Rozgrywka::socket2, seating);
        KeepSeated();
    }

    void Feed(std::string_view bytes)
    {
        // The first byte chooses the size of the reads.
        const std::size_t chunk = bytes.empty() ? 1 : static_cast<std::uint8_t>(bytes[0]) % 32 + 1;
        for (std::size_t at = 0; at < bytes.size(); at += chunk) {
            game.OnSocketReceive(Rozgrywka::socket2, bytes.substr(at, chunk));
            CheckRack();
        }
    }

private:
    void CheckRack() const
    {
        // The rack is checked after every read, so the tile letters are looked up once.
        static const std::bitset<256> tileLetters = [] {
            std::bitset<256> letters;
            for (std::size_t byte = 0; byte < letters.size(); ++byte)
                letters[byte] = IsTileLetter(static_cast<Letter>(byte));
            return letters;
        }();
        std::bitset<kRackSize + 1> takenSlots;
        for (int k = 1; k <= kRackSize; ++k) {
            const RackEntry& entry = game.local.rack[k];
            if (!entry.HoldsTile())
                continue;
            if (!tileLetters[entry.letter] || !entry.IsInRack() || entry.x < 1 || entry.x > kRackSize ||
                takenSlots[static_cast<std::size_t>(entry.x)])
                std::abort();
            takenSlots[static_cast<std::size_t>(entry.x)] = true;
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    RunOnKeptGame<SeatedClient>(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
