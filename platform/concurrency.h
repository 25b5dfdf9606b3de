#pragma once
// Every thread the program starts, started here. The rules:
//
// - Workers only compute. They never touch a Progress, an Interaction or a widget:
//   every callback a caller passes in (the pulse of RunWhileShowing, whileWaiting of
//   OrderedProducer::TakeNext) runs on the caller's own thread, so a window handler
//   that starts work may update its widgets from those callbacks.
// - A worker's exception reaches the caller, never std::terminate: RunParallel
//   rethrows the lowest-numbered worker's once all have finished, OrderedProducer
//   hands an item's error over in the item's place, RunWhileShowing rethrows the
//   work's.
// - No thread outlives the call or the object that started it.
// - How many workers: WorkerCount, never more than the CPUs this process may run on
//   (its affinity, so a taskset or a container's CPU limit is respected).

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/interaction.h"

namespace aerotally {

// The CPUs this process may run on, at least 1.
[[nodiscard]] unsigned UsableCpuCount();

namespace detail {
inline std::atomic<unsigned> workersForTests{1};
// Set by RunBelowTheUser: the thread's workers are lowered as it is.
inline thread_local bool runsBelowTheUser = false;
// The system's part of RunBelowTheUser, for the calling thread.
void LowerThisThread();
}  // namespace detail

// The calling thread, and the workers it starts from now on (RunParallel), run
// below the priority of the user's own work: a reading in the background leaves
// the window's thread the CPUs it asks for.
inline void RunBelowTheUser() {
    detail::LowerThisThread();
    detail::runsBelowTheUser = true;
}

// For tests only: while one lives, WorkerCount counts at least `workers` usable CPUs,
// so that the tests of work shared by workers (a text cut at their stretches' seams)
// share it on a machine that gives one CPU too.
class AtLeastWorkersForTests {
public:
    explicit AtLeastWorkersForTests(unsigned workers) : previous_(detail::workersForTests.exchange(workers)) {}
    ~AtLeastWorkersForTests() { detail::workersForTests = previous_; }
    AtLeastWorkersForTests(const AtLeastWorkersForTests&) = delete;
    AtLeastWorkersForTests& operator=(const AtLeastWorkersForTests&) = delete;

private:
    unsigned previous_;
};

// How many workers share `amount` units of work, at least `perWorker` each; at least
// 1, at most the usable CPUs and 16.
[[nodiscard]] inline unsigned WorkerCount(std::uint64_t amount, std::uint64_t perWorker) {
    const unsigned cpus = std::max(std::min(UsableCpuCount(), 16u), detail::workersForTests.load());
    return static_cast<unsigned>(std::clamp<std::uint64_t>(amount / perWorker, 1, cpus));
}

// Fork/join: runs work(0) .. work(workers - 1) at once, work(0) on the caller's
// thread, and returns when all have finished. Callers merge the workers' results in
// order, so the outcome is that of one pass.
template <typename Work>
void RunParallel(unsigned workers, const Work& work) {
    std::vector<std::exception_ptr> errors(std::max(workers, 1u));
    auto guarded = [&](unsigned w) {
        try {
            work(w);
        } catch (...) {
            errors[w] = std::current_exception();
        }
    };
    {
        std::vector<std::jthread> threads;
        threads.reserve(errors.size() - 1);
        const bool below = detail::runsBelowTheUser;
        for (unsigned w = 1; w < workers; ++w) {
            threads.emplace_back([&guarded, below, w] {
                if (below) RunBelowTheUser();
                guarded(w);
            });
        }
        guarded(0);
    }  // joined here
    for (const auto& error : errors) {
        if (error) std::rethrow_exception(error);
    }
}

// Starts work on a helper thread and returns at once, so that the caller's thread
// does other things meanwhile. The caller waits for it (get(), which rethrows its
// exception) before it touches what the work writes; destroying the future waits
// as well.
template <typename Work>
[[nodiscard]] std::future<void> StartInBackground(Work&& work) {
    return std::async(std::launch::async, std::forward<Work>(work));
}

// Runs work(stop) on a thread of its own until it ends or its owner stops it: Stop()
// asks it to end and waits for it, and so does starting another or destroying it.
// The work passes its errors on itself, so it may raise none.
class StoppableThread {
public:
    StoppableThread() = default;
    ~StoppableThread() { Stop(); }
    StoppableThread(const StoppableThread&) = delete;
    StoppableThread& operator=(const StoppableThread&) = delete;

    template <typename Work>
    void Start(Work work) {
        static_assert(std::is_nothrow_invocable_v<Work&, std::stop_token>, "the work passes its errors on itself");
        Stop();
        thread_ = std::jthread(std::move(work));
    }
    void Stop() {
        if (!thread_.joinable()) return;
        thread_.request_stop();
        thread_.join();
    }
    // Started and not stopped: it may still run.
    [[nodiscard]] bool Started() const noexcept { return thread_.joinable(); }

private:
    std::jthread thread_;
};

// Runs work on a helper thread and meanwhile calls pulse on the caller's thread every
// kProgressPulse, so that the windows repaint and stay usable while it runs. Returns
// work's result or rethrows its exception.
template <typename Work>
auto RunWhileShowing(const std::function<void()>& pulse, Work&& work) {
    auto done = std::async(std::launch::async, std::forward<Work>(work));
    while (done.wait_for(kProgressPulse) != std::future_status::ready) {
        if (pulse) pulse();
    }
    return done.get();
}

// Makes items 0 .. count - 1 on `workers` threads while the caller takes them one by
// one in order. Back-pressure: no worker starts an item more than `ahead` places
// past the next one the caller takes, so only that many finished items wait in
// memory. Destroying the producer stops the workers after the items they are making.
template <typename Item>
class OrderedProducer {
public:
    using Make = std::function<Item(std::int64_t index)>;

    // One item, or the exception that making it raised.
    struct Made {
        Item item{};
        std::exception_ptr error;
        // The item, or the exception rethrown.
        Item& Get() {
            if (error) std::rethrow_exception(error);
            return item;
        }
    };

    OrderedProducer(std::int64_t count, unsigned workers, std::int64_t ahead, Make make)
        : make_(std::move(make)),
          made_(static_cast<std::size_t>(std::max<std::int64_t>(count, 0))),
          count_(count),
          ahead_(std::max<std::int64_t>(ahead, 1)) {
        for (unsigned w = 0; w < workers; ++w) workers_.emplace_back([this] { Work(); });
    }
    ~OrderedProducer() {
        {
            std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        workToDo_.notify_all();
    }
    OrderedProducer(const OrderedProducer&) = delete;
    OrderedProducer& operator=(const OrderedProducer&) = delete;

    // The next item in order; calls whileWaiting every kProgressPulse until it is made.
    [[nodiscard]] Made TakeNext(const std::function<void()>& whileWaiting) {
        std::unique_lock lock(mutex_);
        auto& slot = made_.at(static_cast<std::size_t>(taken_));
        while (!itemMade_.wait_for(lock, kProgressPulse, [&] { return slot.has_value(); })) {
            lock.unlock();
            if (whileWaiting) whileWaiting();
            lock.lock();
        }
        Made made = std::move(*slot);
        slot.reset();
        ++taken_;
        if (waitingForRoom_ > 0 && next_ < taken_ + RoomToResume()) workToDo_.notify_all();
        return made;
    }

private:
    // Waiting workers resume once half the room is free again: woken one at a time,
    // they would only take turns at the lock.
    [[nodiscard]] std::int64_t RoomToResume() const { return std::max<std::int64_t>(ahead_ / 2, 1); }

    void Work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            if (!stopped_ && next_ < count_ && next_ >= taken_ + ahead_) {
                ++waitingForRoom_;
                workToDo_.wait(lock, [&] { return stopped_ || next_ < taken_ + RoomToResume(); });
                --waitingForRoom_;
            }
            if (stopped_ || next_ >= count_) return;
            const std::int64_t index = next_++;
            lock.unlock();
            Made made;
            try {
                made.item = make_(index);
            } catch (...) {
                made.error = std::current_exception();
            }
            lock.lock();
            made_[static_cast<std::size_t>(index)] = std::move(made);
            if (index == taken_) itemMade_.notify_one();  // the one the caller waits for
        }
    }

    const Make make_;
    std::mutex mutex_;
    std::condition_variable workToDo_;
    std::condition_variable itemMade_;
    std::vector<std::optional<Made>> made_;
    const std::int64_t count_;
    const std::int64_t ahead_;
    std::int64_t next_ = 0;  // the next item a worker takes
    std::int64_t taken_ = 0;  // items the caller has taken
    int waitingForRoom_ = 0;
    bool stopped_ = false;
    std::vector<std::jthread> workers_;  // last: they are joined before the rest goes
};

}  // namespace aerotally
