#pragma once
// The game's clock and the two stamp forms it writes: the English date-time of
// BEGIN and END lines and the 12-hour time of every other line.

#include <chrono>
#include <string>

namespace aerotally::bench {

using GameTime = std::chrono::sys_seconds;

// "Sep 25, 2003 8:01:07 PM"
[[nodiscard]] std::string DateTimeStamp(GameTime time);
// "8:01:07 PM"
[[nodiscard]] std::string ClockStamp(GameTime time);
// Seconds since the day's midnight.
[[nodiscard]] int SecondOfDay(GameTime time);

}  // namespace aerotally::bench
