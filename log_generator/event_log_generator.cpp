/*
 * Writes made-up event logs as a run of missions: a dated header, Mission BEGIN, randomly picked
 * lines about the pilots, Mission END and a dated result. One mode plays missions back to back up
 * to a size and flushes by itself; the other takes one session at a time, spaces the lines so that
 * the log follows a wanted size, and needs a Flush after the last session. A writer's draws come
 * from one random sequence, so adding or reordering a draw changes what follows. The buffer stamps
 * lines with the clock last given to it, so the clock is set first.
 */
#include "log_generator/event_log_generator.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "log_generator/call_signs.h"
#include "log_generator/game_time.h"
#include "log_generator/log_buffer.h"
#include "log_generator/log_texts.h"
#include "log_generator/random.h"

namespace aerotally::log_generator {

using namespace std::chrono;

namespace {

// Event looks for "Pe-8" by its text to give it more seats, so a change of that name has to be
// made there too.
constexpr std::array<std::string_view, 10> kAircraft{"Bf-109G-2", "Bf-109G-6_Late", "Fw-190A-4", "Yak-3",
                                                     "La-5FN",    "P-40M",          "Pe-8",      "IL-2M",
                                                     "SB_2M-103", "HurricaneMkIIc"};
// The blank before Bridge4 is part of the name: its line has two blanks after the stamp.
constexpr std::array<std::string_view, 5> kGroundObjects{"0_Static", "12_Chief", "3_Chief2", " Bridge4",
                                                         "3do/Buildings/Industrial/FactoryHouse1_W/live.sim"};

// What each line of a mission's middle is, by weight out of 1000.
enum class Line {
    kSeat,
    kLights,
    kConnect,
    kArmy,
    kSortie,
    kInFlight,
    kLanded,
    kDamaged,
    kShotDown,
    kKilled,
    kBailOut,
    kCaptured,
    kWounded,
    kGround,
    kCrashed,
    kRefly,
    kRemoved,
    kSmokes,
    kText
};
struct Weighted {
    Line line;
    int weight;
};
// The weights add up to 1000, the range PickLine draws from; a weight raised here has to be taken
// from another line.
constexpr std::array kWeights{
    Weighted{Line::kSeat, 300},   Weighted{Line::kLights, 150}, Weighted{Line::kConnect, 70},
    Weighted{Line::kArmy, 40},    Weighted{Line::kSortie, 70},  Weighted{Line::kInFlight, 60},
    Weighted{Line::kLanded, 45},  Weighted{Line::kDamaged, 50}, Weighted{Line::kShotDown, 60},
    Weighted{Line::kKilled, 35},  Weighted{Line::kBailOut, 25}, Weighted{Line::kCaptured, 10},
    Weighted{Line::kWounded, 20}, Weighted{Line::kGround, 25},  Weighted{Line::kCrashed, 10},
    Weighted{Line::kRefly, 15},   Weighted{Line::kRemoved, 5},  Weighted{Line::kSmokes, 5},
    Weighted{Line::kText, 5},
};

// Walks the weights, taking each one off the draw until the rest falls inside one. A draw of 460
// leaves 160 after kSeat and 10 after kLights, which is below 70, so the line is kConnect.
Line PickLine(Random& random) {
    int left = random.Between(0, 999);
    for (const Weighted& weighted : kWeights) {
        if (left < weighted.weight) return weighted.line;
        left -= weighted.weight;
    }
    // Reached only if the weights add up to less than the draw's range.
    return Line::kSeat;
}

// Before the first line tells how long lines are.
constexpr double kGuessedLineBytes = 80;
// The longest mean time between two lines of a log that is ahead of its size.
constexpr milliseconds kLongestGap = 10min;
// Between two sessions, the time a mission of neither needs.
constexpr seconds kQuietForMission = 20min;

}  // namespace

// Lives across sessions: the random sequence, the buffer and the measured line length carry on,
// while the pilots are replaced with each session.
class EventWriter {
public:
    // CR LF line ends and the default US English stamps. The buffer keeps a reference to the sink,
    // which must outlive the writer.
    EventWriter(std::uint64_t seed, const LogSink& sink) : random_(seed), out_(sink, true) {}

    // A busy server's missions back to back, until the log is shape.size long.
    void WriteServer(const EventLogShape& shape) {
        // A fixed start instead of the system's clock, so that the same shape gives the same log.
        clock_ = sys_days{2010y / June / 9} + 18h + 30min;
        const auto names = CallSigns();
        for (int i = 0; i < shape.pilots; ++i) {
            // Names are drawn independently, so two pilots may share one. The braces evaluate from
            // left to right, which fixes the order of the two draws.
            pilots_.push_back(
                {names[random_.Below(static_cast<std::uint32_t>(names.size()))], random_.Pick(kAircraft)});
        }
        // The size is checked before each mission and each line, but Close runs in either case: a
        // log that fills up in mid-mission still gets its END and result.
        while (out_.Size() < shape.size) {
            Open(random_.Pick(kMissionPaths));
            const GameTime end = clock_ + minutes(shape.missionMinutes);
            while (clock_ < end && out_.Size() < shape.size) {
                clock_ += seconds(random_.Between(0, 2));
                out_.SetClock(clock_);
                Event(PickLine(random_));
            }
            Close();
            clock_ += seconds(random_.Between(5, 60));
        }
        out_.Flush();
    }

    // The session's missions, each opened by its players taking their seats, with
    // as many lines as make the log about sizeAfter bytes long.
    void WriteSession(const PlayedSession& session, std::uint64_t sizeAfter) {
        pilots_.clear();
        for (const std::string_view name : session.players) pilots_.push_back({name, random_.Pick(kAircraft)});
        std::vector<PlayedMission> missions = session.missions;
        // Now and then the server plays on after the console's session: a mission of no session.
        if (const seconds quiet = session.nextBegin - session.end; quiet >= kQuietForMission && random_.OneIn(8)) {
            // Both draws stay within a third of the quiet time, so the mission is over before the
            // next session. With 20 minutes, a third is 400 seconds: it starts at most 400 seconds
            // after the session, lasts 300 to 400, and ends by second 800.
            const GameTime start = session.end + seconds(random_.Between(60, static_cast<int>(quiet.count() / 3)));
            const seconds length{random_.Between(5 * 60, static_cast<int>(std::min(quiet / 3, seconds(1h)).count()))};
            missions.push_back({start, start + length, random_.Pick(kMissionPaths)});
        }
        // The playing time not yet written, the current mission's included; MeanGap spreads the
        // missing bytes over it.
        seconds left{0};
        for (const PlayedMission& mission : missions) left += mission.end - mission.start;
        for (const PlayedMission& mission : missions) {
            clock_ = mission.start;
            Open(mission.path);
            // The seats take the stamp that Open has just set for Mission BEGIN.
            for (const Pilot& pilot : pilots_) {
                out_.StartLine();
                Occupied(pilot, 0);
                out_.EndLine();
            }
            // Worked out anew for each mission and after its header and seats, so their bytes
            // count as written and earlier misses are evened out.
            const milliseconds gap = MeanGap(sizeAfter, left);
            left -= mission.end - mission.start;
            for (milliseconds after{0}; !pilots_.empty();) {
                // Drawn from zero to twice the gap, so the gap is the mean. The sum is kept in
                // milliseconds because a gap may be far below a second: 250 ms gives about four
                // lines with the same stamp.
                after += milliseconds(random_.Between(0, static_cast<int>(2 * gap.count())));
                const GameTime at = mission.start + floor<seconds>(after);
                // Checked before anything is written, so no line is stamped at or after the
                // mission's end.
                if (at >= mission.end) break;
                clock_ = at;
                out_.SetClock(clock_);
                const std::uint64_t before = out_.Size();
                Event(PickLine(random_));
                // Only these lines are measured; headers and seats would distort the mean that
                // MeanGap uses.
                lineBytes_ += out_.Size() - before;
                ++lines_;
            }
            clock_ = mission.end;
            Close();
        }
    }

    void Flush() { out_.Flush(); }

private:
    // Views only: the names' storage must last as long as the pilots are in use.
    struct Pilot {
        std::string_view name;
        std::string_view aircraft;
    };

    // The mean time between lines that fills the missions' time left with the bytes missing.
    [[nodiscard]] milliseconds MeanGap(std::uint64_t sizeAfter, seconds left) const {
        const double lineBytes =
            lines_ > 0 ? static_cast<double>(lineBytes_) / static_cast<double>(lines_) : kGuessedLineBytes;
        // Subtracted as doubles, since a log already past sizeAfter must give a negative number
        // and not wrap around.
        const double missing = static_cast<double>(sizeAfter) - static_cast<double>(out_.Size());
        // Also keeps zero and negative values out of the division below. For scale: 3600 seconds
        // left, 80 bytes a line and 288000 bytes missing give a gap of 1000 ms.
        if (missing <= lineBytes) return kLongestGap;
        const auto gap =
            milliseconds(static_cast<std::int64_t>(static_cast<double>(left.count()) * 1000 * lineBytes / missing));
        // At least 1 ms, because with a gap of zero the time in WriteSession's loop would never
        // advance.
        return std::clamp(gap, milliseconds(1), kLongestGap);
    }

    // The mission's dated header and its start.
    void Open(std::string_view path) {
        out_.StartDateTimeLine(clock_);
        out_.Append("Mission: ");
        out_.Append(path);
        out_.Append(" is Playing");
        out_.EndLine();
        Stamped("Mission BEGIN");
    }

    // The reverse of Open: the clock-stamped line comes first, then the dated one with a winner
    // drawn at random.
    void Close() {
        Stamped("Mission END");
        out_.StartDateTimeLine(clock_);
        out_.Append(random_.OneIn(2) ? "Mission: RED WON" : "Mission: BLUE WON");
        out_.EndLine();
    }

    // Hands clock_ to the buffer first, so lines started after this one carry the same time.
    void Stamped(std::string_view text) {
        out_.SetClock(clock_);
        out_.StartLine();
        out_.Append(text);
        out_.EndLine();
    }

    // Needs at least one pilot. WriteSession's loop does not run for a session without players.
    const Pilot& Someone() { return pilots_[random_.Below(static_cast<std::uint32_t>(pilots_.size()))]; }

    // This and the helpers below append only a part of a line; the caller starts and ends it.
    void Aircraft(const Pilot& pilot) {
        out_.Append(pilot.name);
        out_.Append(":");
        out_.Append(pilot.aircraft);
    }
    void Seat(const Pilot& pilot, int seat) {
        Aircraft(pilot);
        out_.Append("(");
        out_.AppendNumber(seat);
        out_.Append(")");
    }
    // Map metres as Java prints a float: digits, a point, one to three decimals.
    void Position() {
        out_.Append(" at ");
        for (int axis = 0; axis < 2; ++axis) {
            if (axis > 0) out_.Append(" ");
            out_.AppendNumber(random_.Between(0, 250000));
            out_.Append(".");
            // Not padded: a draw of 7 is written as ".7", not ".007".
            out_.AppendNumber(random_.Between(0, 999));
        }
    }
    void Occupied(const Pilot& pilot, int seat) {
        Seat(pilot, seat);
        out_.Append(" seat occupied by ");
        out_.Append(pilot.name);
        Position();
    }
    void Attacker() {
        // Drawn even if the landscape or a ground unit gets the credit. It may be the same pilot
        // as the victim.
        const Pilot& attacker = Someone();
        if (random_.OneIn(12)) {
            out_.Append(random_.OneIn(2) ? "landscape" : "55_Chief2");
        } else {
            Aircraft(attacker);
        }
    }

    // Writes one whole line at the clock last set. The pilot is drawn before the switch, so kinds
    // that name nobody use up a draw as well.
    void Event(Line line) {
        const Pilot& pilot = Someone();
        out_.StartLine();
        switch (line) {
            case Line::kSeat: {
                // Other aircraft have their players in seat 0 only and draw no seat number.
                Occupied(pilot, pilot.aircraft == "Pe-8" ? random_.Between(0, 7) : 0);
                break;
            }
            case Line::kLights:
                Aircraft(pilot);
                out_.Append(random_.OneIn(2) ? " turned landing lights on" : " turned landing lights off");
                Position();
                break;
            case Line::kConnect:
                out_.Append(pilot.name);
                out_.Append(random_.OneIn(2) ? " has connected" : " has disconnected");
                break;
            case Line::kArmy:
                out_.Append(pilot.name);
                out_.Append(random_.OneIn(2) ? " selected army Red" : " selected army Blue");
                Position();
                break;
            case Line::kSortie:
                Aircraft(pilot);
                out_.Append(random_.OneIn(3) ? " loaded weapons 'default' fuel 100%"
                                             : " loaded weapons '4xSC50' fuel 50%");
                break;
            case Line::kInFlight:
                Aircraft(pilot);
                out_.Append(" in flight");
                Position();
                break;
            case Line::kLanded:
                Aircraft(pilot);
                out_.Append(" landed");
                Position();
                break;
            case Line::kDamaged:
                Aircraft(pilot);
                out_.Append(" damaged by ");
                Attacker();
                Position();
                break;
            case Line::kShotDown:
                if (random_.OneIn(5)) {
                    out_.Append(random_.Pick(kAircraft));  // an AI aircraft, named by its type
                } else {
                    Aircraft(pilot);
                }
                out_.Append(" shot down by ");
                Attacker();
                if (random_.OneIn(6)) {
                    out_.Append(" and ");
                    // A second, separate draw, so both halves of a shared victory can name the
                    // same pilot.
                    Aircraft(Someone());
                }
                Position();
                break;
            case Line::kKilled:
                Seat(pilot, 0);
                out_.Append(" was killed by ");
                Attacker();
                Position();
                break;
            case Line::kBailOut:
                Seat(pilot, 0);
                out_.Append(random_.OneIn(2) ? " bailed out" : " successfully bailed out");
                Position();
                break;
            case Line::kCaptured:
                Seat(pilot, 0);
                out_.Append(" was captured");
                Position();
                break;
            case Line::kWounded:
                Seat(pilot, random_.Between(0, 2));
                out_.Append(random_.OneIn(3) ? " was heavily wounded" : " was wounded");
                Position();
                break;
            case Line::kGround:
                out_.Append(random_.Pick(kGroundObjects));
                out_.Append(" destroyed by ");
                Aircraft(pilot);
                Position();
                break;
            case Line::kCrashed:
                Aircraft(pilot);
                out_.Append(" crashed");
                Position();
                break;
            case Line::kRefly:
                out_.Append(pilot.name);
                out_.Append(" entered refly menu");
                break;
            case Line::kRemoved:
                Aircraft(pilot);
                out_.Append(" removed");
                Position();
                break;
            case Line::kSmokes:
                Aircraft(pilot);
                out_.Append(" turned wingtip smokes on");
                Position();
                break;
            case Line::kText: out_.Append("loadBullets: 0 of 1200 left"); break;
        }
        out_.EndLine();
    }

    Random random_;
    LogBuffer out_;
    GameTime clock_{};
    std::vector<Pilot> pilots_;
    std::uint64_t lines_ = 0;  // of the missions' middles written, and their bytes
    std::uint64_t lineBytes_ = 0;
};

void GenerateEventLog(const EventLogShape& shape, const LogSink& sink) {
    // The writer is a temporary that ends with this statement; WriteServer has flushed by then.
    EventWriter(shape.seed, sink).WriteServer(shape);
}

// The sink is kept by reference and must outlive this object.
SessionEventLog::SessionEventLog(std::uint64_t seed, const LogSink& sink)
    : writer_(std::make_unique<EventWriter>(seed, sink)) {}

// Defined here, where EventWriter is complete, as unique_ptr needs that to delete it.
SessionEventLog::~SessionEventLog() = default;

void SessionEventLog::Write(const PlayedSession& session, std::uint64_t sizeAfter) {
    writer_->WriteSession(session, sizeAfter);
}

void SessionEventLog::Flush() { writer_->Flush(); }

std::string GenerateEventLog(const EventLogShape& shape) {
    std::string log;
    // The sink made from the lambda lives until the call returns, and the final flush happens
    // within it, so log is complete.
    GenerateEventLog(shape, [&](std::string_view chunk) { log.append(chunk); });
    return log;
}

}  // namespace aerotally::log_generator
