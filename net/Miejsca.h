#pragma once
// The host's table of the client seats 2..4: who sits in each (the seat records the game
// shares with its player), the connection with its splitter and the address it came from, the
// deadline for the newcomer's name, and the rules for giving, freeing, vacating and giving
// back a seat. While a seat waits for its lost player, every connection that knocks is offered
// it (a candidate) until one of them names itself and is let in; the silent ones are closed.
// The chat a seat may send is counted by its address, for the whole game, so coming back does
// not start it afresh.

#include "model/Gracz.h"
#include "net/DzielnikRamek.h"
#include "net/Lacze.h"
#include "net/Ogranicznik.h"

#include <QString>
#include <QTimer>

#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Miejsca {
public:
    static constexpr int kFirst = 2;
    static constexpr int kLast = 4;
    // How many connections that have not named themselves one address may hold at once.
    static constexpr int kUnnamedPerAddress = 2;

    // `players` are the game's seat records 1..4; `onNameDeadline` is called with the kind of
    // the connection that did not name itself in time.
    Miejsca(std::array<Gracz, 5>& players, std::function<void(int kind)> onNameDeadline);

    // The lowest client seat nobody sits in, or 0.
    int FreeSeat() const;
    // A seat that waits for its lost player, or 0: the lowest not offered to anyone yet, else the
    // lowest.
    int WaitingSeat() const;
    // Seats taken, the host's own included.
    int InGame() const;
    // Connections from the address that have not named themselves, seated or candidates.
    int UnnamedFrom(const QString& address) const;
    // The seat whose connection has not named itself for the longest, if for at least `age`; or 0.
    int OldestUnnamed(std::chrono::milliseconds age) const;

    // A new connection takes a free seat before the game; it has `nameTimeoutMs` to name itself.
    void Give(int seat, std::unique_ptr<Lacze> endpoint, int nameTimeoutMs);
    // A new connection is offered a waiting seat during the game.
    void Offer(int seat, std::unique_ptr<Lacze> endpoint, int nameTimeoutMs);
    // The seat's player is known by its name.
    void Name(int seat, const std::string& name);
    // A seat whose player left before the game, or that never named itself, is free again.
    void Free(int seat);
    // The seat's player was lost during the game: the seat waits for it.
    void Vacate(int seat);
    // A candidate takes the seat it was offered, under the name it gave; the other candidates
    // for that seat are closed. Returns the seat.
    int GiveBack(int kind, const std::string& name);

    std::size_t Candidates() const { return candidates.size(); }
    // The seat of the connection of this kind, or 0 (a candidate's, a refused one's).
    int SeatOf(int kind) const;
    // The seat offered to the candidate of this kind, or 0 when it is no candidate.
    int OfferedTo(int kind) const;
    // Where the seat's connection came from; a waiting seat keeps its lost connection's.
    QString AddressOf(int seat) const;
    QString CandidateAddress(int kind) const;
    // The candidate named itself: no deadline runs for it any more.
    void StopDeadline(int kind);
    // A candidate is closed and forgotten.
    void SendAway(int kind);

    // Whether a chat line of the seat may be relayed now, at `rate` from its address to that
    // seat for the whole game; false also tells, once per flood, that the seat floods (`floods`).
    bool TakesChat(int seat, ChatRate rate, bool& floods);

    void Send(int seat, std::string_view bytes);
    void SendToCandidate(int kind, std::string_view bytes);
    void Close(int seat);
    // The messages in a chunk received on a seat's or a candidate's connection.
    std::vector<std::string> Split(int kind, std::string_view bytes);

    // The fuzzers keep the state of a seated game (tests/fuzz/MigawkaGry).
    friend class MigawkaGry;

private:
    struct Polaczenie {
        std::unique_ptr<Lacze> endpoint;
        DzielnikRamek splitter;
        QString address;
        std::chrono::steady_clock::time_point since{};
        std::unique_ptr<QTimer> nameDeadline;
        int seat = 0;
    };
    struct Zalew {
        Ogranicznik limit;
        bool logged = false;
    };

    Polaczenie Connection(int seat, std::unique_ptr<Lacze> endpoint, int nameTimeoutMs);
    Polaczenie* Find(int kind);
    const Polaczenie* Find(int kind) const;

    std::array<Gracz, 5>& players;
    std::function<void(int kind)> onNameDeadline;
    std::array<Polaczenie, kLast + 1> seats; // 2..4
    std::map<int, Polaczenie> candidates;    // by kind
    std::map<std::pair<QString, int>, Zalew> chat; // by address and seat
};
