#pragma once
// The generated log every benchmark reads: made once per machine and kept, since a
// gigabyte takes a few seconds to write. AEROTALLY_BENCH_SIZE (default 1G) and
// AEROTALLY_BENCH_DIR (default the temporary directory) change size and place.

#include <cstdint>
#include <filesystem>

namespace aerotally::bench {

[[nodiscard]] const std::filesystem::path& BenchLogPath();
[[nodiscard]] std::uint64_t BenchLogSize();

}  // namespace aerotally::bench
