#pragma once
// The game's clock and the stamps it writes: the medium date-time of BEGIN and END
// lines and the time of every other line, in the form of a Windows locale or of a
// common mod of the game.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace aerotally::log_generator {

using GameTime = std::chrono::sys_seconds;

enum class StampLocale {
    UsEnglish,  // "Jun 9, 2010 6:30:01 PM", "6:30:01 PM"
    German,  // "09.06.2010 18:30:01" (Russian alike), "18:30:01"
    British,  // "09-Jun-2010 18:30:01"
    French,  // "9 juin 2010 18:30:01"
    Spanish,  // "09-jun-2010 18:30:01"
    Italian,  // "9-giu-2010 18.30.01", "18.30.01"
    Polish,  // "2010-06-09 18:30:01"
    Czech,  // "9.6.2010 18:30:01"
    Hungarian,  // "2010.06.09. 18:30:01"
    ModUtc,  // "Jun 9, 2010 6:30:01 PM UTC +2", "2010-06-09 18:32:41.123 UTC"
};

// The locale by its language tag: en-US, de, ru, en-GB, fr, es, it, pl, cs, hu, or
// "mod" for the mod's UTC stamps.
[[nodiscard]] std::optional<StampLocale> StampLocaleNamed(std::string_view name);

[[nodiscard]] std::string DateTimeStamp(GameTime time, StampLocale locale = StampLocale::UsEnglish);
[[nodiscard]] std::string ClockStamp(GameTime time, StampLocale locale = StampLocale::UsEnglish);
// Seconds since the day's midnight.
[[nodiscard]] int SecondOfDay(GameTime time);

}  // namespace aerotally::log_generator
