#pragma once
// What the window benchmark measures inside one child process: the core's load
// of a log without any window, or the real desktop program started on it.

#include <cstdint>
#include <filesystem>

namespace aerotally::bench {

// Monotonic clock in nanoseconds, the same in every process of the machine.
[[nodiscard]] std::int64_t MonotonicNanoseconds();

// The core's whole load, as the command line does it: "core load" (s), "core peak".
void MeasureCoreLoad(const std::filesystem::path& log);

// Starts the program's window as `aerotally LOG` does, in a process that was
// spawned at spawnedAt (MonotonicNanoseconds), and reports "load" (s, from the
// spawn until the load has returned), "shown", "idle rss", the time to select
// each kind of node (ms), "peak", "reload" (another log after this one) and
// "close" (the window with this log destroyed).
int MeasureWindow(int argc, char** argv, const std::filesystem::path& log, const std::filesystem::path& otherLog,
                  std::int64_t spawnedAt);

}  // namespace aerotally::bench
