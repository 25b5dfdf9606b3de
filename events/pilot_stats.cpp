#include "events/pilot_stats.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "events/line_walk.h"

namespace aerotally {
namespace {

bool IsUniqueNameOf(std::string_view user, std::string_view callsign) {
    if (!user.starts_with(callsign)) return false;
    const std::string_view suffix = user.substr(callsign.size());
    return suffix.find_first_not_of("0123456789") == std::string_view::npos;
}

struct SeatKey {
    std::string_view unit;
    int seat = 0;
    friend bool operator==(const SeatKey&, const SeatKey&) = default;
};
struct SeatKeyHash {
    std::size_t operator()(const SeatKey& key) const noexcept {
        return std::hash<std::string_view>()(key.unit) * 31 + static_cast<std::size_t>(key.seat);
    }
};

class Tally {
public:
    void StartMission() {
        owners_.clear();
        seats_.clear();
    }

    void Count(std::string_view line) {
        const EventLine event = ReadEventLine(line);
        if (!event.actor) return;
        const EventActor& actor = *event.actor;
        switch (event.kind) {
            case EventKind::kConnected:
            case EventKind::kDisconnected: Pilot(*actor.pilot); break;
            case EventKind::kTryOccupy: Pilot(event.user); break;
            case EventKind::kSeatOccupied: Occupy(actor, event.user); break;
            case EventKind::kLoadedWeapons: Add(PilotOf(actor), &PilotStats::sorties); break;
            case EventKind::kInFlight: Add(PilotOf(actor), &PilotStats::takeOffs); break;
            case EventKind::kLanded: Add(PilotOf(actor), &PilotStats::landings); break;
            case EventKind::kCrashed: Add(PilotOf(actor), &PilotStats::crashes); break;
            case EventKind::kShotDown: ShotDown(event); break;
            case EventKind::kDestroyed:
                for (std::size_t i = 0; i < event.byCount; ++i) Add(PilotOf(event.by[i]), &PilotStats::groundKills);
                break;
            case EventKind::kBailedOut: Add(SeatUser(actor), &PilotStats::bailOuts); break;
            case EventKind::kKilled:
            case EventKind::kKilledInChute: Add(SeatUser(actor), &PilotStats::deaths); break;
            case EventKind::kCaptured: Add(SeatUser(actor), &PilotStats::captured); break;
            case EventKind::kWounded: Add(SeatUser(actor), &PilotStats::wounded); break;
            case EventKind::kHeavilyWounded: Add(SeatUser(actor), &PilotStats::heavilyWounded); break;
            default: break;
        }
    }

    [[nodiscard]] std::vector<PilotStats> Take() { return std::move(pilots_); }

private:
    PilotStats& Pilot(std::string_view name) {
        auto [found, added] = indices_.try_emplace(name, pilots_.size());
        if (added) {
            pilots_.emplace_back();
            pilots_.back().name = name;
        }
        return pilots_[found->second];
    }

    void Add(std::optional<std::string_view> pilot, int PilotStats::*count) {
        if (pilot) ++(Pilot(*pilot).*count);
    }

    void Occupy(const EventActor& aircraft, std::string_view user) {
        Pilot(user);
        const std::string_view unit = aircraft.unit();
        seats_[{unit, aircraft.seat.value_or(0)}] = user;
        if (aircraft.kind == ActorKind::kPilotAircraft) {
            if (IsUniqueNameOf(user, *aircraft.pilot)) {
                uniqueNames_[*aircraft.pilot] = user;
                owners_[unit] = user;
            }
        } else if (aircraft.seat.value_or(0) == 0 || !owners_.contains(unit)) {
            owners_[unit] = user;
        }
    }

    // The pilot an aircraft (or object) belongs to, if a human.
    std::optional<std::string_view> PilotOf(const EventActor& actor) const {
        if (const auto owner = owners_.find(actor.unit()); owner != owners_.end()) return owner->second;
        if (actor.kind != ActorKind::kPilotAircraft) return std::nullopt;
        const auto unique = uniqueNames_.find(*actor.pilot);
        return unique != uniqueNames_.end() ? unique->second : *actor.pilot;
    }

    // The user in an aircraft's seat: the one who took it, else the aircraft's
    // pilot for its pilot seat.
    std::optional<std::string_view> SeatUser(const EventActor& actor) const {
        const int seat = actor.seat.value_or(0);
        if (const auto user = seats_.find({actor.unit(), seat}); user != seats_.end()) return user->second;
        return seat == 0 ? PilotOf(actor) : std::nullopt;
    }

    void ShotDown(const EventLine& event) {
        const std::optional<std::string_view> victim = PilotOf(*event.actor);
        if (victim) ++Pilot(*victim).losses;
        for (std::size_t i = 0; i < event.byCount; ++i) {
            const EventActor& by = event.by[i];
            const std::optional<std::string_view> attacker = PilotOf(by);
            if (!attacker) {
                if (victim) ++Pilot(*victim).lostTo[std::string(by.name)];
                continue;
            }
            if (attacker == victim) continue;  // his own doing: no victory
            PilotStats& stats = Pilot(*attacker);
            ++stats.victories;
            if (event.byCount == 2) ++stats.sharedVictories;
            if (victim) {
                ++stats.shotDown[std::string(*victim)];
                ++Pilot(*victim).shotDownBy[std::string(*attacker)];
            }
        }
    }

    std::vector<PilotStats> pilots_;
    std::unordered_map<std::string_view, std::size_t> indices_;
    std::unordered_map<std::string_view, std::string_view> uniqueNames_;  // callsign -> unique name
    std::unordered_map<std::string_view, std::string_view> owners_;  // aircraft -> its pilot
    std::unordered_map<SeatKey, std::string_view, SeatKeyHash> seats_;  // crew seat -> its user
};

// Lines read between looks at a stop requested.
constexpr std::size_t kLinesBetweenLooks = std::size_t{1} << 16;

// forEachMission(visit) calls visit(m) for each mission m to count, ascending.
template <typename ForEachMission>
std::vector<PilotStats> Tallied(const EventLog& log, const ForEachMission& forEachMission,
                                const std::stop_token& stop = {}) {
    Tally tally;
    forEachMission([&](std::size_t m) {
        if (m >= log.missions().size()) return;
        const EventMission& mission = log.missions()[m];
        tally.StartMission();
        for (std::size_t line = mission.firstLine; line < mission.endLine && !stop.stop_requested();
             line += kLinesBetweenLooks) {
            WalkLines(log.lines(), line, std::min(mission.endLine, line + kLinesBetweenLooks),
                      [&](std::size_t /*line*/, std::string_view text) { tally.Count(text); });
        }
    });
    return tally.Take();
}

}  // namespace

std::vector<PilotStats> PilotStatistics(const EventLog& log, std::size_t firstMission, std::size_t endMission) {
    return Tallied(log, [&](const auto& visit) {
        for (std::size_t m = firstMission; m < endMission; ++m) visit(m);
    });
}

std::vector<PilotStats> PilotStatistics(const EventLog& log, std::span<const std::size_t> missions,
                                        const std::stop_token& stop) {
    return Tallied(
        log,
        [&](const auto& visit) {
            for (const std::size_t m : missions) visit(m);
        },
        stop);
}

}  // namespace aerotally
