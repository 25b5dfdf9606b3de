#pragma once
// A made-up event log of a busy dogfight server, as the game writes it: missions
// one after another, each with its dated header, and between them the lines of
// pilots who connect, choose their side, hop between crew seats, switch their
// lights, take off, shoot each other down, bail out, land and leave, in about the
// proportions of real servers' logs; or the missions of a generated console
// log's sessions, as the game that wrote it wrote them.

#include <cstdint>
#include <memory>
#include <string>

#include "log_generator/log_generator.h"
#include "log_generator/played_session.h"

namespace aerotally::log_generator {

struct EventLogShape {
    std::uint64_t size = 1 << 20;  // the log ends with the first mission past it
    std::uint64_t seed = 1;
    int pilots = 48;  // connected at once
    int missionMinutes = 120;
};

void GenerateEventLog(const EventLogShape& shape, const LogSink& sink);
[[nodiscard]] std::string GenerateEventLog(const EventLogShape& shape);

class EventWriter;

// The event log of the game that wrote a console log: each of its sessions'
// missions at their times, their pilots the session's players.
class SessionEventLog {
public:
    SessionEventLog(std::uint64_t seed, const LogSink& sink);
    SessionEventLog(const SessionEventLog&) = delete;
    SessionEventLog& operator=(const SessionEventLog&) = delete;
    ~SessionEventLog();

    // The session's missions, with as many lines as make the log about sizeAfter
    // bytes long (the missions' header lines and seats come on top).
    void Write(const PlayedSession& session, std::uint64_t sizeAfter);
    // Hands what is left to the sink.
    void Flush();

private:
    std::unique_ptr<EventWriter> writer_;
};

}  // namespace aerotally::log_generator
