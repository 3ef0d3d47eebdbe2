#include "widok/Prezentacja.h"

#include "model/KlientGry.h"

namespace {

const QString kCaption = QStringLiteral("Plytkon");

} // namespace

void Prezentacja::ConnectionChanged(bool connected)
{
    view.EnableControl(control::Send, connected);
    view.EnableControl(control::ChatLine, connected);
    view.EnableControl(control::Disconnect, connected);
}

void Prezentacja::SeatingOpened() { view.ShowControl(control::Start, true); }

void Prezentacja::StartRefused() { view.ShowNotice(QStringLiteral("Zaczekaj na jakiegoś gracza :)"), {}); }

void Prezentacja::GameStarted() { view.EnableControl(control::Start, false); }

void Prezentacja::NameChanged(int seat, const QString& name) { view.SetNameText(seat, name); }

void Prezentacja::ScoreChanged(int seat, int score) { view.SetScoreText(seat, QString::number(score)); }

void Prezentacja::TurnBegins(const TurnStart& turn) { EnableTurnButtons(turn.exchangeAllowed); }

void Prezentacja::TurnEnds() { DisableTurnButtons(); }

void Prezentacja::MoveProposed()
{
    DisableTurnButtons();
    view.EnableControl(control::Disconnect, false);
}

bool Prezentacja::VoteAsked(const VoteQuestion& vote)
{
    return view.AskYesNo(QStringLiteral("Gracz ") + vote.name + QStringLiteral(" ułożył: ") + vote.text +
                             QStringLiteral("\nAkceptujesz ?"),
                         kCaption);
}

void Prezentacja::MoveRefused(const TurnStart& turn)
{
    view.ShowNotice(QStringLiteral("Słowa nie zostały zaakceptowane"), {});
    view.EnableControl(control::Disconnect, true);
    EnableTurnButtons(turn.exchangeAllowed);
}

void Prezentacja::MoveAccepted()
{
    view.EnableControl(control::Disconnect, true);
    DisableTurnButtons();
}

void Prezentacja::TileDealt(int slot, Letter letter) { view.ShowMovableTile(slot, kRackRow, letter); }

void Prezentacja::TileCommitted(int x, int y, Letter letter) { view.ShowCommittedTile(x, y, letter); }

void Prezentacja::TileReturned(int x, int y, int slot, Letter letter)
{
    view.ClearPosition(x, y);
    view.ShowMovableTile(slot, kRackRow, letter);
}

void Prezentacja::TileGivenBack(int x, int y) { view.ClearPosition(x, y); }

void Prezentacja::ChatLine(int, const QString& author, const QString& text)
{
    view.AddLogLine(QStringLiteral("< %1 > %2").arg(author, text));
}

void Prezentacja::LogLine(const QString& text) { view.AddLogLine(text); }

void Prezentacja::GameEnded(const std::vector<FinalScore>& scores)
{
    QString text = QStringLiteral("Koniec Gry.\n");
    for (const FinalScore& line : scores)
        text += QStringLiteral("%1 %2\n").arg(line.name, QString::number(line.score));
    view.ShowNotice(text, {});
}

void Prezentacja::ConnectionLost() { view.ShowNotice(QStringLiteral("Nastąpiło rozłączenie"), QStringLiteral("Koniec")); }

void Prezentacja::Finished() { view.CloseWindow(); }

void Prezentacja::EnableTurnButtons(bool exchangeAllowed)
{
    view.EnableControl(control::Place, true);
    view.EnableControl(control::Resign, true);
    if (exchangeAllowed)
        view.EnableControl(control::Exchange, true);
}

void Prezentacja::DisableTurnButtons()
{
    view.EnableControl(control::Place, false);
    view.EnableControl(control::Resign, false);
    view.EnableControl(control::Exchange, false);
}
