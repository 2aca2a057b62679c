#pragma once
#include <benchmark/benchmark.h>

#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace testing_support {

// A console reporter that keeps each benchmark's time per iteration, by function and
// arguments, so a program can print how two benchmarks compare run for run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
            perIteration_[r.run_name.function_name][r.run_name.args] = r.GetAdjustedRealTime();
        }
    }

    // One line per argument set run by both: "<label> <args>: <numerator time / denominator time>".
    void PrintRatios(const std::string& numerator, const std::string& denominator, const std::string& label) const {
        auto top = perIteration_.find(numerator);
        auto bottom = perIteration_.find(denominator);
        if (top == perIteration_.end() || bottom == perIteration_.end()) return;
        for (const auto& [args, time] : top->second) {
            auto base = bottom->second.find(args);
            if (base == bottom->second.end() || base->second <= 0) continue;
            std::printf("%s %s: %.2f\n", label.c_str(), args.c_str(), time / base->second);
        }
    }

private:
    std::map<std::string, std::map<std::string, double>> perIteration_;
};

// Which benchmark to compare with which, and the line's label.
struct BenchmarkRatio {
    const char* numerator;
    const char* denominator;
    const char* label;
};

// A benchmark program's main: runs what was registered, then prints each ratio.
inline int RunBenchmarksPrintingRatios(int argc, char** argv, std::initializer_list<BenchmarkRatio> ratios) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const BenchmarkRatio& r : ratios) reporter.PrintRatios(r.numerator, r.denominator, r.label);
    benchmark::Shutdown();
    return 0;
}

}  // namespace testing_support
