/*
 * Takes the time stamp off the front of an event line and leaves the rest as the body. A bracketed
 * text goes to the quick clock reader first, and to the locale reader only when its shape is
 * another; a stamp without brackets must fill the first eight characters. The body is a view into
 * the caller's line, so it is good only as long as those bytes are.
 */
#include "events/event_stamp.h"

#include "platform/locale_date_time.h"

namespace aerotally {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int TwoDigits(std::string_view text, std::size_t at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); }

// "h:mm:ss", "hh:mm:ss", optionally followed by " AM" or " PM": the forms nearly
// every line has, read without the locale reader. Nothing when text is of
// another shape.
std::optional<int> QuickClock(std::string_view text) {
    // "8:33:05 PM" has its first colon at 1, so one hour digit, the clock "8:33:05" and the rest "
    // PM".
    const std::size_t hourDigits = text.size() > 1 && text[1] == ':' ? 1 : 2;
    if (text.size() < hourDigits + 6) return std::nullopt;
    const std::string_view clock = text.substr(0, hourDigits + 6);
    const std::string_view rest = text.substr(hourDigits + 6);
    for (std::size_t i = 0; i < clock.size(); ++i) {
        const bool colon = i == hourDigits || i == hourDigits + 3;
        if (colon ? clock[i] != ':' : !IsDigit(clock[i])) return std::nullopt;
    }
    int hour = hourDigits == 1 ? clock[0] - '0' : TwoDigits(clock, 0);
    const int minute = TwoDigits(clock, hourDigits + 1);
    const int second = TwoDigits(clock, hourDigits + 4);
    if (minute > 59 || second > 59) return std::nullopt;
    if (rest == " AM" || rest == " PM") {
        if (hour < 1 || hour > 12) return std::nullopt;
        // Twelve wraps to 0 before the PM half is added: 12:05:00 AM gives 300 seconds, 12:05:00
        // PM gives 43500.
        hour = hour % 12 + (rest == " PM" ? 12 : 0);
    } else if (!rest.empty() || hour > 23) {
        return std::nullopt;
    }
    return (hour * 60 + minute) * 60 + second;
}

std::string_view AfterBlank(std::string_view line, std::size_t at) {
    if (at < line.size() && line[at] == ' ') ++at;
    return line.substr(at);
}

}  // namespace

EventStamp ReadEventStamp(std::string_view line) {
    EventStamp stamp;
    stamp.body = line;
    if (line.starts_with('[')) {
        const std::size_t close = line.find(']');
        if (close == std::string_view::npos) return stamp;
        const std::string_view text = line.substr(1, close - 1);
        if (const auto clock = QuickClock(text)) {
            stamp.form = StampForm::kClock;
            stamp.seconds = *clock;
        } else {
            const LocaleDateTime read = ReadLocaleDateTime(text);
            // The form is still kNone here and the body the whole line, brackets included.
            if (!read.time) return stamp;
            stamp.form = read.date ? StampForm::kDated : StampForm::kClock;
            stamp.seconds = *read.time;
            stamp.date = read.date;
        }
        stamp.body = AfterBlank(line, close + 1);
    } else if (line.size() > 8 && line[8] == ' ' && IsDigit(line[0])) {
        // Eight characters leave no room for AM or PM, and a one-digit hour would leave a
        // character over, which is refused.
        if (const auto clock = QuickClock(line.substr(0, 8))) {
            stamp.form = StampForm::kGameTime;
            stamp.seconds = *clock;
            stamp.body = line.substr(9);
        }
    }
    return stamp;
}

std::string StampTimeText(const EventStamp& stamp) {
    std::string text = "00:00:00";
    const int parts[] = {stamp.seconds / 3600, stamp.seconds / 60 % 60, stamp.seconds % 60};
    for (std::size_t i = 0; i < 3; ++i) {
        // 45296 seconds give 12, 34 and 56, written at 0, 3 and 6 between the colons.
        text[i * 3] = static_cast<char>('0' + parts[i] / 10 % 10);
        text[i * 3 + 1] = static_cast<char>('0' + parts[i] % 10);
    }
    return text;
}

}  // namespace aerotally
