#pragma once
// The main window: the board with a tile control on every cell, the rack, the score panel,
// the turn buttons, the log and the chat line. It owns the game, shows what the game tells
// it through Widok and hands the user's commands to the game.

#include "net/Rozgrywka.h"
#include "net/Siec.h"
#include "net/Widok.h"
#include "ui/Mydlo.h"
#include "ui/Okno.h"
#include "ui/Plytki.h"
#include "ui/StartowyDlg.h"

#include <memory>

class QLabel;
class QListWidget;

class plytkonDlg : public Okno, public Widok {
    Q_OBJECT
public:
    // Controls besides those the game drives (control::) and the tile controls.
    enum Id { kLog = 1008, kBoardPicture = 1014, kFirstName = 1015, kFirstScore = 1173 };

    // The game's connections come from `network`: real TCP in the program.
    explicit plytkonDlg(std::unique_ptr<Siec> network);

    // Runs the connection dialog from its fixed defaults and starts the game in the chosen
    // role. False when the dialog was left without OK: nothing is started and the window
    // must not open.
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

    Plytki tiles;
    QLabel* boardPicture = nullptr;
    QListWidget* logList = nullptr;

public:
    // Last, so it goes first: its endpoints close while the window is still whole.
    Rozgrywka game;
};
