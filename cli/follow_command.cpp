// aerotally-cli follow: every STAT block as one JSON line while the game writes
// the log, for overlays, bots and server scripts.

#include <iostream>
#include <memory>
#include <string>

#include "cli/cli_context.h"
#include "cli/follow_loop.h"
#include "cli/stats_json.h"
#include "platform/cp1252.h"
#include "stats/followed_log.h"

namespace aerotally::cli {
namespace {

struct FollowOptions {
    std::string log;
    std::string events;  // the game's event log, followed instead of LOG
    std::string player;  // UTF-8; empty: every player
    bool onlyNew = false;
};

// Each look reads what the file has gained and prints the blocks waiting in the log;
// FollowUntilStopped does the waiting in between. The look's result tells it whether to go on.
void Follow(const FollowOptions& options) {
    // The option arrives in UTF-8 but the log's names are in Windows-1252, and an exact match
    // needs both in the same encoding.
    FollowedLog log(PathFromUtf8(options.log), Utf8ToCp1252(options.player));
    bool first = true;
    FollowUntilStopped([&] {
        log.Read();
        // Blocks must have been read before they can be skipped, so this follows the first Read.
        // Later looks find first cleared and print what is new.
        if (first && options.onlyNew) log.SkipBlocks();
        first = false;
        bool read = true;  // somebody still reads the output
        log.TakeBlocks(
            [&read](const FollowedBlock& block) {
                Json json;
                // A block that belongs to no session still gets its line, with a null session.
                json["session"] = block.session ? Json(*block.session) : Json(nullptr);
                json["time"] = block.time;
                json["name"] = Cp1252ToUtf8(block.stats.FPlayerName);
                // Merges the figures into the same object, so the line stays flat; a key of the
                // same name as one above would replace it.
                json.update(StatsJson(block.stats));
                // Once a print fails, read stays false and the && keeps the remaining blocks from
                // being printed. The look then returns false and the command ends.
                read = read && PrintFollowed(json.dump());
            },
            [](const PlatformError& error) { std::cerr << Cp1252ToUtf8(error.what()) << std::endl; });
        return read;
    });
}

}  // namespace

void AddFollowCommand(CLI::App& app) {
    auto options = std::make_shared<FollowOptions>();
    auto* command = app.add_subcommand(
        "follow",
        "Print every STAT block of a log as one JSON line, and go on printing the blocks the game adds "
        "until interrupted. A log that is not there yet is waited for; one the game begins anew is "
        "followed from its start.");
    auto* log = command->add_option("LOG", options->log, "console log file");
    auto* events = command->add_option("--events", options->events,
                                       "follow the game's event log instead: each event as a JSON line");
    // Neither LOG nor --events is marked as required, since each replaces the other; the callback
    // has to refuse a call without both.
    log->excludes(events);
    command->add_option("--player", options->player, "only this player's blocks, matched exactly")->excludes(events);
    command->add_flag("--new", options->onlyNew, "skip the blocks (or events) already in the file");
    command->callback([options] {
        // Comes before the test for LOG, which is empty whenever --events is given.
        if (!options->events.empty()) return FollowEvents(options->events, options->onlyNew);
        if (options->log.empty()) throw CLI::RequiredError("LOG");
        Follow(*options);
    });
}

}  // namespace aerotally::cli
