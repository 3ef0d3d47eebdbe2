#pragma once
// Clocks and summaries shared by the benchmarks.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <time.h>

namespace pomiar {

// Nanoseconds on the monotonic clock, which every process on the machine shares, so
// times taken in different processes can be compared.
inline std::int64_t Now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The sample at the given fraction (nearest rank); 0 for no samples.
inline double Quantile(std::vector<double> samples, double fraction)
{
    if (samples.empty())
        return 0;
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(samples.size())));
    const std::size_t at = std::clamp<std::size_t>(rank, 1, samples.size()) - 1;
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(at), samples.end());
    return samples[at];
}

inline double Median(const std::vector<double>& samples) { return Quantile(samples, 0.5); }


// One row of the table that bench/run.sh prints: the figure, our value, the reference's in
// the same run, their ratio, the goal, whether it is met, and the slowest step behind ours.
struct Wiersz {
    std::string figure;
    std::string ours;
    std::string reference;
    std::string ratio;
    std::string goal = "(reported)";
    std::string verdict = "-";
    std::string slowest = "-";
};

inline void PrintRow(const Wiersz& row)
{
    std::printf("ROW|%s|%s|%s|%s|%s|%s|%s\n", row.figure.c_str(), row.ours.c_str(), row.reference.c_str(),
                row.ratio.c_str(), row.goal.c_str(), row.verdict.c_str(), row.slowest.c_str());
    std::fflush(stdout);
}

inline std::string Format(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

inline const char* Verdict(bool met) { return met ? "met" : "NOT met"; }

// The processor time of this thread, in nanoseconds: what the work costs, whatever else shares
// the cores, beside the wall clock a player waits on.
inline std::int64_t ThreadCpuNow()
{
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return std::int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec;
}

// The milliseconds between two readings of Now().
inline double Millis(std::int64_t from, std::int64_t to) { return static_cast<double>(to - from) / 1e6; }

// A stretch of work from its making on both clocks: the wall's, which a player waits, and this
// thread's processor time.
class Stoper {
public:
    double WallMs() const { return Millis(wallStart, Now()); }
    double CpuMs() const { return Millis(cpuStart, ThreadCpuNow()); }

private:
    std::int64_t wallStart = Now();
    std::int64_t cpuStart = ThreadCpuNow();
};

// "median ms / p99 ms", as the table's rows of times show them.
inline std::string MedianAndP99(const std::vector<double>& samples)
{
    return Format("%.2f ms", Median(samples)) + " / " + Format("%.2f ms", Quantile(samples, 0.99));
}

// Each figure divided by its reference taken in the same round (a pass, a game), pair by pair.
inline std::vector<double> RoundRatios(const std::vector<double>& figures, const std::vector<double>& references)
{
    std::vector<double> ratios;
    for (std::size_t at = 0; at < std::min(figures.size(), references.size()); ++at)
        ratios.push_back(figures[at] / references[at]);
    return ratios;
}

// The median of the rounds' ratios, as "2.31x" for the format "%.2fx" (bench/run.sh gives the
// spread over its runs).
inline std::string MedianRatio(const std::vector<double>& ratios, const char* format)
{
    return ratios.empty() ? "-" : Format(format, Median(ratios));
}

} // namespace pomiar
