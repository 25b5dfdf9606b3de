#pragma once
// Session time stamps cut at fixed positions into a date DD.MM.YYYY and a 24-hour
// time HH:MM:SS. Stamps of an unexpected shape give wrong or empty texts, not
// errors; only a PM hour that is no whole number raises IntegerConversionError.

#include <string>
#include <string_view>

namespace aerotally {

// For stamps of BEGIN and END lines: "Sep 25, 2003 8:01:07 PM" or "25.09.2003 20:01:07".
[[nodiscard]] std::string StampToDate(std::string_view stamp);
[[nodiscard]] std::string StampToTime(std::string_view stamp);
// For stamps of every other line: "8:03:07 PM"; a stamp without AM or PM is kept.
[[nodiscard]] std::string ClockToTime(std::string_view stamp);

// The end time of a session from its last line: StampToTime when the line holds
// the BEGIN or END marker, ClockToTime otherwise.
[[nodiscard]] std::string LastLineTime(std::string_view lastLine);

}  // namespace aerotally
