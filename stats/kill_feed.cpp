#include "stats/kill_feed.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "events/line_walk.h"
#include "platform/concurrency.h"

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

// Lines read at a time between looks at the feed's length.
constexpr std::size_t kLinesAtATime = 1024;
// A worker's least share of a walk to the end.
constexpr std::uint64_t kLinesPerWorker = std::uint64_t{1} << 17;

}  // namespace

class KillFeedWalk::MissionWalk {
public:
    explicit MissionWalk(const EventMission& mission) : days_(mission) {}

    // The kills go to the feed; the first earlier kill whose crew the line changes, to firstChanged.
    void Read(std::size_t line, std::string_view text, std::vector<Kill>& feed,
              std::optional<std::size_t>& firstChanged) {
        const EventLine event = ReadEventLine(text);
        days_.Next(event.stamp);
        if (!event.actor) return;
        const std::string_view unit = event.actor->unit();
        if (const auto fate = FateOf(event.kind)) {
            Aircraft& aircraft = aircraft_[unit];
            if (aircraft.down) firstChanged = std::min(firstChanged.value_or(*aircraft.down), *aircraft.down);
            SetFate(aircraft.down ? feed[*aircraft.down].crew : aircraft.pending, event.actor->seat.value_or(0), *fate);
        } else if (StartsSortie(event.kind)) {
            aircraft_[unit] = {};
        } else if (event.kind == EventKind::kShotDown || event.kind == EventKind::kDestroyed) {
            Kill kill{line,
                      event.stamp.form == StampForm::kNone ? std::string() : StampTimeText(event.stamp),
                      days_.DateOf(event.stamp),
                      event.kind == EventKind::kShotDown,
                      std::string(event.actor->name),
                      {},
                      {}};
            for (std::size_t i = 0; i < event.byCount; ++i) kill.by.emplace_back(event.by[i].name);
            if (kill.aircraft) {
                Aircraft& aircraft = aircraft_[unit];
                kill.crew = std::move(aircraft.pending);
                aircraft = {{}, feed.size()};
            }
            feed.push_back(std::move(kill));
        }
    }

private:
    MissionDays days_;
    std::unordered_map<std::string_view, Aircraft> aircraft_;
};

KillFeedWalk::KillFeedWalk(const EventLog& log, std::vector<std::size_t> missions)
    : log_(&log), missions_(std::move(missions)) {
    std::erase_if(missions_, [&](std::size_t m) { return m >= log.missions().size(); });
}

KillFeedWalk::~KillFeedWalk() = default;
KillFeedWalk::KillFeedWalk(KillFeedWalk&&) noexcept = default;
KillFeedWalk& KillFeedWalk::operator=(KillFeedWalk&&) noexcept = default;

bool KillFeedWalk::done() const noexcept { return nextMission_ >= missions_.size(); }

void KillFeedWalk::WalkTo(std::size_t kills) {
    while (!done() && feed_.size() < kills) ReadOn();
}

void KillFeedWalk::ReadOn() {
    const EventMission& mission = log_->missions()[missions_[nextMission_]];
    if (!mission_) {
        // A walk of its own: the aircraft of one mission are not those of the next.
        mission_ = std::make_unique<MissionWalk>(mission);
        nextLine_ = mission.firstLine;
    }
    const std::size_t last = std::min(mission.endLine, nextLine_ + kLinesAtATime);
    WalkLines(log_->lines(), nextLine_, last,
              [&](std::size_t line, std::string_view text) { mission_->Read(line, text, feed_, firstChanged_); });
    nextLine_ = last;
    if (nextLine_ >= mission.endLine) {
        mission_.reset();
        ++nextMission_;
    }
}

// The mission under way first, whose aircraft may still learn their crews' fates;
// the others, whole, each share of them by a worker of its own.
void KillFeedWalk::WalkToEnd() {
    if (mission_) {
        const std::size_t under = nextMission_;
        while (nextMission_ == under) ReadOn();
    }
    const std::span<const std::size_t> rest = std::span(missions_).subspan(nextMission_);
    const auto shares = MissionShares(*log_, rest, kLinesPerWorker);
    nextMission_ = missions_.size();
    if (shares.empty()) return;
    std::vector<std::vector<Kill>> feeds(shares.size());
    RunParallel(static_cast<unsigned>(shares.size()), [&](unsigned w) {
        std::optional<std::size_t> changed;  // of this share's own kills, which no one has seen
        for (const std::size_t m : shares[w]) {
            const EventMission& mission = log_->missions()[m];
            MissionWalk walk(mission);
            WalkLines(log_->lines(), mission.firstLine, mission.endLine,
                      [&](std::size_t line, std::string_view text) { walk.Read(line, text, feeds[w], changed); });
        }
    });
    for (auto& feed : feeds) std::move(feed.begin(), feed.end(), std::back_inserter(feed_));
}

std::optional<std::size_t> KillFeedWalk::TakeFirstChanged() noexcept {
    return std::exchange(firstChanged_, std::nullopt);
}

std::vector<Kill> KillFeed(const EventLog& log, std::span<const std::size_t> missions) {
    KillFeedWalk walk(log, {missions.begin(), missions.end()});
    walk.WalkToEnd();
    return walk.feed();
}

}  // namespace aerotally
