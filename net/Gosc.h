#pragma once
// A client's role: the connection to the host, the seat the host gives it or its refusal, the
// names of the other seats as the host tells them, and, when the host is lost during the game,
// a new try to connect to it every few seconds for some minutes, until it gives the seat back.

#include "net/DzielnikRamek.h"
#include "net/Lacze.h"
#include "net/Rola.h"

#include <QString>
#include <QTimer>

#include <chrono>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Rozgrywka;

class Gosc final : public Rola {
public:
    explicit Gosc(Rozgrywka& game);

    void Begin(const QString& address, quint16 port, const Zasady& rules) override;
    void Propose(const ProposedMove& move) override;
    void Vote(bool accepted) override;
    void Exchange(const std::vector<Letter>& letters) override;
    void Pass() override;
    void RackEmpty() override;
    void SendChat(const std::string& text) override;
    void Disconnect() override;
    void ShowLastMove() override;
    bool HasConnection() const override { return connected; }
    void StopReconnecting() override;
    // The game as the client was told of it, its own rack only, in the games' file it opened
    // once seated (a file of many games takes a while to check: not at the deal).
    void RecordTold(const Zdarzenie& event) override;

    // How often and for how long a client tries to reach a lost host again.
    std::chrono::milliseconds retryEvery{2000};
    std::chrono::milliseconds retryFor{5 * 60 * 1000};

    void OnSocketAccept() override {}
    void OnSocketConnect() override;
    void OnSocketConnectFailed(const QString& reason) override;
    void OnSocketReceive(int kind, std::string_view bytes) override;
    void OnSocketClose(int kind) override;

    // The fuzzers keep the state of a seated game (tests/fuzz/MigawkaGry).
    friend class MigawkaGry;

private:
    void HandleMessage(std::string_view message);
    void HandleFromHost(char code, char digit, std::string_view payload);
    // The game master's messages, decoded into what the player is told.
    void HandleFromMaster(char code, char digit, std::string_view payload);
    // A message to the game master from our seat, once the host has given us one.
    void SendToHost(char code, std::string_view payload);
    void TakeSeat(int seat);
    // The seat's name to the host with our announcement, then whatever the player said while it
    // waited.
    void SendName();
    void MoveToKeysSeat(int seat);
    void OpenJournal();
    // The host's refusal of a seat, with its line for the log.
    void RefuseSeat(const QString& line);
    void HandleName(int seat, std::string_view name);
    void HandleChat(char digit, std::string_view text);
    void HandleRules(std::string_view payload);
    void Connect();
    // The host was lost during the game: try to connect to it again until it gives the seat back.
    void StartReconnecting();
    // A try failed: another one later, or the end when the time is up.
    void RetryLater();
    int SecondsLeft() const;

    Rozgrywka& game;
    std::unique_ptr<Lacze> endpoint;
    DzielnikRamek splitter;
    bool connected = false; // the connection to the host stands
    QString serverAddress;  // where to connect, again after a lost connection
    quint16 serverPort = 0;
    bool reconnecting = false;
    bool seatUntold = false; // offered a seat by the host, which has not yet let us in
    bool hostStops = false; // the host said it stops the game: no try to come back
    QTimer noSeat;          // a try that gets no seat in time is given up
    QTimer namePause;       // seat 2 waits a moment before it names itself
    bool hostSpeaksKeys = false; // the host answered our announcement naming the seat key
    std::string seatKey;         // our seat's key, as the host gave it
    bool keyPresented = false;   // this connection presented it, and its seat is not settled yet
    std::vector<std::string> heldForName;
    std::chrono::steady_clock::time_point retryUntil{};
    QTimer retry;
};
