#pragma once
// The main window, a shell over its parts: the board view (the board, the rack and their tiles,
// the mouse and the keyboard), the score panel, the turn's commands, the log and the chat line,
// and the session that started it. It owns the game, shows what the game tells it (as
// Prezentacja puts it) through Widok by handing each event to the part that shows it, and lays
// every control out as its layout has it: at the layout's size, or the size it last had; it can
// be resized and maximised, and everything in it scales alike.

#include "net/Rozgrywka.h"
#include "net/Siec.h"
#include "okno/Okno.h"
#include "okno/Uklad.h"
#include "ui/Doradca.h"
#include "ui/Komendy.h"
#include "ui/Komputery.h"
#include "ui/Mydlo.h"
#include "ui/PanelWynikow.h"
#include "ui/RozmiarOkna.h"
#include "ui/Sesja.h"
#include "ui/Wezwania.h"
#include "ui/WidokPlanszy.h"
#include "widok/Prezentacja.h"
#include "widok/Widok.h"

#include <QMessageBox>
#include <QPointer>

#include <memory>
#include <optional>

class QLabel;
class Kronika;

class plytkonDlg : public Okno, public Widok {
    Q_OBJECT
public:
    // Controls besides those the game drives (control::) and the tile controls.
    enum Id { kLog = 1008, kBoardPicture = 1014, kFirstName = 1015, kFirstScore = 1173, kUnseen = 1020,
              kMovePreview = 1022, kNewGame = 1023, kHistory = 1024, kHint = 1025, kAnalyseGame = 1026 };

    // The game's connections come from `network`: real TCP in the program. The game master's
    // bag draws from `random`. The hint, the analysis and the word list come from `advisor`. The
    // window starts bare, so the connection dialog opens at once.
    explicit plytkonDlg(std::unique_ptr<Siec> network, ZbiorLiter::RandomSource random = {},
                        Doradca& advisor = Doradca::Zainstalowany());
    // The game ends first, while every part it tells is whole.
    ~plytkonDlg() override;

    // Builds what the window shows: the tile pictures, the board picture and every control,
    // in the stacking and Tab order of the layout, for the window's size. Needed before the
    // window shows or the game starts; once built, a second call changes nothing.
    void BuildControls();
    // Built, at the size it last had; the log says first when the settings file was set aside
    // (as `setAsideAs` names it, or as this window found it).
    void Open(const QString& setAsideAs);

    // How the window shows its layout now: scale 1 at the layout's own size.
    const uklad::Skala& Scale() const { return scale; }
    // The board view, once the controls are built.
    WidokPlanszy* Board() const { return board; }
    // The picture control of a cell or rack slot; nullptr for any other pair.
    QLabel* TileControl(int x, int y) const;

    void AddLogLine(const QString& text) override;
    void ShowCommittedTile(int x, int y, Letter letter) override;
    void ShowMovableTile(int x, int y, Letter letter) override;
    void ClearPosition(int x, int y) override;
    void ShowTileValues(const Zasady& rules) override;
    void ShowProposedTile(int x, int y, Letter letter) override;
    void MarkLastMove(const std::vector<Position>& cells) override;
    void EnableControl(int id, bool enabled) override;
    void ShowControl(int id, bool visible) override;
    void TurnChanged(bool mine) override;
    void SetNameText(int seat, const QString& name) override;
    void SetScoreText(int seat, const QString& score) override;
    void SetClockText(int seat, const QString& time, bool shortOfTime) override;
    void MarkTurn(int seat) override;
    void ShowUnseenTiles(const QString& summary, const QString& letters) override;
    void RetryConnection(const QString& reason) override;
    void ShowReconnecting(const QString& text) override;
    void StartComputer(const QString& name, int level, const std::string& key) override;
    bool AskYesNo(const QString& text, const QString& caption) override;
    void CloseQuestion(const QString& text) override;
    void ShowNotice(const QString& text, const QString& caption) override;
    bool AskAboutMove(const QString& text, bool offerSkipping) override;
    // As the player left it; unless chosen, on in a game with a computer player this host started.
    bool SkipsListedWords() override;
    void ShowGameOver() override;
    // After the game's final scores the window stays: closing it is the player's.
    void CloseWindow() override;

    void done(int result) override;
    // Escape and the close box: while a game with others runs they ask as "&Rozłącz" does.
    void reject() override;

private:
    // Read before the connection dialog reads what it remembers: Qt tells of a settings file
    // it cannot read only to the first reader in the process, and the file must be set aside
    // before anything is written.
    QString settingsSetAsideAs;
    const std::optional<RozmiarOkna> lastSize = RozmiarOkna::Last(settingsSetAsideAs);
    Doradca& advisor;
    // What the game's events look like here, and the player called when the game waits for them.
    Wezwania presentation;
    std::unique_ptr<Rozgrywka> ownGame;

public:
    // The game this window shows and plays.
    Rozgrywka& game;
    // The session that started it, and what comes after it.
    Sesja session;
    Mydlo blankDialog;
    // The computer players this host has started; they end when the window goes.
    Komputery computers;

protected:
    // The board: boxes and dialogs open beside it.
    QRect KeptInSight() const override;
    // The window's own entries: "&O Plytkon" (also on F1), and the player's calls beside it.
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Escape during the turn takes the move's tiles back, wherever the keyboard is; after the
    // end it asks first.
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The board first, so every other control lies above it; then the rest in the order of the
    // window's layout, which is also the order of the Tab key.
    void AddBoard();
    void AddPanel();
    void AddControls();
    void AddTurnButtons();
    // After the end, in the column of buttons: "&Nowa gra", "&Historia…" and, on the host that
    // recorded the game, "Analizuj grę".
    void AddAfterEndButtons();
    // Every control at its place and every picture drawn again for the scale.
    void ApplyScale(const uklad::Skala& newScale);
    // The size the window last had, and whether it was maximised; kept when it closes. The first
    // time, the size that fits the screen (FirstSize).
    void RestoreSize();
    QSize FirstSize() const;
    void KeepSize();

    void OnSendChat();
    void OnDisconnect();
    void OnAbout();
    // "Analizuj grę" after the host's game: the game just finished with its analysis running.
    void OnAnalyseGame();

    bool gameOverShown = false;
    bool finishedGameSeen = false; // its history or its analysis opened after the end
    // The box that says the client tries to reach its host again; "Przerwij" gives up.
    QPointer<QMessageBox> reconnectBox;
    // The parts, once built.
    WidokPlanszy* board = nullptr;
    Kronika* logList = nullptr;
    std::optional<PanelWynikow> panel;
    std::unique_ptr<Komendy> commands;
    uklad::Skala scale;
};
