#pragma once
// The kill feed of a set of missions: every aircraft shot down and every object
// destroyed, when, by whom, and what became of the aircraft's crew. A crew
// member's bail-out or death before the kill belongs to it; his landing in the
// chute, capture or death after it too, until the aircraft flies again.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "events/event_log.h"

namespace aerotally {

enum class CrewFate : std::uint8_t { kBailedOut, kCaptured, kKilled };

struct CrewMember {
    int seat = 0;
    CrewFate fate = CrewFate::kBailedOut;  // the last that befell him
    friend bool operator==(const CrewMember&, const CrewMember&) = default;
};

struct Kill {
    std::size_t line = 0;
    std::string time;  // "HH:MM:SS"; empty without stamp
    bool aircraft = true;  // shot down; else an object destroyed
    std::string victim;  // as written: "callsign:type", the AI aircraft or the object
    std::vector<std::string> by;  // the credited attackers as written; two: shared
    std::vector<CrewMember> crew;  // by seat
    [[nodiscard]] bool shared() const noexcept { return by.size() > 1; }
};

// The kills of the missions (indices into the log's, ascending), in file order.
[[nodiscard]] std::vector<Kill> KillFeed(const EventLog& log, std::span<const std::size_t> missions);

}  // namespace aerotally
