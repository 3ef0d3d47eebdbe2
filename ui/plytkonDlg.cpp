#include "ui/plytkonDlg.h"

#include "dziennik/Usterka.h"
#include "okno/Obrazki.h"
#include "okno/Ustawienia.h"
#include "ui/AboutDlg.h"
#include "ui/HistoriaDlg.h"
#include "ui/Kronika.h"
#include "ui/ObrazPlanszy.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>

#include <QScreen>

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr std::array<int, PanelWynikow::kSeats> kPanelRows{18, 37, 58, 80}; // dialog units, seats 1 to 4

// The column of buttons right of the board, a row every 20 dialog units from "&Rozłącz" down.
// After the end "&Nowa gra" takes the row of "&Start", "Analizuj grę" that of "&Połóż", and
// "&Historia…" the free row between "&Połóż" and "Wy&miana".
enum Wiersz { kDisconnectRow, kStartRow, kPlaceRow, kHistoryRow, kExchangeRow, kResignRow = 6, kComputerRow, kHintRow };
constexpr QRect ButtonAt(Wiersz row) { return {357, 111 + 20 * row, 68, 12}; }
// "Dodaj komputer" reaches left past the column by its drop-down's width, so its text has the
// room of any other button's and does not touch the drop-down.
constexpr QRect kAddComputer = ButtonAt(kComputerRow).adjusted(-9, 0, 0, 0);

} // namespace

plytkonDlg::plytkonDlg(std::unique_ptr<Siec> network, ZbiorLiter::RandomSource random, Doradca& advisor)
    : Okno(nullptr, kCaption, uklad::kMainWindow)
    , advisor(advisor)
    , presentation(*this, *this, [&advisor] { return advisor.WordList(); })
    , ownGame(std::make_unique<Rozgrywka>(presentation, std::move(network), std::move(random)))
    , game(*ownGame)
    , session(*this, *this, game, [this](const QString& setAsideAs) { Open(setAsideAs); })
    , blankDialog(this)
{
    LetGrow();
    setWindowIcon(obrazki::ProgramIcon()); // the connection dialog shows it too
    auto* about = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(about, &QShortcut::activated, this, &plytkonDlg::OnAbout);
    OpenBeside(&blankDialog);
}

// Its endpoints close while the window and its parts are still whole.
plytkonDlg::~plytkonDlg() { ownGame.reset(); }

void plytkonDlg::BuildControls()
{
    if (board)
        return;
    AddBoard();
    AddPanel();
    AddControls();
    ApplyScale(uklad::Skala::ToFit(size(), LayoutSize()));
}

void plytkonDlg::Open(const QString& setAsideAs)
{
    if (!setAsideAs.isEmpty())
        settingsSetAsideAs = setAsideAs;
    BuildControls();
    RestoreSize();
}

void plytkonDlg::AddBoard()
{
    board = new WidokPlanszy(this, game, *this);
    File(kBoardPicture, board->Picture());
    for (int x = 1; x <= kBoardSize; ++x)
        for (int y = 1; y <= kRackRow; ++y)
            if (QLabel* tile = board->TileControl(x, y))
                File(uklad::TileControlId(x, y), tile);
}

// The panel's boxes lie above their frame; none of them takes the keyboard focus.
void plytkonDlg::AddPanel()
{
    Add(0, {317, 10, 114, 88}, new QGroupBox(this));
    // Under the rack: what the laid tiles would score, then the tiles not yet seen.
    Add(kMovePreview, {62, 300, 205, 9}, new QLabel(this));
    Add(kUnseen, {270, 300, 156, 9}, new QLabel(this));
    std::array<QLineEdit*, PanelWynikow::kSeats> names{};
    std::array<QLineEdit*, PanelWynikow::kSeats> scores{};
    for (int seat = 0; seat < PanelWynikow::kSeats; ++seat) {
        names[seat] = Add(kFirstName + seat, {319, kPanelRows[seat], 68, 12}, PanelWynikow::NewBox(this, Qt::AlignRight));
        scores[seat] = Add(kFirstScore + seat, {390, kPanelRows[seat], 38, 12}, PanelWynikow::NewBox(this, Qt::AlignLeft));
    }
    panel.emplace(names, scores);
}

void plytkonDlg::AddControls()
{
    logList = Add(kLog, {7, 309, 419, 72}, new Kronika(this)); // eight lines in sight
    auto* send = Add(control::Send, {364, 381, 62, 13}, new QPushButton(QStringLiteral("&Wyślij"), this));
    send->setDefault(true);
    auto* chatLine = Add(control::ChatLine, {7, 382, 346, 12}, new QLineEdit(this));
    auto* disconnect = Add(control::Disconnect, ButtonAt(kDisconnectRow), new QPushButton(QStringLiteral("&Rozłącz"), this));
    AddTurnButtons();
    connect(send, &QPushButton::clicked, this, &plytkonDlg::OnSendChat);
    connect(chatLine, &QLineEdit::textChanged, board, &WidokPlanszy::UnlockCursor);
    connect(disconnect, &QPushButton::clicked, this, &plytkonDlg::OnDisconnect);
}

// "Dodaj komputer" and "&Podpowiedź" below the turn buttons, where the window has room, on the
// host only (see Prezentacja::SeatOffered and Komendy).
void plytkonDlg::AddTurnButtons()
{
    auto* place = Add(control::Place, ButtonAt(kPlaceRow), new QPushButton(QStringLiteral("&Połóż"), this));
    auto* start = Add(control::Start, ButtonAt(kStartRow), new QPushButton(QStringLiteral("&Start"), this));
    auto* exchange = Add(control::Exchange, ButtonAt(kExchangeRow), new QPushButton(QStringLiteral("Wy&miana"), this));
    auto* resign = Add(control::Resign, ButtonAt(kResignRow), new QPushButton(QStringLiteral("R&ezygnuj"), this));
    auto* addComputer = Add(control::AddComputer, kAddComputer, new QToolButton(this));
    addComputer->setText(QStringLiteral("Dodaj komputer"));
    addComputer->setPopupMode(QToolButton::MenuButtonPopup);
    addComputer->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* hint = Add(kHint, ButtonAt(kHintRow), new QPushButton(QStringLiteral("&Podpowiedź"), this));
    hint->setToolTip(QStringLiteral("Pokaż najlepszy ruch z Twoich płytek (tylko w grze z komputerem)"));
    exchange->setToolTip(QStringLiteral("Wymień wszystkie płytki na nowe; wymiana jest możliwa raz w grze"));
    resign->setToolTip(QStringLiteral("Opuść ten ruch (pas)"));
    for (QWidget* hidden : std::initializer_list<QWidget*>{start, addComputer, hint})
        hidden->hide();
    for (QPushButton* off : {place, exchange, resign, hint})
        off->setEnabled(false);
    commands = std::make_unique<Komendy>(
        Komendy::Przyciski{start, place, exchange, resign, addComputer, hint, ControlAs<QLabel>(kMovePreview)}, game,
        *board, *this, advisor, computers, blankDialog);
}

void plytkonDlg::AddAfterEndButtons()
{
    auto* newGame = Add(kNewGame, ButtonAt(kStartRow), new QPushButton(QStringLiteral("&Nowa gra"), this));
    connect(newGame, &QPushButton::clicked, this, [this] { session.NewGame(); });
    // This game and the ones before it.
    auto* history = Add(kHistory, ButtonAt(kHistoryRow), new QPushButton(QStringLiteral("&Historia…"), this));
    connect(history, &QPushButton::clicked, this, [this] {
        finishedGameSeen = true;
        HistoriaDlg::Pokaz(this);
    });
    if (game.IsHost() && game.RecordedGame() != 0) {
        auto* analyse = Add(kAnalyseGame, ButtonAt(kPlaceRow), new QPushButton(QStringLiteral("Analizuj grę"), this));
        connect(analyse, &QPushButton::clicked, this, &plytkonDlg::OnAnalyseGame);
        analyse->show();
    }
    ApplyScale(scale); // at their places in a window that has grown
    newGame->show();
    history->show();
}

void plytkonDlg::ApplyScale(const uklad::Skala& newScale)
{
    scale = newScale;
    LayOut(scale);
    board->SetScale(scale);
}

void plytkonDlg::resizeEvent(QResizeEvent* event)
{
    Okno::resizeEvent(event);
    if (board)
        ApplyScale(uklad::Skala::ToFit(size(), LayoutSize()));
}

void plytkonDlg::RestoreSize()
{
    if (!settingsSetAsideAs.isEmpty())
        AddLogLine(QStringLiteral("Nie udało się odczytać ustawień; plik odłożono jako %1").arg(settingsSetAsideAs));
    if (!lastSize) {
        resize(FirstSize());
        return;
    }
    resize(lastSize->size.expandedTo(LayoutSize()));
    if (lastSize->maximised)
        setWindowState(windowState() | Qt::WindowMaximized);
}

// Most of the screen's height, as far as the layout's proportions let the width follow; never
// below the layout's own size.
QSize plytkonDlg::FirstSize() const
{
    constexpr qreal kShare = 0.9; // the rest for the window's frame and the desktop's panels
    const QRect room = screen()->availableGeometry();
    const QSize layout = LayoutSize();
    const qreal factor = std::min(room.height() * kShare / layout.height(), room.width() * kShare / layout.width());
    return factor > 1 ? (QSizeF(layout) * factor).toSize() : layout;
}

// A maximised window keeps the size it comes back to.
void plytkonDlg::KeepSize()
{
    // While the window is maximised, size() is that of the screen's space and would be kept as the
    // normal one. If there is no valid normal geometry, the current size has to do.
    const QSize normal = isMaximized() && normalGeometry().isValid() ? normalGeometry().size() : size();
    RozmiarOkna{normal, isMaximized()}.Keep();
}

QLabel* plytkonDlg::TileControl(int x, int y) const { return board ? board->TileControl(x, y) : nullptr; }

void plytkonDlg::AddLogLine(const QString& text)
{
    logList->AddLine(text);
    // The journal stopped for good: the title says so as long as the window shows this game.
    if (Usterka::JestKomunikatem(text))
        setWindowTitle(kCaption + QStringLiteral(" — gra nie jest zapisywana"));
}

void plytkonDlg::ShowCommittedTile(int x, int y, Letter letter) { board->ShowCommittedTile(x, y, letter); }

void plytkonDlg::ShowMovableTile(int x, int y, Letter letter) { board->ShowMovableTile(x, y, letter); }

void plytkonDlg::ClearPosition(int x, int y) { board->ClearPosition(x, y); }

void plytkonDlg::ShowProposedTile(int x, int y, Letter letter) { board->ShowProposedTile(x, y, letter); }

void plytkonDlg::MarkLastMove(const std::vector<Position>& cells) { board->MarkLastMove(cells); }

void plytkonDlg::ShowTileValues(const Zasady& rules) { board->ShowTileValues(rules); }

void plytkonDlg::EnableControl(int id, bool enabled)
{
    if (QWidget* widget = Control(id))
        widget->setEnabled(enabled);
}

void plytkonDlg::ShowControl(int id, bool visible)
{
    if (QWidget* widget = Control(id))
        widget->setVisible(visible);
}

void plytkonDlg::TurnChanged(bool mine) { commands->TurnChanged(mine); }

void plytkonDlg::SetNameText(int seat, const QString& name)
{
    const int level = seat >= 1 && seat <= kSeatCount ? game.players[seat].computerLevel : 0;
    panel->SetName(seat, name, level);
    commands->SeatNamed(seat, name, level);
}

void plytkonDlg::SetScoreText(int seat, const QString& score) { panel->SetScore(seat, score); }

void plytkonDlg::SetClockText(int seat, const QString& time, bool shortOfTime) { panel->SetClock(seat, time, shortOfTime); }

void plytkonDlg::MarkTurn(int seat) { panel->MarkTurn(seat); }

void plytkonDlg::ShowUnseenTiles(const QString& summary, const QString& letters)
{
    auto* unseen = ControlAs<QLabel>(kUnseen);
    unseen->setText(summary);
    unseen->setToolTip(letters);
}

void plytkonDlg::RetryConnection(const QString& reason) { session.RetryConnection(reason); }

void plytkonDlg::ShowReconnecting(const QString& text)
{
    if (text.isEmpty()) {
        if (reconnectBox != nullptr)
            reconnectBox->deleteLater();
        return;
    }
    if (reconnectBox == nullptr) {
        reconnectBox = new QMessageBox(QMessageBox::Information, kCaption, text, QMessageBox::NoButton, this);
        QPushButton* stop = reconnectBox->addButton(QStringLiteral("Przerwij"), QMessageBox::RejectRole);
        connect(stop, &QPushButton::clicked, this, [this] { game.StopReconnecting(); });
        reconnectBox->setWindowModality(Qt::WindowModal);
        OpenBeside(reconnectBox);
        reconnectBox->open();
    }
    reconnectBox->setText(text);
}

void plytkonDlg::StartComputer(const QString& name, int level, const std::string& key)
{
    commands->StartComputer(name, level, key);
}

bool plytkonDlg::AskYesNo(const QString& text, const QString& caption)
{
    return MessageBox(text, caption, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void plytkonDlg::CloseQuestion(const QString& text)
{
    for (QMessageBox* box : findChildren<QMessageBox*>())
        if (box->text() == text)
            box->done(QMessageBox::No);
}

void plytkonDlg::ShowNotice(const QString& text, const QString& caption) { MessageBox(text, caption); }

bool plytkonDlg::AskAboutMove(const QString& text, bool offerSkipping)
{
    bool skip = SkipsListedWords();
    QMessageBox* box = NewMessageBox(text, kCaption, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No);
    if (offerSkipping) {
        auto* option = new QCheckBox(QStringLiteral("Nie pytaj o słowa ze słownika"));
        option->setChecked(skip);
        // The local variable can be captured by reference because the box has finished running
        // before this method returns.
        connect(option, &QCheckBox::toggled, this, [&skip](bool on) { skip = on; });
        box->setCheckBox(option);
    }
    const bool accepted = RunOwned(box) == QMessageBox::Yes;
    // Kept whether the move was accepted or not, but only when changed. An untouched box leaves
    // the setting unset, so its default can go on following whether computers play.
    if (offerSkipping && skip != SkipsListedWords())
        Ustawienia::KeepSkipsListedWords(skip);
    return accepted;
}

// Until the player has chosen, listed words are skipped when this window has started a computer
// and asked about when it has not.
bool plytkonDlg::SkipsListedWords() { return Ustawienia::SkipsListedWords().value_or(!computers.Started().empty()); }

// "&Nowa gra" takes the place of "&Start"; talking and leaving are over with the game.
void plytkonDlg::ShowGameOver()
{
    gameOverShown = true;
    for (const int id : {control::Send, control::ChatLine, control::Disconnect, control::Place, control::Exchange,
                         control::Resign})
        EnableControl(id, false);
    commands->GameOver();
    if (!Control(kNewGame))
        AddAfterEndButtons();
}

// Ends the window's modal run the way OK does; the window itself lives on until that run
// has returned, so no caller still on the stack loses it.
void plytkonDlg::CloseWindow()
{
    if (!gameOverShown)
        accept();
}

void plytkonDlg::OnAnalyseGame()
{
    finishedGameSeen = true;
    if (!advisor.ShowAnalysis(this, game.RecordedGame()))
        AddLogLine(QStringLiteral("Tej gry nie da się odczytać z pliku gier"));
}

QRect plytkonDlg::KeptInSight() const { return board ? board->Picture()->geometry() : QRect(); }

void plytkonDlg::OnSendChat()
{
    auto* chatLine = ControlAs<QLineEdit>(control::ChatLine);
    game.OnSendChat(chatLine->text());
    chatLine->clear();
}

void plytkonDlg::OnDisconnect()
{
    // A host's running game stays in its games' file and can be taken up again.
    const bool kept = game.IsHost() && game.GameStarted() && !game.GameOver() && game.IsKept();
    const QString question = kept ? QStringLiteral("Gra zostanie zapisana i będzie można ją wznowić. Zakończyć teraz?")
                                  : QStringLiteral("Czy na pewno chcesz zakończyć?");
    if (AskYesNo(question, QStringLiteral("Koniec?")))
        game.Disconnect();
}

void plytkonDlg::reject()
{
    if (game.HasConnection())
        OnDisconnect(); // leaving would end the game for the others: ask first
    else
        Okno::reject();
}

void plytkonDlg::OnAbout() { RunOwned(new AboutDlg(this)); }

void plytkonDlg::done(int result)
{
    if (board)
        board->UnlockCursor();
    KeepSize();
    session.End(); // the game is over for this copy
    Okno::done(result);
}

// After the end, a finished game the player has not looked at again (its history, its
// analysis) never goes on a single key.
void plytkonDlg::keyPressEvent(QKeyEvent* event)
{
    const bool escape = event->key() == Qt::Key_Escape;
    if (escape && board && board->TakeBackMove()) {
        event->accept();
    } else if (escape && gameOverShown && !finishedGameSeen) {
        event->accept();
        if (AskYesNo(QStringLiteral("Gra jest zakończona. Zamknąć jej okno?"), QStringLiteral("Koniec?")))
            Okno::reject();
    } else {
        Okno::keyPressEvent(event); // Enter for the default button, Escape for reject()
    }
}

// Linux has no system menu: the window's own entries are offered on a right click.
void plytkonDlg::contextMenuEvent(QContextMenuEvent* event)
{
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(QStringLiteral("&O Plytkon"), this, &plytkonDlg::OnAbout);
    presentation.OfferChoices(*menu);
    session.OfferChoices(*menu);
    if (game.IsHost() && game.IsSeated()) // a host's session, listening
        OfferWatching(*menu);
    menu->popup(event->globalPos());
}

void plytkonDlg::OfferWatching(QMenu& menu)
{
    QAction* watching = menu.addAction(QStringLiteral("Pozwól kibicom oglądać"));
    watching->setCheckable(true);
    watching->setChecked(game.spectatorsAllowed);
    connect(watching, &QAction::toggled, this, [this](bool allowed) {
        Ustawienia::KeepLetsWatch(allowed);
        game.LetWatch(allowed);
    });
    QAction* talking = menu.addAction(QStringLiteral("Kibice piszą też do graczy"));
    talking->setCheckable(true);
    talking->setChecked(game.spectatorsTalkToPlayers);
    connect(talking, &QAction::toggled, this, [this](bool allowed) { game.spectatorsTalkToPlayers = allowed; });
}
