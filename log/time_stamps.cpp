/*
 * Turns the stamp of a log line into a date or a 24-hour time by trying two readings in turn.
 * Cutting at fixed positions comes first, and its result counts only if it has the exact expected
 * shape. Otherwise ReadLocaleDateTime gets the whole stamp, and when that finds nothing the cut
 * text is returned as it is. TimeOf keeps this order for both kinds of time, with CutTime or
 * CutClock passed in as the cutter.
 */
#include "log/time_stamps.h"

#include <array>
#include <exception>

#include "log/log_lines.h"
#include "platform/conversions.h"
#include "platform/errors.h"
#include "platform/locale_date_time.h"

namespace aerotally {
namespace {

constexpr std::array<std::string_view, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// One month abbreviation anywhere in the stamp is enough, so a stamp in another language that
// holds one is cut the English way too.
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
    // 8 PM becomes 20, while 12 PM is noon and stays; 12 AM becomes 00 below, and other AM hours
    // pass unchanged.
    if (ampm == "PM" && hour != "12") {
        result = std::to_string(static_cast<long long>(StrToInt(hour)) + 12);
        result += fromColon;
    } else if (ampm == "AM" && hour == "12") {
        result = "00";
        result += fromColon;
    }
    // Seven characters mean a one-digit hour: "8:01:07" AM becomes "08:01:07".
    if (result.size() == 7) result.insert(result.begin(), '0');
    return result;
}

std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

bool IsDateText(std::string_view text) {
    // The size test must come first, since it keeps the two index reads in range.
    return text.size() == 10 && text[2] == '.' && text[5] == '.' && TryStrToDate(text).has_value();
}

bool IsTimeText(std::string_view text) {
    if (text.size() != 8 || text[2] != ':' || text[5] != ':') return false;
    for (std::size_t i : {0, 1, 3, 4, 6, 7}) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    // The digits are known by now, so comparing the tens of minutes and seconds with '6' limits
    // both to 59.
    return (text[0] - '0') * 10 + (text[1] - '0') < 24 && text[3] < '6' && text[6] < '6';
}

// 64867 seconds give "18:01:07".
std::string TimeText(int seconds) {
    return TwoDigits(seconds / 3600) + ":" + TwoDigits(seconds / 60 % 60) + ":" + TwoDigits(seconds % 60);
}

// The date and time cut at the game's US English or German numeric positions.
std::string CutDate(std::string_view s) {
    if (!IsEnglish(s)) return std::string(Sub(s, 1, 10));
    std::string_view day;
    std::string month;
    std::string_view year;
    for (std::size_t m = 0; m < kMonths.size(); ++m) {
        if (!Holds(s, kMonths[m])) continue;  // the latest month in the calendar wins
        // In "Sep 25, 2003 8:01:07 PM" the comma is at 7, so the day is the two characters from 5
        // and the year the four from 9.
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

std::string CutTime(std::string_view s) {
    if (!IsEnglish(s)) return std::string(Sub(s, 12, 8));
    std::string_view ampm = Sub(s, Len(s) - 1, 2);
    long long comma = Pos(",", s);
    // With the comma at 7 and a length of 23, this takes seven characters from position 14,
    // "8:01:07"; the 9 covers the six characters between comma and time and the three of " PM".
    std::string_view t = Sub(s, comma + 7, Len(s) - comma - 9);
    return To24Hours(t, ampm);
}

std::string CutClock(std::string_view s) {
    std::string_view ampm = Sub(s, Len(s) - 1, 2);
    if (ampm != "PM" && ampm != "AM") return std::string(s);
    return To24Hours(Sub(s, 1, Len(s) - 3), ampm);
}

// The cut time when it is one; otherwise the time as any locale writes it, and
// failing that the cut text, or the error the cutting raised.
template <typename Cut>
std::string TimeOf(std::string_view s, Cut cut) {
    std::string cutText;
    std::exception_ptr failure;
    try {
        cutText = cut(s);
    } catch (const IntegerConversionError&) {
        // The error is kept, not passed on, because the locale reading may still understand the
        // stamp.
        failure = std::current_exception();
    }
    if (!failure && IsTimeText(cutText)) return cutText;
    if (auto time = ReadLocaleDateTime(s).time) return TimeText(*time);
    if (failure) std::rethrow_exception(failure);
    return cutText;
}

}  // namespace

std::string StampToDate(std::string_view s) {
    std::string cut = CutDate(s);
    if (IsDateText(cut)) return cut;
    if (auto date = ReadLocaleDateTime(s).date) return DateToStr(*date);
    return cut;
}

std::string StampToTime(std::string_view s) { return TimeOf(s, CutTime); }

std::string ClockToTime(std::string_view s) { return TimeOf(s, CutClock); }

std::string_view SessionClosingLine(const TextLines& lines, const FileStruktur& session) {
    // The BEGIN line ends the walk even if everything after it is blank.
    std::int64_t line = session.EndLine;
    while (line > session.BeginLine && TrimControls(lines.at(line)).empty()) --line;
    return lines.at(line);
}

std::string LastLineTime(std::string_view lastLine) {
    std::string_view stamp = StampOf(lastLine);
    if (Holds(lastLine, kEndMarker) || Holds(lastLine, kBeginMarker)) return StampToTime(stamp);
    return ClockToTime(stamp);
}

}  // namespace aerotally
