#pragma once
// The kill feed of a set of missions: every aircraft shot down and every object
// destroyed, when, by whom, and what became of the aircraft's crew. A crew
// member's bail-out or death before the kill belongs to it; his landing in the
// chute, capture or death after it too, until the aircraft flies again.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "events/event_log.h"
#include "platform/conversions.h"

namespace aerotally {

enum class CrewFate : std::uint8_t { kBailedOut, kCaptured, kKilled };

struct CrewMember {
    int seat = 0;
    CrewFate fate = CrewFate::kBailedOut;  // the last that befell him
    friend bool operator==(const CrewMember&, const CrewMember&) = default;
};

struct Kill {
    std::size_t line = 0;
    std::string time;  // "HH:MM:SS"; empty without stamp
    std::optional<Date> date;  // of a wall-clock stamp in a dated mission
    bool aircraft = true;  // shot down; else an object destroyed
    std::string victim;  // as written: "callsign:type", the AI aircraft or the object
    std::vector<std::string> by;  // the credited attackers as written; two: shared
    std::vector<CrewMember> crew;  // by seat
    [[nodiscard]] bool shared() const noexcept { return by.size() > 1; }
};

// The feed read a piece at a time, so that a view can show its first kills of a
// gigabyte of missions at once and read on as they are wanted. The log must stay
// as it is while the walk lives.
class KillFeedWalk {
public:
    // missions: indices into the log's, ascending.
    KillFeedWalk(const EventLog& log, std::vector<std::size_t> missions);
    ~KillFeedWalk();
    KillFeedWalk(KillFeedWalk&&) noexcept;
    KillFeedWalk& operator=(KillFeedWalk&&) noexcept;

    // Reads on until the feed holds `kills` kills or the missions end.
    void WalkTo(std::size_t kills);
    void WalkToEnd();
    [[nodiscard]] bool done() const noexcept;
    [[nodiscard]] const std::vector<Kill>& feed() const noexcept { return feed_; }
    // The first kill whose crew the reading since the last call changed (a fate
    // learnt after the kill); none when no earlier kill changed.
    [[nodiscard]] std::optional<std::size_t> TakeFirstChanged() noexcept;

private:
    class MissionWalk;

    // The next lines of the mission under way, or of the next one.
    void ReadOn();

    const EventLog* log_;
    std::vector<std::size_t> missions_;
    std::size_t nextMission_ = 0;
    std::size_t nextLine_ = 0;
    std::unique_ptr<MissionWalk> mission_;  // the mission being read
    std::vector<Kill> feed_;
    std::optional<std::size_t> firstChanged_;
};

// The kills of the missions (indices into the log's, ascending), in file order.
[[nodiscard]] std::vector<Kill> KillFeed(const EventLog& log, std::span<const std::size_t> missions);

}  // namespace aerotally
