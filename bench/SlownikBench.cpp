// The word list, each figure beside a reference measured in the same run:
// - compiling the Polish list: the compiler as a process of its own, for its time and peak
//   memory (beside reading the list with read(), and a process that only holds the list), and
//   each step of the compile timed in this process;
// - opening the compiled list (beside reading the whole file with read()), and the GADDAG's
//   check at first use;
// - Contains on a mix of words and non-words (beside a std::unordered_set of the same words).
//
// Each timed figure and its reference take turns in the same rounds, the figure first in one
// round and the reference first in the next, so that a change in the machine's load between
// them touches both: a row shows the medians over the rounds and the median of the rounds'
// ratios (bench/run.sh gives their spread over its runs). Google Benchmark runs one benchmark
// at a time for that, so its --benchmark_filter is not used.
//
//   plytkon_slownik_bench [Google Benchmark options]
//   plytkon_slownik_bench --hold FILE     the reference process: reads FILE and ends

#include "Czasy.h"
#include "Pomiar.h"

#include "slownik/IndeksLiter.h"
#include "slownik/Kompilator.h"
#include "slownik/Mapowanie.h"
#include "slownik/Slownik.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <ranges>
#include <string>
#include <unordered_set>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int kRounds = 5;

struct Przebieg {
    double seconds = 0;
    double cpuSeconds = 0; // user and system: what the run costs when other work shares the cores
    double peakMiB = 0;
    bool succeeded = false;
};

double Seconds(const timeval& time) { return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6; }

// Runs a program to its end: its wall time, its processor time and its peak resident memory.
Przebieg Run(std::vector<std::string> arguments)
{
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const std::int64_t start = pomiar::Now();
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return {};
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    return {static_cast<double>(pomiar::Now() - start) / 1e9, Seconds(usage.ru_utime) + Seconds(usage.ru_stime),
            static_cast<double>(usage.ru_maxrss) / 1024, WIFEXITED(status) && WEXITSTATUS(status) == 0};
}

// Takes a round's parts in order in even rounds and the other way round in odd ones, so that
// neither a figure nor its reference always goes first.
template <typename Part>
void InTurn(int round, const std::vector<Part>& parts, const auto& take)
{
    if (round % 2 == 0)
        std::ranges::for_each(parts, take);
    else
        std::ranges::for_each(parts | std::views::reverse, take);
}

// The plain way to get a file's bytes: read() into a buffer of the file's size.
void ReadInto(const std::filesystem::path& file, std::string& bytes)
{
    const int fd = ::open(file.c_str(), O_RDONLY);
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got <= 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    ::close(fd);
}

std::string ReadWhole(const std::filesystem::path& file)
{
    std::string bytes(std::filesystem::file_size(file), '\0');
    ReadInto(file, bytes);
    return bytes;
}

std::string CapitalsOf(const Slowo& word)
{
    std::string capitals;
    for (int at = 0; at < word.Length(); ++at)
        capitals.push_back(static_cast<char>(CapitalAt(word[at])));
    return capitals;
}

// What the benchmarks share, made once.
struct Dane {
    std::filesystem::path compiled;
    std::unordered_set<std::string> words;
    std::vector<std::string> mix; // every 16th form, each beside itself with its middle letter changed
};
Dane data;

void Open(benchmark::State& state)
{
    for (auto _ : state) {
        const Slownik list(data.compiled);
        benchmark::DoNotOptimize(list.WordCount());
    }
}

void MapOnly(benchmark::State& state)
{
    for (auto _ : state) {
        const Mapowanie mapping(data.compiled);
        benchmark::DoNotOptimize(mapping.Bytes().data());
    }
}

// Into memory that is already the program's, so that only reading is timed.
void ReadCompiled(benchmark::State& state)
{
    std::string bytes(std::filesystem::file_size(data.compiled), '\0');
    for (auto _ : state)
        ReadInto(data.compiled, bytes);
}

void OpenAndCheckGaddag(benchmark::State& state)
{
    for (auto _ : state) {
        const Slownik list(data.compiled);
        benchmark::DoNotOptimize(list.Gaddag().Root());
    }
}

void Contains(benchmark::State& state)
{
    const Slownik list(data.compiled);
    for (auto _ : state)
        for (const std::string& word : data.mix)
            benchmark::DoNotOptimize(list.Contains(word));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * data.mix.size()));
}

void UnorderedSetContains(benchmark::State& state)
{
    for (auto _ : state)
        for (const std::string& word : data.mix)
            benchmark::DoNotOptimize(data.words.contains(word));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * data.mix.size()));
}

BENCHMARK(Open)->Unit(benchmark::kMillisecond);
BENCHMARK(MapOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadCompiled)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenAndCheckGaddag)->Unit(benchmark::kMillisecond);
BENCHMARK(Contains)->Unit(benchmark::kMillisecond);
BENCHMARK(UnorderedSetContains)->Unit(benchmark::kMillisecond);

double SecondsOf(const auto& step)
{
    const std::int64_t start = pomiar::Now();
    step();
    return static_cast<double>(pomiar::Now() - start) / 1e9;
}

struct Krok {
    const char* name;
    double seconds;
};

// The compile's steps in this process, one after another; the words and the mix from its list.
std::vector<Krok> CompileStepByStep(const std::filesystem::path& list)
{
    std::string text;
    std::optional<Kompilator> compiler;
    std::vector<Krok> steps;
    steps.push_back({"reading the file", SecondsOf([&] { text = ReadWhole(list); })});
    steps.push_back({"reading, filtering and sorting the forms", SecondsOf([&] { compiler.emplace(text); })});
    steps.push_back({"word graph", SecondsOf([&] { compiler->BuildWordGraph(); })});
    steps.push_back({"GADDAG", SecondsOf([&] { compiler->BuildGaddag(); })});
    steps.push_back({"assembling the file", SecondsOf([&] { benchmark::DoNotOptimize(compiler->File().data()); })});

    const ListaSlow forms(text);
    for (const Slowo& word : forms.Words())
        data.words.insert(CapitalsOf(word));
    for (std::size_t at = 0; at < forms.Words().size(); at += 16) {
        const std::string word = CapitalsOf(forms.Words()[at]);
        std::string changed = word;
        const std::size_t middle = word.size() / 2;
        changed[middle] = static_cast<char>(CapitalAt((LetterIndex(static_cast<Letter>(word[middle])) + 1) % kAlphabetSize));
        data.mix.push_back(word);
        if (!data.words.contains(changed))
            data.mix.push_back(changed);
    }
    std::shuffle(data.mix.begin(), data.mix.end(), std::mt19937(12));
    return steps;
}

// One round of the compile and its reference.
struct Kompilacja {
    Przebieg run;
    double readSeconds = 0; // read() of the text list
};

std::vector<Kompilacja> CompileInRounds(const std::filesystem::path& list)
{
    std::vector<Kompilacja> rounds(kRounds);
    for (int round = 0; round < kRounds; ++round) {
        Kompilacja& taken = rounds[static_cast<std::size_t>(round)];
        const std::vector<std::function<void()>> parts = {
            [&] { taken.run = Run({PLYTKON_SLOWNIK_TOOL, list.string(), data.compiled.string()}); },
            [&] { taken.readSeconds = SecondsOf([&] { benchmark::DoNotOptimize(ReadWhole(list).data()); }); }};
        InTurn(round, parts, [](const std::function<void()>& part) { part(); });
    }
    return rounds;
}

// The benchmarks that take turns in a round: a figure with the references it is set beside.
const std::vector<std::vector<std::string>> kTurns = {{"Open", "MapOnly", "OpenAndCheckGaddag", "ReadCompiled"},
                                                      {"Contains", "UnorderedSetContains"}};

// Google Benchmark's output when it runs one benchmark at a time: the machine and the columns
// once, wide enough for every name, then a line a run.
class Rundy final : public Czasy {
public:
    bool ReportContext(const Context& context) override
    {
        if (printed_header_)
            return true;
        const bool reported = Czasy::ReportContext(context);
        for (const std::string& name : kTurns | std::views::join)
            name_field_width_ = std::max(name_field_width_, name.size());
        return reported;
    }
};

void RunInRounds(Rundy& times)
{
    for (int round = 0; round < kRounds; ++round) {
        std::printf("-- round %d of %d\n", round + 1, kRounds);
        for (const std::vector<std::string>& turns : kTurns)
            InTurn(round, turns,
                   [&times](const std::string& name) { benchmark::RunSpecifiedBenchmarks(&times, "^" + name + "$"); });
    }
}

std::vector<double> Each(const std::vector<Kompilacja>& rounds, double (*value)(const Kompilacja&))
{
    std::vector<double> values;
    for (const Kompilacja& round : rounds)
        values.push_back(value(round));
    return values;
}

// Round by round, a time less the time of a part of it taken in the same round.
std::vector<double> Differences(const std::vector<double>& whole, const std::vector<double>& part)
{
    std::vector<double> differences;
    for (std::size_t at = 0; at < std::min(whole.size(), part.size()); ++at)
        differences.push_back(whole[at] - part[at]);
    return differences;
}

std::string Millis(double nanoseconds) { return pomiar::Format("%.2f ms", nanoseconds / 1e6); }
std::string MegaBytes(double bytes) { return pomiar::Format("%.1f MB", bytes / 1e6); }
const std::string kOfRounds = ", median of " + std::to_string(kRounds) + " rounds";
const char* const kRatioOfRounds = "ratio: the median of the rounds' ratios";

void PrintCompileRows(const std::vector<Kompilacja>& compiles, const Przebieg& holding, const std::vector<Krok>& steps)
{
    const std::vector<double> seconds = Each(compiles, [](const Kompilacja& round) { return round.run.seconds; });
    const std::vector<double> reads = Each(compiles, [](const Kompilacja& round) { return round.readSeconds; });
    const std::vector<double> cpu = Each(compiles, [](const Kompilacja& round) { return round.run.cpuSeconds; });
    const double peakMiB = std::ranges::max(Each(compiles, [](const Kompilacja& round) { return round.run.peakMiB; }));
    const bool succeeded = std::ranges::all_of(compiles, [](const Kompilacja& round) { return round.run.succeeded; });
    const double median = pomiar::Median(seconds);
    const Krok slowest = *std::ranges::max_element(steps, {}, &Krok::seconds);
    std::string allSteps;
    for (const Krok& step : steps)
        allSteps += (allSteps.empty() ? "" : ", ") + std::string(step.name) + pomiar::Format(" %.2f s", step.seconds);
    pomiar::PrintRow({.figure = "Compile the Polish list (a process of its own)" + kOfRounds,
                      .ours = pomiar::Format("%.2f s", median),
                      .reference = pomiar::Format("%.0f ms read() of the text list", pomiar::Median(reads) * 1e3),
                      .ratio = pomiar::MedianRatio(pomiar::RoundRatios(seconds, reads), "%.0fx"),
                      .goal = "<= 10 s",
                      .verdict = pomiar::Verdict(succeeded && median <= 10),
                      .slowest = std::string(kRatioOfRounds) +
                                 pomiar::Format("; processor time %.2f s; slowest: ", pomiar::Median(cpu)) +
                                 slowest.name + " (once, in this process: " + allSteps + ")"});
    pomiar::PrintRow({.figure = "Peak memory of the compile, largest of " + std::to_string(kRounds),
                      .ours = pomiar::Format("%.0f MiB", peakMiB),
                      .reference = pomiar::Format("%.0f MiB a process holding the text list", holding.peakMiB),
                      .ratio = pomiar::Format("%.1fx", peakMiB / holding.peakMiB),
                      .goal = "<= 1 GiB",
                      .verdict = pomiar::Verdict(peakMiB <= 1024)});
}

void PrintSizeRow(const std::filesystem::path& textList)
{
    const Slownik list(data.compiled);
    const Graf& gaddag = list.Gaddag();
    pomiar::PrintRow({.figure = "Compiled list: " + std::to_string(list.WordCount()) + " forms",
                      .ours = MegaBytes(static_cast<double>(std::filesystem::file_size(data.compiled))) +
                              "; word graph " + std::to_string(list.WordGraph().RecordCount()) +
                              " records (an arc or a root each); with the GADDAG's " +
                              std::to_string(gaddag.RecordCount()),
                      .reference = MegaBytes(static_cast<double>(std::filesystem::file_size(textList))) + " the text list",
                      .ratio = "-"});
}

void PrintOpenRows(const Czasy& times)
{
    const std::vector<double>& open = times.Samples("Open");
    const std::vector<double>& map = times.Samples("MapOnly");
    const std::vector<double>& read = times.Samples("ReadCompiled");
    const std::vector<double> gaddagCheck = Differences(times.Samples("OpenAndCheckGaddag"), open);
    const double median = pomiar::Median(open);
    const std::string reference = Millis(pomiar::Median(read)) + " read() of the whole file";
    pomiar::PrintRow({.figure = "Open the compiled list (map, check the header and the word graph)" + kOfRounds,
                      .ours = Millis(median),
                      .reference = reference,
                      .ratio = pomiar::MedianRatio(pomiar::RoundRatios(open, read), "%.2fx"),
                      .goal = "<= 5 ms",
                      .verdict = pomiar::Verdict(median <= 5e6),
                      .slowest = std::string(kRatioOfRounds) + "; slowest: checking the word graph's part " +
                                 Millis(pomiar::Median(Differences(open, map))) + " (mapping " +
                                 Millis(pomiar::Median(map)) + ")"});
    pomiar::PrintRow({.figure = "GADDAG's check at its first use" + kOfRounds,
                      .ours = Millis(pomiar::Median(gaddagCheck)),
                      .reference = reference,
                      .ratio = pomiar::MedianRatio(pomiar::RoundRatios(gaddagCheck, read), "%.2fx"),
                      .slowest = std::string(kRatioOfRounds) + "; opening and checking it less opening, each round"});
}

void PrintContainsRow(const Czasy& times)
{
    const std::vector<double>& ours = times.Samples("Contains");
    const std::vector<double>& set = times.Samples("UnorderedSetContains");
    const auto perSecond = [](double nanoseconds) { return static_cast<double>(data.mix.size()) * 1e3 / nanoseconds; };
    const double rate = perSecond(pomiar::Median(ours));
    pomiar::PrintRow({.figure = "Contains, " + std::to_string(data.mix.size()) + " words and non-words" + kOfRounds,
                      .ours = pomiar::Format("%.1f M/s", rate),
                      .reference = pomiar::Format("%.1f M/s std::unordered_set of the words",
                                                  perSecond(pomiar::Median(set))),
                      .ratio = pomiar::MedianRatio(pomiar::RoundRatios(set, ours), "%.2fx"),
                      .goal = ">= 5 M/s",
                      .verdict = pomiar::Verdict(rate >= 5),
                      .slowest = kRatioOfRounds});
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--hold") == 0)
        return ReadWhole(argv[2]).empty() ? 1 : 0;

    const std::filesystem::path list = PLYTKON_WORD_LIST;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "plytkon_slownik_bench";
    std::filesystem::create_directories(folder);
    data.compiled = folder / Slownik::kCompiledFileName;

    const std::vector<Kompilacja> compiles = CompileInRounds(list);
    const Przebieg holding = Run({argv[0], "--hold", list.string()});
    const std::vector<Krok> steps = CompileStepByStep(list);

    benchmark::Initialize(&argc, argv);
    Rundy times;
    RunInRounds(times);
    PrintCompileRows(compiles, holding, steps);
    PrintSizeRow(list);
    PrintOpenRows(times);
    PrintContainsRow(times);
    benchmark::Shutdown();
    std::filesystem::remove_all(folder);
    return 0;
}
