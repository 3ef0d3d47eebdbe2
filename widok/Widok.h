#pragma once
// What the game's events need of the window: log lines, tile pictures, control states, the
// score panel and modal boxes. The main window implements it; tests use a fake that answers
// questions and records everything else.

#include "model/Litery.h"
#include "rules/Linia.h"
#include "rules/Zasady.h"
#include "widok/Kontrolki.h"

#include <QString>

#include <vector>

class Widok {
public:
    virtual ~Widok() = default;

    // Appends a line to the log list and brings it into view.
    virtual void AddLogLine(const QString& text) = 0;

    // Board cells (1..15, 1..15) and rack slots (1..7, 16).
    virtual void ShowCommittedTile(int x, int y, Letter letter) = 0;
    virtual void ShowMovableTile(int x, int y, Letter letter) = 0;
    virtual void ClearPosition(int x, int y) = 0;
    // The tile pictures shown from now on carry the values of these rules.
    virtual void ShowTileValues(const Zasady& rules) = 0;
    // A tile of another player's move under vote, outlined, while its question is open; then
    // ClearPosition takes it away.
    virtual void ShowProposedTile(int x, int y, Letter letter) = 0;
    // The tiles of the last committed move get a frame, until the next move is committed.
    virtual void MarkLastMove(const std::vector<Position>& cells) = 0;

    virtual void EnableControl(int id, bool enabled) = 0;
    virtual void ShowControl(int id, bool visible) = 0;
    // The local player's turn has begun (again, after a refused move), or it is over; its
    // commands are enabled or disabled besides. A view with nothing of its own to follow the
    // turn ignores it.
    virtual void TurnChanged(bool /*mine*/) {}

    // The score panel, seats 1..4.
    virtual void SetNameText(int seat, const QString& name) = 0;
    virtual void SetScoreText(int seat, const QString& score) = 0;
    // The seat's time left beside its score, in a game with clocks; `shortOfTime` under a minute.
    virtual void SetClockText(int /*seat*/, const QString& /*time*/, bool /*shortOfTime*/) {}
    // The seat whose turn it is stands out in the panel; 0: none does.
    virtual void MarkTurn(int seat) = 0;

    // Under the rack: how many tiles the player has not seen, and on hover which ones.
    virtual void ShowUnseenTiles(const QString& summary, const QString& letters) = 0;

    // The connection could not be made: the connection dialog opens again, keeping what was
    // typed, with the reason shown in it.
    virtual void RetryConnection(const QString& reason) = 0;
    // The box that says a client tries to reach its host again, with a button that gives up
    // (Rozgrywka::StopReconnecting); an empty text closes it.
    virtual void ShowReconnecting(const QString& text) = 0;
    // The host resumed a game whose seat a computer player of ours held: start one of that name,
    // handing it the key privately (never on its command line).
    virtual void StartComputer(const QString& /*name*/, int /*level*/, const std::string& /*key*/) {}

    // Modal boxes; they may run a nested event loop that keeps delivering socket events.
    // An empty caption means the application's name.
    virtual bool AskYesNo(const QString& text, const QString& caption) = 0;
    // A question AskYesNo still shows no longer applies: it closes, answered No.
    virtual void CloseQuestion(const QString& /*text*/) {}
    virtual void ShowNotice(const QString& text, const QString& caption) = 0;
    // The question on another player's move, with the caption "Plytkon". With a word list
    // (`offerSkipping`) the box offers "Nie pytaj o słowa ze słownika", the player's own setting.
    virtual bool AskAboutMove(const QString& text, bool offerSkipping) = 0;
    // That setting: a move whose words are all in the word list is accepted without a question.
    virtual bool SkipsListedWords() = 0;

    // The final scores were shown: the window stays with the final board, the log and the score
    // panel, its turn buttons off, and offers a new game. The CloseWindow that follows leaves it.
    virtual void ShowGameOver() = 0;

    // Ends the window the way its own OK does; the program then ends. It must not
    // destroy the game object while a call of it is still running.
    virtual void CloseWindow() = 0;
};
