#pragma once
// The event log's missions tied to the console log's sessions. Both logs are
// written by the same game with the same clock, so each mission whose header's
// date and time fall inside a session's span (its BEGIN stamp to its last line's
// time) belongs to that session; a mission inside no session is listed on its
// own. The console log repeats a mission's header ("Mission: <path> is Playing")
// in the same second: when it names missions that the event log holds at other
// times only, the two clocks disagree (a player's client log against a server's
// console log, say) and nothing is tied. Nor is an event log whose missions run
// in game time, which is no wall clock.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "events/event_log.h"
#include "log/console_log.h"

namespace aerotally {

enum class TieState : std::uint8_t {
    kTied,
    kClocksDisagree,
    kGameTime,
};

struct MissionTie {
    TieState state = TieState::kTied;
    // By session: its missions, ascending; all empty when nothing is tied.
    std::vector<std::vector<std::size_t>> sessionMissions;
    // The missions of no session, ascending (every mission when nothing is tied).
    std::vector<std::size_t> untied;
    friend bool operator==(const MissionTie&, const MissionTie&) = default;
};

[[nodiscard]] MissionTie TieMissions(const ConsoleLog& console, const EventLog& events);

}  // namespace aerotally
