#include "net/Transmisja.h"

#include "net/Tekst.h"
#include "protokol/Kodek.h"
#include "protokol/Protokol.h"
#include "rules/Mistrz.h"

#include <QString>
#include <QStringList>

namespace transmisja {

namespace {

constexpr int kLastSeat = 4;
// A move's line holds its words, which may be many: longer than a chat line.
constexpr int kMaxLineLength = 1000;

// A seat known by its name: named, or waiting for its lost player; a connection that has not
// named itself yet is nobody to a spectator.
bool Known(const Gracz& player) { return player.state == SeatState::Named || player.state == SeatState::Vacant; }

void Name(const Sink& sink, int seat, const Gracz& player)
{
    sink(protocol::Frame(protocol::Name, protocol::SeatDigit(seat), player.name));
}

void Score(const Sink& sink, int seat, int score)
{
    sink(protocol::Frame(protocol::Score, protocol::SeatDigit(seat), protocol::EncodeScore(score)));
}

void Tile(const Sink& sink, const ProposedTile& tile)
{
    sink(protocol::Frame(protocol::CommittedTile, protocol::SeatDigit(0), protocol::EncodeCommittedTile(tile)));
}

void Said(const Sink& sink, const QString& line) { Line(sink, tekst::ToWire(line, kMaxLineLength)); }

QString MoveLine(const Zdarzenie& move, const QString& name)
{
    QStringList words;
    for (const std::string& word : move.words)
        words.append(tekst::FromWire(word));
    return QStringLiteral("%1: %2 (+%3)").arg(name, words.join(QStringLiteral(", ")), QString::number(move.points));
}

} // namespace

void Restore(const Sink& sink, const std::array<Gracz, 5>& players, const Mistrz& master, bool playing)
{
    sink(protocol::Frame(protocol::Extensions, protocol::SeatDigit(0), protocol::kWatchExtension));
    for (int seat = 1; seat <= kLastSeat; ++seat)
        if (Known(players[seat]))
            Name(sink, seat, players[seat]);
    if (master.Rules() != Zasady{})
        sink(protocol::Frame(protocol::Rules, protocol::SeatDigit(0), master.Rules().Encode()));
    const Plansza& board = master.plansza;
    for (int x = 1; x <= kBoardSize; ++x) {
        for (int y = 1; y <= kBoardSize; ++y) {
            if (!board.IsTaken({x, y}))
                continue;
            const Letter capital = board.masterBoard[x][y];
            Tile(sink, {board.IsBlankAt({x, y}) ? ToBlankForm(capital) : capital, x, y});
        }
    }
    for (int seat = 1; seat <= kLastSeat; ++seat)
        if (Known(players[seat]))
            Score(sink, seat, players[seat].score);
    if (playing && !master.GameEnded())
        TurnOf(sink, master.currentSeat);
}

void Event(const Sink& sink, const Zdarzenie& event, const std::array<Gracz, 5>& players)
{
    const QString name = tekst::FromWire(players[event.seat].name);
    switch (event.rodzaj) {
    case Zdarzenie::Rodzaj::Miejsce:
        if (event.seat > 1)
            sink(protocol::Frame(protocol::Name, protocol::SeatDigit(event.seat), event.name));
        break;
    case Zdarzenie::Rodzaj::Start:
        Said(sink, QStringLiteral("Gra się zaczęła"));
        break;
    case Zdarzenie::Rodzaj::Ruch:
        for (const ProposedTile& tile : event.tiles)
            Tile(sink, tile);
        Score(sink, event.seat, event.total);
        Said(sink, MoveLine(event, name));
        break;
    case Zdarzenie::Rodzaj::Wymiana:
        Said(sink, QStringLiteral("%1 wymienia płytki (%2)")
                       .arg(name, QString::number(event.rackBefore ? event.rackBefore->size() : 0)));
        break;
    case Zdarzenie::Rodzaj::Pas:
        Said(sink, QStringLiteral("%1 pasuje").arg(name));
        break;
    case Zdarzenie::Rodzaj::Utrata: // the host's line that every client sees says it
        break;
    case Zdarzenie::Rodzaj::Powrot:
        Name(sink, event.seat, players[event.seat]);
        Said(sink, QStringLiteral("Gracz %1 wrócił do gry").arg(name));
        break;
    case Zdarzenie::Rodzaj::Koniec:
        for (int seat = 1; seat <= kLastSeat; ++seat)
            if (event.seats[seat].state == SeatState::Named)
                Score(sink, seat, event.seats[seat].score);
        sink(protocol::Frame(protocol::GameOver, protocol::SeatDigit(0), protocol::kSpace));
        break;
    }
}

void TurnOf(const Sink& sink, int seat)
{
    sink(protocol::Frame(protocol::TurnNotice, protocol::SeatDigit(seat), protocol::kSpace));
}

void Line(const Sink& sink, std::string_view line)
{
    sink(protocol::Frame(protocol::HostNotice, protocol::SeatDigit(1), line));
}

} // namespace transmisja
