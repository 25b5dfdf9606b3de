#pragma once
// The platform's text conversions: whole numbers, dates and times of day in the
// German defaults (dd.mm.yyyy, hh:mm:ss), and the "0.0" number pattern.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace aerotally {

// Optional leading blanks, an optional sign, decimal digits, nothing after; the
// value must fit in 32 bits. Anything else raises IntegerConversionError.
[[nodiscard]] std::int32_t StrToInt(std::string_view text);
[[nodiscard]] std::optional<std::int32_t> TryStrToInt(std::string_view text);

struct Date {
    int year = 0;
    int month = 0;
    int day = 0;
    friend bool operator==(const Date&, const Date&) = default;
};

// "d.m.yyyy" with one or two digits for day and month; a real calendar date.
// Raises DateTimeConversionError.
[[nodiscard]] Date StrToDate(std::string_view text);
[[nodiscard]] std::optional<Date> TryStrToDate(std::string_view text);
// The short date format: dd.mm.yyyy.
[[nodiscard]] std::string DateToStr(const Date& date);
[[nodiscard]] Date AddDays(const Date& date, int days);
// Days since 1 January 1970: what tells how far apart two dates are.
[[nodiscard]] int DayNumber(const Date& date);

// "h:mm" or "h:mm:ss" (hours 0 to 23), seconds since midnight.
// Raises DateTimeConversionError.
[[nodiscard]] int StrToTime(std::string_view text);
constexpr int kSecondsPerDay = 24 * 60 * 60;

// The pattern "0.0": one decimal place, rounded half away from zero.
[[nodiscard]] std::string FormatOneDecimal(double value, char decimalSeparator);

// The decimal separator of the user's locale (LC_ALL, LC_NUMERIC, LANG):
// ',' for the languages that write one, '.' otherwise.
[[nodiscard]] char SystemDecimalSeparator();

}  // namespace aerotally
