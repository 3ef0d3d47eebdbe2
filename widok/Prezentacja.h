#pragma once
// What each event of the game looks like in the main window: the log lines, tile pictures,
// control states, the score panel and the boxes. It holds no state of its own, so a window and
// a test's fake window show a game alike.

#include "net/Uczestnik.h"
#include "widok/Widok.h"

class Prezentacja final : public Uczestnik {
public:
    explicit Prezentacja(Widok& view) : view(view) {}

    void ConnectionChanged(bool connected) override;
    void SeatingOpened() override;
    void StartRefused() override;
    void GameStarted() override;
    void NameChanged(int seat, const QString& name) override;
    void ScoreChanged(int seat, int score) override;

    void TurnBegins(const TurnStart& turn) override;
    void TurnEnds() override;
    void MoveProposed() override;
    bool VoteAsked(const VoteQuestion& vote) override;
    void MoveRefused(const TurnStart& turn) override;
    void MoveAccepted() override;

    void TileDealt(int slot, Letter letter) override;
    void TileCommitted(int x, int y, Letter letter) override;
    void TileReturned(int x, int y, int slot, Letter letter) override;
    void TileGivenBack(int x, int y) override;

    void ChatLine(int seat, const QString& author, const QString& text) override;
    void LogLine(const QString& text) override;

    void GameEnded(const std::vector<FinalScore>& scores) override;
    void ConnectionLost() override;
    void Finished() override;

private:
    void EnableTurnButtons(bool exchangeAllowed);
    void DisableTurnButtons();

    Widok& view;
};
