// The table of bench/run.sh from the rows of several runs of the same benchmarks: each row's
// numbers as their median over the runs with their range, whether its goal was met in each
// run, the machine's load average during its runs, and the commit measured.
//
// usage: plytkon_zestawienie COMMIT < rows
// Each input line is "RUN|<run>|<load at its start>|<load at its end>|ROW|<a row of Przebieg.h>";
// other lines are ignored. A row is known across runs by its figure with the numbers left out
// and its place among the run's rows of that form.

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace {

enum Kolumna { Figure, Ours, Reference, Ratio, Goal, Verdict, Slowest, kColumns };

struct Przebieg {
    std::vector<std::string> cells; // kColumns of them
    double loadFrom = 0;
    double loadTo = 0;
};

// A cell cut into its numbers and the text around them: text, number, text, ..., text.
struct Rozbior {
    std::vector<std::string> texts;
    std::vector<std::string> numbers;
};

const std::regex& NumberPattern()
{
    static const std::regex number(R"([0-9]+(\.[0-9]+)?)");
    return number;
}

Rozbior Parse(const std::string& cell)
{
    Rozbior parsed;
    auto at = cell.cbegin();
    for (std::sregex_iterator match(cell.begin(), cell.end(), NumberPattern()), end; match != end; ++match) {
        parsed.texts.emplace_back(at, cell.cbegin() + match->position());
        parsed.numbers.push_back(match->str());
        at = cell.cbegin() + match->position() + match->length();
    }
    parsed.texts.emplace_back(at, cell.cend());
    return parsed;
}

std::string Shape(const std::string& cell) { return std::regex_replace(cell, NumberPattern(), "#"); }

std::vector<std::string> Split(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (std::size_t bar; (bar = line.find('|', from)) != std::string::npos; from = bar + 1)
        fields.push_back(line.substr(from, bar - from));
    fields.push_back(line.substr(from));
    return fields;
}

int Decimals(const std::string& number)
{
    const std::size_t point = number.find('.');
    return point == std::string::npos ? 0 : static_cast<int>(number.size() - point - 1);
}

std::string Fixed(double value, int decimals)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

double MedianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[(values.size() - 1) / 2];
}

// The runs' numbers at one place of a cell: their median, and the range when they differ.
std::string Merged(const std::vector<std::string>& numbers)
{
    std::vector<double> values;
    for (const std::string& number : numbers)
        values.push_back(std::stod(number));
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    const int decimals = Decimals(numbers.front());
    if (Fixed(*low, decimals) == Fixed(*high, decimals))
        return numbers.front();
    return Fixed(MedianOf(values), decimals) + " (" + Fixed(*low, decimals) + " to " + Fixed(*high, decimals) + ")";
}

// One cell of a row over its runs: every number its median with the range, when the runs wrote
// the cell alike but for the numbers; otherwise the middle run's cell as it stands.
std::string MergedCell(const std::vector<Przebieg>& runs, Kolumna column)
{
    const std::string& middle = runs[(runs.size() - 1) / 2].cells[column];
    const std::string shape = Shape(middle);
    std::vector<Rozbior> parsed;
    for (const Przebieg& run : runs) {
        if (Shape(run.cells[column]) != shape)
            return middle + " (in the middle run; the runs differ in form)";
        parsed.push_back(Parse(run.cells[column]));
    }
    std::string merged = parsed.front().texts[0];
    for (std::size_t at = 0; at < parsed.front().numbers.size(); ++at) {
        std::vector<std::string> numbers;
        for (const Rozbior& run : parsed)
            numbers.push_back(run.numbers[at]);
        merged += Merged(numbers) + parsed.front().texts[at + 1];
    }
    return merged;
}

std::string MergedVerdict(const std::vector<Przebieg>& runs)
{
    const auto met = std::count_if(runs.begin(), runs.end(), [](const Przebieg& run) { return run.cells[Verdict] == "met"; });
    const auto judged = std::count_if(runs.begin(), runs.end(), [](const Przebieg& run) { return run.cells[Verdict] != "-"; });
    if (judged == 0)
        return "-";
    const std::string verdict = met == judged ? "met" : met == 0 ? "NOT met" : "met in part";
    return runs.size() == 1 ? verdict : verdict + " (" + std::to_string(met) + " of " + std::to_string(judged) + ")";
}

std::string Loads(const std::vector<Przebieg>& runs)
{
    double low = runs.front().loadFrom;
    double high = low;
    for (const Przebieg& run : runs) {
        low = std::min({low, run.loadFrom, run.loadTo});
        high = std::max({high, run.loadFrom, run.loadTo});
    }
    const std::string count = runs.size() == 1 ? "1 run" : std::to_string(runs.size()) + " runs";
    return count + ", load " + Fixed(low, 2) + (Fixed(low, 2) == Fixed(high, 2) ? "" : " to " + Fixed(high, 2));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: plytkon_zestawienie COMMIT < rows\n";
        return 2;
    }
    std::vector<std::string> order; // rows in the order of their first run
    std::map<std::string, std::vector<Przebieg>> rows;
    std::map<std::pair<std::string, std::string>, int> seen; // rows of a shape so far in a run
    for (std::string line; std::getline(std::cin, line);) {
        const std::vector<std::string> fields = Split(line);
        if (fields.size() != 5 + kColumns || fields[0] != "RUN" || fields[4] != "ROW")
            continue;
        Przebieg run{.cells = {fields.begin() + 5, fields.end()}, .loadFrom = std::stod(fields[2]), .loadTo = std::stod(fields[3])};
        // Rows alike but for their numbers (the levels of two matches, two window sizes) are
        // told apart by their order within the run.
        const std::string shape = Shape(run.cells[Figure]);
        const std::string key = shape + "#" + std::to_string(seen[{fields[1], shape}]++);
        if (!rows.contains(key))
            order.push_back(key);
        rows[key].push_back(std::move(run));
    }
    std::cout << "| Figure | Ours | Reference (same run) | Ratio | Goal | Met | Slowest step | Runs | Commit |\n"
                 "|---|---|---|---|---|---|---|---|---|\n";
    for (const std::string& key : order) {
        const std::vector<Przebieg>& runs = rows[key];
        std::cout << "| " << runs[(runs.size() - 1) / 2].cells[Figure];
        for (const Kolumna column : {Ours, Reference, Ratio})
            std::cout << " | " << MergedCell(runs, column);
        std::cout << " | " << runs.front().cells[Goal] << " | " << MergedVerdict(runs) << " | "
                  << MergedCell(runs, Slowest) << " | " << Loads(runs) << " | " << argv[1] << " |\n";
    }
    return 0;
}
