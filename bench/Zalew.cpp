#include "Zalew.h"

#include "GniazdoSurowe.h"
#include "Pomiar.h"
#include "Proces.h"
#include "Ramki.h"
#include "Sonda.h"

#include "protokol/Protokol.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr char kOwnDigit = '2';
constexpr std::size_t kMiB = 1024 * 1024;
constexpr std::size_t kWriteSize = 64 * 1024;
constexpr int kMovesAfterFlood = 10;
constexpr int kWaitMs = 60'000;
constexpr auto kQuietTime = std::chrono::seconds(1);

using Probka = Sonda::Odczyt;

std::vector<Probka> Between(const std::vector<Probka>& samples, std::int64_t from, std::int64_t to)
{
    std::vector<Probka> inside;
    std::copy_if(samples.begin(), samples.end(), std::back_inserter(inside),
                 [&](const Probka& sample) { return sample.at >= from && sample.at <= to; });
    return inside;
}

std::vector<double> Lateness(const std::vector<Probka>& samples)
{
    std::vector<double> lateness;
    for (const Probka& sample : samples)
        lateness.push_back(sample.latenessMs);
    return lateness;
}

double LatenessP99(const std::vector<Probka>& samples) { return pomiar::Quantile(Lateness(samples), 0.99); }

long PeakKiB(const std::vector<Probka>& samples)
{
    long peak = 0;
    for (const Probka& sample : samples)
        peak = std::max(peak, sample.residentKiB);
    return peak;
}

// `total` bytes, written in pieces cut from a block made of `unit` repeated.
void Pour(const GniazdoSurowe& peer, const std::string& unit, std::size_t total)
{
    const std::string block = Repeated(unit, kWriteSize);
    for (std::size_t sent = 0; sent < total; sent += block.size())
        if (!peer.WriteAll(block))
            return;
}

bool WaitFor(GniazdoSurowe& peer, char code)
{
    while (const auto message = peer.NextMessage(kWaitMs))
        if (!message->empty() && (*message)[0] == code)
            return true;
    return false;
}

// After the flood: votes Yes and passes at each turn until others have made enough moves.
// Returns the moves voted on and when the first turn came (the flood fully read by then).
int PlayOn(GniazdoSurowe& peer, std::int64_t& firstTurn)
{
    int moves = 0;
    while (moves < kMovesAfterFlood) {
        const auto message = peer.NextMessage(kWaitMs);
        if (!message || message->empty() || (*message)[0] == protocol::GameOver)
            break;
        if ((*message)[0] == protocol::VoteRequest) {
            ++moves;
            peer.WriteAll(protocol::Frame(protocol::Accept, kOwnDigit, protocol::kSpace));
        } else if ((*message)[0] == protocol::YourTurn) {
            firstTurn = firstTurn == 0 ? pomiar::Now() : firstTurn;
            peer.WriteAll(protocol::Frame(protocol::Pass, kOwnDigit, protocol::kSpace));
        }
    }
    return moves;
}

double Seconds(std::int64_t nanoseconds) { return static_cast<double>(nanoseconds) / 1e9; }

} // namespace

int RunFloodBenchmark(int megabytes)
{
    Proces host({QStringLiteral("host"), QStringLiteral("2"), QStringLiteral("77"), QStringLiteral("78"),
                 QStringLiteral("probe")});
    const quint16 port = host.ReadPort();
    GniazdoSurowe peer = GniazdoSurowe::Connect(port);
    peer.NextMessage(kWaitMs); // "m": seat 2
    peer.WriteAll(protocol::Frame(protocol::Name, kOwnDigit, "Zalew"));
    Proces client({QStringLiteral("client"), QString::number(port), QStringLiteral("79")});

    // The host has started and laid its first move; it waits for our vote.
    const bool started = WaitFor(peer, protocol::VoteRequest);
    const std::int64_t quietFrom = pomiar::Now();
    std::this_thread::sleep_for(kQuietTime);

    const std::int64_t floodFrom = pomiar::Now();
    const std::size_t bytes = static_cast<std::size_t>(megabytes) * kMiB;
    Pour(peer, std::string(1, 'x'), bytes);
    const std::int64_t framesFrom = pomiar::Now();
    Pour(peer, OutOfTurnFrames(kOwnDigit), bytes);
    const std::int64_t floodTo = pomiar::Now();

    peer.WriteAll(protocol::Frame(protocol::Accept, kOwnDigit, protocol::kSpace));
    std::int64_t firstTurn = 0;
    const int moves = started ? PlayOn(peer, firstTurn) : 0;
    const std::int64_t playedTo = pomiar::Now();
    { GniazdoSurowe closing = std::move(peer); } // the host and the client then close

    const QStringList hostLines = host.Finish();
    const std::vector<Probka> samples = Sonda::Read(hostLines);
    client.Finish();
    std::printf("flood: the host ended with: %s\n", qPrintable(Proces::EndNotice(hostLines)));
    const std::int64_t digestedAt = firstTurn != 0 ? firstTurn : playedTo;
    const std::vector<Probka> quiet = Between(samples, quietFrom, floodFrom);
    const std::vector<Probka> flood = Between(samples, floodFrom, digestedAt);
    const std::vector<Probka> unterminated = Between(samples, floodFrom, framesFrom);
    const std::vector<Probka> frames = Between(samples, framesFrom, digestedAt);
    const long before = quiet.empty() ? 0 : quiet.back().residentKiB;
    const long peak = PeakKiB(Between(samples, floodFrom, playedTo));
    const double growthMiB = static_cast<double>(peak - before) / 1024.0;
    const double p99 = LatenessP99(flood);

    std::printf("flood: %d MiB unterminated in %.2f s, %d MiB of frames in %.2f s, read by the host %.2f s after "
                "the last byte left\n",
                megabytes, Seconds(framesFrom - floodFrom), megabytes, Seconds(floodTo - framesFrom),
                Seconds(digestedAt - floodTo));
    std::printf("flood: lateness p99 %.2f ms (unterminated part %.2f ms, frames part %.2f ms), max %.2f ms, "
                "%zu samples; quiet p99 %.2f ms\n",
                p99, LatenessP99(unterminated), LatenessP99(frames),
                pomiar::Quantile(Lateness(flood), 1.0),
                flood.size(), LatenessP99(quiet));
    std::printf("flood: resident %ld KiB before, %ld KiB at the peak; %d moves voted after the flood\n", before, peak,
                moves);

    const double quietP99 = LatenessP99(quiet);
    const bool framesSlower = LatenessP99(frames) >= LatenessP99(unterminated);
    pomiar::PrintRow({.figure = "Host event-loop delay under a flood, p99",
                      .ours = pomiar::Format("%.2f ms", p99),
                      .reference = pomiar::Format("%.2f ms same host, quiet second before", quietP99),
                      .ratio = pomiar::Format("%.1fx", quietP99 > 0 ? p99 / quietP99 : 0),
                      .goal = "< 20 ms",
                      .verdict = pomiar::Verdict(!flood.empty() && p99 < 20.0),
                      .slowest = framesSlower ? "the out-of-turn frames (split and turned away one by one)"
                                              : "the unterminated bytes (scanned and thrown away)"});
    pomiar::PrintRow({.figure = "Host memory growth under a flood",
                      .ours = pomiar::Format("%.2f MiB", growthMiB),
                      .reference = pomiar::Format("%.1f MiB resident before", static_cast<double>(before) / 1024.0),
                      .ratio = "-",
                      .goal = "< 8 MB",
                      .verdict = pomiar::Verdict(!flood.empty() && growthMiB * 1.048576 < 8.0)});
    pomiar::PrintRow({.figure = "Game goes on after the flood",
                      .ours = std::to_string(moves) + " moves voted on",
                      .reference = pomiar::Format("flood read %.2f s after its last byte", Seconds(digestedAt - floodTo)),
                      .ratio = "-",
                      .goal = ">= " + std::to_string(kMovesAfterFlood) + " moves",
                      .verdict = pomiar::Verdict(moves >= kMovesAfterFlood)});
    return 0;
}
