#include "events/event_log.h"

#include <algorithm>
#include <chrono>

#include "events/line_walk.h"
#include "platform/concurrency.h"

namespace aerotally {
namespace {

// A line's summary: the stamp's seconds in the low 17 bits, then its form (2 bits)
// and whether it is a mission's header.
constexpr unsigned kFormShift = 17;
constexpr std::uint32_t kHeaderBit = 1u << 19;

std::uint32_t Summary(std::string_view line) {
    const EventStamp stamp = ReadEventStamp(line);
    return static_cast<std::uint32_t>(stamp.seconds) | static_cast<std::uint32_t>(stamp.form) << kFormShift |
           (IsMissionHeader(stamp) ? kHeaderBit : 0);
}
int SecondsOf(std::uint32_t summary) { return static_cast<int>(summary & ((1u << kFormShift) - 1)); }
StampForm FormOf(std::uint32_t summary) { return static_cast<StampForm>((summary >> kFormShift) & 3u); }

int DayNumber(const Date& date) {
    using namespace std::chrono;
    const sys_days days{year{date.year} / month{static_cast<unsigned>(date.month)} /
                        day{static_cast<unsigned>(date.day)}};
    return static_cast<int>(days.time_since_epoch().count());
}

// A wall clock that steps back by more than this crossed midnight.
constexpr int kMidnightStep = kSecondsPerDay / 2;

// Lines per worker below which one worker reads them all.
constexpr std::uint64_t kLinesPerWorker = 1u << 16;

}  // namespace

void EventLog::Load(const std::filesystem::path& path) {
    TextLines read = TextLines::ReadFile(path);
    *this = EventLog();
    path_ = path;
    lines_ = std::move(read);
    ReadStamps(0);
    PlaceMissions(0);
}

void EventLog::LoadBytes(std::string_view bytes) {
    *this = EventLog();
    lines_ = TextLines::FromBytes(bytes);
    ReadStamps(0);
    PlaceMissions(0);
}

EventLog::Refresh EventLog::RefreshFile() {
    const Growth growth = lines_.ReadGrowth(path_);
    if (growth.changed) {
        Load(path_);
        return Refresh::kReloaded;
    }
    if (!growth.grown) return Refresh::kUnchanged;
    ReadStamps(growth.firstLine);
    PlaceMissions(growth.firstLine);
    return Refresh::kGrown;
}

// Reads the stamps of the lines from first on, several workers on a long stretch.
void EventLog::ReadStamps(std::size_t first) {
    const std::size_t count = lines_.size();
    summaries_.resize(count);
    const std::size_t amount = count - first;
    const unsigned workers = WorkerCount(amount, kLinesPerWorker);
    RunParallel(workers, [&](unsigned w) {
        const std::size_t from = first + amount * w / workers;
        const std::size_t to = first + amount * (w + 1) / workers;
        WalkLines(lines_, from, to, [&](std::size_t i, std::string_view line) { summaries_[i] = Summary(line); });
    });
}

// Places the missions anew from the one that holds fromLine.
void EventLog::PlaceMissions(std::size_t fromLine) {
    std::size_t line = 0;
    if (!missions_.empty()) {
        const std::size_t from = MissionOf(std::min(fromLine, missions_.back().endLine - 1));
        line = missions_[from].firstLine;
        missions_.resize(from);
    }
    std::optional<int> previous;  // the last wall-clock stamp's seconds
    int day = 0;
    for (; line < summaries_.size(); ++line) {
        const std::uint32_t summary = summaries_[line];
        const bool header = (summary & kHeaderBit) != 0;
        if (header || missions_.empty()) {
            missions_.push_back({line, line, header, std::nullopt, false, {}});
            previous.reset();
            day = 0;
        }
        EventMission& mission = missions_.back();
        mission.endLine = line + 1;
        const int seconds = SecondsOf(summary);
        int dayOfLine = day;
        switch (FormOf(summary)) {
            case StampForm::kGameTime: mission.gameTime = true; break;
            case StampForm::kDated: {
                const Date date = *ReadEventStamp(lines_[line]).date;
                if (!mission.date) mission.date = AddDays(date, -day);
                dayOfLine = DayNumber(date) - DayNumber(*mission.date);
                previous = seconds;
                break;
            }
            case StampForm::kClock:
                if (previous && *previous - seconds > kMidnightStep) ++dayOfLine;
                previous = seconds;
                break;
            case StampForm::kNone: break;
        }
        if (dayOfLine != day) {
            day = dayOfLine;
            mission.dayStarts.push_back({line, day});
        }
    }
}

EventKind EventLog::KindOf(std::size_t line) const { return ReadEventLine(lines_[line]).kind; }

std::size_t EventLog::MissionOf(std::size_t line) const noexcept {
    const auto after = std::upper_bound(missions_.begin(), missions_.end(), line,
                                        [](std::size_t l, const EventMission& m) { return l < m.firstLine; });
    return static_cast<std::size_t>(after - missions_.begin()) - 1;
}

std::optional<std::string_view> EventLog::MissionPath(const EventMission& mission) const {
    if (!mission.hasHeader) return std::nullopt;
    return ReadEventLine(lines_[mission.firstLine]).detail;
}

Event EventLog::EventAt(std::size_t line) const {
    Event event{line, ReadEventLine(lines_[line]), std::nullopt};
    const EventMission& mission = missions_[MissionOf(line)];
    const StampForm form = event.read.stamp.form;
    if (mission.date && (form == StampForm::kClock || form == StampForm::kDated)) {
        const auto after = std::upper_bound(mission.dayStarts.begin(), mission.dayStarts.end(), line,
                                            [](std::size_t l, const EventMission::DayStart& d) { return l < d.line; });
        event.date = AddDays(*mission.date, after == mission.dayStarts.begin() ? 0 : (after - 1)->day);
    }
    return event;
}

}  // namespace aerotally
