#pragma once
// The window of a game under a fuzzer. It keeps nothing of what it is shown but a digest of it,
// in order, so that showing costs no memory, and two games fed the same input can be compared
// by what they did. Its questions are answered by the fuzzer's rule; closing is noted.

#include "widok/Widok.h"

#include <QHashFunctions>

#include <cstddef>
#include <functional>
#include <utility>

class WidokFuzzera final : public Widok {
public:
    // `answer` is told how many questions have been asked, this one included.
    explicit WidokFuzzera(std::function<bool(int asked)> answer) : answer(std::move(answer)) {}

    void AddLogLine(const QString& text) override { Note(LogLine, text); }
    void ShowCommittedTile(int x, int y, Letter letter) override { Note(CommittedTile, x, y, letter); }
    void ShowMovableTile(int x, int y, Letter letter) override { Note(MovableTile, x, y, letter); }
    void ClearPosition(int x, int y) override { Note(Cleared, x, y); }
    void ShowTileValues(const Zasady& rules) override { Note(TileValues, static_cast<char>(rules.Kind())); }
    void ShowProposedTile(int x, int y, Letter letter) override { Note(ProposedTile, x, y, letter); }
    void MarkLastMove(const std::vector<Position>& cells) override
    {
        for (const Position cell : cells)
            Note(LastMove, cell.x, cell.y);
    }
    void EnableControl(int id, bool on) override { Note(Enabled, id, on ? 1 : 0); }
    void ShowControl(int id, bool on) override { Note(Shown, id, on ? 1 : 0); }
    void SetNameText(int seat, const QString& name) override { Note(Name, seat, name); }
    void SetScoreText(int seat, const QString& score) override { Note(Score, seat, score); }
    void MarkTurn(int seat) override { Note(Turn, seat); }
    void ShowUnseenTiles(const QString& summary, const QString& letters) override { Note(Unseen, summary, letters); }
    void RetryConnection(const QString& reason) override { Note(Retry, reason); }
    void ShowReconnecting(const QString& text) override { Note(Reconnecting, text); }
    bool AskYesNo(const QString& text, const QString& caption) override
    {
        Note(Question, text, caption);
        return answer(++asked);
    }
    void ShowNotice(const QString& text, const QString& caption) override { Note(Notice, text, caption); }
    bool AskAboutMove(const QString& text, bool) override { return AskYesNo(text, {}); }
    bool SkipsListedWords() override { return false; }
    void ShowGameOver() override { Note(GameOver); }
    void CloseWindow() override
    {
        Note(Closed);
        closed = true;
    }

    // As before the game's first event: nothing shown, nothing asked, not closed.
    void Forget()
    {
        digest = 0;
        asked = 0;
        closed = false;
    }

    // Of everything shown, and of everything the game sent through a SiecFuzzera given it.
    std::size_t digest = 0;
    int asked = 0;
    bool closed = false;

private:
    enum Call {
        LogLine,
        CommittedTile,
        MovableTile,
        Cleared,
        TileValues,
        ProposedTile,
        LastMove,
        Turn,
        GameOver,
        Enabled,
        Shown,
        Name,
        Score,
        Unseen,
        Retry,
        Reconnecting,
        Question,
        Notice,
        Closed
    };

    template <typename... Parts>
    void Note(Call call, const Parts&... parts)
    {
        digest = qHashMulti(digest, call, parts...);
    }

    std::function<bool(int asked)> answer;
};
