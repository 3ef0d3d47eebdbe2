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

void Nagrywacz::MoveRefused(const TurnStart& turn)
{
    events.push_back("move refused (" + Turn(turn) + ')');
    next.MoveRefused(turn);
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

void Nagrywacz::ConnectionLost()
{
    events.push_back("connection lost");
    next.ConnectionLost();
}

void Nagrywacz::Finished()
{
    events.push_back("finished");
    next.Finished();
}
