// The views and exports after a load of the generated log: each pilot's statistics
// of the generated event log, a player's statistics over the whole file, a
// player's score series in a session and over the file, a session report, a chat
// view, and the export of the whole log beside copying a file of the export's size.

#include <fcntl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "bench/bench_log.h"
#include "events/event_log.h"
#include "events/pilot_stats.h"
#include "export/export_operations.h"
#include "lang/sprache.h"
#include "log/console_log.h"
#include "stats/chat_view.h"
#include "stats/player_stats.h"
#include "stats/score_panel.h"
#include "stats/score_series.h"
#include "stats/session_report.h"

namespace aerotally::bench {
namespace {

std::unique_ptr<ConsoleLog> Load(const std::filesystem::path& path) {
    auto loaded = std::make_unique<ConsoleLog>();
    loaded->LoadLogFile(path, Sprache(), {});
    return loaded;
}

const ConsoleLog& LoadedLog() {
    static const auto log = Load(BenchLogPath());
    return *log;
}

// Game versions 4.1x with French stamps.
const ConsoleLog& LoadedLog41() {
    static const auto log = Load(BenchLog41Path());
    return *log;
}

// Each pilot's statistics over a busy server's event log of the same size.
void BM_EventLogPilotStatistics(benchmark::State& state) {
    EventLog log;
    log.Load(BenchEventLogPath());
    for (auto _ : state) benchmark::DoNotOptimize(PilotStatistics(log, 0, log.missions().size()));
}
BENCHMARK(BM_EventLogPilotStatistics)->Unit(benchmark::kMillisecond);

// Spread over the file: the first, middle and last session, or player.
std::int64_t Pick(std::int64_t count, std::int64_t which) { return which * (count - 1) / 2; }

void FilePlayerStats(benchmark::State& state, const ConsoleLog& log) {
    const auto& name = log.allPlayers()[static_cast<std::size_t>(
        Pick(static_cast<std::int64_t>(log.allPlayers().size()), state.range(0)))];
    Sprache texts;
    for (auto _ : state) benchmark::DoNotOptimize(GetFilePlayerStats(log, name, texts));
}
void BM_FilePlayerStats(benchmark::State& state) { FilePlayerStats(state, LoadedLog()); }
BENCHMARK(BM_FilePlayerStats)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
void BM_FilePlayerStats41French(benchmark::State& state) { FilePlayerStats(state, LoadedLog41()); }
BENCHMARK(BM_FilePlayerStats41French)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The session's player with the most blocks there: the longest series it holds.
std::string_view BusiestPlayer(const ConsoleLog& log, std::int64_t session) {
    std::vector<std::size_t> blocks(log.index().playerNames.size());
    for (const auto& block : log.SessionBlocks(session)) ++blocks[log.index().PlayerOf(block)];
    const auto busiest = std::max_element(blocks.begin(), blocks.end()) - blocks.begin();
    return log.index().playerNames[static_cast<std::size_t>(busiest)];
}

void BM_SessionPlayerSeries(benchmark::State& state) {
    const auto& log = LoadedLog();
    const std::int64_t session = Pick(static_cast<std::int64_t>(log.sessions().size()), state.range(0));
    const std::string_view name = BusiestPlayer(log, session);
    Sprache texts;
    for (auto _ : state) benchmark::DoNotOptimize(SessionPlayerSeries(log, session, name, texts));
    state.counters["points"] = static_cast<double>(SessionPlayerSeries(log, session, name, texts).points.size());
}
BENCHMARK(BM_SessionPlayerSeries)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_FilePlayerSeries(benchmark::State& state) {
    const auto& log = LoadedLog();
    const auto& name = log.allPlayers()[static_cast<std::size_t>(
        Pick(static_cast<std::int64_t>(log.allPlayers().size()), state.range(0)))];
    Sprache texts;
    for (auto _ : state) benchmark::DoNotOptimize(FilePlayerSeries(log, name, texts));
    state.counters["points"] = static_cast<double>(FilePlayerSeries(log, name, texts).points.size());
}
BENCHMARK(BM_FilePlayerSeries)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Whether the panel shows the Radio class: every session looked at in a log
// without Radio rows.
void BM_PanelRadioClass(benchmark::State& state) {
    const auto& log = LoadedLog();
    for (auto _ : state) benchmark::DoNotOptimize(PanelRadioClass(log));
}
BENCHMARK(BM_PanelRadioClass)->Unit(benchmark::kMillisecond);

void SessionReport(benchmark::State& state, const ConsoleLog& log) {
    std::int64_t session = Pick(static_cast<std::int64_t>(log.sessions().size()), state.range(0));
    Sprache texts;
    for (auto _ : state) {
        auto view = SummaryView(ComputeSessionSummary(log, session), texts);
        auto ranking = RankingLines(log, session, texts);
        benchmark::DoNotOptimize(view);
        benchmark::DoNotOptimize(ranking);
    }
}
void BM_SessionReport(benchmark::State& state) { SessionReport(state, LoadedLog()); }
BENCHMARK(BM_SessionReport)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
void BM_SessionReport41French(benchmark::State& state) { SessionReport(state, LoadedLog41()); }
BENCHMARK(BM_SessionReport41French)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_SessionChat(benchmark::State& state) {
    const auto& log = LoadedLog();
    std::int64_t session = Pick(static_cast<std::int64_t>(log.sessions().size()), state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(SessionChatView(log, session));
}
BENCHMARK(BM_SessionChat)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

std::filesystem::path ExportTarget() { return BenchLogPath().parent_path() / "aerotally-bench-export.log"; }

void BM_ExportWholeLog(benchmark::State& state) {
    const auto& log = LoadedLog();
    Sprache texts;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(ExportTarget());  // a fresh target each time, as a first export
        state.ResumeTiming();
        ExportWholeLog(log, texts, {}, ExportTarget());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(ExportTarget())));
}
BENCHMARK(BM_ExportWholeLog)->Unit(benchmark::kMillisecond)->UseRealTime();

// The yardstick of the export: copying a file of the export's size; with flush,
// also waiting for the copy to reach the disk, as the export does before it
// replaces its target.
void BM_CopyExportSizedFile(benchmark::State& state) {
    if (!std::filesystem::exists(ExportTarget())) ExportWholeLog(LoadedLog(), Sprache(), {}, ExportTarget());
    auto copy = ExportTarget();
    copy += ".copy";
    bool flush = state.range(0) != 0;
    for (auto _ : state) {
        std::filesystem::copy_file(ExportTarget(), copy, std::filesystem::copy_options::overwrite_existing);
        if (flush) {
            int fd = ::open(copy.c_str(), O_WRONLY);
            ::fsync(fd);
            ::close(fd);
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(copy)));
    std::filesystem::remove(copy);
}
BENCHMARK(BM_CopyExportSizedFile)->ArgName("flush")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace aerotally::bench

BENCHMARK_MAIN();
