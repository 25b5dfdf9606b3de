#include "platform/concurrency.h"

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

namespace aerotally {

unsigned UsableCpuCount() {
    // The calling thread's mask: the process's, unless a thread narrowed its own.
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0) return static_cast<unsigned>(count);
    }
    return std::max(1u, std::thread::hardware_concurrency());  // more CPUs than a cpu_set_t holds
}

// A thread's nice value is its own on Linux (the threads it starts take it on): ten
// steps nicer than the program's main thread, as far as there are steps; the same
// however often asked.
void detail::LowerThisThread() {
    errno = 0;
    const int program = getpriority(PRIO_PROCESS, static_cast<id_t>(getpid()));
    if (program == -1 && errno != 0) return;
    (void)setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), std::min(program + 10, 19));
}

}  // namespace aerotally
