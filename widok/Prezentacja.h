#pragma once
// What each event of the game looks like in the main window: the log lines, tile pictures,
// control states, the score panel and the boxes. Besides the rules and the totals told (Pamiec)
// it keeps nothing, so a window and a test's fake window show a game alike. With a word list, the vote question marks each word
// the list does not know; every voter has the same list, so every voter sees the same marks. A
// player who chose so is not asked about a move whose words are all in the list.

#include "net/Uczestnik.h"
#include "widok/Widok.h"
#include "widok/ZegaryGraczy.h"
#include "slownik/Slownik.h"

#include <array>
#include <functional>
#include <map>

class Prezentacja : public Uczestnik {
public:
    // Gives the word list when a vote first needs it; null, or no source, means none: then no
    // word is marked.
    using Lista = std::function<const Slownik*()>;
    explicit Prezentacja(Widok& view, Lista words = {}) : view(view), words(std::move(words)), clocks(view) {}

    // What it keeps of the game told so far: the rules, and each seat's total as last told and
    // before the last round of totals (so the log can say what the end's settling did). Taken
    // and put back with the game's own state where a game is put back (the fuzzers).
    struct Pamiec {
        Zasady rules{};
        std::array<int, 5> told{}; // seats 1..4
        std::array<int, 5> beforeLastRound{};
        int lastSeatTold = 0;
    };
    const Pamiec& Remembered() const { return kept; }
    void Remember(const Pamiec& remembered) { kept = remembered; }

    void ConnectionChanged(bool connected) override;
    void SeatingOpened() override;
    void StartRefused() override;
    void GameStarted() override;
    void NameChanged(int seat, const QString& name) override;
    void ScoreChanged(int seat, int score) override;
    void RulesAnnounced(const Zasady& rules) override;
    void ClocksShown(const StanZegarow& told) override { clocks.Clocks(told); }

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
    void SeatOffered(SeatOffer offer) override;

    void ChatLine(int seat, const QString& author, const QString& text) override;
    void LogLine(const QString& text) override;

    void GameEnded(const std::vector<FinalScore>& scores) override;
    void ConnectionFailed(const QString& reason) override;
    void ConnectionLost(bool byHost) override;
    void Reconnecting(int secondsLeft) override;
    void Reconnected() override;
    void ComputerSeatWaits(const QString& name, int level, const std::string& key) override
    {
        view.StartComputer(name, level, key);
    }
    bool KeepSeat(int seat, const QString& name) override;
    void CandidateLeft(const QString& seatName) override;
    bool AdmitToSeat(const QString& newcomer, const QString& address, const QString& seatName,
                     const QString& lastAddress) override;
    bool GoOnWithout(const QString& name) override;
    void Finished() override;

private:
    void EnableTurnButtons(bool exchangeAllowed);
    void DisableTurnButtons();

    QString VoteText(const VoteQuestion& vote) const;
    QString VoteWords(const VoteQuestion& vote) const;
    // The word with its note when the word list lacks it.
    QString Marked(const std::string& word) const;
    bool AllListed(const VoteQuestion& vote) const;

    const Slownik* Words() const { return words ? words() : nullptr; }

    Widok& view;
    Lista words;
    Pamiec kept;
    ZegaryGraczy clocks;
    // The questions open about a waiting seat's newcomer, by the seat's name.
    std::map<QString, QString> admissions;
};
