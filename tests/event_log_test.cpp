// The event log as a whole: its missions, the dates of its stamps, and a file
// that grows or is written anew.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "events/event_log.h"
#include "platform/errors.h"
#include "test_support.h"

namespace aerotally {
namespace {

using testing::TempDir;
using testing::WriteBytes;

std::optional<Date> DateOfLine(const EventLog& log, std::size_t line) { return log.EventAt(line).date; }

TEST(EventLog, CutsMissionsAtTheirHeaders) {
    EventLog log;
    log.LoadBytes(
        "[8:00:00 PM] X has connected\r\n"  // before any header: a mission of its own
        "[Sep 15, 2013 8:33:08 PM] Mission: net/dogfight/a b.mis is Playing\r\n"
        "[8:33:08 PM] Mission BEGIN\r\n"
        "[8:40:00 PM] Mission END\r\n"
        "[Sep 15, 2013 8:40:01 PM] Mission: RED WON\r\n"
        "[Sep 15, 2013 8:41:00 PM] Mission: b.mis is Playing\r\n"
        "[8:41:00 PM] Mission BEGIN\r\n");
    ASSERT_EQ(log.missions().size(), 3u);
    const auto& first = log.missions()[0];
    EXPECT_FALSE(first.hasHeader);
    EXPECT_FALSE(log.MissionPath(first));
    EXPECT_FALSE(first.date);
    EXPECT_FALSE(DateOfLine(log, 0));
    const auto& second = log.missions()[1];
    EXPECT_EQ(second.firstLine, 1u);
    EXPECT_EQ(second.endLine, 5u);
    EXPECT_EQ(log.MissionPath(second), "net/dogfight/a b.mis");
    EXPECT_EQ(second.date, (Date{2013, 9, 15}));
    EXPECT_EQ(log.KindOf(4), EventKind::kResult);
    EXPECT_EQ(log.MissionOf(4), 1u);
    EXPECT_EQ(log.missions()[2].firstLine, 5u);
    EXPECT_EQ(log.MissionOf(6), 2u);
}

// Midnight is crossed forward; the backward jumps of real servers are not a day.
TEST(EventLog, DatesWallClockStampsFromTheHeader) {
    EventLog log;
    log.LoadBytes(
        "[Dec 31, 2012 11:50:00 PM] Mission: a.mis is Playing\n"
        "[11:58:00 PM] X has connected\n"
        "[11:40:00 PM] X has disconnected\n"  // a step back: same day
        "[12:01:00 AM] X has connected\n"  // midnight
        "[12:00:30 AM] X has disconnected\n"  // a step back after it
        "No stamp\n"
        "[11:59:00 PM] Y has connected\n"  // a big step forward: still the next day
        "[12:10:00 AM] Y has disconnected\n"  // the second midnight
        "[Jan 2, 2013 12:11:00 AM] Mission: BLUE WON\n");
    const Date newYearsEve{2012, 12, 31};
    EXPECT_EQ(DateOfLine(log, 0), newYearsEve);
    EXPECT_EQ(DateOfLine(log, 1), newYearsEve);
    EXPECT_EQ(DateOfLine(log, 2), newYearsEve);
    EXPECT_EQ(DateOfLine(log, 3), (Date{2013, 1, 1}));
    EXPECT_EQ(DateOfLine(log, 4), (Date{2013, 1, 1}));
    EXPECT_FALSE(DateOfLine(log, 5));
    EXPECT_EQ(DateOfLine(log, 6), (Date{2013, 1, 1}));
    EXPECT_EQ(DateOfLine(log, 7), (Date{2013, 1, 2}));
    EXPECT_EQ(DateOfLine(log, 8), (Date{2013, 1, 2}));
    EXPECT_FALSE(log.ClockOf(0).gameTime);
}

TEST(EventLog, KeepsGameTimeUndated) {
    EventLog log;
    log.LoadBytes(
        "[Sep 15, 2013 8:33:08 PM] Mission: coop.mis is Playing\n"
        "12:00:00 Mission BEGIN\n"
        "23:59:59 r01000 in flight at 1.0 2.0\n"
        "00:00:05 r01000 landed at 1.0 2.0\n");
    const auto& mission = log.missions()[0];
    EXPECT_TRUE(log.ClockOf(0).gameTime);
    EXPECT_EQ(mission.date, (Date{2013, 9, 15}));
    EXPECT_FALSE(DateOfLine(log, 3));
    EXPECT_EQ(log.EventAt(3).read.stamp.seconds, 5);
    EXPECT_EQ(log.EventAt(3).read.stamp.form, StampForm::kGameTime);
}

TEST(EventLog, KeepsBlankAndUnknownLinesAsText) {
    EventLog log;
    log.LoadBytes("\r\nName: \tPilot\r\n[1:00:00 PM] loadBullets\r\n");
    ASSERT_EQ(log.lines().size(), 3u);
    for (std::size_t line = 0; line < 3; ++line) EXPECT_EQ(log.KindOf(line), EventKind::kText);
    EXPECT_EQ(log.EventAt(2).read.detail, "loadBullets");
}

TEST(EventLog, LoadsEmptyAndLongLogs) {
    EventLog empty;
    empty.LoadBytes("");
    EXPECT_TRUE(empty.missions().empty());

    // Enough lines for several workers, each line's kind where it belongs.
    std::string bytes = "[Sep 15, 2013 8:33:08 PM] Mission: a.mis is Playing\r\n";
    constexpr int kLines = 300000;
    for (int i = 0; i < kLines; ++i) {
        bytes += i % 3 == 0   ? "[8:40:00 PM] X:Yak-3 landed at 1.0 2.0\r\n"
                 : i % 3 == 1 ? "\n"
                              : "[8:40:00 PM] X has connected\r";
    }
    EventLog log;
    log.LoadBytes(bytes);
    ASSERT_EQ(log.lines().size(), kLines + 1u);
    for (int i = 0; i < kLines; i += 997) {
        const EventKind expected = i % 3 == 0   ? EventKind::kLanded
                                   : i % 3 == 1 ? EventKind::kText
                                                : EventKind::kConnected;
        EXPECT_EQ(log.KindOf(static_cast<std::size_t>(i) + 1), expected) << i;
    }
}

TEST(EventLog, TakesUpGrowthAndAFileWrittenAnew) {
    TempDir dir;
    const auto path = dir / "eventlog.lst";
    WriteBytes(path, "[Sep 15, 2013 11:59:00 PM] Mission: a.mis is Playing\r\n[11:59:30 PM] X has con");
    EventLog log;
    log.Load(path);
    EXPECT_EQ(log.KindOf(1), EventKind::kText);  // still being written
    EXPECT_EQ(log.EventAt(0).date, (Date{2013, 9, 15}));  // the mission's clock read before it grows
    EXPECT_EQ(log.RefreshFile(), EventLog::Refresh::kUnchanged);
    {
        std::ofstream out(path, std::ios::binary | std::ios::app);
        out << "nected\r\n[12:00:10 AM] X has disconnected\r\n";
    }
    EXPECT_EQ(log.RefreshFile(), EventLog::Refresh::kGrown);
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.KindOf(1), EventKind::kConnected);
    EXPECT_EQ(log.missions().size(), 1u);
    EXPECT_EQ(log.EventAt(2).date, (Date{2013, 9, 16}));
    // A header the game is still writing belongs to the mission before until it is whole.
    {
        std::ofstream out(path, std::ios::binary | std::ios::app);
        out << "[Sep 18, 2013 12:01:00 AM] Mission: b.mis is Pla";
    }
    EXPECT_EQ(log.RefreshFile(), EventLog::Refresh::kGrown);
    EXPECT_EQ(log.missions().size(), 1u);
    EXPECT_EQ(log.ClockOf(0).dayStarts.size(), 2u);  // its dated stamp sets a later day
    {
        std::ofstream out(path, std::ios::binary | std::ios::app);
        out << "ying\r\n";
    }
    EXPECT_EQ(log.RefreshFile(), EventLog::Refresh::kGrown);
    EXPECT_EQ(log.missions().size(), 2u);
    EXPECT_EQ(log.missions()[0].endLine, 3u);
    EXPECT_EQ(log.ClockOf(0).dayStarts.size(), 1u);  // read again without the line that left it

    WriteBytes(path, "[8:00:00 PM] Y has connected\r\n");  // the game started the file anew
    EXPECT_EQ(log.RefreshFile(), EventLog::Refresh::kReloaded);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.missions().size(), 1u);
}

TEST(EventLog, RaisesTheOpenErrorForAMissingFile) {
    TempDir dir;
    EventLog log;
    EXPECT_THROW(log.Load(dir / "missing.lst"), FileOpenError);
}

}  // namespace
}  // namespace aerotally
