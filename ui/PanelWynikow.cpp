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
    if (seat >= 1 && seat <= kSeats)
        scores[seat - 1]->setText(score);
}

void PanelWynikow::MarkTurn(int seat)
{
    for (int panelSeat = 1; panelSeat <= kSeats; ++panelSeat) {
        QFont font; // only the weight is its own, the rest comes from the window
        font.setBold(panelSeat == seat);
        names[panelSeat - 1]->setFont(font);
    }
}
