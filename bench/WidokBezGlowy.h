#pragma once
// A player for benchmarks that shows nothing: it answers every question Yes at once, and tells
// its scripted player when a turn begins, when a vote is asked, when its move is refused and
// when the copy ends.

#include "net/Uczestnik.h"

#include <QString>

#include <array>
#include <functional>

class WidokBezGlowy final : public Uczestnik {
public:
    void ConnectionChanged(bool) override {}
    void SeatingOpened() override {}
    void StartRefused() override {}
    void GameStarted() override {}
    void NameChanged(int seat, const QString& name) override;
    void ScoreChanged(int, int) override {}
    void TurnOf(int, const QString&) override {}
    void PlayerPassed(int, const QString&) override {}
    void PlayerExchanged(int, const QString&) override {}
    void MoveCommitted(const MoveReport&) override {}
    void TurnBegins(const TurnStart&) override { onTurn(); }
    void TurnEnds() override {}
    void MoveProposed() override {}
    bool VoteAsked(const VoteQuestion&) override;
    void MoveRefused(const TurnStart&, const VoteRefusal&) override { onRefused(); }
    void MoveAccepted() override {}
    void TileDealt(int, Letter) override {}
    void TileCommitted(int, int, Letter) override {}
    void TileReturned(int, int, int, Letter) override {}
    void TileGivenBack(int, int) override {}
    void TilesUnseen(const UnseenTiles&) override {}
    void SeatOffered(SeatOffer) override {}
    void ChatLine(int, const QString&, const QString&) override {}
    void LogLine(const QString&) override {}
    void GameEnded(const std::vector<FinalScore>&) override { ending = QStringLiteral("scores"); }
    void ConnectionFailed(const QString&) override { ending = QStringLiteral("failed"); }
    void ConnectionLost(bool) override { ending = QStringLiteral("lost"); }
    bool KeepSeat(int, const QString&) override { return false; }
    bool AdmitToSeat(const QString&, const QString&, const QString&, const QString&) override { return false; }
    bool GoOnWithout(const QString&) override { return false; }
    void Finished() override { onClose(); }

    // The seats 2..4 whose names are shown.
    int NamedClients() const;

    std::function<void()> onTurn = [] {};
    std::function<void()> onVote = [] {};
    std::function<void()> onRefused = [] {};
    std::function<void()> onNames = [] {};
    std::function<void()> onClose = [] {};

    std::array<QString, 5> names;
    // How the copy ended: "scores" after the final scores, "lost" after a lost connection.
    QString ending;
};
