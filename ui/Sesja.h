#pragma once
// A game's session in the main window, from the connection dialog's answers to the window's end.
// A session starts in the role chosen, recorded in the
// user's games' file, taking up the unfinished game chosen; on the host it says the address for
// friends on other networks, or opens the port on the home router until the window closes. A
// connection that fails closes the window and brings the dialog back with the reason, and so
// does a new game asked for after the end, until a window closes for any other reason.

#include "brama/Brama.h"
#include "okno/StartowyDlg.h"
#include "okno/Ustawienia.h"
#include "rules/LimitCzasu.h"
#include "rules/Zasady.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QDialog;
class QMenu;
class Rozgrywka;
class StolWSieci;
class Widok;

class Sesja {
public:
    // What the connection dialog was given, and why the connection could not be made.
    struct Proba {
        int role = 0;
        QString playerName;
        QString serverAddress;
        int port = 0;
        QString failure;
        Zasady rules;
        LimitCzasu timeLimit{};
        // The player has just answered the connection dialog with these ("&Nowa gra"): the
        // session starts without asking again, resuming the unfinished game chosen, if any.
        bool confirmed = false;
        qint64 resumeGame = 0;
        // The settings file the program set aside before its first dialog, as it could not be
        // read; the log says so. Empty when there was none.
        QString settingsSetAsideAs{};

        // The attempt the connection dialog's answers make.
        static Proba Of(const Ustawienia::Connection& answers);
    };

    // The host's unfinished games in the user's games' file, for the connection dialog.
    static std::vector<std::pair<qint64, QString>> UnfinishedGames();

    // Opens the window: built, at the size it last had; the log says first when the settings
    // were set aside (as the argument names them, if at all).
    using Otwarcie = std::function<void(const QString& setAsideAs)>;
    // The session of this window and its game, not yet started; what the game tells goes to `view`.
    Sesja(QDialog& window, Widok& view, Rozgrywka& game, Otwarcie open);
    ~Sesja();

    // Runs the connection dialog from the answers given at its last OK (its fixed defaults the
    // first time), or from a failed attempt with its reason, then opens the window and starts
    // the game in the chosen role; a confirmed attempt starts without the dialog. False when the
    // window must not open: the dialog was left without OK (nothing is built or started), or
    // the connection failed at once (see Retry).
    bool Start(const std::optional<Proba>& failed = std::nullopt);
    // The attempt to make in a new window: again when the connection failed, or the new game
    // asked for after the end; nothing when the window ended for any other reason.
    const std::optional<Proba>& Retry() const { return retry; }

    // The connection could not be made: the window closes, and the dialog comes back with
    // what was typed and the reason.
    void RetryConnection(const QString& reason);
    // "&Nowa gra": the connection dialog as answered last, then the new session in a new
    // window; the finished game stays in sight when the dialog is left without OK.
    void NewGame();
    // The window closes: the game is withdrawn from the local network, and the port on the
    // router closes now, not at the lease's end.
    void End();
    // What the session offers in the window's menu: the host's invitation.
    void OfferChoices(QMenu& menu) const;
    // The host's game offered on the local network and by invitation; nullptr until it listens.
    StolWSieci* Table() const { return table.get(); }

    StartowyDlg startDialog;

private:
    Proba AttemptMade() const;
    void KeepConnection();
    // The host's last address line: what to give to friends on other networks, from the router
    // when the connection dialog asked to open the port there.
    void TellInternetAddress();

    QDialog& window;
    Widok& view;
    Rozgrywka& game;
    Otwarcie open;
    std::optional<Proba> retry;
    // The host's game on the local network and its invitation, while it is seated.
    std::unique_ptr<StolWSieci> table;
    // The host's port on the home router, while it is open there.
    std::unique_ptr<Brama> router;
};
