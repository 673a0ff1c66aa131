#pragma once

// The console report of a benchmark program that also keeps each run's
// time by name, so the program can print ratios after the runs.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace bench {

// Keeps each run's time per iteration (ms) by its name, and its CPU time in
// cpu; a repeated run is kept by its name without the aggregate's, as the
// median of its repetitions.
class Reporte : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred)
                continue;
            if (r.run_type == Run::RT_Iteration) {
                ms[r.benchmark_name()] = r.GetAdjustedRealTime();
                cpu[r.benchmark_name()] = r.GetAdjustedCPUTime();
            } else if (r.aggregate_name == "median") {
                ms[r.run_name.str()] = r.GetAdjustedRealTime();
                cpu[r.run_name.str()] = r.GetAdjustedCPUTime();
            }
        }
    }
    std::map<std::string, double> ms;
    std::map<std::string, double> cpu;
};

// One line "text  a/b" when both runs were measured (by their CPU time
// with cpu: both sides in this process).
inline void Razon(const Reporte& r, const char* texto, const std::string& a, const std::string& b, bool cpu = false)
{
    const std::map<std::string, double>& t = cpu ? r.cpu : r.ms;
    const auto x = t.find(a), y = t.find(b);
    if (x != t.end() && y != t.end() && y->second > 0)
        std::printf("  %-44s %6.2f\n", texto, x->second / y->second);
}

} // namespace bench
