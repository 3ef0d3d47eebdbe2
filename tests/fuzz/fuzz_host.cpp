// The host in a running game of three, fed arbitrary bytes on its clients' connections:
// nothing may crash, and after every input the game still holds its hundred tiles, no rack
// holds more than seven, and the host's own rack is the one the game master dealt it.
//
// An input is a run of pieces: a header byte, then up to 127 bytes for one connection.
// The header's low bit picks the connection (seat 2 or seat 3), the rest is the length;
// a length of 0 stands for that connection closing. The host exchanges at its first turn
// and passes at every later one, and refuses every third move it is asked about.

#include "fuzz/GraPodFuzzerem.h"

#include "model/Litery.h"
#include "protokol/Protokol.h"
#include "net/Rozgrywka.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

namespace {

using protocol::Frame;

class HostInGame : public GraPodFuzzerem {
public:
    // Every draw takes the head of the bag, so the deal is the tile set read backwards:
    // seat 1 gets its last seven tiles, seat 2 the seven before them, seat 3 the seven
    // before those. The seeds' moves are built on this.
    HostInGame() : GraPodFuzzerem([](int asked) { return asked % 3 != 0; })
    {
        game.StartSession(Rozgrywka::kHost, QStringLiteral("Jasio"), {}, 0);
        game.OnSocketAccept();
        game.OnSocketAccept();
        game.OnSocketReceive(Rozgrywka::socket2, Frame('0', '2', "Ola"));
        game.OnSocketReceive(Rozgrywka::socket3, Frame('0', '3', "Ela"));
        game.OnStart();
        PlayOwnTurn();
        KeepSeated();
    }

    void Feed(std::string_view input)
    {
        std::size_t at = 0;
        while (at < input.size()) {
            const auto header = static_cast<std::uint8_t>(input[at++]);
            const int kind = (header & 1) == 0 ? Rozgrywka::socket2 : Rozgrywka::socket3;
            const std::size_t length = header >> 1;
            if (length == 0) {
                game.OnSocketClose(kind);
            } else {
                const std::string_view bytes = input.substr(at, length);
                at += bytes.size();
                game.OnSocketReceive(kind, bytes);
            }
            PlayOwnTurn();
        }
        CheckTiles();
    }

private:
    void PlayOwnTurn()
    {
        if (!game.local.myTurn || view.closed)
            return;
        if (game.local.exchangeAllowed)
            game.OnExchange();
        else
            game.OnResign();
    }

    void CheckTiles() const
    {
        static const std::multiset<Letter> tileSet(TileSet().begin(), TileSet().end());
        if (game.Master().AllTiles() != tileSet)
            std::abort();
        for (int seat = 1; seat <= kSeatCount; ++seat)
            if (game.Master().RackOf(seat).size() > kRackSize)
                std::abort();
        std::multiset<Letter> ownRack;
        for (int k = 1; k <= kRackSize; ++k)
            if (game.local.rack[k].HoldsTile())
                ownRack.insert(game.local.rack[k].letter);
        if (ownRack != game.Master().RackOf(1))
            std::abort();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    RunOnKeptGame<HostInGame>(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
