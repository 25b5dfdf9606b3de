#pragma once
// Dates and times of day as the game writes them in the user's locale: the medium
// date-time forms of every Windows locale, and what a common mod of the game adds
// to them (milliseconds, a date before a line's time, a " UTC" suffix).

#include <optional>
#include <string_view>

#include "platform/conversions.h"

namespace aerotally {

// The date and the time of day in text such as "Jun 9, 2010 6:30:01 PM",
// "09-Jun-2010 18:30:01", "9 juin 2010 18:30:01", "9-giu-2010 18.30.01",
// "2010.06.09. 18:30:01" or "2010-06-09 18:32:41.123 UTC +2". Either part is
// missing when the text holds none that can be read.
struct LocaleDateTime {
    std::optional<Date> date;
    std::optional<int> time;  // seconds since midnight
};

// Read as follows: a final " UTC", " UTC +h" or " UTC -h" is dropped (the clock
// time stays as written). The time is hours, minutes and seconds separated by ":"
// or ".", optionally followed by milliseconds and by AM or PM in any case, and
// ends the text. What precedes it is the date: day, month and year as numbers,
// year first ("2010-06-09"), day first ("9.6.2010") or, separated by "/", the US
// month first ("6/9/2010"); or a day and a year with the month as a name or an
// abbreviation of any language, in any case, with or without its dot.
[[nodiscard]] LocaleDateTime ReadLocaleDateTime(std::string_view text);

}  // namespace aerotally
