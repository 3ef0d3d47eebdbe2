#pragma once
// Where a copy keeps its game: handed in by the session's code, which chose the games' file and
// the game to take up again, so the network knows nothing of the file. The game's owner gives
// it each event as values: the host with its game master's whole state after it, a client
// what it was told.

#include "rules/StanGry.h"
#include "rules/Zdarzenie.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <string>

class Przechowalnia {
public:
    // A line for the player's log: a file set aside, a fault of the file.
    using Raport = std::function<void(const QString& line)>;
    // The unfinished game to take up again, as it stood after its last event, and when it
    // began, as the log says it.
    // A seat as the host last knew it: its key, hashed, and the address it last played from.
    struct ZnanyGracz {
        std::string keyHash;
        QString address;
    };
    struct Przerwana {
        StanGry state;
        QString began;
        std::array<ZnanyGracz, kSeatCount + 1> seats{};
        bool elsewhere = false; // another copy plays it now: it is not taken up here
    };
    enum class Kto { Serwer, Klient };

    virtual ~Przechowalnia() = default;

    // The unfinished game chosen to take up again; nothing when none was chosen, or when it cannot
    // be read.
    virtual std::optional<Przerwana> Unfinished() = 0;
    // Whether a game was chosen to take up again.
    virtual bool Resumes() const = 0;
    // Recording begins: a new game at the host (seat 1), or what a client seated at `seat` is told.
    virtual void Begin(Kto kto, int seat, Raport report) = 0;
    // The unfinished game found goes on being recorded.
    virtual void GoOn(Raport report) = 0;
    // Nothing more is recorded, until it begins again.
    virtual void Stop() = 0;
    virtual bool Recording() const = 0;

    virtual void Record(const Zdarzenie& event) = 0;
    virtual void Record(const Zdarzenie& event, const StanGry& state) = 0;
    // The host keeps what recognises a seat's player when the game is resumed.
    virtual void KeepSeat(int seat, const std::string& keyHash, const QString& address) = 0;
    // The game's number in the file; 0 when nothing is recorded.
    virtual qint64 Game() const = 0;
};
