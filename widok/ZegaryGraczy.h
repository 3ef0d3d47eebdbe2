#pragma once
// The players' clocks as the score panel shows them: each named seat's time left beside its score,
// the running one counting down from what the host told last, marked under one minute.

#include "rules/Zegary.h"
#include "widok/Widok.h"

#include <QElapsedTimer>
#include <QString>
#include <QTimer>

#include <array>
#include <chrono>
#include <optional>

class ZegaryGraczy {
public:
    explicit ZegaryGraczy(Widok& view);

    // A seat named or given up: the seats of the game show their times once the host tells them.
    void Named(int seat, bool taken);
    // What the host told of the clocks; from then on the running one counts down.
    void Clocks(const StanZegarow& clocks);

    // "19:42", below zero "−0:35".
    static QString TimeText(std::chrono::milliseconds left);

private:
    void Show(int seat);
    void ShowAll();

    Widok& view;
    std::array<bool, kSeatCount + 1> taken{}; // the seats of the game
    std::optional<StanZegarow> told;
    QElapsedTimer sinceTold;
    QTimer tick;
};
