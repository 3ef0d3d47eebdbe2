#include "ui/plytkonDlg.h"

#include "analiza/Opis.h"
#include "dziennik/Archiwum.h"
#include "dziennik/Baza.h"
#include "dziennik/Usterka.h"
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
#include "ui/PanelAnalizy.h"
#include "ui/PowtorkaDlg.h"
#include "ui/PrzechowalniaDziennika.h"
#include "ui/Zasoby.h"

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

void IgnoreMouse(QWidget* picture) { picture->setAttribute(Qt::WA_TransparentForMouseEvents); }

// What a board cell's colour means; nothing for a plain cell.
QString PremiumText(int x, int y)
{
    if (x == kCentre && y == kCentre)
        return QStringLiteral("Podwójna premia słowna; tu, na środku, zaczyna się gra");
    switch (PremiumAt(x, y)) {
    case Premium::DoubleLetter: return QStringLiteral("Podwójna premia literowa");
    case Premium::TripleLetter: return QStringLiteral("Potrójna premia literowa");
    case Premium::DoubleWord: return QStringLiteral("Podwójna premia słowna");
    case Premium::TripleWord: return QStringLiteral("Potrójna premia słowna");
    case Premium::None: break;
    }
    return {};
}

} // namespace

plytkonDlg::Attempt plytkonDlg::Attempt::Of(const Ustawienia::Connection& answers)
{
    return {answers.role, answers.playerName, answers.serverAddress, answers.port, {}, answers.rules};
}

plytkonDlg::plytkonDlg(std::unique_ptr<Siec> network, ZbiorLiter::RandomSource random)
    : Okno(nullptr, kCaption, uklad::kMainWindow)
    , startDialog(this)
    , blankDialog(this)
    , dragCursor(obrazki::DragCursor(qApp->devicePixelRatio()))
    , presentation(*this, *this, [this] { return WordList(); })
    , game(presentation, std::move(network), std::move(random))
    , drag(game.local, *this)
    , typing(game.local, *this)
{
    LetGrow();
    setWindowIcon(obrazki::ProgramIcon()); // the connection dialog shows it too
    auto* about = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(about, &QShortcut::activated, this, &plytkonDlg::OnAbout);
    OpenBeside(&blankDialog);
    connect(&startDialog, &StartowyDlg::HistoryAsked, &startDialog, [this] { HistoriaDlg::Pokaz(&startDialog); });
    previewTimer.setSingleShot(true);
    previewTimer.setInterval(0);
    connect(&previewTimer, &QTimer::timeout, this, &plytkonDlg::ShowMovePreview);
}

plytkonDlg::~plytkonDlg() { UnlockCursor(); }

void plytkonDlg::BuildControls()
{
    if (boardPicture)
        return;
    tiles.LoadTileImages(qApp->devicePixelRatio());
    AddPictures();
    AddControls();
    ApplyScale(uklad::Skala::ToFit(size(), LayoutSize()));
}

// The pictures, the frames and the panel boxes come first, so the tiles lie above the board
// and the panel boxes above their frame; none of them takes the keyboard focus.
void plytkonDlg::AddPictures()
{
    boardPicture = Add(kBoardPicture, {7, 11, 303, 263}, new ObrazPlanszy(this));

    auto* rackFrame = Add(0, {62, 278, 129, 19}, new QFrame(this));
    rackFrame->setFrameStyle(QFrame::Box | QFrame::Plain);
    QPalette black = rackFrame->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    rackFrame->setPalette(black);
    IgnoreMouse(rackFrame);

    Add(0, {317, 10, 114, 88}, new QGroupBox(this));
    // Under the rack: what the laid tiles would score, then the tiles not yet seen.
    Add(kMovePreview, {62, 300, 205, 9}, new QLabel(this));
    Add(kUnseen, {270, 300, 156, 9}, new QLabel(this));
    for (int seat = 0; seat < kSeats; ++seat) {
        Add(kFirstName + seat, {319, kPanelRows[seat], 68, 12}, PanelBox(this, Qt::AlignRight));
        Add(kFirstScore + seat, {390, kPanelRows[seat], 38, 12}, PanelBox(this, Qt::AlignLeft));
    }
    AddTileControls();
}

void plytkonDlg::AddTileControls()
{
    // Laid out by LayOutTiles: a tile keeps its square at every scale.
    const auto addTile = [this](int x, int y) {
        auto* tile = new QLabel(this);
        File(uklad::TileControlId(x, y), tile);
        IgnoreMouse(tile);
        tile->setToolTip(PremiumText(x, y)); // shown on hover by the window, read by screen readers
    };
    for (int x = 1; x <= kBoardSize; ++x)
        for (int y = 1; y <= kBoardSize; ++y)
            addTile(x, y);
    for (int slot = 1; slot <= kRackSize; ++slot)
        addTile(slot, kRackRow);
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
    connect(chatLine, &QLineEdit::textChanged, this, &plytkonDlg::UnlockCursor);
    connect(disconnect, &QPushButton::clicked, this, &plytkonDlg::OnDisconnect);
    connect(place, &QPushButton::clicked, this, &plytkonDlg::OnPlace);
    connect(exchange, &QPushButton::clicked, this, &plytkonDlg::OnExchange);
    // A mnemonic can give a command while the mouse still holds a tile: it goes back first.
    const std::pair<QPushButton*, void (Rozgrywka::*)()> commands[] = {{start, &Rozgrywka::OnStart},
                                                                         {resign, &Rozgrywka::OnResign}};
    for (const auto& [button, command] : commands) {
        connect(button, &QPushButton::clicked, this, [this, command = command] {
            drag.PutBack();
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
    const Slownik* words = WordList();
    if (words == nullptr) {
        AddLogLine(QStringLiteral("Podpowiedź niemożliwa: brak listy słów %1").arg(QLatin1String(Slownik::kCompiledFileName)));
        return;
    }
    if (!analyser) {
        leaves = ZainstalowaneZostawki();
        analyser = std::make_unique<Analizator>(*words, leaves);
    }
    const StanGry state = game.MasterState();
    const Pozycja board(words->WordGraph(), state.board, state.rules);
    const Sytuacja situation{.tilesInBag = static_cast<int>(state.bag.size()),
                             .exchangeAllowed = game.local.exchangeAllowed,
                             .opponents = std::max(1, state.playerCount - 1)};
    const Propozycje found = analyser->Look(board, state.racks[game.mySeat], situation);
    for (const std::string& line : opis::Podpowiedz(found))
        AddLogLine(QString::fromStdString(line));
    QList<QPair<QPoint, QString>> outlined;
    if (found.best)
        for (const ProposedTile& tile : found.best->tiles)
            outlined.append({QPoint(tile.x, tile.y), tekst::FromWire(std::string(1, static_cast<char>(tile.letter)))});
    boardPicture->ShowHint(outlined);
    game.HintShown();
}

void plytkonDlg::HideHint()
{
    if (boardPicture)
        boardPicture->ShowHint({});
}

void plytkonDlg::OnAddComputer(int level)
{
    const QString name = computers.NextName();
    const QString failure = computers.Add(game.network->ListeningPort(), level, name, game.ExpectComputer(name, level));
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
    game.KeepIn(std::make_unique<PrzechowalniaDziennika>(Baza::PlikGracza(), startDialog.resumeGame));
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

void plytkonDlg::StartComputer(const QString& name, int level, const std::string& key)
{
    const QString failure = computers.Add(game.network->ListeningPort(), level, name, key);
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
    // The journal stopped for good: the title says so as long as the window shows this game.
    if (Usterka::JestKomunikatem(text))
        setWindowTitle(kCaption + QStringLiteral(" — gra nie jest zapisywana"));
}

void plytkonDlg::ShowCommittedTile(int x, int y, Letter letter) { ShowTile(x, y, letter, &Plytki::White); }

// A blank typed as a letter shows that letter.
void plytkonDlg::ShowMovableTile(int x, int y, Letter letter)
{
    const Letter typedAs = letter == kBlank ? typing.BlankLetterAt(x, y) : kNoTile;
    if (typedAs == kNoTile)
        ShowTile(x, y, letter, &Plytki::Grey);
    else
        ShowTile(x, y, ToBlankForm(typedAs), &Plytki::GreyBlank);
}

void plytkonDlg::ShowTile(int x, int y, Letter letter, TileSet set)
{
    QLabel* tile = TileControl(x, y);
    const QPixmap* picture = (tiles.*set)(letter);
    if (!tile || !picture)
        return;
    tile->setPixmap(*picture);
    shownPictures.insert(tile, {letter, set});
    tile->show();
    previewTimer.start();
}

// A cell is hidden, so the board shows through; a rack slot stays in place, empty.
void plytkonDlg::ClearPosition(int x, int y)
{
    QLabel* tile = TileControl(x, y);
    if (!tile)
        return;
    shownPictures.remove(tile);
    if (IsOnBoard(x, y)) {
        tile->hide();
        Frame(x, y, std::nullopt);
    } else {
        tile->clear();
    }
    previewTimer.start();
}

void plytkonDlg::ShowProposedTile(int x, int y, Letter letter)
{
    ShowCommittedTile(x, y, letter);
    Frame(x, y, Ramka::Rodzaj::UnderVote);
}

void plytkonDlg::MarkLastMove(const std::vector<Position>& cells)
{
    for (const Position cell : lastMove)
        Frame(cell.x, cell.y, std::nullopt);
    lastMove = cells;
    for (const Position cell : lastMove)
        Frame(cell.x, cell.y, Ramka::Rodzaj::LastMove);
}

void plytkonDlg::Frame(int x, int y, std::optional<Ramka::Rodzaj> kind)
{
    if (QLabel* tile = TileControl(x, y))
        tile->setGraphicsEffect(kind ? new Ramka(*kind) : nullptr); // the control owns it, and drops the one before
}

void plytkonDlg::ShowMovePreview()
{
    if (auto* line = ControlAs<QLabel>(kMovePreview))
        line->setText(game.MovePreview([this](int entry) { return typing.BlankLetter(entry); }));
}

void plytkonDlg::ShowTileValues(const Zasady& rules)
{
    tiles.LoadTileImages(qApp->devicePixelRatio(), rules, scale.Length(uklad::kTileSize));
    ShowTilesAgain();
}

void plytkonDlg::ShowTilesAgain()
{
    for (auto shown = shownPictures.cbegin(); shown != shownPictures.cend(); ++shown) {
        const auto& [letter, set] = shown.value();
        shown.key()->setPixmap(*(tiles.*set)(letter));
    }
}

// Pictures are drawn again only when their size changes, which a step of a resize by the
// mouse seldom does.
void plytkonDlg::ApplyScale(const uklad::Skala& newScale)
{
    const int side = scale.Length(uklad::kTileSize);
    scale = newScale;
    LayOut(scale);
    LayOutTiles();
    boardPicture->SetScale(scale);
    if (scale.Length(uklad::kTileSize) == side)
        return;
    tiles.Resize(scale.Length(uklad::kTileSize));
    ShowTilesAgain();
    dragCursor = obrazki::DragCursor(qApp->devicePixelRatio(), scale.Length(uklad::kTileSize) / qreal(uklad::kTileSize));
}

void plytkonDlg::LayOutTiles()
{
    const int side = scale.Length(uklad::kTileSize);
    const auto layOut = [this, side](int x, int y) {
        TileControl(x, y)->setGeometry({scale.Map(uklad::TilePosition(x, y)), QSize{side, side}});
    };
    for (int x = 1; x <= kBoardSize; ++x)
        for (int y = 1; y <= kBoardSize; ++y)
            layOut(x, y);
    for (int slot = 1; slot <= kRackSize; ++slot)
        layOut(slot, kRackRow);
}

void plytkonDlg::resizeEvent(QResizeEvent* event)
{
    Okno::resizeEvent(event);
    if (boardPicture)
        ApplyScale(uklad::Skala::ToFit(size(), LayoutSize()));
}

QPoint plytkonDlg::PositionAt(QPointF point) const { return uklad::PositionAt(scale.ToLayout(point)); }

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

void plytkonDlg::RefreshTiles() { boardPicture->lower(); }

QLabel* plytkonDlg::TileControl(int x, int y) const { return ControlAs<QLabel>(uklad::TileControlId(x, y)); }

// The typing cursor lives as long as the turn's commands do.
void plytkonDlg::EnableControl(int id, bool enabled)
{
    if (QWidget* widget = Control(id))
        widget->setEnabled(enabled);
    if (id == control::Place && !enabled) {
        typing.HideCursor();
        ShowTypingCursor();
        HideHint();
    }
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

const Slownik* plytkonDlg::WordList()
{
    if (!std::exchange(wordListOpened, true))
        wordList = ZainstalowanaLista();
    return wordList ? &*wordList : nullptr;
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
    const qint64 recorded = game.RecordedGame();
    const std::optional<Partia> played = Archiwum(Baza(Baza::PlikGracza())).Gra(recorded);
    if (!played) {
        AddLogLine(QStringLiteral("Tej gry nie da się odczytać z pliku gier"));
        return;
    }
    PowtorkaDlg* replay = PowtorkaDlg::Pokaz(*played, this);
    replay->ZapisanaGra(Baza::PlikGracza(), recorded);
    if (!replay->Analiza()->Shown())
        replay->Analiza()->Run();
}

void plytkonDlg::OnExchange()
{
    drag.PutBack();
    if (AskYesNo(QStringLiteral("Wymienić wszystkie płytki? Wymiana jest możliwa raz w grze."), kCaption) &&
        game.local.myTurn && game.local.exchangeAllowed)
        game.OnExchange();
}

QRect plytkonDlg::KeptInSight() const { return boardPicture ? boardPicture->geometry() : QRect(); }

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

bool plytkonDlg::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip || !boardPicture)
        return Okno::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const QPoint cell = PositionAt(help->pos());
    const QLabel* tile = TileControl(cell.x(), cell.y());
    if (tile && IsOnBoard(cell.x(), cell.y()) && !tile->toolTip().isEmpty())
        QToolTip::showText(help->globalPos(), tile->toolTip(), this);
    else
        QToolTip::hideText();
    return true;
}

void plytkonDlg::OnAbout() { RunOwned(new AboutDlg(this)); }

// A refused placement changes nothing; so does a blank dialog closed without OK, and the
// player can try again at once.
void plytkonDlg::OnPlace()
{
    drag.PutBack();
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
        if (const Letter typed = typing.BlankLetter(k); typed != kNoTile)
            letters += static_cast<char>(typed);
        else if (blankDialog.exec() == QDialog::Accepted)
            letters += static_cast<char>(blankDialog.chosenLetter);
        else
            return std::nullopt;
    }
    return letters;
}

void plytkonDlg::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        Okno::mousePressEvent(event);
        return;
    }
    const QPoint at = PositionAt(event->position());
    if (!game.local.myTurn) {
        QApplication::beep();
        LockCursor(Qt::ArrowCursor);
    } else if (drag.PickUp(at)) {
        LockCursor(dragCursor);
    } else if (IsOnBoard(at.x(), at.y()) && !game.local.IsCommitted(at.x(), at.y())) {
        typing.PointAt(at);
        boardPicture->setFocus(Qt::MouseFocusReason);
        ShowTypingCursor();
    }
    event->accept();
}

// Qt sends the release to the window that got the press, wherever the pointer is by then.
void plytkonDlg::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        Okno::mouseReleaseEvent(event);
        return;
    }
    UnlockCursor();
    drag.Drop(PositionAt(event->position()));
    RefreshTiles();
    event->accept();
}

// The application's override cursor holds over every control until it is taken away.
void plytkonDlg::LockCursor(const QCursor& cursor)
{
    if (cursorLocked)
        QGuiApplication::changeOverrideCursor(cursor);
    else
        QGuiApplication::setOverrideCursor(cursor);
    cursorLocked = true;
}

// Back to the arrow, or whatever lies under the pointer.
void plytkonDlg::UnlockCursor()
{
    if (cursorLocked)
        QGuiApplication::restoreOverrideCursor();
    cursorLocked = false;
}

void plytkonDlg::done(int result)
{
    UnlockCursor();
    KeepSize();
    if (router)
        router->Close(); // the game is over for this copy: the port closes now, not at the lease's end
    Okno::done(result);
}

void plytkonDlg::keyPressEvent(QKeyEvent* event)
{
    const bool handled = event->key() == Qt::Key_Escape
                             ? TakeBackMove()
                             : boardPicture && boardPicture->hasFocus() && OnBoardKey(*event);
    if (handled)
        event->accept();
    else
        Okno::keyPressEvent(event); // Enter for the default button, Escape for reject()
}

bool plytkonDlg::TakeBackMove()
{
    if (!game.local.myTurn)
        return false;
    drag.PutBack();
    if (game.local.PendingCount() == 0)
        return false;
    game.ReturnPendingTiles();
    return true;
}

// Ctrl or Alt with a letter is a command of the desktop's (AltGr, for the Polish letters,
// comes as neither, or as both on some systems).
bool plytkonDlg::OnBoardKey(const QKeyEvent& event)
{
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) {
        ControlAs<QPushButton>(control::Place)->click();
        return true;
    }
    const Qt::KeyboardModifiers command = event.modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if (command == Qt::ControlModifier || command == Qt::AltModifier)
        return false;
    const std::optional<bool> done = TypingKey(event);
    if (!done)
        return false;
    if (!*done)
        QApplication::beep();
    ShowTypingCursor();
    return true;
}

std::optional<bool> plytkonDlg::TypingKey(const QKeyEvent& event)
{
    constexpr int kKeys[] = {Qt::Key_Space, Qt::Key_Backspace, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
    const bool letter = event.text().size() == 1 && event.text().front().isLetter();
    if (!letter && std::find(std::begin(kKeys), std::end(kKeys), event.key()) == std::end(kKeys))
        return std::nullopt;
    if (!game.local.myTurn)
        return false;
    drag.PutBack();
    const auto step = [this](int dx, int dy) {
        typing.Step(dx, dy);
        return true;
    };
    switch (event.key()) {
    case Qt::Key_Space:
        typing.Turn();
        return true;
    case Qt::Key_Backspace: return typing.TakeBack();
    case Qt::Key_Left: return step(-1, 0);
    case Qt::Key_Right: return step(1, 0);
    case Qt::Key_Up: return step(0, -1);
    case Qt::Key_Down: return step(0, 1);
    default: return typing.Type(Pisanie::CapitalOf(event.text()));
    }
}

void plytkonDlg::ShowTypingCursor()
{
    if (boardPicture)
        boardPicture->ShowCursor(typing.Cursor(), typing.Way() == Pisanie::Direction::Down);
}

// Linux has no system menu: the About entry is offered on a right click and on F1, the
// player's calls beside it.
void plytkonDlg::contextMenuEvent(QContextMenuEvent* event)
{
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(QStringLiteral("&O Plytkon"), this, &plytkonDlg::OnAbout);
    presentation.OfferChoices(*menu);
    menu->popup(event->globalPos());
}
