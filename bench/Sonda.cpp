#include "Sonda.h"

#include "Pomiar.h"

#include <cinttypes>
#include <cstdio>
#include <fstream>

#include <unistd.h>

Sonda::Sonda(std::chrono::milliseconds period) : period(period)
{
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [this] { Fire(); });
    samples.reserve(1 << 16);
}

void Sonda::Start()
{
    due = pomiar::Now() + std::chrono::nanoseconds(period).count();
    timer.start(period);
}

void Sonda::Fire()
{
    const std::int64_t now = pomiar::Now();
    samples.push_back({now, now - due, ResidentKiB()});
    due = now + std::chrono::nanoseconds(period).count();
    timer.start(period);
}

void Sonda::Print() const
{
    for (const Probka& sample : samples)
        std::printf("LAT %" PRId64 " %" PRId64 " %ld\n", sample.at, sample.lateness, sample.residentKiB);
}

long Sonda::ResidentKiB()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

std::vector<Sonda::Odczyt> Sonda::Read(const QStringList& lines)
{
    std::vector<Odczyt> samples;
    for (const QString& line : lines) {
        std::int64_t at = 0;
        std::int64_t lateness = 0;
        long resident = 0;
        if (std::sscanf(line.toLatin1().constData(), "LAT %" SCNd64 " %" SCNd64 " %ld", &at, &lateness, &resident) == 3)
            samples.push_back({at, static_cast<double>(lateness) / 1e6, resident});
    }
    return samples;
}
