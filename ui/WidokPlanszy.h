#pragma once
// The board view of the main window: the board picture, the rack's frame and a tile control on
// every cell and rack slot, the frames of the last move and of a move under vote, the hint's
// outlines and the typing cursor, all at the window's scale. It lies under every other control
// across the whole window, so a press anywhere on the window's own surface is its own: it picks
// up and lays down the local player's tiles with the mouse, points the typing cursor, and takes
// the typed keys while the board has the keyboard. Tiles move through the game's view (Widok),
// as every other tile does.

#include "net/Rozgrywka.h"
#include "okno/Uklad.h"
#include "ui/Pisanie.h"
#include "ui/Plytki.h"
#include "ui/Przeciaganie.h"
#include "ui/Ramka.h"
#include "widok/Widok.h"

#include <QCursor>
#include <QHash>
#include <QList>
#include <QPair>
#include <QTimer>
#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

class QLabel;
class ObrazPlanszy;

class WidokPlanszy : public QWidget {
    Q_OBJECT
public:
    // Over the window, below whatever it adds afterwards; tiles move through `view`.
    WidokPlanszy(QWidget* window, Rozgrywka& game, Widok& view);
    ~WidokPlanszy() override;

    void ShowCommittedTile(int x, int y, Letter letter);
    // A blank typed as a letter shows that letter.
    void ShowMovableTile(int x, int y, Letter letter);
    // A cell is hidden, so the board shows through; a rack slot stays in place, empty.
    void ClearPosition(int x, int y);
    void ShowProposedTile(int x, int y, Letter letter);
    void MarkLastMove(const std::vector<Position>& cells);
    void ShowTileValues(const Zasady& rules);
    // The best move's tiles outlined on their cells with their letters; none hides them.
    void ShowHint(const QList<QPair<QPoint, QString>>& tiles);
    // The turn is over: the typing cursor and the hint go.
    void TurnEnds();

    // Every control at its place and every picture drawn again for the scale, over the window's whole client area.
    void SetScale(const uklad::Skala& scale);
    // The cell or rack slot (y 16) under a point of the window; (0, 0) outside both.
    QPoint PositionAt(QPointF point) const;
    // The picture control of a cell or rack slot; nullptr for any other pair.
    QLabel* TileControl(int x, int y) const;
    ObrazPlanszy* Picture() const { return picture; }
    // Keeps every tile picture above the board picture after a drop.
    void RefreshTiles();

    // Escape during the turn: the tiles laid on the board go back to the rack; false when there are none.
    bool TakeBackMove();
    // The letter a blank of the rack entry was typed as; kNoTile when it was not.
    Letter TypedBlank(int entry) const { return typing.BlankLetter(entry); }
    // Back to the arrow, or whatever lies under the pointer.
    void UnlockCursor();

    // The tile on the mouse; after the game, whose rack it moves.
    Przeciaganie drag;
    // Tiles laid from the keyboard, in the same rack.
    Pisanie typing;
    // While the program has set the cursor for itself: it stays until the button's release.
    bool cursorLocked = false;

signals:
    // Enter on the board: the move is to be laid.
    void PlaceAsked();
    // A tile shown has changed; TilesChanged follows once they have settled.
    void TileMoved();
    // The tiles shown have changed, and have settled.
    void TilesChanged();

protected:
    // A board cell's premium on hover.
    bool event(QEvent* event) override;
    // Picking up and laying down tiles with the left button; a press on a free cell points the
    // typing cursor there.
    void mousePressEvent(QMouseEvent* event) override;
    // Qt sends the release to the widget that got the press, wherever the pointer is by then.
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Typed moves while the board has the keyboard.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // One of the sets of tile pictures: Plytki::White, Grey or GreyBlank.
    using TileSet = const QPixmap* (Plytki::*)(Letter) const;

    void AddTileControls();
    void ShowTile(int x, int y, Letter letter, TileSet set);
    void LayOutTiles();
    // The tiles on show take their pictures again, as the pictures now are.
    void ShowTilesAgain();
    // The frame of a tile's control: none, the last move's, or a move under vote's.
    void Frame(int x, int y, std::optional<Ramka::Rodzaj> kind);
    void ShowTypingCursor();
    // Beds under the tiles on the board, once they have settled.
    void ShowTileBeds();
    // The keys of a typed move; false for a key they leave to the window.
    bool OnBoardKey(const QKeyEvent& event);
    // What a key of typing does to the move: false when it cannot be done now (it beeps);
    // nothing for a key that is none of typing's.
    std::optional<bool> TypingKey(const QKeyEvent& event);
    // Lays the typed letter; false, with the reason in the log, when it cannot be laid.
    bool Typed(const QString& text);
    void LockCursor(const QCursor& cursor);

    Rozgrywka& game;
    Widok& view;
    Plytki tiles;
    // Which picture each tile control shows, to show it again at another size: the letter, and
    // the set it comes from.
    QHash<QLabel*, std::pair<Letter, TileSet>> shownPictures;
    std::vector<Position> lastMove; // framed
    QCursor dragCursor;
    ObrazPlanszy* picture = nullptr;
    QWidget* rackFrame = nullptr;
    QHash<int, QLabel*> tileControls; // by control ID
    uklad::Skala scale;
    QTimer settled; // TilesChanged, once the tiles shown have settled
};
