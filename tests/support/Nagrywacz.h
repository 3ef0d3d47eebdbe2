#pragma once
// A player that writes down every game event it is told, in a short form, before it passes the
// event on to the player behind it (the fake window's presentation). Log lines, chat lines and
// what the host's log alone shows, whose turn it is, and the count of unseen tiles, are left out:
// the fake window keeps those.

#include "net/Uczestnik.h"

#include <string>
#include <vector>

class Nagrywacz final : public Uczestnik {
public:
    explicit Nagrywacz(Uczestnik& next) : next(next) {}

    void ConnectionChanged(bool connected) override;
    void SeatingOpened() override;
    void StartRefused() override;
    void GameStarted() override;
    void NameChanged(int seat, const QString& name) override;
    void ScoreChanged(int seat, int score) override;
    void RulesAnnounced(const Zasady& rules) override;
    void ClocksShown(const StanZegarow& clocks) override { next.ClocksShown(clocks); }
    void TurnOf(int seat, const QString& name) override;
    void PlayerPassed(int seat, const QString& name) override;
    void PlayerExchanged(int seat, const QString& name) override;
    void MoveCommitted(const MoveReport& move) override;
    void SeatToMove(int seat) override;
    void TurnBegins(const TurnStart& turn) override;
    void TurnEnds() override;
    void MoveProposed() override;
    bool VoteAsked(const VoteQuestion& vote) override;
    void MoveRefused(const TurnStart& turn, const VoteRefusal& refusal) override;
    void MoveAccepted() override;
    void TileDealt(int slot, Letter letter) override;
    void TileCommitted(int x, int y, Letter letter) override;
    void TileReturned(int x, int y, int slot, Letter letter) override;
    void TileGivenBack(int x, int y) override;
    void TilesUnseen(const UnseenTiles& unseen) override;
    void SeatOffered(SeatOffer offer) override { next.SeatOffered(offer); }
    void CandidateLeft(const QString& seatName) override { next.CandidateLeft(seatName); }
    void ComputerSeatWaits(const QString& name, int level, const std::string& key) override
    {
        next.ComputerSeatWaits(name, level, key);
    }
    void ChatLine(int seat, const QString& author, const QString& text) override;
    void LogLine(const QString& text) override;
    void GameEnded(const std::vector<FinalScore>& scores) override;
    void ConnectionFailed(const QString& reason) override;
    void ConnectionLost(bool byHost) override;
    void Reconnecting(int secondsLeft) override;
    void Reconnected() override;
    bool KeepSeat(int seat, const QString& name) override;
    bool AdmitToSeat(const QString& newcomer, const QString& address, const QString& seatName,
                     const QString& lastAddress) override;
    bool GoOnWithout(const QString& name) override;
    void Finished() override;

    std::vector<std::string> events;

private:
    Uczestnik& next;
};
