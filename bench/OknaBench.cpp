// What the main window costs beside an empty dialog: it is built once the connection dialog
// has closed with OK. First its cost once, cold, in this fresh process
// (time and resident memory), then its parts, warm (Google Benchmark), beside an empty
// QDialog. Run on the same platform plugin as the start-up figure.

#include "Pomiar.h"
#include "Sonda.h"

#include "net/SiecTcp.h"
#include "ui/Obrazki.h"
#include "ui/Plytki.h"
#include "ui/StartowyDlg.h"
#include "ui/plytkonDlg.h"

#include <QApplication>
#include <QDialog>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <algorithm>
#include <functional>
#include <vector>
#include <memory>

namespace {

void MainWindow(benchmark::State& state)
{
    for (auto _ : state) {
        plytkonDlg window(std::make_unique<SiecTcp>());
        window.BuildControls();
    }
}

void TileImages(benchmark::State& state)
{
    for (auto _ : state) {
        Plytki tiles;
        tiles.LoadTileImages(qApp->devicePixelRatio());
        benchmark::DoNotOptimize(tiles.whiteTiles.data());
    }
}

void BoardPicture(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(obrazki::BoardPicture(qApp->devicePixelRatio()));
}

void ConnectionDialog(benchmark::State& state)
{
    for (auto _ : state)
        StartowyDlg dialog(nullptr);
}

void EmptyDialog(benchmark::State& state)
{
    for (auto _ : state)
        QDialog dialog;
}

BENCHMARK(MainWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(TileImages)->Unit(benchmark::kMillisecond);
BENCHMARK(BoardPicture)->Unit(benchmark::kMillisecond);
BENCHMARK(ConnectionDialog)->Unit(benchmark::kMillisecond);
BENCHMARK(EmptyDialog)->Unit(benchmark::kMillisecond);

// The main window's first construction in this process, as the program pays it after OK,
// in the order its parts first run: the board picture (the first text drawn), the tile
// pictures, then the rest of the window (its controls; the pictures again, now warm).
void MeasureColdSteps()
{
    struct Krok {
        const char* name;
        std::function<void()> run;
    };
    std::unique_ptr<plytkonDlg> window;
    const Krok steps[] = {
        {"board picture", [] { obrazki::BoardPicture(qApp->devicePixelRatio()); }},
        {"tile pictures", [] { Plytki().LoadTileImages(qApp->devicePixelRatio()); }},
        {"main window", [&window] {
             window = std::make_unique<plytkonDlg>(std::make_unique<SiecTcp>());
             window->BuildControls();
         }},
    };
    double totalMs = 0;
    double totalMiB = 0;
    for (const Krok& step : steps) {
        const long before = Sonda::ResidentKiB();
        const std::int64_t start = pomiar::Now();
        step.run();
        const double millis = static_cast<double>(pomiar::Now() - start) / 1e6;
        const double grewMiB = static_cast<double>(Sonda::ResidentKiB() - before) / 1024.0;
        std::printf("cold, once: %-14s %6.1f ms, resident memory +%.1f MiB\n", step.name, millis, grewMiB);
        totalMs += millis;
        totalMiB += grewMiB;
    }
    pomiar::PrintRow({.figure = "Main window built after OK in the connection dialog (cold, once)",
                      .ours = pomiar::Format("%.1f ms", totalMs),
                      .reference = pomiar::Format("+%.1f MiB resident", totalMiB),
                      .ratio = "-"});
}

// A line appended to the log costs the same however long the log is: 10,000 lines into the shown
// window, each drawn before the next, as chat lines arrive one by one; the median time per line
// over the last thousand beside that over the first thousand.
void MeasureLogAppend()
{
    constexpr int kLines = 10000;
    constexpr int kWindow = 1000;
    plytkonDlg window(std::make_unique<SiecTcp>());
    window.BuildControls();
    window.show();
    QCoreApplication::processEvents();
    std::vector<std::int64_t> took;
    took.reserve(kLines);
    for (int i = 0; i < kLines; ++i) {
        const std::int64_t start = pomiar::Now();
        window.AddLogLine(QStringLiteral("< Mallory > linia %1").arg(i));
        QCoreApplication::processEvents();
        took.push_back(pomiar::Now() - start);
    }
    const auto medianUs = [&took](int from) {
        std::vector<std::int64_t> part(took.begin() + from, took.begin() + from + kWindow);
        std::nth_element(part.begin(), part.begin() + kWindow / 2, part.end());
        return static_cast<double>(part[kWindow / 2]) / 1e3;
    };
    const double first = medianUs(0);
    const double last = medianUs(kLines - kWindow);
    pomiar::PrintRow({.figure = "Log line appended and drawn, median of the last 1000 of 10,000 lines",
                      .ours = pomiar::Format("%.1f us", last),
                      .reference = pomiar::Format("%.1f us the first 1000", first),
                      .ratio = pomiar::Format("%.2fx", last / first),
                      .goal = "within noise of 1x",
                      .verdict = pomiar::Verdict(last < 1.5 * first)});
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    MeasureLogAppend();
    MeasureColdSteps();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
