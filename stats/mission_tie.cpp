#include "stats/mission_tie.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "events/event_stamp.h"
#include "log/log_lines.h"
#include "log/time_stamps.h"
#include "platform/concurrency.h"
#include "platform/errors.h"

namespace aerotally {
namespace {

// Seconds since 1 January 1970 of a date and a time of day.
using Moment = std::int64_t;

Moment MomentOf(const Date& date, int seconds) { return std::int64_t{DayNumber(date)} * kSecondsPerDay + seconds; }

// The two files are written in the same second, but not always within the same one.
constexpr Moment kSameSecond = 2;

constexpr std::string_view kMissionPrefix = "Mission: ";
constexpr std::string_view kPlayingSuffix = " is Playing";

struct Span {
    Moment begin = 0;
    Moment end = 0;
};

// A time text of the console log read, or nothing when it reads as no time.
std::optional<int> TimeOf(const std::function<std::string()>& text) {
    try {
        return StrToTime(text());
    } catch (const PlatformError&) {
        return std::nullopt;
    }
}

// From the BEGIN stamp to the last line's time (the next day when earlier); none
// when either does not read.
std::optional<Span> SessionSpan(const ConsoleLog& console, const FileStruktur& session) {
    const std::optional<Date> date = TryStrToDate(session.StartDate);
    const std::optional<int> start = TimeOf([&] { return std::string(session.StartTime.view()); });
    const std::optional<int> end = TimeOf([&] { return LastLineTime(SessionClosingLine(console.lines(), session)); });
    if (!date || !start || !end) return std::nullopt;
    const Moment begin = MomentOf(*date, *start);
    return Span{begin, MomentOf(*date, *end) + (*end < *start ? kSecondsPerDay : 0)};
}

// A mission's start: its header's date and time; none without header.
std::optional<Moment> MissionStart(const EventLog& events, const EventMission& mission) {
    if (!mission.hasHeader || !mission.date) return std::nullopt;
    // The header's own stamp: asking for its event would read the mission's clock.
    return MomentOf(*mission.date, ReadEventStamp(events.lines()[mission.firstLine]).seconds);
}

// A mission the console log names, and when.
struct Witness {
    std::string_view path;
    Moment at = 0;
};

// Where " is Playing" starts in text, in order. A gigabyte is searched by every
// CPU at once, each in a stretch of its own (a hit belongs to the stretch it starts in).
std::vector<std::size_t> PlayingHits(std::string_view text) {
    constexpr std::uint64_t kStretch = std::uint64_t{16} << 20;
    const unsigned workers = WorkerCount(text.size(), kStretch);
    std::vector<std::vector<std::size_t>> found(workers);
    RunParallel(workers, [&](unsigned w) {
        const std::size_t begin = text.size() * w / workers;
        const std::size_t end = text.size() * (w + 1) / workers;
        const std::size_t last = std::min(text.size(), end + kPlayingSuffix.size() - 1);
        const std::boyer_moore_horspool_searcher searcher(kPlayingSuffix.begin(), kPlayingSuffix.end());
        for (auto hit = std::search(text.begin() + begin, text.begin() + last, searcher);
             hit != text.begin() + last && static_cast<std::size_t>(hit - text.begin()) < end;
             hit = std::search(hit + 1, text.begin() + last, searcher)) {
            found[w].push_back(static_cast<std::size_t>(hit - text.begin()));
        }
    });
    std::vector<std::size_t> hits;
    for (const auto& part : found) hits.insert(hits.end(), part.begin(), part.end());
    return hits;
}

// The console's "Mission: <path> is Playing" lines inside sessions with a span.
std::vector<Witness> ConsoleWitnesses(const ConsoleLog& console, const std::vector<std::optional<Span>>& spans) {
    std::vector<Witness> witnesses;
    auto session = console.sessions().begin();
    for (const std::size_t hit : PlayingHits(console.lines().text())) {
        const std::size_t line = console.lines().LineAtOffset(hit);
        while (session != console.sessions().end() && session->EndLine < static_cast<std::int64_t>(line)) ++session;
        if (session == console.sessions().end()) break;
        const auto& span = spans[static_cast<std::size_t>(session - console.sessions().begin())];
        if (session->BeginLine > static_cast<std::int64_t>(line) || !span) continue;
        const std::string_view whole = console.lines()[line];
        const std::size_t close = whole.find(']');
        if (close == std::string_view::npos) continue;
        const std::string_view body = TrimControls(whole.substr(close + 1));
        if (!body.starts_with(kMissionPrefix) || !body.ends_with(kPlayingSuffix)) continue;
        const std::optional<int> time = TimeOf([&] { return ClockToTime(StampOf(whole)); });
        if (!time) continue;
        // The line's day: the session's first, or the next one past midnight.
        const Moment startDay = span->begin - span->begin % kSecondsPerDay;
        Moment at = startDay + *time;
        if (at < span->begin) at += kSecondsPerDay;
        witnesses.push_back(
            {body.substr(kMissionPrefix.size(), body.size() - kMissionPrefix.size() - kPlayingSuffix.size()), at});
    }
    return witnesses;
}

// Whether the console names missions at times the event log holds them at no
// time: then both clocks are not one.
bool ClocksDisagree(const EventLog& events, const std::vector<std::optional<Moment>>& starts,
                    const std::vector<Witness>& witnesses) {
    std::unordered_multimap<std::string_view, Moment> startsByPath;
    for (std::size_t m = 0; m < starts.size(); ++m) {
        if (starts[m]) startsByPath.emplace(*events.MissionPath(events.missions()[m]), *starts[m]);
    }
    bool contradicted = false;
    for (const Witness& witness : witnesses) {
        const auto [first, last] = startsByPath.equal_range(witness.path);
        for (auto start = first; start != last; ++start) {
            if (std::abs(start->second - witness.at) <= kSameSecond) return false;  // one agrees: the clocks are one
        }
        contradicted = contradicted || first != last;
    }
    return contradicted;
}

// A mission's lines after its header carry its game time from the first on
// ("Mission BEGIN"); a look at a few of them spares reading the whole log.
constexpr std::size_t kLinesLookedAt = 8;

bool InGameTime(const EventLog& events) {
    for (const EventMission& mission : events.missions()) {
        if (!mission.hasHeader) continue;
        const std::size_t end = std::min(mission.endLine, mission.firstLine + 1 + kLinesLookedAt);
        for (std::size_t line = mission.firstLine + 1; line < end; ++line) {
            if (ReadEventStamp(events.lines()[line]).form == StampForm::kGameTime) return true;
        }
    }
    return false;
}

}  // namespace

MissionTie TieMissions(const ConsoleLog& console, const EventLog& events) {
    MissionTie tie;
    const std::size_t sessionCount = console.sessions().size();
    tie.sessionMissions.resize(sessionCount);
    const std::size_t missionCount = events.missions().size();
    auto untieAll = [&](TieState state) {
        tie.state = state;
        tie.untied.resize(missionCount);
        for (std::size_t m = 0; m < missionCount; ++m) tie.untied[m] = m;
        return tie;
    };
    if (InGameTime(events)) return untieAll(TieState::kGameTime);

    std::vector<std::optional<Span>> spans;
    spans.reserve(sessionCount);
    for (const FileStruktur& session : console.sessions()) spans.push_back(SessionSpan(console, session));
    std::vector<std::optional<Moment>> starts;
    starts.reserve(missionCount);
    for (const EventMission& mission : events.missions()) starts.push_back(MissionStart(events, mission));
    if (ClocksDisagree(events, starts, ConsoleWitnesses(console, spans))) return untieAll(TieState::kClocksDisagree);

    for (std::size_t m = 0; m < missionCount; ++m) {
        const auto holds = [&](const std::optional<Span>& span) {
            return starts[m] && span && span->begin <= *starts[m] && *starts[m] <= span->end;
        };
        const auto session = std::find_if(spans.begin(), spans.end(), holds);
        if (session == spans.end()) {
            tie.untied.push_back(m);
        } else {
            tie.sessionMissions[static_cast<std::size_t>(session - spans.begin())].push_back(m);
        }
    }
    return tie;
}

}  // namespace aerotally
