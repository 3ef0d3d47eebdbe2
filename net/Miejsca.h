#pragma once
// The host's table of the client seats 2..4: who sits in each (the seat records the game
// shares with its player), the connection with its splitter and the address it came from, the
// deadline for the newcomer's name, and the rules for giving, freeing, vacating and giving
// back a seat. While a seat waits for its lost player, the connections that knock are offered
// it (candidates, through the host's door, Drzwi) until one of them names itself and is let in;
// the silent ones are closed. What it needs of the host is its Recepcja.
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
#include <set>
#include <tuple>
#include <memory>
#include <string>
#include <string_view>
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
        // A candidate named itself at the waiting seat, not from its player's last address:
        // whether it may take it, as the host's user says.
        virtual bool Admits(int kind, int seat, const std::string& name) = 0;
        // It took the seat; `formerName` was the seat's name while it waited.
        virtual void TakenBack(int seat, const std::string& formerName) = 0;
        // A new secret seat key.
        virtual std::string NewSecret() = 0;
    };

    // `players` are the game's seat records 1..4.
    Miejsca(std::array<Gracz, 5>& players, Recepcja& host);

    // The host starts the game: the seats whose connections have not named themselves are freed.
    void CloseUnnamed();
    // A connection that never told its name leaves without a trace in the game: its seat is
    // free again and the others carry on.
    void FreeUnnamed(int seat);
    // An unnamed seat's connection closed: its seat is free for the next one (onFreed).
    void LeftUnnamed(int seat);
    std::function<void()> onFreed;
    // The seat to offer a candidate from the address: the waiting seat whose player's name came
    // from there last, else `waiting`.
    int SeatToOffer(const QString& address, int waiting) const;
    // Candidates from the address that have not named themselves.
    int CandidatesFrom(const QString& address) const;
    // A candidate named itself: it takes the seat if the host admits it and the seat still waits.
    // One that presented a seat's key takes that seat, moved there should it have been offered
    // another, without the host being asked; a key of no waiting seat gets nothing.
    void TakeBack(int kind, const std::string& name);
    // Whether the host's user is being asked about this candidate.
    bool Asks(int kind) const;

    // The connection of this kind (a seat's or a candidate's) announced that it speaks our
    // extensions; whether the seat's does.
    void Announced(int kind, std::string_view extensions);
    bool SpeaksExtensions(int seat) const { return !seats[seat].extensions.empty(); }
    // Whether the seat's connection announced this extension.
    bool Hears(int seat, char extension) const;
    // The kind of the seat's connection.
    int KindOf(int seat) const { return seats[seat].endpoint != nullptr ? seats[seat].endpoint->kind : -1; }
    // A candidate that announced our extensions presented a seat's key.
    void Present(int kind, const std::string& key);
    // A name as the host keeps it: cut to the longest a user can type, and a seat's own name
    // ("Gracz 3") when it holds nothing but blanks.
    static std::string UsableName(std::string_view sent, int seat);
    // A new secret key for the seat, which its player presents to come back.
    std::string NewKey(int seat);
    // 32 hex digits from the system's secure generator.
    static std::string RandomKey();
    // A computer player of this level the host's window starts: the key it is to carry.
    std::string ExpectComputer(int level);
    // The seat's level as a computer player: that of the computer whose key it presented before
    // its name, whose seat's key it is now; 0 for anyone else.
    int ComputerLevel(int seat);
    // A seat's connection that announced our extensions presented a key before its name.
    void PresentAt(int seat, const std::string& key);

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
        std::string extensions; // the letters of its announcement
        std::string presentedKey;
    };
    struct Zalew {
        Ogranicznik limit;
        bool logged = false;
    };

    Polaczenie Connection(int seat, std::unique_ptr<Lacze> endpoint, int nameTimeoutMs);
    void OnNameDeadline(int kind);
    // The waiting seat whose key this is, or 0.
    int SeatOfKey(const std::string& key) const;
    // The waiting seat whose player had this name, or 0.
    int SeatNamed(const std::string& name) const;
    // Whether the host's user is asked about the candidate: never twice about one seat at once,
    // never again about one it said no to, never about another waiting seat than the one whose
    // player it names.
    bool MayAsk(int kind, const std::string& name);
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
    std::map<int, int> asking;                     // the seats the host's user is being asked about, each
                                                   // with its candidate's connection
    std::set<std::tuple<int, std::string, QString>> refused; // seat, name and address the user said no to
    std::map<std::string, int> computers; // the computer players expected: key, level
    std::map<QString, int> namedFrom; // the waiting seat whose player's name last came from an address
};
