#pragma once
// A window for tests: records what the game shows and answers its questions. A question
// or a notice can run test code first, e.g. a nested event loop, as a modal box would.

#include "widok/Widok.h"

#include <QStringList>

#include <array>
#include <functional>
#include <map>
#include <utility>
#include <vector>

class WidokTestowy final : public Widok {
public:
    struct Box {
        QString text;
        QString caption;
    };
    struct Tile {
        Letter letter;
        bool committed;
    };

    void AddLogLine(const QString& text) override { log.append(text); }
    void ShowCommittedTile(int x, int y, Letter letter) override { tiles[{x, y}] = {letter, true}; }
    void ShowMovableTile(int x, int y, Letter letter) override { tiles[{x, y}] = {letter, false}; }
    void ClearPosition(int x, int y) override { tiles.erase({x, y}); }
    void EnableControl(int id, bool on) override { enabled[id] = on; }
    void ShowControl(int id, bool on) override { visible[id] = on; }
    void SetNameText(int seat, const QString& name) override;
    void SetScoreText(int seat, const QString& score) override { scores.at(seat) = score; }
    bool AskYesNo(const QString& text, const QString& caption) override;
    void ShowNotice(const QString& text, const QString& caption) override;
    void CloseWindow() override { ++closeCount; }

    bool Logged(const QString& line) const { return log.contains(line); }
    bool Noticed(const QString& text) const;
    bool ShowsCommitted(int x, int y) const;
    bool Closed() const { return closeCount > 0; }

    // Runs inside each question and gives its answer; yes unless a test says otherwise.
    std::function<bool(const QString& text)> answer = [](const QString&) { return true; };
    // Runs inside each notice before it is closed.
    std::function<void(const QString& text)> duringNotice = [](const QString&) {};

    QStringList log;
    std::map<std::pair<int, int>, Tile> tiles;
    std::map<int, bool> enabled;
    std::map<int, bool> visible;
    std::array<QString, 5> names;
    std::array<QString, 5> scores;
    std::vector<int> namesShown; // seats in the order their names first appeared
    std::vector<Box> questions;
    std::vector<Box> notices;
    int closeCount = 0;
};
