#pragma once
// A line chart of score series as data: its lines, value ranges and axis ticks,
// decided once here so that the page's SVG and the window's painter draw the
// same chart and only map it onto their own pixels.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "lang/sprache.h"
#include "log/console_log.h"
#include "platform/text_view.h"
#include "stats/score_series.h"

namespace aerotally {

// Which figure of the series' points a chart shows.
enum class SeriesFigure { Score, EnemyAircraftKills };

struct ChartPoint {
    std::int64_t x = 0;
    std::int64_t y = 0;
};

struct ChartLine {
    std::string name;  // the player, Windows-1252
    Rgb color;
    std::vector<ChartPoint> points;
};

struct ChartTick {
    std::int64_t value = 0;
    std::string label;  // Windows-1252
};

struct SeriesChart {
    std::string title;  // Windows-1252
    std::int64_t xMin = 0, xMax = 1;  // xMin < xMax
    std::int64_t yMin = 0, yMax = 1;  // yMin < yMax; the ticks' range
    std::vector<ChartTick> xTicks;  // within [xMin, xMax], ascending
    std::vector<ChartTick> yTicks;  // within [yMin, yMax], ascending
    std::vector<ChartLine> lines;

    // Where a value lies between the range's ends, 0 to 1 (y counted upwards).
    [[nodiscard]] double XFraction(std::int64_t x) const;
    [[nodiscard]] double YFraction(std::int64_t y) const;
};

// The colours of the lines, by the series' order.
[[nodiscard]] Rgb LineColor(std::size_t index);

// One line per series that has points. Timed series get ticks at whole clock
// times ("HH:MM"); the others at their positions, labelled with the first
// series' point labels when those are dates (the file's sessions) or counted from 1.
[[nodiscard]] SeriesChart BuildSeriesChart(std::span<const ScoreSeries> series, SeriesFigure figure, std::string title);

// The chart beside a player's score panel: the score at every dump of the session,
// or without a session the result of every session of the file. The series'
// errors (SessionPlayerSeries) go to the caller.
[[nodiscard]] SeriesChart PlayerScoreChart(const ConsoleLog& log, std::optional<std::int64_t> session,
                                           std::string_view playerName, const Sprache& texts);

// A player over the file as the window shows him: his statistics (GetFilePlayerStats)
// and his chart (PlayerScoreChart without a session), his blocks read once for both.
struct PlayerView {
    PlayerStats stats;
    SeriesChart chart;
};
[[nodiscard]] PlayerView FilePlayerView(const ConsoleLog& log, std::string_view playerName, const Sprache& texts);

}  // namespace aerotally
