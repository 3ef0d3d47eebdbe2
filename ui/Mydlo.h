#pragma once
// The blank-letter dialog: asks which letter a blank stands for when a move is sent.

#include "model/Litery.h"
#include "okno/Okno.h"

#include <QString>

class Mydlo : public Okno {
    Q_OBJECT
public:
    enum Id { kOk = 1, kLetter = 1178 };

    explicit Mydlo(QWidget* parent);

    // Shows the letter entered last, then runs the dialog; Accepted with chosenLetter set.
    int exec() override;

    QString letterText;
    Letter chosenLetter = kNoTile; // the capital, as its Windows-1250 byte

protected:
    // Accepts exactly one of the game's 32 capitals; anything else is refused with a box.
    void accept() override;
};
