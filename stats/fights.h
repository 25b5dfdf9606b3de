#pragma once
// What the tied missions show beside the console log's views: a session's kill
// feed and its pilots' figures, each player's over the file, and who shot down
// whom among a session's players. A player is tied to the pilot of his name: the
// console's STAT blocks and the event log's seats both name the unique name.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "events/pilot_stats.h"
#include "stats/kill_feed.h"
#include "stats/mission_tie.h"

namespace aerotally {

struct SessionFights {
    std::vector<Kill> feed;
    std::vector<PilotStats> pilots;
};

// Session's missions' figures (session < the tie's sessions); empty when none is tied.
[[nodiscard]] SessionFights FightsOfSession(const EventLog& events, const MissionTie& tie, std::int64_t session);

// Every tied mission of the file, ascending.
[[nodiscard]] std::vector<std::size_t> TiedMissions(const MissionTie& tie);
// The pilots over every tied mission of the file.
[[nodiscard]] std::vector<PilotStats> PilotsOfFile(const EventLog& events, const MissionTie& tie);

// The pilot tied to the player; nullptr when the missions have none of his name.
[[nodiscard]] const PilotStats* PilotNamed(std::span<const PilotStats> pilots, std::string_view player);

struct ShootDown {
    std::string attacker;
    std::string victim;
    int count = 0;
    friend bool operator==(const ShootDown&, const ShootDown&) = default;
};

// How often each of players shot down each other of them, in the players' order.
[[nodiscard]] std::vector<ShootDown> ShootDownsAmong(std::span<const PilotStats> pilots,
                                                     std::span<const std::string_view> players);

}  // namespace aerotally
