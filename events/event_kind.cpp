/*
 * Gives the event kinds their JSON names by table lookup and tells which kinds have attackers.
 */
#include "events/event_kind.h"

#include <array>

namespace aerotally {

std::string_view EventKindName(EventKind kind) {
    // The enum value is the index, so the names must keep the order of EventKind: kMissionBegin is
    // 2 and takes the third. A name too few would still compile and leave an empty one at the end.
    static constexpr std::array<std::string_view, kEventKindCount> kNames{
        "text",           "missionPlaying", "missionBegin",    "missionEnd",   "result",    "target",
        "connected",      "disconnected",   "selectedArmy",    "seatOccupied", "tryOccupy", "loadedWeapons",
        "inFlight",       "landed",         "damagedOnGround", "crashed",      "shotDown",  "destroyed",
        "damaged",        "bailedOut",      "parachuteLanded", "killed",       "captured",  "wounded",
        "heavilyWounded", "killedInChute",  "chuteDestroyed",  "smokes",       "lights",    "refly",
        "removed",        "trackRecord"};
    return kNames[static_cast<std::size_t>(kind)];
}

bool NamesAttackers(EventKind kind) {
    switch (kind) {
        case EventKind::kShotDown:
        case EventKind::kDestroyed:
        case EventKind::kDamaged:
        case EventKind::kKilled:
        case EventKind::kKilledInChute:
        case EventKind::kChuteDestroyed: return true;
        // kSeatOccupied ends up here as well: the name after its " by " is the user who took the
        // seat, not an attacker.
        default: return false;
    }
}

}  // namespace aerotally
