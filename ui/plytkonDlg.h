#pragma once
// The main window: the board with a tile control on every cell, the rack, the score panel,
// the turn buttons, the log and the chat line. It only shows what the game tells it through
// Widok and passes the user's commands on through its signals.

#include "net/Widok.h"
#include "ui/Mydlo.h"
#include "ui/Okno.h"
#include "ui/Plytki.h"
#include "ui/StartowyDlg.h"

#include <QIcon>

class QLabel;
class QListWidget;

class plytkonDlg : public Okno, public Widok {
    Q_OBJECT
public:
    plytkonDlg();

    // Runs the connection dialog from its fixed defaults and hands its answers on.
    // False when the dialog was left without OK: the window then must not open.
    bool OnInitDialog();

    void AddLogLine(const QString& text) override;
    void ShowCommittedTile(int x, int y, Letter letter) override;
    void ShowMovableTile(int x, int y, Letter letter) override;
    void ClearPosition(int x, int y) override;
    void EnableControl(int id, bool enabled) override;
    void ShowControl(int id, bool visible) override;
    void SetNameText(int seat, const QString& name) override;
    void SetScoreText(int seat, const QString& score) override;
    bool AskYesNo(const QString& text, const QString& caption) override;
    void ShowNotice(const QString& text, const QString& caption) override;
    void CloseWindow() override;

    // Keeps every tile picture above the board picture after a drop.
    void RefreshTiles();

    // The picture control of a cell or rack slot; nullptr for any other pair.
    QLabel* TileControl(int x, int y) const;

    StartowyDlg startDialog;
    Mydlo blankDialog;

signals:
    // The user's commands, for the game. The role is 0 for the host and 1 for a client.
    void sessionChosen(int role, const QString& playerName, const QString& serverAddress, quint16 port);
    void chatLineSent(const QString& text);
    void disconnectConfirmed();
    void placeClicked();
    void startClicked();
    void exchangeClicked();
    void resignClicked();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void AddPictures();
    void AddTileControls();
    void AddControls();
    void ShowTile(int x, int y, const QPixmap* picture);
    void SetPanelText(int firstId, int seat, const QString& text);

    void OnSendChat();
    void OnDisconnect();
    void OnAbout();

    QIcon icon;
    Plytki tiles;
    QLabel* boardPicture = nullptr;
    QListWidget* logList = nullptr;
};
