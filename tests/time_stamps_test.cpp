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
        {"Sep 25, 2003 8:01:07 PM", "25.09.2003", "20:01:07"},
        {"Jan 5, 2004 12:30:00 AM", "05.01.2004", "00:30:00"},
        {"Jan 5, 2004 12:30:00 PM", nullptr, "12:30:00"},
        {"Mar 1, 2003 9:15:00 AM", "01.03.2003", "09:15:00"},
        {"Sep 5, 2003 11:59:59 PM", "05.09.2003", "23:59:59"},
        {"Dec 31, 2003 12:00:00 PM", "31.12.2003", "12:00:00"},
        {"25.09.2003 20:01:07", "25.09.2003", "20:01:07"},
        {"", "", ""},
        // Without AM or PM the last three characters are still cut off.
        {"Sep 25, 2003 20:01:07", "25.09.2003", "20:01"},
        // No comma: empty day, the year cut from the second character on.
        {"Sep 25 2003 8:01:07 AM", ".09.ep 2", nullptr},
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
        {"8:03:07 PM", "20:03:07"}, {"12:05:00 AM", "00:05:00"}, {"00:00:00", "00:00:00"},
        {"12:00:00 PM", "12:00:00"}, {"12:00:00 AM", "00:00:00"}, {"9:00:00 AM", "09:00:00"},
        {"012:00:00 AM", "012:00:00"},  // the hour is compared as text: 012 is not 12
        {"anything", "anything"},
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
