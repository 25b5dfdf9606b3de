#include "log_generator/log_pair.h"

#include "log_generator/event_log_generator.h"

namespace aerotally::log_generator {

void GenerateLogPair(LogShape console, std::uint64_t eventsSize, const LogSink& consoleSink,
                     const LogSink& eventsSink) {
    if (console.missionMinutes <= 0) console.missionMinutes = kPairMissionMinutes;
    SessionEventLog events(console.seed ^ 0xE7E7, eventsSink);
    // Each session brings the event log as far towards its size as the console log has come towards its own.
    const double share = static_cast<double>(eventsSize) / static_cast<double>(console.size);
    GenerateLog(console, consoleSink, [&](const PlayedSession& session) {
        events.Write(session, static_cast<std::uint64_t>(share * static_cast<double>(session.logSize)));
    });
    events.Flush();
}

}  // namespace aerotally::log_generator
