#include "stats/kill_feed.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "events/line_walk.h"

namespace aerotally {
namespace {

std::optional<CrewFate> FateOf(EventKind kind) {
    switch (kind) {
        case EventKind::kBailedOut: return CrewFate::kBailedOut;
        case EventKind::kCaptured: return CrewFate::kCaptured;
        case EventKind::kKilled:
        case EventKind::kKilledInChute: return CrewFate::kKilled;
        default: return std::nullopt;
    }
}

bool StartsSortie(EventKind kind) {
    return kind == EventKind::kSeatOccupied || kind == EventKind::kLoadedWeapons || kind == EventKind::kInFlight;
}

void SetFate(std::vector<CrewMember>& crew, int seat, CrewFate fate) {
    const auto member = std::find_if(crew.begin(), crew.end(), [seat](const CrewMember& m) { return m.seat == seat; });
    if (member != crew.end()) {
        member->fate = fate;
        return;
    }
    crew.insert(std::upper_bound(crew.begin(), crew.end(), seat, [](int s, const CrewMember& m) { return s < m.seat; }),
                {seat, fate});
}

// One mission's aircraft as the walk meets them.
struct Aircraft {
    std::vector<CrewMember> pending;  // fates before its kill
    std::optional<std::size_t> down;  // its kill in the feed, until it flies again
};

class FeedWalk {
public:
    explicit FeedWalk(std::vector<Kill>& feed) : feed_(feed) {}

    void Read(std::size_t line, std::string_view text) {
        const EventLine event = ReadEventLine(text);
        if (!event.actor) return;
        const std::string_view unit = event.actor->unit();
        if (const auto fate = FateOf(event.kind)) {
            Aircraft& aircraft = aircraft_[unit];
            SetFate(aircraft.down ? feed_[*aircraft.down].crew : aircraft.pending, event.actor->seat.value_or(0),
                    *fate);
        } else if (StartsSortie(event.kind)) {
            aircraft_[unit] = {};
        } else if (event.kind == EventKind::kShotDown || event.kind == EventKind::kDestroyed) {
            Kill kill{line,
                      event.stamp.form == StampForm::kNone ? std::string() : StampTimeText(event.stamp),
                      event.kind == EventKind::kShotDown,
                      std::string(event.actor->name),
                      {},
                      {}};
            for (std::size_t i = 0; i < event.byCount; ++i) kill.by.emplace_back(event.by[i].name);
            if (kill.aircraft) {
                Aircraft& aircraft = aircraft_[unit];
                kill.crew = std::move(aircraft.pending);
                aircraft = {{}, feed_.size()};
            }
            feed_.push_back(std::move(kill));
        }
    }

private:
    std::vector<Kill>& feed_;
    std::unordered_map<std::string_view, Aircraft> aircraft_;
};

}  // namespace

std::vector<Kill> KillFeed(const EventLog& log, std::span<const std::size_t> missions) {
    std::vector<Kill> feed;
    for (const std::size_t m : missions) {
        if (m >= log.missions().size()) break;
        const EventMission& mission = log.missions()[m];
        FeedWalk walk(feed);
        WalkLines(log.lines(), mission.firstLine, mission.endLine,
                  [&](std::size_t line, std::string_view text) { walk.Read(line, text); });
    }
    return feed;
}

}  // namespace aerotally
