#pragma once
// The generated logs the benchmarks read: made once per machine and kept, since a
// gigabyte takes a few seconds to write. AEROTALLY_BENCH_SIZE (default 1G) and
// AEROTALLY_BENCH_DIR (default the temporary directory) change size and place.

#include <cstdint>
#include <filesystem>

namespace aerotally::bench {

[[nodiscard]] const std::filesystem::path& BenchLogPath();
// The same size in the STAT blocks of game versions 4.1x, with French stamps.
[[nodiscard]] const std::filesystem::path& BenchLog41Path();
// A busy dogfight server's event log of the same size.
[[nodiscard]] const std::filesystem::path& BenchEventLogPath();
[[nodiscard]] std::uint64_t BenchLogSize();

}  // namespace aerotally::bench
