#pragma once
// The turn's commands of the main window: "&Start", "&Połóż", "Wy&miana" and "R&ezygnuj", the
// host's "Dodaj komputer" and "&Podpowiedź", and the points line under the rack. The window lays
// the controls out; these are what they do. They follow the turn's own events (Widok::TurnChanged):
// the hint comes with the local player's turn and goes with it, and so does the typing cursor.

#include "net/Rozgrywka.h"
#include "ui/Doradca.h"
#include "ui/Komputery.h"
#include "ui/Mydlo.h"
#include "ui/WidokPlanszy.h"
#include "widok/Widok.h"

#include <QObject>

#include <array>
#include <optional>
#include <string>

class QLabel;
class QPushButton;
class QToolButton;

class Komendy : public QObject {
    Q_OBJECT
public:
    struct Przyciski {
        QPushButton* start;
        QPushButton* place;
        QPushButton* exchange;
        QPushButton* resign;
        QToolButton* addComputer;
        QPushButton* hint;
        QLabel* pointsLine; // under the rack
    };
    // Boxes and log lines go through `view`; tiles move on `board`.
    Komendy(Przyciski buttons, Rozgrywka& game, WidokPlanszy& board, Widok& view, Doradca& advisor,
            Komputery& computers, Mydlo& blankDialog);

    // The local player's turn has begun (again, after a refused move), or it is over.
    void TurnChanged(bool mine);
    // The game is over: no turn and no hint again.
    void GameOver();
    // What the pending tiles would score, or why they cannot be laid; then "&Połóż" is off
    // with that reason as its tooltip.
    void ShowPoints();
    void OfferPlace();
    // A computer player of this name and level for a seat that waits for it (a resumed game).
    void StartComputer(const QString& name, int level, const std::string& key);
    // A seat has its name; a computer player's (level above 0) is said once in the log.
    void SeatNamed(int seat, const QString& name, int computerLevel);

private:
    QString AddComputer(int level, const QString& name, const std::string& key);
    void Give(void (Rozgrywka::*command)());
    // On the host, until the game is over, every other seat is a computer player this window started.
    bool HintOffered() const;
    // The best move for the rack: its tiles outlined on the board, its words and points in the
    // log, and the strong level's other choice when it has one; the host records the hint.
    void OnHint();
    // Starts a computer player of the level that takes a seat in this host's game.
    void OnAddComputer(int level);
    // A press adds a player of the level chosen last in the menu (the strongest until one is),
    // the menu any level.
    void OfferLevels();
    // "Wy&miana" asks first: an exchange is possible once a game.
    void OnExchange();
    // A refused placement changes nothing; so does a blank dialog closed without OK, and the
    // player can try again at once.
    void OnPlace();
    // The letter of each blank among the pending tiles, in entry order: a blank typed as a
    // letter stands for it, the blank dialog asks for the others. None when the dialog was
    // closed without OK.
    std::optional<std::string> AskBlankLetters();

    Przyciski buttons;
    Rozgrywka& game;
    WidokPlanszy& board;
    Widok& view;
    Doradca& advisor;
    Komputery& computers;
    Mydlo& blankDialog;
    bool turnMine = false; // as the last turn event told
    std::array<QString, 5> computersSeated; // by seat, as said in the log
};
