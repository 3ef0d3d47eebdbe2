#include "protokol/KodowaneKrzeslo.h"

#include "protokol/Kodek.h"
#include "protokol/Protokol.h"

#include <utility>

KodowaneKrzeslo::KodowaneKrzeslo(Sink sink) : sink(std::move(sink)) {}

void KodowaneKrzeslo::Dealt(Letter tile) { FromMaster(protocol::Deal, protocol::EncodeDeal(tile)); }

void KodowaneKrzeslo::BagEmpty() { FromMaster(protocol::BagEmpty, protocol::kSpace); }

void KodowaneKrzeslo::YourTurn(bool boardEmpty)
{
    FromMaster(protocol::YourTurn, protocol::kSpace);
    if (boardEmpty)
        FromMaster(protocol::BoardEmpty, protocol::kSpace);
}

void KodowaneKrzeslo::VoteAsked(int proposer, const std::vector<std::string>& words)
{
    sink(protocol::SeatDigit(proposer), protocol::VoteRequest, protocol::EncodeWordList(words));
}

void KodowaneKrzeslo::MoveRefused() { FromMaster(protocol::MoveRefused, {}); }

void KodowaneKrzeslo::MoveAccepted() { FromMaster(protocol::MoveAccepted, {}); }

void KodowaneKrzeslo::TileCommitted(const ProposedTile& tile)
{
    FromMaster(protocol::CommittedTile, protocol::EncodeCommittedTile(tile));
}

void KodowaneKrzeslo::ScoreOf(int seat, int score)
{
    sink(protocol::SeatDigit(seat), protocol::Score, protocol::EncodeScore(score));
}

void KodowaneKrzeslo::GameOver() { FromMaster(protocol::GameOver, protocol::kSpace); }

void KodowaneKrzeslo::ClocksShown(const StanZegarow& clocks) { FromMaster(protocol::Clocks, protocol::EncodeClocks(clocks)); }

void KodowaneKrzeslo::FromMaster(char code, std::string_view payload) { sink(protocol::SeatDigit(0), code, payload); }
