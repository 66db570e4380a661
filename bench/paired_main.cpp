// The main of every benchmark executable: runs the benchmarks as usual and
// then prints, for each benchmark beside its floor, how the two compare, and
// for each run at several sizes how its time grows with the size. A
// floor is the benchmark of the same name with "Floor" appended, the same
// arguments and the same inputs (a plain loop or a direct library call).
// With --benchmark_repetitions the medians are compared.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <string>
#include <utility>

namespace {

struct Measure {
    double time = 0.0;
    double cpuTime = 0.0;
    benchmark::UserCounters counters;
};

class PairingReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median)
                continue;
            const auto key = std::make_pair(run.run_name.function_name, run.run_name.args);
            // A median, once there, wins over the single runs.
            if (median || !medians_.count(key))
                measures_[key] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime(),
                                  run.counters};
            if (median)
                medians_[key] = true;
        }
    }

    void printRatios() const {
        static const std::string suffix = "Floor";
        bool header = false;
        for (const auto& [key, floor] : measures_) {
            const std::string& name = key.first;
            if (name.size() <= suffix.size() ||
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
                continue;
            const auto ours =
                measures_.find({name.substr(0, name.size() - suffix.size()), key.second});
            if (ours == measures_.end() || floor.time <= 0.0)
                continue;
            if (!header) {
                std::printf("\nratio to the floor (below 1: faster than the floor)\n");
                header = true;
            }
            std::string label = ours->first.first;
            if (!key.second.empty())
                label += "/" + key.second;
            // On a busy machine the processor time is the steadier of the two.
            std::printf("  %-40s time %.2fx  cpu %.2fx", label.c_str(),
                        ours->second.time / floor.time,
                        floor.cpuTime > 0.0 ? ours->second.cpuTime / floor.cpuTime : 0.0);
            for (const auto& [counter, value] : ours->second.counters) {
                const auto other = floor.counters.find(counter);
                if (other != floor.counters.end() && other->second.value != 0.0)
                    std::printf("  %s %.2fx", counter.c_str(), value.value / other->second.value);
            }
            std::printf("\n");
        }
    }

    // For each benchmark run at several sizes (one numeric argument), how
    // its processor time grows: the exponent x of t ~ n^x between each two
    // sizes in turn and from the smallest to the largest.
    void printGrowth() const {
        std::map<std::string, std::map<double, double>> bySize;
        for (const auto& [key, measure] : measures_) {
            char* end = nullptr;
            const double n = std::strtod(key.second.c_str(), &end);
            if (!key.second.empty() && *end == '\0' && n > 0.0 && measure.cpuTime > 0.0)
                bySize[key.first][n] = measure.cpuTime;
        }
        bool header = false;
        for (const auto& [name, times] : bySize) {
            if (times.size() < 2)
                continue;
            if (!header) {
                std::printf("\ngrowth of the processor time, t ~ n^x\n");
                header = true;
            }
            std::printf("  %-40s", name.c_str());
            const auto exponent = [](const auto& a, const auto& b) {
                return std::log(b.second / a.second) / std::log(b.first / a.first);
            };
            for (auto a = times.begin(), b = std::next(a); b != times.end(); ++a, ++b)
                std::printf("  %g-%g %.2f", a->first, b->first, exponent(*a, *b));
            if (times.size() > 2)
                std::printf("  overall %.2f", exponent(*times.begin(), *times.rbegin()));
            std::printf("\n");
        }
    }

  private:
    std::map<std::pair<std::string, std::string>, Measure> measures_;
    std::map<std::pair<std::string, std::string>, bool> medians_;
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
