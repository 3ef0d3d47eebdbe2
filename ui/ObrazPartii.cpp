#include "ui/ObrazPartii.h"

#include "net/Tekst.h"
#include "okno/Obrazki.h"
#include "ui/Ramka.h"

#include <QPainter>

#include <algorithm>

ObrazPartii::ObrazPartii(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    tiles.LoadTileImages(devicePixelRatioF());
}

void ObrazPartii::Pokaz(const KrokPowtorki& shown, const Zasady& shownRules)
{
    if (!(shownRules == rules))
        tiles.LoadTileImages(devicePixelRatioF(), shownRules);
    step = shown;
    rules = shownRules;
    update();
}

void ObrazPartii::PokazNajlepszy(const std::vector<ProposedTile>& tiles)
{
    best.clear();
    for (const ProposedTile& tile : tiles)
        best.append({QPoint(tile.x, tile.y), tekst::FromWire(std::string(1, static_cast<char>(tile.letter)))});
    update();
}

QSize ObrazPartii::sizeHint() const { return uklad::kBoardPicture.size(); }

QSize ObrazPartii::minimumSizeHint() const { return uklad::kBoardPicture.size(); }

uklad::Skala ObrazPartii::ScaleFor(QSize size) const { return uklad::Skala::ToFit(size, uklad::kBoardPicture.size()); }

void ObrazPartii::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const uklad::Skala scale = ScaleFor(size());
    tiles.Resize(scale.Length(uklad::kTileSize));
    Rysuj(painter, scale, tiles);
}

QImage ObrazPartii::Obraz(qreal factor) const
{
    const QSize size(qRound(uklad::kBoardPicture.width() * factor), qRound(uklad::kBoardPicture.height() * factor));
    const uklad::Skala scale = ScaleFor(size);
    Plytki pictures;
    pictures.LoadTileImages(1.0, rules, scale.Length(uklad::kTileSize));
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    Rysuj(painter, scale, pictures);
    return image;
}

void ObrazPartii::Rysuj(QPainter& painter, const uklad::Skala& scale, const Plytki& pictures) const
{
    // The layout puts the board picture at kBoardPicture's corner; here that corner is the origin.
    painter.translate(scale.Map(QPoint()) - scale.Map(uklad::kBoardPicture.topLeft()));
    obrazki::DrawBoard(painter, scale);
    QList<QPoint> laid;
    for (int x = 1; x <= kBoardSize; ++x)
        for (int y = 1; y <= kBoardSize; ++y)
            if (pictures.White(step.board[x][y]) && step.board[x][y] != kNoTile)
                laid.append({x, y});
    obrazki::DrawTileBeds(painter, scale, laid);
    const int side = scale.Length(uklad::kTileSize);
    for (int x = 1; x <= kBoardSize; ++x)
        for (int y = 1; y <= kBoardSize; ++y)
            if (const QPixmap* picture = pictures.White(step.board[x][y]); picture && step.board[x][y] != kNoTile)
                painter.drawPixmap(scale.Map(uklad::TilePosition(x, y)), *picture);
    for (const Position cell : step.cells)
        if (IsOnBoard(cell))
            Ramka::Draw(painter, QRectF(scale.Map(uklad::TilePosition(cell.x, cell.y)), QSizeF(side, side)),
                        Ramka::Rodzaj::LastMove);
    obrazki::DrawOutlinedTiles(painter, scale, best);
}
