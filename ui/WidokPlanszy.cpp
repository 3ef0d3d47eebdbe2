#include "ui/WidokPlanszy.h"

#include "okno/Obrazki.h"
#include "rules/Premie.h"
#include "ui/ObrazPlanszy.h"

#include <QApplication>
#include <QFrame>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QToolTip>

#include <algorithm>
#include <iterator>

namespace {

// Where the board picture and the rack's frame lie in the window's layout, in dialog units.
constexpr QRect kPicture{7, 11, 303, 263};
constexpr QRect kRackFrame{62, 278, 129, 19};

void IgnoreMouse(QWidget* widget) { widget->setAttribute(Qt::WA_TransparentForMouseEvents); }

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

// The picture and the frame come first, so the tiles lie above them; none takes the keyboard
// focus but the picture, when the player points at a cell.
WidokPlanszy::WidokPlanszy(QWidget* window, Rozgrywka& game, Widok& view)
    : QWidget(window)
    , drag(game.local, view)
    , typing(game.local, view)
    , game(game)
    , view(view)
    , dragCursor(obrazki::DragCursor(qApp->devicePixelRatio()))
{
    tiles.LoadTileImages(qApp->devicePixelRatio());
    picture = new ObrazPlanszy(this);
    auto* frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    rackFrame = frame;
    QPalette black = rackFrame->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    rackFrame->setPalette(black);
    IgnoreMouse(rackFrame);
    AddTileControls();
    settled.setSingleShot(true);
    settled.setInterval(0);
    connect(&settled, &QTimer::timeout, this, &WidokPlanszy::ShowTileBeds);
    connect(&settled, &QTimer::timeout, this, &WidokPlanszy::TilesChanged);
}

WidokPlanszy::~WidokPlanszy() { UnlockCursor(); }

void WidokPlanszy::AddTileControls()
{
    const auto addTile = [this](int x, int y) {
        auto* tile = new QLabel(this);
        tileControls.insert(uklad::TileControlId(x, y), tile);
        IgnoreMouse(tile);
        tile->setToolTip(PremiumText(x, y)); // shown on hover by the board, read by screen readers
    };
    for (int x = 1; x <= kBoardSize; ++x)
        for (int y = 1; y <= kBoardSize; ++y)
            addTile(x, y);
    for (int slot = 1; slot <= kRackSize; ++slot)
        addTile(slot, kRackRow);
}

QLabel* WidokPlanszy::TileControl(int x, int y) const
{
    return tileControls.value(uklad::TileControlId(x, y));
}

void WidokPlanszy::ShowCommittedTile(int x, int y, Letter letter) { ShowTile(x, y, letter, &Plytki::White); }

void WidokPlanszy::ShowMovableTile(int x, int y, Letter letter)
{
    const Letter typedAs = letter == kBlank ? typing.BlankLetterAt(x, y) : kNoTile;
    if (typedAs == kNoTile)
        ShowTile(x, y, letter, &Plytki::Grey);
    else
        ShowTile(x, y, ToBlankForm(typedAs), &Plytki::GreyBlank);
}

void WidokPlanszy::ShowTile(int x, int y, Letter letter, TileSet set)
{
    QLabel* tile = TileControl(x, y);
    const QPixmap* shown = (tiles.*set)(letter);
    if (!tile || !shown)
        return;
    tile->setPixmap(*shown);
    shownPictures.insert(tile, {letter, set});
    tile->show();
    settled.start();
    emit TileMoved();
}

void WidokPlanszy::ClearPosition(int x, int y)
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
    settled.start();
    emit TileMoved();
}

void WidokPlanszy::ShowProposedTile(int x, int y, Letter letter)
{
    ShowCommittedTile(x, y, letter);
    Frame(x, y, Ramka::Rodzaj::UnderVote);
}

void WidokPlanszy::MarkLastMove(const std::vector<Position>& cells)
{
    for (const Position cell : lastMove)
        Frame(cell.x, cell.y, std::nullopt);
    lastMove = cells;
    for (const Position cell : lastMove)
        Frame(cell.x, cell.y, Ramka::Rodzaj::LastMove);
}

void WidokPlanszy::Frame(int x, int y, std::optional<Ramka::Rodzaj> kind)
{
    if (QLabel* tile = TileControl(x, y))
        tile->setGraphicsEffect(kind ? new Ramka(*kind) : nullptr); // the control owns it, and drops the one before
}

void WidokPlanszy::ShowTileValues(const Zasady& rules)
{
    tiles.LoadTileImages(qApp->devicePixelRatio(), rules, scale.Length(uklad::kTileSize));
    ShowTilesAgain();
}

void WidokPlanszy::ShowTilesAgain()
{
    for (auto shown = shownPictures.cbegin(); shown != shownPictures.cend(); ++shown) {
        const auto& [letter, set] = shown.value();
        shown.key()->setPixmap(*(tiles.*set)(letter));
    }
}

void WidokPlanszy::ShowTileBeds()
{
    QList<QPoint> cells;
    for (int x = 1; x <= kBoardSize; ++x)
        for (int y = 1; y <= kBoardSize; ++y)
            if (shownPictures.contains(TileControl(x, y)))
                cells.append({x, y});
    picture->ShowTileBeds(cells);
}

void WidokPlanszy::ShowHint(const QList<QPair<QPoint, QString>>& outlined) { picture->ShowHint(outlined); }

void WidokPlanszy::TurnEnds()
{
    typing.HideCursor();
    ShowTypingCursor();
    ShowHint({});
}

// Pictures are drawn again only when their size changes, which a step of a resize by the
// mouse seldom does.
void WidokPlanszy::SetScale(const uklad::Skala& newScale)
{
    const int side = scale.Length(uklad::kTileSize);
    scale = newScale;
    setGeometry(parentWidget()->rect());
    picture->setGeometry(scale.Map(uklad::ToPixels(kPicture)));
    picture->SetScale(scale);
    rackFrame->setGeometry(scale.Map(uklad::ToPixels(kRackFrame)));
    LayOutTiles();
    if (scale.Length(uklad::kTileSize) == side)
        return;
    tiles.Resize(scale.Length(uklad::kTileSize));
    ShowTilesAgain();
    dragCursor = obrazki::DragCursor(qApp->devicePixelRatio(), scale.Length(uklad::kTileSize) / qreal(uklad::kTileSize));
}

void WidokPlanszy::LayOutTiles()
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

QPoint WidokPlanszy::PositionAt(QPointF point) const { return uklad::PositionAt(scale.ToLayout(point)); }

void WidokPlanszy::RefreshTiles() { picture->lower(); }

bool WidokPlanszy::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const QPoint cell = PositionAt(help->pos());
    const QLabel* tile = TileControl(cell.x(), cell.y());
    if (tile && IsOnBoard(cell.x(), cell.y()) && !tile->toolTip().isEmpty())
        QToolTip::showText(help->globalPos(), tile->toolTip(), this);
    else
        QToolTip::hideText();
    return true;
}

void WidokPlanszy::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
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
        picture->setFocus(Qt::MouseFocusReason);
        ShowTypingCursor();
    }
    event->accept();
}

void WidokPlanszy::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    UnlockCursor();
    drag.Drop(PositionAt(event->position()));
    RefreshTiles();
    event->accept();
}

// The application's override cursor holds over every control until it is taken away.
void WidokPlanszy::LockCursor(const QCursor& cursor)
{
    if (cursorLocked)
        QGuiApplication::changeOverrideCursor(cursor);
    else
        QGuiApplication::setOverrideCursor(cursor);
    cursorLocked = true;
}

void WidokPlanszy::UnlockCursor()
{
    if (cursorLocked)
        QGuiApplication::restoreOverrideCursor();
    cursorLocked = false;
}

void WidokPlanszy::keyPressEvent(QKeyEvent* event)
{
    if (picture->hasFocus() && OnBoardKey(*event))
        event->accept();
    else
        QWidget::keyPressEvent(event); // on to the window: Enter for the default button, Escape
}

bool WidokPlanszy::TakeBackMove()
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
bool WidokPlanszy::OnBoardKey(const QKeyEvent& event)
{
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) {
        emit PlaceAsked();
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

std::optional<bool> WidokPlanszy::TypingKey(const QKeyEvent& event)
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
    default: return Typed(event.text());
    }
}

// A letter that cannot be laid is never dropped unsaid: the log tells why.
bool WidokPlanszy::Typed(const QString& text)
{
    const QString letter = text.toUpper();
    QString why;
    switch (typing.Type(Pisanie::CapitalOf(text))) {
    case Pisanie::Odmowa::None: return true;
    case Pisanie::Odmowa::NoCursor: why = QStringLiteral("Kliknij wolne pole planszy, aby pisać"); break;
    case Pisanie::Odmowa::NotALetter: why = QStringLiteral("„%1” nie jest literą tej gry").arg(letter); break;
    case Pisanie::Odmowa::NoTile: why = QStringLiteral("Nie masz płytki %1 ani mydła").arg(letter); break;
    case Pisanie::Odmowa::NoRoom:
        why = QStringLiteral("Litera %1 nie mieści się na planszy: w tym kierunku nie ma już wolnego pola").arg(letter);
        break;
    }
    view.AddLogLine(why);
    return false;
}

void WidokPlanszy::ShowTypingCursor() { picture->ShowCursor(typing.Cursor(), typing.Way() == Pisanie::Direction::Down); }
