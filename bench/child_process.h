#pragma once
// Benchmark steps that run in a child process of their own, so that a step's
// peak memory is its own and a crash or a hang ends only that step. The child
// reports what it measured as "key\tvalue" lines on its standard output, each as
// soon as it is known.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace aerotally::bench {

using ChildReport = std::map<std::string, std::string, std::less<>>;

// Forks and runs child there with its standard output going to the report; child
// does not return (it exits or execs). A child still running after timeoutSeconds
// is killed. How the child ended, when not by exit code 0, is under "end".
[[nodiscard]] ChildReport RunInChild(const std::function<void()>& child, int timeoutSeconds);

// One line of the report, written at once: what a child got before it crashed
// still arrives.
void Report(std::string_view key, std::string_view value);

// A field of /proc/self/status (or of process pid's) in bytes ("VmHWM:",
// "VmRSS:"), 0 when absent.
[[nodiscard]] std::uint64_t StatusBytes(std::string_view field, int pid = 0);
// The high-water mark of resident memory starts again from the current size.
bool ResetPeak();

[[nodiscard]] std::string Fixed(double value, int decimals);
[[nodiscard]] std::string Bytes(std::uint64_t bytes);

}  // namespace aerotally::bench
