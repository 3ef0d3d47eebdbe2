#pragma once
// A window for benchmarks: it shows nothing, answers every question Yes at once, and tells
// its scripted player when a turn begins, when a vote is asked, when a move is refused and
// when the window would close.

#include "net/Widok.h"

#include <QString>

#include <array>
#include <functional>

class WidokBezGlowy final : public Widok {
public:
    void AddLogLine(const QString& text) override;
    void ShowCommittedTile(int, int, Letter) override {}
    void ShowMovableTile(int, int, Letter) override {}
    void ClearPosition(int, int) override {}
    void EnableControl(int, bool) override {}
    void ShowControl(int, bool) override {}
    void SetNameText(int seat, const QString& name) override;
    void SetScoreText(int, const QString&) override {}
    bool AskYesNo(const QString& text, const QString& caption) override;
    void ShowNotice(const QString& text, const QString& caption) override;
    void CloseWindow() override;

    // The seats 2..4 whose names are shown.
    int NamedClients() const;

    std::function<void()> onTurn = [] {};
    std::function<void()> onVote = [] {};
    std::function<void()> onRefused = [] {};
    std::function<void()> onNames = [] {};
    std::function<void()> onClose = [] {};

    std::array<QString, 5> names;
    QString lastNotice;
};
