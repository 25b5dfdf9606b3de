// aerotally-cli follow: every STAT block as one JSON line while the game writes
// the log, for overlays, bots and server scripts.

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "cli/cli_context.h"
#include "cli/stats_json.h"
#include "lang/sprache.h"
#include "log/console_log.h"
#include "log/log_lines.h"
#include "log/time_stamps.h"
#include "platform/cp1252.h"
#include "platform/errors.h"
#include "stats/player_stats.h"

namespace aerotally::cli {
namespace {

// How often the log is looked at for growth.
constexpr auto kPollInterval = std::chrono::seconds(1);

struct FollowOptions {
    std::string log;
    std::string events;  // the game's event log, followed instead of LOG
    std::string player;  // UTF-8; empty: every player
    bool onlyNew = false;
};

// The session that holds the block's separator line, if any.
std::optional<std::int64_t> SessionOf(const ConsoleLog& log, std::int32_t line) {
    const auto& begins = log.index().beginLines;
    auto after = std::lower_bound(begins.begin(), begins.end(), line);
    if (after == begins.begin()) return std::nullopt;
    const auto session = static_cast<std::int64_t>(after - begins.begin()) - 1;
    if (static_cast<std::size_t>(session) >= log.sessions().size()) return std::nullopt;
    if (line > log.sessions()[static_cast<std::size_t>(session)].EndLine) return std::nullopt;
    return session;
}

// Whether the last line of the text is whole: a line the game is still writing is not.
bool LastLineEnded(const ConsoleLog& log) {
    const std::string_view text = log.lines().text();
    return !text.empty() && (text.back() == '\r' || text.back() == '\n');
}

class Follower {
public:
    explicit Follower(FollowOptions options) : options_(std::move(options)), player_(Utf8ToCp1252(options_.player)) {}

    void Run() {
        LoadForCli(log_, options_.log);
        if (options_.onlyNew) next_ = log_.index().blocks.size();
        for (;;) {
            PrintReadyBlocks();
            std::this_thread::sleep_for(kPollInterval);
            try {
                if (log_.RefreshLogFile(texts_, TerminalInteraction()) == ConsoleLog::Refresh::kReloaded) next_ = 0;
            } catch (const FileOpenError&) {
                // The game may be starting the file anew: look again later.
            }
        }
    }

private:
    // Prints the blocks from next_ on that are whole; stops at the first that is not yet.
    void PrintReadyBlocks() {
        const auto& blocks = log_.index().blocks;
        for (; next_ < blocks.size(); ++next_) {
            const StatBlock block = blocks[next_];
            if (!player_.empty() && log_.index().PlayerNameOf(block) != player_) continue;
            try {
                const BlockStats found = GetBlockStats(log_, block, texts_);
                if (static_cast<std::size_t>(found.lastLine) + 1 >= log_.lines().size() && !LastLineEnded(log_)) return;
                Json json;
                const auto session = SessionOf(log_, block.separatorLine());
                json["session"] = session ? Json(*session) : Json(nullptr);
                json["time"] = ClockToTime(StampOf(log_.lines()[static_cast<std::size_t>(block.separatorLine())]));
                json["name"] = Cp1252ToUtf8(found.stats.FPlayerName);
                json.update(StatsJson(found.stats));
                std::cout << json.dump() << std::endl;
            } catch (const ListIndexError&) {
                return;  // the block is still being written
            } catch (const PlatformError& error) {
                std::cerr << Cp1252ToUtf8(error.what()) << std::endl;  // a broken block: the next ones still count
            }
        }
    }

    FollowOptions options_;
    std::string player_;
    const Sprache texts_;
    ConsoleLog log_;
    std::size_t next_ = 0;  // the first block not yet printed
};

}  // namespace

void AddFollowCommand(CLI::App& app) {
    auto options = std::make_shared<FollowOptions>();
    auto* command = app.add_subcommand(
        "follow",
        "Print every STAT block of a log as one JSON line, and go on printing the blocks the game adds "
        "until interrupted.");
    auto* log = command->add_option("LOG", options->log, "console log file");
    auto* events = command->add_option("--events", options->events,
                                       "follow the game's event log instead: each event as a JSON line");
    log->excludes(events);
    command->add_option("--player", options->player, "only this player's blocks, matched exactly")->excludes(events);
    command->add_flag("--new", options->onlyNew, "skip the blocks (or events) already in the file");
    command->callback([options] {
        if (!options->events.empty()) return FollowEvents(options->events, options->onlyNew);
        if (options->log.empty()) throw CLI::RequiredError("LOG");
        Follower(*options).Run();
    });
}

}  // namespace aerotally::cli
