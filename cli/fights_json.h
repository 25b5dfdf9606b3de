#pragma once
// The figures of the event log tied to the console log, as report --events and
// stats --events add them; the keys of the events command, texts in UTF-8.

#include <CLI/CLI.hpp>

#include <cstdint>
#include <optional>
#include <string>

#include "cli/stats_json.h"
#include "events/event_log.h"
#include "log/console_log.h"
#include "stats/mission_tie.h"

namespace aerotally::cli {

struct TiedEvents {
    EventLog events;
    MissionTie tie;
};

// --events EVENTLOG on command, into path.
void AddEventsOption(CLI::App& command, std::string& path);

// The event log named (a UTF-8 path) loaded and tied to console; nothing without a name.
[[nodiscard]] std::optional<TiedEvents> LoadTiedEvents(const ConsoleLog& console, const std::string& path);

// {"tie": "tied" | "clocksDisagree" | "gameTime", "missions": [the session's], "untied": [...],
//  "kills": [event objects with "shared" and "crew"], "pilots": [the session's players'],
//  "shotDown": [{"attacker", "victim", "count"} among them]}
[[nodiscard]] Json SessionFightsJson(const ConsoleLog& console, const TiedEvents& tied, std::int64_t session);

// {"tie": ..., "pilot": the player's figures over the session's missions or the file's, or null}
[[nodiscard]] Json PlayerFightsJson(const TiedEvents& tied, std::optional<std::int64_t> session,
                                    const std::string& player);

}  // namespace aerotally::cli
