/*
 * Joins the game's event log to the console log and renders the fights as JSON. LoadTiedEvents
 * loads the event log and ties its missions to the console log's sessions; SessionFightsJson and
 * PlayerFightsJson then read that pair. Events, missions and pilots are rendered by EventJson,
 * MissionJson and PilotJson, which keeps their keys the same as in the events command.
 */
#include "cli/fights_json.h"

#include <span>
#include <string_view>
#include <vector>

#include "cli/event_json.h"
#include "platform/cp1252.h"
#include "stats/fights.h"

namespace aerotally::cli {
namespace {

std::string_view TieStateName(TieState state) {
    // Without a default, a compiler that checks switches can warn when an enumerator is added
    // without a name here. The empty name below covers values outside the enumeration.
    switch (state) {
        case TieState::kTied: return "tied";
        case TieState::kClocksDisagree: return "clocksDisagree";
        case TieState::kGameTime: return "gameTime";
    }
    return {};
}

std::string_view FateName(CrewFate fate) {
    switch (fate) {
        case CrewFate::kBailedOut: return "bailedOut";
        case CrewFate::kCaptured: return "captured";
        case CrewFate::kKilled: return "killed";
    }
    return {};
}

Json MissionsJson(const EventLog& events, std::span<const std::size_t> missions) {
    Json json = Json::array();
    for (const std::size_t m : missions) json.push_back(MissionJson(events, m));
    return json;
}

Json KillJson(const EventLog& events, const Kill& kill) {
    // The kill starts as the full event object of its line, and the keys shared and crew are added
    // to it.
    Json json = EventJson(events.EventAt(kill.line));
    json["shared"] = kill.shared();
    Json crew = Json::array();
    for (const CrewMember& member : kill.crew) crew.push_back({{"seat", member.seat}, {"fate", FateName(member.fate)}});
    json["crew"] = std::move(crew);
    return json;
}

}  // namespace

void AddEventsOption(CLI::App& command, std::string& path) {
    command.add_option("--events", path, "the game's event log (eventlog.lst) of the same evening, for its fights");
}

std::optional<TiedEvents> LoadTiedEvents(const ConsoleLog& console, const std::string& path) {
    // An empty path means that --events was not given; callers test the empty result and leave the
    // fights out.
    if (path.empty()) return std::nullopt;
    std::optional<TiedEvents> tied(std::in_place);
    tied->events.Load(PathFromUtf8(path));
    // The tie is worked out from the loaded missions, so Load has to come first.
    tied->tie = TieMissions(console, tied->events);
    return tied;
}

// The session must already have been checked against console, as PrintReport does with
// CheckedSession, because it serves as an index into the tie.
Json SessionFightsJson(const ConsoleLog& console, const TiedEvents& tied, std::int64_t session) {
    const SessionFights fights = FightsOfSession(tied.events, tied.tie, session);
    Json kills = Json::array();
    for (const Kill& kill : fights.feed) kills.push_back(KillJson(tied.events, kill));
    const std::vector<std::string_view> players = console.SessionPlayers(session);
    Json pilots = Json::array();
    for (const std::string_view player : players) {
        // Pilots follow the console log's player list: a player without figures in the event log
        // is skipped, and a pilot who is not on the list does not appear. The kills above are not
        // filtered this way.
        if (const PilotStats* pilot = PilotNamed(fights.pilots, player)) pilots.push_back(PilotJson(*pilot));
    }
    Json shotDown = Json::array();
    for (const ShootDown& row : ShootDownsAmong(fights.pilots, players)) {
        shotDown.push_back(
            {{"attacker", Cp1252ToUtf8(row.attacker)}, {"victim", Cp1252ToUtf8(row.victim)}, {"count", row.count}});
    }
    // "missions" holds those tied to this session, while "untied" belongs to the whole file and is
    // the same for each session.
    return {{"tie", TieStateName(tied.tie.state)},
            {"missions", MissionsJson(tied.events, tied.tie.sessionMissions.at(static_cast<std::size_t>(session)))},
            {"untied", MissionsJson(tied.events, tied.tie.untied)},
            {"kills", std::move(kills)},
            {"pilots", std::move(pilots)},
            {"shotDown", std::move(shotDown)}};
}

// The name is compared as it stands, so it must be in Windows-1252 like the names in the
// statistics. With a session the figures cover only the missions tied to it. A name without
// figures gives a null pilot, not an error.
Json PlayerFightsJson(const TiedEvents& tied, std::optional<std::int64_t> session, const std::string& player) {
    const std::vector<PilotStats> pilots =
        session ? PilotStatistics(tied.events, tied.tie.sessionMissions.at(static_cast<std::size_t>(*session)))
                : PilotsOfFile(tied.events, tied.tie);
    const PilotStats* pilot = PilotNamed(pilots, player);
    return {{"tie", TieStateName(tied.tie.state)}, {"pilot", pilot ? PilotJson(*pilot) : Json(nullptr)}};
}

}  // namespace aerotally::cli
