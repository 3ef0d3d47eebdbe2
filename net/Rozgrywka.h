#pragma once
// One copy of the program's game, without its window: the seats as this copy knows them, the
// local player's model and its side of every message (deal, turn, vote question, refusal,
// acceptance, committed tiles, scores, names, chat), and the role the copy took when its
// session started: the host (Gospodarz: listening, seating, the game master) or a client
// (Gosc: the connection to the host). It tells its player (the window, or a computer player)
// what happens through Uczestnik, and reaches its peers only through the endpoints a Siec
// gives it.
//
// Re-entrance: a question to the player may run a nested event loop that delivers socket
// events, so a handler can be entered again before an earlier one returns. Each chunk's
// messages are taken out of the connection's splitter before any of them is handled, and once
// the copy is closing (its last box is open, or it has been asked to close), every later event
// and message is ignored.

#include "model/Gracz.h"
#include "model/KlientGry.h"
#include "model/ZbiorLiter.h"
#include "net/Przechowalnia.h"
#include "net/Ogranicznik.h"
#include "net/Rola.h"
#include "net/Siec.h"
#include "net/SocketOwner.h"
#include "net/Uczestnik.h"
#include "rules/Mistrz.h"
#include "rules/Przebieg.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class Gospodarz;
class Gosc;

// The environment variable in which the host's window hands a computer player its key.
inline constexpr char kComputerKeyVariable[] = "PLYTKON_KLUCZ";

class Rozgrywka final : public SocketOwner {
public:
    // The endpoints by kind. On the host kind k of 1..3 is the connection of seat k + 1;
    // on a client socket2 is the connection to the host. Kind 0 is the Siec's listener.
    enum Kind { listenSocket = 0, socket2 = 1, socket3 = 2, socket4 = 3, spareSocket = 4 };
    enum Role { kHost = 0, kClient = 1 };
    // Where this copy's game stands: a client on its way to a seat; seated (the host from the
    // start) while players gather; the game running; the final scores shown.
    enum class Stage { Connecting, Seated, Playing, Over };

    // `random` is the game master's source for its bag, should this copy host.
    Rozgrywka(Uczestnik& participant, std::unique_ptr<Siec> network,
              ZbiorLiter::RandomSource random = {});
    ~Rozgrywka() override;
    Rozgrywka(const Rozgrywka&) = delete;
    Rozgrywka& operator=(const Rozgrywka&) = delete;

    // After the connection dialog's OK: the host listens on the port (any address) and keeps
    // score by `rules`, a client connects to the server address (dotted or a host name) and
    // learns the rules from its host. The name is typed text. Called once.
    void StartSession(int role, const QString& playerName, const QString& serverAddress, quint16 port,
                      Zasady rules = {});

    // How long the host waits for a new connection's name before it frees the seat.
    int nameTimeoutMs = 10000;
    // How much chat the host relays from one client seat; set before the seat is taken.
    ChatRate chatRate;
    // The host's time for each player, chosen before the session starts, and the time its clocks
    // read (the tests' own).
    LimitCzasu timeLimit;
    Zegary::Zrodlo clockTime = Zegary::Teraz;
    // Where the host's secret seat keys come from: the system's secure generator, unless a test
    // that must play the same game twice hands its own.
    std::function<std::string()> keySource;
    // Where this copy keeps its game (the window's: the user's games' file), and the unfinished
    // game the host takes up again instead of a new one; handed in before the session starts.
    void KeepIn(std::unique_ptr<Przechowalnia> kept) { journal = std::move(kept); }
    bool IsKept() const { return journal != nullptr; }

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
    // "Przerwij" in the box of a client that tries to reach its host again: it gives up.
    void StopReconnecting();
    // The host's window starts a computer player of this name and level: the key it is to carry,
    // by which alone it takes a seat as a computer, without the host's user being asked.
    std::string ExpectComputer(const QString& name, int level);
    // A computer player carries the key its host gave it: it presents it when it joins.
    void CarryKey(std::string key) { carriedKey = std::move(key); }
    // Every pending tile back to the lowest free rack slots, in entry order.
    void ReturnPendingTiles();
    // The local player was shown a hint for its turn: the host records it with the turn.
    void HintShown();
    // The game's number in `journalFile`, where the host records it; 0 when it is not recorded.
    qint64 RecordedGame() const;
    // What the pending tiles would score if laid now, by the rules in force, as the game master
    // scores them ("PSZ, PO: 12 pkt"), or why they cannot be laid; empty when none is pending.
    // A blank reads as the letter `typedAs` gives its rack entry (kNoTile or a space: not chosen
    // yet), in the players' notation (model/Pisownia).
    QString MovePreview(const std::function<Letter(int entry)>& typedAs = {}) const;

    // Events of the endpoints, handed to the role while the copy is open.
    void OnSocketAccept() override;
    void OnSocketConnect() override;
    void OnSocketConnectFailed(const QString& reason) override;
    void OnSocketReceive(int kind, std::string_view bytes) override;
    void OnSocketClose(int kind) override;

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
    // The whole state of the game as the host's game master holds it, for the host's hint; a
    // client holds none and gets an empty one.
    StanGry MasterState() const;
    // The host's game master, for the tests that look into it (the host only).
    Mistrz& Master();
    const Mistrz& Master() const;

    // The seats 1..4 (index 0 unused), the local player's seat and model, and the copy's stage.
    // The window reads them and moves the tiles of `local.rack` with the mouse.
    std::array<Gracz, 5> players;
    int mySeat = 1;
    KlientGry local;
    int role = kHost;
    Stage stage = Stage::Connecting;
    // The network first: the role's endpoints must go before it.
    std::unique_ptr<Siec> network;

    // The fuzzers keep the state of a seated game and put it back after every input: a field
    // added to this class or to a role belongs in their copy too (tests/fuzz/MigawkaGry).
    friend class MigawkaGry;
    // The roles act on the player's side and tell the player what happens.
    friend class Gospodarz;
    friend class Gosc;
    friend class WlasneKrzeslo;
    friend class WlascicielMistrza;

private:
    QString NameOf(int seat) const;

    // The player's side of what the game master tells it, from the host's own master or decoded
    // from a client's connection.
    void SendMoveProposal(std::string_view blankLetters);
    // A chat line from another seat, shown to the player.
    void ShowChat(int author, const std::string& text);
    // Whether the tile found room on the rack.
    bool TakeTile(Letter tile);
    void HandleBagEmpty();
    void HandleYourTurn();
    // The player's time ran out in its turn: the tiles laid go back to the rack, the turn is over.
    void LoseTurn();
    // The host's clocks: a client's turn that the host has passed on is lost.
    void HandleClocks(const StanZegarow& clocks);
    // `text`: the words as the host sent them, each after a line feed.
    void HandleVoteRequest(int proposer, const QString& text, const std::vector<std::string>& words);
    void HandleMoveRefused();
    void HandleMoveAccepted();
    void HandleCommittedTile(const ProposedTile& tile);
    void HandleScore(int seat, int score);
    void ShowFinalScores();
    // The connection to the other copies is lost for good: this copy's part ends.
    void LoseConnection(bool byHost = false);

    TurnStart NextTurn() const;
    // The player is told whose turn it is, when that changes.
    void MarkTurn(int seat);
    // The seat in the game that plays after this one, as far as this copy knows the seats.
    int SeatAfter(int seat) const;
    // The committed tile, on the local board and in what the player knows of the game.
    void CommitTile(int x, int y, Letter letter);
    void TellUnseen();
    // The tiles the local player holds, on the rack and laid, in sorted order.
    std::vector<Letter> OwnTiles() const;
    // What a client records: the start, and the end, with the seats and their scores as it knows
    // them; a move as told.
    void RecordSeats(Zdarzenie::Rodzaj kind);
    void RecordMove(const CommittedMove& move, int total);
    void Fail(const QString& reason);
    void ShowNames(int firstSeat);
    // Every later event is ignored from now on, and the player is told this copy is finished.
    void Finish();
    // Tells the player whether a newcomer could take a seat, when that has changed.
    void TellSeatOffer();

    Uczestnik& participant;
    ZbiorLiter::RandomSource random; // for the host's game master
    std::unique_ptr<Przechowalnia> journal; // before the role, which records in it
    std::unique_ptr<Rola> rola;       // chosen when the session starts
    Gospodarz* host = nullptr;       // the same role, on the host
    std::string playerName;          // as typed, in Windows-1250
    std::string carriedKey;          // a computer player's, from its host
    Zasady rules;
    bool voteQuestionOpen = false;
    bool moveUnderVote = false; // our move went to the vote and its answer has not come
    Przebieg course;            // what this player has been told of the game
    UnseenTiles unseenTold;     // told only when it changes
    SeatOffer seatOffer = SeatOffer::None; // as last told
    int seatToMove = 0;                    // as last told
    VoteRefusal refusal; // of the host's own move, from its game master until the refusal reaches it
    // The local player's tiles when its move went to the vote, for the record of the move.
    std::vector<Letter> rackBeforeMove;
    bool closing = false;
};
