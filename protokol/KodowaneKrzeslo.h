#pragma once
// What the game master tells a seat, as the wire carries it: each event becomes its message
// (seat digit, code and payload) handed to the sink, which frames it onto the seat's
// connection. Exactly the bytes of the protocol table, in the master's order.

#include "rules/Krzeslo.h"

#include <functional>
#include <string_view>

class KodowaneKrzeslo final : public Krzeslo {
public:
    using Sink = std::function<void(char digit, char code, std::string_view payload)>;

    explicit KodowaneKrzeslo(Sink sink);

    void Dealt(Letter tile) override;
    void BagEmpty() override;
    void YourTurn(bool boardEmpty) override;
    void VoteAsked(int proposer, const std::vector<std::string>& words) override;
    void MoveRefused() override;
    void MoveAccepted() override;
    void TileCommitted(const ProposedTile& tile) override;
    void ScoreOf(int seat, int score) override;
    void GameOver() override;
    void ClocksShown(const StanZegarow& clocks) override;

private:
    // A message of the game master's, seat digit '0'.
    void FromMaster(char code, std::string_view payload);

    Sink sink;
};
