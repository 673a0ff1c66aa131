#pragma once

// The console report of a benchmark program that also keeps each run's
// time by name, so the program can print ratios after the runs.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace bench {

// Keeps each run's time per iteration (ms) by its name; a repeated run is
// kept by its name without the aggregate's, as the median of its repetitions.
class Reporte : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred)
                continue;
            if (r.run_type == Run::RT_Iteration)
                ms[r.benchmark_name()] = r.GetAdjustedRealTime();
            else if (r.aggregate_name == "median")
                ms[r.run_name.str()] = r.GetAdjustedRealTime();
        }
    }
    std::map<std::string, double> ms;
};

// One line "text  a/b" when both runs were measured.
inline void Razon(const Reporte& r, const char* texto, const std::string& a, const std::string& b)
{
    const auto x = r.ms.find(a), y = r.ms.find(b);
    if (x != r.ms.end() && y != r.ms.end() && y->second > 0)
        std::printf("  %-44s %6.2f\n", texto, x->second / y->second);
}

} // namespace bench
