#pragma once
// One copy of the program's game, without its window: the seats, the local player's model,
// the game master, the connections, and the dispatcher of every message. It tells its player
// (the window, or a computer player) what happens through Uczestnik, and reaches its peers
// only through the endpoints a Siec gives it.
//
// Re-entrance: a question to the player may run a nested event loop that delivers socket
// events, so a handler can be entered again before an earlier one returns. Each chunk's
// messages are taken out of the connection's splitter before any of them is handled, and once
// the copy is closing (its last box is open, or it has been asked to close), every later event
// and message is ignored.

#include "model/Gracz.h"
#include "model/KlientGry.h"
#include "model/ZbiorLiter.h"
#include "net/DzielnikRamek.h"
#include "net/Lacze.h"
#include "net/Ogranicznik.h"
#include "net/Siec.h"
#include "net/SocketOwner.h"
#include "net/Uczestnik.h"
#include "rules/MasterOwner.h"
#include "rules/Mistrz.h"
#include "rules/Przebieg.h"

#include <QString>
#include <QTimer>

#include <array>
#include <memory>
#include <string>
#include <string_view>

class Rozgrywka final : public MasterOwner, public SocketOwner {
public:
    // The endpoints by kind. On the host kind k of 1..3 is the connection of seat k + 1;
    // on a client socket2 is the connection to the host. Kind 0 is the Siec's listener.
    enum Kind { listenSocket = 0, socket2 = 1, socket3 = 2, socket4 = 3, spareSocket = 4 };
    enum Role { kHost = 0, kClient = 1 };
    // Where this copy's game stands: a client on its way to a seat; seated (the host from the
    // start) while players gather; the game running; the final scores shown.
    enum class Stage { Connecting, Seated, Playing, Over };

    // `random` is the game master's source for its bag.
    Rozgrywka(Uczestnik& participant, std::unique_ptr<Siec> network,
              ZbiorLiter::RandomSource random = ZbiorLiter::SeededRand);
    ~Rozgrywka() override;
    Rozgrywka(const Rozgrywka&) = delete;
    Rozgrywka& operator=(const Rozgrywka&) = delete;

    // After the connection dialog's OK: the host listens on the port (any address) and keeps
    // score by `rules`, a client connects to the server address (dotted or a host name) and
    // learns the rules from its host. The name is typed text.
    void StartSession(int role, const QString& playerName, const QString& serverAddress, quint16 port,
                      Zasady rules = {});

    // How long the host waits for a new connection's name before it frees the seat.
    int nameTimeoutMs = 10000;
    // How much chat the host relays from one client seat; set before the seat is taken.
    ChatRate chatRate;

    // The window's commands, each run when its button is pressed.
    void OnStart();
    void OnExchange();
    void OnResign();
    // "&Połóż" once its checks have passed and the blank letters are known: the turn buttons
    // go off and the pending tiles go to the game master, with one capital per blank among
    // them, in entry order.
    void AcceptPlacement(std::string_view blankLetters);
    // The typed chat line; the window empties its field afterwards.
    void OnSendChat(const QString& line);
    // "&Rozłącz" answered with Yes.
    void Disconnect();
    // Every pending tile back to the lowest free rack slots, in entry order.
    void ReturnPendingTiles();

    // The one way messages reach a seat: seat 1 and, on the host, seat 0 are handled at
    // once; any other seat's message is framed and sent on its connection, if it is taken.
    void DeliverMessage(int seat, char digit, char code, std::string_view payload) override;
    // One connection's received bytes, cut into messages by its splitter.
    void SplitMessages(std::string_view bytes, int kind);
    // One message (code, seat digit, payload) that arrived on the connection of `seat`
    // (on a client 0, the host).
    void HandleMessage(std::string_view message, int seat);
    // The host's direct paths to its own player and to its own game master.
    void HandleOwnPlayerMessage(char digit, char code, std::string_view payload);
    void HandleOwnMasterMessage(char digit, char code, std::string_view payload);

    // Events of the endpoints.
    void OnSocketAccept() override;
    void OnSocketConnect() override;
    void OnSocketConnectFailed(const QString& reason) override;
    void OnSocketReceive(int kind, std::string_view bytes) override;
    void OnSocketClose(int kind) override;

    // What the game master does to the host's own side.
    Gracz& Player(int seat) override;
    void EndOwnTurn() override;
    void ShowFinalScores() override;
    void SetGameOver() override;
    void ShowLastMoveTile(int x, int y, Letter letter) override;
    void ClearOwnFirstMove() override;
    void TurnGoesTo(int seat) override;
    void SeatPassed(int seat) override;
    void SeatExchanged(int seat) override;

    bool IsHost() const { return role == kHost; }
    // A client has its seat and may speak to the game master; the host has its seat from the start.
    bool IsSeated() const { return stage != Stage::Connecting; }
    bool GameStarted() const { return stage == Stage::Playing || stage == Stage::Over; }
    bool GameOver() const { return stage == Stage::Over; }
    // The copy's last box is open or it has been asked to close: every later event is ignored.
    bool IsClosing() const { return closing; }
    // Whether leaving now would end a game for others: a client connected to its host, or a
    // host with a client seated, until the game has ended.
    bool HasConnection() const;
    // The rules the game keeps score by: the host's choice, or what the host told this client.
    const Zasady& Rules() const { return rules; }

    // The seats 1..4 (index 0 unused), the local player's seat and model, and the copy's stage.
    // The window reads them and moves the tiles of `local.rack` with the mouse.
    std::array<Gracz, 5> players;
    int mySeat = 1;
    KlientGry local;
    int role = kHost;
    Stage stage = Stage::Connecting;
    // The network first: the endpoints below must go before it.
    std::unique_ptr<Siec> network;
    Mistrz master; // only the host's runs the game

    // The fuzzers keep the state of a seated game and put it back after every input: a field
    // added to this class belongs in their copy too (tests/fuzz/MigawkaGry).
    friend class MigawkaGry;

private:
    char OwnDigit() const;
    QString NameOf(int seat) const;

    void HandleAtHost(char code, int seat, std::string_view payload);
    void HandleAtClient(char code, char digit, std::string_view payload);
    void HandlePlayerMessage(char digit, char code, std::string_view payload);
    void SendMoveProposal(std::string_view blankLetters);

    void TakeSeat(int seat);
    // The host's refusal of a seat, with its line for the log.
    void RefuseSeat(const QString& line);
    void HandleNameAtHost(int seat, std::string_view name);
    void HandleNameAtClient(int seat, std::string_view name);
    void HandleChat(char digit, std::string_view text);
    void HandleDeal(std::string_view payload);
    void HandleBagEmpty();
    void HandleYourTurn();
    void HandleVoteRequest(int proposer, std::string_view words);
    void HandleMoveRefused();
    void HandleMoveAccepted();
    void HandleCommittedTile(std::string_view payload);
    void HandleScore(int seat, std::string_view payload);
    void HandleRules(std::string_view payload);
    // The host tells a seated client the rules, unless they are the program's.
    void TellRules(int seat);

    void Refuse(const std::string& reply);
    // A connection that never told its name leaves without a trace in the game: its seat is
    // free again and the others carry on.
    void FreeUnnamedSeat(int seat);
    // A seat whose player was lost during the game waits for it, or for another, to come back.
    int WaitingSeat() const;
    void VacateSeat(int seat);
    void TakeSeatBack(int seat, const std::string& name);
    void RestoreSeat(int seat, bool renamed);
    // A client that lost its host during the game connects to it again, once.
    void Reconnect();
    void OnNameDeadline(int seat);
    void CloseUnnamedSeats();
    bool TakesChatFrom(int seat);
    int FreeSeat() const;
    int SeatsInGame() const;
    void Attach(int kind, std::unique_ptr<Lacze> endpoint);
    void CloseEndpoint(int kind);
    TurnStart NextTurn() const;
    // The committed tile, on the local board and in what the player knows of the game.
    void CommitTile(int x, int y, Letter letter);
    void TellUnseen();
    void Fail(const QString& reason);
    void ShowNames(int firstSeat);
    // Every later event is ignored from now on, and the player is told this copy is finished.
    void Finish();
    // Tells the host's player whether a newcomer could take a seat, when that has changed.
    void TellSeatOffer();

    Uczestnik& participant;
    std::string playerName; // as typed, in Windows-1250
    Zasady rules;
    std::array<std::unique_ptr<Lacze>, 5> endpoints;
    std::array<DzielnikRamek, 5> splitters;
    std::array<QTimer, 5> nameDeadlines; // by seat, on the host
    std::array<Ogranicznik, 5> chatLimits; // by seat, on the host
    std::array<bool, 5> floodLogged{};
    bool voteQuestionOpen = false;
    bool moveUnderVote = false; // our move went to the vote and its answer has not come
    Przebieg course; // what this player has been told of the game
    UnseenTiles unseenTold; // told only when it changes
    bool connected = false; // a client's connection to its host stands
    QString serverAddress;  // where a client connects, again after a lost connection
    quint16 serverPort = 0;
    bool reconnecting = false;
    std::array<bool, 5> returning{}; // on the host: a connection came to the waiting seat
    SeatOffer seatOffer = SeatOffer::None; // as last told
    bool closing = false;
};
