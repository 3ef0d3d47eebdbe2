#pragma once
// The history window's page "Ranking": every person of the file's finished games ranked by the
// Polish federation's method (ranking/Ranking.h), with their recent partie, the ranking or
// "nieklasyfikowany" below the threshold, and its change over the last ten games; the threshold
// and "licz gry z komputerem" beside it; two chosen players head to head; and the chart of the
// chosen row's ranking over time. Read from the file when the page is first shown and after a
// game is deleted, never kept anywhere else.

#include "dziennik/Baza.h"
#include "ranking/Ranking.h"
#include "ranking/WynikGry.h"

#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QChart;
class QChartView;
class QCheckBox;
class QComboBox;
class QDateTimeAxis;
class QLabel;
class QLineSeries;
class QSpinBox;
class QTableWidget;
class QValueAxis;

class StronaRankingu : public QWidget {
    Q_OBJECT
public:
    // The table's columns.
    enum Kolumna { Gracz, Partie, Wartosc, Zmiana, Kolumny };

    // The games' file, or nothing when there is none yet.
    explicit StronaRankingu(const Baza* baza, QWidget* parent = nullptr);

    // The file changed: read again now when shown, else when next shown.
    void Odswiez();

    QSpinBox* Prog() const { return threshold; }
    QCheckBox* Komputery() const { return computers; }
    QTableWidget* Tabela() const { return table; }
    QComboBox* GraczA() const { return first; }
    QComboBox* GraczB() const { return second; }
    QLabel* Bezposrednio() const { return headToHead; }
    QLineSeries* Przebieg() const { return history; }
    QChart* Wykres() const { return chart; }

    // A player as the page names them: a computer with its level.
    static QString Nazwa(const Zawodnik& zawodnik);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Read();
    void Rank();
    void FillTable();
    void FillPlayers();
    void ShowHeadToHead();
    void ShowHistory();
    void BuildChart();
    const PozycjaRankingu* Chosen(const QComboBox* box) const;

    const Baza* baza;
    bool stale = true;
    std::vector<WynikGry> games;
    std::optional<Ranking> ranking;
    QSpinBox* threshold = nullptr;
    QCheckBox* computers = nullptr;
    QLabel* state = nullptr;
    QTableWidget* table = nullptr;
    QComboBox* first = nullptr;
    QComboBox* second = nullptr;
    QLabel* headToHead = nullptr;
    QChart* chart = nullptr;
    QLineSeries* history = nullptr;
    QDateTimeAxis* time = nullptr;
    QValueAxis* values = nullptr;
};
