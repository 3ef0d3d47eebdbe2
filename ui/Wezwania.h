#pragma once
// The game's events as the main window shows them (Prezentacja), and its player called when the
// game waits for them: their turn begins, a vote waits for their answer, the vote refused their
// move, a player asks the host to come back, or the game ends. While the window is out of sight
// (minimised, behind others, on another workspace) a desktop notification says so, a click on it
// brings the window up, and the taskbar asks for attention; with the window in sight, nothing
// of it. A short sound comes either way. Each as the player chose in the window's menu. Only the
// local player's turn begins here, so a computer player's turn calls nobody.

#include "powiadomienia/Dzwiek.h"
#include "powiadomienia/Powiadomienia.h"
#include "widok/Prezentacja.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class QMenu;
class QWidget;

class Wezwania final : public Prezentacja {
public:
    // `window` is the one whose sight counts and that a click brings up. The sound is the
    // installed file's unless given.
    Wezwania(Widok& view, QWidget& window, Lista words = {}, std::unique_ptr<Dzwiek> sound = nullptr);

    // The two choices, checkable, in the window's menu.
    void OfferChoices(QMenu& menu);

    void TurnBegins(const TurnStart& turn) override;
    bool VoteAsked(const VoteQuestion& vote) override;
    void MoveRefused(const TurnStart& turn, const VoteRefusal& refusal) override;
    bool AdmitToSeat(const QString& newcomer, const QString& address, const QString& seatName,
                     const QString& lastAddress) override;
    void GameEnded(const std::vector<FinalScore>& scores) override;

private:
    // The window, or a box or dialog of its own, is the active window.
    bool InSight() const;
    bool OfWindow(const QWidget* widget) const;
    // `away`: whether the window was out of sight when the game began to wait.
    void Call(const QString& summary, const QString& body, bool away);
    void BringUp();
    Powiadomienia& Notifications();
    Dzwiek& Sound();

    Widok& view;
    QWidget& window;
    std::unique_ptr<Dzwiek> sound;
    // Made at the first call: the window opens without them.
    std::unique_ptr<Powiadomienia> notifications;
    // The vote whose question is open, by its count; 0 while none is.
    int votesAsked = 0;
    int openVote = 0;
    // The calls queued for a vote go with this object.
    QObject alive;
};
