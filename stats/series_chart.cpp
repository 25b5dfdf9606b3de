#include "stats/series_chart.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>

#include "lang/text_ids.h"
#include "platform/conversions.h"

namespace aerotally {
namespace {

constexpr std::int64_t kMaxValueTicks = 6;
constexpr std::int64_t kMaxPositionTicks = 8;
// Clock steps a time axis may take: whole minutes and hours.
constexpr std::array<std::int64_t, 12> kClockSteps{60,   120,  300,   600,   900,   1800,
                                                   3600, 7200, 10800, 21600, 43200, kSecondsPerDay};

// Ten colours that stay apart from each other on white and in print.
constexpr std::array<Rgb, 10> kPalette{{{31, 119, 180},
                                        {255, 127, 14},
                                        {44, 160, 44},
                                        {214, 39, 40},
                                        {148, 103, 189},
                                        {140, 86, 75},
                                        {227, 119, 194},
                                        {127, 127, 127},
                                        {188, 189, 34},
                                        {23, 190, 207}}};

// The smallest step of 1, 2 or 5 times a power of ten that cuts range into at
// most maxTicks pieces.
std::int64_t NiceStep(std::int64_t range, std::int64_t maxTicks) {
    for (std::int64_t power = 1;; power *= 10) {
        for (std::int64_t factor : {1, 2, 5}) {
            if (range / (factor * power) < maxTicks) return factor * power;
        }
        if (power > std::numeric_limits<std::int64_t>::max() / 100) return power * 10;
    }
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return -FloorDiv(-a, b); }

std::int64_t Figure(const PlayerStats& stats, SeriesFigure figure) {
    switch (figure) {
        case SeriesFigure::Score: return stats.FScore;
        case SeriesFigure::EnemyAircraftKills: return stats.FEnemyKills[KillIndex(KillClass::Aircraft)];
    }
    return 0;
}

std::string ClockLabel(std::int64_t secondsOfDay) {
    const std::int64_t s = ((secondsOfDay % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay;
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(s / 3600), static_cast<int>(s / 60 % 60));
    return text;
}

void PlaceValueAxis(SeriesChart& chart) {
    std::int64_t low = 0;
    std::int64_t high = 0;
    for (const auto& line : chart.lines) {
        for (const auto& point : line.points) {
            low = std::min(low, point.y);
            high = std::max(high, point.y);
        }
    }
    if (high == low) high = low + 1;
    const std::int64_t step = NiceStep(high - low, kMaxValueTicks);
    chart.yMin = FloorDiv(low, step) * step;
    chart.yMax = CeilDiv(high, step) * step;
    for (std::int64_t value = chart.yMin; value <= chart.yMax; value += step) {
        chart.yTicks.push_back({value, std::to_string(value)});
    }
}

void PlaceTimeAxis(SeriesChart& chart, std::int64_t origin) {
    const std::int64_t range = chart.xMax - chart.xMin;
    const auto step = std::find_if(kClockSteps.begin(), kClockSteps.end(),
                                   [&](std::int64_t s) { return range / s < kMaxValueTicks; });
    const std::int64_t clockStep = step == kClockSteps.end() ? kClockSteps.back() : *step;
    for (std::int64_t clock = CeilDiv(origin + chart.xMin, clockStep) * clockStep; clock - origin <= chart.xMax;
         clock += clockStep) {
        chart.xTicks.push_back({clock - origin, ClockLabel(clock)});
    }
}

// A text up to its first blank: of a point's label, the date of a session's start.
std::string UpToFirstBlank(std::string_view text) { return std::string(text.substr(0, text.find(' '))); }

std::string PositionLabel(std::span<const ScoreSeries> series, std::int64_t x) {
    for (const auto& one : series) {
        for (const auto& point : one.points) {
            if (point.x == x && !point.label.empty()) return UpToFirstBlank(point.label);
        }
    }
    return std::to_string(x + 1);
}

// Ticks only where points may stand: the positions from 0 to the last, each
// named by labelAt(x).
template <typename LabelAt>
void PlacePositionAxis(SeriesChart& chart, std::int64_t last, const LabelAt& labelAt) {
    const std::int64_t step = NiceStep(last, kMaxPositionTicks);
    for (std::int64_t x = 0; x <= last; x += step) {
        chart.xTicks.push_back({x, labelAt(x)});
    }
}

// The axes of a chart whose lines stand, their points' x from low to high.
template <typename LabelAt>
void PlaceAxes(SeriesChart& chart, bool timed, std::int64_t low, std::int64_t high, std::int64_t origin,
               const LabelAt& positionLabel) {
    if (chart.lines.empty()) {
        low = high = 0;
        timed = false;
    }
    PlaceValueAxis(chart);
    if (timed) {
        chart.xMin = low;
        chart.xMax = std::max(high, low + 60);
        PlaceTimeAxis(chart, origin);
    } else {
        // Every series starts at the first position; a single one stands in the middle.
        chart.xMin = high > 0 ? 0 : -1;
        chart.xMax = high > 0 ? high : 1;
        PlacePositionAxis(chart, std::max<std::int64_t>(high, 0), positionLabel);
    }
}

SeriesChart FileScoreChart(const ScoreSeries& series, const Sprache& texts) {
    return BuildSeriesChart(std::span(&series, 1), SeriesFigure::Score, texts.TextById(text::kChartPunkteJeSpiel));
}

}  // namespace

double SeriesChart::XFraction(std::int64_t x) const {
    return static_cast<double>(x - xMin) / static_cast<double>(xMax - xMin);
}

double SeriesChart::YFraction(std::int64_t y) const {
    return static_cast<double>(y - yMin) / static_cast<double>(yMax - yMin);
}

Rgb LineColor(std::size_t index) { return kPalette[index % kPalette.size()]; }

SeriesChart BuildSeriesChart(std::span<const ScoreSeries> series, SeriesFigure figure, std::string title) {
    SeriesChart chart;
    chart.title = std::move(title);
    bool timed = !series.empty();
    std::int64_t low = std::numeric_limits<std::int64_t>::max();
    std::int64_t high = std::numeric_limits<std::int64_t>::min();
    std::int64_t origin = 0;  // the series of one session share it
    for (std::size_t i = 0; i < series.size(); ++i) {
        if (series[i].points.empty()) continue;
        timed = timed && series[i].timed;
        if (chart.lines.empty()) origin = series[i].origin;
        ChartLine line{series[i].playerName, LineColor(i), {}};
        line.points.reserve(series[i].points.size());
        for (const auto& point : series[i].points) {
            line.points.push_back({point.x, Figure(point.stats, figure)});
            low = std::min(low, point.x);
            high = std::max(high, point.x);
        }
        chart.lines.push_back(std::move(line));
    }
    PlaceAxes(chart, timed, low, high, origin, [&](std::int64_t x) { return PositionLabel(series, x); });
    return chart;
}

SeriesChart PlayerScoreChart(const ConsoleLog& log, std::optional<std::int64_t> session, std::string_view playerName,
                             const Sprache& texts) {
    if (!session) return FileScoreChart(FilePlayerSeries(log, playerName, texts), texts);
    const ScoreSeries series = SessionPlayerSeries(log, *session, playerName, texts);
    return BuildSeriesChart(std::span(&series, 1), SeriesFigure::Score, texts.TextById(text::kChartPunkteImSpiel));
}

// The chart of the file's series (FileScoreChart of FilePlayerSeries) made from
// each session's score alone: neither his statistics per session nor a label
// per point are made, only the ticks' dates are read.
PlayerView FilePlayerView(const ConsoleLog& log, std::string_view playerName, const Sprache& texts) {
    const std::vector<SessionBlockLine> lastBlocks = LastBlockPerSession(log, playerName);
    const auto count = static_cast<std::int64_t>(lastBlocks.size());
    PlayerView view;
    ChartLine line{std::string(playerName), LineColor(0), std::vector<ChartPoint>(lastBlocks.size())};
    view.stats = SumPlayerBlockScores(log, lastBlocks, playerName, texts, [&](std::size_t k, std::int32_t score) {
        line.points[k] = {static_cast<std::int64_t>(k), score};
    });
    view.chart.title = texts.TextById(text::kChartPunkteJeSpiel);
    if (count > 0) view.chart.lines.push_back(std::move(line));
    // A point's label over the file is the session's start date and time.
    PlaceAxes(view.chart, false, 0, count - 1, 0, [&](std::int64_t x) {
        if (x >= count) return std::to_string(x + 1);
        return UpToFirstBlank(
            log.sessions()[static_cast<std::size_t>(lastBlocks[static_cast<std::size_t>(x)].session)].StartDate);
    });
    return view;
}

}  // namespace aerotally
