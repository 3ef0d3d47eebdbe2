#include "Nagrywacz.h"

namespace {

std::string Turn(const TurnStart& turn)
{
    return std::string(turn.exchangeAllowed ? "exchange" : "no exchange") + (turn.boardEmpty ? ", empty board" : "");
}

std::string Cell(int x, int y) { return std::to_string(x) + ',' + std::to_string(y); }

} // namespace

void Nagrywacz::ConnectionChanged(bool connected)
{
    events.push_back(connected ? "connected" : "not connected");
    next.ConnectionChanged(connected);
}

void Nagrywacz::SeatingOpened()
{
    events.push_back("seating opened");
    next.SeatingOpened();
}

void Nagrywacz::StartRefused()
{
    events.push_back("start refused");
    next.StartRefused();
}

void Nagrywacz::GameStarted()
{
    events.push_back("game started");
    next.GameStarted();
}

void Nagrywacz::NameChanged(int seat, const QString& name)
{
    events.push_back("name " + std::to_string(seat) + ' ' + name.toStdString());
    next.NameChanged(seat, name);
}

void Nagrywacz::ScoreChanged(int seat, int score)
{
    events.push_back("score " + std::to_string(seat) + ' ' + std::to_string(score));
    next.ScoreChanged(seat, score);
}

void Nagrywacz::RulesAnnounced(const Zasady& rules)
{
    events.push_back(std::string("rules ") + static_cast<char>(rules.Kind()));
    next.RulesAnnounced(rules);
}

void Nagrywacz::TurnOf(int seat, const QString& name) { next.TurnOf(seat, name); }

void Nagrywacz::PlayerPassed(int seat, const QString& name) { next.PlayerPassed(seat, name); }

void Nagrywacz::PlayerExchanged(int seat, const QString& name) { next.PlayerExchanged(seat, name); }

void Nagrywacz::MoveCommitted(const MoveReport& move)
{
    events.push_back("move of seat " + std::to_string(move.seat) + ": " + move.words.join(',').toStdString() +
                     " +" + std::to_string(move.points));
    next.MoveCommitted(move);
}

void Nagrywacz::SeatToMove(int seat) { next.SeatToMove(seat); }

void Nagrywacz::TurnBegins(const TurnStart& turn)
{
    events.push_back("turn begins (" + Turn(turn) + ')');
    next.TurnBegins(turn);
}

void Nagrywacz::TurnEnds()
{
    events.push_back("turn ends");
    next.TurnEnds();
}

void Nagrywacz::MoveProposed()
{
    events.push_back("move proposed");
    next.MoveProposed();
}

bool Nagrywacz::VoteAsked(const VoteQuestion& vote)
{
    events.push_back("vote on seat " + std::to_string(vote.seat) + "'s move");
    return next.VoteAsked(vote);
}

void Nagrywacz::MoveRefused(const TurnStart& turn, const VoteRefusal& refusal)
{
    events.push_back("move refused (" + Turn(turn) + ')');
    next.MoveRefused(turn, refusal);
}

void Nagrywacz::MoveAccepted()
{
    events.push_back("move accepted");
    next.MoveAccepted();
}

void Nagrywacz::TileDealt(int slot, Letter letter)
{
    events.push_back("dealt to slot " + std::to_string(slot));
    next.TileDealt(slot, letter);
}

void Nagrywacz::TileCommitted(int x, int y, Letter letter)
{
    events.push_back("committed at " + Cell(x, y));
    next.TileCommitted(x, y, letter);
}

void Nagrywacz::TileReturned(int x, int y, int slot, Letter letter)
{
    events.push_back("returned from " + Cell(x, y) + " to slot " + std::to_string(slot));
    next.TileReturned(x, y, slot, letter);
}

void Nagrywacz::TileGivenBack(int x, int y)
{
    events.push_back("given back from " + Cell(x, y));
    next.TileGivenBack(x, y);
}

void Nagrywacz::TilesUnseen(const UnseenTiles& unseen) { next.TilesUnseen(unseen); }

void Nagrywacz::ChatLine(int seat, const QString& author, const QString& text) { next.ChatLine(seat, author, text); }

void Nagrywacz::LogLine(const QString& text) { next.LogLine(text); }

void Nagrywacz::GameEnded(const std::vector<FinalScore>& scores)
{
    std::string line = "game ended:";
    for (const FinalScore& score : scores)
        line += ' ' + std::to_string(score.seat) + '=' + std::to_string(score.score);
    events.push_back(line);
    next.GameEnded(scores);
}

void Nagrywacz::ConnectionFailed(const QString& reason)
{
    events.push_back("connection failed");
    next.ConnectionFailed(reason);
}

void Nagrywacz::ConnectionLost(bool byHost)
{
    events.push_back(byHost ? "connection lost, the host stopped" : "connection lost");
    next.ConnectionLost(byHost);
}

void Nagrywacz::Reconnecting(int secondsLeft)
{
    events.push_back("reconnecting, " + std::to_string(secondsLeft) + " s left");
    next.Reconnecting(secondsLeft);
}

void Nagrywacz::Reconnected()
{
    events.push_back("reconnected");
    next.Reconnected();
}

bool Nagrywacz::KeepSeat(int seat, const QString& name)
{
    events.push_back("seat " + std::to_string(seat) + " lost");
    return next.KeepSeat(seat, name);
}

bool Nagrywacz::AdmitToSeat(const QString& newcomer, const QString& address, const QString& seatName,
                           const QString& lastAddress)
{
    events.push_back("admit " + newcomer.toStdString() + " from " + address.toStdString() + " for " +
                     seatName.toStdString());
    return next.AdmitToSeat(newcomer, address, seatName, lastAddress);
}

bool Nagrywacz::GoOnWithout(const QString& name)
{
    events.push_back("left before the start: " + name.toStdString());
    return next.GoOnWithout(name);
}

void Nagrywacz::Finished()
{
    events.push_back("finished");
    next.Finished();
}
