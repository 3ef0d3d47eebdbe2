// A chat flood against real windows: a host window and an honest client window, each in a
// process of its own on the X display, while a raw peer in a third seat sends 10,000 chat lines at
// once. Each window's event loop is watched by a timer that should fire every 5 ms; how late it
// fires in the two seconds from the flood's first byte is the delay a player feels, beside the
// same window's quiet second before the flood. With "spectator" the peer watches instead of
// taking the seat, and floods as a spectator.
//   plytkon_chat_flood run [spectator] the runner (starts the other two)
//   plytkon_chat_flood host | client <port>

#include "GniazdoSurowe.h"
#include "Pomiar.h"
#include "Proces.h"
#include "Sonda.h"

#include "net/SiecTcp.h"
#include "protokol/Protokol.h"
#include "ui/plytkonDlg.h"

#include <QApplication>
#include <QTimer>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kLines = 10000;
constexpr auto kProbePeriod = std::chrono::milliseconds(5);
constexpr auto kQuietTime = std::chrono::seconds(1);
constexpr int kWindowLifeMs = 20'000; // long enough for the flood to be read and shown
constexpr int kWaitMs = 30'000;
constexpr std::int64_t kFloodNs = 2'000'000'000; // the flood is read and shown well within this

// A window that plays its part without the connection dialog, watched by a probe, and that
// prints the probe's samples and ends when its time is up (whatever box may be open).
int RunWindow(int role, quint16 port)
{
    plytkonDlg window(std::make_unique<SiecTcp>());
    window.BuildControls();
    window.game.StartSession(role, role == Rozgrywka::kHost ? QStringLiteral("Gospodarz") : QStringLiteral("Ola"),
                             QStringLiteral("127.0.0.1"), port);
    window.show();
    if (role == Rozgrywka::kHost)
        std::printf("PORT %u\n", static_cast<unsigned>(window.game.network->ListeningPort()));
    std::fflush(stdout);
    Sonda sonda(kProbePeriod);
    sonda.Start();
    QTimer::singleShot(kWindowLifeMs, [&sonda] {
        sonda.Print();
        std::fflush(stdout);
        std::_Exit(0);
    });
    return QApplication::exec();
}

std::vector<double> LatenessBetween(const QStringList& lines, std::int64_t from, std::int64_t to)
{
    std::vector<double> lateness;
    for (const QString& line : lines) {
        std::int64_t at = 0;
        std::int64_t late = 0;
        long resident = 0;
        if (std::sscanf(line.toLatin1().constData(), "LAT %" SCNd64 " %" SCNd64 " %ld", &at, &late, &resident) == 3 &&
            at >= from && at <= to)
            lateness.push_back(static_cast<double>(late) / 1e6);
    }
    return lateness;
}

void PrintWindowRow(const std::string& who, const char* flooder, const QStringList& lines, std::int64_t quietFrom,
                    std::int64_t floodFrom, std::int64_t floodTo)
{
    const std::vector<double> flood = LatenessBetween(lines, floodFrom, floodTo);
    const std::vector<double> quiet = LatenessBetween(lines, quietFrom, floodFrom);
    const double p99 = flood.empty() ? 0 : pomiar::Quantile(flood, 0.99);
    const double quietP99 = quiet.empty() ? 0 : pomiar::Quantile(quiet, 0.99);
    std::printf("chat flood: %s window, %zu samples in the flood, max %.2f ms\n", who.c_str(), flood.size(),
                flood.empty() ? 0 : pomiar::Quantile(flood, 1.0));
    pomiar::PrintRow({.figure = "Event-loop delay of the " + who + " window under a" + flooder + " 10,000-line chat flood, p99",
                      .ours = pomiar::Format("%.2f ms", p99),
                      .reference = pomiar::Format("%.2f ms same window, quiet second before", quietP99),
                      .ratio = pomiar::Format("%.1fx", quietP99 > 0 ? p99 / quietP99 : 0),
                      .goal = "< 50 ms",
                      .verdict = pomiar::Verdict(!flood.empty() && p99 < 50.0)});
}

// The peer's seat digit from its seating reply, once the host and the honest client are both
// named to it; '\0' when that does not come.
char TakeSeat(GniazdoSurowe& peer)
{
    const auto reply = peer.NextMessage(kWaitMs);
    if (!reply || reply->empty() || protocol::SeatOfReply((*reply)[0]) == 0)
        return '\0';
    const char digit = protocol::SeatDigit(protocol::SeatOfReply((*reply)[0]));
    peer.WriteAll(protocol::Frame(protocol::Name, digit, "Zalew"));
    for (int names = 0; names < 2;) {
        const auto message = peer.NextMessage(kWaitMs);
        if (!message)
            return '\0';
        names += !message->empty() && (*message)[0] == protocol::Name ? 1 : 0;
    }
    return digit;
}

// The peer watches: its "I" at once, then the host's answer and the names of both seats.
bool Watch(GniazdoSurowe& peer)
{
    peer.WriteAll(protocol::Frame(protocol::Watch, protocol::SeatDigit(0), "Zalew"));
    bool answered = false;
    for (int names = 0; !answered || names < 2;) {
        const auto message = peer.NextMessage(kWaitMs);
        if (!message)
            return false;
        answered = answered || *message == "H0I";
        names += !message->empty() && (*message)[0] == protocol::Name ? 1 : 0;
    }
    return true;
}

int RunFlood(bool spectator)
{
    Proces host({QStringLiteral("host")});
    const quint16 port = host.ReadPort();
    Proces client({QStringLiteral("client"), QString::number(port)});
    GniazdoSurowe peer = GniazdoSurowe::Connect(port);
    // A spectator has no seat: it speaks as seat 0, and its other messages are dropped as fast.
    const char digit = spectator ? (Watch(peer) ? protocol::SeatDigit(0) : '\0') : TakeSeat(peer);
    if (digit == '\0')
        return 1;

    const std::int64_t quietFrom = pomiar::Now();
    std::this_thread::sleep_for(kQuietTime);
    std::string flood;
    for (int i = 0; i < kLines; ++i)
        flood += protocol::Frame(protocol::Chat, digit, "linia " + std::to_string(i));
    const std::int64_t floodFrom = pomiar::Now();
    peer.WriteAll(flood);
    const QStringList hostLines = host.Finish();
    const QStringList clientLines = client.Finish();
    const std::int64_t floodTo = floodFrom + kFloodNs;
    const char* flooder = spectator ? " spectator's" : "";
    PrintWindowRow("host", flooder, hostLines, quietFrom, floodFrom, floodTo);
    PrintWindowRow("honest client", flooder, clientLines, quietFrom, floodFrom, floodTo);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.value(0) == QStringLiteral("run"))
        return RunFlood(arguments.value(1) == QStringLiteral("spectator"));
    if (arguments.value(0) == QStringLiteral("host"))
        return RunWindow(Rozgrywka::kHost, 0);
    if (arguments.value(0) == QStringLiteral("client") && arguments.size() == 2)
        return RunWindow(Rozgrywka::kClient, static_cast<quint16>(arguments[1].toUInt()));
    std::fprintf(stderr, "usage: plytkon_chat_flood run [spectator]\n");
    return 1;
}
