#include <gtest/gtest.h>

#include "log/time_stamps.h"
#include "platform/errors.h"

namespace aerotally {
namespace {

struct Conversion {
    const char* input;
    const char* date;  // nullptr: not asked
    const char* time;
};

TEST(TimeStamps, StampConversions) {
    const Conversion cases[] = {
        // The game's US English and German numeric forms, cut at fixed positions.
        {"Sep 25, 2003 8:01:07 PM", "25.09.2003", "20:01:07"},
        {"Jan 5, 2004 12:30:00 AM", "05.01.2004", "00:30:00"},
        {"Jan 5, 2004 12:30:00 PM", nullptr, "12:30:00"},
        {"Mar 1, 2003 9:15:00 AM", "01.03.2003", "09:15:00"},
        {"Sep 5, 2003 11:59:59 PM", "05.09.2003", "23:59:59"},
        {"Dec 31, 2003 12:00:00 PM", "31.12.2003", "12:00:00"},
        {"25.09.2003 20:01:07", "25.09.2003", "20:01:07"},
        {"", "", ""},
        // The medium date-time of the other Windows locales, all the same moment.
        {"09-Jun-2010 18:30:01", "09.06.2010", "18:30:01"},  // British
        {"9 juin 2010 18:30:01", "09.06.2010", "18:30:01"},  // French
        {"09-jun-2010 18:30:01", "09.06.2010", "18:30:01"},  // Spanish
        {"9-giu-2010 18.30.01", "09.06.2010", "18:30:01"},  // Italian
        {"2010-06-09 18:30:01", "09.06.2010", "18:30:01"},  // Polish
        {"9.6.2010 18:30:01", "09.06.2010", "18:30:01"},  // Czech
        {"2010.06.09. 18:30:01", "09.06.2010", "18:30:01"},  // Hungarian
        {"6/9/2010 6:30:01 PM", "09.06.2010", "18:30:01"},  // US numeric: month first
        {"25/9/2010 18:30:01", "25.09.2010", "18:30:01"},  // a first number above 12 is the day
        // Names of any language and letter case, with or without their dot.
        {"9 f\xE9vr. 2010 18:30:01", "09.02.2010", nullptr},  // French February
        {"9 F\xC9VR 2010 18:30:01", "09.02.2010", nullptr},
        {"1. M\xE4rz 2010 18:30:01", "01.03.2010", nullptr},  // German full name
        {"9 juli 2010 18:30:01", "09.07.2010", nullptr},
        {"09-JUN-2010 6:30:01 pm", "09.06.2010", "18:30:01"},
        // A common mod: UTC suffix (the clock time stays), milliseconds, a date in line stamps.
        {"Jun 9, 2010 6:30:01 PM UTC +2", "09.06.2010", "18:30:01"},
        {"Jun 9, 2010 6:30:01 PM UTC", "09.06.2010", "18:30:01"},
        {"09.06.2010 18:30:01 UTC -5", "09.06.2010", "18:30:01"},
        {"2010-06-09 18:32:41.123 UTC", "09.06.2010", "18:32:41"},
        // Cut to no time or date, then read as a locale writes them.
        {"Sep 25, 2003 20:01:07", "25.09.2003", "20:01:07"},
        {"Sep 25 2003 8:01:07 AM", "25.09.2003", "08:01:07"},
        // Nothing readable: the cut texts, wrong or empty as ever.
        {"31.02.2010 25:00:00", "31.02.2010", "25:00:00"},
        {"9 blurb 2010 18:30:01", "9 blurb 20", "18:30:01"},
    };
    for (const auto& c : cases) {
        if (c.date) {
            EXPECT_EQ(StampToDate(c.input), c.date) << c.input;
        }
        if (c.time) {
            EXPECT_EQ(StampToTime(c.input), c.time) << c.input;
        }
    }
}

TEST(TimeStamps, LatestMonthInTheCalendarWins) {
    // "May" and "Dec" both occur; December is later in the year.
    EXPECT_EQ(StampToDate("Dec 3, 2003 May 1:00:00 PM"), "03.12.2003");
}

TEST(TimeStamps, ClockConversions) {
    const std::pair<const char*, const char*> cases[] = {
        {"8:03:07 PM", "20:03:07"},
        {"12:05:00 AM", "00:05:00"},
        {"00:00:00", "00:00:00"},
        {"12:00:00 PM", "12:00:00"},
        {"12:00:00 AM", "00:00:00"},
        {"9:00:00 AM", "09:00:00"},
        {"012:00:00 AM", "012:00:00"},  // the hour is compared as text: 012 is not 12
        {"anything", "anything"},
        // Other locales and the common mods.
        {"18:30:01", "18:30:01"},
        {"18.30.01", "18:30:01"},
        {"6.30.01 PM", "18:30:01"},
        {"6:30:01 PM UTC", "18:30:01"},
        {"18:32:41.123 UTC +2", "18:32:41"},
        {"2010-06-09 18:32:41.123 UTC", "18:32:41"},
        {"Jun 9, 2010 6:30:01 PM", "18:30:01"},
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(ClockToTime(input), expected) << input;
}

TEST(TimeStamps, PmHourThatIsNoNumberFails) {
    try {
        (void)ClockToTime("x:03:07 PM");
        FAIL();
    } catch (const IntegerConversionError& error) {
        EXPECT_STREQ(error.what(), "'x' ist kein g\xFCltiger Integerwert");
    }
    EXPECT_THROW((void)ClockToTime("0307 PM"), IntegerConversionError);  // no colon: empty hour
    EXPECT_THROW((void)StampToTime("Sep 25, 2003 :01:07 PM"), IntegerConversionError);
}

TEST(TimeStamps, LastLineTimeUsesTheLineKind) {
    EXPECT_EQ(LastLineTime("[Sep 25, 2003 8:45:12 PM] -------------- END log session -------------"), "20:45:12");
    EXPECT_EQ(LastLineTime("[8:44:00 PM] Chat: bye"), "20:44:00");
    EXPECT_EQ(LastLineTime("[00:00:00]\t-------------------------------------------------------"), "00:00:00");
}

}  // namespace
}  // namespace aerotally
