#pragma once
// The state of a seated game object, taken once so that a fuzzer can put the game back after
// every input: building a seated game again costs far more than most inputs. It holds every
// field of the game and of its role but its player, its network, its endpoints, its timers and
// what was set before the session began (the server's address and the limits), which stay as
// they are.

#include "net/Gospodarz.h"
#include "net/Gosc.h"
#include "net/Rozgrywka.h"

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

class MigawkaGry {
public:
    explicit MigawkaGry(const Rozgrywka& game);

    void Restore(Rozgrywka& game) const;

private:
    // What the host keeps of each client seat.
    struct Miejsce {
        DzielnikRamek splitter;
        QString address;
        std::chrono::steady_clock::time_point since;
        std::string extensions;
        std::string presentedKey;
    };
    struct Host {
        Mistrz master;
        std::array<Miejsce, Miejsca::kLast + 1> seats;
        decltype(Miejsca::chat) chat;
        decltype(Miejsca::keys) keys;
        decltype(Miejsca::computers) computers;
        decltype(Miejsca::refused) refused;
        decltype(Miejsca::namedFrom) namedFrom;
        int knocking;
        int nextCandidateKind;
        bool hintForOwnTurn;
    };
    struct Client {
        DzielnikRamek splitter;
        bool connected;
        bool reconnecting;
        std::vector<std::string> heldForName;
        bool hostSpeaksKeys;
        std::string seatKey;
        bool keyPresented;
        bool seatUntold;
    };

    static Host TakeHost(const Gospodarz& host);
    static Client TakeClient(const Gosc& client);

    std::array<Gracz, 5> players;
    int mySeat;
    KlientGry local;
    int role;
    Rozgrywka::Stage stage;
    std::string playerName;
    Zasady rules;
    bool voteQuestionOpen;
    bool moveUnderVote;
    Przebieg course;
    UnseenTiles unseenTold;
    SeatOffer seatOffer;
    int seatToMove;
    VoteRefusal refusal;
    std::vector<Letter> rackBeforeMove;
    bool closing;
    std::optional<Host> host;
    std::optional<Client> client;
};
