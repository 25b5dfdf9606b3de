// The whole load of a generated log (read, count, bounds, stamps, players, all
// players, tree), beside ripgrep counting the BEGIN marker in the same file: the
// load's yardstick. Peak memory is reported against the file's size.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/bench_log.h"
#include "lang/sprache.h"
#include "log/console_log.h"
#include "log/log_lines.h"

namespace aerotally::bench {
namespace {

double PeakRssBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) * 1024.0;
}

void LoadLog(benchmark::State& state, const std::filesystem::path& path) {
    const auto fileSize = static_cast<double>(std::filesystem::file_size(path));
    Sprache texts;
    for (auto _ : state) {
        ConsoleLog log;
        log.LoadLogFile(path, texts, {});
        benchmark::DoNotOptimize(log.tree());
        state.PauseTiming();  // freeing the gigabyte is not part of the load
        log = ConsoleLog();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fileSize));
    state.counters["peak_rss_per_file_size"] = PeakRssBytes() / fileSize;
}

void BM_LoadLogFile(benchmark::State& state) { LoadLog(state, BenchLogPath()); }
BENCHMARK(BM_LoadLogFile)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// Game versions 4.1x with French stamps: every session's start is read by the
// locale reader rather than cut.
void BM_LoadLogFile41French(benchmark::State& state) { LoadLog(state, BenchLog41Path()); }
BENCHMARK(BM_LoadLogFile41French)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_RipgrepCountBegin(benchmark::State& state) {
    const auto& path = BenchLogPath();
    const std::string tool = std::system("command -v rg >/dev/null 2>&1") == 0 ? "rg -c -F" : "grep -c -F";
    const std::string command = tool + " -- '" + std::string(kBeginMarker) + "' '" + path.string() + "' >/dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("counting failed");
    }
    state.SetLabel(tool);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(path)));
}
BENCHMARK(BM_RipgrepCountBegin)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
}  // namespace aerotally::bench

BENCHMARK_MAIN();
