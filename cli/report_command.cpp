#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "cli/cli_context.h"
#include "lang/sprache.h"
#include "log/console_log.h"
#include "stats/session_report.h"

namespace aerotally::cli {
namespace {

struct ReportOptions {
    std::string log;
    std::int64_t session = 0;
};

void PrintReport(const ReportOptions& options) {
    ConsoleLog log;
    LoadForCli(log, options.log);
    const Sprache texts;
    const std::int64_t session = CheckedSession(log, options.session);
    const SessionView report = SessionNodeView(log, session, texts);
    // A ranking that fails leaves the summary printed above its error.
    for (const auto& line : report.view.lines) PrintLine(line.text);
    if (report.rankingError) std::rethrow_exception(report.rankingError);
}

}  // namespace

void AddReportCommand(CLI::App& app) {
    auto options = std::make_shared<ReportOptions>();
    auto* command = app.add_subcommand(
        "report", "Print a session's report: date, time played, players, kills and the ranking by score.");
    command->add_option("LOG", options->log, "console log file")->required();
    command->add_option("--session", options->session, "zero-based session index")->required();
    command->callback([options] { PrintReport(*options); });
}

}  // namespace aerotally::cli
