#pragma once
// The game's event log loaded: its lines (read and cut by the same loader as the
// console log), each line's stamp kept in four bytes, and the missions, from one
// "Mission: ... is Playing" to the next (the lines before the first header make a
// mission of their own, without header). A line's kind, actors and position are
// read from its text when asked for, so the log costs little more than its bytes
// and loads in little more time than it takes to read them.
//
// Wall-clock stamps are dated from their mission's header: a stamp more than
// twelve hours earlier than the one before it is the next day, a smaller step
// back (servers write such) stays on the same day; a later dated stamp sets the
// day again. Game-time stamps are no wall clock and get no date.

#include <cstdint>
#include <filesystem>
#include <optional>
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
    bool gameTime = false;  // its events are stamped with the mission's game time
    // From line on, wall-clock stamps are day days after date.
    struct DayStart {
        std::size_t line = 0;
        int day = 0;
    };
    std::vector<DayStart> dayStarts;  // ascending; none: all on the header's day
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
    // Line `line` read (line < lines().size()).
    [[nodiscard]] Event EventAt(std::size_t line) const;

private:
    void ReadStamps(std::size_t first);
    void PlaceMissions(std::size_t fromLine);

    std::filesystem::path path_;
    TextLines lines_;
    // Per line: the stamp's seconds, its form and whether it is a header, packed.
    std::vector<std::uint32_t> summaries_;
    std::vector<EventMission> missions_;
};

}  // namespace aerotally
