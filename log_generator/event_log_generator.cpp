#include "log_generator/event_log_generator.h"

#include <array>
#include <string_view>
#include <vector>

#include "log_generator/call_signs.h"
#include "log_generator/game_time.h"
#include "log_generator/log_buffer.h"
#include "log_generator/random.h"

namespace aerotally::log_generator {
namespace {

using namespace std::chrono;

constexpr std::array<std::string_view, 10> kAircraft{"Bf-109G-2", "Bf-109G-6_Late", "Fw-190A-4", "Yak-3",
                                                     "La-5FN",    "P-40M",          "Pe-8",      "IL-2M",
                                                     "SB_2M-103", "HurricaneMkIIc"};
constexpr std::array<std::string_view, 4> kMissions{"net/dogfight/DCG/Afrika_42194205120.mis",
                                                    "Net/dogfight/   1/01_1Net16armySummer1200.mis", "Helsinky.mis",
                                                    "net/dogfight/Kuban 43.mis"};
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
constexpr std::array kWeights{
    Weighted{Line::kSeat, 300},   Weighted{Line::kLights, 150}, Weighted{Line::kConnect, 70},
    Weighted{Line::kArmy, 40},    Weighted{Line::kSortie, 70},  Weighted{Line::kInFlight, 60},
    Weighted{Line::kLanded, 45},  Weighted{Line::kDamaged, 50}, Weighted{Line::kShotDown, 60},
    Weighted{Line::kKilled, 35},  Weighted{Line::kBailOut, 25}, Weighted{Line::kCaptured, 10},
    Weighted{Line::kWounded, 20}, Weighted{Line::kGround, 25},  Weighted{Line::kCrashed, 10},
    Weighted{Line::kRefly, 15},   Weighted{Line::kRemoved, 5},  Weighted{Line::kSmokes, 5},
    Weighted{Line::kText, 5},
};

Line PickLine(Random& random) {
    int left = random.Between(0, 999);
    for (const Weighted& weighted : kWeights) {
        if (left < weighted.weight) return weighted.line;
        left -= weighted.weight;
    }
    return Line::kSeat;
}

class EventWriter {
public:
    EventWriter(const EventLogShape& shape, const LogSink& sink)
        : shape_(shape), random_(shape.seed), out_(sink, true), clock_(sys_days{2010y / June / 9} + 18h + 30min) {
        const auto names = CallSigns();
        for (int i = 0; i < shape.pilots; ++i) {
            pilots_.push_back(
                {names[random_.Below(static_cast<std::uint32_t>(names.size()))], random_.Pick(kAircraft)});
        }
    }

    void Write() {
        while (out_.Size() < shape_.size) Mission();
        out_.Flush();
    }

private:
    struct Pilot {
        std::string_view name;
        std::string_view aircraft;
    };

    void Mission() {
        out_.StartDateTimeLine(clock_);
        out_.Append("Mission: ");
        out_.Append(random_.Pick(kMissions));
        out_.Append(" is Playing");
        out_.EndLine();
        Stamped("Mission BEGIN");
        const GameTime end = clock_ + minutes(shape_.missionMinutes);
        while (clock_ < end && out_.Size() < shape_.size) {
            clock_ += seconds(random_.Between(0, 2));
            out_.SetClock(clock_);
            Event(PickLine(random_));
        }
        Stamped("Mission END");
        out_.StartDateTimeLine(clock_);
        out_.Append(random_.OneIn(2) ? "Mission: RED WON" : "Mission: BLUE WON");
        out_.EndLine();
        clock_ += seconds(random_.Between(5, 60));
    }

    void Stamped(std::string_view text) {
        out_.SetClock(clock_);
        out_.StartLine();
        out_.Append(text);
        out_.EndLine();
    }

    const Pilot& Someone() { return pilots_[random_.Below(static_cast<std::uint32_t>(pilots_.size()))]; }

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
            out_.AppendNumber(random_.Between(0, 999));
        }
    }
    void Attacker() {
        const Pilot& attacker = Someone();
        if (random_.OneIn(12)) {
            out_.Append(random_.OneIn(2) ? "landscape" : "55_Chief2");
        } else {
            Aircraft(attacker);
        }
    }

    void Event(Line line) {
        const Pilot& pilot = Someone();
        out_.StartLine();
        switch (line) {
            case Line::kSeat: {
                const int seat = pilot.aircraft == "Pe-8" ? random_.Between(0, 7) : 0;
                Seat(pilot, seat);
                out_.Append(" seat occupied by ");
                out_.Append(pilot.name);
                Position();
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

    const EventLogShape& shape_;
    Random random_;
    LogBuffer out_;
    GameTime clock_;
    std::vector<Pilot> pilots_;
};

}  // namespace

void GenerateEventLog(const EventLogShape& shape, const LogSink& sink) { EventWriter(shape, sink).Write(); }

std::string GenerateEventLog(const EventLogShape& shape) {
    std::string log;
    GenerateEventLog(shape, [&](std::string_view chunk) { log.append(chunk); });
    return log;
}

}  // namespace aerotally::log_generator
