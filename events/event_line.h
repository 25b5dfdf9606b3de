#pragma once
// One line of the game's event log read into its kind, stamp, actors and map
// position, as a pure function of the line. The line is read from the right: the
// position suffix " at <x> <y>[ <altitude>]" first, then the kind's fixed phrase,
// then the names around it. A line of no known shape is a kText event, never an
// error. Every text is a view into the line.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "events/event_actor.h"
#include "events/event_kind.h"
#include "events/event_stamp.h"

namespace aerotally {

struct MapPosition {
    double x = 0;
    double y = 0;
    std::optional<double> altitude;  // written by later servers
};

struct EventLine {
    EventKind kind = EventKind::kText;
    EventStamp stamp;
    // The sender some servers put right after the stamp ("«name» "); empty without.
    std::string_view sender;
    // Whom the line is about: the aircraft, seat, object or user (the victim of
    // the kinds that NamesAttackers).
    std::optional<EventActor> actor;
    // The credited attackers: none, one, or two for "A and B".
    std::array<EventActor, 2> by{};
    std::size_t byCount = 0;
    // The user of seatOccupied and tryOccupy.
    std::string_view user;
    // missionPlaying: the mission; result: "RED WON", "COMPLETE", ...; loadedWeapons:
    // the loadout; selectedArmy: the army; text: the line after its stamp.
    std::string_view detail;
    // loadedWeapons: fuel percent; target: its number.
    int number = 0;
    // smokes, lights: turned on; trackRecord: started; target: complete.
    bool on = false;
    std::optional<MapPosition> position;
};

[[nodiscard]] EventLine ReadEventLine(std::string_view line);

// Whether the line of stamp is a mission's header ("Mission: <path> is Playing"),
// as ReadEventLine finds, without reading the rest of it.
[[nodiscard]] bool IsMissionHeader(const EventStamp& stamp);

}  // namespace aerotally
