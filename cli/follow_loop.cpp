/*
 * Runs a look at a file about once a second until a signal arrives or the look returns false, and
 * prints lines so that a reader gets them at once.
 */
#include "cli/follow_loop.h"

#include <chrono>
#include <csignal>
#include <iostream>
#include <thread>

#include "platform/terminal.h"

namespace aerotally::cli {
namespace {

constexpr auto kLookInterval = std::chrono::seconds(1);
// How soon a stop is noticed while waiting for the next look.
constexpr auto kStopLatency = std::chrono::milliseconds(50);

// The handler does nothing but set this flag, as little else is allowed inside a signal handler;
// the loops poll it.
volatile std::sig_atomic_t stopAsked = 0;

extern "C" void AskToStop(int /*signal*/) { stopAsked = 1; }

}  // namespace

void FollowUntilStopped(const std::function<bool()>& look) {
    ReportClosedPipeAsWriteError();
    std::signal(SIGINT, AskToStop);
    std::signal(SIGTERM, AskToStop);
    while (stopAsked == 0 && look()) {
        // The second counts from the end of a look, so a slow look delays the next one and looks
        // never pile up.
        const auto next = std::chrono::steady_clock::now() + kLookInterval;
        while (stopAsked == 0 && std::chrono::steady_clock::now() < next) std::this_thread::sleep_for(kStopLatency);
    }
}

bool PrintFollowed(std::string_view line) {
    // Without the flush, a reader at the other end of a pipe would wait until the buffer filled,
    // and a closed pipe would be noticed late.
    std::cout << line << '\n' << std::flush;
    return static_cast<bool>(std::cout);
}

}  // namespace aerotally::cli
