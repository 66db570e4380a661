// The main of every benchmark program that compares with a floor: runs the
// benchmarks as Google Benchmark's own main does (its flags for format,
// colour and output file included) and then prints, for each benchmark
// beside its floor, how the two compare, and for each run at several sizes
// how its time grows with the size. A floor is the benchmark of the same
// name with "Floor" appended, the same arguments and the same inputs (a
// plain loop or a peer library's call); each program names what its floors
// are (kBenchmarkFloor). With --benchmark_repetitions the medians are
// compared. The tables go to standard output beside the console table, and
// to standard error when standard output carries JSON or CSV.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/benchmark_floor.h"

namespace {

using Run = benchmark::BenchmarkReporter::Run;

// The number an argument stands for ("256", or "line:3" with a name), so
// that sizes sort as numbers; NaN when it is no number.
double argumentValue(const std::string& argument) {
    const std::string value = argument.substr(argument.find(':') + 1);
    char* end = nullptr;
    const double n = std::strtod(value.c_str(), &end);
    return !value.empty() && *end == '\0' ? n : std::nan("");
}

std::vector<std::string> splitArguments(const std::string& args) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (!args.empty()) {
        const size_t slash = args.find('/', start);
        parts.push_back(args.substr(start, slash - start));
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return parts;
}

// A benchmark and its arguments, ordered by name and then by each argument
// as a number where it is one (256 before 1024).
struct RunKey {
    std::string name;
    std::string args;

    bool operator<(const RunKey& other) const {
        if (name != other.name)
            return name < other.name;
        const std::vector<std::string> a = splitArguments(args);
        const std::vector<std::string> b = splitArguments(other.args);
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
            const double x = argumentValue(a[i]);
            const double y = argumentValue(b[i]);
            if (!std::isnan(x) && !std::isnan(y) && x != y)
                return x < y;
            if ((std::isnan(x) || std::isnan(y)) && a[i] != b[i])
                return a[i] < b[i];
        }
        return a.size() < b.size();
    }
};

struct Measure {
    double time = 0.0;
    double cpuTime = 0.0;
    benchmark::UserCounters counters;
    bool median = false;
};

// The console table with counters written as plain numbers ("2.5e-16", not
// "250a" in the library's own prefixes), in the same colour and column
// options the library chose from its flags and the terminal.
class PlainCounterConsole : public benchmark::ConsoleReporter {
  public:
    explicit PlainCounterConsole(OutputOptions options) : ConsoleReporter(options) {}

    // The options the library gave its own console reporter.
    static OutputOptions optionsOf(const benchmark::ConsoleReporter& reporter) {
        return reporter.*(&PlainCounterConsole::output_options_);
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> plain = runs;
        for (Run& run : plain) {
            std::string text;
            for (const auto& [name, counter] : run.counters) {
                char value[64];
                std::snprintf(value, sizeof value, "%g", counter.value);
                text += " " + name + "=" + value;
                if (counter.flags & benchmark::Counter::kIsRate)
                    text += counter.flags & benchmark::Counter::kInvert ? "s" : "/s";
            }
            run.counters.clear();
            if (!text.empty())
                run.report_label =
                    text.substr(1) + (run.report_label.empty() ? "" : " ") + run.report_label;
        }
        ConsoleReporter::ReportRuns(plain);
    }
};

// Passes every report on to the display reporter the flags ask for and keeps
// each run's times and counters for the tables printed after the runs.
class PairingReporter : public benchmark::BenchmarkReporter {
  public:
    PairingReporter() {
        benchmark::BenchmarkReporter* chosen = benchmark::CreateDefaultDisplayReporter();
        if (auto* console = dynamic_cast<benchmark::ConsoleReporter*>(chosen)) {
            console_ =
                std::make_unique<PlainCounterConsole>(PlainCounterConsole::optionsOf(*console));
            display_ = console_.get();
        } else {
            display_ = chosen;  // the library keeps it for the whole run
        }
    }

    // Where the tables go: beside the console table, or out of the way of
    // JSON and CSV.
    std::FILE* tableStream() const { return console_ ? stdout : stderr; }

    bool ReportContext(const Context& context) override { return display_->ReportContext(context); }

    void ReportRuns(const std::vector<Run>& runs) override {
        display_->ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median)
                continue;
            Measure& measure = measures_[{run.run_name.function_name, run.run_name.args}];
            // A median, once there, wins over the single runs.
            if (median || !measure.median)
                measure = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime(), run.counters,
                           median};
        }
    }

    void Finalize() override {
        display_->Finalize();
        std::fflush(stdout);
    }

    void printRatios() const {
        static const std::string suffix = "Floor";
        std::FILE* out = tableStream();
        bool header = false;
        bool disagreement = false;
        for (const auto& [key, floor] : measures_) {
            const std::string& name = key.name;
            if (name.size() <= suffix.size() ||
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
                continue;
            const auto ours =
                measures_.find({name.substr(0, name.size() - suffix.size()), key.args});
            if (ours == measures_.end() || floor.time <= 0.0 || floor.cpuTime <= 0.0)
                continue;
            if (!header) {
                std::fprintf(out, "\nratio to the floor, %s (below 1: faster than the floor)\n",
                             kBenchmarkFloor);
                header = true;
            }
            std::string label = ours->first.name;
            if (!key.args.empty())
                label += "/" + key.args;
            // On a busy machine the processor time is the steadier of the two.
            const double time = ours->second.time / floor.time;
            const double cpu = ours->second.cpuTime / floor.cpuTime;
            std::fprintf(out, "  %-40s time %.2fx  cpu %.2fx", label.c_str(), time, cpu);
            for (const auto& [counter, value] : ours->second.counters) {
                const auto other = floor.counters.find(counter);
                if (other != floor.counters.end() && other->second.value != 0.0)
                    std::fprintf(out, "  %s %.2fx", counter.c_str(),
                                 value.value / other->second.value);
            }
            if ((time < 1.0) != (cpu < 1.0)) {
                std::fprintf(out, "  (*)");
                disagreement = true;
            }
            std::fprintf(out, "\n");
        }
        if (disagreement) {
            std::fprintf(out,
                         "  (*) time and cpu disagree: the time is the wall clock, the cpu time "
                         "that of the\n      benchmark's own thread, so waiting (for the disk, "
                         "for other processes) and\n      work on other threads count in the "
                         "time only; on a busy machine trust the cpu.\n");
        }
        if (!header) {
            std::fprintf(out,
                         "\nno benchmark ran beside its floor (%s).\nA --benchmark_filter may have "
                         "left the floors out; a peer library missing when\nthis was built is "
                         "installed by `KALDER_BENCHMARKS=1 scripts/install-deps`,\nafter which "
                         "scripts/build builds it in.\n",
                         kBenchmarkFloor);
        }
    }

    // For each benchmark run at several sizes (one numeric argument), how
    // its processor time grows: the exponent x of t ~ n^x between each two
    // sizes in turn and from the smallest to the largest. Arguments that are
    // no sizes carry a name (ArgName) and are left out.
    void printGrowth() const {
        std::FILE* out = tableStream();
        std::map<std::string, std::map<double, double>> bySize;
        for (const auto& [key, measure] : measures_) {
            char* end = nullptr;
            const double n = std::strtod(key.args.c_str(), &end);
            if (!key.args.empty() && *end == '\0' && n > 0.0 && measure.cpuTime > 0.0)
                bySize[key.name][n] = measure.cpuTime;
        }
        bool header = false;
        for (const auto& [name, times] : bySize) {
            if (times.size() < 2)
                continue;
            if (!header) {
                std::fprintf(out, "\ngrowth of the processor time, t ~ n^x\n");
                header = true;
            }
            std::fprintf(out, "  %-40s", name.c_str());
            const auto exponent = [](const auto& a, const auto& b) {
                return std::log(b.second / a.second) / std::log(b.first / a.first);
            };
            for (auto a = times.begin(), b = std::next(a); b != times.end(); ++a, ++b)
                std::fprintf(out, "  %g-%g %.2f", a->first, b->first, exponent(*a, *b));
            if (times.size() > 2)
                std::fprintf(out, "  overall %.2f", exponent(*times.begin(), *times.rbegin()));
            std::fprintf(out, "\n");
        }
    }

  private:
    std::unique_ptr<PlainCounterConsole> console_;
    benchmark::BenchmarkReporter* display_ = nullptr;
    std::map<RunKey, Measure> measures_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    PairingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    reporter.printGrowth();
    benchmark::Shutdown();
    return 0;
}
