#include "ui/Mydlo.h"

#include "ui/Pisanie.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

namespace {

// Shows every letter typed as a capital.
class WielkieLitery : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

} // namespace

Mydlo::Mydlo(QWidget* parent) : Okno(parent, kCaption, {186, 95})
{
    Add(0, {7, 7, 136, 9}, new QLabel(QStringLiteral("Podaj jaką literkę zastępujesz:"), this));
    auto* letter = Add(kLetter, {80, 29, 28, 12}, new QLineEdit(this));
    auto* ok = Add(kOk, {70, 74, 50, 14}, new QPushButton(QStringLiteral("OK"), this));
    letter->setValidator(new WielkieLitery(letter));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &Mydlo::accept);
}

int Mydlo::exec()
{
    ControlAs<QLineEdit>(kLetter)->setText(letterText);
    return Okno::exec();
}

void Mydlo::accept()
{
    letterText = ControlAs<QLineEdit>(kLetter)->text();
    if (letterText.size() != 1) {
        MessageBox(QStringLiteral("Wprowadź jeden znak"), kCaption);
        return;
    }
    const Letter letter = Pisanie::CapitalOf(letterText);
    if (letter == kNoTile) {
        MessageBox(QStringLiteral("Wprowadź literę polskiego alfabetu"), kCaption);
        return;
    }
    chosenLetter = letter;
    Okno::accept();
}
