#pragma once
// Each pilot's evening from the event log: sorties, take-offs, landings, air
// victories and losses (and who shot down whom), crashes, ground objects
// destroyed, and what befell the pilot's own seat.
//
// A pilot is a human: a user named by "seat occupied by", "has connected" or
// "has disconnected", or the callsign of a "callsign:type" aircraft. An aircraft
// belongs to the user who took its seat under his callsign (his unique name is
// the callsign, or the callsign and a digit suffix when another user had it) or,
// in coop, to the user in its pilot seat; a crew seat to the user who took it.

#include <cstddef>
#include <map>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

#include "events/event_log.h"

namespace aerotally {

struct PilotStats {
    std::string name;  // the unique name, Windows-1252
    int sorties = 0;  // weapons loaded
    int takeOffs = 0;
    int landings = 0;
    int victories = 0;  // aircraft shot down, shared ones counted for each attacker
    int sharedVictories = 0;
    int losses = 0;  // the pilot's aircraft shot down
    int crashes = 0;
    int groundKills = 0;
    int bailOuts = 0;
    int deaths = 0;
    int captured = 0;
    int wounded = 0;
    int heavilyWounded = 0;
    std::map<std::string, int> shotDown;  // pilot shot down -> how often
    std::map<std::string, int> shotDownBy;  // pilot -> how often he shot this one down
    std::map<std::string, int> lostTo;  // losses to no pilot: the attacker as written -> how often
    friend bool operator==(const PilotStats&, const PilotStats&) = default;
};

// The pilots of missions first .. end - 1 of the log, in the order they appear.
[[nodiscard]] std::vector<PilotStats> PilotStatistics(const EventLog& log, std::size_t firstMission,
                                                      std::size_t endMission);
// The pilots of the given missions (indices into the log's, ascending). A stop
// requested through stop ends the reading early, with what it had counted.
[[nodiscard]] std::vector<PilotStats> PilotStatistics(const EventLog& log, std::span<const std::size_t> missions,
                                                      const std::stop_token& stop = {});

}  // namespace aerotally
