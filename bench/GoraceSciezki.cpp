// The hot paths, each beside a reference in the same run: splitting a 1 KiB chunk of frames
// (beside only finding the terminators in it), the game master's evaluation of a move on a
// crowded board (beside the same move on an empty board), and the host turning away one
// read's worth of out-of-turn frames (beside splitting them alone).

#include "Czasy.h"
#include "Pomiar.h"
#include "Ramki.h"
#include "WidokBezGlowy.h"
#include "fuzz/SiecFuzzera.h"

#include "model/Litery.h"
#include "net/DzielnikRamek.h"
#include "protokol/Protokol.h"
#include "net/Rozgrywka.h"
#include "protokol/KodowaneKrzeslo.h"
#include "rules/MasterOwner.h"
#include "rules/Mistrz.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kChunk = 1024;

// What a client reads after a move of three tiles: the words to vote on, the tiles, the
// scores and its turn, and a chat line; repeated and cut to one receive's worth.
std::string ChunkOfFrames()
{
    std::string stream;
    while (stream.size() < kChunk) {
        stream += protocol::Frame(protocol::VoteRequest, '3', "\nKOTEK\nOKO\nTAK");
        for (const char x : {7, 8, 9})
            stream += protocol::Frame(protocol::CommittedTile, '0', std::string{'K', x, 8});
        for (const char seat : {'1', '2', '3', '4'})
            stream += protocol::Frame(protocol::Score, seat, "127");
        stream += protocol::Frame(protocol::YourTurn, '0', protocol::kSpace);
        stream += protocol::Frame(protocol::Chat, '2', "Dobry ruch, gramy dalej");
    }
    return stream.substr(0, kChunk);
}

void SplitChunk(benchmark::State& state)
{
    const std::string chunk = ChunkOfFrames();
    DzielnikRamek splitter;
    for (auto _ : state)
        benchmark::DoNotOptimize(splitter.Split(chunk));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kChunk));
}

// The least any splitter does: find each terminator and point at the bytes before it.
void FindTerminators(benchmark::State& state)
{
    const std::string chunk = ChunkOfFrames();
    const std::string_view terminator(protocol::kTerminator, protocol::kTerminatorLength);
    std::vector<std::string_view> messages;
    messages.reserve(kChunk);
    for (auto _ : state) {
        messages.clear();
        const std::string_view rest(chunk);
        for (std::size_t from = 0, end; (end = rest.find(terminator, from)) != std::string_view::npos;
             from = end + terminator.size())
            messages.push_back(rest.substr(from, end - from));
        benchmark::DoNotOptimize(messages.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kChunk));
}

// The vote request is encoded for each seat, as a host encodes it for its clients.
class CichyWlasciciel final : public MasterOwner {
public:
    Gracz& Player(int seat) override { return players.at(static_cast<std::size_t>(seat)); }
    Krzeslo& Seat(int) override { return wire; }
    void TurnGoesTo(int) override {}
    void SeatPassed(int) override {}
    void SeatExchanged(int) override {}

    std::array<Gracz, 5> players;
    KodowaneKrzeslo wire{[](char, char, std::string_view payload) { benchmark::DoNotOptimize(payload.data()); }};
};

// Seven tiles on every second cell of row 8, a blank among them.
std::vector<ProposedTile> SevenTilesInRowEight()
{
    std::vector<ProposedTile> tiles;
    for (int x = 2; x <= 14; x += 2)
        tiles.push_back({x == 8 ? kBlank : Alphabet()[static_cast<std::size_t>(x)].capital, x, 8});
    return tiles;
}

// 92 tiles: columns 2, 4, ... 14 from row 2 to row 14 and the odd cells of row 8, so the
// move's main word runs the whole row and each of its tiles closes a 13-letter column.
void Crowd(Plansza& board)
{
    std::size_t next = 0;
    const auto lay = [&](int x, int y) { board.masterBoard[x][y] = Alphabet()[next++ % kAlphabetSize].capital; };
    for (int x = 2; x <= 14; x += 2)
        for (int y = 2; y <= 14; ++y)
            if (y != 8)
                lay(x, y);
    for (int x = 1; x <= 15; x += 2)
        lay(x, 8);
}

void EvaluateProposal(benchmark::State& state, bool crowded)
{
    CichyWlasciciel owner;
    Mistrz master;
    master.SetOwner(&owner);
    if (crowded)
        Crowd(master.plansza);
    const std::vector<ProposedTile> tiles = SevenTilesInRowEight();
    const std::vector<Letter> blanks{Alphabet()[0].capital};
    master.proposerSeat = 2;
    for (auto _ : state) {
        master.plansza.Propose(tiles, blanks);
        master.EvaluateProposal();
        benchmark::DoNotOptimize(master.plansza.moveScore);
    }
}

void EvaluateProposalCrowded(benchmark::State& state) { EvaluateProposal(state, true); }
void EvaluateProposalEmpty(benchmark::State& state) { EvaluateProposal(state, false); }

// As much as a connection reads at one event (the limit in Gniazdo).
constexpr std::size_t kRead = 16 * 1024;

// A host whose game has started with seats 2 and 3 taken by connections that named
// themselves, as clients take them; seat 1 is to move. What it sends goes into a digest.
struct GraNaHoscie {
    GraNaHoscie() : game(view, std::make_unique<SiecFuzzera>(sent))
    {
        game.StartSession(Rozgrywka::kHost, QStringLiteral("Gospodarz"), {}, 0);
        game.OnSocketAccept();
        game.OnSocketAccept();
        game.OnSocketReceive(Rozgrywka::socket2, protocol::Frame('0', '2', "Ola"));
        game.OnSocketReceive(Rozgrywka::socket3, protocol::Frame('0', '3', "Ela"));
        game.OnStart();
    }

    std::size_t sent = 0;
    WidokBezGlowy view;
    Rozgrywka game;
};

void HostTurnsAwayRead(benchmark::State& state)
{
    const std::string chunk = Repeated(OutOfTurnFrames('2'), kRead);
    GraNaHoscie host;
    for (auto _ : state)
        host.game.OnSocketReceive(Rozgrywka::socket2, chunk);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * chunk.size()));
}

void SplitRead(benchmark::State& state)
{
    const std::string chunk = Repeated(OutOfTurnFrames('2'), kRead);
    DzielnikRamek splitter;
    for (auto _ : state)
        benchmark::DoNotOptimize(splitter.Split(chunk));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * chunk.size()));
}

BENCHMARK(SplitChunk);
BENCHMARK(FindTerminators);
BENCHMARK(EvaluateProposalCrowded);
BENCHMARK(EvaluateProposalEmpty);
BENCHMARK(HostTurnsAwayRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(SplitRead)->Unit(benchmark::kMicrosecond);

// Our table's rows once every run is in.
class Tabela final : public Czasy {
public:
    void PrintRows() const
    {
        Row("Split a 1 KiB chunk of frames", "SplitChunk", "FindTerminators", "terminators only");
        Row("EvaluateProposal, 7 tiles on a crowded board", "EvaluateProposalCrowded", "EvaluateProposalEmpty",
            "same move, empty board");
        Row("Host turns away 16 KiB of out-of-turn frames", "HostTurnsAwayRead", "SplitRead", "splitting them alone");
    }

private:
    void Row(const std::string& figure, const std::string& ours, const std::string& reference,
             const std::string& what) const
    {
        const double mine = Nanoseconds(ours);
        const double theirs = Nanoseconds(reference);
        pomiar::PrintRow({.figure = figure,
                          .ours = Duration(mine),
                          .reference = Duration(theirs) + " " + what,
                          .ratio = pomiar::Format("%.1fx", mine / theirs)});
    }

    static std::string Duration(double nanoseconds)
    {
        return nanoseconds < 1e4 ? pomiar::Format("%.0f ns", nanoseconds) : pomiar::Format("%.0f us", nanoseconds / 1e3);
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Tabela table;
    benchmark::RunSpecifiedBenchmarks(&table);
    table.PrintRows();
    benchmark::Shutdown();
    return 0;
}
