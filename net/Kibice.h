#pragma once
// The host's table of spectators: the connections that watch the game under a name, and the
// refused ones held open for a moment (kHoldMs) in case a spectator's "I" follows its refusal. Each
// has its splitter; a held one that says nothing in time is closed. The chat a spectator may send
// is counted by its address for the whole session, as a seat's is, so coming back does not start
// it afresh. Their
// endpoints carry kinds of their own (negative), so no seat's or candidate's events reach them.

#include "net/DzielnikRamek.h"
#include "net/Lacze.h"
#include "net/LimitCzatu.h"
#include "net/Ogranicznik.h"

#include <QTimer>

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Kibice {
public:
    // The most that may watch one game at once.
    static constexpr std::size_t kMost = 8;
    // How long a refused connection is held for its "I", and how many at once.
    static constexpr int kHoldMs = 1500;
    static constexpr std::size_t kMostHeld = 16;
    // The kind of no connection of the table's.
    static constexpr int kNone = std::numeric_limits<int>::min();

    // Whether the kind is one of this table's, held or watching.
    static bool IsSpectatorKind(int kind) { return kind < 0; }

    // A connection refused a seat waits for its "I".
    void Hold(std::unique_ptr<Lacze> endpoint);
    // Out of the held ones, for a seat's or a candidate's connection that declared itself.
    std::unique_ptr<Lacze> TakeHeld(int kind);
    // The connection watches from now on under the name; its kind is the one returned.
    int Watch(std::unique_ptr<Lacze> endpoint, const std::string& name, ChatRate rate);

    bool Knows(int kind) const { return connections.contains(kind); }
    bool Watches(int kind) const;
    std::size_t Watching() const;
    std::size_t Held() const { return connections.size() - Watching(); }
    const std::string& NameOf(int kind) const { return connections.at(kind).name; }
    // The kinds of those watching, in the order they came.
    std::vector<int> Kinds() const;

    std::vector<std::string> Split(int kind, std::string_view bytes);
    void Send(int kind, std::string_view bytes);
    void SendToAll(std::string_view bytes, int except = 0);
    // Whether the spectator's chat line may pass now; false also tells, once per flood, that it floods.
    bool TakesChat(int kind, bool& floods);
    // The connection closed by its peer, or closed by us: forgotten.
    void Forget(int kind);
    void Close(int kind);
    // Every connection closed once `farewell` (framed, or empty) has gone out.
    void CloseAll(std::string_view farewell);

private:
    struct Polaczenie {
        std::unique_ptr<Lacze> endpoint;
        DzielnikRamek splitter;
        std::unique_ptr<QTimer> deadline; // a held one's
        std::string name;                 // empty while held
    };

    int NextKind() { return --lastKind; }

    std::map<int, Polaczenie> connections;
    std::map<QString, LimitCzatu> chat; // by address
    int lastKind = -1;
};
