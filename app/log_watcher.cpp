/*
 * A one-second timer compares the file's size and time with the pair last seen and emits changed
 * when they differ. Both watch and a start from rest take a fresh pair, so earlier changes stay
 * silent.
 */
#include "app/log_watcher.h"

#include <system_error>

namespace aerotally::app {

LogWatcher::LogWatcher(QObject* parent) : QObject(parent) {
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, &LogWatcher::look);
}

void LogWatcher::watch(const std::filesystem::path& path) {
    path_ = path;
    seen_ = state();
}

void LogWatcher::setActive(bool active) {
    if (!active) {
        timer_.stop();
    } else if (!timer_.isActive()) {
        seen_ = state();
        timer_.start();
    }
}

std::optional<std::pair<std::uintmax_t, std::filesystem::file_time_type>> LogWatcher::state() const {
    if (path_.empty()) return std::nullopt;
    // The error_code overloads report a failure without throwing, so a missing file becomes no
    // value.
    std::error_code error;
    const auto size = std::filesystem::file_size(path_, error);
    if (error) return std::nullopt;
    const auto time = std::filesystem::last_write_time(path_, error);
    if (error) return std::nullopt;
    return std::pair{size, time};
}

void LogWatcher::look() {
    auto now = state();
    // Two empty values are equal, so a file that stays away is silent; its return is signalled
    // even with its old size and time.
    if (now == seen_) return;
    seen_ = std::move(now);
    if (seen_) emit changed();  // a file that is gone for now is looked for again next time
}

}  // namespace aerotally::app
