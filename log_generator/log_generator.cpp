#include "log_generator/log_generator.h"

#include <algorithm>
#include <span>
#include <vector>

#include "log_generator/call_signs.h"
#include "log_generator/log_buffer.h"
#include "log_generator/log_texts.h"
#include "log_generator/player_counters.h"
#include "log_generator/random.h"
#include "log_generator/stat_block.h"

namespace aerotally::log_generator {

namespace {

using std::chrono::days;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

// The game dumps every player's statistics at this interval (the console command
// file repeats "user STAT").
constexpr seconds kDumpInterval{120};
// Most players of a server are regulars, drawn from this many names of the pool.
constexpr std::uint32_t kRegulars = 60;
// Sessions open in the evening; one that would open between these hours waits.
constexpr hours kNightFrom{2};
constexpr hours kEveningFrom{17};
// A session this short may end before the server loads a mission.
constexpr minutes kBriefSession{30};

enum class EventKind { Chat, Noise, Join, Leave, Mission };

struct Event {
    GameTime time;
    EventKind kind;
    bool operator<(const Event& other) const { return time < other.time || (time == other.time && kind < other.kind); }
};

struct Pilot {
    std::string_view name;
    Role role;
    std::string_view aircraft;
    PlayerCounters stats;
    bool named = false;  // in the session's players since its first STAT block
};

// Indexed by Role.
constexpr std::span<const std::string_view> kFleets[] = {kFighters, kAttackers, kBombers};

class Generator {
public:
    Generator(const LogShape& shape, const LogSink& sink, const SessionObserver& played)
        : shape_(shape),
          played_(played),
          random_(shape.seed),
          radioRandom_(shape.seed ^ 0x4172),
          missionRandom_(shape.seed ^ 0x6D15),
          out_(sink, shape.crlf, shape.locale) {
        for (const auto& name : CallSigns()) pool_.push_back(name);
        // Every seed has its own regulars.
        for (std::size_t i = pool_.size() - 1; i > 0; --i)
            std::swap(pool_[i], pool_[random_.Below(static_cast<std::uint32_t>(i + 1))]);
        // Half the pool at most, so that a free name is always quickly found.
        maxPlayers_ = std::clamp(shape.maxPlayers, 1, static_cast<int>(pool_.size() / 2));
        minPlayers_ = std::clamp(shape.minPlayers, 1, maxPlayers_);
    }

    void Run() {
        GameTime start = FirstSessionStart();
        do {
            start = NextSessionStart(WriteSession(start));
            if (played_) ReportSession(start);
        } while (!Full());
        out_.Flush();
    }

private:
    [[nodiscard]] bool Full() const { return out_.Size() >= shape_.size; }

    GameTime FirstSessionStart() {
        const GameTime autumn2003 = std::chrono::sys_days{std::chrono::year{2003} / 9 / 1};
        return autumn2003 + days(random_.Below(90)) + kEveningFrom + hours(1) + seconds(random_.Below(3 * 3600));
    }

    GameTime NextSessionStart(GameTime previousEnd) {
        GameTime start = previousEnd + seconds(random_.Between(60, 90 * 60));
        if (random_.OneIn(4)) start += days(random_.Between(1, 3));
        const seconds ofDay{SecondOfDay(start)};
        if (ofDay >= kNightFrom && ofDay < kEveningFrom)
            start += kEveningFrom - ofDay + seconds(random_.Below(6 * 3600));
        return start;
    }

    // Returns the time of the session's last line.
    GameTime WriteSession(GameTime start) {
        const GameTime plannedEnd = start + minutes(random_.Between(shape_.minMinutes, shape_.maxMinutes));
        const bool closed = !random_.OneIn(10);
        WriteMarker(start, "------------ BEGIN log session -------------");
        roster_.clear();
        playedSession_.begin = start;
        playedSession_.players.clear();
        PlanMissions(start, plannedEnd);

        GameTime now = start;
        GameTime dump = std::min(start + seconds(random_.Between(30, 119)), plannedEnd);
        PlanEvents(now, dump, random_.Between(minPlayers_, maxPlayers_));
        for (; dump <= plannedEnd; dump += kDumpInterval) {
            WriteEvents();
            WriteDump(dump);
            now = dump;
            if (Full()) break;
            PlanEvents(now, std::min(dump + kDumpInterval, plannedEnd), 0);
        }
        if (Full()) {
            now += seconds(random_.Between(1, 20));
        } else {
            WriteEvents();
            now = plannedEnd;
        }
        if (closed) WriteMarker(now, "-------------- END log session -------------");
        return now;
    }

    // The missions the server plays one after another from shortly after the
    // session's start (in some brief sessions none); the dump loop writes each
    // one's header when it is due.
    void PlanMissions(GameTime start, GameTime plannedEnd) {
        missions_.clear();
        missionsWritten_ = 0;
        if (shape_.missionMinutes <= 0 || (plannedEnd - start < kBriefSession && missionRandom_.OneIn(3))) return;
        const int shortest = std::max(1, shape_.missionMinutes * 2 / 3);
        for (GameTime at = start + seconds(missionRandom_.Between(10, 180)); at < plannedEnd;) {
            const GameTime end = at + minutes(missionRandom_.Between(shortest, shape_.missionMinutes));
            missions_.push_back({at, std::min(end, plannedEnd), missionRandom_.Pick(kMissionPaths)});
            at = end + seconds(missionRandom_.Between(5, 60));
        }
    }

    // The session just written, once the next one's start is known.
    void ReportSession(GameTime nextBegin) {
        playedSession_.nextBegin = nextBegin;
        playedSession_.end = out_.LastLineTime();
        playedSession_.missions.assign(missions_.begin(),
                                       missions_.begin() + static_cast<std::ptrdiff_t>(missionsWritten_));
        for (PlayedMission& mission : playedSession_.missions) mission.end = std::min(mission.end, playedSession_.end);
        playedSession_.logSize = out_.Size();
        played_(playedSession_);
    }

    void WriteMarker(GameTime time, std::string_view marker) {
        const bool emptyLinesAround = shape_.locale == StampLocale::ModUtc;
        if (emptyLinesAround) out_.EndLine();
        out_.StartDateTimeLine(time);
        out_.Append(marker);
        out_.EndLine();
        if (emptyLinesAround) out_.EndLine();
    }

    // Chat, console noise, joins and leaves strictly between two times, in time
    // order; `joins` players join in any case (the session's opening roster).
    void PlanEvents(GameTime from, GameTime to, int joins) {
        events_.clear();
        // The intervals follow each other from the session's start: a mission due up to `to` is due in this one.
        for (std::size_t m = missionsWritten_; m < missions_.size() && missions_[m].start <= to; ++m) {
            events_.push_back({missions_[m].start, EventKind::Mission});
        }
        const auto span = static_cast<int>((to - from).count());
        if (span < 2) return;
        const auto add = [&](EventKind kind, int count) {
            for (int i = 0; i < count; ++i) events_.push_back({from + seconds(random_.Between(1, span - 1)), kind});
        };
        add(EventKind::Join, joins);
        if (random_.OneIn(5)) add(EventKind::Chat, random_.Between(1, 2));
        if (random_.OneIn(2)) add(EventKind::Noise, random_.Between(1, 2));
        // Decided on the roster as it is now: a join and a leave together keep it in bounds.
        if (joins == 0 && static_cast<int>(roster_.size()) < maxPlayers_ && random_.OneIn(10)) add(EventKind::Join, 1);
        if (static_cast<int>(roster_.size()) > minPlayers_ && random_.OneIn(10)) add(EventKind::Leave, 1);
        std::sort(events_.begin(), events_.end());
    }

    void WriteEvents() {
        for (const Event& event : events_) {
            out_.SetClock(event.time);
            switch (event.kind) {
                case EventKind::Chat: WriteChat(); break;
                case EventKind::Noise: WriteNoise(); break;
                case EventKind::Join: Join(); break;
                case EventKind::Leave: Leave(); break;
                case EventKind::Mission: WriteMissionStart(missions_[missionsWritten_++]); break;
            }
        }
    }

    // The game's lines as it loads and starts a mission.
    void WriteMissionStart(const PlayedMission& mission) {
        out_.StartLine();
        out_.Append("Loading mission ");
        out_.Append(mission.path);
        out_.Append("...");
        out_.EndLine();
        out_.StartLine();
        out_.Append("Mission: ");
        out_.Append(mission.path);
        out_.Append(" is Playing");
        out_.EndLine();
    }

    void WriteChat() {
        if (roster_.empty()) return;
        out_.StartLine();
        out_.Append("Chat: ");
        out_.Append(random_.Pick(roster_).name);
        out_.Append(": ");
        out_.Append(random_.Pick(kChatTexts));
        out_.EndLine();
    }

    // Console lines that are neither chat nor statistics, which the readers skip.
    void WriteNoise() {
        if (roster_.size() < 2) return;
        const Pilot& pilot = random_.Pick(roster_);
        out_.StartLine();
        out_.Append(pilot.name);
        switch (random_.Below(4)) {
            case 0: {
                const Pilot& victor = random_.Pick(roster_);
                if (&victor == &pilot) {
                    out_.Append(" crashed");
                    break;
                }
                AppendAircraft(pilot);
                out_.Append(" was shot down by ");
                out_.Append(victor.name);
                break;
            }
            case 1:
                AppendAircraft(pilot);
                out_.Append(" bailed out");
                break;
            case 2:
                out_.Append(" destroyed ");
                out_.Append(random_.Pick(kGroundTargets));
                break;
            default:
                AppendAircraft(pilot);
                out_.Append(" landed");
                break;
        }
        out_.EndLine();
    }

    void AppendAircraft(const Pilot& pilot) {
        out_.Append(" (");
        out_.Append(pilot.aircraft);
        out_.Append(")");
    }

    void Join() {
        std::string_view name;
        do
            name = pool_[random_.OneIn(3) ? random_.Below(static_cast<std::uint32_t>(pool_.size()))
                                          : random_.Below(kRegulars)];
        while (std::any_of(roster_.begin(), roster_.end(), [name](const Pilot& p) { return p.name == name; }));
        const Role role = RandomRole(random_);
        roster_.push_back({name, role, random_.Pick(kFleets[static_cast<int>(role)]), PlayerCounters{}, false});
        WriteSystemChat(name, " joins the game.");
    }

    void Leave() {
        // Erased in place: the dump lists players in the order they connected.
        const auto leaving = roster_.begin() + random_.Below(static_cast<std::uint32_t>(roster_.size()));
        WriteSystemChat(leaving->name, " has left the game.");
        roster_.erase(leaving);
    }

    void WriteSystemChat(std::string_view name, std::string_view message) {
        out_.StartLine();
        out_.Append("Chat: --- ");
        out_.Append(name);
        out_.Append(message);
        out_.EndLine();
    }

    void WriteDump(GameTime time) {
        out_.SetClock(time);
        for (Pilot& pilot : roster_) {
            if (!pilot.named) NameInSession(pilot);
            PlayInterval(pilot.stats, pilot.role, random_);
            // Apart from the other counters, so that the layout changes nothing else.
            if (shape_.radioRows) PlayRadioInterval(pilot.stats, radioRandom_);
            WriteStatBlock(out_, pilot.name, pilot.stats, !random_.OneIn(20), shape_.radioRows);
        }
        WriteSeparatorLine(out_);
    }

    // A player who left and joined again is named once.
    void NameInSession(Pilot& pilot) {
        pilot.named = true;
        auto& players = playedSession_.players;
        if (std::find(players.begin(), players.end(), pilot.name) == players.end()) players.push_back(pilot.name);
    }

    const LogShape& shape_;
    const SessionObserver& played_;
    Random random_;
    Random radioRandom_;
    Random missionRandom_;
    LogBuffer out_;
    std::vector<std::string_view> pool_;
    int minPlayers_ = 1;
    int maxPlayers_ = 1;
    std::vector<Pilot> roster_;
    std::vector<Event> events_;
    std::vector<PlayedMission> missions_;  // of the session, planned
    std::size_t missionsWritten_ = 0;
    PlayedSession playedSession_;
};

}  // namespace

void GenerateLog(const LogShape& shape, const LogSink& sink) { GenerateLog(shape, sink, SessionObserver()); }

void GenerateLog(const LogShape& shape, const LogSink& sink, const SessionObserver& played) {
    Generator(shape, sink, played).Run();
}

std::string GenerateLog(const LogShape& shape) {
    std::string log;
    log.reserve(shape.size + (std::size_t{1} << 20));
    GenerateLog(shape, [&log](std::string_view chunk) { log.append(chunk); });
    return log;
}

}  // namespace aerotally::log_generator
