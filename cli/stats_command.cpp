/*
 * Registers the stats subcommand and prints one JSON object to standard output when it runs. The
 * parsed options live in a shared struct that the callback reads; it loads the log, takes the
 * figures of one session or of the whole file, and appends the optional panel and events parts.
 * Player names go from UTF-8 to Windows-1252 for the lookup and back for the output.
 */
#include <nlohmann/json.hpp>

#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "cli/cli_context.h"
#include "cli/fights_json.h"
#include "cli/stats_json.h"
#include "lang/sprache.h"
#include "log/console_log.h"
#include "platform/conversions.h"
#include "platform/cp1252.h"
#include "stats/player_stats.h"
#include "stats/score_panel.h"

namespace aerotally::cli {
namespace {

struct StatsOptions {
    std::string log;
    std::string player;  // UTF-8
    std::optional<std::int64_t> session;
    bool panel = false;
    std::string events;  // UTF-8; empty: none
};

Json PanelJson(const PlayerStats& stats, const Sprache& texts, RadioClass radio) {
    const ScorePanelContents contents = ScorePanelFor(stats, texts, SystemDecimalSeparator(), radio);
    Json labels = Json::object();
    for (const auto& label : PanelLabelsByName(contents)) labels[label.component] = Cp1252ToUtf8(label.text);
    Json bars = Json::object();
    for (const auto& bar : PanelBarsByName(contents)) bars[bar.component] = bar.width;
    return {{"labels", std::move(labels)}, {"bars", std::move(bars)}};
}

void PrintStats(const StatsOptions& options) {
    ConsoleLog log;
    LoadForCli(log, options.log);
    const Sprache texts;
    const std::string name = Utf8ToCp1252(options.player);
    const std::optional<TiedEvents> tied = LoadTiedEvents(log, options.events);
    // Stays empty for the whole-file query, so the "found" key is then left out instead of being
    // printed as false.
    std::optional<bool> found;
    PlayerStats stats;
    if (options.session) {
        auto result = GetSessionPlayerStats(log, CheckedSession(log, *options.session), name, texts);
        stats = std::move(result.stats);
        found = result.found;
    } else {
        stats = GetFilePlayerStats(log, name, texts);
    }

    Json json;
    json["name"] = Cp1252ToUtf8(stats.FPlayerName);
    if (found) json["found"] = *found;
    // update() overwrites keys of the same name; StatsJson writes neither "name" nor "found", so
    // both survive and stay in front.
    json.update(StatsJson(stats));
    if (options.panel) json["panel"] = PanelJson(stats, texts, PanelRadioClass(log));
    if (tied) json["events"] = PlayerFightsJson(*tied, options.session, name);
    // dump() throws on a string that is not valid UTF-8, which is why Windows-1252 texts are
    // converted before they go in.
    std::cout << json.dump(2) << '\n';
}

}  // namespace

void AddStatsCommand(CLI::App& app) {
    // The option fields are bound by reference and written during parsing, after this function has
    // returned, so a shared pointer copied into the callback keeps them alive.
    auto options = std::make_shared<StatsOptions>();
    auto* command =
        app.add_subcommand("stats",
                           "Print a player's statistics as JSON: of the player's last block in one session, or summed "
                           "over all sessions of the file.");
    command->add_option("LOG", options->log, "console log file")->required();
    command->add_option("--player", options->player, "player name, matched exactly")->required();
    command->add_option("--session", options->session, "zero-based session index (default: the whole file)");
    command->add_flag("--panel", options->panel, "add the score panel's label texts and bar widths");
    AddEventsOption(*command, options->events);
    command->callback([options] { PrintStats(*options); });
}

}  // namespace aerotally::cli
