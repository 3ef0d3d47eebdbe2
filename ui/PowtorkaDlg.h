#pragma once
// The replay of one recorded game: the board after the chosen turn with its tiles framed, the
// move list beside it, the words of the turn with their points and the rack before it when the
// copy knew it, and a chart of every player's total over the turns with the chosen turn marked.
// The arrow keys and the two buttons step through the turns. The game can be saved as its
// record and the board as a picture, and another record opened in the same window.
//
// Laid out for a screen of 1280 x 800 and larger: the board on the left as high as the window,
// on the right the move list beside the analysis above the chart, each part's share movable;
// the window's size and the shares are kept for the next time (Ustawienia).

#include "zapis/Partia.h"
#include "zapis/Powtorka.h"

#include <QDialog>
#include <QString>

#include <optional>

class ObrazPartii;
class PanelAnalizy;
class QBoxLayout;
class QChart;
class QChartView;
class QLabel;
class QListWidget;
class QPushButton;
class QScatterSeries;
class QSplitter;

class PowtorkaDlg : public QDialog {
    Q_OBJECT
public:
    explicit PowtorkaDlg(const Partia& partia, QWidget* parent = nullptr);

    // The game in the replay the parent shows already (or the parent itself is), else in a new
    // one beside the parent that closes with it; the window is shown.
    static PowtorkaDlg* Pokaz(const Partia& partia, QWidget* parent);
    // Another game in this window, from its start.
    void Wczytaj(const Partia& partia);

    // Writes the game's record (UTF-8) or the board as shown (PNG); false when it cannot be written.
    bool ZapiszZapis(const QString& path) const;
    bool ZapiszObraz(const QString& path) const;

    // The turn shown: 0 the start, then one a turn. Out of range does nothing.
    void PokazKrok(int step);
    int Krok() const { return current; }
    const Powtorka& Kroki() const { return replay; }

    QListWidget* ListaRuchow() const { return moves; }
    // One line a seat that played, in seat order, then the chosen turn's points.
    QChart* Wykres() const { return chart; }
    ObrazPartii* Plansza() const { return board; }
    QLabel* Szczegoly() const { return details; }
    // Room for more below the analysis (empty), and the row of buttons at the bottom.
    QBoxLayout* MiejsceNaPanel() const { return panel; }
    QBoxLayout* Przyciski() const { return buttons; }

    // The game is game `game` of the games' file `file`: its analysis is kept there, and one
    // kept before is shown at once.
    void ZapisanaGra(const QString& file, qint64 game);
    // The analysis under the move list: "&Analiza" among the buttons runs it, the chosen turn's
    // best move is outlined on the board.
    PanelAnalizy* Analiza() const { return analysis; }

protected:
    void done(int result) override;

private:
    // The window's state in the settings: its size and the parts' shares.
    void Restore();
    void Keep() const;
    QString Naglowek() const;
    QString Opis(const KrokPowtorki& step) const;
    void BuildChart();
    void OnSaveRecord();
    void OnSavePicture();

    Partia partia;
    Powtorka replay;
    int current = -1;
    ObrazPartii* board = nullptr;
    QLabel* header = nullptr;
    QChartView* chartView = nullptr;
    QSplitter* across = nullptr; // the board beside the rest
    QSplitter* down = nullptr;   // the moves and the analysis above the chart
    QSplitter* beside = nullptr; // the moves beside the analysis
    QListWidget* moves = nullptr;
    QLabel* details = nullptr;
    QChart* chart = nullptr;
    QScatterSeries* chosen = nullptr;
    QBoxLayout* panel = nullptr;
    QBoxLayout* buttons = nullptr;
    PanelAnalizy* analysis = nullptr;
    QPushButton* back = nullptr;
    QPushButton* forward = nullptr;
};
