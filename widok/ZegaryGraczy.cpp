#include "widok/ZegaryGraczy.h"

namespace {

// Often enough that the running clock's seconds turn over on time.
constexpr std::chrono::milliseconds kTick{250};
constexpr std::chrono::minutes kShort{1};

} // namespace

ZegaryGraczy::ZegaryGraczy(Widok& view) : view(view)
{
    tick.setInterval(kTick);
    QObject::connect(&tick, &QTimer::timeout, [this] { ShowAll(); });
}

void ZegaryGraczy::Named(int seat, bool seated)
{
    if (seat < 1 || seat > kSeatCount)
        return;
    taken[static_cast<std::size_t>(seat)] = seated;
    Show(seat);
}

void ZegaryGraczy::Clocks(const StanZegarow& clocks)
{
    told = clocks;
    sinceTold.start();
    if (clocks.biegnie != 0)
        tick.start();
    else
        tick.stop();
    ShowAll();
}

QString ZegaryGraczy::TimeText(std::chrono::milliseconds left)
{
    const bool over = left < std::chrono::milliseconds::zero();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(over ? -left : left).count();
    return QStringLiteral("%1%2:%3")
        .arg(over ? QStringLiteral("−") : QString())
        .arg(seconds / 60)
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void ZegaryGraczy::Show(int seat)
{
    if (!told || !taken[static_cast<std::size_t>(seat)])
        return;
    std::chrono::milliseconds left = told->pozostalo[static_cast<std::size_t>(seat)];
    if (seat == told->biegnie)
        left -= std::chrono::milliseconds(sinceTold.elapsed());
    view.SetClockText(seat, TimeText(left), left < kShort);
}

void ZegaryGraczy::ShowAll()
{
    for (int seat = 1; seat <= kSeatCount; ++seat)
        Show(seat);
}
