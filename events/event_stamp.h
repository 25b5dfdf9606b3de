#pragma once
// The time stamp an event log line starts with: "[Sep 15, 2013 8:33:05 PM] " on
// mission headers and results (or "[15.09.2013 20:33:05] " in other locales),
// "[8:33:05 PM] " or "[20:33:05] " on the lines of a dogfight (the wall clock),
// "15:18:36 " in single player and coop (the mission's game time), or none.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/conversions.h"

namespace aerotally {

enum class StampForm : std::uint8_t { kNone, kDated, kClock, kGameTime };

struct EventStamp {
    StampForm form = StampForm::kNone;
    int seconds = 0;  // since midnight; 0 without a stamp
    std::optional<Date> date;  // kDated only
    std::string_view body;  // the line after the stamp and its blank
};

// A bracketed text that is no date or time is no stamp: the line is all body.
[[nodiscard]] EventStamp ReadEventStamp(std::string_view line);

// The stamp's time of day as "HH:MM:SS" (24 hours).
[[nodiscard]] std::string StampTimeText(const EventStamp& stamp);

}  // namespace aerotally
