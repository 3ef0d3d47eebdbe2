#include "ui/PanelWynikow.h"

#include <QLineEdit>

QLineEdit* PanelWynikow::NewBox(QWidget* parent, Qt::Alignment alignment)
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

PanelWynikow::PanelWynikow(const std::array<QLineEdit*, kSeats>& names, const std::array<QLineEdit*, kSeats>& scores)
    : names(names), scores(scores)
{
}

void PanelWynikow::SetName(int seat, const QString& name, int computerLevel)
{
    if (seat < 1 || seat > kSeats)
        return;
    names[seat - 1]->setText(name);
    names[seat - 1]->setToolTip(computerLevel > 0 ? QStringLiteral("Komputer, poziom %1").arg(computerLevel) : QString());
}

void PanelWynikow::SetScore(int seat, const QString& score)
{
    if (seat < 1 || seat > kSeats)
        return;
    scoreTexts[seat - 1] = score;
    ShowScore(seat);
}

// The boxes are disabled and show their text in the active colour (NewBox).
void PanelWynikow::SetClock(int seat, const QString& time, bool shortOfTime)
{
    if (seat < 1 || seat > kSeats)
        return;
    clockTexts[seat - 1] = time;
    ShowScore(seat);
    QLineEdit* box = scores[seat - 1];
    QPalette palette = box->palette();
    palette.setColor(QPalette::Disabled, QPalette::Text,
                     shortOfTime ? QColor(Qt::red) : palette.color(QPalette::Active, QPalette::Text));
    box->setPalette(palette);
}

void PanelWynikow::ShowScore(int seat)
{
    const QString& time = clockTexts[seat - 1];
    const QString& score = scoreTexts[seat - 1];
    scores[seat - 1]->setText(time.isEmpty() ? score : QStringLiteral("%1  %2").arg(score, time));
}

void PanelWynikow::MarkTurn(int seat)
{
    for (int panelSeat = 1; panelSeat <= kSeats; ++panelSeat) {
        QFont font; // only the weight is its own, the rest comes from the window
        font.setBold(panelSeat == seat);
        names[panelSeat - 1]->setFont(font);
    }
}
