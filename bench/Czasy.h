#pragma once
// Google Benchmark's own console output, keeping each benchmark's real time per iteration for
// the rows of the table that bench/run.sh prints.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class Czasy : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const double time = run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            nanoseconds[run.run_name.function_name] = time;
            if (run.run_type == Run::RT_Iteration)
                samples[run.run_name.function_name].push_back(time);
        }
    }

    double Nanoseconds(const std::string& benchmark) const { return nanoseconds.at(benchmark); }

    // Each run's time of a benchmark, in the order they ran: one for every call of
    // RunSpecifiedBenchmarks that ran it (without repetitions).
    const std::vector<double>& Samples(const std::string& benchmark) const { return samples.at(benchmark); }

private:
    std::map<std::string, double> nanoseconds;
    std::map<std::string, std::vector<double>> samples;
};
