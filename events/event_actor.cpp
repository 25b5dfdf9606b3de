/*
 * Sorts the names in event lines into pilots' aircraft, AI aircraft, ground objects and the
 * special names, by their spelling alone. ReadActor takes off a crew seat first and then tests
 * what is left, with the AI aircraft as the fallback; UserActor skips these tests for names known
 * to be users. The results hold views, so the text passed in must outlive them.
 */
#include "events/event_actor.h"

#include <algorithm>

namespace aerotally {
namespace {

bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Columns and their members, statics, bridges, buildings and trees, paratroopers.
bool IsGroundObject(std::string_view name) {
    const std::size_t underscore = name.find('_');
    if (underscore != std::string_view::npos && underscore > 0 && AllDigits(name.substr(0, underscore))) {
        const std::string_view rest = name.substr(underscore + 1);
        if (rest == "Static" || rest == "bld") return true;
        // "0_Chief3" leaves "Chief3" here: after the five letters may come digits or nothing, so
        // "Chief" passes too, but "Chiefs" does not.
        if (rest.starts_with("Chief") && (rest.size() == 5 || AllDigits(rest.substr(5)))) return true;
    }
    if (name.starts_with(" Bridge") && AllDigits(name.substr(7))) return true;
    if (name.starts_with("_para_") || name.starts_with("_paraplayer_")) return true;
    return name.starts_with("3do/") && name.ends_with(".sim");
}

}  // namespace

EventActor ReadActor(std::string_view name) {
    EventActor actor;
    actor.name = name;
    std::string_view unit = name;
    if (name.ends_with(')')) {
        const std::size_t open = name.rfind('(');
        const std::string_view seat =
            open == std::string_view::npos ? "" : name.substr(open + 1, name.size() - open - 2);
        // At most four digits keep the number at 9999 or below; other brackets, as in "name(x)",
        // stay part of the name.
        if (AllDigits(seat) && seat.size() <= 4) {
            int number = 0;
            for (char digit : seat) number = number * 10 + (digit - '0');
            actor.seat = number;
            unit = name.substr(0, open);
        }
    }
    // The last colon splits, so a callsign may hold colons itself: "a:b:type" gives pilot "a:b"
    // and aircraft "type". Testing this first keeps a pilot called "landscape" a pilot.
    if (const std::size_t colon = unit.rfind(':'); colon != std::string_view::npos) {
        actor.kind = ActorKind::kPilotAircraft;
        actor.pilot = unit.substr(0, colon);
        actor.aircraft = unit.substr(colon + 1);
    } else if (unit.empty()) {
        actor.kind = ActorKind::kNobody;
    } else if (unit == "landscape") {
        actor.kind = ActorKind::kLandscape;
    } else if (unit == "NONAME") {
        actor.kind = ActorKind::kNoName;
    } else if (IsGroundObject(unit)) {
        actor.kind = ActorKind::kGroundObject;
    } else {
        actor.kind = ActorKind::kAiAircraft;
        actor.aircraft = unit;
    }
    return actor;
}

EventActor UserActor(std::string_view name) {
    EventActor actor;
    actor.name = name;
    actor.kind = ActorKind::kUser;
    actor.pilot = name;
    return actor;
}

// "A B:type" passes because only "type" is checked for blanks, while "A B" and "A:" fail.
bool EndsLikeActor(std::string_view name) {
    if (name.empty()) return false;
    const std::size_t colon = name.rfind(':');
    const std::string_view last = colon == std::string_view::npos ? name : name.substr(colon + 1);
    return !last.empty() && last.find(' ') == std::string_view::npos;
}

}  // namespace aerotally
