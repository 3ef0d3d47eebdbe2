#include "komputer/Komputer.h"

#include "komputer/SiecZTerminem.h"

#include "net/Tekst.h"
#include "ruchy/Niewidoczne.h"
#include "ruchy/Stojak.h"

#include <algorithm>
#include <array>

Komputer::Komputer(const Slownik& words, const Zostawki& leaves, const Ustawienia& settings,
                   std::unique_ptr<Siec> network)
    : words(words)
    , settings(settings)
    , choice(words.Gaddag(), leaves, settings.level, settings.seed, settings.thinking, settings.common)
    , board(words.WordGraph())
    , clock(settings.timeLimit)
    , game(*this, std::make_unique<SiecZTerminem>(std::move(network), settings.replyTimeoutMs,
                                                  [this](const QString& why) { GiveUp(why); }))
{
    moveTimer.setSingleShot(true);
    moveTimer.callOnTimeout([this] { Play(); });
}

void Komputer::Join(const QString& name, const QString& host, quint16 port, std::string key)
{
    game.CarryKey(std::move(key));
    game.StartSession(Rozgrywka::kClient, name, host, port);
}

void Komputer::TurnBegins(const TurnStart&)
{
    passesAtTurn = committedSinceOwnTurn ? 0 : passesAfterOwnTurn + Opponents();
    committedSinceOwnTurn = false;
    refusals = 0;
    refusedWords.clear();
    turnClock.start();
    ShareTime();
}

void Komputer::ShareTime()
{
    if (!clock.Obowiazuje()) {
        moveTimer.start(settings.delayMs);
        return;
    }
    const BudzetCzasu::Czas wanted = choice.ThinkBound() + BudzetCzasu::Czas(settings.delayMs);
    const BudzetCzasu::Czas turn = clock.NaRuch(wanted, TilesOffBoard(), Opponents() + 1);
    // A move may come a tenth after its think limit; the delay is for people, and gives way first.
    choice.ThinkFor(turn * 9 / 10);
    moveTimer.start(static_cast<int>(std::min<qint64>(settings.delayMs, turn.count() / 4)));
}

int Komputer::TilesOffBoard() const
{
    int onBoard = 0;
    for (int x = 1; x <= kBoardSize; ++x)
        for (int y = 1; y <= kBoardSize; ++y)
            onBoard += board.CapitalAt(x, y) != kNoTile ? 1 : 0;
    return kTileSetSize - onBoard;
}

void Komputer::TurnEnds() { moveTimer.stop(); }

bool Komputer::VoteAsked(const VoteQuestion& vote)
{
    return settings.acceptAll ||
           std::ranges::all_of(vote.words, [this](const std::string& word) { return words.Contains(word); });
}

void Komputer::MoveRefused(const TurnStart&, const VoteRefusal&)
{
    refusedWords.insert(proposedWords.begin(), proposedWords.end());
    ++refusals;
    turnClock.start(); // the host's clock stood still during the vote
    moveTimer.start(0); // not from inside the game's handling of the refusal
}

void Komputer::MoveAccepted()
{
    // The host need not tell the proposer its own tiles again.
    for (const ProposedTile& tile : proposedTiles)
        board.Commit(tile.x, tile.y, tile.letter);
    proposedTiles.clear();
}

void Komputer::TileDealt(int, Letter) { RefuseImpossibleTiles(); }

void Komputer::TileCommitted(int x, int y, Letter letter)
{
    board.Commit(x, y, letter);
    committedSinceOwnTurn = true;
    RefuseImpossibleTiles();
}

// A hostile host could deal racks whose moves no memory holds (seven blanks), so the player
// plays only with tiles that a real game can have.
void Komputer::RefuseImpossibleTiles()
{
    if (const QString problem = ImpossibleTiles(); !problem.isEmpty())
        GiveUp(problem);
}

QString Komputer::ImpossibleTiles() const
{
    std::array<int, 256> held{};
    for (int entry = 1; entry <= kRackSize; ++entry)
        if (game.local.rack[entry].IsInRack())
            ++held[game.local.rack[entry].letter];
    for (int x = 1; x <= kBoardSize; ++x)
        for (int y = 1; y <= kBoardSize; ++y)
            if (const Letter capital = board.CapitalAt(x, y); capital != kNoTile)
                ++held[board.IsBlankAt(x, y) ? kBlank : capital];
    std::array<int, 256> inSet{};
    for (const Letter tile : TileSet())
        ++inSet[tile];
    for (std::size_t tile = 0; tile < held.size(); ++tile) {
        if (held[tile] <= inSet[tile])
            continue;
        const QString name = tile == kBlank ? QStringLiteral("blank")
                                            : QStringLiteral("„%1”").arg(tekst::FromWire(std::string(1, static_cast<char>(tile))));
        return QStringLiteral("niemożliwe płytki od serwera: %1 na stojaku i planszy %2 razy, a w grze jest %3")
            .arg(name, QString::number(held[tile]), QString::number(inSet[tile]));
    }
    return {};
}

// The moves are scored as the host scores them: its rules come before any tile.
void Komputer::RulesAnnounced(const Zasady& rules) { board = Pozycja(words.WordGraph(), board.Letters(), rules); }

void Komputer::ClocksShown(const StanZegarow& clocks)
{
    if (game.mySeat >= 1 && game.mySeat <= kSeatCount)
        clock.Ustaw(clocks.pozostalo[static_cast<std::size_t>(game.mySeat)]);
}

void Komputer::GameEnded(const std::vector<FinalScore>& scores)
{
    status = 0;
    QStringList lines;
    for (const FinalScore& score : scores)
        lines << QStringLiteral("%1 %2").arg(score.name, QString::number(score.score));
    reason = QStringLiteral("koniec gry: %1").arg(lines.join(QStringLiteral(", ")));
}

// No seat, and no game to wait for.
void Komputer::SeatRefused()
{
    reason = QStringLiteral("serwer odmówił miejsca (%1)").arg(lastLogLine);
    Finished();
}

// Nothing began: the game object ends no further, so the player's part ends here.
void Komputer::ConnectionFailed(const QString& why)
{
    reason = why;
    Finished();
}

void Komputer::ConnectionLost(bool byHost)
{
    moveTimer.stop();
    reason = byHost ? QStringLiteral("serwer przerwał grę") : QStringLiteral("połączenie z serwerem zostało zerwane");
}

void Komputer::Reconnecting(int secondsLeft)
{
    if (says)
        says(QStringLiteral("połączenie z serwerem przerwane; próbuję połączyć ponownie (jeszcze %1 s)").arg(secondsLeft));
}

void Komputer::Reconnected()
{
    if (says)
        says(QStringLiteral("znów w grze"));
}

void Komputer::GiveUp(const QString& why)
{
    if (ended)
        return;
    status = 1;
    reason = why;
    Finished();
}

void Komputer::Finished()
{
    moveTimer.stop();
    if (ended)
        return; // a refusal ends the part before the host closes the connection
    ended = true;
    if (finished)
        finished(status, reason);
}

void Komputer::Play()
{
    if (ended || !game.local.myTurn || game.IsClosing())
        return;
    game.ReturnPendingTiles();
    if (refusals >= kRefusalsBeforePass) {
        Propose({});
        return;
    }
    const Stojak rack(RackTiles());
    Propose(choice.Decide(board, rack, Situation(rack)));
}

void Komputer::Propose(const Decyzja& decision)
{
    if (clock.Obowiazuje())
        clock.Zuzyto(BudzetCzasu::Czas(turnClock.elapsed()));
    passesAfterOwnTurn = decision.kind == Decyzja::Rodzaj::Pass ? passesAtTurn + 1 : 0;
    switch (decision.kind) {
    case Decyzja::Rodzaj::Move: {
        proposedWords = decision.words;
        const std::string blankLetters = Lay(decision.move);
        game.AcceptPlacement(blankLetters);
        break;
    }
    case Decyzja::Rodzaj::Exchange:
        game.OnExchange();
        break;
    case Decyzja::Rodzaj::Pass:
        game.OnResign();
        break;
    }
}

std::string Komputer::Lay(const Ruch& move)
{
    proposedTiles.clear();
    std::array<bool, kRackSize + 1> used{};
    for (int tile = 0; tile < move.count; ++tile) {
        const Letter wanted = move.IsBlank(tile) ? kBlank : move.CapitalOf(tile);
        for (int entry = 1; entry <= kRackSize; ++entry) {
            RackEntry& held = game.local.rack[entry];
            if (used[entry] || !held.IsInRack() || held.letter != wanted)
                continue;
            const Position cell = move.Cell(tile);
            used[entry] = true;
            held.x = cell.x;
            held.y = cell.y;
            proposedTiles.push_back({move.CommittedOf(tile), cell.x, cell.y});
            break;
        }
    }
    // The game sends the pending tiles in entry order, and one letter per blank among them.
    std::string blankLetters;
    for (int entry = 1; entry <= kRackSize; ++entry) {
        const RackEntry& held = game.local.rack[entry];
        if (!held.IsPending() || held.letter != kBlank)
            continue;
        const auto tile = std::ranges::find_if(proposedTiles, [&held](const ProposedTile& laid) {
            return laid.x == held.x && laid.y == held.y;
        });
        blankLetters += static_cast<char>(FromBlankForm(tile->letter));
    }
    return blankLetters;
}

std::vector<Letter> Komputer::RackTiles() const
{
    std::vector<Letter> tiles;
    for (int entry = 1; entry <= kRackSize; ++entry)
        if (game.local.rack[entry].IsInRack())
            tiles.push_back(game.local.rack[entry].letter);
    return tiles;
}

// The bag holds what the player has not seen less the others' racks, full while it holds
// tiles; a count no game can reach leaves it empty (level 4 refuses such a count itself). A
// client cannot tell another's exchange from a pass, so the others may still exchange.
Sytuacja Komputer::Situation(const Stojak& rack) const
{
    const std::optional<Niewidoczne> unseen = Niewidoczne::Count(board, rack, Opponents());
    return {.tilesInBag = unseen ? unseen->InBag() : 0,
            .exchangeAllowed = game.local.exchangeAllowed && rack.Size() > 0,
            .avoidedWords = refusedWords,
            .opponents = Opponents(),
            .passesInRow = passesAtTurn,
            .opponentMayExchange = true};
}

int Komputer::Opponents() const
{
    int others = 0;
    for (int seat = 1; seat < static_cast<int>(game.players.size()); ++seat)
        others += seat != game.mySeat && game.players[seat].IsTaken() ? 1 : 0;
    return others;
}
