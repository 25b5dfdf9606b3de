#include "stats/score_series.h"

#include <algorithm>
#include <optional>

#include "log/log_lines.h"
#include "log/time_stamps.h"
#include "platform/conversions.h"
#include "platform/errors.h"

namespace aerotally {
namespace {

// The seconds since midnight of a block's time text, or none when it is no time
// of day (a log written without stamps, or a stamp of another shape).
std::optional<std::int64_t> SecondsOfDay(std::string_view time) {
    if (time.empty()) return std::nullopt;
    try {
        return StrToTime(time);
    } catch (const DateTimeConversionError&) {
        return std::nullopt;
    }
}

// The time text of a separator line's stamp. A PM hour that is no whole number
// makes ClockToTime fail; for a chart that stamp simply has no time.
std::string BlockTime(std::string_view separatorLine) {
    const std::string_view stamp = StampOf(separatorLine);
    if (stamp.empty()) return {};
    try {
        return ClockToTime(stamp);
    } catch (const IntegerConversionError&) {
        return {};
    }
}

// Timed when every point has a time: seconds after the session's start, a day
// added whenever the clock goes back (midnight). Otherwise the points' positions.
void PlacePoints(ScoreSeries& series, std::string_view startTime) {
    std::vector<std::optional<std::int64_t>> seconds;
    seconds.reserve(series.points.size());
    for (const auto& point : series.points) seconds.push_back(SecondsOfDay(point.label));
    series.timed =
        !seconds.empty() && std::all_of(seconds.begin(), seconds.end(), [](auto s) { return s.has_value(); });
    if (!series.timed) {
        for (std::size_t i = 0; i < series.points.size(); ++i) series.points[i].x = static_cast<std::int64_t>(i);
        return;
    }
    series.origin = SecondsOfDay(startTime).value_or(*seconds.front());
    std::int64_t previous = series.origin;
    std::int64_t dayOffset = 0;
    for (std::size_t i = 0; i < series.points.size(); ++i) {
        if (*seconds[i] < previous) dayOffset += kSecondsPerDay;
        previous = *seconds[i];
        series.points[i].x = *seconds[i] + dayOffset - series.origin;
    }
}

}  // namespace

ScoreSeries SessionPlayerSeries(const ConsoleLog& log, std::int64_t session, std::string_view playerName,
                                const Sprache& texts) {
    ScoreSeries series;
    series.playerName = std::string(playerName);
    const auto blocks = log.SessionBlocks(session);
    if (const auto player = log.index().PlayerId(playerName)) {
        for (const StatBlock& block : blocks) {
            if (!log.index().IsBlockOf(block, *player)) continue;
            SeriesPoint point;
            point.label = BlockTime(log.lines().at(block.separatorLine()));
            point.session = session;
            point.separatorLine = block.separatorLine();
            point.stats = GetBlockStats(log, block.separatorLine(), playerName, texts);
            series.points.push_back(std::move(point));
        }
    }
    PlacePoints(series, log.SessionAt(session).StartTime);
    return series;
}

ScoreSeries FilePlayerSeries(const ConsoleLog& log, std::string_view playerName, const Sprache& texts) {
    return GetFilePlayer(log, playerName, texts).series;
}

FilePlayer GetFilePlayer(const ConsoleLog& log, std::string_view playerName, const Sprache& texts) {
    FilePlayer player;
    player.series.playerName = std::string(playerName);
    const std::vector<SessionBlockLine> lastBlocks = LastBlockPerSession(log, playerName);
    player.series.points.resize(lastBlocks.size());
    player.total = SumPlayerBlocks(log, lastBlocks, playerName, texts, [&](std::size_t k, PlayerStats&& stats) {
        const FileStruktur& entry = log.sessions()[static_cast<std::size_t>(lastBlocks[k].session)];
        SeriesPoint& point = player.series.points[k];
        point.x = static_cast<std::int64_t>(k);
        point.label = entry.StartDate.str() + " " + entry.StartTime.str();
        point.session = lastBlocks[k].session;
        point.separatorLine = lastBlocks[k].separatorLine;
        point.stats = std::move(stats);
    });
    return player;
}

}  // namespace aerotally
