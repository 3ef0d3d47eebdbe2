#include "widok/Prezentacja.h"

#include "model/KlientGry.h"
#include "net/Tekst.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

const QString kCaption = QStringLiteral("Plytkon");

// A capital as the window shows it.
QString LetterName(Letter capital)
{
    static const std::array<QString, 256> names = [] {
        std::array<QString, 256> all;
        for (const LetterInfo& info : Alphabet())
            all[info.capital] = tekst::FromWire(std::string(1, static_cast<char>(info.capital)));
        return all;
    }();
    return names[capital];
}

// Who won: the name with the top score, or every name that shares it.
QString WinnerLine(const std::vector<FinalScore>& scores)
{
    if (scores.empty())
        return {};
    int top = scores.front().score;
    for (const FinalScore& line : scores)
        top = std::max(top, line.score);
    QStringList winners;
    for (const FinalScore& line : scores)
        if (line.score == top)
            winners.append(line.name);
    const QString verb = winners.size() == 1 ? QStringLiteral("Wygrywa") : QStringLiteral("Wygrywają");
    return QStringLiteral("%1: %2 (%3)\n").arg(verb, winners.join(QStringLiteral(", ")), QString::number(top));
}

// What the end's settling did to one player's total: the tiles left on its rack taken off, or
// the others' added for the one who went out.
QString SettlementLine(const QString& name, int change)
{
    if (change > 0)
        return QStringLiteral("%1: +%2 za płytki, które zostały innym").arg(name).arg(change);
    return QStringLiteral("%1: %2%3 za płytki na stojaku").arg(name, change < 0 ? QStringLiteral("−") : QString()).arg(-change);
}

// A move's points as the log and the question show them.
QString Points(int points) { return (points >= 0 ? QStringLiteral("+") : QString()) + QString::number(points); }

// Whether a newcomer comes from where the seat was played, which the host's user judges by.
QString FromWhere(const QString& address, const QString& lastAddress)
{
    if (address.isEmpty())
        return {};
    if (lastAddress.isEmpty())
        return QStringLiteral(" z adresu %1 (nie wiadomo, skąd grała)").arg(address);
    if (address == lastAddress)
        return QStringLiteral(" z tego samego adresu (%1)").arg(address);
    return QStringLiteral(" z innego adresu (%1; grała z %2)").arg(address, lastAddress);
}

} // namespace

void Prezentacja::ConnectionChanged(bool connected)
{
    view.EnableControl(control::Send, connected);
    view.EnableControl(control::ChatLine, connected);
    view.EnableControl(control::Disconnect, connected);
}

void Prezentacja::SeatingOpened() { view.ShowControl(control::Start, true); }

void Prezentacja::StartRefused() { view.ShowNotice(QStringLiteral("Zaczekaj na jakiegoś gracza :)"), {}); }

void Prezentacja::GameStarted()
{
    view.EnableControl(control::Start, false);
    view.AddLogLine(QStringLiteral("Gra rozpoczęta"));
}

void Prezentacja::NameChanged(int seat, const QString& name)
{
    view.SetNameText(seat, name);
    clocks.Named(seat, !name.isEmpty());
}

// The host tells every total at once, seat by seat from the first: the end's settling is the
// last such round, and what it changed is told with the final scores.
void Prezentacja::ScoreChanged(int seat, int score)
{
    if (seat >= 1 && seat < static_cast<int>(kept.told.size())) {
        if (seat <= kept.lastSeatTold)
            kept.beforeLastRound = kept.told;
        kept.lastSeatTold = seat;
        kept.told[seat] = score;
    }
    view.SetScoreText(seat, QString::number(score));
}

void Prezentacja::RulesAnnounced(const Zasady& announced)
{
    kept.rules = announced;
    view.ShowTileValues(announced);
}

void Prezentacja::TurnOf(int, const QString& name) { view.AddLogLine(QStringLiteral("Kolej: %1").arg(name)); }

void Prezentacja::PlayerPassed(int, const QString& name) { view.AddLogLine(QStringLiteral("%1 pasuje").arg(name)); }

void Prezentacja::PlayerExchanged(int, const QString& name)
{
    view.AddLogLine(QStringLiteral("%1 wymienia płytki").arg(name));
}

void Prezentacja::MoveCommitted(const MoveReport& move)
{
    view.AddLogLine(QStringLiteral("%1: %2 (%3)").arg(move.name, move.words.join(QStringLiteral(", ")), Points(move.points)));
    view.MarkLastMove(move.cells);
}

void Prezentacja::SeatToMove(int seat) { view.MarkTurn(seat); }

void Prezentacja::TurnBegins(const TurnStart& turn) { EnableTurnButtons(turn.exchangeAllowed); }

void Prezentacja::TurnEnds() { DisableTurnButtons(); }

void Prezentacja::MoveProposed()
{
    DisableTurnButtons();
    view.EnableControl(control::Disconnect, false);
}

// On the host the move's tiles lie outlined on the board while its question is open.
bool Prezentacja::VoteAsked(const VoteQuestion& vote)
{
    if (AllListed(vote) && view.SkipsListedWords())
        return true;
    const std::vector<protocol::Tile> tiles = vote.move ? vote.move->tiles : std::vector<protocol::Tile>{};
    for (const protocol::Tile& tile : tiles)
        view.ShowProposedTile(tile.x, tile.y, tile.letter);
    const bool accepted = view.AskAboutMove(VoteText(vote), Words() != nullptr);
    for (const protocol::Tile& tile : tiles)
        view.ClearPosition(tile.x, tile.y);
    return accepted;
}

// With the move's points (the host), its words on the line of the proposer's name; else each
// word on a line of its own, as the host sent them.
QString Prezentacja::VoteText(const VoteQuestion& vote) const
{
    QString text = QStringLiteral("Gracz ") + vote.name + QStringLiteral(" ułożył: ");
    if (vote.move) {
        QStringList marked;
        for (const std::string& word : vote.words)
            marked.append(Marked(word));
        text += QStringLiteral("%1 (%2)").arg(marked.join(QStringLiteral(", ")), Points(vote.move->points));
    } else {
        text += VoteWords(vote);
    }
    return text + QStringLiteral("\nAkceptujesz?");
}

QString Prezentacja::VoteWords(const VoteQuestion& vote) const
{
    if (Words() == nullptr)
        return vote.text;
    QString text;
    for (const std::string& word : vote.words)
        text += QLatin1Char('\n') + Marked(word);
    return text;
}

QString Prezentacja::Marked(const std::string& word) const
{
    const QString shown = tekst::FromWire(word);
    const Slownik* list = Words();
    return list == nullptr || list->Contains(word) ? shown : shown + QStringLiteral(" (nie ma w słowniku)");
}

bool Prezentacja::AllListed(const VoteQuestion& vote) const
{
    const Slownik* list = Words();
    return list != nullptr &&
           std::all_of(vote.words.begin(), vote.words.end(), [list](const std::string& word) { return list->Contains(word); });
}

void Prezentacja::MoveRefused(const TurnStart& turn, const VoteRefusal& refusal)
{
    QStringList lines;
    for (const QString& name : refusal.names)
        lines.append(QStringLiteral("%1 nie akceptuje słów: %2").arg(name, refusal.words.join(QStringLiteral(", "))));
    view.ShowNotice(lines.isEmpty() ? QStringLiteral("Słowa nie zostały zaakceptowane") : lines.join(QLatin1Char('\n')), {});
    view.EnableControl(control::Disconnect, true);
    EnableTurnButtons(turn.exchangeAllowed);
}

void Prezentacja::MoveAccepted()
{
    view.EnableControl(control::Disconnect, true);
    DisableTurnButtons();
}

void Prezentacja::TileDealt(int slot, Letter letter) { view.ShowMovableTile(slot, kRackRow, letter); }

void Prezentacja::TileCommitted(int x, int y, Letter letter) { view.ShowCommittedTile(x, y, letter); }

void Prezentacja::TileReturned(int x, int y, int slot, Letter letter)
{
    view.ClearPosition(x, y);
    view.ShowMovableTile(slot, kRackRow, letter);
}

void Prezentacja::TileGivenBack(int x, int y) { view.ClearPosition(x, y); }

void Prezentacja::TilesUnseen(const UnseenTiles& unseen)
{
    int count = 0;
    QStringList letters;
    for (const UnseenLetter& letter : unseen.letters) {
        count += letter.count;
        const QString name = letter.letter == kBlank ? QStringLiteral("mydło") : LetterName(letter.letter);
        letters.append(QStringLiteral("%1 ×%2").arg(name, QString::number(letter.count)));
    }
    QString summary = QStringLiteral("Niewidziane płytki: %1").arg(count);
    if (unseen.inBag >= 0)
        summary += QStringLiteral(" (w worku: %1)").arg(unseen.inBag);
    view.ShowUnseenTiles(summary, letters.join(QStringLiteral(", ")));
}

// "Dodaj komputer" stays on the host until the start, and comes back while a seat waits.
void Prezentacja::SeatOffered(SeatOffer offer)
{
    view.ShowControl(control::AddComputer, offer != SeatOffer::None);
    view.EnableControl(control::AddComputer, offer == SeatOffer::Open);
}

void Prezentacja::ChatLine(int, const QString& author, const QString& text)
{
    view.AddLogLine(QStringLiteral("< %1 > %2").arg(author, text));
}

void Prezentacja::LogLine(const QString& text) { view.AddLogLine(text); }

// The log keeps the end: the settling of the racks, when the rules settle them, and who won.
void Prezentacja::GameEnded(const std::vector<FinalScore>& scores)
{
    view.AddLogLine(QStringLiteral("Koniec gry"));
    for (const FinalScore& line : scores)
        if (kept.rules.SettlesRacks() && line.seat >= 1 && line.seat < static_cast<int>(kept.beforeLastRound.size()))
            view.AddLogLine(SettlementLine(line.name, line.score - kept.beforeLastRound[line.seat]));
    if (const QString winner = WinnerLine(scores); !winner.isEmpty())
        view.AddLogLine(winner.trimmed());
    QString text = QStringLiteral("Koniec Gry.\n");
    for (const FinalScore& line : scores)
        text += QStringLiteral("%1 %2\n").arg(line.name, QString::number(line.score));
    view.ShowNotice(text + WinnerLine(scores), {});
    view.ShowGameOver();
}

void Prezentacja::ConnectionFailed(const QString& reason) { view.RetryConnection(reason); }

void Prezentacja::ConnectionLost(bool byHost)
{
    view.ShowReconnecting({});
    view.ShowNotice(byHost ? QStringLiteral("Serwer przerwał grę") : QStringLiteral("Nastąpiło rozłączenie"),
                    QStringLiteral("Koniec"));
}

void Prezentacja::Reconnecting(int secondsLeft)
{
    view.ShowReconnecting(
        QStringLiteral("Połączenie z serwerem przerwane. Próbuję połączyć ponownie… (%1 s)").arg(secondsLeft));
}

void Prezentacja::Reconnected() { view.ShowReconnecting({}); }

bool Prezentacja::KeepSeat(int, const QString& name)
{
    return view.AskYesNo(QStringLiteral("Gracz %1 rozłączył się. Czekać na jego powrót?").arg(name), kCaption);
}

bool Prezentacja::AdmitToSeat(const QString& newcomer, const QString& address, const QString& seatName,
                              const QString& lastAddress)
{
    const QString wants = newcomer == seatName ? QStringLiteral("%1 chce wrócić na miejsce gracza %2")
                                               : QStringLiteral("%1 chce zająć miejsce gracza %2");
    const QString question = wants.arg(newcomer, seatName) + FromWhere(address, lastAddress) + QStringLiteral(". Wpuścić?");
    admissions[seatName] = question;
    const bool admitted = view.AskYesNo(question, kCaption);
    admissions.erase(seatName);
    return admitted;
}

void Prezentacja::CandidateLeft(const QString& seatName)
{
    if (const auto asked = admissions.find(seatName); asked != admissions.end())
        view.CloseQuestion(asked->second);
}

bool Prezentacja::GoOnWithout(const QString& name)
{
    return view.AskYesNo(
        QStringLiteral("Gracz %1 wyszedł przed rozpoczęciem gry. Czekać na innych graczy?").arg(name), kCaption);
}

void Prezentacja::Finished() { view.CloseWindow(); }

void Prezentacja::EnableTurnButtons(bool exchangeAllowed)
{
    view.EnableControl(control::Place, true);
    view.EnableControl(control::Resign, true);
    if (exchangeAllowed)
        view.EnableControl(control::Exchange, true);
    view.TurnChanged(true);
}

void Prezentacja::DisableTurnButtons()
{
    view.EnableControl(control::Place, false);
    view.EnableControl(control::Resign, false);
    view.EnableControl(control::Exchange, false);
    view.TurnChanged(false);
}
