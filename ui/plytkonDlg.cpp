#include "ui/plytkonDlg.h"

#include "dziennik/Archiwum.h"
#include "dziennik/Baza.h"
#include "model/KlientGry.h"
#include "net/Adresy.h"
#include "net/Tekst.h"
#include "okno/Gra.h"
#include "okno/Obrazki.h"
#include "rules/Premie.h"
#include "rules/Ukladanie.h"
#include "ui/AboutDlg.h"
#include "ui/HistoriaDlg.h"
#include "ui/Kronika.h"
#include "ui/ObrazPlanszy.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

namespace {

constexpr int kSeats = 4;
constexpr std::array<int, kSeats> kPanelRows{18, 37, 58, 80}; // dialog units, seats 1 to 4

// The panel boxes only show names and scores: nobody can type in them or reach them, yet
// their text stays as easy to read as any other.
QLineEdit* PanelBox(QWidget* parent, Qt::Alignment alignment)
{
    auto* box = new QLineEdit(parent);
    box->setFrame(false);
    box->setAlignment(alignment);
    box->setReadOnly(true);
    box->setEnabled(false);
    box->setFocusPolicy(Qt::NoFocus);
    QPalette readable = box->palette();
    readable.setColor(QPalette::Disabled, QPalette::Text, readable.color(QPalette::Active, QPalette::Text));
    box->setPalette(readable);
    return box;
}

} // namespace

plytkonDlg::Attempt plytkonDlg::Attempt::Of(const Ustawienia::Connection& answers)
{
    return {answers.role, answers.playerName, answers.serverAddress, answers.port, {}, answers.rules};
}

plytkonDlg::plytkonDlg(std::unique_ptr<Siec> network, ZbiorLiter::RandomSource random, Doradca& advisor)
    : Okno(nullptr, kCaption, uklad::kMainWindow)
    , startDialog(this)
    , blankDialog(this)
    , advisor(advisor)
    , presentation(*this, [&advisor] { return advisor.WordList(); })
    , game(presentation, std::move(network), std::move(random))
{
    LetGrow();
    setWindowIcon(obrazki::ProgramIcon()); // the connection dialog shows it too
    auto* about = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(about, &QShortcut::activated, this, &plytkonDlg::OnAbout);
    OpenBeside(&blankDialog);
    connect(&startDialog, &StartowyDlg::HistoryAsked, &startDialog, [this] { HistoriaDlg::Pokaz(&startDialog); });
}

plytkonDlg::~plytkonDlg() = default;

void plytkonDlg::BuildControls()
{
    if (board)
        return;
    AddPictures();
    AddControls();
    ApplyScale(uklad::Skala::ToFit(size(), LayoutSize()));
}

// The board comes first, so every other control lies above it, then the panel boxes above
// their frame; none of them takes the keyboard focus.
void plytkonDlg::AddPictures()
{
    board = new WidokPlanszy(this, game, *this);
    File(kBoardPicture, board->Picture());
    for (int x = 1; x <= kBoardSize + 1; ++x)
        for (int y = 1; y <= kRackRow; ++y)
            if (QLabel* tile = board->TileControl(x, y))
                File(uklad::TileControlId(x, y), tile);
    connect(board, &WidokPlanszy::PlaceAsked, this, [this] { ControlAs<QPushButton>(control::Place)->click(); });
    connect(board, &WidokPlanszy::TilesChanged, this, &plytkonDlg::ShowMovePreview);

    Add(0, {317, 10, 114, 88}, new QGroupBox(this));
    // Under the rack: what the laid tiles would score, then the tiles not yet seen.
    Add(kMovePreview, {62, 300, 205, 9}, new QLabel(this));
    Add(kUnseen, {270, 300, 156, 9}, new QLabel(this));
    for (int seat = 0; seat < kSeats; ++seat) {
        Add(kFirstName + seat, {319, kPanelRows[seat], 68, 12}, PanelBox(this, Qt::AlignRight));
        Add(kFirstScore + seat, {390, kPanelRows[seat], 38, 12}, PanelBox(this, Qt::AlignLeft));
    }
}

// The rest in the order of the window's layout, which is also the order of the Tab key.
void plytkonDlg::AddControls()
{
    logList = Add(kLog, {7, 309, 419, 72}, new Kronika(this)); // eight lines in sight

    auto* send = Add(control::Send, {364, 381, 62, 13}, new QPushButton(QStringLiteral("&Wyślij"), this));
    send->setDefault(true);
    auto* chatLine = Add(control::ChatLine, {7, 382, 346, 12}, new QLineEdit(this));
    auto* disconnect = Add(control::Disconnect, {357, 111, 68, 12}, new QPushButton(QStringLiteral("&Rozłącz"), this));
    auto* place = Add(control::Place, {357, 151, 68, 12}, new QPushButton(QStringLiteral("&Połóż"), this));
    auto* start = Add(control::Start, {357, 131, 68, 12}, new QPushButton(QStringLiteral("&Start"), this));
    auto* exchange = Add(control::Exchange, {357, 191, 68, 12}, new QPushButton(QStringLiteral("Wy&miana"), this));
    auto* resign = Add(control::Resign, {357, 231, 68, 12}, new QPushButton(QStringLiteral("R&ezygnuj"), this));

    AddComputerButton();
    AddHintButton();

    start->hide();
    for (QPushButton* turnButton : {place, exchange, resign})
        turnButton->setEnabled(false);
    exchange->setToolTip(QStringLiteral("Wymień wszystkie płytki na nowe; wymiana jest możliwa raz w grze"));
    resign->setToolTip(QStringLiteral("Opuść ten ruch (pas)"));

    connect(send, &QPushButton::clicked, this, &plytkonDlg::OnSendChat);
    connect(chatLine, &QLineEdit::textChanged, board, &WidokPlanszy::UnlockCursor);
    connect(disconnect, &QPushButton::clicked, this, &plytkonDlg::OnDisconnect);
    connect(place, &QPushButton::clicked, this, &plytkonDlg::OnPlace);
    connect(exchange, &QPushButton::clicked, this, &plytkonDlg::OnExchange);
    // A mnemonic can give a command while the mouse still holds a tile: it goes back first.
    const std::pair<QPushButton*, void (Rozgrywka::*)()> commands[] = {{start, &Rozgrywka::OnStart},
                                                                         {resign, &Rozgrywka::OnResign}};
    for (const auto& [button, command] : commands) {
        connect(button, &QPushButton::clicked, this, [this, command = command] {
            board->drag.PutBack();
            (game.*command)();
        });
    }
}

// Below the turn buttons, where the window has room: a press adds a player of the level chosen
// last in its menu (the strongest until one is), the menu any level. Shown on the host only (see
// Prezentacja::SeatOffered).
void plytkonDlg::AddComputerButton()
{
    auto* button = Add(control::AddComputer, {357, 251, 68, 12}, new QToolButton(this));
    button->setText(QStringLiteral("Dodaj komputer"));
    button->setPopupMode(QToolButton::MenuButtonPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* levels = new QMenu(button);
    const QString names[] = {QStringLiteral("Poziom 1 (początkujący)"), QStringLiteral("Poziom 2 (średni)"),
                             QStringLiteral("Poziom 3 (silny)"), QStringLiteral("Poziom 4 (mistrz)")};
    for (int level = 1; level <= Komputery::kStrongest; ++level)
        connect(levels->addAction(names[level - 1]), &QAction::triggered, this, [this, level] {
            Ustawienia::KeepComputerLevel(level);
            OnAddComputer(level);
        });
    button->setMenu(levels);
    connect(button, &QToolButton::clicked, this,
            [this] { OnAddComputer(Ustawienia::ComputerLevel().value_or(Komputery::kStrongest)); });
    button->hide();
}

void plytkonDlg::AddHintButton()
{
    auto* hint = Add(kHint, {357, 271, 68, 12}, new QPushButton(QStringLiteral("&Podpowiedź"), this));
    hint->setToolTip(QStringLiteral("Pokaż najlepszy ruch z Twoich płytek (tylko w grze z komputerem)"));
    hint->setEnabled(false);
    hint->hide();
    connect(hint, &QPushButton::clicked, this, &plytkonDlg::OnHint);
}

bool plytkonDlg::HintOffered() const
{
    if (!game.IsHost() || game.GameOver())
        return false;
    int computersSeated = 0;
    for (int seat = 2; seat <= kSeatCount; ++seat) {
        if (!game.players[seat].IsTaken())
            continue;
        if (game.players[seat].computerLevel == 0)
            return false;
        ++computersSeated;
    }
    return computersSeated > 0;
}

void plytkonDlg::OnHint()
{
    if (!HintOffered() || !game.local.myTurn)
        return;
    const Doradca::Podpowiedz hint = advisor.Hint(game);
    for (const QString& line : hint.lines)
        AddLogLine(line);
    board->ShowHint(hint.tiles);
    game.HintShown();
}

void plytkonDlg::OnAddComputer(int level)
{
    const QString name = computers.NextName();
    game.ExpectComputer(name, level);
    const QString failure = computers.Add(game.network->ListeningPort(), level);
    AddLogLine(failure.isEmpty() ? QStringLiteral("Dodano komputer: %1 (poziom %2)").arg(name, QString::number(level))
                                 : failure);
}

bool plytkonDlg::OnInitDialog(const std::optional<Attempt>& failed)
{
    const Attempt from = failed ? *failed : Attempt::Of(StartowyDlg::LastAnswers());
    startDialog.Take({from.role, from.playerName, from.serverAddress, from.port, from.rules});
    startDialog.failure = from.failure;
    startDialog.unfinishedGames = UnfinishedGames();
    if (!from.settingsSetAsideAs.isEmpty())
        settingsSetAsideAs = from.settingsSetAsideAs;
    if (from.confirmed) {
        startDialog.resumeGame = from.resumeGame;
    } else {
        if (startDialog.exec() != QDialog::Accepted)
            return false;
        KeepConnection();
    }
    BuildControls();
    RestoreSize();
    game.journalFile = Baza::PlikGracza();
    game.resumeGame = startDialog.resumeGame;
    game.StartSession(startDialog.role, startDialog.playerName, startDialog.serverAddress,
                      static_cast<quint16>(startDialog.port), startDialog.rules);
    if (game.IsHost() && game.IsSeated())
        TellInternetAddress();
    return !retry;
}

std::vector<std::pair<qint64, QString>> plytkonDlg::UnfinishedGames()
{
    const QString before = Gra::GamesFileState();
    std::vector<std::pair<qint64, QString>> games;
    {
        const Baza file(Baza::PlikGracza());
        if (file.Dziala())
            for (const PrzerwanaGra& game : Archiwum(file).Przerwane())
                games.emplace_back(game.gra, game.opis);
    }
    // None in the file as it is: the next start opens its dialog without reading it. A file
    // that changed meanwhile (another copy's game) is read again then.
    if (games.empty() && !before.isEmpty() && Gra::GamesFileState() == before &&
        Ustawienia::GamesFileWithoutUnfinished() != before)
        Ustawienia::KeepGamesFileWithoutUnfinished(before);
    return games;
}

void plytkonDlg::StartComputer(const QString& name, int level)
{
    const QString failure = computers.Add(game.network->ListeningPort(), level, name);
    if (!failure.isEmpty())
        AddLogLine(failure);
}

void plytkonDlg::TellInternetAddress()
{
    const quint16 port = game.network->ListeningPort();
    if (startDialog.openPort) {
        router = std::make_unique<Brama>();
        connect(router.get(), &Brama::Told, this, &plytkonDlg::AddLogLine);
        router->Open(port);
        return;
    }
    const QString address = game.network->PublicAddress();
    AddLogLine(address.isEmpty() ? QStringLiteral("Gracze z innych sieci: zaznacz „Otwórz port na routerze” "
                                                  "albo otwórz port %1 na routerze ręcznie")
                                       .arg(port)
                                 : adresy::InternetLine(address, port));
}

void plytkonDlg::AddLogLine(const QString& text)
{
    logList->AddLine(text);
}

void plytkonDlg::ShowCommittedTile(int x, int y, Letter letter) { board->ShowCommittedTile(x, y, letter); }

void plytkonDlg::ShowMovableTile(int x, int y, Letter letter) { board->ShowMovableTile(x, y, letter); }

void plytkonDlg::ClearPosition(int x, int y) { board->ClearPosition(x, y); }

void plytkonDlg::ShowProposedTile(int x, int y, Letter letter) { board->ShowProposedTile(x, y, letter); }

void plytkonDlg::MarkLastMove(const std::vector<Position>& cells) { board->MarkLastMove(cells); }

void plytkonDlg::ShowTileValues(const Zasady& rules) { board->ShowTileValues(rules); }

void plytkonDlg::ShowMovePreview()
{
    if (auto* line = ControlAs<QLabel>(kMovePreview))
        line->setText(game.MovePreview());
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
    if (!lastSize)
        return;
    resize(lastSize->size.expandedTo(LayoutSize()));
    if (lastSize->maximised)
        setWindowState(windowState() | Qt::WindowMaximized);
}

// A maximised window keeps the size it comes back to.
void plytkonDlg::KeepSize()
{
    const QSize normal = isMaximized() && normalGeometry().isValid() ? normalGeometry().size() : size();
    RozmiarOkna{normal, isMaximized()}.Keep();
}

QLabel* plytkonDlg::TileControl(int x, int y) const { return board ? board->TileControl(x, y) : nullptr; }

// The typing cursor lives as long as the turn's commands do.
void plytkonDlg::EnableControl(int id, bool enabled)
{
    if (QWidget* widget = Control(id))
        widget->setEnabled(enabled);
    if (id == control::Place && !enabled)
        board->TurnEnds();
    // The hint goes with the turn's commands, from the game's first turn (which begins as the
    // game starts) to its end.
    if (id == control::Place) {
        const bool offered = HintOffered() && (enabled || game.GameStarted());
        ShowControl(kHint, offered);
        if (QWidget* hint = Control(kHint))
            hint->setEnabled(enabled && offered);
    }
}

void plytkonDlg::ShowControl(int id, bool visible)
{
    if (QWidget* widget = Control(id))
        widget->setVisible(visible);
}

void plytkonDlg::SetNameText(int seat, const QString& name) { SetPanelText(kFirstName, seat, name); }

void plytkonDlg::SetScoreText(int seat, const QString& score) { SetPanelText(kFirstScore, seat, score); }

void plytkonDlg::ShowUnseenTiles(const QString& summary, const QString& letters)
{
    auto* unseen = ControlAs<QLabel>(kUnseen);
    unseen->setText(summary);
    unseen->setToolTip(letters);
}

// Closes the window; the program then opens the connection dialog again with what was typed.
void plytkonDlg::RetryConnection(const QString& reason)
{
    retry = AttemptMade();
    retry->failure = reason;
    CloseWindow();
}

plytkonDlg::Attempt plytkonDlg::AttemptMade() const { return Attempt::Of(startDialog.Answers()); }

void plytkonDlg::KeepConnection() { Ustawienia::KeepConnection(startDialog.Answers()); }

void plytkonDlg::MarkTurn(int seat)
{
    for (int panelSeat = 1; panelSeat <= kSeats; ++panelSeat) {
        QFont font; // only the weight is its own, the rest comes from the window
        if (panelSeat == seat)
            font.setBold(true);
        if (auto* name = ControlAs<QLineEdit>(kFirstName + panelSeat - 1))
            name->setFont(font);
    }
}

void plytkonDlg::ShowReconnecting(const QString& text)
{
    if (text.isEmpty()) {
        if (reconnectBox != nullptr)
            reconnectBox->deleteLater();
        return;
    }
    if (reconnectBox == nullptr) {
        reconnectBox = new QMessageBox(QMessageBox::Information, QStringLiteral("Plytkon"), text, QMessageBox::NoButton, this);
        QPushButton* stop = reconnectBox->addButton(QStringLiteral("Przerwij"), QMessageBox::RejectRole);
        connect(stop, &QPushButton::clicked, this, [this] { game.StopReconnecting(); });
        reconnectBox->setWindowModality(Qt::WindowModal);
        OpenBeside(reconnectBox);
        reconnectBox->open();
    }
    reconnectBox->setText(text);
}

void plytkonDlg::SetPanelText(int firstId, int seat, const QString& text)
{
    if (seat >= 1 && seat <= kSeats)
        ControlAs<QLineEdit>(firstId + seat - 1)->setText(text);
}

bool plytkonDlg::AskYesNo(const QString& text, const QString& caption)
{
    return MessageBox(text, caption, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void plytkonDlg::ShowNotice(const QString& text, const QString& caption) { MessageBox(text, caption); }

bool plytkonDlg::AskAboutMove(const QString& text, bool offerSkipping)
{
    bool skip = SkipsListedWords();
    QMessageBox* box = NewMessageBox(text, kCaption, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No);
    if (offerSkipping) {
        auto* option = new QCheckBox(QStringLiteral("Nie pytaj o słowa ze słownika"));
        option->setChecked(skip);
        connect(option, &QCheckBox::toggled, this, [&skip](bool on) { skip = on; });
        box->setCheckBox(option);
    }
    const bool accepted = RunOwned(box) == QMessageBox::Yes;
    if (offerSkipping && skip != SkipsListedWords())
        Ustawienia::KeepSkipsListedWords(skip);
    return accepted;
}

bool plytkonDlg::SkipsListedWords() { return Ustawienia::SkipsListedWords().value_or(!computers.Started().empty()); }

// "&Nowa gra" takes the place of "&Start"; talking and leaving are over with the game.
void plytkonDlg::ShowGameOver()
{
    gameOverShown = true;
    for (const int id : {control::Send, control::ChatLine, control::Disconnect, control::Place, control::Exchange,
                         control::Resign})
        EnableControl(id, false);
    ShowControl(kHint, false);
    ShowControl(control::Start, false);
    if (Control(kNewGame))
        return;
    auto* newGame = Add(kNewGame, {357, 131, 68, 12}, new QPushButton(QStringLiteral("&Nowa gra"), this));
    connect(newGame, &QPushButton::clicked, this, &plytkonDlg::OnNewGame);
    // Where "&Połóż" and "Wy&miana", now off, leave room: this game and the ones before it.
    auto* history = Add(kHistory, {357, 171, 68, 12}, new QPushButton(QStringLiteral("&Historia…"), this));
    connect(history, &QPushButton::clicked, this, [this] { HistoriaDlg::Pokaz(this); });
    if (game.IsHost() && game.RecordedGame() != 0) {
        auto* analyse = Add(kAnalyseGame, {357, 151, 68, 12}, new QPushButton(QStringLiteral("Analizuj grę"), this));
        connect(analyse, &QPushButton::clicked, this, &plytkonDlg::OnAnalyseGame);
        analyse->show();
    }
    ApplyScale(scale); // at its place in a window that has grown
    newGame->show();
    history->show();
}

// Ends the window's modal run the way OK does; the window itself lives on until that run
// has returned, so no caller still on the stack loses it.
void plytkonDlg::CloseWindow()
{
    if (!gameOverShown)
        accept();
}

void plytkonDlg::OnNewGame()
{
    startDialog.failure.clear();
    startDialog.unfinishedGames = UnfinishedGames();
    if (startDialog.exec() != QDialog::Accepted)
        return; // the finished game stays in sight
    KeepConnection();
    retry = AttemptMade();
    retry->confirmed = true;
    retry->resumeGame = startDialog.resumeGame;
    accept();
}

void plytkonDlg::OnAnalyseGame()
{
    if (!advisor.ShowAnalysis(this, game.journalFile, game.RecordedGame()))
        AddLogLine(QStringLiteral("Tej gry nie da się odczytać z pliku gier"));
}

void plytkonDlg::OnExchange()
{
    board->drag.PutBack();
    if (AskYesNo(QStringLiteral("Wymienić wszystkie płytki? Wymiana jest możliwa raz w grze."), kCaption) &&
        game.local.myTurn && game.local.exchangeAllowed)
        game.OnExchange();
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
    const bool kept = game.IsHost() && game.GameStarted() && !game.GameOver() && !game.journalFile.isEmpty();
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

// A refused placement changes nothing; so does a blank dialog closed without OK, and the
// player can try again at once.
void plytkonDlg::OnPlace()
{
    board->drag.PutBack();
    const PlacementRefusal refusal = Ukladanie::OfPlayer(game.local).Check();
    if (refusal != PlacementRefusal::None) {
        MessageBox(QString::fromUtf8(RefusalText(refusal)), {});
        return;
    }
    if (const std::optional<std::string> blankLetters = AskBlankLetters())
        game.AcceptPlacement(*blankLetters);
}

std::optional<std::string> plytkonDlg::AskBlankLetters()
{
    std::string letters;
    for (int k = 1; k <= kRackSize; ++k) {
        const RackEntry& entry = game.local.rack[k];
        if (!entry.IsPending() || entry.letter != kBlank)
            continue;
        if (const Letter typed = board->TypedBlank(k); typed != kNoTile)
            letters += static_cast<char>(typed);
        else if (blankDialog.exec() == QDialog::Accepted)
            letters += static_cast<char>(blankDialog.chosenLetter);
        else
            return std::nullopt;
    }
    return letters;
}

void plytkonDlg::done(int result)
{
    if (board)
        board->UnlockCursor();
    KeepSize();
    if (router)
        router->Close(); // the game is over for this copy: the port closes now, not at the lease's end
    Okno::done(result);
}

// Escape during the turn takes the move's tiles back, wherever the keyboard is.
void plytkonDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && board && board->TakeBackMove())
        event->accept();
    else
        Okno::keyPressEvent(event); // Enter for the default button, Escape for reject()
}

// Linux has no system menu: the About entry is offered on a right click and on F1.
void plytkonDlg::contextMenuEvent(QContextMenuEvent* event)
{
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(QStringLiteral("&O Plytkon"), this, &plytkonDlg::OnAbout);
    menu->popup(event->globalPos());
}
