#pragma once
// What the window benchmark measures inside one child process: the core's load
// of a log without any window, or the real desktop program started on it.

#include <cstdint>
#include <filesystem>

namespace aerotally::bench {

// Monotonic clock in nanoseconds, the same in every process of the machine.
[[nodiscard]] std::int64_t MonotonicNanoseconds();

// The core's whole load, as the command line does it: "core load" (s), "core peak";
// with an event log (not empty) that log's load and its missions tied to the
// log's sessions too, each also on its own ("core console", "core events", "core tie").
void MeasureCoreLoad(const std::filesystem::path& log, const std::filesystem::path& eventLog);

// Starts the program's window as `aerotally LOG` does, in a process that was
// spawned at spawnedAt (MonotonicNanoseconds), and reports "load" (s, from the
// spawn until the load has returned), "shown", "idle rss", the time to select
// each kind of node (ms; "select kill feed" for the largest session's node of
// its tied missions' kills, when it has one), "peak", "reload" (another log after this one) and
// "close" (the window with this log destroyed).
int MeasureWindow(int argc, char** argv, const std::filesystem::path& log, const std::filesystem::path& otherLog,
                  std::int64_t spawnedAt);

}  // namespace aerotally::bench
