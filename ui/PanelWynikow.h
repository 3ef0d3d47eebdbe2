#pragma once
// The score panel of the main window: each seat's name and score in boxes nobody can type in or
// reach, yet as easy to read as any other text; the seat whose turn it is in bold.

#include <QString>
#include <Qt>

#include <array>

class QLineEdit;
class QWidget;

class PanelWynikow {
public:
    static constexpr int kSeats = 4;

    // A box of the panel, for the window's layout.
    static QLineEdit* NewBox(QWidget* parent, Qt::Alignment alignment);

    // Over the boxes of seats 1 to 4.
    PanelWynikow(const std::array<QLineEdit*, kSeats>& names, const std::array<QLineEdit*, kSeats>& scores);

    // Seats 1..4; any other seat changes nothing. A computer player's level (1..4; 0 for a
    // person, or when this copy does not know) shows on hover.
    void SetName(int seat, const QString& name, int computerLevel = 0);
    void SetScore(int seat, const QString& score);
    // In a game with clocks, the seat's time after its score, red under one minute.
    void SetClock(int seat, const QString& time, bool shortOfTime);
    // 0: no seat stands out.
    void MarkTurn(int seat);

private:
    std::array<QLineEdit*, kSeats> names;
    std::array<QLineEdit*, kSeats> scores;
    std::array<QString, kSeats> scoreTexts;
    std::array<QString, kSeats> clockTexts;

    void ShowScore(int seat);
};
