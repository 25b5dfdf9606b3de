// The load of a generated event log of a busy dogfight server, beside the load of
// a console log of the same size (read, index, sessions, tree): the goal is 1.5
// times the console log's time at most, and a peak memory of 1.2 times the file.
// The event log runs first, so that the process's peak is its own. Then each
// pilot's statistics over the whole file.

#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <string>

#include "bench/bench_log.h"
#include "events/event_log.h"
#include "events/pilot_stats.h"
#include "lang/sprache.h"
#include "log/console_log.h"

namespace aerotally::bench {
namespace {

namespace fs = std::filesystem;

double PeakRssBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) * 1024.0;
}

void BM_LoadEventLog(benchmark::State& state) {
    const fs::path& path = BenchEventLogPath();
    const auto fileSize = static_cast<double>(fs::file_size(path));
    for (auto _ : state) {
        EventLog log;
        log.Load(path);
        benchmark::DoNotOptimize(log.missions().size());
        state.PauseTiming();  // freeing the gigabyte is not part of the load
        log = EventLog();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fileSize));
    state.counters["peak_rss_per_file_size"] = PeakRssBytes() / fileSize;
}
BENCHMARK(BM_LoadEventLog)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_PilotStatistics(benchmark::State& state) {
    EventLog log;
    log.Load(BenchEventLogPath());
    for (auto _ : state) {
        auto pilots = PilotStatistics(log, 0, log.missions().size());
        benchmark::DoNotOptimize(pilots);
    }
}
BENCHMARK(BM_PilotStatistics)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_LoadConsoleLogOfTheSameSize(benchmark::State& state) {
    const fs::path& path = BenchLogPath();
    Sprache texts;
    for (auto _ : state) {
        ConsoleLog log;
        log.LoadLogFile(path, texts, {});
        auto tree = log.tree();
        benchmark::DoNotOptimize(tree);
        state.PauseTiming();
        log = ConsoleLog();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(path)));
}
BENCHMARK(BM_LoadConsoleLogOfTheSameSize)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The console output, and the event log's load against the console log's.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (!run.error_occurred) milliseconds_[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const double events = milliseconds_["BM_LoadEventLog"];
        const double console = milliseconds_["BM_LoadConsoleLogOfTheSameSize"];
        if (events > 0 && console > 0) {
            std::printf("event log load / console log load: %.2f (goal: at most 1.5)\n", events / console);
        }
    }

private:
    std::map<std::string, double> milliseconds_;
};

}  // namespace
}  // namespace aerotally::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    aerotally::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
