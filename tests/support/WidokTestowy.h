#pragma once
// A window for tests: records what the game shows and answers its questions. A question
// or a notice can run test code first, e.g. a nested event loop, as a modal box would.

#include "widok/Widok.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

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
    void ClearPosition(int x, int y) override
    {
        tiles.erase({x, y});
        proposedNow.erase({x, y});
    }
    void ShowTileValues(const Zasady& rules) override { tileValues = rules; }
    void ShowProposedTile(int x, int y, Letter letter) override { proposedNow[{x, y}] = letter; }
    void MarkLastMove(const std::vector<Position>& cells) override { lastMove = cells; }
    void EnableControl(int id, bool on) override { enabled[id] = on; }
    void ShowControl(int id, bool on) override { visible[id] = on; }
    void TurnChanged(bool mine) override { turns.push_back(mine); }
    void SetNameText(int seat, const QString& name) override;
    void SetScoreText(int seat, const QString& score) override { scores.at(seat) = score; }
    void SetClockText(int seat, const QString& time, bool shortOfTime) override
    {
        clocks.at(seat) = time;
        timeShort.at(seat) = shortOfTime;
    }
    void MarkTurn(int seat) override { turnMarked = seat; }
    void ShowUnseenTiles(const QString& summary, const QString& letters) override { unseen = {summary, letters}; }
    void RetryConnection(const QString& reason) override { retryReasons.append(reason); }
    void ShowReconnecting(const QString& text) override
    {
        reconnecting = text;
        if (text.isEmpty())
            return;
        reconnectTexts.append(text);
        if (onReconnecting)
            QTimer::singleShot(0, &context, onReconnecting);
    }
    bool AskYesNo(const QString& text, const QString& caption) override;
    void CloseQuestion(const QString& text) override { closedQuestions.append(text); }
    void ShowNotice(const QString& text, const QString& caption) override;
    // Asked as AskYesNo asks, with the caption "Plytkon"; the box's offer is noted.
    bool AskAboutMove(const QString& text, bool offerSkipping) override;
    bool SkipsListedWords() override { return skipsListedWords; }
    void ShowGameOver() override { gameOverShown = true; }
    void StartComputer(const QString& name, int level, const std::string& key) override
    {
        computersAsked.emplace_back(name, level);
        if (onStartComputer)
            onStartComputer(name, level, key);
    }
    void CloseWindow() override { ++closeCount; }

    bool Logged(const QString& line) const { return log.contains(line); }
    bool Noticed(const QString& text) const;
    bool ShowsCommitted(int x, int y) const;
    bool Closed() const { return closeCount > 0; }
    // The last box shown, a notice or a question.
    const Box& LastBox() const { return boxes.back(); }

    // Runs inside each question and gives its answer unless a test says otherwise: yes to every
    // move put to the vote, and no to waiting for a lost player or connecting again after a lost
    // connection, so that a lost connection ends every copy unless a test asks for more.
    std::function<bool(const QString& text)> answer = [](const QString& text) { return !AboutALostConnection(text); };

    // A question after a lost connection: whether to wait for the player, or to go on without one
    // who left before the start.
    static bool AboutALostConnection(const QString& text)
    {
        return text.contains(QStringLiteral("rozłącz")) || text.contains(QStringLiteral("wyszedł przed"));
    }
    // The notice that the player's move was refused, naming who refused it when the copy knows.
    static bool IsRefusal(const QString& text)
    {
        return text == QStringLiteral("Słowa nie zostały zaakceptowane") || text.contains(QStringLiteral(" nie akceptuje słów: "));
    }
    // Runs inside each notice before it is closed.
    std::function<void(const QString& text)> duringNotice = [](const QString&) {};

    QStringList log;
    QStringList closedQuestions; // the questions the game closed as no longer applying
    QString reconnecting;       // the retry box's text while it is open
    QStringList reconnectTexts; // every text it showed
    // Pressed, as "Przerwij" would be, once the retry box shows; nothing keeps the box open.
    std::function<void()> onReconnecting;
    QObject context; // of the presses, gone with the window
    // The computer players the game asked the window to start, with their levels; a test may
    // start them.
    std::vector<std::pair<QString, int>> computersAsked;
    std::function<void(const QString& name, int level, const std::string& key)> onStartComputer;
    std::map<std::pair<int, int>, Tile> tiles;
    // The outlined tiles of a move under vote now, and as each question on a move found them.
    std::map<std::pair<int, int>, Letter> proposedNow;
    std::vector<std::map<std::pair<int, int>, Letter>> proposedAsked;
    std::vector<Position> lastMove;
    int turnMarked = 0;
    bool skipsListedWords = false; // the player's setting: no question on a move of listed words
    std::vector<bool> skipOffered; // whether each question on a move offered the setting
    bool gameOverShown = false;
    Zasady tileValues; // the rules whose values the tile pictures show
    std::map<int, bool> enabled;
    std::map<int, bool> visible;
    std::vector<bool> turns; // each turn event: the local player's turn began (true) or ended
    std::array<QString, 5> names;
    std::array<QString, 5> scores;
    std::array<QString, 5> clocks;   // the time beside each score
    std::array<bool, 5> timeShort{}; // the clock marked under one minute
    std::vector<int> namesShown; // seats in the order their names first appeared
    std::vector<Box> questions;
    std::vector<Box> notices;
    std::vector<Box> boxes; // notices and questions, in the order they came
    Box unseen; // the summary under the rack, and the letters on hover
    QStringList retryReasons;
    int closeCount = 0;
};
