#include "ui/Komendy.h"

#include "okno/Okno.h"
#include "okno/Ustawienia.h"
#include "rules/Ukladanie.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <utility>

Komendy::Komendy(Przyciski buttons, Rozgrywka& game, WidokPlanszy& board, Widok& view, Doradca& advisor,
                 Komputery& computers, Mydlo& blankDialog)
    : buttons(buttons)
    , game(game)
    , board(board)
    , view(view)
    , advisor(advisor)
    , computers(computers)
    , blankDialog(blankDialog)
{
    connect(buttons.place, &QPushButton::clicked, this, &Komendy::OnPlace);
    connect(buttons.exchange, &QPushButton::clicked, this, &Komendy::OnExchange);
    connect(buttons.hint, &QPushButton::clicked, this, &Komendy::OnHint);
    connect(buttons.start, &QPushButton::clicked, this, [this] { Give(&Rozgrywka::OnStart); });
    connect(buttons.resign, &QPushButton::clicked, this, [this] { Give(&Rozgrywka::OnResign); });
    connect(&board, &WidokPlanszy::PlaceAsked, buttons.place, &QPushButton::click);
    connect(&board, &WidokPlanszy::TileMoved, this, &Komendy::OfferPlace);
    connect(&board, &WidokPlanszy::TilesChanged, this, &Komendy::ShowPoints);
    OfferLevels();
}

// A mnemonic can give a command while the mouse still holds a tile: it goes back first.
void Komendy::Give(void (Rozgrywka::*command)())
{
    board.drag.PutBack();
    (game.*command)();
}

void Komendy::OfferLevels()
{
    auto* levels = new QMenu(buttons.addComputer);
    const QString names[] = {QStringLiteral("Poziom 1 (początkujący)"), QStringLiteral("Poziom 2 (średni)"),
                             QStringLiteral("Poziom 3 (silny)"), QStringLiteral("Poziom 4 (mistrz)")};
    for (int level = 1; level <= Komputery::kStrongest; ++level)
        connect(levels->addAction(names[level - 1]), &QAction::triggered, this, [this, level] {
            Ustawienia::KeepComputerLevel(level);
            OnAddComputer(level);
        });
    buttons.addComputer->setMenu(levels);
    connect(buttons.addComputer, &QToolButton::clicked, this,
            [this] { OnAddComputer(Ustawienia::ComputerLevel().value_or(Komputery::kStrongest)); });
}

// The hint goes with the turn's commands, from the game's first turn (which begins as the game
// starts) to its end.
void Komendy::TurnChanged(bool mine)
{
    turnMine = mine;
    if (mine) {
        ShowPoints();
    } else {
        board.TurnEnds();
        buttons.place->setToolTip({});
    }
    const bool offered = HintOffered() && (mine || game.GameStarted());
    buttons.hint->setVisible(offered);
    buttons.hint->setEnabled(mine && offered);
}

void Komendy::GameOver()
{
    board.TurnEnds();
    buttons.hint->hide();
    buttons.start->hide();
}

bool Komendy::HintOffered() const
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

void Komendy::OnHint()
{
    if (!HintOffered() || !game.local.myTurn)
        return;
    const Doradca::Podpowiedz hint = advisor.Hint(game);
    for (const QString& line : hint.lines)
        view.AddLogLine(line);
    board.ShowHint(hint.tiles);
    game.HintShown();
}

void Komendy::OnAddComputer(int level)
{
    const QString name = computers.NextName();
    const QString failure = AddComputer(level, name, game.ExpectComputer(name, level));
    view.AddLogLine(failure.isEmpty() ? QStringLiteral("Dodano komputer: %1 (poziom %2)").arg(name, QString::number(level))
                                      : failure);
}

void Komendy::StartComputer(const QString& name, int level, const std::string& key)
{
    const QString failure = AddComputer(level, name, key);
    if (!failure.isEmpty())
        view.AddLogLine(failure);
}

// The player is told the game's time for each player, a resumed game's own.
QString Komendy::AddComputer(int level, const QString& name, const std::string& key)
{
    computers.timeLimitMinutes = game.Master().Clocks().Limit().Minuty();
    return computers.Add(game.network->ListeningPort(), level, name, key);
}

// When the line says why the tiles cannot be laid, "&Połóż" is off and says it too, instead of
// a box that would repeat it. While a tile is held the move is judged as it stands once the tile
// goes back, which a command does first.
void Komendy::SeatNamed(int seat, const QString& name, int computerLevel)
{
    if (computerLevel <= 0 || seat < 1 || seat >= static_cast<int>(computersSeated.size()) || computersSeated[seat] == name)
        return;
    computersSeated[seat] = name;
    view.AddLogLine(QStringLiteral("%1 (poziom %2) dołączył").arg(name).arg(computerLevel));
}

void Komendy::ShowPoints()
{
    const QString line = game.MovePreview([this](int entry) { return board.TypedBlank(entry); });
    buttons.pointsLine->setText(line);
    const PlacementRefusal refusal = Ukladanie::OfPlayer(game.local).Check();
    if (turnMine && !board.drag.holding && refusal != PlacementRefusal::None && refusal != PlacementRefusal::NothingPlaced) {
        buttons.place->setEnabled(false);
        buttons.place->setToolTip(line);
    }
}

// Until the line has caught up with the tiles, "&Połóż" is on and its press checks them itself.
void Komendy::OfferPlace()
{
    if (!turnMine || buttons.place->isEnabled())
        return;
    buttons.place->setEnabled(true);
    buttons.place->setToolTip({});
}

void Komendy::OnExchange()
{
    board.drag.PutBack();
    if (view.AskYesNo(QStringLiteral("Wymienić wszystkie płytki? Wymiana jest możliwa raz w grze."), Okno::kCaption) &&
        game.local.myTurn && game.local.exchangeAllowed)
        game.OnExchange();
}

void Komendy::OnPlace()
{
    board.drag.PutBack();
    const PlacementRefusal refusal = Ukladanie::OfPlayer(game.local).Check();
    if (refusal != PlacementRefusal::None) {
        view.ShowNotice(QString::fromUtf8(RefusalText(refusal)), {});
        return;
    }
    if (const std::optional<std::string> blankLetters = AskBlankLetters())
        game.AcceptPlacement(*blankLetters);
}

std::optional<std::string> Komendy::AskBlankLetters()
{
    std::string letters;
    for (int k = 1; k <= kRackSize; ++k) {
        const RackEntry& entry = game.local.rack[k];
        if (!entry.IsPending() || entry.letter != kBlank)
            continue;
        if (const Letter typed = board.TypedBlank(k); typed != kNoTile)
            letters += static_cast<char>(typed);
        else if (blankDialog.exec() == QDialog::Accepted)
            letters += static_cast<char>(blankDialog.chosenLetter);
        else
            return std::nullopt;
    }
    return letters;
}
