#pragma once
// Makes up console logs as the game writes them: sessions with chat, join and
// leave messages, console noise and a STAT dump of every player each two minutes.
// Needs nothing but the standard library, so benchmarks can make their input
// in-process.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "log_generator/game_time.h"
#include "log_generator/played_session.h"

namespace aerotally::log_generator {

struct LogShape {
    // The log stops at the first point at or past this many bytes where it is
    // whole (no STAT dump cut short), closing the open session as planned.
    std::uint64_t size = std::uint64_t{1} << 20;
    // The same seed (and shape) gives the same bytes.
    std::uint64_t seed = 1;
    // CR LF as the game writes on Windows, or LF.
    bool crlf = true;
    // Players connected in a session; the roster stays within these bounds.
    int minPlayers = 8;
    int maxPlayers = 32;
    // Length of a session.
    int minMinutes = 20;
    int maxMinutes = 180;
    // STAT blocks of game versions 4.1x: a Radio row after each side's Ship row,
    // and a blank and one tab after "Fire Bullets:".
    bool radioRows = false;
    // The stamps of a Windows locale, or the mod's, which also puts an empty line
    // before and after every BEGIN and END line.
    StampLocale locale = StampLocale::UsEnglish;
    // Above 0, the server plays missions of up to this length one after another in
    // each session, and the log repeats each one's header when it starts ("Loading
    // mission <path>...", "Mission: <path> is Playing"); 0 leaves them out.
    int missionMinutes = 0;
};

// Receives the log in consecutive chunks of several megabytes.
using LogSink = std::function<void(std::string_view chunk)>;

void GenerateLog(const LogShape& shape, const LogSink& sink);
// Tells `played` about each session once it is written.
void GenerateLog(const LogShape& shape, const LogSink& sink, const SessionObserver& played);
[[nodiscard]] std::string GenerateLog(const LogShape& shape);

}  // namespace aerotally::log_generator
