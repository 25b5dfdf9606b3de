/*
 * Reads event lines in log order and adds up what each human pilot did and suffered. Seat lines
 * tell who flies which aircraft, and later lines are credited through what they taught, so the
 * lines of a mission must be counted in order. Seats and owners last for one mission, unique names
 * for the whole reading. A long log is split into shares: one parallel pass gathers the names from
 * seat lines, a second counts, and the shares' results are merged in order. The lookup maps hold
 * views, so the log's text must stay in place until the counting ends.
 */
#include "events/pilot_stats.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "events/line_walk.h"
#include "platform/concurrency.h"
#include "platform/line_breaks.h"

namespace aerotally {
namespace {

// With the callsign "Fox", the users "Fox" and "Fox12" fit, since an empty suffix holds no other
// character either; "Foxy" does not.
bool IsUniqueNameOf(std::string_view user, std::string_view callsign) {
    if (!user.starts_with(callsign)) return false;
    const std::string_view suffix = user.substr(callsign.size());
    return suffix.find_first_not_of("0123456789") == std::string_view::npos;
}

// Callsign -> the unique name of the user who flies under it. A user's seat in a
// pilot aircraft of his callsign names him so from then on, across missions.
using UniqueNames = std::unordered_map<std::string_view, std::string_view>;

// The callsign whose unique name the user takes in the seat; none when he takes none.
std::optional<std::string_view> NameTakenIn(const EventActor& aircraft, std::string_view user) {
    // The kind is tested first because the pilot is dereferenced unchecked: a kPilotAircraft is
    // relied on to carry one.
    if (aircraft.kind != ActorKind::kPilotAircraft || !IsUniqueNameOf(user, *aircraft.pilot)) return std::nullopt;
    return *aircraft.pilot;
}

// One seat of one aircraft; the same seat number in two aircraft makes two keys.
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
    // A share's tally is given the names learned before it; a single pass starts with none.
    explicit Tally(UniqueNames uniqueNames = {}) : uniqueNames_(std::move(uniqueNames)) {}

    // Must run before each mission's first line, or a unit name used again would still belong to
    // the last mission's user. The pilots counted and the unique names stay.
    void StartMission() {
        owners_.clear();
        seats_.clear();
    }

    void Count(std::string_view line) {
        const EventLine event = ReadEventLine(line);
        // Every case below dereferences the actor, so lines without one end here.
        if (!event.actor) return;
        const EventActor& actor = *event.actor;
        switch (event.kind) {
            case EventKind::kConnected:
            // Only enters the name, so that a user who never flew is still in the result, with
            // zeros.
            case EventKind::kDisconnected: Pilot(*actor.pilot); break;
            case EventKind::kTryOccupy: Pilot(event.user); break;
            case EventKind::kSeatOccupied: Occupy(actor, event.user); break;
            case EventKind::kLoadedWeapons: Add(PilotOf(actor), &PilotStats::sorties); break;
            case EventKind::kInFlight: Add(PilotOf(actor), &PilotStats::takeOffs); break;
            case EventKind::kLanded: Add(PilotOf(actor), &PilotStats::landings); break;
            case EventKind::kCrashed: Add(PilotOf(actor), &PilotStats::crashes); break;
            case EventKind::kShotDown: ShotDown(event); break;
            case EventKind::kDestroyed:
                // Each attacker named gets a full ground kill; there is no shared count as there
                // is for aircraft.
                for (std::size_t i = 0; i < event.byCount; ++i) Add(PilotOf(event.by[i]), &PilotStats::groundKills);
                break;
            // From here on the line is about a person, so it goes to the user of that seat and not
            // to the aircraft's pilot: a gunner's death is not his pilot's.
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
    // Finds the pilot or enters him at the end, which keeps the order of first appearance. The
    // reference points into a vector, so it holds only until a call that enters a new name.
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
        // Whoever takes the seat last has it; an aircraft named without a seat number counts as
        // seat 0.
        seats_[{unit, aircraft.seat.value_or(0)}] = user;
        if (aircraft.kind == ActorKind::kPilotAircraft) {
            if (const auto callsign = NameTakenIn(aircraft, user)) {
                // The latest user under the callsign replaces an earlier one, here and in
                // TakeNamesOf alike; a user whose name does not fit the callsign gets the seat but
                // not the aircraft.
                uniqueNames_[*callsign] = user;
                owners_[unit] = user;
            }
        } else if (aircraft.seat.value_or(0) == 0 || !owners_.contains(unit)) {
            // Seat 0 takes the aircraft whoever had it, another seat only while nobody has. A
            // gunner in seat 1 who boards first owns it until someone takes seat 0, and one who
            // boards later changes nothing.
            owners_[unit] = user;
        }
    }

    // The pilot an aircraft (or object) belongs to, if a human.
    std::optional<std::string_view> PilotOf(const EventActor& actor) const {
        // The seat taken in this mission decides first, then the unique name last known for the
        // callsign, then the callsign itself. An aircraft of another kind that nobody boarded has
        // no human pilot.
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
        // Another seat that no user took yields nobody, so its fate is not laid on the pilot.
        return seat == 0 ? PilotOf(actor) : std::nullopt;
    }

    void ShotDown(const EventLine& event) {
        const std::optional<std::string_view> victim = PilotOf(*event.actor);
        // Counted once, however many attackers the line names. It also enters the victim, so the
        // Pilot(*victim) calls below add no one and cannot move the vector under stats.
        if (victim) ++Pilot(*victim).losses;
        for (std::size_t i = 0; i < event.byCount; ++i) {
            const EventActor& by = event.by[i];
            const std::optional<std::string_view> attacker = PilotOf(by);
            if (!attacker) {
                // With two attackers who are no pilots, both names get an entry for the one loss.
                if (victim) ++Pilot(*victim).lostTo[std::string(by.name)];
                continue;
            }
            if (attacker == victim) continue;  // his own doing: no victory
            PilotStats& stats = Pilot(*attacker);
            ++stats.victories;
            // Depends on the attackers named, not on who they are: a pilot who shares with a
            // non-pilot still has a shared victory.
            if (event.byCount == 2) ++stats.sharedVictories;
            if (victim) {
                ++stats.shotDown[std::string(*victim)];
                ++Pilot(*victim).shotDownBy[std::string(*attacker)];
            }
        }
    }

    std::vector<PilotStats> pilots_;
    // Name to position in pilots_; positions stay right as the vector grows, where pointers would
    // not.
    std::unordered_map<std::string_view, std::size_t> indices_;
    UniqueNames uniqueNames_;
    std::unordered_map<std::string_view, std::string_view> owners_;  // aircraft -> its pilot
    std::unordered_map<SeatKey, std::string_view, SeatKeyHash> seats_;  // crew seat -> its user
};

// Lines read between looks at a stop requested.
constexpr std::size_t kLinesBetweenLooks = std::size_t{1} << 16;
// A worker's least share: about 50 ms of reading.
constexpr std::uint64_t kLinesPerWorker = std::uint64_t{1} << 17;

void CountMissions(const EventLog& log, std::span<const std::size_t> missions, Tally& tally,
                   const std::stop_token& stop) {
    for (const std::size_t m : missions) {
        const EventMission& mission = log.missions()[m];
        tally.StartMission();
        // The stop is looked at before each stretch of 65536 lines; what was counted until then
        // stays in the tally.
        for (std::size_t line = mission.firstLine; line < mission.endLine && !stop.stop_requested();
             line += kLinesBetweenLooks) {
            WalkLines(log.lines(), line, std::min(mission.endLine, line + kLinesBetweenLooks),
                      [&](std::size_t /*line*/, std::string_view text) { tally.Count(text); });
        }
    }
}

// The unique names that the missions' seats give, in order: only their seat lines
// are read, found by their words.
void TakeNamesOf(const EventLog& log, std::span<const std::size_t> missions, UniqueNames& names,
                 const std::stop_token& stop) {
    constexpr std::string_view kSeatWords = " seat occupied by ";
    const std::string_view text = log.lines().text();
    const std::boyer_moore_horspool_searcher searcher(kSeatWords.begin(), kSeatWords.end());
    for (const std::size_t m : missions) {
        if (stop.stop_requested()) return;
        const EventMission& mission = log.missions()[m];
        if (mission.firstLine >= mission.endLine) continue;
        const auto begin = static_cast<std::size_t>(log.lines().LineStart(mission.firstLine));
        // A mission that runs to the log's end has no next line whose start could be asked for, so
        // the text's end serves.
        const std::size_t end = mission.endLine < log.lines().size()
                                    ? static_cast<std::size_t>(log.lines().LineStart(mission.endLine))
                                    : text.size();
        for (auto hit = std::search(text.begin() + begin, text.begin() + end, searcher); hit != text.begin() + end;) {
            // The hit lies inside a line, so its start is sought backwards, no further than the
            // mission's first byte.
            auto start = hit;
            while (start != text.begin() + begin && !IsLineBreak(*(start - 1))) --start;
            const auto lineEnd = std::find_if(hit, text.begin() + end, IsLineBreak);
            const EventLine event = ReadEventLine(std::string_view(start, lineEnd));
            // The words alone prove nothing, as another kind of line may contain them; the
            // reader's kind decides.
            if (event.kind == EventKind::kSeatOccupied && event.actor) {
                if (const auto callsign = NameTakenIn(*event.actor, event.user)) names[*callsign] = event.user;
            }
            // Going on from the line's end keeps a line from being read twice.
            hit = std::search(lineEnd, text.begin() + end, searcher);
        }
    }
}

// Adds all counts and maps but leaves the name. A count added to PilotStats must be listed here
// too, or it would be lost for pilots found in several shares.
void AddFigures(PilotStats& into, const PilotStats& from) {
    for (int PilotStats::*count :
         {&PilotStats::sorties, &PilotStats::takeOffs, &PilotStats::landings, &PilotStats::victories,
          &PilotStats::sharedVictories, &PilotStats::losses, &PilotStats::crashes, &PilotStats::groundKills,
          &PilotStats::bailOuts, &PilotStats::deaths, &PilotStats::captured, &PilotStats::wounded,
          &PilotStats::heavilyWounded}) {
        into.*count += from.*count;
    }
    for (std::map<std::string, int> PilotStats::*counts :
         {&PilotStats::shotDown, &PilotStats::shotDownBy, &PilotStats::lostTo}) {
        for (const auto& [name, count] : from.*counts) (into.*counts)[name] += count;
    }
}

// One tally over all, or, over many lines, a tally a share read at once: each
// share starts from the unique names that the shares before it gave (read from
// their seat lines first), and the shares' pilots are added up in order, so that
// the outcome is that of one pass.
std::vector<PilotStats> Tallied(const EventLog& log, std::vector<std::size_t> missions,
                                const std::stop_token& stop = {}) {
    // Drops indices past the log's last mission before anything looks them up.
    std::erase_if(missions, [&](std::size_t m) { return m >= log.missions().size(); });
    const auto shares = MissionShares(log, missions, kLinesPerWorker);
    if (shares.size() <= 1) {
        Tally tally;
        CountMissions(log, missions, tally, stop);
        return tally.Take();
    }
    std::vector<UniqueNames> taken(shares.size());
    // Each worker writes only its own slot of taken, so no lock is needed; the counting below
    // reads the slots of other shares and must wait until all are filled.
    RunParallel(static_cast<unsigned>(shares.size()), [&](unsigned w) { TakeNamesOf(log, shares[w], taken[w], stop); });
    if (stop.stop_requested()) return {};
    std::vector<std::vector<PilotStats>> counted(shares.size());
    RunParallel(static_cast<unsigned>(shares.size()), [&](unsigned w) {
        UniqueNames names;
        // Later shares overwrite earlier ones, as in one pass: if share 0 gives "Fox" to "Fox1"
        // and share 1 to "Fox2", worker 1 starts with "Fox1" and worker 2 with "Fox2".
        for (unsigned before = 0; before < w; ++before) {
            for (const auto& [callsign, user] : taken[before]) names[callsign] = user;
        }
        Tally tally(std::move(names));
        CountMissions(log, shares[w], tally, stop);
        counted[w] = tally.Take();
    });
    // Starting from share 0 and appending new names share by share gives the order of first
    // appearance.
    std::vector<PilotStats> pilots = std::move(counted[0]);
    std::unordered_map<std::string, std::size_t> indices;
    for (std::size_t i = 0; i < pilots.size(); ++i) indices.emplace(pilots[i].name, i);
    for (std::size_t w = 1; w < counted.size(); ++w) {
        for (PilotStats& pilot : counted[w]) {
            // The key is a copy of the name, made before the pilot is moved away below.
            const auto [found, added] = indices.try_emplace(pilot.name, pilots.size());
            if (added) {
                pilots.push_back(std::move(pilot));
            } else {
                AddFigures(pilots[found->second], pilot);
            }
        }
    }
    return pilots;
}

}  // namespace

// An empty or reversed range gives no pilots.
std::vector<PilotStats> PilotStatistics(const EventLog& log, std::size_t firstMission, std::size_t endMission) {
    std::vector<std::size_t> missions;
    for (std::size_t m = firstMission; m < endMission; ++m) missions.push_back(m);
    return Tallied(log, std::move(missions));
}

// The indices are copied because Tallied removes those out of range from its own list.
std::vector<PilotStats> PilotStatistics(const EventLog& log, std::span<const std::size_t> missions,
                                        const std::stop_token& stop) {
    return Tallied(log, {missions.begin(), missions.end()}, stop);
}

}  // namespace aerotally
