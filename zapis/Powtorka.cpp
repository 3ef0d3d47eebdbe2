#include "zapis/Powtorka.h"

#include <algorithm>
#include <chrono>

namespace {

using Rodzaj = Zdarzenie::Rodzaj;

std::string Signed(int value) { return (value < 0 ? "" : "+") + std::to_string(value); }

// ", 1:05": a turn's time on its clock, in whole seconds.
std::string TurnTime(std::chrono::milliseconds time)
{
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(time).count();
    const std::string rest = std::to_string(seconds % 60);
    return ", " + std::to_string(seconds / 60) + ':' + std::string(2 - rest.size(), '0') + rest;
}

} // namespace

Powtorka::Powtorka(const Partia& partia) : date(partia.data)
{
    steps.emplace_back();
    PlanszaPartii board;
    for (const Zdarzenie& event : partia.zdarzenia) {
        switch (event.rodzaj) {
        case Rodzaj::Start:
            rules = event.rules;
            seats = event.seats;
            limit = event.limit;
            steps.back().clocks.fill(limit.Czas());
            board = PlanszaPartii(rules);
            break;
        case Rodzaj::Ruch:
        case Rodzaj::Wymiana:
        case Rodzaj::Pas:
            if (event.seat >= 1 && event.seat <= kSeatCount)
                Turn(event, board);
            break;
        case Rodzaj::Koniec:
            finished = true;
            for (int seat = 1; seat <= kSeatCount; ++seat)
                seats[seat].score = event.seats[seat].score;
            break;
        default: break;
        }
    }
}

void Powtorka::Turn(const Zdarzenie& event, PlanszaPartii& board)
{
    KrokPowtorki step = steps.back();
    step.seat = event.seat;
    step.rodzaj = event.rodzaj;
    step.rackBefore = event.rackBefore;
    step.words.clear();
    step.cells.clear();
    step.line = std::to_string(steps.size()) + ". " + seats[event.seat].name + ": ";
    const std::string time = limit.Obowiazuje() ? TurnTime(event.czas) : std::string();
    std::chrono::milliseconds& left = step.clocks[event.seat];
    left -= event.czas;
    if (limit.TraciRuchy())
        left = std::max(left, std::chrono::milliseconds::zero());
    if (event.rodzaj != Rodzaj::Ruch) {
        step.line += (event.rodzaj == Rodzaj::Pas ? "pas" : "wymiana") + time;
        steps.push_back(std::move(step));
        return;
    }
    const std::optional<OpisRuchu> opis = board.Opisz(event.tiles);
    step.words = board.SlowaZPunktami(event.tiles);
    if (opis)
        step.line += opis->plainWord + ' ' + PlanszaPartii::Komorka(opis->start, opis->direction) +
                     (opis->direction == Direction::Horizontal ? " poziomo" : " pionowo") + ' ';
    step.line += '(' + Signed(event.points) + ") " + std::to_string(event.total) + time;
    board.Poloz(event.tiles);
    for (const ProposedTile& tile : event.tiles) {
        step.cells.push_back(tile.Cell());
        if (IsOnBoard(tile.Cell()))
            step.board[tile.x][tile.y] = tile.letter;
    }
    step.totals[event.seat] = event.total;
    steps.push_back(std::move(step));
}
