#pragma once
// The main window: the board with a tile control on every cell, the rack, the score panel,
// the turn buttons, the log and the chat line. It owns the game, shows what the game tells
// it (as Prezentacja puts it) through Widok and hands the user's commands to the game.
// It opens at the layout's size, or the size it last had; it can be resized and maximised,
// and everything in it scales alike. Tiles are laid with the mouse and from the keyboard.

#include "analiza/Analizator.h"
#include "brama/Brama.h"
#include "net/Rozgrywka.h"
#include "net/Siec.h"
#include "okno/Okno.h"
#include "okno/StartowyDlg.h"
#include "okno/Uklad.h"
#include "okno/Ustawienia.h"
#include "ui/Komputery.h"
#include "ui/Mydlo.h"
#include "ui/Pisanie.h"
#include "ui/Plytki.h"
#include "ui/Przeciaganie.h"
#include "ui/Ramka.h"
#include "ui/RozmiarOkna.h"
#include "ui/Wezwania.h"
#include "widok/Prezentacja.h"
#include "widok/Widok.h"

#include <QCursor>
#include <QHash>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QLabel;
class Kronika;
class ObrazPlanszy;

class plytkonDlg : public Okno, public Widok {
    Q_OBJECT
public:
    // Controls besides those the game drives (control::) and the tile controls.
    enum Id { kLog = 1008, kBoardPicture = 1014, kFirstName = 1015, kFirstScore = 1173, kUnseen = 1020,
              kMovePreview = 1022, kNewGame = 1023, kHistory = 1024, kHint = 1025, kAnalyseGame = 1026 };

    // What the connection dialog was given, and why the connection could not be made.
    struct Attempt {
        int role = 0;
        QString playerName;
        QString serverAddress;
        int port = 0;
        QString failure;
        Zasady rules;
        // The player has just answered the connection dialog with these ("&Nowa gra"): the
        // session starts without asking again, resuming the unfinished game chosen, if any.
        bool confirmed = false;
        qint64 resumeGame = 0;
        // The settings file the program set aside before its first dialog, as it could not be
        // read; the log says so. Empty when there was none.
        QString settingsSetAsideAs{};

        // The attempt the connection dialog's answers make.
        static Attempt Of(const Ustawienia::Connection& answers);
    };

    // The game's connections come from `network`: real TCP in the program. The game master's
    // bag draws from `random`. The window starts bare, so the connection dialog opens at once.
    explicit plytkonDlg(std::unique_ptr<Siec> network, ZbiorLiter::RandomSource random = {});
    ~plytkonDlg() override;

    // Runs the connection dialog from the answers given at its last OK (its fixed defaults the
    // first time), or from a failed attempt with its reason, then builds the window and starts
    // the game in the chosen role; a confirmed attempt starts without the dialog. False when the
    // window must not open: the dialog was left without OK (nothing is built or started), or
    // the connection failed at once (see Retry).
    bool OnInitDialog(const std::optional<Attempt>& failed = std::nullopt);
    // The attempt to make in a new window: again when the connection failed, or the new game
    // asked for after the end; nothing when the window ended for any other reason.
    const std::optional<Attempt>& Retry() const { return retry; }

    // Builds what the window shows: the tile pictures, the board picture and every control,
    // in the stacking and Tab order of the layout, for the window's size. Needed before the
    // window shows or the game starts; once built, a second call changes nothing.
    void BuildControls();

    // How the window shows its layout now: scale 1 at the layout's own size.
    const uklad::Skala& Scale() const { return scale; }
    // The host's unfinished games in the user's games' file, for the connection dialog.
    static std::vector<std::pair<qint64, QString>> UnfinishedGames();

    // The cell or rack slot (y 16) under a point of the window; (0, 0) outside both.
    QPoint PositionAt(QPointF point) const;

    void AddLogLine(const QString& text) override;
    void ShowCommittedTile(int x, int y, Letter letter) override;
    void ShowMovableTile(int x, int y, Letter letter) override;
    void ClearPosition(int x, int y) override;
    void ShowTileValues(const Zasady& rules) override;
    void ShowProposedTile(int x, int y, Letter letter) override;
    void MarkLastMove(const std::vector<Position>& cells) override;
    void EnableControl(int id, bool enabled) override;
    void ShowControl(int id, bool visible) override;
    void SetNameText(int seat, const QString& name) override;
    void SetScoreText(int seat, const QString& score) override;
    void MarkTurn(int seat) override;
    void ShowUnseenTiles(const QString& summary, const QString& letters) override;
    void RetryConnection(const QString& reason) override;
    void ShowReconnecting(const QString& text) override;
    void StartComputer(const QString& name, int level, const std::string& key) override;
    bool AskYesNo(const QString& text, const QString& caption) override;
    void ShowNotice(const QString& text, const QString& caption) override;
    bool AskAboutMove(const QString& text, bool offerSkipping) override;
    // As the player left it; unless chosen, on in a game with a computer player this host started.
    bool SkipsListedWords() override;
    void ShowGameOver() override;
    // After the game's final scores the window stays: closing it is the player's.
    void CloseWindow() override;

    // Keeps every tile picture above the board picture after a drop.
    void RefreshTiles();

    // The picture control of a cell or rack slot; nullptr for any other pair.
    QLabel* TileControl(int x, int y) const;

    void done(int result) override;
    // Escape and the close box: while a game with others runs they ask as "&Rozłącz" does.
    void reject() override;

private:
    // Read before the connection dialog reads what it remembers: Qt tells of a settings file
    // it cannot read only to the first reader in the process, and the file must be set aside
    // before anything is written.
    QString settingsSetAsideAs;
    const std::optional<RozmiarOkna> lastSize = RozmiarOkna::Last(settingsSetAsideAs);

public:
    StartowyDlg startDialog;
    Mydlo blankDialog;
    // The computer players this host has started; they end when the window goes.
    Komputery computers;
    // While the program has set the cursor for itself: it stays until the button's release.
    bool cursorLocked = false;

protected:
    // The board: boxes and dialogs open beside it.
    QRect KeptInSight() const override;
    // A board cell's premium on hover.
    bool event(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Picking up and laying down tiles with the left button; a press on a free cell points
    // the typing cursor there.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Typed moves while the board has the keyboard; Escape takes the move's tiles back.
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // One of the sets of tile pictures: Plytki::White, Grey or GreyBlank.
    using TileSet = const QPixmap* (Plytki::*)(Letter) const;

    void AddPictures();
    void AddTileControls();
    void AddControls();
    void ShowTile(int x, int y, Letter letter, TileSet set);
    // Every control at its place and every picture drawn again for the scale.
    void ApplyScale(const uklad::Skala& newScale);
    void LayOutTiles();
    // The tiles on show take their pictures again, as the pictures now are.
    void ShowTilesAgain();

    // The size the window last had, and whether it was maximised; kept when it closes.
    void RestoreSize();
    void KeepSize();

    // The keys of a typed move; false for a key they leave to the window.
    bool OnBoardKey(const QKeyEvent& event);
    // What a key of typing does to the move: false when it cannot be done now (it beeps);
    // nothing for a key that is none of typing's.
    std::optional<bool> TypingKey(const QKeyEvent& event);
    // Escape during the turn: the tiles laid on the board go back to the rack; false when
    // there are none.
    bool TakeBackMove();
    void ShowTypingCursor();
    // The frame of a tile's control: none, the last move's, or a move under vote's.
    void Frame(int x, int y, std::optional<Ramka::Rodzaj> kind);
    // What the pending tiles would score, under the rack; brought up to date once the tiles
    // shown have settled.
    void ShowMovePreview();
    void SetPanelText(int firstId, int seat, const QString& text);

    void AddComputerButton();
    // Below the turn buttons, on the host in a game against its own computer players alone.
    void AddHintButton();
    // On the host, until the game is over, every other seat is a computer player this window started.
    bool HintOffered() const;
    // The best move for the rack: its tiles outlined on the board, its words and points in the
    // log, and the strong level's other choice when it has one; the host records the hint.
    void OnHint();
    void HideHint();
    // Starts a computer player of the level that takes a seat in this host's game.
    void OnAddComputer(int level);
    // "Wy&miana" asks first: an exchange is possible once a game.
    void OnExchange();
    // "&Nowa gra": the connection dialog as answered last, then the new session in a new window.
    void OnNewGame();
    // "Analizuj grę" after the host's game: the game just finished with its analysis running.
    void OnAnalyseGame();
    Attempt AttemptMade() const;
    void KeepConnection();
    // The host's last address line: what to give to friends on other networks, from the router
    // when the connection dialog asked to open the port there.
    void TellInternetAddress();
    void OnSendChat();
    void OnDisconnect();
    void OnAbout();
    void OnPlace();
    // The letter of each blank among the pending tiles, in entry order: a blank typed as a
    // letter stands for it, the blank dialog asks for the others. None when the dialog was
    // closed without OK.
    std::optional<std::string> AskBlankLetters();

    void LockCursor(const QCursor& cursor);
    void UnlockCursor();

    std::optional<Attempt> retry;
    bool gameOverShown = false;
    std::vector<Position> lastMove; // framed
    QTimer previewTimer;
    // The box that says the client tries to reach its host again; "Przerwij" gives up.
    QPointer<QMessageBox> reconnectBox;
    Plytki tiles;
    // Which picture each tile control shows, to show it again at another size: the letter, and
    // the set it comes from.
    QHash<QLabel*, std::pair<Letter, TileSet>> shownPictures;
    QCursor dragCursor;
    ObrazPlanszy* boardPicture = nullptr;
    Kronika* logList = nullptr;
    uklad::Skala scale;

    // The installed word list, when there is one, opened when a vote first needs it (the window
    // opens faster without it): the vote question marks the words it lacks.
    const Slownik* WordList();
    std::optional<Slownik> wordList;
    bool wordListOpened = false;
    // What the game's events look like here, and the player called when the game waits for them.
    Wezwania presentation;
    // The hint's look at the rack, made at the first hint.
    Zostawki leaves;
    std::unique_ptr<Analizator> analyser;
    // The host's port on the home router, while it is open there.
    std::unique_ptr<Brama> router;

public:
    // Late, so it goes early: its endpoints close while the window is still whole.
    Rozgrywka game;
    // The tile on the mouse; after the game, whose rack it moves.
    Przeciaganie drag;
    // Tiles laid from the keyboard, in the same rack.
    Pisanie typing;
};
