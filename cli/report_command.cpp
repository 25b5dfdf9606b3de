/*
 * Prints a session's report as text lines and, when an event log is named, the session's fights as
 * a JSON object below them.
 */
#include <cstdint>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "cli/cli_context.h"
#include "cli/fights_json.h"
#include "lang/sprache.h"
#include "log/console_log.h"
#include "stats/session_report.h"

namespace aerotally::cli {
namespace {

struct ReportOptions {
    std::string log;
    std::int64_t session = 0;
    std::string events;  // UTF-8; empty: none
};

void PrintReport(const ReportOptions& options) {
    ConsoleLog log;
    LoadForCli(log, options.log);
    const Sprache texts;
    const std::int64_t session = CheckedSession(log, options.session);
    // Loaded before the first line is printed, so an exception from the event log leaves stdout
    // without half a report.
    const std::optional<TiedEvents> tied = LoadTiedEvents(log, options.events);
    const SessionView report = SessionNodeView(log, session, texts);
    // A ranking that fails leaves the summary printed above its error.
    for (const auto& line : report.view.lines) PrintLine(line.text);
    // The view carries a failed ranking as a stored exception. Raised again here, it reaches
    // main's handlers, and the fights below are not printed.
    if (report.rankingError) std::rethrow_exception(report.rankingError);
    // Relies on session having been checked above, as the tie is indexed with it.
    if (tied) std::cout << SessionFightsJson(log, *tied, session).dump(2) << '\n';
}

}  // namespace

void AddReportCommand(CLI::App& app) {
    auto options = std::make_shared<ReportOptions>();
    auto* command = app.add_subcommand(
        "report", "Print a session's report: date, time played, players, kills and the ranking by score.");
    command->add_option("LOG", options->log, "console log file")->required();
    command->add_option("--session", options->session, "zero-based session index")->required();
    AddEventsOption(*command, options->events);
    command->callback([options] { PrintReport(*options); });
}

}  // namespace aerotally::cli
