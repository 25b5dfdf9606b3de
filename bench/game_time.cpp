/*
 * Both stamps come from the same seconds count; the date form appends the clock form, so their
 * times of day agree.
 */
#include "bench/game_time.h"

#include <array>
#include <cstdio>

namespace aerotally::bench {

namespace {

constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

int SecondOfDay(GameTime time) {
    // floor rounds down before 1970 too, which keeps the result within 0 to 86399.
    return static_cast<int>((time - std::chrono::floor<std::chrono::days>(time)).count());
}

std::string ClockStamp(GameTime time) {
    const int second = SecondOfDay(time);
    const int hour24 = second / 3600;
    // Hours 0 and 12 both show as 12: second 72067 has hour24 20 and gives "8:01:07 PM", second 0
    // gives "12:00:00 AM".
    const int hour12 = hour24 % 12 == 0 ? 12 : hour24 % 12;
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d:%02d %s", hour12, second / 60 % 60, second % 60,
                  hour24 < 12 ? "AM" : "PM");
    return text;
}

std::string DateTimeStamp(GameTime time) {
    const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(time)};
    char text[24];
    std::snprintf(text, sizeof text, "%s %u, %d ", kMonths[static_cast<unsigned>(date.month()) - 1],
                  static_cast<unsigned>(date.day()), static_cast<int>(date.year()));
    return text + ClockStamp(time);
}

}  // namespace aerotally::bench
