#pragma once
// What one session of a generated console log held, as the game that wrote it
// would also have written it into its event log: the session's span, the players
// its STAT blocks name and the missions it announced (a few sessions none), and
// until when the server's console wrote no session after it.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "log_generator/game_time.h"

namespace aerotally::log_generator {

struct PlayedMission {
    GameTime start;  // the second of its "Mission: <path> is Playing" line
    GameTime end;  // cut at the session's last line
    std::string_view path;
};

struct PlayedSession {
    GameTime begin;  // the BEGIN stamp
    GameTime end;  // the session's last line
    GameTime nextBegin;  // of the next session, or when it would begin
    std::vector<std::string_view> players;  // as their STAT blocks name them, each once
    std::vector<PlayedMission> missions;  // in time order
    std::uint64_t logSize = 0;  // bytes of the console log up to the session's end
};

// Receives each session once it is written; the views are valid during the call.
using SessionObserver = std::function<void(const PlayedSession&)>;

}  // namespace aerotally::log_generator
