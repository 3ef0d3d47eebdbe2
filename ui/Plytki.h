#pragma once
// The tile pictures: white ones for tiles that lie on the board for good (a committed blank
// shows its letter with the value 0), grey ones for the local player's movable tiles, and
// grey ones of a blank given its letter by typing. At a new size each picture is drawn again
// when it is next asked for, so a window that grows draws only the few it shows.

#include "model/Litery.h"
#include "okno/Uklad.h"
#include "rules/Zasady.h"

#include <QPixmap>

#include <array>

class Plytki {
public:
    static constexpr int kWhitePlaces = 69;
    static constexpr int kGreyPlaces = 37;

    // Draws the 98 pictures into their places, and the 32 grey blanks given a letter, `side`
    // pixels square at the given device pixel ratio, with the values of the rules.
    void LoadTileImages(qreal ratio, const Zasady& rules = {}, int side = uklad::kTileSize);
    // From now on the pictures are `side` pixels square; each is drawn at that size when it
    // is next asked for.
    void Resize(int side);

    // Place of a letter byte in each set; -1 where the set has no picture for it.
    static int WhitePlace(Letter letter);
    static int GreyPlace(Letter letter);

    // The picture of a letter byte, at the size of the last Resize; nullptr where the set has none.
    const QPixmap* White(Letter letter) const;
    const QPixmap* Grey(Letter letter) const;
    // A movable blank that stands for the letter of this blank form; nullptr for any other byte.
    const QPixmap* GreyBlank(Letter blankForm) const;

    // Drawn again, at their places, when they are asked for at another size.
    mutable std::array<QPixmap, kWhitePlaces> whiteTiles;
    mutable std::array<QPixmap, kGreyPlaces> greyTiles;
    mutable std::array<QPixmap, kAlphabetSize> greyBlanks; // in the order of the white set's blank forms

private:
    // The picture of a capital, the blank (0x20) or a blank form (its capital with 0) on the ground.
    QPixmap Draw(Letter letter, const QColor& ground) const;
    // The picture at a place, drawn again first when it has another size; nullptr for an empty place.
    const QPixmap* Fresh(QPixmap& picture, Letter letter, const QColor& ground) const;

    qreal ratio = 1.0;
    Zasady rules;
    int side = uklad::kTileSize;
};
