/*
 * Runs a benchmark step in a forked process and gathers what it prints through a pipe. The child
 * calls Report for each result; the parent reads until the pipe closes or the deadline passes,
 * reaps the child and only then splits the text into keys and values. For a step's own peak, the
 * child calls ResetPeak before it and StatusBytes with "VmHWM:" after it.
 */
#include "bench/child_process.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

namespace aerotally::bench {

ChildReport RunInChild(const std::function<void()>& child, int timeoutSeconds) {
    using Clock = std::chrono::steady_clock;
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
    // Text still buffered at the fork would be copied into the child and could turn up in its
    // report.
    std::cout.flush();
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        ::close(pipeEnds[0]);
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::close(pipeEnds[1]);
        child();
        // Reached when child returns after all: ends with code 0 without running the parent's exit
        // handlers or flushing its copied buffers.
        std::_Exit(0);
    }
    ::close(pipeEnds[1]);
    std::string received;
    const auto deadline = Clock::now() + std::chrono::seconds(timeoutSeconds);
    bool timedOut = false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            timedOut = true;
            ::kill(pid, SIGKILL);
            break;
        }
        pollfd wait{pipeEnds[0], POLLIN, 0};
        // Waits in slices of a second at most: with 2500 ms left, 1000, 1000 and then 500. A
        // timeout or an interrupted poll goes back to the deadline check.
        if (::poll(&wait, 1, static_cast<int>(std::min<long long>(left, 1000))) <= 0) continue;
        char buffer[4096];
        const ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
        // The end of the pipe comes when no process holds its write end, which is why the parent
        // closed its own copy.
        if (got <= 0) break;
        received.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);

    ChildReport result;
    std::istringstream lines(received);
    for (std::string line; std::getline(lines, line);) {
        // Splits at the first tab, so a value may hold more of them; lines without one are
        // dropped, and a repeated key keeps its last value.
        const auto tab = line.find('\t');
        if (tab != std::string::npos) result[line.substr(0, tab)] = line.substr(tab + 1);
    }
    // Asked first, as the parent's own SIGKILL would otherwise be reported as a crash.
    if (timedOut) {
        result["end"] = "killed after " + std::to_string(timeoutSeconds) + " s";
    } else if (WIFSIGNALED(status)) {
        result["end"] = "CRASHED (signal " + std::to_string(WTERMSIG(status)) + ")";
    } else if (WEXITSTATUS(status) != 0) {
        result["end"] = "exit code " + std::to_string(WEXITSTATUS(status));
    }
    return result;
}

void Report(std::string_view key, std::string_view value) {
    std::string line = std::string(key) + "\t" + std::string(value) + "\n";
    // Written past the stream buffers, which a crash would lose. A failed write shows up in the
    // parent as exit code 3.
    if (::write(STDOUT_FILENO, line.data(), line.size()) < 0) std::_Exit(3);
}

std::uint64_t StatusBytes(std::string_view field, int pid) {
    std::ifstream status(pid == 0 ? std::string("/proc/self/status") : "/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        // The number is in kB after some blanks, which stoull skips: "VmRSS:   2048 kB" gives
        // 2097152.
        if (line.starts_with(field)) return std::stoull(line.substr(field.size())) * 1024;
    }
    return 0;
}

bool ResetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    // Forces the write now, so that the stream's state tells whether the kernel took it.
    clear.flush();
    return static_cast<bool>(clear);
}

std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// 1610612736 gives "1.50 GiB" and 5242880 "5.0 MiB"; below 1 MiB the count stays exact.
std::string Bytes(std::uint64_t bytes) {
    if (bytes >= (std::uint64_t{1} << 30)) return Fixed(static_cast<double>(bytes) / (1 << 30), 2) + " GiB";
    if (bytes >= (std::uint64_t{1} << 20)) return Fixed(static_cast<double>(bytes) / (1 << 20), 1) + " MiB";
    return std::to_string(bytes) + " B";
}

}  // namespace aerotally::bench
