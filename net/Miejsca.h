#pragma once
// The host's table of the client seats 2..4: who sits in each (the seat records the game
// shares with its player), the connection with its splitter and the address it came from, the
// deadline for the newcomer's name, and the rules for giving, freeing, vacating and giving
// back a seat. A connection that knocks before the game takes a free seat, or the seat of one
// that has not named itself in time, or is refused. While a seat waits for its lost player,
// every connection that knocks is offered it (a candidate) until one of them names itself and
// is let in; the silent ones are closed. What it needs of the host is its Recepcja.
// The chat a seat may send is counted by its address, for the whole game, so coming back does
// not start it afresh.

#include "model/Gracz.h"
#include "net/DzielnikRamek.h"
#include "net/Lacze.h"
#include "net/Ogranicznik.h"
#include "net/Uczestnik.h"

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

    // What the seat table needs of the host.
    class Recepcja {
    public:
        virtual ~Recepcja() = default;
        // The connection that knocked, as an endpoint of this kind; null when it went meanwhile.
        virtual std::unique_ptr<Lacze> Accept(int kind) = 0;
        // Newcomers take free seats before the game and are offered waiting ones during it.
        virtual bool GameStarted() const = 0;
        virtual bool Closing() const = 0;
        // How long a newcomer in the lobby has to name itself.
        virtual int NameTimeoutMs() const = 0;
        virtual void Log(const QString& line) = 0;
        // Whether any client is connected now.
        virtual void Connected(bool any) = 0;
        // What a newcomer could be given may have changed.
        virtual void OfferChanged() = 0;
        // A candidate named itself at the waiting seat: whether it may take it (the host's user
        // may be asked meanwhile).
        virtual bool Admits(int kind, int seat, const std::string& name) = 0;
        // It took the seat; `formerName` was the seat's name while it waited.
        virtual void TakenBack(int seat, const std::string& formerName) = 0;
    };

    // `players` are the game's seat records 1..4.
    Miejsca(std::array<Gracz, 5>& players, Recepcja& host);

    // A connection knocks: it is seated, offered a waiting seat or refused, after those that
    // knocked before it.
    void Knock();
    // Goes on with the connections that knock, as long as none must wait for an unnamed seat.
    void SeatKnocking();
    // The host starts the game: the seats whose connections have not named themselves are freed.
    void CloseUnnamed();
    // An unnamed seat's connection closed: its seat is free for the next one.
    void LeftUnnamed(int seat);
    // A candidate named itself: it takes the seat if the host admits it and the seat still waits.
    // One that presented a seat's key takes that seat, moved there should it have been offered
    // another, without the host being asked; a key of no waiting seat gets nothing.
    void TakeBack(int kind, const std::string& name);

    // The connection of this kind (a seat's or a candidate's) announced that it speaks our
    // extensions; whether the seat's does.
    void Announced(int kind);
    bool SpeaksExtensions(int seat) const;
    // The kind of the seat's connection.
    int KindOf(int seat) const { return seats[seat].endpoint != nullptr ? seats[seat].endpoint->kind : -1; }
    // A candidate that announced our extensions presented a seat's key.
    void Present(int kind, const std::string& key);
    // A new secret key for the seat, which its player presents to come back.
    std::string NewKey(int seat);
    static std::string RandomKey();
    // The seat's player keeps the key it presented (a computer player's, from the host).
    void KeepKey(int seat, const std::string& key) { keys[seat] = key; }
    // A seat's connection that announced our extensions presented a key before its name.
    void PresentAt(int seat, const std::string& key);
    std::string PresentedAt(int seat) const { return seats[seat].presentedKey; }

    // The lowest client seat nobody sits in, or 0.
    int FreeSeat() const;
    // A seat that waits for its lost player, or 0: the lowest not offered to anyone yet, else the
    // lowest.
    int WaitingSeat() const;
    // What a newcomer could be given: a free seat while the lobby is open, a waiting one while
    // the game is played.
    SeatOffer Prospect(bool lobby, bool playing) const;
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
        bool speaksExtensions = false;
        std::string presentedKey;
    };
    struct Zalew {
        Ogranicznik limit;
        bool logged = false;
    };

    Polaczenie Connection(int seat, std::unique_ptr<Lacze> endpoint, int nameTimeoutMs);
    // Handles one knocking connection; false when it must wait for an unnamed seat to time out.
    bool SeatOne();
    void SeatInLobby(std::unique_ptr<Lacze> endpoint, int seat);
    void OfferWaitingSeat(int seat);
    // Sends the refusal and closes the connection once it is out.
    void Refuse(std::unique_ptr<Lacze> endpoint, const std::string& reply);
    // A connection that never told its name leaves without a trace in the game: its seat is
    // free again and the others carry on.
    void FreeUnnamed(int seat);
    void OnNameDeadline(int kind);
    // The waiting seat whose key this is, or 0.
    int SeatOfKey(const std::string& key) const;
    // Whether the candidate may take the seat it is offered, or the seat of the key it presented.
    bool Admits(int kind, const std::string& name);
    Polaczenie* Find(int kind);
    const Polaczenie* Find(int kind) const;

    std::array<Gracz, 5>& players;
    Recepcja& host;
    std::array<Polaczenie, kLast + 1> seats; // 2..4
    std::map<int, Polaczenie> candidates;    // by kind
    std::map<std::pair<QString, int>, Zalew> chat; // by address and seat
    std::array<std::string, kLast + 1> keys;       // each seat's key, once given
    std::unique_ptr<Lacze> spare; // a refused connection, until its refusal has gone out
    int knocking = 0;             // connections announced and not yet taken
    QTimer knockAgain;            // when an unnamed seat may be given to one that knocks
    int nextCandidateKind; // each candidate's endpoint is of a kind of its own
};
