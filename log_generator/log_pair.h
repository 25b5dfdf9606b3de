#pragma once
// A console log and the event log that the same game wrote over the same hours:
// each session announces its missions ("Loading mission", "Mission: <path> is
// Playing") at the seconds the event log's headers carry, and the session's
// players fly them under the names of their STAT blocks.

#include <cstdint>

#include "log_generator/log_generator.h"

namespace aerotally::log_generator {

inline constexpr int kPairMissionMinutes = 120;

// The console log of `console`'s shape (missions of kPairMissionMinutes when its
// missionMinutes is 0) and its event log of about eventsSize bytes: the event
// log's lines are as dense as that size asks over its sessions' missions.
void GenerateLogPair(LogShape console, std::uint64_t eventsSize, const LogSink& consoleSink, const LogSink& eventsSink);

}  // namespace aerotally::log_generator
