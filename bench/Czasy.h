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
        for (const Run& run : runs)
            nanoseconds[run.run_name.function_name] =
                run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }

    double Nanoseconds(const std::string& benchmark) const { return nanoseconds.at(benchmark); }

private:
    std::map<std::string, double> nanoseconds;
};
