#pragma once
// Who an event log line names: a pilot's aircraft ("callsign:type"), an AI
// aircraft or a mission actor ("SB_2M-103", "r01001"), a ground object
// ("0_Chief3", "212_Static", " Bridge0", "3do/.../live.sim", "5_bld",
// "_para_1"), "landscape", "NONAME" or nobody (an empty name), each with a crew
// seat "(n)" where one is written. Read as written: nothing trimmed.

#include <cstdint>
#include <optional>
#include <string_view>

namespace aerotally {

enum class ActorKind : std::uint8_t { kNobody, kPilotAircraft, kAiAircraft, kGroundObject, kLandscape, kNoName, kUser };

struct EventActor {
    std::string_view name;  // as written, with its seat
    ActorKind kind = ActorKind::kNobody;
    std::optional<std::string_view> pilot;  // the callsign before the last ':', or the user
    std::optional<std::string_view> aircraft;  // the type after it, or the AI aircraft's name
    std::optional<int> seat;
    // The name without its seat: what ties the seat lines to their aircraft.
    [[nodiscard]] std::string_view unit() const noexcept { return seat ? name.substr(0, name.rfind('(')) : name; }
};

// An aircraft, object or attacker as the kill, damage and seat lines name it.
[[nodiscard]] EventActor ReadActor(std::string_view name);
// A user as the connect, refly and army lines name him: the name is the pilot.
[[nodiscard]] EventActor UserActor(std::string_view name);

// Whether a name could end an actor: the part after the last ':' (or the whole
// name when it has none) holds no blank. "A and B" is split only where both
// halves could.
[[nodiscard]] bool EndsLikeActor(std::string_view name);

}  // namespace aerotally
