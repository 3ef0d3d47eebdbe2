#pragma once
// The host's table of the client seats 2..4: who sits in each (the seat records the game
// shares with its player), the connection and its splitter, the deadline for the newcomer's
// name, the chat it may still send, and the rules for giving, freeing, vacating and giving
// back a seat.

#include "model/Gracz.h"
#include "net/DzielnikRamek.h"
#include "net/Lacze.h"
#include "net/Ogranicznik.h"

#include <QString>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>

class Miejsca {
public:
    static constexpr int kFirst = 2;
    static constexpr int kLast = 4;

    // `players` are the game's seat records 1..4; `onNameDeadline` is called with the seat
    // whose newcomer did not name itself in time.
    Miejsca(std::array<Gracz, 5>& players, std::function<void(int seat)> onNameDeadline);

    // The lowest client seat nobody sits in, or 0.
    int FreeSeat() const;
    // A seat that waits for its lost player with no newcomer in it yet, or 0.
    int WaitingSeat() const;
    // Seats taken, the host's own included.
    int InGame() const;

    // A new connection sits down: before the game in a free seat, which it takes; during the
    // game in a waiting seat, which keeps its state until the newcomer's name is known. The
    // newcomer has `nameTimeoutMs` to tell its name and may chat at `rate`.
    void Give(int seat, std::unique_ptr<Lacze> endpoint, bool gameStarted, int nameTimeoutMs, ChatRate rate);
    // The newcomer told a name: no deadline runs for it any more.
    void StopDeadline(int seat) { seats[seat].nameDeadline.stop(); }
    // The seat's player is known by its name.
    void Name(int seat, const std::string& name);
    // A seat whose connection never named itself is free again.
    void Free(int seat);
    // The seat's player was lost during the game: the seat waits for it.
    void Vacate(int seat);
    // A newcomer to a waiting seat takes it, under the name it gave.
    void GiveBack(int seat, const std::string& name);
    // A newcomer to a waiting seat is sent away, or left: the seat waits on.
    void SendAway(int seat);

    bool IsReturning(int seat) const { return seats[seat].returning; }
    // Whether a chat line of the seat may be relayed now; false also tells, once per flood,
    // that the seat floods (`floods`).
    bool TakesChat(int seat, bool& floods);

    void Send(int seat, std::string_view bytes);
    void Close(int seat);
    // The messages in a chunk received on the seat's connection.
    std::vector<std::string> Split(int seat, std::string_view bytes);

    // The fuzzers keep the state of a seated game (tests/fuzz/MigawkaGry).
    friend class MigawkaGry;

private:
    struct Miejsce {
        std::unique_ptr<Lacze> endpoint;
        DzielnikRamek splitter;
        QTimer nameDeadline;
        Ogranicznik chatLimit;
        bool floodLogged = false;
        bool returning = false; // a connection came to the waiting seat
    };

    std::array<Gracz, 5>& players;
    std::array<Miejsce, kLast + 1> seats; // 2..4
};
