/*
 * Follows a player's score from log lines to chart. The fixture tests write a small log, load it
 * and build a series either over one session, with a point per stat block, or over the whole file,
 * with a point per session that has the player. The chart tests skip the log and hand ready-made
 * series to BuildSeriesChart to check bounds, ticks and labels. What ties both halves together is
 * the meaning of x: seconds after the origin in a timed series, a position counted from 0 in an
 * untimed one.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "lang/sprache.h"
#include "platform/errors.h"
#include "stats/score_series.h"
#include "stats/series_chart.h"
#include "test_support.h"

namespace aerotally {
namespace {

using testing::Append;
using testing::BeginLine;
using testing::BlockValues;
using testing::EndLine;
using testing::StatBlockLines;

// Slot 0 of the enemy counters is the aircraft class, as the KillIndex check further down
// confirms.
BlockValues Scored(int score, int aircraftKills = 0) {
    BlockValues values;
    values.score = score;
    values.enemy[0] = aircraftKills;
    return values;
}

std::vector<std::int64_t> Xs(const ScoreSeries& series) {
    std::vector<std::int64_t> xs;
    for (const auto& point : series.points) xs.push_back(point.x);
    return xs;
}

std::vector<std::int32_t> Scores(const ScoreSeries& series) {
    std::vector<std::int32_t> scores;
    for (const auto& point : series.points) scores.push_back(point.stats.FScore);
    return scores;
}

class ScoreSeriesTest : public ::testing::Test {
protected:
    testing::TempDir dir_;
    Sprache texts_;
};

// Two dumps before midnight and one after: the clock going back adds a day, and
// the other player's blocks between them are not this player's points.
TEST_F(ScoreSeriesTest, SessionSeriesFollowsTheDumpsPastMidnight) {
    // The begin stamp gives the origin, 23:50 or 85800 seconds into the day, and x counts from
    // there: 11:52 PM is 120 and 11:58:30 PM is 510. 12:02 AM is 120 seconds into its day, so with
    // a day added x is 120 + 86400 - 85800 = 720.
    std::vector<std::string> lines{BeginLine("Sep 25, 2003 11:50:00 PM")};
    Append(lines, StatBlockLines("11:52:00 PM", "Pilot1", Scored(0)));
    Append(lines, StatBlockLines("11:52:00 PM", "Pilot2", Scored(7)));
    Append(lines, StatBlockLines("11:58:30 PM", "Pilot1", Scored(5, 1)));
    Append(lines, StatBlockLines("12:02:00 AM", "Pilot1", Scored(3, 1)));
    lines.push_back(EndLine("Sep 26, 2003 12:05:00 AM"));
    const auto log = testing::LoadLogLines(dir_, lines);

    const ScoreSeries series = SessionPlayerSeries(log, 0, "Pilot1", texts_);
    EXPECT_TRUE(series.timed);
    EXPECT_EQ(series.origin, 23 * 3600 + 50 * 60);
    EXPECT_EQ(Xs(series), (std::vector<std::int64_t>{120, 510, 720}));
    EXPECT_EQ(Scores(series), (std::vector<std::int32_t>{0, 5, 3}));
    // Labels show the clock time, back within one day, and not the seconds since the origin.
    EXPECT_EQ(series.points[2].label, "00:02:00");
    EXPECT_EQ(series.points[1].stats.FEnemyKills[KillIndex(KillClass::Aircraft)], 1);

    // An unknown player is no error and gives an empty series, whereas a session index past the
    // last one throws.
    EXPECT_TRUE(SessionPlayerSeries(log, 0, "Nobody", texts_).points.empty());
    EXPECT_THROW((void)SessionPlayerSeries(log, 1, "Pilot1", texts_), ListIndexError);
}

// Blocks without stamps, or with one stamp that is no time, count by position.
TEST_F(ScoreSeriesTest, SessionSeriesWithoutTimesCountsPositions) {
    auto unstamped = [](std::vector<std::string> block) {
        // Cuts the stamp, its bracket and the blank after it. Every line needs a closing bracket:
        // without one, npos + 2 wraps to 1 and just the first character would go.
        for (auto& line : block) line = line.substr(line.find(']') + 2);
        return block;
    };
    std::vector<std::string> lines{BeginLine("Sep 25, 2003 8:00:00 PM")};
    Append(lines, unstamped(StatBlockLines("", "Pilot1", Scored(1))));
    Append(lines, unstamped(StatBlockLines("", "Pilot1", Scored(4))));
    lines.push_back(BeginLine("Sep 26, 2003 8:00:00 PM"));
    Append(lines, StatBlockLines("8:02:00 PM", "Pilot1", Scored(1)));
    // One unreadable stamp costs the whole series its times: the block at 8:02 would be at 120
    // seconds, but counts as position 0 as well.
    Append(lines, StatBlockLines("x:04:00 PM", "Pilot1", Scored(2)));
    const auto log = testing::LoadLogLines(dir_, lines);

    for (std::int64_t session : {0, 1}) {
        const ScoreSeries series = SessionPlayerSeries(log, session, "Pilot1", texts_);
        EXPECT_FALSE(series.timed) << session;
        EXPECT_EQ(Xs(series), (std::vector<std::int64_t>{0, 1})) << session;
    }
}

std::vector<std::string> Labels(const std::vector<ChartTick>& ticks) {
    std::vector<std::string> labels;
    for (const auto& tick : ticks) labels.push_back(tick.label);
    return labels;
}

// Over the file: one point per session that holds the player, with the last block.
TEST_F(ScoreSeriesTest, FileSeriesHasEachSessionsResult) {
    std::vector<std::string> lines{BeginLine("Sep 25, 2003 8:00:00 PM")};
    Append(lines, StatBlockLines("8:02:00 PM", "Pilot1", Scored(2)));
    Append(lines, StatBlockLines("8:04:00 PM", "Pilot1", Scored(9)));
    // Pilot1 has no block in this session, so it adds no point and leaves no gap in x: his second
    // point has x 1 but session 2.
    lines.push_back(BeginLine("Sep 26, 2003 8:00:00 PM"));
    Append(lines, StatBlockLines("8:02:00 PM", "Pilot2", Scored(1)));
    lines.push_back(BeginLine("Sep 27, 2003 9:00:00 PM"));
    Append(lines, StatBlockLines("9:02:00 PM", "Pilot1", Scored(-3)));
    const auto log = testing::LoadLogLines(dir_, lines);

    const ScoreSeries series = FilePlayerSeries(log, "Pilot1", texts_);
    EXPECT_FALSE(series.timed);
    ASSERT_EQ(series.points.size(), 2u);
    // The 9 is from the later block of the first session; the 2 before it is dropped, not added.
    EXPECT_EQ(Scores(series), (std::vector<std::int32_t>{9, -3}));
    EXPECT_EQ(series.points[1].session, 2);
    // The label is the session's begin stamp, not the time of the block at 9:02; the chart's ticks
    // below shorten it to the date.
    EXPECT_EQ(series.points[1].label, "27.09.2003 21:00:00");
    EXPECT_EQ(Xs(series), (std::vector<std::int64_t>{0, 1}));
    EXPECT_TRUE(FilePlayerSeries(log, "Nobody", texts_).points.empty());

    // The window's view of him reads the same blocks once for figures and chart,
    // and makes the chart that his series gives; so for one without blocks.
    const PlayerView view = FilePlayerView(log, "Pilot1", texts_);
    EXPECT_EQ(view.stats.FScore, GetFilePlayerStats(log, "Pilot1", texts_).FScore);
    ASSERT_EQ(view.chart.lines.size(), 1u);
    std::vector<std::pair<std::int64_t, std::int64_t>> points;
    for (const ChartPoint& point : view.chart.lines[0].points) points.emplace_back(point.x, point.y);
    EXPECT_EQ(points, (std::vector<std::pair<std::int64_t, std::int64_t>>{{0, 9}, {1, -3}}));
    EXPECT_EQ(Labels(view.chart.xTicks), (std::vector<std::string>{"25.09.2003", "27.09.2003"}));
    for (const char* name : {"Pilot1", "Nobody"}) {
        const SeriesChart viewed = FilePlayerView(log, name, texts_).chart;
        // Without a session index the chart covers the whole file, which is what FilePlayerView
        // has to match.
        const SeriesChart chart = PlayerScoreChart(log, std::nullopt, name, texts_);
        EXPECT_EQ(viewed.title, chart.title);
        EXPECT_EQ(std::tie(viewed.xMin, viewed.xMax, viewed.yMin, viewed.yMax),
                  std::tie(chart.xMin, chart.xMax, chart.yMin, chart.yMax));
        EXPECT_EQ(Labels(viewed.xTicks), Labels(chart.xTicks)) << name;
        EXPECT_EQ(Labels(viewed.yTicks), Labels(chart.yTicks)) << name;
        // Stops the test on a difference, since the loop below indexes both lists by the size of
        // one.
        ASSERT_EQ(viewed.lines.size(), chart.lines.size()) << name;
        for (std::size_t i = 0; i < chart.lines.size(); ++i) EXPECT_EQ(viewed.lines[i].name, chart.lines[i].name);
    }
}

// Fills in nothing but x and score, so such a series is fit for charts of SeriesFigure::Score. The
// points must come with x already relative to the origin.
ScoreSeries Series(std::string name, bool timed, std::int64_t origin,
                   std::vector<std::pair<std::int64_t, std::int32_t>> points) {
    ScoreSeries series{std::move(name), timed, origin, {}};
    for (auto [x, score] : points) {
        SeriesPoint point;
        point.x = x;
        point.stats.FScore = score;
        series.points.push_back(point);
    }
    return series;
}

TEST(SeriesChart, TimedChartTicksAtWholeClockTimesAndNiceValues) {
    // From 20:03 for 25 minutes: five-minute ticks from 20:05; scores -3 to 22
    // on steps of 5 that cover them.
    const std::int64_t origin = 20 * 3600 + 3 * 60;
    // All lines share the axes: the 22 comes from A and the -3 from B. The first whole five
    // minutes after 20:03 lie at x 120, and 20:30 would be at 1620, past the last point at 1500,
    // so 20:25 is the last tick.
    const ScoreSeries series[] = {Series("A", true, origin, {{0, 0}, {600, 22}, {1500, 18}}),
                                  Series("B", true, origin, {{300, -3}}), Series("C", true, origin, {})};
    const SeriesChart chart = BuildSeriesChart(series, SeriesFigure::Score, "t");
    ASSERT_EQ(chart.lines.size(), 2u);  // C has no points
    EXPECT_NE(chart.lines[0].color, chart.lines[1].color);
    EXPECT_EQ(chart.xMin, 0);
    EXPECT_EQ(chart.xMax, 1500);
    EXPECT_EQ(Labels(chart.xTicks), (std::vector<std::string>{"20:05", "20:10", "20:15", "20:20", "20:25"}));
    EXPECT_EQ(chart.xTicks[0].value, 120);
    EXPECT_EQ(chart.yMin, -5);
    EXPECT_EQ(chart.yMax, 25);
    EXPECT_EQ(Labels(chart.yTicks), (std::vector<std::string>{"-5", "0", "5", "10", "15", "20", "25"}));
    // The axis runs from -5 to 25, so 10 lies (10 + 5) / 30 = 0.5 of the way up.
    EXPECT_DOUBLE_EQ(chart.YFraction(10), 0.5);
}

TEST(SeriesChart, DegenerateChartsKeepAnExtent) {
    struct Case {
        const char* what;
        std::vector<ScoreSeries> series;
        std::vector<std::string> xLabels;
    };
    // Untimed ticks are labelled from 1 although x starts at 0. The timed point is at 23:59:30, so
    // the axis has to reach at least 30 seconds further for the tick at midnight.
    const Case cases[] = {
        {"no series", {}, {"1"}},
        {"one untimed point", {Series("A", false, 0, {{0, 0}})}, {"1"}},
        {"two untimed points", {Series("A", false, 0, {{0, 0}, {1, 0}})}, {"1", "2"}},
        {"one timed point at midnight", {Series("A", true, 23 * 3600 + 59 * 60 + 30, {{0, 0}})}, {"00:00"}},
    };
    for (const auto& c : cases) {
        const SeriesChart chart = BuildSeriesChart(c.series, SeriesFigure::Score, "t");
        // Equal bounds would leave nothing to divide by when a value is placed on the axis; for
        // the same reason scores that are all 0 get the range 0 to 1.
        EXPECT_LT(chart.xMin, chart.xMax) << c.what;
        EXPECT_EQ(chart.yMin, 0) << c.what;
        EXPECT_EQ(chart.yMax, 1) << c.what;
        EXPECT_EQ(Labels(chart.xTicks), c.xLabels) << c.what;
    }
}

}  // namespace
}  // namespace aerotally
