#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

#include "log/log_lines.h"
#include "platform/errors.h"
#include "stats/stat_block_layout.h"
#include "stats/stat_line_cursor.h"
#include "text/text_file.h"

namespace aerotally {
namespace {

// A line as at() gives it, or the index of its ListIndexError.
std::variant<std::string_view, std::int64_t> AtOrError(const TextLines& lines, std::int64_t line) {
    try {
        return lines.at(line);
    } catch (const ListIndexError&) {
        return line;
    }
}

std::variant<std::string_view, std::int64_t> CursorLineOrError(StatLineCursor& cursor) {
    try {
        return cursor.Line();
    } catch (const ListIndexError&) {
        return cursor.line();
    }
}

TEST(StatLineCursor, LinesOneAfterAnotherAreThoseOfAt) {
    // Every kind of break, lines across 64-byte blocks and empty ones, a last line
    // with and without a break, and a NUL that ends the text.
    std::string text;
    const char* breaks[] = {"\r\n", "\n", "\r", "\n\r"};
    for (std::size_t k = 0; k < 40; ++k)
        text += std::string((k * 37) % 131, static_cast<char>('a' + k % 26)) + breaks[k % 4];
    for (const std::string& bytes : {text, text + "last", text + std::string(1, '\0') + "after\r\n", std::string()}) {
        const TextLines lines = TextLines::FromBytes(bytes);
        const auto count = static_cast<std::int64_t>(lines.size());
        for (std::int64_t first = -1; first <= count; ++first) {
            StatLineCursor cursor(lines, first);
            for (std::int64_t k = 0; k < 32; ++k, cursor.Skip()) {
                // A block that starts outside the text has none of its lines in it.
                const auto expected =
                    first < 0 ? std::variant<std::string_view, std::int64_t>(first + k) : AtOrError(lines, first + k);
                ASSERT_EQ(CursorLineOrError(cursor), expected) << first << "+" << k;
            }
        }
    }
}

// What a read gives, or its error's message.
template <typename Read>
std::variant<std::int32_t, std::string> ValueOrError(const Read& read) {
    try {
        return static_cast<std::int32_t>(read());
    } catch (const PlatformError& error) {
        return std::string(error.what());
    }
}

TEST(StatLineCursor, EveryLineReadsAsTheGeneralRulesReadIt) {
    const StatLine& fireBullets = kCounterLines[16];
    const StatLine& tank = kCounterLines[2];
    const struct {
        std::string_view line;
        const StatLine& stat;
    } cases[] = {
        {"[8:03:07 PM] Fire Bullets: \t\t1652", fireBullets},  // the export's gap
        {"[8:03:07 PM] Fire Bullets:\t1652", fireBullets},  // the game's
        {"[8:03:07 PM] Enemy Tank Kill:  \t\t 3", tank},  // another run of blanks and tabs
        {"[8:03:07 PM] Enemy Tank Kill: \t 3", tank},  // past the gap a blank
        {"[8:03:07 PM] Fire Bullets: \t\t\t5", fireBullets},  // past the gap a tab
        {"[8:03:07 PM] Score: \t-12", kScoreLine},
        {"[8:03:07 PM] Score: \t+12", kScoreLine},
        {"[8:03:07 PM] Score: \t-", kScoreLine},
        {"[8:03:07 PM] Score: \t", kScoreLine},
        {"[8:03:07 PM] Score: \t999999999", kScoreLine},  // nine digits
        {"[8:03:07 PM] Score: \t0000000001", kScoreLine},  // ten that fit
        {"[8:03:07 PM] Score: \t2147483647", kScoreLine},
        {"[8:03:07 PM] Score: \t-2147483648", kScoreLine},
        {"[8:03:07 PM] Score: \t2147483648", kScoreLine},  // over 2^31
        {"[8:03:07 PM] Score: \t12 ", kScoreLine},
        {"[8:03:07 PM] Score: \t1x", kScoreLine},
        {"[Score: 5] Score: \t7", kScoreLine},  // the label first met in the stamp
        {"[S] Score: \t7", kScoreLine},  // its first character in the stamp
        {"[8:03:07 PM] Scored: 4 Score: \t7", kScoreLine},  // the label later in the line
        {"[8:03:07 PM] SSSSSSSS Score: \t7", kScoreLine},  // after many places that begin like it
        {"[8:03:07 PM] Fire Bullets: \t\t16", kFriendRadioLine},  // begun like it, and no more
        {"[8:03:07 PM] Points: \t12", kScoreLine},  // no label: cut at a fixed place
        {"[8:03:07 PM] Enemy Tank Kill:", tank},
        {"[Enemy Tank Kill: \t9] Enemy Tank Kill: \t3", tank},  // the label in a stamp as the line before
        {"Enemy Tank Kill: \t3", tank},  // no stamp
        {"", tank},
    };
    // Each line alone, after a line of the same stamp and after one of another; as
    // the text's last line or before another; looked at with Holds first or not.
    for (const auto& c : cases) {
        for (const std::string before : {"", "[8:03:07 PM] Score: \t1\r\n", "[8:03:08 PM] Score: \t1\r\n",
                                         "[Enemy Tank Kill: \t9] Score: \t1\r\n"}) {
            for (const std::string after : {"", "\r\n", "\r", "\n", "\n\r"}) {
                const std::string bytes =
                    before + std::string(c.line) + (after.empty() ? "" : after + "[8:03:07 PM] Hit Bombs: \t\t0");
                const TextLines lines = TextLines::FromBytes(bytes);
                for (const bool holdsFirst : {false, true}) {
                    StatLineCursor cursor(lines, 0);
                    if (!before.empty()) {
                        ASSERT_EQ(cursor.TakeWholeNumber(kScoreLine), 1);
                    }
                    const std::int64_t line = cursor.line();
                    const auto general = [&](auto read) { return ValueOrError([&] { return read(lines.at(line)); }); };
                    if (holdsFirst) {
                        EXPECT_EQ(ValueOrError([&] { return cursor.Holds(c.stat.label); }),
                                  general([&](std::string_view text) { return Holds(text, c.stat.label); }))
                            << bytes;
                    }
                    EXPECT_EQ(ValueOrError([&] { return cursor.TakeWholeNumber(c.stat); }),
                              general([&](std::string_view text) { return StatWholeNumber(text, c.stat); }))
                        << bytes;
                    if (cursor.line() == line + 1) {  // read: the next line follows
                        EXPECT_EQ(ValueOrError([&] { return cursor.TakeWholeNumber(kCounterLines[22]); }),
                                  ValueOrError([&] { return StatWholeNumber(lines.at(line + 1), kCounterLines[22]); }))
                            << bytes;
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace aerotally
