// What the main window costs beside an empty dialog: it is built once the connection dialog
// has closed with OK. First its cost once, cold, in this fresh process
// (time and resident memory), then its parts, warm (Google Benchmark), beside an empty
// QDialog. Run on the same platform plugin as the start-up figure. Also: the whole window
// drawn again after a step of a resize at full-HD and 4K sizes, beside the layout's own size.

#include "Pomiar.h"
#include "Sonda.h"

#include "net/SiecTcp.h"
#include "okno/Obrazki.h"
#include "okno/StartowyDlg.h"
#include "ui/Plytki.h"
#include "ui/plytkonDlg.h"

#include <QApplication>
#include <QDialog>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <algorithm>
#include <functional>
#include <string>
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

// Times of resize steps between two sizes: the window's layout and pictures for the new size
// (it lays itself out in its resize event), then the whole window painted and shown.
struct Kroki {
    std::vector<double> whole;
    std::vector<double> layout;
    std::vector<double> painting;
};

// A window in the middle of a game: seven tiles in the rack and thirty on the board.
void FillWithTiles(plytkonDlg& window)
{
    const Letter rack[] = {'A', 0xAF, 'K', ' ', 0xD3, 'W', 'E'};
    for (int slot = 1; slot <= kRackSize; ++slot)
        window.ShowMovableTile(slot, kRackRow, rack[slot - 1]);
    for (int i = 0; i < 30; ++i)
        window.ShowCommittedTile(1 + (i * 7) % kBoardSize, 1 + (i * 4) % kBoardSize, 'A' + i % 20);
}

// Each step goes from one size to the other, so that each is a new scale, as a step of a
// resize by the mouse makes one. What the display sends back is handled between steps, untimed.
Kroki ResizeSteps(QWidget& window, QSize size, QSize other, int steps)
{
    Kroki times;
    const auto millis = [](std::int64_t from, std::int64_t to) { return static_cast<double>(to - from) / 1e6; };
    for (int step = 0; step < steps; ++step) {
        const std::int64_t start = pomiar::Now();
        window.resize(step % 2 == 0 ? size : other);
        const std::int64_t laidOut = pomiar::Now();
        window.repaint();
        const std::int64_t painted = pomiar::Now();
        times.whole.push_back(millis(start, painted));
        times.layout.push_back(millis(start, laidOut));
        times.painting.push_back(millis(laidOut, painted));
        QCoreApplication::processEvents();
    }
    return times;
}

// A step of one pixel each way seldom changes the tiles' size, so their pictures stay; a step
// that does change it (40 pixels down at 1920x1080) is reported beside, and so is an empty
// dialog of the same size, what the toolkit and the display cost for that many pixels.
void MeasureResize()
{
    constexpr int kSteps = 200;
    constexpr double kFrameMs = 16.0;
    const QSize onePixel{1, 1};
    plytkonDlg window(std::make_unique<SiecTcp>());
    window.BuildControls();
    FillWithTiles(window);
    window.show();
    QDialog empty;
    empty.show();
    QCoreApplication::processEvents();
    const auto steps = [](QWidget& shown, QSize size, QSize other) {
        ResizeSteps(shown, size, other, 10); // the fonts and the backing store of these sizes first
        return ResizeSteps(shown, size, other, kSteps);
    };
    const Kroki reference = steps(window, window.LayoutSize() + onePixel, window.LayoutSize());
    const double refMedian = pomiar::Median(reference.whole);
    const double refP99 = pomiar::Quantile(reference.whole, 0.99);
    for (const QSize size : {QSize(1920, 1080), QSize(3840, 2160)}) {
        const Kroki ours = steps(window, size, size - onePixel);
        const Kroki newTiles = steps(window, size, size - QSize(0, 40));
        const Kroki toolkit = steps(empty, size, size - onePixel);
        const double median = pomiar::Median(ours.whole);
        const double p99 = pomiar::Quantile(ours.whole, 0.99);
        const std::string name = std::to_string(size.width()) + "x" + std::to_string(size.height());
        std::printf("resize steps at %s: median %.2f ms, p99 %.2f ms (layout and pictures %.2f ms, painting %.2f ms); "
                    "with new tile pictures %.2f / %.2f ms; an empty dialog %.2f / %.2f ms\n",
                    name.c_str(), median, p99, pomiar::Median(ours.layout), pomiar::Median(ours.painting),
                    pomiar::Median(newTiles.whole), pomiar::Quantile(newTiles.whole, 0.99),
                    pomiar::Median(toolkit.whole), pomiar::Quantile(toolkit.whole, 0.99));
        pomiar::PrintRow(
            {.figure = "Whole main window drawn after a resize step at " + name + ", median / p99 of " +
                       std::to_string(kSteps),
             .ours = pomiar::Format("%.2f ms", median) + pomiar::Format(" / %.2f ms", p99),
             .reference = pomiar::Format("%.2f ms", refMedian) + pomiar::Format(" / %.2f ms at 650x652", refP99),
             .ratio = pomiar::Format("%.1fx", median / refMedian),
             .goal = "< 16 ms median and p99",
             .verdict = pomiar::Verdict(median < kFrameMs && p99 < kFrameMs),
             .slowest = pomiar::Format("painting and showing, median %.2f ms", pomiar::Median(ours.painting)) +
                        pomiar::Format(" (an empty dialog of this size: %.2f ms in all)", pomiar::Median(toolkit.whole)) +
                        pomiar::Format("; a step that draws the tiles again: %.2f ms", pomiar::Median(newTiles.whole))});
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    MeasureColdSteps(); // first: cold means nothing of the window has been built in this process yet
    MeasureLogAppend();
    MeasureResize();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
