/*
 * Turns parsed events, missions and pilot statistics into JSON objects for the commands to print.
 * EventJson writes the keys common to events first and then those that depend on the kind, partly
 * itself and partly through AddDetails, while small helpers render actors, positions and counts.
 * The log's texts are in Windows-1252, so names and details pass through Cp1252ToUtf8 before they
 * become JSON text or keys.
 */
#include "cli/event_json.h"

#include "platform/conversions.h"
#include "platform/cp1252.h"

namespace aerotally::cli {
namespace {

// An absent text becomes null, whereas one that is present but empty stays an empty string.
Json Text(std::optional<std::string_view> cp1252) { return cp1252 ? Json(Cp1252ToUtf8(*cp1252)) : Json(nullptr); }

Json ActorJson(const EventActor& actor) {
    return {{"name", Cp1252ToUtf8(actor.name)},
            {"pilot", Text(actor.pilot)},
            {"aircraft", Text(actor.aircraft)},
            {"seat", actor.seat ? Json(*actor.seat) : Json(nullptr)}};
}

// The array's length tells whether the altitude is known: [x, y] without it, [x, y, altitude] with
// it.
Json PositionJson(const MapPosition& position) {
    Json at = Json::array({position.x, position.y});
    if (position.altitude) at.push_back(*position.altitude);
    return at;
}

Json CountsJson(const std::map<std::string, int>& counts) {
    // Starting from an object makes a map without entries print as {} and not as null.
    Json json = Json::object();
    for (const auto& [name, count] : counts) json[Cp1252ToUtf8(name)] = count;
    return json;
}

// What the kind's detail, number and flag say.
void AddDetails(const EventLine& read, Json& json) {
    // The kind decides which of detail, number and flag means something; kinds that are not listed
    // add no keys here.
    switch (read.kind) {
        case EventKind::kMissionPlaying: json["mission"] = Text(read.detail); break;
        case EventKind::kResult: json["result"] = Text(read.detail); break;
        case EventKind::kTarget:
            // A number of 3 with the flag set gives "target": 3, "complete": true.
            json["target"] = read.number;
            json["complete"] = read.on;
            break;
        case EventKind::kLoadedWeapons:
            json["loadout"] = Text(read.detail);
            json["fuel"] = read.number;
            break;
        case EventKind::kSelectedArmy: json["army"] = Text(read.detail); break;
        case EventKind::kSmokes:
        case EventKind::kLights: json["on"] = read.on; break;
        case EventKind::kTrackRecord: json["started"] = read.on; break;
        case EventKind::kText: json["text"] = Text(read.detail); break;
        default: break;
    }
}

}  // namespace

// Readers can count on line, time and kind, which are set for each event; time is null when the
// line carries no stamp. Keys written under a condition are left out, not set to null, when the
// condition fails.
Json EventJson(const Event& event) {
    const EventLine& read = event.read;
    Json json;
    json["line"] = event.line;
    json["time"] = read.stamp.form == StampForm::kNone ? Json(nullptr) : Json(StampTimeText(read.stamp));
    if (event.date) json["date"] = DateToStr(*event.date);
    json["kind"] = EventKindName(read.kind);
    if (!read.sender.empty()) json["sender"] = Text(read.sender);
    // The same field holds the one who suffers in kinds that name attackers and the one who acts
    // in the others, so the key changes with the kind.
    if (read.actor) json[NamesAttackers(read.kind) ? "victim" : "actor"] = ActorJson(*read.actor);
    if (NamesAttackers(read.kind)) {
        Json by = Json::array();
        // byCount is the limit, not the size of read.by; with a count of 0 the key still appears,
        // as an empty array.
        for (std::size_t i = 0; i < read.byCount; ++i) by.push_back(ActorJson(read.by[i]));
        json["by"] = std::move(by);
    }
    if (read.kind == EventKind::kSeatOccupied || read.kind == EventKind::kTryOccupy) json["user"] = Text(read.user);
    AddDetails(read, json);
    if (read.position) json["at"] = PositionJson(*read.position);
    return json;
}

// The index is used without a check, so callers must bound it first, as ChosenMissions does.
// PrintMissions appends the events to this object's text, so it has to stay an object with at
// least one key.
Json MissionJson(const EventLog& log, std::size_t m) {
    const EventMission& mission = log.missions()[m];
    Json json;
    json["mission"] = Text(log.MissionPath(mission));
    json["date"] = mission.date ? Json(DateToStr(*mission.date)) : Json(nullptr);
    json["gameTime"] = log.ClockOf(m).gameTime;
    return json;
}

// The last three keys hold objects that map a name to a count, such as {"A": 2}.
Json PilotJson(const PilotStats& pilot) {
    return {{"name", Cp1252ToUtf8(pilot.name)},
            {"sorties", pilot.sorties},
            {"takeOffs", pilot.takeOffs},
            {"landings", pilot.landings},
            {"victories", pilot.victories},
            {"sharedVictories", pilot.sharedVictories},
            {"losses", pilot.losses},
            {"crashes", pilot.crashes},
            {"groundKills", pilot.groundKills},
            {"bailOuts", pilot.bailOuts},
            {"deaths", pilot.deaths},
            {"captured", pilot.captured},
            {"wounded", pilot.wounded},
            {"heavilyWounded", pilot.heavilyWounded},
            {"shotDown", CountsJson(pilot.shotDown)},
            {"shotDownBy", CountsJson(pilot.shotDownBy)},
            {"lostTo", CountsJson(pilot.lostTo)}};
}

}  // namespace aerotally::cli
