/*
 * Prints one player's statistics as a JSON series, over one session or over the whole file.
 * Whether a session was given picks the series function and also the keys of the output, so a
 * reader of the JSON meets two shapes.
 */
#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "cli/cli_context.h"
#include "cli/stats_json.h"
#include "lang/sprache.h"
#include "log/console_log.h"
#include "platform/cp1252.h"
#include "stats/score_series.h"

namespace aerotally::cli {
namespace {

struct SeriesOptions {
    std::string log;
    std::string player;  // UTF-8
    // Empty means the whole file, which is not the same as index 0.
    std::optional<std::int64_t> session;
};

void PrintSeries(const SeriesOptions& options) {
    ConsoleLog log;
    LoadForCli(log, options.log);
    const Sprache texts;
    // The lookup works on CP1252 names, so the UTF-8 argument is converted first; the output is
    // converted back.
    const std::string name = Utf8ToCp1252(options.player);
    const ScoreSeries series = options.session
                                   ? SessionPlayerSeries(log, CheckedSession(log, *options.session), name, texts)
                                   : FilePlayerSeries(log, name, texts);
    Json json;
    json["name"] = Cp1252ToUtf8(series.playerName);
    if (options.session) json["session"] = *options.session;
    json["timed"] = series.timed;
    // A reader has to test "timed" before using "origin", which is left out of an untimed series.
    if (series.timed) json["origin"] = series.origin;
    // Started as an array so that a series without points prints [] and not null.
    Json points = Json::array();
    for (const auto& point : series.points) {
        Json entry;
        entry["x"] = point.x;
        // With --session 2 the top object holds "session": 2 once and each point a "time"; without
        // it each point holds a "start" and its own "session".
        entry[options.session ? "time" : "start"] = Cp1252ToUtf8(point.label);
        if (!options.session) entry["session"] = point.session;
        entry["line"] = point.separatorLine;
        // Merges the statistics into the same flat object, so a key added to StatsJson must not
        // repeat one set above, or it would replace that value.
        entry.update(StatsJson(point.stats));
        points.push_back(std::move(entry));
    }
    json["points"] = std::move(points);
    std::cout << json.dump(2) << '\n';
}

}  // namespace

void AddSeriesCommand(CLI::App& app) {
    auto options = std::make_shared<SeriesOptions>();
    auto* command = app.add_subcommand(
        "series",
        "Print a player's statistics at every STAT dump of a session as JSON (x: seconds after the\n"
        "session's start when the dumps carry times, else their positions), or without --session one\n"
        "point per session with the session's result.");
    command->add_option("LOG", options->log, "console log file")->required();
    command->add_option("--player", options->player, "player name, matched exactly")->required();
    command->add_option("--session", options->session, "zero-based session index (default: every session)");
    command->callback([options] { PrintSeries(*options); });
}

}  // namespace aerotally::cli
