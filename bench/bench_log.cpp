/*
 * Generates each benchmark log on the first call for its path and hands out the same path from
 * then on. The path functions pick a shape and a file name, and MadeFile runs the generator only
 * if no file of that name exists. The size goes into both the shape and the name, so another size
 * makes another file beside the old one.
 */
#include "bench/bench_log.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "log_generator/event_log_generator.h"
#include "log_generator/log_generator.h"

namespace aerotally::bench {
namespace {

using namespace log_generator;

// Reads digits and one optional suffix in powers of 1024: "512M" stops at the M and gives 512 <<
// 20 = 536870912, while "1000" is plain bytes. An unset or empty text gives 1 GiB.
std::uint64_t ParseSize(const char* text) {
    if (text == nullptr || *text == '\0') return std::uint64_t{1} << 30;
    char* end = nullptr;
    std::uint64_t value = std::strtoull(text, &end, 10);
    switch (*end) {
        case 'K':
        case 'k': return value << 10;
        case 'M':
        case 'm': return value << 20;
        case 'G':
        case 'g': return value << 30;
        default: return value;
    }
}

// The file `name` in the benchmarks' directory, written by write when it is not there yet.
std::filesystem::path MadeFile(const std::string& name, const std::function<void(const LogSink&)>& write) {
    const char* dir = std::getenv("AEROTALLY_BENCH_DIR");
    std::filesystem::path base = dir != nullptr ? std::filesystem::path(dir) : std::filesystem::temp_directory_path();
    auto file = base / name;
    // Only the name is compared, so a changed shape needs a new name, or the kept file is read
    // again.
    if (!std::filesystem::exists(file)) {
        std::fprintf(stderr, "writing %s ...\n", file.c_str());
        // Written under another name and renamed at the end, so that an interrupted run leaves no
        // half log that the next run would take for a finished one. The inner block closes the
        // stream before the rename.
        auto partial = file;
        partial += ".partial";
        {
            std::ofstream out(partial, std::ios::binary | std::ios::trunc);
            write([&](std::string_view chunk) { out.write(chunk.data(), static_cast<std::streamsize>(chunk.size())); });
        }
        std::filesystem::rename(partial, file);
    }
    return file;
}

// The log of shape in the benchmarks' directory.
std::filesystem::path MadeLog(LogShape shape, const std::string& kind) {
    // Replaces whatever size the caller set, to agree with the name.
    shape.size = BenchLogSize();
    return MadeFile("aerotally-bench-" + std::to_string(BenchLogSize()) + kind + "-seed1.log",
                    [&](const LogSink& sink) { GenerateLog(shape, sink); });
}

}  // namespace

std::uint64_t BenchLogSize() {
    static const std::uint64_t size = ParseSize(std::getenv("AEROTALLY_BENCH_SIZE"));
    return size;
}

const std::filesystem::path& BenchLogPath() {
    static const std::filesystem::path path = MadeLog(LogShape{}, "");
    return path;
}

const std::filesystem::path& BenchEventLogPath() {
    static const std::filesystem::path path =
        MadeFile("aerotally-bench-" + std::to_string(BenchLogSize()) + "-events-seed1.lst", [](const LogSink& sink) {
            EventLogShape shape;
            shape.size = BenchLogSize();
            GenerateEventLog(shape, sink);
        });
    return path;
}

const std::filesystem::path& BenchLog41Path() {
    static const std::filesystem::path path = [] {
        LogShape shape;
        shape.radioRows = true;
        shape.locale = StampLocale::French;
        return MadeLog(shape, "-41-fr");
    }();
    return path;
}

}  // namespace aerotally::bench
