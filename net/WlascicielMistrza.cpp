#include "net/WlascicielMistrza.h"

#include "net/Miejsca.h"
#include "net/Rozgrywka.h"
#include "net/Tekst.h"
#include "rules/Mistrz.h"

#include <utility>

WlascicielMistrza::WlascicielMistrza(Rozgrywka& game, const Mistrz& master,
                                     std::function<void(int seat, char digit, char code, std::string_view payload)> send,
                                     std::function<void(const QString& line)> tellClients,
                                     std::function<void(int seat)> tellTurn)
    : game(game), master(master), ownSeat(game), tellClients(std::move(tellClients)), tellTurn(std::move(tellTurn))
{
    for (int seat = Miejsca::kFirst; seat <= Miejsca::kLast; ++seat)
        clientSeats.emplace_back([send, seat](char digit, char code, std::string_view payload) {
            send(seat, digit, code, payload);
        });
}

Gracz& WlascicielMistrza::Player(int seat) { return game.players.at(static_cast<std::size_t>(seat)); }

Krzeslo& WlascicielMistrza::Seat(int seat)
{
    if (seat == 1)
        return ownSeat;
    return clientSeats.at(static_cast<std::size_t>(seat - Miejsca::kFirst));
}

void WlascicielMistrza::TurnGoesTo(int seat)
{
    game.participant.TurnOf(seat, game.NameOf(seat));
    game.MarkTurn(seat);
    tellTurn(seat);
    if (game.players[seat].state == SeatState::Vacant)
        game.participant.LogLine(QStringLiteral("Gra czeka na powrót gracza %1").arg(game.NameOf(seat)));
}

void WlascicielMistrza::SeatOutOfTime(int seat) { tellClients(QStringLiteral("%1: koniec czasu").arg(game.NameOf(seat))); }

void WlascicielMistrza::SeatPassed(int seat) { game.participant.PlayerPassed(seat, game.NameOf(seat)); }

void WlascicielMistrza::SeatExchanged(int seat) { game.participant.PlayerExchanged(seat, game.NameOf(seat)); }

void WlascicielMistrza::MoveVotedDown(int proposer, const std::vector<int>& refusers,
                                      const std::vector<std::string>& words)
{
    VoteRefusal refusal;
    for (const std::string& word : words)
        refusal.words.append(tekst::FromWire(word));
    for (const int seat : refusers) {
        refusal.names.append(game.NameOf(seat));
        tellClients(QStringLiteral("%1 nie akceptuje: %2").arg(game.NameOf(seat), refusal.words.join(QStringLiteral(", "))));
    }
    if (proposer == game.mySeat)
        game.refusal = refusal; // the refusal that follows names them
}

void WlascicielMistrza::Record(const Zdarzenie& event)
{
    const bool ownTurn = event.seat == 1 && (event.rodzaj == Zdarzenie::Rodzaj::Ruch ||
                                            event.rodzaj == Zdarzenie::Rodzaj::Wymiana || event.rodzaj == Zdarzenie::Rodzaj::Pas);
    Zdarzenie recorded = event;
    if (ownTurn) {
        recorded.hintUsed = hintForOwnTurn;
        hintForOwnTurn = false;
    }
    if (game.journal != nullptr)
        game.journal->Record(recorded, master.State());
}

void WlascicielMistrza::OpenJournal()
{
    if (game.journal != nullptr)
        game.journal->Begin(Przechowalnia::Kto::Serwer, 1, [this](const QString& line) { game.participant.LogLine(line); });
}

void WlascicielMistrza::RecordSeat(int seat)
{
    if (game.journal == nullptr)
        return;
    const Gracz& player = game.players[seat];
    const std::string name = player.state == SeatState::Named ? player.name : std::string();
    game.journal->Record({.rodzaj = Zdarzenie::Rodzaj::Miejsce, .seat = seat, .name = name, .computerLevel = player.computerLevel});
}

qint64 WlascicielMistrza::RecordedGame() const { return game.journal != nullptr ? game.journal->Game() : 0; }

std::optional<MoveUnderVote> WlascicielMistrza::Proposal() const
{
    if (!master.VoteRunning())
        return std::nullopt;
    const Plansza& board = master.plansza;
    MoveUnderVote move{{}, board.moveScore};
    for (const ProposedTile& tile : board.proposedTiles) {
        if (!tile.InUse())
            continue;
        const Letter shown = tile.letter == kBlank ? ToBlankForm(board.BlankChoiceAt(tile.x, tile.y)) : tile.letter;
        move.tiles.push_back({shown, tile.x, tile.y});
    }
    return move;
}
