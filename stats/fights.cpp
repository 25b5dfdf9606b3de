/*
 * Joins the tie, which lists missions by console session, to the event log's figures: the mission
 * numbers picked from it go to KillFeed and PilotStatistics, and players are then matched to the
 * resulting pilots by exact name.
 */
#include "stats/fights.h"

#include <algorithm>

namespace aerotally {

SessionFights FightsOfSession(const EventLog& events, const MissionTie& tie, std::int64_t session) {
    // The checked access raises std::out_of_range for a session beyond the tie; a negative one
    // turns huge in the cast and raises too.
    const std::vector<std::size_t>& missions = tie.sessionMissions.at(static_cast<std::size_t>(session));
    if (missions.empty()) return {};
    return {KillFeed(events, missions), PilotStatistics(events, missions)};
}

std::vector<std::size_t> TiedMissions(const MissionTie& tie) {
    std::vector<std::size_t> missions;
    for (const auto& ofSession : tie.sessionMissions)
        missions.insert(missions.end(), ofSession.begin(), ofSession.end());
    std::sort(missions.begin(), missions.end());
    return missions;
}

std::vector<PilotStats> PilotsOfFile(const EventLog& events, const MissionTie& tie) {
    return PilotStatistics(events, TiedMissions(tie));
}

// The pointer leads into the caller's pilots, so it holds only while they stay in place.
const PilotStats* PilotNamed(std::span<const PilotStats> pilots, std::string_view player) {
    const auto found =
        std::find_if(pilots.begin(), pilots.end(), [player](const PilotStats& p) { return p.name == player; });
    return found == pilots.end() ? nullptr : &*found;
}

// Pairs without a kill get no row: for players A, B and C, where only A scored, twice against C,
// the result is A, C, 2.
std::vector<ShootDown> ShootDownsAmong(std::span<const PilotStats> pilots, std::span<const std::string_view> players) {
    std::vector<ShootDown> rows;
    for (const std::string_view attacker : players) {
        const PilotStats* pilot = PilotNamed(pilots, attacker);
        if (!pilot) continue;
        for (const std::string_view victim : players) {
            const auto count = pilot->shotDown.find(std::string(victim));
            if (count != pilot->shotDown.end())
                rows.push_back({std::string(attacker), std::string(victim), count->second});
        }
    }
    return rows;
}

}  // namespace aerotally
