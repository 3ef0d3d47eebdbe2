#pragma once
// The computer player: a client of the game like the window, over the same game object. It
// keeps its own copy of the board from the tiles it is told were committed, plays the move
// its level chooses when its turn begins (after a delay, so that people can follow), tries the
// next move when one is refused, votes by its word list, and answers every question itself.
// It ends when the host gives it tiles that the tile set cannot hold (with those on the board),
// or is silent too long before the game (Ustawienia::replyTimeoutMs).

#include "net/Rozgrywka.h"
#include "net/Siec.h"
#include "net/Uczestnik.h"
#include "ruchy/BudzetCzasu.h"
#include "ruchy/Pozycja.h"
#include "ruchy/Wybor.h"
#include "ruchy/Zostawki.h"
#include "slownik/Slownik.h"

#include <QElapsedTimer>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

class Komputer final : public Uczestnik {
public:
    struct Ustawienia {
        int level = Wybor::kStatic;
        int delayMs = 0;
        bool acceptAll = false; // votes for every move, words off the list too
        std::uint32_t seed = 0; // of the weaker levels' choice and of level 4's simulation
        // How long the host may take over the seat reply, and then over its first message after
        // the player's name (SiecZTerminem).
        int replyTimeoutMs = 30'000;
        Namysl thinking{}; // level 4's time for a move, at most
        // The host's time for each player, when it keeps clocks: the player keeps its own account
        // of it and thinks less as it runs short.
        std::chrono::milliseconds timeLimit{};
        const Czeste* common = nullptr; // the forms levels 1 and 2 prefer; must outlive the player
    };

    // A move refused this many times in one turn, the player passes.
    static constexpr int kRefusalsBeforePass = 3;

    // The list and the table must outlive the player.
    Komputer(const Slownik& words, const Zostawki& leaves, const Ustawienia& settings, std::unique_ptr<Siec> network);

    // `key`: the one its host gave it, when the host started it; it takes only that seat.
    void Join(const QString& name, const QString& host, quint16 port, std::string key = {});

    // Called once, when the player's part is over: 0 after a finished game, 1 otherwise, and
    // why in a line for people.
    std::function<void(int status, const QString& reason)> finished;
    // A line for people while the part goes on: each try to reach a host that went away.
    std::function<void(const QString& line)> says;

    void ConnectionChanged(bool) override {}
    void SeatingOpened() override {}
    void SeatRefused() override;
    void StartRefused() override {}
    void GameStarted() override {}
    void NameChanged(int, const QString&) override {}
    void ScoreChanged(int, int) override {}
    void TurnBegins(const TurnStart& turn) override;
    void TurnOf(int, const QString&) override {}
    void PlayerPassed(int, const QString&) override {}
    void PlayerExchanged(int, const QString&) override {}
    void MoveCommitted(const MoveReport&) override {}
    void TurnEnds() override;
    void MoveProposed() override {}
    bool VoteAsked(const VoteQuestion& vote) override;
    void MoveRefused(const TurnStart& turn, const VoteRefusal& refusal) override;
    void MoveAccepted() override;
    void TileDealt(int, Letter) override;
    void TileCommitted(int x, int y, Letter letter) override;
    void TileReturned(int, int, int, Letter) override {}
    void TileGivenBack(int, int) override {}
    void TilesUnseen(const UnseenTiles&) override {}
    void SeatOffered(SeatOffer) override {}
    void RulesAnnounced(const Zasady& rules) override;
    // The host's clocks, when it tells them: the player's own time is what the host says.
    void ClocksShown(const StanZegarow& clocks) override;
    void ChatLine(int, const QString&, const QString&) override {}
    void LogLine(const QString& text) override { lastLogLine = text; }
    void GameEnded(const std::vector<FinalScore>& scores) override;
    void ConnectionFailed(const QString& reason) override;
    void ConnectionLost(bool byHost) override;
    void Reconnecting(int secondsLeft) override;
    void Reconnected() override;
    bool KeepSeat(int, const QString&) override { return false; }
    bool AdmitToSeat(const QString&, const QString&, const QString&, const QString&) override { return false; }
    bool GoOnWithout(const QString&) override { return false; }
    void Finished() override;

    // The board as the player keeps it, scored by the rules it was told.
    const Pozycja& Board() const { return board; }

private:
    void Play();
    // Ends the player's part with status 1, for the reason given.
    void GiveUp(const QString& why);
    // Why its rack and the board hold tiles that the tile set cannot (more of a letter, or more
    // blanks, than it has), in the user's words; empty when they can be.
    QString ImpossibleTiles() const;
    void RefuseImpossibleTiles();
    void Propose(const Decyzja& decision);
    // Puts the move's tiles from the rack on their cells; the letters of its blanks in the
    // order the game sends them.
    std::string Lay(const Ruch& move);
    std::vector<Letter> RackTiles() const;
    Sytuacja Situation(const Stojak& rack) const;
    int Opponents() const;
    // The turn's share of the time left, for thinking and for the delay before the move.
    void ShareTime();
    int TilesOffBoard() const;

    const Slownik& words;
    Ustawienia settings;
    Wybor choice;
    Pozycja board;
    QTimer moveTimer; // the delay before a move, and the retry after a refusal
    BudzetCzasu clock;
    QElapsedTimer turnClock; // since the turn began, or went on after a refusal
    std::vector<std::string> proposedWords;
    std::vector<ProposedTile> proposedTiles; // as committed: a blank in its blank form
    std::set<std::string> refusedWords;
    int refusals = 0;
    // The passes in a row when the turn began, and after the player's own last turn: a client
    // is not told the others' passes, so a turn without a committed tile is taken for a pass.
    int passesAtTurn = 0;
    int passesAfterOwnTurn = 0;
    bool committedSinceOwnTurn = false;
    int status = 1;
    bool ended = false;
    QString reason;
    QString lastLogLine;

public:
    // Last, so it goes first: its endpoints close while the player is still whole.
    Rozgrywka game;
};
