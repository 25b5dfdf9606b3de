#include "events/event_log.h"

#include <algorithm>
#include <span>
#include <utility>

#include "events/line_walk.h"
#include "platform/concurrency.h"

namespace aerotally {
namespace {

using Headers = std::vector<std::pair<std::size_t, std::optional<Date>>>;

// Every header holds ": " ("Mission: "), which the other lines the game writes
// hardly ever do: the loader shows those lines to a HeaderFinder as it cuts them.
constexpr MarkPairs kHeaderMarks{{{':', ' '}, {'\0', '\0'}}};

class HeaderFinder : public MarkedLineSink {
public:
    void Split(unsigned stretches) override { found_.assign(stretches, {}); }
    void Marked(unsigned stretch, const MarkedLine& line) override {
        const EventStamp stamp = ReadEventStamp(line.text);
        if (IsMissionHeader(stamp)) found_[stretch].emplace_back(line.line, stamp.date);
    }
    void Placed(std::span<const std::uint64_t> firstLines, std::span<const std::uint64_t> lineCounts) override {
        for (std::size_t s = 0; s < found_.size(); ++s) {
            for (const auto& [local, date] : found_[s]) {
                // Finds numbered at or past the stretch's line count are dropped.
                if (local < lineCounts[s]) headers_.emplace_back(firstLines[s] + local, date);
            }
        }
    }
    // The headers' lines (ascending) and dates.
    [[nodiscard]] const Headers& headers() const noexcept { return headers_; }

private:
    std::vector<Headers> found_;  // by stretch, numbered within it
    Headers headers_;
};

// A wall clock that steps back by more than this crossed midnight.
constexpr int kMidnightStep = kSecondsPerDay / 2;

}  // namespace

void EventLog::Load(const std::filesystem::path& path) {
    HeaderFinder finder;
    // Reading into a local before the reset means that a read that throws leaves the current log
    // as it was.
    TextLines read = TextLines::ReadFile(path, kHeaderMarks, &finder);
    *this = EventLog();
    path_ = path;
    lines_ = std::move(read);
    PlaceMissions(0, finder.headers());
}

void EventLog::LoadBytes(std::string_view bytes) {
    HeaderFinder finder;
    TextLines read = TextLines::FromBytes(bytes, kHeaderMarks, &finder);
    *this = EventLog();
    lines_ = std::move(read);
    PlaceMissions(0, finder.headers());
}

EventLog::Refresh EventLog::RefreshFile() {
    HeaderFinder finder;
    const Growth growth = lines_.ReadGrowth(path_, &finder);
    if (growth.changed) {
        Load(path_);
        return Refresh::kReloaded;
    }
    if (!growth.grown) return Refresh::kUnchanged;
    // Only the grown part was searched, so missions that start before its first line are kept and
    // the later ones replaced.
    PlaceMissions(growth.firstLine, finder.headers());
    return Refresh::kGrown;
}

// The missions that start before `from` stay (the last of them now ends
// elsewhere); the others are placed anew at the headers.
void EventLog::PlaceMissions(std::size_t from, const Headers& headers) {
    // The binary search needs missions_ sorted by firstLine, which holds as headers are appended
    // in ascending order.
    const auto kept = std::partition_point(missions_.begin(), missions_.end(),
                                           [&](const EventMission& m) { return m.firstLine < from; });
    missions_.erase(kept, missions_.end());
    // The last mission kept may end elsewhere now, the others are new: their clocks
    // are read again when asked for.
    const std::size_t unchanged = missions_.empty() ? 0 : missions_.size() - 1;
    const std::size_t count = lines_.size();
    // Lines before the first header get a mission of their own without header or date. With
    // headers at 10 and 50 in 80 lines, the missions are 0 to 10, 10 to 50 and 50 to 80, ends
    // excluded.
    if (missions_.empty() && count > 0 && (headers.empty() || headers.front().first > 0)) {
        missions_.push_back({0, 0, false, std::nullopt});
    }
    for (const auto& [line, date] : headers) missions_.push_back({line, 0, true, date});
    for (std::size_t m = 0; m < missions_.size(); ++m) {
        missions_[m].endLine = m + 1 < missions_.size() ? missions_[m + 1].firstLine : count;
    }
    const std::lock_guard lock(*clockLock_);
    clocks_.resize(missions_.size());
    // With three missions kept, unchanged is 2: clocks 0 and 1 stay, while clock 2 and those of
    // the new missions are cleared.
    for (std::size_t m = unchanged; m < missions_.size(); ++m) clocks_[m].reset();
}

// Carries state from line to line, so the stamps must be passed in log order. Returns the day of
// this stamp, counted from the mission's start.
int MissionDays::Next(const EventStamp& stamp) {
    switch (stamp.form) {
        case StampForm::kDated:
            // A dated stamp sets the day outright instead of adding to it, so it also corrects a
            // day counted from clock times.
            if (date_ && stamp.date) day_ = DayNumber(*stamp.date) - DayNumber(*date_);
            previous_ = stamp.seconds;
            break;
        case StampForm::kClock:
            // From 23:50 to 00:10 the clock falls by 85200 seconds, more than half a day, so a new
            // day begins. A step back of a few minutes leaves the day alone.
            if (previous_ && *previous_ - stamp.seconds > kMidnightStep) ++day_;
            previous_ = stamp.seconds;
            break;
        case StampForm::kGameTime:
        case StampForm::kNone: break;
    }
    return day_;
}

// Uses the day left by the latest Next call, so Next must have seen this stamp first.
std::optional<Date> MissionDays::DateOf(const EventStamp& stamp) const {
    if (!date_ || (stamp.form != StampForm::kClock && stamp.form != StampForm::kDated)) return std::nullopt;
    return AddDays(*date_, day_);
}

// The lock is held during the whole walk, so a second caller waits and then finds the finished
// clock. The reference stays good until PlaceMissions clears that clock or the log is loaded anew.
const MissionClock& EventLog::ClockOf(std::size_t m) const {
    const std::lock_guard lock(*clockLock_);
    if (clocks_[m]) return *clocks_[m];
    const EventMission& mission = missions_[m];
    auto clock = std::make_unique<MissionClock>();
    MissionDays days(mission);
    int day = 0;
    WalkLines(lines_, mission.firstLine, mission.endLine, [&](std::size_t line, std::string_view text) {
        const EventStamp stamp = ReadEventStamp(text);
        if (stamp.form == StampForm::kGameTime) clock->gameTime = true;
        const int dayOfLine = days.Next(stamp);
        // Only changes are stored; a mission that stays within one day has no entries, and day 0
        // is implied.
        if (dayOfLine != day) {
            day = dayOfLine;
            clock->dayStarts.push_back({line, day});
        }
    });
    clocks_[m] = std::move(clock);
    return *clocks_[m];
}

EventKind EventLog::KindOf(std::size_t line) const { return ReadEventLine(lines_[line]).kind; }

std::size_t EventLog::MissionOf(std::size_t line) const noexcept {
    const auto after = std::upper_bound(missions_.begin(), missions_.end(), line,
                                        [](std::size_t l, const EventMission& m) { return l < m.firstLine; });
    return static_cast<std::size_t>(after - missions_.begin()) - 1;
}

// The path is a view into the log's text, taken from the header line, whose detail is the mission
// named there.
std::optional<std::string_view> EventLog::MissionPath(const EventMission& mission) const {
    if (!mission.hasHeader) return std::nullopt;
    return ReadEventLine(lines_[mission.firstLine]).detail;
}

Event EventLog::EventAt(std::size_t line) const {
    Event event{line, ReadEventLine(lines_[line]), std::nullopt};
    const std::size_t m = MissionOf(line);
    const EventMission& mission = missions_[m];
    const StampForm form = event.read.stamp.form;
    // Checked before ClockOf, so lines that can have no date do not cause a walk through the
    // mission.
    if (mission.date && (form == StampForm::kClock || form == StampForm::kDated)) {
        const auto& dayStarts = ClockOf(m).dayStarts;
        const auto after = std::upper_bound(dayStarts.begin(), dayStarts.end(), line,
                                            [](std::size_t l, const MissionClock::DayStart& d) { return l < d.line; });
        event.date = AddDays(*mission.date, after == dayStarts.begin() ? 0 : (after - 1)->day);
    }
    return event;
}

// Cuts the list into runs of neighbouring missions with roughly equal line counts, never splitting
// a mission. The spans point into the caller's list, which must outlive them; an empty list gives
// no shares.
std::vector<std::span<const std::size_t>> MissionShares(const EventLog& log, std::span<const std::size_t> missions,
                                                        std::uint64_t linesPerWorker) {
    const auto linesOf = [&](std::size_t m) -> std::uint64_t {
        return log.missions()[m].endLine - log.missions()[m].firstLine;
    };
    std::uint64_t lines = 0;
    for (const std::size_t m : missions) lines += linesOf(m);
    const unsigned workers = WorkerCount(lines, linesPerWorker);
    std::vector<std::span<const std::size_t>> shares;
    std::size_t first = 0;
    std::uint64_t counted = 0;
    for (std::size_t i = 0; i < missions.size(); ++i) {
        counted += linesOf(missions[i]);
        // Multiplying avoids rounding. For 50, 10 and 40 lines and two workers, the first mission
        // reaches 100 of 100 and closes a share; the second gives 120 of 200 and waits for the
        // third. The last mission closes a share in any case, so none is left out.
        if (counted * workers >= lines * (shares.size() + 1) || i + 1 == missions.size()) {
            shares.push_back(missions.subspan(first, i + 1 - first));
            first = i + 1;
        }
    }
    return shares;
}

}  // namespace aerotally
