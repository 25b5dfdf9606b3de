/*
 * Runs PilotStatistics() on a worker thread and hands the result over through done_: while it is
 * false the results are the worker's, once true pilots() and error() give them out. The worker
 * reads log_ and missions_ without a lock, so forget() stops it before changing them.
 */
#include "app/pilots_reader.h"

#include <QMetaObject>

#include <utility>

namespace aerotally::app {

PilotsReader::PilotsReader(Priority priority, QObject* parent) : QObject(parent), priority_(priority) {}

PilotsReader::~PilotsReader() { thread_.Stop(); }

void PilotsReader::start(const EventLog& log, std::vector<std::size_t> missions) {
    forget();
    log_ = &log;
    missions_ = std::move(missions);
    run();
}

void PilotsReader::pause() {
    if (!thread_.Started() || done_.load(std::memory_order_acquire)) return;
    thread_.Stop();
    // The reading may have finished between the test above and the stop; its result is then kept
    // and resume() has nothing to do.
    cut_ = !done_.load(std::memory_order_acquire);
}

void PilotsReader::resume() {
    if (!cut_) return;
    cut_ = false;
    run();
}

void PilotsReader::forget() {
    thread_.Stop();
    cut_ = false;
    done_.store(false, std::memory_order_release);
    pilots_.clear();
    error_ = nullptr;
    log_ = nullptr;
    missions_.clear();
}

void PilotsReader::waitFor(std::chrono::milliseconds most) {
    std::unique_lock lock(doneLock_);
    doneSignal_.wait_for(lock, most, [this] { return done_.load(std::memory_order_acquire) || !thread_.Started(); });
}

const std::vector<PilotStats>* PilotsReader::pilots() const noexcept {
    return done_.load(std::memory_order_acquire) ? &pilots_ : nullptr;
}

std::exception_ptr PilotsReader::error() const noexcept {
    return done_.load(std::memory_order_acquire) ? error_ : nullptr;
}

void PilotsReader::run() {
    done_.store(false, std::memory_order_release);
    const std::uint64_t reading = ++reading_;
    thread_.Start([this, reading](const std::stop_token& stop) noexcept {
        if (priority_ == Priority::kBackground) RunBelowTheUser();
        std::vector<PilotStats> read;
        std::exception_ptr error;
        try {
            read = PilotStatistics(*log_, missions_, stop);
        } catch (...) {
            // A failed reading counts as done as well: pilots() then gives an empty vector and
            // error() the exception.
            error = std::current_exception();
        }
        if (stop.stop_requested()) return;
        {
            // Without the lock, waitFor() could find done_ false, miss the signal and sleep out
            // its full time.
            const std::lock_guard lock(doneLock_);
            pilots_ = std::move(read);
            error_ = error;
            done_.store(true, std::memory_order_release);
        }
        doneSignal_.notify_all();
        // Told on the window's thread; dropped when the reader is gone by then.
        QMetaObject::invokeMethod(
            this,
            [this, reading] {
                // forget() leaves reading_ unchanged but clears done_, so a late word with a
                // matching number is stopped by pilots().
                if (reading == reading_ && pilots() != nullptr) emit ready();
            },
            Qt::QueuedConnection);
    });
}

}  // namespace aerotally::app
