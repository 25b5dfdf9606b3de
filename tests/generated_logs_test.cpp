// The made-up logs of the benchmarks: the same seed gives the same bytes, and a
// console log and its event log of one evening tie as the game's own do.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "events/event_log.h"
#include "events/pilot_stats.h"
#include "log_generator/event_log_generator.h"
#include "log_generator/log_generator.h"
#include "log_generator/log_pair.h"
#include "stats/fights.h"
#include "stats/mission_tie.h"
#include "test_support.h"

namespace aerotally {
namespace {

using namespace log_generator;

std::uint64_t Fnv1a(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const unsigned char byte : bytes) hash = (hash ^ byte) * 1099511628211ULL;
    return hash;
}

// Benchmarks keep the logs they wrote: a change of the generator's bytes would
// compare new figures with old files.
TEST(GeneratedLogs, KeepTheirBytesForASeed) {
    LogShape plain;
    plain.seed = 5;
    LogShape odd;
    odd.size = 1 << 19;
    odd.seed = 9;
    odd.crlf = false;
    odd.radioRows = true;
    odd.locale = StampLocale::ModUtc;
    odd.minPlayers = 2;
    odd.maxPlayers = 5;
    odd.minMinutes = 3;
    odd.maxMinutes = 9;
    EXPECT_EQ(Fnv1a(GenerateLog(plain)), 0x1b25ab1806d6286aULL);
    EXPECT_EQ(Fnv1a(GenerateLog(odd)), 0xfe5b1a6b49f9b1fbULL);

    EventLogShape server;
    server.seed = 5;
    EventLogShape small;
    small.size = 300000;
    small.seed = 11;
    small.pilots = 6;
    small.missionMinutes = 10;
    EXPECT_EQ(Fnv1a(GenerateEventLog(server)), 0xaab1a8969998fd4fULL);
    EXPECT_EQ(Fnv1a(GenerateEventLog(small)), 0x85b4956d5e5df691ULL);
}

TEST(GeneratedLogs, APairTiesEveryMissionToItsSessionAndItsPlayersToPilots) {
    LogShape shape;
    shape.size = std::uint64_t{3} << 20;
    shape.seed = 4;
    shape.minPlayers = 2;
    shape.maxPlayers = 6;
    shape.minMinutes = 20;
    shape.maxMinutes = 50;
    shape.missionMinutes = 15;
    const std::uint64_t eventsSize = std::uint64_t{2} << 20;
    std::string consoleText;
    std::string eventText;
    GenerateLogPair(
        shape, eventsSize, [&](std::string_view chunk) { consoleText.append(chunk); },
        [&](std::string_view chunk) { eventText.append(chunk); });
    EXPECT_NEAR(static_cast<double>(eventText.size()), static_cast<double>(eventsSize), 0.02 * eventsSize);

    const testing::TempDir dir;
    testing::WriteBytes(dir / "console.log", consoleText);
    ConsoleLog console;
    console.LoadLogFile(dir / "console.log", Sprache(), Interaction{});
    EventLog events;
    events.LoadBytes(eventText);
    const MissionTie tie = TieMissions(console, events);
    ASSERT_EQ(tie.state, TieState::kTied);

    std::size_t announced = 0;
    for (auto at = consoleText.find(" is Playing"); at != std::string::npos;
         at = consoleText.find(" is Playing", at + 1)) {
        ++announced;
    }
    std::size_t tied = 0;
    std::size_t sessionsWithout = 0;
    for (std::size_t session = 0; session < console.sessions().size(); ++session) {
        const auto& missions = tie.sessionMissions[session];
        tied += missions.size();
        if (missions.empty()) {
            ++sessionsWithout;
            continue;
        }
        const auto pilots = PilotStatistics(events, missions);
        const auto players = console.SessionPlayers(static_cast<std::int64_t>(session));
        // Nobody else: a name read back otherwise would be a pilot of its own.
        EXPECT_EQ(pilots.size(), players.size()) << session;
        for (const std::string_view player : players) EXPECT_NE(PilotNamed(pilots, player), nullptr) << player;
    }
    // Each mission the console log announced, and the few between its sessions untied.
    EXPECT_EQ(tied, announced);
    EXPECT_FALSE(tie.untied.empty());
    EXPECT_EQ(tied + tie.untied.size(), events.missions().size());
    EXPECT_GT(sessionsWithout, 0u);
    EXPECT_GT(console.sessions().size(), sessionsWithout + 10);
}

}  // namespace
}  // namespace aerotally
