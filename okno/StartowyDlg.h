#pragma once
// The connection dialog: the player's name, host or client, the host's address and port,
// and for a host the rules its game keeps score by, each player's time, and whether to open
// its port on the home router (remembered from one start to the next). Below them the games on the local network,
// browsed once the dialog is on screen: choosing one fills the address and port for a client.
// An invitation link, given to the program or pasted into the address field, fills them too.

#include "okno/Okno.h"
#include "okno/Ustawienia.h"
#include "rules/LimitCzasu.h"
#include "rules/Zasady.h"

#include <QString>
#include <QStringView>

class GryWSieci;
class QListWidgetItem;

#include <utility>
#include <vector>

class StartowyDlg : public Okno {
    Q_OBJECT
public:
    enum Id {
        kOk = 1,
        kCancel = 2,
        kName = 1000,
        kHost = 1001,
        kClient = 1002,
        kAddressLabel = 1003,
        kAddress = 1004,
        kPort = 1005,
        kFailure = 1006,
        kClassicRules = 1007,
        kOpenPort = 1008,
        kResume = 1009,
        kResumedGame = 1010,
        kHistory = 1011,
        kLocalGamesLabel = 1012,
        kLocalGames = 1013,
        kTimeLimit = 1014,
        kTimeRule = 1015,
    };

    explicit StartowyDlg(QWidget* parent);

    // The answers given at the last OK, or the dialog's fixed defaults the first time.
    static Ustawienia::Connection LastAnswers();
    // The fields the answers fill, and the answers they hold.
    void Take(const Ustawienia::Connection& answers);
    Ustawienia::Connection Answers() const;

    // An invitation link (Zaproszenie) makes the answers a client's of its address and port; a
    // link refused leaves them and says why in `failure`. False when refused.
    bool TakeInvitation(QStringView link);

    // Shows the fields in the controls, then runs the dialog.
    int exec() override;
    // Closing stops the browsing.
    void done(int result) override;

    // A click on either role button: the OK caption, the address box and the host's check
    // boxes follow the role.
    void OnRoleClicked();

    int role = -1; // 0 host, 1 client
    QString playerName;
    int port = 0;
    QString serverAddress;
    // The host's choice; a client learns the rules from its host.
    Zasady rules;
    // The host's time for each player and what a player out of time loses.
    LimitCzasu timeLimit;
    // Why the last attempt to connect failed; shown under the fields, empty the first time.
    QString failure;
    // The host asks the home router to forward its port (Brama): off at the first start, then
    // as the user left it at the last OK.
    bool openPort = false;
    // The host's unfinished games of the games' file, newest first, each with its text for the
    // list; the dialog offers to take one up again when there is any.
    std::vector<std::pair<qint64, QString>> unfinishedGames;
    // The game chosen to resume; 0 for a new one.
    qint64 resumeGame = 0;
    // The bus the games on the local network are browsed through: its address, or empty for the
    // system bus, where avahi-daemon is.
    QString localNetworkBus;

signals:
    // "&Historia…": the games played before, to be shown while the dialog waits.
    void HistoryAsked();

protected:
    void accept() override;

private:
    // The list of the games on the local network, under the fields; browsed once on screen.
    void AddLocalGames();
    void BrowseLocalGames();
    void ShowLocalGames();
    // A game of the list chosen (`andConnect`: and OK pressed), or an invitation pasted: the
    // address and port a client's.
    void OnLocalGame(const QListWidgetItem* item, bool andConnect);
    void OnAddressEdited(const QString& text);
    void FillServer(const QString& address, int port);
    // The row that offers to resume a game, made the first time there is one to offer.
    void AddResumeRow();
    // The check box's text and the longest game's line in sight whole, the dialog wider for them
    // when they need it.
    void FitResumeRow();
    void ShowFields();
    // Reads the controls into the fields in order; stops at a port that is no integer from
    // 0 to 65535, says why and puts the focus there.
    bool ReadFields();
    // "Czas na gracza": the minutes, and the rule, which counts only under a limit.
    void AddTimeRow();
    void ShowTimeLimit();
    LimitCzasu ReadTimeLimit() const;
    bool ReadPort();
    void FollowRole();

    GryWSieci* localGames = nullptr;
    QString localGamesUnavailable; // the line the list shows instead, when it has one
};
