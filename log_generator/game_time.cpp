/*
 * Turns a clock second into the text of a log stamp, either the time alone or the date with the
 * time. Both forms split the time into a calendar day and a second of the day, then format these
 * by locale, with month names from fixed tables and the hour from a 12-hour or 24-hour helper.
 * Nothing depends on the system's locale or time zone, so the same input gives the same bytes
 * anywhere.
 */
#include "log_generator/game_time.h"

#include <array>
#include <cstdio>
#include <utility>

namespace aerotally::log_generator {

namespace {

using Months = std::array<const char*, 12>;
// Like the tables below, indexed by month number minus one.
constexpr Months kEnglish = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Accented letters are single Windows-1252 bytes. December is split in two literals because a hex
// escape takes in every hex digit after it, and the "c" would be read as part of it.
constexpr Months kFrench = {"janv.",
                            "f\xE9vr.",
                            "mars",
                            "avr.",
                            "mai",
                            "juin",
                            "juil.",
                            "ao\xFBt",
                            "sept.",
                            "oct.",
                            "nov.",
                            "d\xE9"
                            "c."};
constexpr Months kSpanish = {"ene", "feb", "mar", "abr", "may", "jun", "jul", "ago", "sep", "oct", "nov", "dic"};
constexpr Months kItalian = {"gen", "feb", "mar", "apr", "mag", "giu", "lug", "ago", "set", "ott", "nov", "dic"};

// Several tags may share a form, as "de" and "ru" do. Tags are compared exactly, letter case
// included.
constexpr std::pair<std::string_view, StampLocale> kNames[] = {
    {"en-US", StampLocale::UsEnglish}, {"de", StampLocale::German},  {"ru", StampLocale::German},
    {"en-GB", StampLocale::British},   {"fr", StampLocale::French},  {"es", StampLocale::Spanish},
    {"it", StampLocale::Italian},      {"pl", StampLocale::Polish},  {"cs", StampLocale::Czech},
    {"hu", StampLocale::Hungarian},    {"mod", StampLocale::ModUtc},
};

// Hours 0 and 12 both become 12: second 0 is "12:00:00 AM" and second 43200 is "12:00:00 PM".
// Second 66601 is hour 18, so "6:30:01 PM". The hour has no leading zero.
std::string Hour12(int second) {
    const int hour24 = second / 3600;
    const int hour12 = hour24 % 12 == 0 ? 12 : hour24 % 12;
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d:%02d %s", hour12, second / 60 % 60, second % 60,
                  hour24 < 12 ? "AM" : "PM");
    return text;
}

// Unlike Hour12 it pads the hour, so second 3661 is "01:01:01".
std::string Hour24(int second, char separator = ':') {
    char text[16];
    std::snprintf(text, sizeof text, "%02d%c%02d%c%02d", second / 3600, separator, second / 60 % 60, separator,
                  second % 60);
    return text;
}

}  // namespace

std::optional<StampLocale> StampLocaleNamed(std::string_view name) {
    for (const auto& [tag, locale] : kNames) {
        if (tag == name) return locale;
    }
    return std::nullopt;
}

int SecondOfDay(GameTime time) {
    // Floor rounds towards the past, so times before 1970 also give 0 to 86399: one second before
    // the epoch is 86399, not -1.
    return static_cast<int>((time - std::chrono::floor<std::chrono::days>(time)).count());
}

std::string ClockStamp(GameTime time, StampLocale locale) {
    const int second = SecondOfDay(time);
    switch (locale) {
        case StampLocale::UsEnglish: return Hour12(second);
        case StampLocale::Italian: return Hour24(second, '.');
        case StampLocale::ModUtc: {
            // The mod writes the date and milliseconds; the game's clock has none, so
            // they are made up from the second.
            const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(time)};
            // The same second has to give the same digits, or a seed would not repeat its log.
            // Second 66601 times 37 is 2464237, which ends the time in ".237"; the largest
            // product, about 3.2 million, fits an int.
            char text[40];
            std::snprintf(text, sizeof text, "%d-%02u-%02u %s.%03d UTC", static_cast<int>(date.year()),
                          static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                          Hour24(second).c_str(), second * 37 % 1000);
            return text;
        }
        // The remaining locales differ in their dates only.
        default: return Hour24(second);
    }
}

std::string DateTimeStamp(GameTime time, StampLocale locale) {
    const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(time)};
    const int year = static_cast<int>(date.year());
    const auto month = static_cast<unsigned>(date.month());
    const auto day = static_cast<unsigned>(date.day());
    const int second = SecondOfDay(time);
    char text[48];
    // There is no default to fill the text, so a new StampLocale needs a case here, while
    // ClockStamp would give it the 24-hour form.
    switch (locale) {
        case StampLocale::UsEnglish:
        // The mod's offset is only text added at the end; the hour is not shifted by it.
        case StampLocale::ModUtc:
            std::snprintf(text, sizeof text, "%s %u, %d %s%s", kEnglish[month - 1], day, year, Hour12(second).c_str(),
                          locale == StampLocale::ModUtc ? " UTC +2" : "");
            break;
        case StampLocale::German:
            std::snprintf(text, sizeof text, "%02u.%02u.%d %s", day, month, year, Hour24(second).c_str());
            break;
        case StampLocale::British:
            std::snprintf(text, sizeof text, "%02u-%s-%d %s", day, kEnglish[month - 1], year, Hour24(second).c_str());
            break;
        case StampLocale::French:
            std::snprintf(text, sizeof text, "%u %s %d %s", day, kFrench[month - 1], year, Hour24(second).c_str());
            break;
        case StampLocale::Spanish:
            std::snprintf(text, sizeof text, "%02u-%s-%d %s", day, kSpanish[month - 1], year, Hour24(second).c_str());
            break;
        case StampLocale::Italian:
            // The dots are for the time only; the date keeps its dashes.
            std::snprintf(text, sizeof text, "%u-%s-%d %s", day, kItalian[month - 1], year,
                          Hour24(second, '.').c_str());
            break;
        case StampLocale::Polish:
            std::snprintf(text, sizeof text, "%d-%02u-%02u %s", year, month, day, Hour24(second).c_str());
            break;
        case StampLocale::Czech:
            std::snprintf(text, sizeof text, "%u.%u.%d %s", day, month, year, Hour24(second).c_str());
            break;
        case StampLocale::Hungarian:
            std::snprintf(text, sizeof text, "%d.%02u.%02u. %s", year, month, day, Hour24(second).c_str());
            break;
    }
    return text;
}

}  // namespace aerotally::log_generator
