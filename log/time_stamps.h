#pragma once
// Session time stamps turned into a date DD.MM.YYYY and a 24-hour time HH:MM:SS.
// The game's US English and German numeric stamps are cut at fixed positions; a
// stamp for which that gives no date or time is read as any Windows locale or the
// common mods write it. Stamps of no known shape give wrong or empty texts, not
// errors; only a PM hour that is no whole number raises IntegerConversionError.

#include <string>
#include <string_view>

#include "log/console_log.h"

namespace aerotally {

// For stamps of BEGIN and END lines: "Sep 25, 2003 8:01:07 PM", "25.09.2003 20:01:07",
// "9 juin 2010 18:30:01", "2010.06.09. 18:30:01", "Jun 9, 2010 6:30:01 PM UTC +2".
[[nodiscard]] std::string StampToDate(std::string_view stamp);
[[nodiscard]] std::string StampToTime(std::string_view stamp);
// For stamps of every other line: "8:03:07 PM", "18.30.01", "2010-06-09 18:32:41.123 UTC";
// a stamp without AM or PM that holds no readable time is kept.
[[nodiscard]] std::string ClockToTime(std::string_view stamp);

// The line that tells when the session ended: its last line, or, when that is
// empty (a common mod writes empty lines around BEGIN and END), the last line
// above it that is not, down to the BEGIN line.
[[nodiscard]] std::string_view SessionClosingLine(const TextLines& lines, const FileStruktur& session);

// The end time of a session from its last line: StampToTime when the line holds
// the BEGIN or END marker, ClockToTime otherwise.
[[nodiscard]] std::string LastLineTime(std::string_view lastLine);

}  // namespace aerotally
