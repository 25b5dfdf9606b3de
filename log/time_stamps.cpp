#include "log/time_stamps.h"

#include <array>

#include "log/log_lines.h"
#include "platform/conversions.h"

namespace aerotally {
namespace {

constexpr std::array<std::string_view, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

bool IsEnglish(std::string_view stamp) {
    for (std::string_view month : kMonths) {
        if (Holds(stamp, month)) return true;
    }
    return false;
}

long long Len(std::string_view s) { return static_cast<long long>(s.size()); }

// Turns the 12-hour time t ("8:01:07") with its AM or PM into the 24-hour form.
std::string To24Hours(std::string_view t, std::string_view ampm) {
    std::string_view hour = Sub(t, 1, Pos(":", t) - 1);
    std::string_view fromColon = Sub(t, Pos(":", t), Len(t));
    std::string result(t);
    if (ampm == "PM" && hour != "12") {
        result = std::to_string(static_cast<long long>(StrToInt(hour)) + 12);
        result += fromColon;
    } else if (ampm == "AM" && hour == "12") {
        result = "00";
        result += fromColon;
    }
    if (result.size() == 7) result.insert(result.begin(), '0');
    return result;
}

}  // namespace

std::string StampToDate(std::string_view s) {
    if (!IsEnglish(s)) return std::string(Sub(s, 1, 10));
    std::string_view day;
    std::string month;
    std::string_view year;
    for (std::size_t m = 0; m < kMonths.size(); ++m) {
        if (!Holds(s, kMonths[m])) continue;  // the latest month in the calendar wins
        long long comma = Pos(",", s);
        day = Sub(s, 5, comma - 5);
        month = (m + 1 < 10 ? "0" : "") + std::to_string(m + 1);
        year = Sub(s, comma + 2, 4);
    }
    std::string result(day);
    if (result.size() == 1) result.insert(result.begin(), '0');
    result += ".";
    result += month;
    result += ".";
    result += year;
    return result;
}

std::string StampToTime(std::string_view s) {
    if (!IsEnglish(s)) return std::string(Sub(s, 12, 8));
    std::string_view ampm = Sub(s, Len(s) - 1, 2);
    long long comma = Pos(",", s);
    std::string_view t = Sub(s, comma + 7, Len(s) - comma - 9);
    return To24Hours(t, ampm);
}

std::string ClockToTime(std::string_view s) {
    std::string_view ampm = Sub(s, Len(s) - 1, 2);
    if (ampm != "PM" && ampm != "AM") return std::string(s);
    return To24Hours(Sub(s, 1, Len(s) - 3), ampm);
}

std::string LastLineTime(std::string_view lastLine) {
    std::string_view stamp = StampOf(lastLine);
    if (Holds(lastLine, kEndMarker) || Holds(lastLine, kBeginMarker)) return StampToTime(stamp);
    return ClockToTime(stamp);
}

}  // namespace aerotally
