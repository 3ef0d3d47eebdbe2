// Whole games of a host and three computer players over loopback TCP. The host is the game
// object in this process, with a player that passes at every turn and accepts every vote;
// each computer player is a plytkon-bot process with no delay and the full word list, and
// reaches the host through a relay here that timestamps every message it passes on.
//
// It prints, each beside its reference from the same run: a computer player's time from "U"
// to its "S" (reference: to its "Y", which it sends at once), its start-up to its name
// (reference: plytkon-bot --version), its peak resident memory (reference: the list it
// maps) and the games per minute (reference: the players' share of the game time).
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
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kDefaultGames = 20;
constexpr int kComputers = 3;
constexpr std::chrono::seconds kStartLimit{30};
constexpr std::chrono::seconds kGameLimit{300};
constexpr double kGoalP99Ms = 50;
constexpr double kSeatTwoWaitNs = 220e6; // a client seated in seat 2 waits so long before its name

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
// interest go by.
class Podsluch {
public:
    explicit Podsluch(quint16 hostPort) : hostPort(hostPort)
    {
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, [this] { TakePlayer(); });
    }

    quint16 Port() const { return server.serverPort(); }

    std::vector<Tura> turns;
    std::int64_t nameAt = 0;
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
            if (message.front() == protocol::YourTurn)
                turns.push_back({.yourTurn = at});
        player->write(bytes);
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
    std::vector<double> moveMs;     // "U" to "S"
    std::vector<double> shownMs;    // "U" to "Y", the same turns
    std::vector<double> startupMs;  // process start to its name
    std::vector<double> seatTwoMs;  // the same, of the players seated first
    std::vector<double> versionMs;  // --version start to exit
    std::vector<double> peakMiB;    // each player's largest VmHWM
    int otherTurns = 0;             // ended by an exchange or a pass
    std::int64_t gamesNs = 0;       // the first player's start to the last one's exit
    std::int64_t seatingNs = 0;     // first start to the third name
    std::int64_t thinkingNs = 0;    // the sum of "U" to "S"
    int games = 0;
};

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

void Collect(const std::vector<std::unique_ptr<Automat>>& computers, Wyniki& results)
{
    results.seatTwoMs.push_back(Ms(computers.front()->relay.nameAt - computers.front()->startedAt));
    for (const auto& computer : computers) {
        results.startupMs.push_back(Ms(computer->relay.nameAt - computer->startedAt));
        results.peakMiB.push_back(computer->peakMiB);
        for (const Tura& turn : computer->relay.turns) {
            if (turn.move == 0 || turn.shown == 0) {
                results.otherTurns += turn.over ? 1 : 0;
                continue;
            }
            results.moveMs.push_back(Ms(turn.move - turn.yourTurn));
            results.shownMs.push_back(Ms(turn.shown - turn.yourTurn));
            results.thinkingNs += turn.move - turn.yourTurn;
        }
    }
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

void PlayGame(Wyniki& results)
{
    WidokBezGlowy view;
    Rozgrywka game(view, std::make_unique<SiecTcp>());
    QObject context;
    PassEveryTurn(game, view, context);
    for (int run = 0; run < kComputers; ++run)
        results.versionMs.push_back(VersionRunMs());
    game.StartSession(Rozgrywka::kHost, QStringLiteral("Gospodarz"), {}, 0);

    const std::int64_t began = pomiar::Now();
    std::vector<std::unique_ptr<Automat>> computers = SeatComputers(game.network->ListeningPort());
    const std::int64_t seated = pomiar::Now();
    if (!WaitUntil([&view] { return view.NamedClients() == kComputers; }, kStartLimit))
        throw std::runtime_error("the host did not seat three computer players");
    game.OnStart();
    if (!WaitUntil([&] { return view.ending == QStringLiteral("scores") && Finished(computers); }, kGameLimit))
        throw std::runtime_error("the game did not end");
    const std::int64_t ended = pomiar::Now();

    CheckExits(computers);
    Collect(computers, results);
    results.gamesNs += ended - began;
    results.seatingNs += seated - began;
    ++results.games;
}

void PrintMoveTimes(const Wyniki& results)
{
    const double median = pomiar::Median(results.moveMs);
    const double p99 = pomiar::Quantile(results.moveMs, 0.99);
    const double shownP99 = pomiar::Quantile(results.shownMs, 0.99);
    const double slowest = *std::max_element(results.moveMs.begin(), results.moveMs.end());
    pomiar::PrintRow({
        .figure = "Computer player's move, U in to S out, median / p99 (" + std::to_string(results.moveMs.size()) +
                  " turns, " + std::to_string(results.games) + " games)",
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
        .slowest = "seat 2, where a client waits 220 ms before its name: " +
                   pomiar::Format("median %.1f ms", pomiar::Median(results.seatTwoMs)),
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

void PrintGamesPerMinute(const Wyniki& results)
{
    const double minutes = static_cast<double>(results.gamesNs) / 60e9;
    const double gameTime = static_cast<double>(results.gamesNs);
    const double thinking = static_cast<double>(results.thinkingNs) / gameTime;
    const double seating = static_cast<double>(results.seatingNs) / gameTime;
    const double seatTwoWait = kSeatTwoWaitNs * results.games / gameTime;
    pomiar::PrintRow({
        .figure = "Whole games per minute, host and three computer players",
        .ours = pomiar::Format("%.1f", results.games / minutes),
        .reference = pomiar::Format("computer players between U and S: %.0f %% of the game time", 100 * thinking),
        .ratio = "-",
        .slowest = pomiar::Format("starting and seating the players %.0f %% ", 100 * seating) +
                   pomiar::Format("(seat 2's wait for its name %.0f %%), ", 100 * seatTwoWait) +
                   pomiar::Format("the rest (votes, the host, the protocol) %.0f %%", 100 * (1 - seating - thinking)),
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
        PrintGamesPerMinute(results);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "plytkon_bot_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
