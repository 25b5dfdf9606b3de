// Each pilot's figures from a dogfight and a coop evening.

#include <gtest/gtest.h>

#include <algorithm>
#include <stop_token>
#include <string>
#include <vector>

#include "events/pilot_stats.h"
#include "platform/concurrency.h"

namespace aerotally {
namespace {

const PilotStats& Find(const std::vector<PilotStats>& pilots, const std::string& name) {
    const auto found = std::find_if(pilots.begin(), pilots.end(), [&](const PilotStats& p) { return p.name == name; });
    if (found == pilots.end()) throw std::runtime_error("no pilot " + name);
    return *found;
}

// Two users with the callsign Ace (the later one is Ace0 in the seat line), a
// shared kill of an AI, a pilot shot down by another, a bomber's gunner seat.
constexpr std::string_view kDogfight =
    "[Sep 15, 2013 8:00:00 PM] Mission: df.mis is Playing\n"
    "[8:00:00 PM] Mission BEGIN\n"
    "[8:00:01 PM] Ace has connected\n"
    "[8:00:02 PM] Ace0 has connected\n"
    "[8:00:03 PM] Bob has connected\n"
    "[8:00:04 PM] Ace:Bf-109G-2(0) seat occupied by Ace at 1.0 2.0\n"
    "[8:00:04 PM] Ace:Bf-109G-2 loaded weapons 'default' fuel 100%\n"
    "[8:00:05 PM] Ace:Fw-190A-4(0) seat occupied by Ace0 at 1.0 2.0\n"
    "[8:00:05 PM] Ace:Fw-190A-4 loaded weapons 'default' fuel 50%\n"
    "[8:00:06 PM] Bob:Pe-8(0) seat occupied by Bob at 1.0 2.0\n"
    "[8:00:06 PM] Bob:Pe-8 loaded weapons '40fab100' fuel 40%\n"
    "[8:00:07 PM] Bob:Pe-8(3) seat occupied by Ace at 1.0 2.0\n"  // the gunner seat is Ace's
    "[8:00:08 PM] Bob:Pe-8(0) seat occupied by Bob at 1.0 2.0\n"
    "[8:01:00 PM] Ace:Bf-109G-2 in flight at 1.0 2.0\n"
    "[8:01:00 PM] Ace:Fw-190A-4 in flight at 1.0 2.0\n"
    "[8:01:00 PM] Bob:Pe-8 in flight at 1.0 2.0\n"
    "[8:05:00 PM] SB_2M-103 shot down by Ace:Bf-109G-2 and Ace:Fw-190A-4 at 1.0 2.0\n"
    "[8:06:00 PM] Bob:Pe-8 damaged by Ace:Fw-190A-4 at 1.0 2.0\n"
    "[8:06:01 PM] Bob:Pe-8(0) bailed out at 1.0 2.0\n"
    "[8:06:01 PM] Bob:Pe-8(3) was killed by Ace:Fw-190A-4 at 1.0 2.0\n"
    "[8:06:30 PM] Bob:Pe-8 shot down by Ace:Fw-190A-4 at 1.0 2.0\n"
    "[8:07:00 PM] Bob:Pe-8(0) was captured at 1.0 2.0\n"
    "[8:08:00 PM] 0_Chief3 destroyed by Ace:Bf-109G-2 at 1.0 2.0\n"
    "[8:09:00 PM] Ace:Bf-109G-2 shot down by 55_Chief2 at 1.0 2.0\n"
    "[8:09:00 PM] Ace:Bf-109G-2(0) was wounded at 1.0 2.0\n"
    "[8:10:00 PM] Ace:Fw-190A-4 landed at 1.0 2.0\n"
    "[8:10:00 PM] Ace:Fw-190A-4 crashed at 1.0 2.0\n"
    "[8:11:00 PM] Mission END\n"
    "[Sep 15, 2013 8:12:00 PM] Mission: df2.mis is Playing\n"
    "[8:12:01 PM] Bob:Yak-3(0) seat occupied by Bob at 1.0 2.0\n"
    "[8:12:01 PM] Bob:Yak-3 loaded weapons 'default' fuel 100%\n"
    "[8:13:00 PM] Ace:Fw-190A-4 shot down by Bob:Yak-3 at 1.0 2.0\n";

// A gigabyte is shared among the CPUs, a share of missions each: the outcome is
// that of one pass. Lines that count nothing make the same evenings long enough.
TEST(PilotStats, SharedAmongWorkersCountsAsOnePass) {
    std::string evenings;
    for (int i = 0; i < 40; ++i) evenings += kDogfight;
    std::string padded;
    for (std::size_t start = 0; start < evenings.size();) {
        const std::size_t end = evenings.find('\n', start) + 1;
        padded.append(evenings, start, end - start);
        for (int i = 0; i < 600; ++i) padded += "[8:00:00 PM] Mission BEGIN\n";
        start = end;
    }
    EventLog few;
    few.LoadBytes(evenings);
    EventLog many;
    many.LoadBytes(padded);
    ASSERT_EQ(many.missions().size(), few.missions().size());
    const AtLeastWorkersForTests workers(4);
    const auto pilots = PilotStatistics(many, 0, many.missions().size());
    EXPECT_EQ(pilots, PilotStatistics(few, 0, few.missions().size()));
    EXPECT_EQ(Find(pilots, "Ace0").losses, 40);
}

// A user's unique name, given in one mission, names his aircraft in the next
// even where he took no seat there, in a share of its own too.
TEST(PilotStats, KeepsAUniqueNameAcrossSharesOfMissions) {
    std::string log =
        "[Sep 15, 2013 8:00:00 PM] Mission: a.mis is Playing\n"
        "[8:00:01 PM] Ace has connected\n"
        "[8:00:02 PM] Ace0 has connected\n"
        "[8:00:03 PM] Ace:Fw-190A-4(0) seat occupied by Ace0 at 1.0 2.0\n";
    std::string padding;
    for (int i = 0; i < 200000; ++i) padding += "[8:00:00 PM] Mission BEGIN\n";
    log += padding;
    log +=
        "[Sep 15, 2013 9:00:00 PM] Mission: b.mis is Playing\n"
        "[9:01:00 PM] Ace:Fw-190A-4 shot down by Bob:Yak-3 at 1.0 2.0\n";
    log += padding;
    EventLog events;
    events.LoadBytes(log);
    const AtLeastWorkersForTests workers(2);
    const auto pilots = PilotStatistics(events, 0, events.missions().size());
    EXPECT_EQ(Find(pilots, "Ace0").losses, 1);
    EXPECT_EQ(Find(pilots, "Bob").shotDown, (std::map<std::string, int>{{"Ace0", 1}}));
}

// A stop asked for before the reading reads nothing; one never asked for, all.
TEST(PilotStats, StopsWhenAskedTo) {
    EventLog log;
    log.LoadBytes(kDogfight);
    const std::vector<std::size_t> missions{0, 1};
    std::stop_source stop;
    EXPECT_EQ(PilotStatistics(log, missions, stop.get_token()).size(), 3u);
    stop.request_stop();
    EXPECT_TRUE(PilotStatistics(log, missions, stop.get_token()).empty());
}

TEST(PilotStats, CountsEachPilotsEveningOverTheFile) {
    EventLog log;
    log.LoadBytes(kDogfight);
    const auto pilots = PilotStatistics(log, 0, log.missions().size());
    ASSERT_EQ(pilots.size(), 3u);
    EXPECT_EQ(pilots[0].name, "Ace");

    const PilotStats& ace = Find(pilots, "Ace");
    EXPECT_EQ(ace.sorties, 1);
    EXPECT_EQ(ace.takeOffs, 1);
    EXPECT_EQ(ace.victories, 1);
    EXPECT_EQ(ace.sharedVictories, 1);
    EXPECT_EQ(ace.groundKills, 1);
    EXPECT_EQ(ace.losses, 1);
    EXPECT_EQ(ace.wounded, 1);
    EXPECT_EQ(ace.lostTo, (std::map<std::string, int>{{"55_Chief2", 1}}));

    const PilotStats& ace0 = Find(pilots, "Ace0");
    EXPECT_EQ(ace0.sorties, 1);
    EXPECT_EQ(ace0.victories, 2);
    EXPECT_EQ(ace0.sharedVictories, 1);
    EXPECT_EQ(ace0.landings, 1);
    EXPECT_EQ(ace0.crashes, 1);
    EXPECT_EQ(ace0.shotDown, (std::map<std::string, int>{{"Bob", 1}}));
    // In the second mission no seat line ties "Ace:" to Ace0 anew: the tie of the
    // file holds.
    EXPECT_EQ(ace0.losses, 1);
    EXPECT_EQ(ace0.shotDownBy, (std::map<std::string, int>{{"Bob", 1}}));

    const PilotStats& bob = Find(pilots, "Bob");
    EXPECT_EQ(bob.sorties, 2);
    EXPECT_EQ(bob.losses, 1);
    EXPECT_EQ(bob.bailOuts, 1);
    EXPECT_EQ(bob.captured, 1);
    EXPECT_EQ(bob.deaths, 0);  // the gunner seat's death is not his
    EXPECT_EQ(bob.shotDownBy, (std::map<std::string, int>{{"Ace0", 1}}));
    EXPECT_EQ(bob.victories, 1);
    EXPECT_EQ(Find(pilots, "Ace").deaths, 1);  // he sat in the gunner seat that was killed
}

TEST(PilotStats, CountsOneMission) {
    EventLog log;
    log.LoadBytes(kDogfight);
    const auto pilots = PilotStatistics(log, 1, 2);
    ASSERT_EQ(pilots.size(), 2u);
    EXPECT_EQ(Find(pilots, "Bob").victories, 1);
    // Without the first mission's seat line "Ace:" is the callsign's own.
    EXPECT_EQ(Find(pilots, "Ace").losses, 1);
}

// Coop: mission actors, tied to their users by the seat lines only.
TEST(PilotStats, TiesCoopAircraftToTheirSeats) {
    EventLog log;
    log.LoadBytes(
        "[Sep 15, 2013 8:00:00 PM] Mission: coop.mis is Playing\n"
        "12:00:00 Hans is trying to occupy seat r01000(0)\n"
        "12:00:00 r01000(0) seat occupied by Hans at 1.0 2.0\n"
        "12:00:00 r01000 loaded weapons 'default' fuel 100%\n"
        "12:00:01 r01001 loaded weapons 'default' fuel 100%\n"
        "12:10:00 g01000 shot down by r01000 at 1.0 2.0\n"
        "12:11:00 r01000 shot down by r01000 at 1.0 2.0\n"
        "12:11:00 r01000(0) was killed at 1.0 2.0\n");
    const auto pilots = PilotStatistics(log, 0, 1);
    ASSERT_EQ(pilots.size(), 1u);
    const PilotStats& hans = pilots[0];
    EXPECT_EQ(hans.sorties, 1);
    EXPECT_EQ(hans.victories, 1);  // not his own loss
    EXPECT_EQ(hans.losses, 1);
    EXPECT_EQ(hans.deaths, 1);
    EXPECT_TRUE(hans.shotDown.empty());
}

}  // namespace
}  // namespace aerotally
