#pragma once
// The pilots' figures of a set of missions, read on a thread of their own: over a
// gigabyte of event log they take seconds, and the window stays at the user's
// hand meanwhile. It says when they are ready.

#include <QObject>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <mutex>
#include <vector>

#include "events/event_log.h"
#include "events/pilot_stats.h"
#include "platform/concurrency.h"

namespace aerotally::app {

class PilotsReader : public QObject {
    Q_OBJECT

public:
    // A reading that nobody waits for yet runs below the user's own work.
    enum class Priority { kAwaited, kBackground };
    explicit PilotsReader(Priority priority, QObject* parent = nullptr);
    ~PilotsReader() override;
    PilotsReader(const PilotsReader&) = delete;
    PilotsReader& operator=(const PilotsReader&) = delete;

    // Reads the pilots of the missions of log, the reading before forgotten. The
    // log must stay as it is until pause() or forget().
    void start(const EventLog& log, std::vector<std::size_t> missions);
    // Stops a reading under way, to be taken up by resume(): while the log is read anew.
    void pause();
    // Starts again a reading that pause() cut short: the log stayed as it was.
    void resume();
    // Stops and forgets the reading: the log is gone or changed.
    void forget();

    // Waits up to `most` for the reading to end: a small one spares the user the wait's note.
    void waitFor(std::chrono::milliseconds most);
    // The pilots once read; nullptr while they are read, and with no reading.
    [[nodiscard]] const std::vector<PilotStats>* pilots() const noexcept;
    // What the reading raised, once it ended so.
    [[nodiscard]] std::exception_ptr error() const noexcept;

signals:
    void ready();

private:
    void run();

    const Priority priority_;
    const EventLog* log_ = nullptr;
    std::vector<std::size_t> missions_;
    bool cut_ = false;  // paused before the reading ended
    std::uint64_t reading_ = 0;  // counts the readings, so a late word of an old one is ignored
    std::vector<PilotStats> pilots_;  // the thread's until done_
    std::exception_ptr error_;  // likewise
    std::atomic<bool> done_ = false;
    std::mutex doneLock_;
    std::condition_variable doneSignal_;
    StoppableThread thread_;  // last: stopped before the rest goes
};

}  // namespace aerotally::app
