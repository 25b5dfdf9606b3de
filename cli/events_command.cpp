// aerotally-cli events: the game's event log as JSON, its missions with their
// events, or each pilot's statistics.

#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "cli/cli_context.h"
#include "cli/event_json.h"
#include "events/event_log.h"
#include "events/pilot_stats.h"
#include "platform/cp1252.h"

namespace aerotally::cli {
namespace {

struct EventsOptions {
    std::string eventLog;
    bool pilots = false;
    // Stays empty without --mission, which keeps "every mission" apart from any number typed,
    // negative ones included.
    std::optional<std::int64_t> mission;
};

// The missions asked for: all, or the one of --mission.
std::pair<std::size_t, std::size_t> ChosenMissions(const EventLog& log, const std::optional<std::int64_t>& mission) {
    // The pair is a half-open range: in a log of 5 missions, no option gives {0, 5} and --mission
    // 2 gives {2, 3}.
    if (!mission) return {0, log.missions().size()};
    // The sign is tested before the cast, so the unsigned value compared with size() equals the
    // number typed. A log without missions refuses every index.
    if (*mission < 0 || static_cast<std::uint64_t>(*mission) >= log.missions().size()) {
        throw MissionIndexOutOfRange();
    }
    return {static_cast<std::size_t>(*mission), static_cast<std::size_t>(*mission) + 1};
}

// One mission per line and one event per line, as the file may hold millions.
void PrintMissions(const EventLog& log, std::size_t first, std::size_t end) {
    // Brackets and commas are written by hand, with the separator before each element but the
    // first. An empty range therefore still gives valid JSON with an empty array.
    std::cout << "{\"missions\":[";
    for (std::size_t m = first; m < end; ++m) {
        const EventMission& mission = log.missions()[m];
        // Dumped without an indent, the text ends in the brace itself: {"a":1} is cut to {"a":1
        // and goes on with ,"events":[ until the loop's end closes both.
        std::string head = MissionJson(log, m).dump();
        head.pop_back();  // the closing brace: the events follow
        std::cout << (m == first ? "\n" : ",\n") << head << ",\"events\":[";
        // endLine is one past the mission's last line, so equal bounds print an empty events
        // array.
        for (std::size_t line = mission.firstLine; line < mission.endLine; ++line) {
            std::cout << (line == mission.firstLine ? "\n" : ",\n") << EventJson(log.EventAt(line)).dump();
        }
        std::cout << "\n]}";
    }
    std::cout << "\n]}\n";
}

// Builds the whole document before printing it, indented by two; it grows with the number of
// pilots, not with that of the events.
void PrintPilots(const EventLog& log, std::size_t first, std::size_t end) {
    Json pilots = Json::array();
    for (const PilotStats& pilot : PilotStatistics(log, first, end)) pilots.push_back(PilotJson(pilot));
    std::cout << Json{{"pilots", std::move(pilots)}}.dump(2) << '\n';
}

}  // namespace

void AddEventsCommand(CLI::App& app) {
    auto options = std::make_shared<EventsOptions>();
    auto* command = app.add_subcommand(
        "events",
        "Print the game's event log as JSON: its missions with every event (who shot down whom, when and where), "
        "or each pilot's statistics.");
    command->add_option("EVENTLOG", options->eventLog, "the game's event log (eventlog.lst)")->required();
    command->add_flag("--pilots", options->pilots, "each pilot's statistics instead of the events");
    command->add_option("--mission", options->mission, "zero-based mission index (default: every mission)");
    command->callback([options] {
        EventLog log;
        log.Load(PathFromUtf8(options->eventLog));
        // Runs before either printer, so a mission index out of range leaves stdout empty and ends
        // with main's exit code 2.
        const auto [first, end] = ChosenMissions(log, options->mission);
        if (options->pilots) {
            PrintPilots(log, first, end);
        } else {
            PrintMissions(log, first, end);
        }
    });
}

}  // namespace aerotally::cli
