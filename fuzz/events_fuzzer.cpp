// The event log's reader on any bytes: loading, reading every line and each
// pilot's statistics raise nothing, the missions start exactly at the header
// lines, and a load that takes the input's second half up as growth (as the follow
// command does) gives what loading it whole gives.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "events/event_log.h"
#include "events/pilot_stats.h"
#include "fuzz/fuzz_support.h"

namespace {

void Check(bool holds) {
    if (!holds) std::abort();
}

void CheckEvents(const aerotally::EventLog& log) {
    using namespace aerotally;
    for (std::size_t line = 0; line < log.lines().size(); ++line) {
        const Event event = log.EventAt(line);
        const EventMission& mission = log.missions()[log.MissionOf(line)];
        Check((event.read.kind == EventKind::kMissionPlaying) == (mission.hasHeader && mission.firstLine == line));
        Check(event.read.byCount <= event.read.by.size());
        if (event.read.actor) Check(event.read.actor->unit().size() <= event.read.actor->name.size());
        Check(mission.firstLine <= line && line < mission.endLine);
    }
    (void)PilotStatistics(log, 0, log.missions().size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace aerotally;
    const auto bytes = fuzzing::AsText(data, size);
    EventLog log;
    log.LoadBytes(bytes);
    CheckEvents(log);
    std::size_t placed = 0;
    for (const EventMission& mission : log.missions()) {
        Check(mission.firstLine == placed && mission.endLine > mission.firstLine);
        placed = mission.endLine;
    }
    Check(placed == log.lines().size());

    // The same bytes in two parts: the first loaded, the rest taken up as growth.
    const auto path = fuzzing::Scratch() / "eventlog.lst";
    const std::string_view first = bytes.substr(0, bytes.size() / 2);
    fuzzing::WriteBytes(path, first);
    EventLog grown;
    grown.Load(path);
    for (std::size_t m = 0; m < grown.missions().size(); ++m) (void)grown.ClockOf(m);  // read before the growth
    fuzzing::WriteBytes(path, bytes);
    const EventLog::Refresh refresh = grown.RefreshFile();
    if (refresh == EventLog::Refresh::kGrown) {
        Check(grown.lines().size() == log.lines().size());
        for (std::size_t line = 0; line < log.lines().size(); ++line) Check(grown.lines()[line] == log.lines()[line]);
        Check(grown.missions().size() == log.missions().size());
        Check(grown.missions() == log.missions());
        for (std::size_t m = 0; m < log.missions().size(); ++m) Check(grown.ClockOf(m) == log.ClockOf(m));
    }
    return 0;
}
