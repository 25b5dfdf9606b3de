/*
 * Reads a date and a time of day out of text in several national notations. The text is cut into
 * tokens, which are then used up from the end: first a UTC suffix is dropped, then ReadClock looks
 * for a time at the tail, and ReadDate must make sense of everything in front of it. Date and time
 * are separate results, so one can be present without the other. Tokens are views into the
 * caller's text and must not outlive it.
 */
#include "platform/locale_date_time.h"

#include <array>
#include <span>
#include <string>
#include <vector>

#include "platform/cp1252.h"
#include "platform/month_names.h"

namespace aerotally {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

enum class Kind { Number, Word, Mark };

// Split makes no empty token, which Is relies on when it looks at the first character.
struct Token {
    Kind kind = Kind::Mark;
    std::string_view text;

    [[nodiscard]] bool Is(char mark) const { return kind == Kind::Mark && text.front() == mark; }
    [[nodiscard]] bool IsNumber(std::size_t minDigits, std::size_t maxDigits) const {
        return kind == Kind::Number && text.size() >= minDigits && text.size() <= maxDigits;
    }
    // Has no overflow check, so callers first limit the digits with IsNumber; the longest number
    // converted here has four.
    [[nodiscard]] int Value() const {
        int value = 0;
        for (char c : text) value = value * 10 + (c - '0');
        return value;
    }
};

using Tokens = std::vector<Token>;

// Runs of digits, runs of letters, and every other character on its own.
Tokens Split(std::string_view text) {
    // "5/12/2024 3:07" becomes 5, /, 12, /, 2024, blank, 3, :, 07. No character is lost, so blanks
    // reach the later steps as marks.
    Tokens tokens;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        Kind kind = Kind::Mark;
        if (IsDigit(text[pos])) {
            kind = Kind::Number;
            while (pos < text.size() && IsDigit(text[pos])) ++pos;
        } else if (IsCp1252Letter(text[pos])) {
            kind = Kind::Word;
            while (pos < text.size() && IsCp1252Letter(text[pos])) ++pos;
        } else {
            ++pos;
        }
        tokens.push_back({kind, text.substr(start, pos - start)});
    }
    return tokens;
}

bool IsWord(const Token& token, std::string_view lowerWord) {
    return token.kind == Kind::Word && Cp1252ToLower(token.text) == lowerWord;
}

void DropTrailingBlanks(Tokens& tokens) {
    while (!tokens.empty() && (tokens.back().Is(' ') || tokens.back().Is('\t'))) tokens.pop_back();
}

// " UTC", " UTC +2", " UTC -h:mm" at the end: the clock time stays as written.
void DropUtcSuffix(Tokens& tokens) {
    DropTrailingBlanks(tokens);
    std::size_t end = tokens.size();
    if (end >= 1 && tokens[end - 1].kind == Kind::Number) {
        // Steps back over the offset to its sign: in "UTC -3:30" from 30 to 3, then to "-".
        // Without a sign, end stays put, the last token is a number and not "utc", and a plain
        // clock time is left alone.
        std::size_t offset = end - 1;
        if (offset >= 2 && tokens[offset - 1].Is(':') && tokens[offset - 2].kind == Kind::Number) offset -= 2;
        while (offset > 0 && tokens[offset - 1].Is(' ')) --offset;
        if (offset > 0 && (tokens[offset - 1].Is('+') || tokens[offset - 1].Is('-'))) end = offset - 1;
    }
    while (end > 0 && tokens[end - 1].Is(' ')) --end;
    if (end == 0 || !IsWord(tokens[end - 1], "utc")) return;
    tokens.resize(end - 1);
    DropTrailingBlanks(tokens);
}

// Hours, minutes and seconds ending at tokens[last], separated alike by ":" or ".";
// the index of the hours, or none.
std::optional<std::size_t> ClockStart(const Tokens& tokens, std::size_t last) {
    // The pattern needs five tokens, from last - 4 to last; this also keeps the unsigned
    // subtractions from wrapping.
    if (last < 4) return std::nullopt;
    const Token& separator = tokens[last - 1];
    if (!tokens[last].IsNumber(2, 2) || !(separator.Is(':') || separator.Is('.'))) return std::nullopt;
    if (!tokens[last - 2].IsNumber(2, 2) || tokens[last - 3].text != separator.text) return std::nullopt;
    if (!tokens[last - 4].IsNumber(1, 2)) return std::nullopt;
    const std::size_t hours = last - 4;
    // A word touching the hours, as in "T12:30:45", rules the time out.
    if (hours > 0 && tokens[hours - 1].kind != Kind::Mark) return std::nullopt;
    return hours;
}

struct Clock {
    std::size_t firstToken = 0;
    int seconds = 0;
};

// The time of day that ends the tokens, with optional milliseconds and AM or PM.
std::optional<Clock> ReadClock(const Tokens& tokens) {
    if (tokens.empty()) return std::nullopt;
    std::size_t last = tokens.size() - 1;
    int halfDay = -1;  // none; 0 for AM, 1 for PM
    if (IsWord(tokens[last], "am") || IsWord(tokens[last], "pm")) {
        halfDay = IsWord(tokens[last], "pm") ? 1 : 0;
        if (last == 0) return std::nullopt;
        --last;
        while (last > 0 && tokens[last].Is(' ')) --last;
    }
    std::optional<std::size_t> hours = ClockStart(tokens, last);
    // Tried when the last number does not end a clock by itself. In "12:30:45.12" the separators
    // before 12 and 45 differ, so 12 is taken as a fraction and dropped, and the clock ends at 45.
    if (!hours && last >= 2 && tokens[last].IsNumber(1, 9) && (tokens[last - 1].Is('.') || tokens[last - 1].Is(','))) {
        hours = ClockStart(tokens, last - 2);  // milliseconds after the seconds
        if (hours) last -= 2;
    }
    if (!hours) return std::nullopt;
    int hour = tokens[*hours].Value();
    const int minute = tokens[*hours + 2].Value();
    const int second = tokens[*hours + 4].Value();
    if (minute > 59 || second > 59) return std::nullopt;
    if (halfDay >= 0) {
        if (hour < 1 || hour > 12) return std::nullopt;
        // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15.
        hour = hour % 12 + 12 * halfDay;
    } else if (hour > 23) {
        return std::nullopt;
    }
    // Seconds since midnight: 15:07:09 gives 54000 + 420 + 9 = 54429.
    return Clock{*hours, hour * 3600 + minute * 60 + second};
}

// The month of a name or abbreviation; the game's English ones are known without
// asking for the table of every language.
std::optional<int> MonthOfName(std::string_view word) {
    static constexpr std::array<std::string_view, 12> kEnglish{"jan", "feb", "mar", "apr", "may", "jun",
                                                               "jul", "aug", "sep", "oct", "nov", "dec"};
    const std::string lower = Cp1252ToLower(word);
    for (std::size_t month = 0; month < kEnglish.size(); ++month) {
        if (lower == kEnglish[month]) return static_cast<int>(month) + 1;
    }
    // The lookup uses the lower-case word, so the table's keys must be in lower case too.
    const auto& names = LocaleMonthNames();
    if (auto found = names.find(lower); found != names.end()) return found->second;
    return std::nullopt;
}

// Checks nothing itself: the parts are put together as day.month.year, such as "30.2.2024", and
// TryStrToDate decides.
std::optional<Date> CalendarDate(int year, int month, int day) {
    return TryStrToDate(std::to_string(day) + "." + std::to_string(month) + "." + std::to_string(year));
}

// Day, month and year from the tokens before the time.
std::optional<Date> ReadDate(std::span<const Token> tokens) {
    // Gathers the parts first and settles their order afterwards. A word must name a month, and a
    // second word or an unexpected mark refuses the whole date.
    std::vector<Token> numbers;
    std::optional<int> namedMonth;
    std::optional<char> firstSeparator;
    for (const Token& token : tokens) {
        switch (token.kind) {
            case Kind::Number: numbers.push_back(token); break;
            case Kind::Word:
                if (namedMonth) return std::nullopt;
                namedMonth = MonthOfName(token.text);
                if (!namedMonth) return std::nullopt;
                break;
            case Kind::Mark:
                if (std::string_view(" \t.,-/").find(token.text.front()) == std::string_view::npos) return std::nullopt;
                // Keeps the first mark other than a blank after the first number; for three
                // numbers it decides between day first and month first.
                if (!firstSeparator && !numbers.empty() && token.text.front() != ' ')
                    firstSeparator = token.text.front();
                break;
        }
    }
    if (namedMonth) {
        if (numbers.size() != 2) return std::nullopt;
        // The four-digit number is the year, so "5 May 2024", "May 5, 2024" and "2024 May 5" all
        // give the same day.
        const bool yearFirst = numbers[0].IsNumber(4, 4);
        const Token& year = yearFirst ? numbers[0] : numbers[1];
        const Token& day = yearFirst ? numbers[1] : numbers[0];
        if (!year.IsNumber(4, 4) || !day.IsNumber(1, 2)) return std::nullopt;
        return CalendarDate(year.Value(), *namedMonth, day.Value());
    }
    if (numbers.size() != 3) return std::nullopt;
    // A leading four-digit year means year, month, day, whatever the separator.
    if (numbers[0].IsNumber(4, 4)) {
        if (!numbers[1].IsNumber(1, 2) || !numbers[2].IsNumber(1, 2)) return std::nullopt;
        return CalendarDate(numbers[0].Value(), numbers[1].Value(), numbers[2].Value());
    }
    if (!numbers[0].IsNumber(1, 2) || !numbers[1].IsNumber(1, 2) || !numbers[2].IsNumber(4, 4)) return std::nullopt;
    // "5.12.2024" stays 5 December, "5/12/2024" is swapped to 12 May, and "25/12/2024" stays 25
    // December.
    int day = numbers[0].Value();
    int month = numbers[1].Value();
    // The US writes the month first; a first number above 12 can only be a day.
    if (firstSeparator == '/' && day <= 12) std::swap(day, month);
    return CalendarDate(numbers[2].Value(), month, day);
}

}  // namespace

LocaleDateTime ReadLocaleDateTime(std::string_view text) {
    Tokens tokens = Split(text);
    // Must come before ReadClock, which expects the time at the very end of the tokens.
    DropUtcSuffix(tokens);
    LocaleDateTime result;
    // Without a valid clock all tokens go to ReadDate, so "5.12.2024 25:00:00" yields neither
    // part: the hour is refused, and then the ":" is no date mark.
    std::size_t dateEnd = tokens.size();
    if (auto clock = ReadClock(tokens)) {
        result.time = clock->seconds;
        dateEnd = clock->firstToken;
    }
    std::span<const Token> dateTokens(tokens.data(), dateEnd);
    while (!dateTokens.empty() && dateTokens.front().kind == Kind::Mark && dateTokens.front().Is(' ')) {
        dateTokens = dateTokens.subspan(1);
    }
    if (!dateTokens.empty()) result.date = ReadDate(dateTokens);
    return result;
}

}  // namespace aerotally
