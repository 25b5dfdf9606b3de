#pragma once
// The event log's events and pilots as the JSON objects that the events and
// follow commands print; texts in UTF-8.

#include "cli/stats_json.h"
#include "events/event_log.h"
#include "events/pilot_stats.h"

namespace aerotally::cli {

// {"line": n (from 0, as the series counts), "time": "HH:MM:SS" or null, "date" (wall clock only),
// "kind", and what the kind names: "actor" or "victim" and "by", "user", "at", ...}
[[nodiscard]] Json EventJson(const Event& event);

// A mission without its events: {"mission": path or null, "date", "gameTime"}.
[[nodiscard]] Json MissionJson(const EventLog& log, std::size_t mission);

[[nodiscard]] Json PilotJson(const PilotStats& pilot);

}  // namespace aerotally::cli
