#pragma once
// Watches the shown log for the game's writing: once a second it looks at the
// file's size and time, and tells when they changed, so that growth is taken up
// at most once a second and an idle log costs a look at its size.

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <utility>

namespace aerotally::app {

class LogWatcher : public QObject {
    Q_OBJECT

public:
    explicit LogWatcher(QObject* parent = nullptr);

    // Watches path from now on (what it holds now counts as seen).
    void watch(const std::filesystem::path& path);
    void setActive(bool active);

signals:
    void changed();

private:
    void look();
    [[nodiscard]] std::optional<std::pair<std::uintmax_t, std::filesystem::file_time_type>> state() const;

    QTimer timer_;
    std::filesystem::path path_;
    std::optional<std::pair<std::uintmax_t, std::filesystem::file_time_type>> seen_;
};

}  // namespace aerotally::app
