// The whole load of a generated log (read, count, bounds, stamps, players, all
// players, tree), beside ripgrep counting the BEGIN marker in the same file: the
// load's yardstick; before it the load of a generated event log of the same size. Peak memory is reported against the
// file's size. Then what a growing log costs: 1 MB appended to the loaded log, taken up by its new bytes; and the
// whole-log export as a process of its own beside copying and flushing a file of the export's size, and beside the load
// as a process (the tree command). The ratios the goals are stated in come last.

#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_log.h"
#include "events/event_log.h"
#include "lang/sprache.h"
#include "log/console_log.h"
#include "log/log_lines.h"
#include "text/mask_kernels.h"

#ifndef AEROTALLY_CLI
#error "AEROTALLY_CLI names the command-line program"
#endif

namespace aerotally::bench {
namespace {

namespace fs = std::filesystem;

double PeakRssBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) * 1024.0;
}

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

void Run(benchmark::State& state, const std::string& command) {
    if (std::system(command.c_str()) != 0) state.SkipWithError(("failed: " + command).c_str());
}

void LoadLog(benchmark::State& state, const fs::path& path) {
    const auto fileSize = static_cast<double>(fs::file_size(path));
    Sprache texts;
    for (auto _ : state) {
        ConsoleLog log;
        log.LoadLogFile(path, texts, {});
        auto tree = log.tree();
        benchmark::DoNotOptimize(tree);
        state.PauseTiming();  // freeing the gigabyte is not part of the load
        log = ConsoleLog();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fileSize));
    state.counters["peak_rss_per_file_size"] = PeakRssBytes() / fileSize;
}

// A busy server's event log of the same size, before the console logs, so that
// the process's peak memory is the event log's own.
void BM_LoadEventLog(benchmark::State& state) {
    const fs::path& path = BenchEventLogPath();
    const auto fileSize = static_cast<double>(fs::file_size(path));
    for (auto _ : state) {
        EventLog log;
        log.Load(path);
        benchmark::DoNotOptimize(log.missions().size());
        state.PauseTiming();
        log = EventLog();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fileSize));
    state.counters["peak_rss_per_file_size"] = PeakRssBytes() / fileSize;
}
BENCHMARK(BM_LoadEventLog)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_LoadLogFile(benchmark::State& state) { LoadLog(state, BenchLogPath()); }
BENCHMARK(BM_LoadLogFile)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// Game versions 4.1x with French stamps: every session's start is read by the
// locale reader rather than cut.
void BM_LoadLogFile41French(benchmark::State& state) { LoadLog(state, BenchLog41Path()); }
BENCHMARK(BM_LoadLogFile41French)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_RipgrepCountBegin(benchmark::State& state) {
    const auto& path = BenchLogPath();
    const std::string tool = std::system("command -v rg >/dev/null 2>&1") == 0 ? "rg -c -F" : "grep -c -F";
    const std::string command = tool + " -- '" + std::string(kBeginMarker) + "' " + Quoted(path) + " >/dev/null";
    for (auto _ : state) Run(state, command);
    state.SetLabel(tool);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(path)));
}
BENCHMARK(BM_RipgrepCountBegin)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The load's scan makes its masks (NUL, CR, LF and the line kinds' mark bytes) with
// each kernel this processor runs, over 1 MiB of the log held in the cache.
void ScanMasks(benchmark::State& state, MaskKernel kernel) {
    std::string bytes(std::size_t{1} << 20, '\0');
    std::ifstream(BenchLogPath(), std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const char wanted[] = {'\0', '\r', '\n', '-', 'C', 'h'};
    constexpr std::size_t kBlocks = 64;  // as the scan makes them: 4 KiB at a time
    std::vector<std::uint64_t> masks(kBlocks * std::size(wanted));
    for (auto _ : state) {
        for (std::size_t at = 0; at < bytes.size(); at += kBlocks * 64) {
            kernel(bytes.data() + at, kBlocks, wanted, std::size(wanted), masks.data());
            benchmark::DoNotOptimize(masks.data());
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void RegisterScanMasks() {
    for (const NamedMaskKernel& kernel : UsableMaskKernels()) {
        benchmark::RegisterBenchmark((std::string("BM_ScanMasks/") + kernel.name).c_str(), ScanMasks, kernel.kernel);
    }
}

// 1 MB of the log's own lines appended to a copy of it while it is loaded.
void BM_RefreshAfterAppendingOneMegabyte(benchmark::State& state) {
    const auto& source = BenchLogPath();
    const fs::path growing = fs::path(source).replace_extension(".growing.log");
    fs::copy_file(source, growing, fs::copy_options::overwrite_existing);
    const auto size = fs::file_size(source);
    std::string appended(std::size_t{1} << 20, '\0');
    {
        std::ifstream in(source, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(size / 2));
        in.read(appended.data(), static_cast<std::streamsize>(appended.size()));
    }
    Sprache texts;
    for (auto _ : state) {
        state.PauseTiming();
        fs::resize_file(growing, size);
        auto log = std::make_unique<ConsoleLog>();
        log->LoadLogFile(growing, texts, {});
        {
            std::ofstream out(growing, std::ios::binary | std::ios::app);
            out.write(appended.data(), static_cast<std::streamsize>(appended.size()));
        }
        state.ResumeTiming();
        if (log->RefreshLogFile(texts, {}) != ConsoleLog::Refresh::kGrown) state.SkipWithError("not taken as growth");
        state.PauseTiming();
        log.reset();
        state.ResumeTiming();
    }
    fs::remove(growing);
}
BENCHMARK(BM_RefreshAfterAppendingOneMegabyte)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

fs::path ExportTarget() { return fs::path(BenchLogPath()).replace_extension(".export.log"); }

void RemoveExport() {
    fs::remove(ExportTarget());
    fs::remove(fs::path(ExportTarget()) += ".bak");
}

namespace {

std::string ExportCommand() {
    return std::string(AEROTALLY_CLI) + " export " + Quoted(BenchLogPath()) + " --to " + Quoted(ExportTarget()) +
           " --root >/dev/null";
}

// The load as a process of its own, as the export's process starts: it does
// not find the memory that the load before it in the same process gave back.
void BM_CliTree(benchmark::State& state) {
    const std::string command = std::string(AEROTALLY_CLI) + " tree " + Quoted(BenchLogPath()) + " >/dev/null";
    for (auto _ : state) Run(state, command);
}
BENCHMARK(BM_CliTree)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_CliExportRoot(benchmark::State& state) {
    const std::string command = ExportCommand();
    for (auto _ : state) {
        state.PauseTiming();
        RemoveExport();
        state.ResumeTiming();
        Run(state, command);
    }
}
BENCHMARK(BM_CliExportRoot)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// Copying the export's file and flushing the copy to the disk.
void BM_CopyAndFlushExportSize(benchmark::State& state) {
    const fs::path copy = fs::path(ExportTarget()).replace_extension(".copy.log");
    if (!fs::exists(ExportTarget())) Run(state, ExportCommand());
    const std::string command =
        "cp --reflink=never " + Quoted(ExportTarget()) + " " + Quoted(copy) + " && sync " + Quoted(copy);
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(copy);
        state.ResumeTiming();
        Run(state, command);
    }
    fs::remove(copy);
}
BENCHMARK(BM_CopyAndFlushExportSize)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The console output, and the real times kept for the ratios.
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
        auto ms = [&](const char* name) { return milliseconds_.count(name) ? milliseconds_[name] : 0.0; };
        const double load = ms("BM_LoadLogFile");
        const double rg = ms("BM_RipgrepCountBegin");
        if (load > 0 && rg > 0) std::cout << "load / ripgrep: " << load / rg << '\n';
        const double events = ms("BM_LoadEventLog");
        if (events > 0 && load > 0) std::cout << "event log load / console log load: " << events / load << '\n';
        const double exported = ms("BM_CliExportRoot");
        const double copy = ms("BM_CopyAndFlushExportSize");
        if (exported > 0 && load > 0 && copy > 0) {
            std::cout << "export / (load + 2 x copy and flush): " << exported / (load + 2 * copy) << '\n';
        }
        const double tree = ms("BM_CliTree");
        if (exported > 0 && tree > 0 && copy > 0) {
            std::cout << "export / (tree process + 2 x copy and flush): " << exported / (tree + 2 * copy) << '\n';
        }
    }

private:
    std::map<std::string, double> milliseconds_;
};

}  // namespace
}  // namespace aerotally::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    aerotally::bench::RegisterScanMasks();
    aerotally::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    aerotally::bench::RemoveExport();
    return 0;
}
