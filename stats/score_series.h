#pragma once
// A player's evening as a series of the STAT dumps the game wrote: in one session
// every block of the player in file order, each at the time of its separator line;
// over the file one point per session that holds a block of the player, with the
// session's result (the player's last block there).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lang/sprache.h"
#include "log/console_log.h"
#include "stats/player_stats.h"

namespace aerotally {

struct SeriesPoint {
    // Seconds after the series' origin when the series is timed (a session that
    // runs past midnight keeps counting up), else the point's position from 0.
    std::int64_t x = 0;
    // In a session the 24-hour time of the block's stamp (empty without one);
    // over the file the session's start date and time.
    std::string label;
    std::int64_t session = 0;
    std::int32_t separatorLine = 0;  // of the block the figures come from
    PlayerStats stats;
};

struct ScoreSeries {
    std::string playerName;  // as the caller passed it
    // Whether x counts seconds. A session series is timed when every point's stamp
    // reads as a time of day; a series over the file never is.
    bool timed = false;
    // Timed: the time of day, in seconds, at x = 0: the session's start, or the
    // first point's time when the start time does not read. The series of one
    // session's players share it, so their points line up.
    std::int64_t origin = 0;
    std::vector<SeriesPoint> points;
};

// Empty when the session holds no block of the player. Raises ListIndexError for
// a session outside the table or a block cut off by the end of the log, and
// IntegerConversionError for a value that is no whole number.
[[nodiscard]] ScoreSeries SessionPlayerSeries(const ConsoleLog& log, std::int64_t session, std::string_view playerName,
                                              const Sprache& texts);

// The same errors as SessionPlayerSeries.
[[nodiscard]] ScoreSeries FilePlayerSeries(const ConsoleLog& log, std::string_view playerName, const Sprache& texts);

// A player over the file: his statistics (GetFilePlayerStats) and his series
// (FilePlayerSeries), from one reading of his blocks.
struct FilePlayer {
    PlayerStats total;
    ScoreSeries series;
};
[[nodiscard]] FilePlayer GetFilePlayer(const ConsoleLog& log, std::string_view playerName, const Sprache& texts);

}  // namespace aerotally
