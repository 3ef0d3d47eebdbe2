#pragma once
// Laying tiles from the keyboard, free of widgets: a cursor on the board with a direction,
// across or down; a typed letter lays the rack's tile of that letter at the cursor, or a blank
// that stands for the letter, and the cursor moves on to the next free cell that way, over the
// tiles that lie there already. Backspace takes the last typed tile back. Tiles are shown
// through the game's view, as the mouse's are, so the two can share one move.

#include "model/KlientGry.h"
#include "widok/Widok.h"

#include <QPoint>
#include <QString>

#include <array>
#include <vector>

class Pisanie {
public:
    enum class Direction { Across, Down };

    Pisanie(KlientGry& local, Widok& view);

    // The game's capital a typed character stands for, in either case; kNoTile for a
    // character that is none of the 32 letters, or for more than one character.
    static Letter CapitalOf(const QString& typed);

    // The player pointed at a free cell: the cursor goes there pointing across, or turns when it
    // is there already.
    void PointAt(QPoint cell);
    void Turn();
    // The cursor one cell along an arrow, up to the board's edge; with no cursor, it appears
    // on the centre cell.
    void Step(int dx, int dy);
    // Why a typed letter could not be laid; nothing changed.
    enum class Odmowa { None, NoCursor, NotALetter, NoTile, NoRoom };
    // Lays the rack's tile of the capital, or else its blank, on the cursor's cell, or the next
    // free one the cursor's way when a tile lies there; the cursor moves on past it. Otherwise
    // nothing changes, and it says why: no cursor, no letter of the game, no such tile and no
    // blank, or no free cell that way before the board's edge.
    Odmowa Type(Letter capital);
    // The last typed tile that still lies where it was typed goes back to the rack (to its
    // slot, when that is still free), and the cursor to its cell; false when there is none.
    bool TakeBack();
    void HideCursor() { cursor = {}; }

    // The cell of the cursor; (0, 0) when there is none.
    QPoint Cursor() const { return cursor; }
    Direction Way() const { return direction; }

    // The capital a rack entry's blank was typed as, while it lies where it was typed;
    // kNoTile otherwise. A blank moved anywhere else is a plain blank again.
    Letter BlankLetter(int entry) const;
    // The capital of the typed blank that lies on the cell; kNoTile when none does. Blanks
    // that have left their cells are forgotten on the way, so a blank laid there again later
    // by the mouse stands for nothing.
    Letter BlankLetterAt(int x, int y);

private:
    struct Laid {
        int entry;
        QPoint cell;
        int slot; // where it was taken from
    };
    struct TypedBlank {
        Letter capital = kNoTile;
        QPoint cell;
    };

    bool IsFree(QPoint cell) const;
    QPoint Next(QPoint cell) const;
    // The cell itself when it is free, else the first free one after it the cursor's way;
    // (0, 0) when the board ends first.
    QPoint FreeFrom(QPoint cell) const;
    // A rack tile of the capital, else a blank in the rack, the leftmost; 0 when there is none.
    int RackEntryFor(Letter capital) const;
    bool StillLies(const Laid& tile) const;

    KlientGry& local;
    Widok& view;
    QPoint cursor;
    Direction direction = Direction::Across;
    std::vector<Laid> laid; // typed tiles, the last one last
    std::array<TypedBlank, kRackSize + 1> typedBlanks{}; // by rack entry
};
