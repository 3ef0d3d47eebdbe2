#pragma once
// The board of a recorded game at one step of its replay: the board picture with its premium
// squares and the tiles that lie on it, those of the chosen move framed as the main window
// frames the last move. Drawn at any size the window gives it, and as a picture of its own for
// a PNG file.

#include "okno/Uklad.h"
#include "rules/Zasady.h"
#include "ui/Plytki.h"
#include "zapis/Powtorka.h"

#include <QImage>
#include <QList>
#include <QPair>
#include <QPoint>
#include <QString>
#include <QWidget>

class ObrazPartii : public QWidget {
    Q_OBJECT
public:
    explicit ObrazPartii(QWidget* parent = nullptr);

    void Pokaz(const KrokPowtorki& step, const Zasady& rules);
    // The best move of the turn shown, from its analysis, outlined over the board; none hides it.
    void PokazNajlepszy(const std::vector<ProposedTile>& tiles);
    const QList<QPair<QPoint, QString>>& Najlepszy() const { return best; }
    const KrokPowtorki& Pokazany() const { return step; }
    // The board as shown, `factor` times the layout's size.
    QImage Obraz(qreal factor = 2) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The board and its tiles where the scale lays them, the board's corner at the scale's origin.
    void Rysuj(QPainter& painter, const uklad::Skala& scale, const Plytki& pictures) const;
    uklad::Skala ScaleFor(QSize size) const;

    KrokPowtorki step;
    Zasady rules;
    QList<QPair<QPoint, QString>> best;
    mutable Plytki tiles;
};
