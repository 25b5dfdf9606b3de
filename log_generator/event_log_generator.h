#pragma once
// A made-up event log of a busy dogfight server, as the game writes it: missions
// one after another, each with its dated header, and between them the lines of
// pilots who connect, choose their side, hop between crew seats, switch their
// lights, take off, shoot each other down, bail out, land and leave, in about the
// proportions of real servers' logs.

#include <cstdint>
#include <string>

#include "log_generator/log_generator.h"

namespace aerotally::log_generator {

struct EventLogShape {
    std::uint64_t size = 1 << 20;  // the log ends with the first mission past it
    std::uint64_t seed = 1;
    int pilots = 48;  // connected at once
    int missionMinutes = 120;
};

void GenerateEventLog(const EventLogShape& shape, const LogSink& sink);
[[nodiscard]] std::string GenerateEventLog(const EventLogShape& shape);

}  // namespace aerotally::log_generator
