#pragma once
// Splitting one large job over the machine's cores. The workers only compute;
// callers merge their results in order, so the outcome is that of one pass.

#include <algorithm>
#include <cstdint>
#include <thread>
#include <vector>

namespace aerotally {

// How many workers share `amount` units of work, at least `perWorker` each.
[[nodiscard]] inline unsigned WorkerCount(std::uint64_t amount, std::uint64_t perWorker) {
    unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return static_cast<unsigned>(std::clamp<std::uint64_t>(amount / perWorker, 1, std::min(cores, 16u)));
}

// Runs work(0) .. work(workers - 1) at once and returns when all have finished.
template <typename Work>
void RunParallel(unsigned workers, const Work& work) {
    std::vector<std::jthread> threads;
    threads.reserve(workers - 1);
    for (unsigned w = 1; w < workers; ++w) threads.emplace_back([&work, w] { work(w); });
    work(0);
}

}  // namespace aerotally
