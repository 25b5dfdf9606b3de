#include "app/pilots_reader.h"

#include <QMetaObject>

#include <utility>

namespace aerotally::app {

PilotsReader::PilotsReader(QObject* parent) : QObject(parent) {}

PilotsReader::~PilotsReader() { stopThread(); }

void PilotsReader::start(const EventLog& log, std::vector<std::size_t> missions) {
    forget();
    log_ = &log;
    missions_ = std::move(missions);
    run();
}

void PilotsReader::pause() {
    if (!thread_.joinable() || done_.load(std::memory_order_acquire)) return;
    stopThread();
    cut_ = !done_.load(std::memory_order_acquire);
}

void PilotsReader::resume() {
    if (!cut_) return;
    cut_ = false;
    run();
}

void PilotsReader::forget() {
    stopThread();
    cut_ = false;
    done_.store(false, std::memory_order_release);
    pilots_.clear();
    log_ = nullptr;
    missions_.clear();
}

void PilotsReader::waitFor(std::chrono::milliseconds most) {
    std::unique_lock lock(doneLock_);
    doneSignal_.wait_for(lock, most, [this] { return done_.load(std::memory_order_acquire) || !thread_.joinable(); });
}

const std::vector<PilotStats>* PilotsReader::pilots() const noexcept {
    return done_.load(std::memory_order_acquire) ? &pilots_ : nullptr;
}

void PilotsReader::run() {
    done_.store(false, std::memory_order_release);
    const std::uint64_t reading = ++reading_;
    thread_ = std::jthread([this, reading](const std::stop_token& stop) {
        std::vector<PilotStats> read = PilotStatistics(*log_, missions_, stop);
        if (stop.stop_requested()) return;
        {
            const std::lock_guard lock(doneLock_);
            pilots_ = std::move(read);
            done_.store(true, std::memory_order_release);
        }
        doneSignal_.notify_all();
        // Told on the window's thread; dropped when the reader is gone by then.
        QMetaObject::invokeMethod(
            this,
            [this, reading] {
                if (reading == reading_ && pilots() != nullptr) emit ready();
            },
            Qt::QueuedConnection);
    });
}

void PilotsReader::stopThread() {
    if (!thread_.joinable()) return;
    thread_.request_stop();
    thread_.join();
}

}  // namespace aerotally::app
