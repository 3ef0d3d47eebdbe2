#pragma once
// A frame over a tile's picture, drawn by the tile's control whatever picture it shows: around
// the tiles of the last committed move, or, dashed, around a move under vote.

#include <QGraphicsEffect>

class Ramka : public QGraphicsEffect {
    Q_OBJECT
public:
    enum class Rodzaj { LastMove, UnderVote };

    explicit Ramka(Rodzaj kind, QObject* parent = nullptr);

    Rodzaj Kind() const { return kind; }
    // The frame of that kind inside a tile's rectangle, wherever a tile is drawn.
    static void Draw(QPainter& painter, const QRectF& tile, Rodzaj kind);

protected:
    void draw(QPainter* painter) override;

private:
    Rodzaj kind;
};
