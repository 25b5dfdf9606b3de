/*
 * Parses whole numbers, dates and times of day out of text and writes dates and one-decimal
 * numbers back. The Try functions hold the parsing and answer nullopt on bad input; StrToInt and
 * StrToDate wrap them and throw with the whole text, while StrToTime parses and throws by itself.
 * Dates and times pass one position through ReadDigits and check the separator after each part, so
 * a stray character stops the parse where it stands. DaysInMonth gives the calendar rules to both
 * the date check and AddDays.
 */
#include "platform/conversions.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/errors.h"

namespace aerotally {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads an unsigned run of 1 to maxDigits digits at text[pos], advancing pos.
std::optional<int> ReadDigits(std::string_view text, std::size_t& pos, std::size_t maxDigits) {
    // Stopping at maxDigits is no failure here: the surplus digit stays at pos for the caller's
    // separator check to refuse. "123.1.2024" read with two digits gives 12 and then meets '3'
    // instead of '.'. Callers ask for four digits at most, so value cannot overflow.
    std::size_t start = pos;
    int value = 0;
    while (pos < text.size() && IsDigit(text[pos]) && pos - start < maxDigits) {
        value = value * 10 + (text[pos] - '0');
        ++pos;
    }
    if (pos == start) return std::nullopt;
    return value;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// month must be 1 to 12, as it indexes the table unchecked.
int DaysInMonth(int year, int month) {
    static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

std::string TwoDigits(int value) {
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}

}  // namespace

std::optional<std::int32_t> TryStrToInt(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ') ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    // An empty text, blanks alone and a lone sign all end here.
    if (pos == text.size()) return std::nullopt;
    std::int64_t value = 0;
    for (; pos < text.size(); ++pos) {
        if (!IsDigit(text[pos])) return std::nullopt;
        value = value * 10 + (text[pos] - '0');
        // The bound is one past the maximum because the sign is applied later: "-2147483648" needs
        // the magnitude 2147483648. Testing after each digit also keeps the 64-bit value from
        // overflowing, however long the text.
        if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return std::nullopt;
    }
    if (negative) value = -value;
    // Refuses 2147483648 without a minus, which the loop let through.
    if (value > std::numeric_limits<std::int32_t>::max() || value < std::numeric_limits<std::int32_t>::min()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

std::int32_t StrToInt(std::string_view text) {
    if (auto value = TryStrToInt(text)) return *value;
    throw IntegerConversionError(text);
}

std::optional<Date> TryStrToDate(std::string_view text) {
    std::size_t pos = 0;
    auto day = ReadDigits(text, pos, 2);
    if (!day || pos >= text.size() || text[pos] != '.') return std::nullopt;
    ++pos;
    auto month = ReadDigits(text, pos, 2);
    if (!month || pos >= text.size() || text[pos] != '.') return std::nullopt;
    ++pos;
    std::size_t yearStart = pos;
    auto year = ReadDigits(text, pos, 4);
    // ReadDigits accepts shorter runs, so the length is checked too: "1.2.24" fails on it, and
    // "1.2.20245" on the digit left over.
    if (!year || pos != text.size() || pos - yearStart != 4) return std::nullopt;
    // The month is tested before DaysInMonth uses it as an index; keep this order.
    if (*month < 1 || *month > 12 || *year < 1 || *day < 1 || *day > DaysInMonth(*year, *month)) {
        return std::nullopt;
    }
    return Date{*year, *month, *day};
}

Date StrToDate(std::string_view text) {
    if (auto date = TryStrToDate(text)) return *date;
    throw DateTimeConversionError(text);
}

std::string DateToStr(const Date& date) {
    // Padded to four digits, since TryStrToDate takes no shorter year.
    std::string year = std::to_string(date.year);
    while (year.size() < 4) year.insert(year.begin(), '0');
    return TwoDigits(date.day) + "." + TwoDigits(date.month) + "." + year;
}

int DayNumber(const Date& date) {
    using namespace std::chrono;
    // Dates before 1970 come out negative: 31.12.1969 gives -1.
    const sys_days days{year{date.year} / month{static_cast<unsigned>(date.month)} /
                        day{static_cast<unsigned>(date.day)}};
    return static_cast<int>(days.time_since_epoch().count());
}

// Walks day by day, so the time taken grows with the distance; at most one of the two loops runs.
Date AddDays(const Date& date, int days) {
    Date result = date;
    for (; days > 0; --days) {
        if (++result.day > DaysInMonth(result.year, result.month)) {
            result.day = 1;
            if (++result.month > 12) {
                result.month = 1;
                ++result.year;
            }
        }
    }
    for (; days < 0; ++days) {
        if (--result.day < 1) {
            if (--result.month < 1) {
                result.month = 12;
                --result.year;
            }
            // Set only after the month has stepped back, as it is the new month's last day:
            // 1.3.2024 less one day gives 29.2.2024.
            result.day = DaysInMonth(result.year, result.month);
        }
    }
    return result;
}

int StrToTime(std::string_view text) {
    std::size_t pos = 0;
    auto hours = ReadDigits(text, pos, 2);
    if (!hours || pos >= text.size() || text[pos] != ':') throw DateTimeConversionError(text);
    ++pos;
    auto minutes = ReadDigits(text, pos, 2);
    if (!minutes) throw DateTimeConversionError(text);
    int seconds = 0;
    // Without seconds they count as 0: "7:05" gives 25500.
    if (pos < text.size()) {
        if (text[pos] != ':') throw DateTimeConversionError(text);
        ++pos;
        auto secondsPart = ReadDigits(text, pos, 2);
        if (!secondsPart || pos != text.size()) throw DateTimeConversionError(text);
        seconds = *secondsPart;
    }
    if (*hours > 23 || *minutes > 59 || seconds > 59) throw DateTimeConversionError(text);
    return *hours * 3600 + *minutes * 60 + seconds;
}

std::string FormatOneDecimal(double value, char decimalSeparator) {
    // Rounding before printing settles ties: 0.25 becomes 2.5, then 3, and prints as 0.3, where
    // "%.1f" alone may give 0.2.
    double tenths = std::round(value * 10.0);  // std::round goes half away from zero
    if (tenths == 0.0) tenths = 0.0;  // no "-0.0"
    std::array<char, 64> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%.1f", tenths / 10.0);
    std::string text = buffer.data();
    if (auto dot = text.find('.'); dot != std::string::npos) text[dot] = decimalSeparator;
    return text;
}

char SystemDecimalSeparator() {
    const char* locale = nullptr;
    // The first variable that is set and not empty decides alone: LC_ALL=C gives '.' even when
    // LANG names German.
    for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            locale = value;
            break;
        }
    }
    if (locale == nullptr) return '.';
    std::string_view language(locale);
    // Cuts "de_DE.UTF-8" down to "de"; a name without any of these marks stays whole.
    language = language.substr(0, language.find_first_of("_.@"));
    static constexpr std::array<std::string_view, 24> kCommaLanguages{"de", "fr", "es", "it", "nl", "pt", "pl", "cs",
                                                                      "sk", "da", "sv", "nb", "nn", "fi", "ru", "uk",
                                                                      "hu", "ro", "tr", "el", "hr", "sl", "ca", "et"};
    for (std::string_view comma : kCommaLanguages) {
        if (language == comma) return ',';
    }
    return '.';
}

}  // namespace aerotally
