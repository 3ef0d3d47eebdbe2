// Whole games of a host and three computer players over loopback TCP. The host is the game
// object in this process, with a player that passes at every turn and accepts every vote;
// each computer player is a plytkon-bot process with no delay and the full word list, and
// reaches the host through a relay here that timestamps every message it passes on.
//
// It prints, each beside its reference from the same run: a computer player's time from "U"
// to its "S" (reference: to its "Y", which it sends at once), its start-up to its name
// (reference: plytkon-bot --version), its peak resident memory (reference: the list it
// maps), the seating of a game's three players (reference: three runs of plytkon-bot
// --version), the play of a game from the seated table to the final scores (reference: the
// players' time between "U" and "S") and the games per minute (reference: the play alone).
// Every time is wall time on the monotonic clock, read by the relays as the messages pass.
//
//   plytkon_bot_bench [games]

#include "Pomiar.h"
#include "WidokBezGlowy.h"
#include "support/Czekanie.h"

#include "net/DzielnikRamek.h"
#include "net/Rozgrywka.h"
#include "net/SiecTcp.h"
#include "protokol/Protokol.h"

#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kDefaultGames = 20;
constexpr int kComputers = 3;
constexpr std::chrono::seconds kStartLimit{30};
constexpr std::chrono::seconds kGameLimit{300};
constexpr double kGoalP99Ms = 50;

double Ms(std::int64_t nanoseconds) { return static_cast<double>(nanoseconds) / 1e6; }

// Peak resident memory of a running process, from its status file; 0 once it is gone.
double PeakResidentMiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toDouble() / 1024;
    return 0;
}

// One computer player's turn as the relay saw it: "U" towards the player, then its "Y" and
// its "S" back (0 while not seen; a turn ended by an exchange or a pass has no "S").
struct Tura {
    std::int64_t yourTurn = 0;
    std::int64_t shown = 0;
    std::int64_t move = 0;
    bool over = false;
};

// Stands between one computer player and the host: takes the player's connection, opens
// one to the host, and passes the bytes both ways at once, noting when the messages of
// interest go by: the seat the host gives, the player's name, each turn and the game's end.
class Podsluch {
public:
    explicit Podsluch(quint16 hostPort) : hostPort(hostPort)
    {
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, [this] { TakePlayer(); });
    }

    quint16 Port() const { return server.serverPort(); }

    std::vector<Tura> turns;
    int seat = 0;
    std::int64_t seatedAt = 0;   // the host's seating reply
    std::int64_t nameAt = 0;
    std::int64_t gameOverAt = 0; // the host's "Q", after the final scores
    std::function<void()> onMove = [] {};

private:
    void TakePlayer()
    {
        player = server.nextPendingConnection();
        // Each side's handlers live only as long as the other side, whichever goes first.
        QObject::connect(player, &QTcpSocket::readyRead, &host, [this] { FromPlayer(); });
        QObject::connect(player, &QTcpSocket::disconnected, &host, [this] { host.disconnectFromHost(); });
        QObject::connect(&host, &QTcpSocket::readyRead, player, [this] { FromHost(); });
        QObject::connect(&host, &QTcpSocket::disconnected, player, [this] { player->disconnectFromHost(); });
        host.connectToHost(QHostAddress::LocalHost, hostPort);
        // Small writes go at once both ways, as the game's own sockets send them.
        player->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        host.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    }

    void FromHost()
    {
        const QByteArray bytes = host.readAll();
        const std::int64_t at = pomiar::Now();
        for (const std::string& message : fromHost.Split({bytes.constData(), static_cast<std::size_t>(bytes.size())}))
            NoteHost(message, at);
        player->write(bytes);
    }

    void NoteHost(const std::string& message, std::int64_t at)
    {
        // A seating reply is its code alone; every other message has a seat digit too.
        if (message.size() == 1 && protocol::SeatOfReply(message.front()) != 0 && seatedAt == 0) {
            seat = protocol::SeatOfReply(message.front());
            seatedAt = at;
        }
        if (message.front() == protocol::YourTurn)
            turns.push_back({.yourTurn = at});
        if (message.front() == protocol::GameOver && gameOverAt == 0)
            gameOverAt = at;
    }

    void FromPlayer()
    {
        const QByteArray bytes = player->readAll();
        const std::int64_t at = pomiar::Now();
        host.write(bytes);
        for (const std::string& message : fromPlayer.Split({bytes.constData(), static_cast<std::size_t>(bytes.size())}))
            Note(message.front(), at);
    }

    void Note(char code, std::int64_t at)
    {
        if (code == protocol::Name && nameAt == 0)
            nameAt = at;
        if (turns.empty() || turns.back().over)
            return;
        Tura& turn = turns.back();
        if (code == protocol::ShowLastMove && turn.shown == 0)
            turn.shown = at;
        if (code == protocol::Move) {
            turn.move = at;
            turn.over = true;
            onMove();
        }
        turn.over = turn.over || code == protocol::Exchange || code == protocol::Pass;
    }

    quint16 hostPort;
    QTcpServer server;
    QTcpSocket* player = nullptr; // the server's child
    QTcpSocket host;
    DzielnikRamek fromHost;
    DzielnikRamek fromPlayer;
};

// Everything the games measured, over all of them.
struct Wyniki {
    // Each turn, player or run.
    std::vector<double> moveMs;          // "U" to "S"
    std::vector<double> shownMs;         // "U" to "Y", the same turns
    std::vector<double> startupMs;       // process start to its name
    std::vector<double> seatTwoMs;       // the same, of the players in seat 2
    std::vector<double> versionMs;       // --version start to exit
    std::vector<double> peakMiB;         // each player's largest VmHWM
    std::vector<double> seatTwoWaitMs;   // seat 2's seating reply to its name
    std::vector<double> otherSeatsWaitMs; // the same, seats 3 and 4
    int otherTurns = 0;                  // ended by an exchange or a pass
    // Each game.
    std::vector<double> gameMs;          // the first player's start to the last one's exit
    std::vector<double> seatingMs;       // the first player's start to the third name
    std::vector<double> versionsMs;      // the game's three --version runs, one after another
    std::vector<double> playMs;          // the third name to the first "Q"
    std::vector<double> thinkingMs;      // the players' "U" to "S", summed
};

double Sum(const std::vector<double>& values) { return std::accumulate(values.begin(), values.end(), 0.0); }

// One run of plytkon-bot --version: from its start to its exit.
double VersionRunMs()
{
    QProcess process;
    std::int64_t exited = 0;
    QObject::connect(&process, &QProcess::finished, [&exited] { exited = pomiar::Now(); });
    const std::int64_t started = pomiar::Now();
    process.start(QStringLiteral(PLYTKON_BOT), {QStringLiteral("--version")});
    if (!WaitUntil([&exited] { return exited != 0; }, kStartLimit))
        throw std::runtime_error("plytkon-bot --version did not end");
    return Ms(exited - started);
}

// A computer player of the game, its relay and when it was started.
struct Automat {
    explicit Automat(quint16 hostPort) : relay(hostPort) {}

    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
    Podsluch relay;
    std::int64_t startedAt = 0;
    double peakMiB = 0;
};

void Launch(Automat& computer, int number)
{
    computer.relay.onMove = [&computer] {
        computer.peakMiB = std::max(computer.peakMiB, PeakResidentMiB(computer.process->processId()));
    };
    computer.startedAt = pomiar::Now();
    computer.process->start(QStringLiteral(PLYTKON_BOT),
                            {QStringLiteral("--host"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
                             QString::number(computer.relay.Port()), QStringLiteral("--name"),
                             QStringLiteral("Komputer %1").arg(number), QStringLiteral("--delay"), QStringLiteral("0")});
}

bool Finished(const std::vector<std::unique_ptr<Automat>>& computers)
{
    return std::all_of(computers.begin(), computers.end(),
                       [](const auto& computer) { return computer->process->state() == QProcess::NotRunning; });
}

void CheckExits(const std::vector<std::unique_ptr<Automat>>& computers)
{
    for (const auto& computer : computers)
        if (computer->process->exitStatus() != QProcess::NormalExit || computer->process->exitCode() != 0)
            throw std::runtime_error("a computer player ended with a failure: " +
                                     computer->process->readAllStandardError().toStdString());
}

// One player's start-up and turns; its time between "U" and "S", summed.
double CollectPlayer(const Automat& computer, Wyniki& results)
{
    const Podsluch& relay = computer.relay;
    const double startup = Ms(relay.nameAt - computer.startedAt);
    results.startupMs.push_back(startup);
    if (relay.seat == 2)
        results.seatTwoMs.push_back(startup);
    (relay.seat == 2 ? results.seatTwoWaitMs : results.otherSeatsWaitMs).push_back(Ms(relay.nameAt - relay.seatedAt));
    results.peakMiB.push_back(computer.peakMiB);
    double thinking = 0;
    for (const Tura& turn : relay.turns) {
        if (turn.move == 0 || turn.shown == 0) {
            results.otherTurns += turn.over ? 1 : 0;
            continue;
        }
        results.moveMs.push_back(Ms(turn.move - turn.yourTurn));
        results.shownMs.push_back(Ms(turn.shown - turn.yourTurn));
        thinking += Ms(turn.move - turn.yourTurn);
    }
    return thinking;
}

// A game's parts from the relays' timestamps: seating, from the first player's start to the
// third name; play, from there to the first "Q".
void CollectGame(const std::vector<std::unique_ptr<Automat>>& computers, std::int64_t ended, Wyniki& results)
{
    const std::int64_t began = computers.front()->startedAt;
    std::int64_t seated = 0;
    std::int64_t over = std::numeric_limits<std::int64_t>::max();
    double thinking = 0;
    for (const auto& computer : computers) {
        seated = std::max(seated, computer->relay.nameAt);
        if (computer->relay.gameOverAt != 0)
            over = std::min(over, computer->relay.gameOverAt);
        thinking += CollectPlayer(*computer, results);
    }
    if (over == std::numeric_limits<std::int64_t>::max())
        throw std::runtime_error("no player was told the game was over");
    results.gameMs.push_back(Ms(ended - began));
    results.seatingMs.push_back(Ms(seated - began));
    results.playMs.push_back(Ms(over - seated));
    results.thinkingMs.push_back(thinking);
}

// The host's player passes at every turn of its own and accepts every move.
void PassEveryTurn(Rozgrywka& game, WidokBezGlowy& view, QObject& context)
{
    view.onTurn = [&game, &context] {
        QTimer::singleShot(0, &context, [&game] {
            if (game.local.myTurn && !game.GameOver())
                game.OnResign();
        });
    };
}

// Seats the computer players one after another, each once the one before has told its name,
// so that each start-up is timed alone; the game starts with the third.
std::vector<std::unique_ptr<Automat>> SeatComputers(quint16 hostPort)
{
    std::vector<std::unique_ptr<Automat>> computers;
    for (int number = 1; number <= kComputers; ++number) {
        computers.push_back(std::make_unique<Automat>(hostPort));
        Automat& computer = *computers.back();
        Launch(computer, number);
        if (!WaitUntil([&computer] { return computer.relay.nameAt != 0; }, kStartLimit))
            throw std::runtime_error("a computer player did not tell its name");
    }
    return computers;
}

// The three runs of plytkon-bot --version that seating a game's players is set beside.
void RunVersions(Wyniki& results)
{
    double versions = 0;
    for (int run = 0; run < kComputers; ++run) {
        results.versionMs.push_back(VersionRunMs());
        versions += results.versionMs.back();
    }
    results.versionsMs.push_back(versions);
}

void PlayGame(Wyniki& results)
{
    WidokBezGlowy view;
    Rozgrywka game(view, std::make_unique<SiecTcp>());
    QObject context;
    PassEveryTurn(game, view, context);
    RunVersions(results);
    game.StartSession(Rozgrywka::kHost, QStringLiteral("Gospodarz"), {}, 0);

    std::vector<std::unique_ptr<Automat>> computers = SeatComputers(game.network->ListeningPort());
    if (!WaitUntil([&view] { return view.NamedClients() == kComputers; }, kStartLimit))
        throw std::runtime_error("the host did not seat three computer players");
    game.OnStart();
    if (!WaitUntil([&] { return view.ending == QStringLiteral("scores") && Finished(computers); }, kGameLimit))
        throw std::runtime_error("the game did not end");
    const std::int64_t ended = pomiar::Now();

    CheckExits(computers);
    CollectGame(computers, ended, results);
}

void PrintMoveTimes(const Wyniki& results)
{
    const double median = pomiar::Median(results.moveMs);
    const double p99 = pomiar::Quantile(results.moveMs, 0.99);
    const double shownP99 = pomiar::Quantile(results.shownMs, 0.99);
    const double slowest = *std::max_element(results.moveMs.begin(), results.moveMs.end());
    pomiar::PrintRow({
        .figure = "Computer player's move, U in to S out, median / p99 (" + std::to_string(results.moveMs.size()) +
                  " turns, " + std::to_string(results.gameMs.size()) + " games)",
        .ours = pomiar::Format("%.2f ms", median) + pomiar::Format(" / %.2f ms", p99),
        .reference = pomiar::Format("U in to Y out, same turns: %.2f ms", pomiar::Median(results.shownMs)) +
                     pomiar::Format(" / %.2f ms", shownP99),
        .ratio = pomiar::Format("%.1fx", p99 / shownP99),
        .goal = pomiar::Format("p99 <= %.0f ms", kGoalP99Ms),
        .verdict = pomiar::Verdict(p99 <= kGoalP99Ms),
        .slowest = pomiar::Format("slowest turn %.2f ms; ", slowest) + std::to_string(results.otherTurns) +
                   " more turns ended with an exchange or a pass",
    });
}

void PrintStartup(const Wyniki& results)
{
    const double ours = pomiar::Median(results.startupMs);
    const double reference = pomiar::Median(results.versionMs);
    pomiar::PrintRow({
        .figure = "Computer player's start-up to its name, median of " + std::to_string(results.startupMs.size()),
        .ours = pomiar::Format("%.1f ms", ours),
        .reference = pomiar::Format("%.1f ms plytkon-bot --version, start to exit", reference),
        .ratio = pomiar::Format("%.2fx", ours / reference),
        .slowest = pomiar::Format("seat 2: median %.1f ms, ", pomiar::Median(results.seatTwoMs)) +
                   pomiar::Format("%.1f ms", pomiar::Median(results.seatTwoWaitMs)) +
                   " of it between its seat and its name" +
                   pomiar::Format(" (seats 3 and 4: %.1f ms)", pomiar::Median(results.otherSeatsWaitMs)),
    });
}

void PrintMemory(const Wyniki& results)
{
    const double ours = *std::max_element(results.peakMiB.begin(), results.peakMiB.end());
    const double list = static_cast<double>(std::filesystem::file_size(PLYTKON_COMPILED_LIST)) / (1024 * 1024);
    pomiar::PrintRow({
        .figure = "Computer player's peak resident memory (VmHWM), largest of " + std::to_string(results.peakMiB.size()),
        .ours = pomiar::Format("%.1f MiB", ours),
        .reference = pomiar::Format("%.1f MiB the compiled list it maps", list),
        .ratio = pomiar::Format("%.2fx", ours / list),
        .slowest = pomiar::Format("median of the players %.1f MiB", pomiar::Median(results.peakMiB)),
    });
}

std::string OfGames(const Wyniki& results) { return ", median of " + std::to_string(results.gameMs.size()) + " games"; }

void PrintSeating(const Wyniki& results)
{
    pomiar::PrintRow({
        .figure = "Seating three computer players, the first one's start to the third name" + OfGames(results),
        .ours = pomiar::Format("%.1f ms", pomiar::Median(results.seatingMs)),
        .reference = pomiar::Format("%.1f ms", pomiar::Median(results.versionsMs)) +
                     " three runs of plytkon-bot --version, start to exit, one after another",
        .ratio = pomiar::MedianRatio(pomiar::RoundRatios(results.seatingMs, results.versionsMs), "%.2fx"),
        .slowest = "seat 2's wait between its seat and its name, median " +
                   pomiar::Format("%.1f ms; ", pomiar::Median(results.seatTwoWaitMs)) +
                   "ratio: the median of the games' ratios",
    });
}

void PrintPlay(const Wyniki& results)
{
    std::vector<double> restMs;
    for (std::size_t game = 0; game < results.playMs.size(); ++game)
        restMs.push_back(results.playMs[game] - results.thinkingMs[game]);
    pomiar::PrintRow({
        .figure = "Play of a game, the third name to the final scores (Q)" + OfGames(results),
        .ours = pomiar::Format("%.1f ms", pomiar::Median(results.playMs)),
        .reference = pomiar::Format("%.1f ms", pomiar::Median(results.thinkingMs)) +
                     " the computer players between U and S, same games",
        .ratio = pomiar::MedianRatio(pomiar::RoundRatios(results.playMs, results.thinkingMs), "%.1fx"),
        .slowest = "the rest (votes, the host, the protocol) median " +
                   pomiar::Format("%.1f ms a game; ", pomiar::Median(restMs)) +
                   "ratio: the median of the games' ratios",
    });
}

// The shares of the whole games' time, from the sums over the games.
void PrintGamesPerMinute(const Wyniki& results)
{
    const double gameTime = Sum(results.gameMs);
    const double seating = Sum(results.seatingMs) / gameTime;
    const double play = Sum(results.playMs) / gameTime;
    pomiar::PrintRow({
        .figure = "Whole games per minute, host and three computer players, seating included",
        .ours = pomiar::Format("%.1f", static_cast<double>(results.gameMs.size()) * 60e3 / gameTime),
        .reference = pomiar::Format("%.1f", static_cast<double>(results.playMs.size()) * 60e3 / Sum(results.playMs)) +
                     " a minute of play alone, third name to Q",
        .ratio = pomiar::Format("%.2fx", play),
        .slowest = pomiar::Format("of the games' time: seating %.0f %% ", 100 * seating) +
                   "(seat 2's wait between its seat and its name " +
                   pomiar::Format("%.0f %%), ", 100 * Sum(results.seatTwoWaitMs) / gameTime) +
                   pomiar::Format("play %.0f %% ", 100 * play) +
                   "(the players between U and S " +
                   pomiar::Format("%.0f %%), ", 100 * Sum(results.thinkingMs) / gameTime) +
                   pomiar::Format("Q to the players' exits %.0f %%", 100 * (1 - seating - play)),
    });
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int games = argc > 1 ? std::atoi(argv[1]) : kDefaultGames;
    try {
        Wyniki results;
        for (int game = 0; game < games; ++game)
            PlayGame(results);
        PrintMoveTimes(results);
        PrintStartup(results);
        PrintMemory(results);
        PrintSeating(results);
        PrintPlay(results);
        PrintGamesPerMinute(results);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "plytkon_bot_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
