// The host in a running game of three, fed arbitrary bytes on its clients' connections:
// nothing may crash, and after every input the game still holds its hundred tiles, no rack
// holds more than seven, and the host's own rack is the one the game master dealt it.
//
// An input is a run of pieces: a header byte, then up to 127 bytes for one connection.
// The header's low bit picks the connection (seat 2 or seat 3), the rest is the length;
// a length of 0 stands for that connection closing. The host exchanges at its first turn
// and passes at every later one, and refuses every third move it is asked about.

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
#include <string_view>

namespace {

using protocol::Frame;

class HostInGame {
public:
    // Every draw takes the head of the bag, so the deal is the tile set read backwards:
    // seat 1 gets its last seven tiles, seat 2 the seven before them, seat 3 the seven
    // before those. The seeds' moves are built on this.
    HostInGame() : game(presentation, std::make_unique<SiecNagrywajaca>(), [] { return 0u; })
    {
        view.answer = [this](const QString&) { return view.questions.size() % 3 != 0; };
        game.StartSession(Rozgrywka::kHost, QStringLiteral("Jasio"), {}, 0);
        game.OnSocketAccept();
        game.OnSocketAccept();
        game.OnSocketReceive(Rozgrywka::socket2, Frame('0', '2', "Ola"));
        game.OnSocketReceive(Rozgrywka::socket3, Frame('0', '3', "Ela"));
        game.OnStart();
        PlayOwnTurn();
    }

    void Receive(int kind, std::string_view bytes)
    {
        game.OnSocketReceive(kind, bytes);
        PlayOwnTurn();
    }

    void Close(int kind)
    {
        game.OnSocketClose(kind);
        PlayOwnTurn();
    }

    void CheckTiles() const
    {
        static const std::multiset<Letter> tileSet(TileSet().begin(), TileSet().end());
        if (game.master.AllTiles() != tileSet)
            std::abort();
        for (int seat = 1; seat <= kSeatCount; ++seat)
            if (game.master.RackOf(seat).size() > kRackSize)
                std::abort();
        std::multiset<Letter> ownRack;
        for (int k = 1; k <= kRackSize; ++k)
            if (game.local.rack[k].HoldsTile())
                ownRack.insert(game.local.rack[k].letter);
        if (ownRack != game.master.RackOf(1))
            std::abort();
    }

private:
    void PlayOwnTurn()
    {
        if (game.local.myTurn != 1 || view.Closed())
            return;
        if (game.local.exchangeAllowed == 1)
            game.OnExchange();
        else
            game.OnResign();
    }

    WidokTestowy view;
    Prezentacja presentation{view};
    Rozgrywka game;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    HostInGame host;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t at = 0;
    while (at < input.size()) {
        const auto header = static_cast<std::uint8_t>(input[at++]);
        const int kind = (header & 1) == 0 ? Rozgrywka::socket2 : Rozgrywka::socket3;
        const std::size_t length = header >> 1;
        if (length == 0) {
            host.Close(kind);
            continue;
        }
        const std::string_view bytes = input.substr(at, length);
        at += bytes.size();
        host.Receive(kind, bytes);
    }
    host.CheckTiles();
    return 0;
}
