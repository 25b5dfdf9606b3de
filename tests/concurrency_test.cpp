/*
 * Checks the helpers that spread work over threads, show progress meanwhile and hand over results
 * in order. The work passed in records what it saw in atomics, or in variables that one thread
 * writes, and the test compares them once the threads have been joined or the call has returned.
 * Short sleeps and waits force the interleavings in which a wrong order or an early return would
 * show. The Linux tests change affinity and priority only on threads started for that purpose, so
 * the thread running the tests keeps its own.
 */
#include <gtest/gtest.h>

#include "platform/concurrency.h"

#ifdef __linux__
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <atomic>
#include <chrono>
#include <new>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace aerotally {
namespace {

using namespace std::chrono_literals;

// The second argument is the least work worth a worker: 31 items at 16 each still make one, 32
// make two, and no items at all make one as well.
TEST(WorkerCount, SharesTheWorkButNeverExceedsTheUsableCpus) {
    // The count is also capped at 16, whatever the machine offers; with a single CPU even the 32
    // items get one worker.
    const unsigned cpus = std::min(UsableCpuCount(), 16u);
    ASSERT_GE(UsableCpuCount(), 1u);
    EXPECT_EQ(WorkerCount(0, 16), 1u);
    EXPECT_EQ(WorkerCount(31, 16), 1u);
    EXPECT_EQ(WorkerCount(32, 16), std::min(2u, cpus));
    EXPECT_EQ(WorkerCount(1'000'000, 1), cpus);
}

#ifdef __linux__
TEST(WorkerCount, FollowsTheAffinityNotTheMachine) {
    // On a thread allowed one CPU (as under a taskset or a container's limit) the
    // count is 1, however many the machine has.
    unsigned usable = 0;
    unsigned workers = 0;
    unsigned seamWorkers = 0;
    std::thread narrowed([&] {
        cpu_set_t set;
        CPU_ZERO(&set);
        // A failing ASSERT leaves only this lambda. The counts then stay 0, and the comparisons
        // after the join fail too.
        ASSERT_EQ(sched_getaffinity(0, sizeof(set), &set), 0);
        // The first CPU of the allowed set is looked up, because CPU 0 may be outside it.
        int first = 0;
        while (!CPU_ISSET(first, &set)) ++first;
        CPU_ZERO(&set);
        CPU_SET(first, &set);
        ASSERT_EQ(pthread_setaffinity_np(pthread_self(), sizeof(set), &set), 0);
        usable = UsableCpuCount();
        workers = WorkerCount(1'000'000, 1);
        // The tests of the workers' seams ask for two anyway.
        const AtLeastWorkersForTests seams(2);
        seamWorkers = WorkerCount(1'000'000, 1);
    });
    // The counts are plain variables; the join is what makes reading them here well defined.
    narrowed.join();
    EXPECT_EQ(usable, 1u);
    EXPECT_EQ(workers, 1u);
    EXPECT_EQ(seamWorkers, 2u);
    // Back on the test's thread neither the narrowed affinity nor the request for two workers may
    // have left a trace.
    EXPECT_EQ(WorkerCount(1'000'000, 1), std::min(UsableCpuCount(), 16u));
}
#endif

TEST(RunParallel, RunsEveryWorkerOnceAndTheFirstOnTheCallersThread) {
    std::vector<std::atomic<int>> runs(5);
    std::thread::id first;
    RunParallel(5, [&](unsigned w) {
        ++runs[w];
        // Only worker 0 writes this, and it is read after the call has returned, so it needs no
        // atomic.
        if (w == 0) first = std::this_thread::get_id();
    });
    for (const auto& count : runs) EXPECT_EQ(count, 1);
    EXPECT_EQ(first, std::this_thread::get_id());
}

TEST(RunParallel, AThrowingWorkerReachesTheCallerOnceAllHaveFinished) {
    struct Case {
        std::set<unsigned> throwing;
        std::string expected;  // the lowest-numbered worker's error wins
    };
    // With workers 3 and 1 throwing, "1" is expected whichever threw first. Worker 0 runs on the
    // caller's thread, so its error must not end the call while the others are still at work.
    const std::vector<Case> cases{{{2}, "2"}, {{0}, "0"}, {{3, 1}, "1"}, {{0, 1, 2, 3}, "0"}};
    for (const auto& c : cases) {
        std::vector<std::atomic<bool>> finished(4);
        try {
            RunParallel(4, [&](unsigned w) {
                if (c.throwing.contains(w)) throw std::runtime_error(std::to_string(w));
                std::this_thread::sleep_for(5ms);  // still running when the others throw
                finished[w] = true;
            });
            ADD_FAILURE() << "no exception for " << c.expected;
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(), c.expected);
        }
        // Every worker that did not throw must have got past its sleep by now; a call that
        // returned early would leave a false here.
        for (unsigned w = 0; w < 4; ++w) EXPECT_EQ(finished[w], !c.throwing.contains(w)) << w;
    }
}

TEST(RunParallel, AnAllocationFailureInAWorkerIsAnOrdinaryException) {
    EXPECT_THROW(RunParallel(3,
                             [](unsigned w) {
                                 if (w == 2) throw std::bad_alloc();
                             }),
                 std::bad_alloc);
}

#ifdef __linux__
// A reading in the background runs below the user's work, and so do the workers it
// shares it with; the caller's thread stays as it was.
TEST(RunBelowTheUser, LowersTheThreadAndTheWorkersItStarts) {
    const AtLeastWorkersForTests workers(3);
    // On Linux the nice value belongs to the thread, so passing a thread id reads that thread's
    // value alone.
    const int own = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    std::vector<int> seen(3, own);
    std::thread background([&] {
        RunBelowTheUser();
        // Each worker writes only its own element, so the vector needs no lock.
        RunParallel(3, [&](unsigned w) { seen[w] = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())); });
    });
    background.join();
    // Ten steps down, but 19 is the lowest priority there is: 0 becomes 10, and 15 becomes 19.
    for (const int priority : seen) EXPECT_EQ(priority, std::min(own + 10, 19));
    EXPECT_EQ(getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())), own);
}
#endif

TEST(RunWhileShowing, PulsesOnTheCallersThreadUntilTheWorkIsDone) {
    std::atomic<int> pulses{0};
    bool pulsedElsewhere = false;
    const auto caller = std::this_thread::get_id();
    // The work ends only after two pulses, so the call must keep pulsing while the work runs on
    // another thread.
    const int result = RunWhileShowing(
        [&] {
            pulsedElsewhere = pulsedElsewhere || std::this_thread::get_id() != caller;
            ++pulses;
        },
        [&] {
            while (pulses < 2) std::this_thread::sleep_for(1ms);
            return 42;
        });
    EXPECT_EQ(result, 42);
    EXPECT_GE(pulses, 2);
    EXPECT_FALSE(pulsedElsewhere);
}

TEST(RunWhileShowing, RethrowsTheWorksException) {
    // An empty pulse function is allowed. The lambda names its return type because a body that
    // only throws would be deduced as void.
    EXPECT_THROW(RunWhileShowing({}, []() -> int { throw std::bad_alloc(); }), std::bad_alloc);
}

TEST(OrderedProducer, HandsOverInOrderWhateverOrderTheItemsAreMadeIn) {
    OrderedProducer<int> producer(60, 4, 8, [](std::int64_t i) {
        if (i % 3 == 0) std::this_thread::sleep_for(1ms);  // later ones finish first
        return static_cast<int>(i * i);
    });
    // Item 3 sleeps while 4 and 5 may already be made, yet 9 has to come before 16 and 25.
    for (int i = 0; i < 60; ++i) EXPECT_EQ(producer.TakeNext({}).Get(), i * i);
}

TEST(OrderedProducer, WorkersStayWithinTheRoomAheadOfTheCaller) {
    constexpr std::int64_t kAhead = 6;
    std::atomic<std::int64_t> taken{0};
    std::atomic<std::int64_t> furthest{0};  // how far past the taken items a worker started
    OrderedProducer<std::int64_t> producer(200, 4, kAhead, [&](std::int64_t i) {
        // The counter rises only after TakeNext has returned, so a worker may measure one more
        // than the true distance.
        const std::int64_t past = i - taken;
        std::int64_t seen = furthest;
        // Raises the maximum without a lock: a failed exchange reloads the current value, and the
        // loop ends once another worker has stored one at least as large.
        while (past > seen && !furthest.compare_exchange_weak(seen, past)) {}
        return i;
    });
    for (std::int64_t i = 0; i < 200; ++i) {
        if (i % 40 == 0) std::this_thread::sleep_for(5ms);  // a slow caller: the workers must wait
        EXPECT_EQ(producer.TakeNext({}).Get(), i);
        ++taken;
    }
    EXPECT_LE(furthest, kAhead);
}

TEST(OrderedProducer, AnItemsErrorArrivesInItsPlaceAndTheRestStillComes) {
    OrderedProducer<std::string> producer(8, 3, 4, [](std::int64_t i) {
        if (i == 5) throw std::runtime_error("item 5");
        return std::to_string(i);
    });
    for (int i = 0; i < 8; ++i) {
        // Taking item 5 does not throw; its error waits in the result until Get is called, and
        // items 6 and 7 follow as usual.
        auto made = producer.TakeNext({});
        if (i == 5) {
            EXPECT_THROW(made.Get(), std::runtime_error);
        } else {
            EXPECT_EQ(made.Get(), std::to_string(i));
        }
    }
}

TEST(OrderedProducer, WhileWaitingRunsOnTheCallersThread) {
    std::atomic<int> waits{0};
    bool waitedElsewhere = false;
    const auto caller = std::this_thread::get_id();
    OrderedProducer<int> producer(1, 2, 4, [&](std::int64_t) {
        while (waits < 2) std::this_thread::sleep_for(1ms);
        return 7;
    });
    // The only item is finished after two calls of the waiting function, so TakeNext has to call
    // it repeatedly.
    EXPECT_EQ(producer
                  .TakeNext([&] {
                      waitedElsewhere = waitedElsewhere || std::this_thread::get_id() != caller;
                      ++waits;
                  })
                  .Get(),
              7);
    EXPECT_FALSE(waitedElsewhere);
}

TEST(OrderedProducer, GoingAwayEarlyStopsTheWorkers) {
    std::atomic<std::int64_t> made{0};
    {
        OrderedProducer<int> producer(100'000, 4, 16, [&](std::int64_t) { return static_cast<int>(++made); });
        for (int i = 0; i < 3; ++i) (void)producer.TakeNext({});
    }  // must not wait for the remaining items
    // Three items taken and room for 16 ahead make about 19; the limit of 100 leaves slack, yet is
    // far below the whole count.
    EXPECT_LT(made, 100);
}

}  // namespace
}  // namespace aerotally
