#pragma once
// The game's event log loaded: its lines (read and cut by the same loader as the
// console log) and its missions, from one "Mission: ... is Playing" to the next
// (the lines before the first header make a mission of their own, without
// header). The loader shows the few lines that hold ": " while it cuts the text,
// which finds the headers, so the log loads in the time its bytes take and costs
// little more memory than they do. A line's kind, actors and position are read
// from its text when asked for; a mission's clock when it is first asked for.
//
// Wall-clock stamps are dated from their mission's header: a stamp more than
// twelve hours earlier than the one before it is the next day, a smaller step
// back (servers write such) stays on the same day; a later dated stamp sets the
// day again. Game-time stamps are no wall clock and get no date.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "events/event_line.h"
#include "platform/conversions.h"
#include "text/text_file.h"

namespace aerotally {

struct EventMission {
    std::size_t firstLine = 0;
    std::size_t endLine = 0;  // past its last line
    bool hasHeader = false;  // firstLine is its "Mission: ... is Playing"
    std::optional<Date> date;  // of its header
    friend bool operator==(const EventMission&, const EventMission&) = default;
};

// How a mission's stamps run: whether they are its game time, and from which
// lines on its wall-clock stamps are of a later day.
struct MissionClock {
    bool gameTime = false;
    struct DayStart {
        std::size_t line = 0;
        int day = 0;  // days after the mission's date
        friend bool operator==(const DayStart&, const DayStart&) = default;
    };
    std::vector<DayStart> dayStarts;  // ascending; none: all on the header's day
    friend bool operator==(const MissionClock&, const MissionClock&) = default;
};

// Counts the days of a mission's wall-clock stamps as its lines are read in
// order: the days after its header's date that each stamp is of.
class MissionDays {
public:
    explicit MissionDays(const EventMission& mission) : date_(mission.date) {}
    // The day of the next line, whose stamp is `stamp`.
    int Next(const EventStamp& stamp);
    // The date of that line: of a wall-clock stamp in a dated mission only.
    [[nodiscard]] std::optional<Date> DateOf(const EventStamp& stamp) const;

private:
    std::optional<Date> date_;
    std::optional<int> previous_;  // the last wall-clock stamp's seconds
    int day_ = 0;
};

// One line read, with the date its stamp is of (wall-clock stamps only).
struct Event {
    std::size_t line = 0;
    EventLine read;
    std::optional<Date> date;
};

class EventLog {
public:
    enum class Refresh { kUnchanged, kGrown, kReloaded };

    // Raises FileOpenError when the file cannot be opened or read.
    void Load(const std::filesystem::path& path);
    void LoadBytes(std::string_view bytes);
    // Takes up what the game appended since, or loads the file again when it was
    // cut short or written anew. Raises FileOpenError when it cannot be read.
    [[nodiscard]] Refresh RefreshFile();

    [[nodiscard]] const TextLines& lines() const noexcept { return lines_; }
    [[nodiscard]] const std::vector<EventMission>& missions() const noexcept { return missions_; }
    // The kind of line `line` (line < lines().size()), read from it.
    [[nodiscard]] EventKind KindOf(std::size_t line) const;
    // The mission that holds line (line < lines().size()).
    [[nodiscard]] std::size_t MissionOf(std::size_t line) const noexcept;
    // The mission's path as its header names it; nothing without header.
    [[nodiscard]] std::optional<std::string_view> MissionPath(const EventMission& mission) const;
    // Mission m's clock (m < missions().size()), read from its lines the first time;
    // safe from several threads.
    [[nodiscard]] const MissionClock& ClockOf(std::size_t m) const;
    // Line `line` read (line < lines().size()).
    [[nodiscard]] Event EventAt(std::size_t line) const;

private:
    // Missions from line `from` on, with the headers the loader found there.
    void PlaceMissions(std::size_t from, const std::vector<std::pair<std::size_t, std::optional<Date>>>& headers);

    std::filesystem::path path_;
    TextLines lines_;
    std::vector<EventMission> missions_;
    mutable std::unique_ptr<std::mutex> clockLock_ = std::make_unique<std::mutex>();
    mutable std::vector<std::unique_ptr<const MissionClock>> clocks_;  // by mission; none until asked for
};

// The missions (indices into the log's, ascending) in consecutive shares of about
// the same number of lines, for a reading shared among workers: as many shares as
// the lines give workers of at least linesPerWorker, whole missions each.
[[nodiscard]] std::vector<std::span<const std::size_t>> MissionShares(const EventLog& log,
                                                                      std::span<const std::size_t> missions,
                                                                      std::uint64_t linesPerWorker);

}  // namespace aerotally
