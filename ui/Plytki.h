#pragma once
// The tile pictures: white ones for tiles that lie on the board for good (a committed blank
// shows its letter with the value 0), grey ones for the local player's movable tiles, and
// grey ones of a blank given its letter by typing.

#include "model/Litery.h"
#include "rules/Zasady.h"
#include "ui/Uklad.h"

#include <QPixmap>

#include <array>

class Plytki {
public:
    static constexpr int kWhitePlaces = 69;
    static constexpr int kGreyPlaces = 37;

    // Draws the 98 pictures into their places, and the 32 grey blanks given a letter, `side`
    // pixels square at the given device pixel ratio, with the values of the rules.
    void LoadTileImages(qreal ratio, const Zasady& rules = {}, int side = uklad::kTileSize);

    // Place of a letter byte in each set; -1 where the set has no picture for it.
    static int WhitePlace(Letter letter);
    static int GreyPlace(Letter letter);

    // The picture of a letter byte; nullptr where the set has none.
    const QPixmap* White(Letter letter) const;
    const QPixmap* Grey(Letter letter) const;
    // A movable blank that stands for the letter of this blank form; nullptr for any other byte.
    const QPixmap* GreyBlank(Letter blankForm) const;

    std::array<QPixmap, kWhitePlaces> whiteTiles;
    std::array<QPixmap, kGreyPlaces> greyTiles;
    std::array<QPixmap, kAlphabetSize> greyBlanks; // in the order of the white set's blank forms
};
