#pragma once
// A console reporter that also keeps each run's median real time by name
// (the first iteration's when a run has no repetitions), and its "draw_ms"
// counter, for the summaries the benchmarks print at the end.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

class Medians : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> ms, drawMs;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (median || (run.run_type == Run::RT_Iteration && !ms.count(run.run_name.str()))) {
                ms[run.run_name.str()] = run.GetAdjustedRealTime();
                if (auto it = run.counters.find("draw_ms"); it != run.counters.end())
                    drawMs[run.run_name.str()] = it->second.value;
            }
        }
    }
};

}  // namespace bench
