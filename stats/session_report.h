#pragma once
// The session report: a heading with the session's date, the time played, the
// number of players and of enemy aircraft shot down, how often one was shot down,
// and a ranking of the players by score.

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "lang/sprache.h"
#include "log/console_log.h"
#include "platform/text_view.h"

namespace aerotally {

// The session report fields.
struct SessionSummary {
    std::string FReportDate;  // the session's date in the short date format
    std::int32_t FReportMinutes = 0;  // time played, 0 to 1439
    std::int32_t FReportPlayers = 0;
    std::int32_t FReportKills = 0;  // the players' enemy aircraft kills of their last blocks
    std::int32_t FReportMinutesPerKill = 0;  // rounded half up; -1 when nothing was shot down
};

// Raises DateTimeConversionError for a date or time that does not read (a last
// line without a time stamp, say), IntegerConversionError for a kill value that is
// no whole number or a PM hour that is none, and ListIndexError for a block cut
// off by the end of the log or a session outside the table.
[[nodiscard]] SessionSummary ComputeSessionSummary(const ConsoleLog& log, std::int64_t session);

// The sentence for the time played.
[[nodiscard]] std::string DurationSentence(std::int32_t minutes, const Sprache& texts);

// The summary as the text area shows it: its lines alone.
[[nodiscard]] TextView SummaryView(const SessionSummary& summary, const Sprache& texts);

// The lines the ranking appends after the summary. All scores are read before the
// first line is made, so an error yields no ranking lines at all.
[[nodiscard]] std::vector<TextLine> RankingLines(const ConsoleLog& log, std::int64_t session, const Sprache& texts);

// A session node's whole view: the summary and, only when the session has players,
// the ranking below it. A ranking that fails leaves the summary standing: view then
// holds the summary alone and rankingError the ranking's error, for the front end
// to show. An error of the summary is raised.
struct SessionView {
    TextView view;
    std::exception_ptr rankingError;
};
[[nodiscard]] SessionView SessionNodeView(const ConsoleLog& log, std::int64_t session, const Sprache& texts);

}  // namespace aerotally
