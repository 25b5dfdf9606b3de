// The event log's lines, one of each kind, from real logs, with the names that
// make reading them hard.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "events/event_line.h"

namespace aerotally {
namespace {

// What one actor or attacker must be read as, in the order name, pilot, aircraft, seat. An empty
// pilot, aircraft or seat demands that the reader reports none, so nullopt and {} in the table say
// the same; seat 0 is a real seat and differs from no seat.
struct Expected {
    std::optional<std::string_view> name;
    // Compared as an optional, so an empty callsign is not a missing one: ":TB-7_M40F" must give
    // the pilot "", while "SB_2M-103" must give no pilot.
    std::optional<std::string_view> pilot;
    std::optional<std::string_view> aircraft;
    std::optional<int> seat;
};

void ExpectActor(const EventActor& actor, const Expected& expected, const std::string& where) {
    EXPECT_EQ(actor.name, expected.name.value_or("")) << where;
    EXPECT_EQ(actor.pilot, expected.pilot) << where;
    EXPECT_EQ(actor.aircraft, expected.aircraft) << where;
    EXPECT_EQ(actor.seat, expected.seat) << where;
}

struct LineCase {
    std::string_view line;
    EventKind kind;
    // Left empty for lines about a mission or a target; the loop then makes no check on the actor.
    std::optional<Expected> actor;
    // Attackers in the order the line names them. Their number is checked too: an empty list
    // demands none, whereas a single entry with no fields demands one attacker whose name is
    // empty.
    std::vector<Expected> by;
    std::optional<MapPosition> position;
};

// How a name splits: "ShtrafAP_CRUEL:Pe-8(0)" stays whole as the name, with "(0)" taken as seat 0,
// the text after the last colon as the aircraft and the text before it as the pilot. Without a
// colon the outcome depends on the name and the line: "SB_2M-103" and "r01000" are aircraft,
// "0_Static", "0_Chief3", "landscape" and "NONAME" are neither, and in connection, refly, army and
// track lines the whole name is the pilot.
const LineCase kLines[] = {
    {"[8:47:27 PM] ShtrafAP_CRUEL:Pe-8(0) seat occupied by ShtrafAP_CRUEL at 238667.5 104125.0",
     EventKind::kSeatOccupied,
     Expected{"ShtrafAP_CRUEL:Pe-8(0)", "ShtrafAP_CRUEL", "Pe-8", 0},
     {},
     MapPosition{238667.5, 104125.0, std::nullopt}},
    {"[8:47:27 PM] User0 is trying to occupy seat USN_VF_51A020(0)",
     EventKind::kTryOccupy,
     Expected{"USN_VF_51A020(0)", std::nullopt, "USN_VF_51A020", 0},
     {},
     std::nullopt},
    {"[9:52:52 PM] LLv26_Ozy:Bf-109G-6_Late crashed at 76644.82 129315.16",
     EventKind::kCrashed,
     Expected{"LLv26_Ozy:Bf-109G-6_Late", "LLv26_Ozy", "Bf-109G-6_Late", std::nullopt},
     {},
     MapPosition{76644.82, 129315.16, std::nullopt}},
    {"[8:28:27 PM] 212_Static crashed at 41290.15 34698.45",
     EventKind::kCrashed,
     Expected{"212_Static", std::nullopt, std::nullopt, std::nullopt},
     {},
     MapPosition{41290.15, 34698.45, {}}},
    {"[9:49:53 PM] ShtrafAP_CRUEL:Pe-8 shot down by LLv26_Karjala:Bf-109G-6_Late at 86387.77 123262.4",
     EventKind::kShotDown,
     Expected{"ShtrafAP_CRUEL:Pe-8", "ShtrafAP_CRUEL", "Pe-8", std::nullopt},
     {{"LLv26_Karjala:Bf-109G-6_Late", "LLv26_Karjala", "Bf-109G-6_Late", std::nullopt}},
     MapPosition{86387.77, 123262.4, {}}},
    // The "and" form: the victim an AI aircraft named by its type.
    {"[8:37:28 PM] SB_2M-103 shot down by =Bb=4xSH:Bf-109G-2 and =Bb=Bitter:Bf-109G-2 at 3458.8984 34003.77",
     EventKind::kShotDown,
     Expected{"SB_2M-103", std::nullopt, "SB_2M-103", std::nullopt},
     {{"=Bb=4xSH:Bf-109G-2", "=Bb=4xSH", "Bf-109G-2", std::nullopt},
      {"=Bb=Bitter:Bf-109G-2", "=Bb=Bitter", "Bf-109G-2", std::nullopt}},
     MapPosition{3458.8984, 34003.77, {}}},
    {"[7:08:24 PM] blackjack_89:Ju-87B-2 shot down by landscape at 1.0 2.0",
     EventKind::kShotDown,
     Expected{"blackjack_89:Ju-87B-2", "blackjack_89", "Ju-87B-2", std::nullopt},
     {{"landscape", std::nullopt, std::nullopt, std::nullopt}},
     MapPosition{1.0, 2.0, {}}},
    // No attacker: two blanks before "at".
    {"[7:08:24 PM] A B:Yak-3 shot down by  at 0.0 -5.5",
     EventKind::kShotDown,
     Expected{"A B:Yak-3", "A B", "Yak-3", std::nullopt},
     {{std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
     MapPosition{0.0, -5.5, {}}},
    {"[5:15:22 PM] 0_Static destroyed by =Bb=4xSH:Bf-110G-2 at 9121.52 49015.93",
     EventKind::kDestroyed,
     Expected{"0_Static", std::nullopt, std::nullopt, std::nullopt},
     {{"=Bb=4xSH:Bf-110G-2", "=Bb=4xSH", "Bf-110G-2", std::nullopt}},
     MapPosition{9121.52, 49015.93, {}}},
    {"[5:25:03 PM] 0_Chief3 destroyed by 0_Chief2 at 1.5 2.5",
     EventKind::kDestroyed,
     Expected{"0_Chief3", std::nullopt, std::nullopt, std::nullopt},
     {{"0_Chief2", std::nullopt, std::nullopt, std::nullopt}},
     MapPosition{1.5, 2.5, {}}},
    {"[9:41:39 PM] 3do/Buildings/Industrial/FactoryHouse1_W/live.sim destroyed by Stepik:Pe-8 at 3.0 4.0",
     EventKind::kDestroyed,
     Expected{"3do/Buildings/Industrial/FactoryHouse1_W/live.sim", {}, {}, {}},
     {{"Stepik:Pe-8", "Stepik", "Pe-8", std::nullopt}},
     MapPosition{3.0, 4.0, {}}},
    // A bridge keeps its leading blank.
    {"[5:17:41 PM]  Bridge0 destroyed by B/WzR_Brodiaga:IL-2M at 5.0 6.0",
     EventKind::kDestroyed,
     Expected{" Bridge0", {}, {}, {}},
     {{"B/WzR_Brodiaga:IL-2M", "B/WzR_Brodiaga", "IL-2M", std::nullopt}},
     MapPosition{5.0, 6.0, {}}},
    {"[9:31:20 PM] Kuznechik:Pe-8(0) bailed out at 149880.23 105703.76",
     EventKind::kBailedOut,
     Expected{"Kuznechik:Pe-8(0)", "Kuznechik", "Pe-8", 0},
     {},
     MapPosition{149880.23, 105703.76, {}}},
    {"[8:36:18 PM] SB_2M-103(0) was killed by =Bb=Bitter:Bf-109G-2 at 5313.5684 31680.951",
     EventKind::kKilled,
     Expected{"SB_2M-103(0)", std::nullopt, "SB_2M-103", 0},
     {{"=Bb=Bitter:Bf-109G-2", "=Bb=Bitter", "Bf-109G-2", std::nullopt}},
     MapPosition{5313.5684, 31680.951, {}}},
    {"[7:03:09 PM] AIST:P-40M(0) was killed at 74864.266 67607.71",
     EventKind::kKilled,
     Expected{"AIST:P-40M(0)", "AIST", "P-40M", 0},
     {},
     MapPosition{74864.266, 67607.71, {}}},
    {"[7:03:29 PM] blackjack_89:Bf-109E-7 landed at 116056.414 60855.594",
     EventKind::kLanded,
     Expected{"blackjack_89:Bf-109E-7", "blackjack_89", "Bf-109E-7", {}},
     {},
     MapPosition{116056.414, 60855.594, {}}},
    {"[9:33:20 PM] Kuznechik:Pe-8(0) was captured at 148534.2 105877.93",
     EventKind::kCaptured,
     Expected{"Kuznechik:Pe-8(0)", "Kuznechik", "Pe-8", 0},
     {},
     MapPosition{148534.2, 105877.93, {}}},
    {"[8:36:18 PM] SB_2M-103(1) was wounded at 5313.5684 31680.951",
     EventKind::kWounded,
     Expected{"SB_2M-103(1)", std::nullopt, "SB_2M-103", 1},
     {},
     MapPosition{5313.5684, 31680.951, {}}},
    {"[9:50:24 PM] Coper:Pe-8(7) was heavily wounded at 84521.69 123442.84",
     EventKind::kHeavilyWounded,
     Expected{"Coper:Pe-8(7)", "Coper", "Pe-8", 7},
     {},
     MapPosition{84521.69, 123442.84, {}}},
    {"[9:50:24 PM] r01000(0) was killed in his chute by g01001 at 1.0 2.0",
     EventKind::kKilledInChute,
     Expected{"r01000(0)", {}, "r01000", 0},
     {{"g01001", std::nullopt, "g01001", std::nullopt}},
     MapPosition{1.0, 2.0, {}}},
    {"[9:50:24 PM] r01000(1) has chute destroyed by  at 1.0 2.0",
     EventKind::kChuteDestroyed,
     Expected{"r01000(1)", {}, "r01000", 1},
     {{std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
     MapPosition{1.0, 2.0, {}}},
    {"[9:06:10 PM] Sirozha:Pe-8 turned wingtip smokes on at 208850.0 102939.84",
     EventKind::kSmokes,
     Expected{"Sirozha:Pe-8", "Sirozha", "Pe-8", {}},
     {},
     MapPosition{208850.0, 102939.84, {}}},
    {"[8:47:45 PM] ShtrafAP_CRUEL:Pe-8 turned landing lights on at 238667.52 104125.04",
     EventKind::kLights,
     Expected{"ShtrafAP_CRUEL:Pe-8", "ShtrafAP_CRUEL", "Pe-8", {}},
     {},
     MapPosition{238667.52, 104125.04, {}}},
    {"[8:47:27 PM] ShtrafAP_CRUEL:Pe-8 loaded weapons '40fab100' fuel 40%",
     EventKind::kLoadedWeapons,
     Expected{"ShtrafAP_CRUEL:Pe-8", "ShtrafAP_CRUEL", "Pe-8", {}},
     {},
     std::nullopt},
    {"[9:33:20 PM] Kuznechik:Pe-8(0) successfully bailed out at 148534.2 105877.93",
     EventKind::kParachuteLanded,
     Expected{"Kuznechik:Pe-8(0)", "Kuznechik", "Pe-8", 0},
     {},
     MapPosition{148534.2, 105877.93, {}}},
    {"[8:40:45 PM] =Bb=Bitter:Bf-109G-2 damaged on the ground at 12188.693 27094.088",
     EventKind::kDamagedOnGround,
     Expected{"=Bb=Bitter:Bf-109G-2", "=Bb=Bitter", "Bf-109G-2", {}},
     {},
     MapPosition{12188.693, 27094.088, {}}},
    {"[9:31:04 PM] Kuznechik:Pe-8 damaged by VerTun:Pe-8 at 150527.56 105689.94",
     EventKind::kDamaged,
     Expected{"Kuznechik:Pe-8", "Kuznechik", "Pe-8", {}},
     {{"VerTun:Pe-8", "VerTun", "Pe-8", std::nullopt}},
     MapPosition{150527.56, 105689.94, {}}},
    {"[8:46:37 PM] B/WzR_vovachka has disconnected",
     EventKind::kDisconnected,
     Expected{"B/WzR_vovachka", "B/WzR_vovachka", {}, {}},
     {},
     std::nullopt},
    // Later servers add blanks after the phrase.
    {"[8:46:37 PM] II/KG26.Warsong has disconnected  ",
     EventKind::kDisconnected,
     Expected{"II/KG26.Warsong", "II/KG26.Warsong", {}, {}},
     {},
     std::nullopt},
    {"[8:33:16 PM] LLv26_Junnu has connected",
     EventKind::kConnected,
     Expected{"LLv26_Junnu", "LLv26_Junnu", {}, {}},
     {},
     std::nullopt},
    {"[8:31:15 PM] =Bb=4xSH:Bf-109G-2 in flight at 17266.764 17886.92",
     EventKind::kInFlight,
     Expected{"=Bb=4xSH:Bf-109G-2", "=Bb=4xSH", "Bf-109G-2", {}},
     {},
     MapPosition{17266.764, 17886.92, {}}},
    {"[8:40:27 PM] =Bb=4xSH entered refly menu",
     EventKind::kRefly,
     Expected{"=Bb=4xSH", "=Bb=4xSH", {}, {}},
     {},
     std::nullopt},
    // Three coordinates; an empty callsign.
    {"[1:02:03 PM] :TB-7_M40F removed at 145663.6 62799.64 83.96088",
     EventKind::kRemoved,
     Expected{":TB-7_M40F", "", "TB-7_M40F", {}},
     {},
     MapPosition{145663.6, 62799.64, 83.96088}},
    {"[8:36:48 PM] LLv26_Junnu selected army Blue at 53377.0 141303.0 0.0",
     EventKind::kSelectedArmy,
     Expected{"LLv26_Junnu", "LLv26_Junnu", {}, {}},
     {},
     MapPosition{53377.0, 141303.0, 0.0}},
    {"[1:02:03 PM] TheUser started NTRK record",
     EventKind::kTrackRecord,
     Expected{"TheUser", "TheUser", {}, {}},
     {},
     std::nullopt},
    // Brackets and a colon inside a callsign: the aircraft is after the last ':'.
    {"[1:02:03 PM] [JG52]Hans:Mk 2:Fw-190A-8 shot down by NONAME at 1.0 2.0",
     EventKind::kShotDown,
     Expected{"[JG52]Hans:Mk 2:Fw-190A-8", "[JG52]Hans:Mk 2", "Fw-190A-8", {}},
     {{"NONAME", std::nullopt, std::nullopt, std::nullopt}},
     MapPosition{1.0, 2.0, {}}},
    // Game time, a coop actor and a ground column as attacker.
    {"15:18:36 r01000 shot down by 55_Chief2 at 1.0 2.0",
     EventKind::kShotDown,
     Expected{"r01000", {}, "r01000", {}},
     {{"55_Chief2", std::nullopt, std::nullopt, std::nullopt}},
     MapPosition{1.0, 2.0, {}}},
    {"[Sep 15, 2013 8:33:08 PM] Mission: Helsinky.mis is Playing", EventKind::kMissionPlaying, {}, {}, std::nullopt},
    {"[8:33:08 PM] Mission BEGIN", EventKind::kMissionBegin, {}, {}, std::nullopt},
    {"[8:02:33 PM] Mission END", EventKind::kMissionEnd, {}, {}, std::nullopt},
    {"[Dec 29, 2012 5:19:49 PM] Mission: RED WON", EventKind::kResult, {}, {}, std::nullopt},
    {"[5:15:22 PM] Target 3 Complete", EventKind::kTarget, {}, {}, std::nullopt},
};

// Runs each row through ReadEventLine and compares kind, actor, attackers and position. Details
// that belong to certain kinds, such as number or sender, are left to the next test.
TEST(EventLine, ReadsEveryKindWithItsActorsAndPosition) {
    for (const LineCase& c : kLines) {
        const std::string where(c.line);
        const EventLine event = ReadEventLine(c.line);
        EXPECT_EQ(EventKindName(event.kind), EventKindName(c.kind)) << where;
        if (c.actor) {
            // An ASSERT because the next line dereferences the actor. It ends the whole test, so
            // rows after the failing one are not tried.
            ASSERT_TRUE(event.actor) << where;
            ExpectActor(*event.actor, *c.actor, where + " (actor)");
        }
        // Must come before the loop, which indexes event.by up to the expected count; that is only
        // meaningful once both counts agree.
        ASSERT_EQ(event.byCount, c.by.size()) << where;
        for (std::size_t i = 0; i < c.by.size(); ++i) ExpectActor(event.by[i], c.by[i], where + " (by)");
        // Checks both directions, so a position made up for a line such as "has connected" fails
        // as well as a missing one, and the reads below have a value to work on.
        ASSERT_EQ(event.position.has_value(), c.position.has_value()) << where;
        if (c.position) {
            // Exact comparison without tolerance: the number read from the text must equal the
            // literal in the row, so rounding in the reader would show here.
            EXPECT_EQ(event.position->x, c.position->x) << where;
            EXPECT_EQ(event.position->y, c.position->y) << where;
            // An optional again: "0.0" as third coordinate must give altitude 0.0, while a line
            // with two coordinates must give none.
            EXPECT_EQ(event.position->altitude, c.position->altitude) << where;
        }
    }
}

TEST(EventLine, KeepsTheDetailsOfTheirKind) {
    const EventLine playing =
        ReadEventLine("[Nov 3, 2020 3:04:02 PM] Mission: Net/dogfight/   1/01_1Net16armySummer1200.mis is Playing");
    // The path keeps its run of three blanks, so it has to be taken by what stands around it,
    // "Mission: " and " is Playing", and not by splitting at blanks.
    EXPECT_EQ(playing.detail, "Net/dogfight/   1/01_1Net16armySummer1200.mis");
    EXPECT_EQ(playing.stamp.form, StampForm::kDated);
    EXPECT_EQ(playing.stamp.date, (Date{2020, 11, 3}));
    // Seconds since midnight on the 24-hour clock: 3:04:02 PM is 15 hours, 4 minutes and 2
    // seconds, 54242 in all.
    EXPECT_EQ(playing.stamp.seconds, 15 * 3600 + 4 * 60 + 2);

    const EventLine loaded = ReadEventLine("[8:47:27 PM] A B:Pe-8 loaded weapons 'default' fuel 100%");
    EXPECT_EQ(loaded.detail, "default");
    EXPECT_EQ(loaded.number, 100);

    const EventLine occupied = ReadEventLine("[8:47:27 PM] Pilot:Pe-8(3) seat occupied by Pilot1 at 0.0 0.0");
    // The occupant goes to user and not to the attackers; the name before the phrase, with its
    // seat, remains the actor.
    EXPECT_EQ(occupied.user, "Pilot1");

    const EventLine result = ReadEventLine("[Dec 29, 2012 5:19:49 PM] Mission: BLUE WON [next.mis,1,60]");
    EXPECT_EQ(result.kind, EventKind::kResult);
    // Everything after "Mission: " is the result, the bracketed tail included, and the tail must
    // not keep the kind from being recognised.
    EXPECT_EQ(result.detail, "BLUE WON [next.mis,1,60]");

    const EventLine target = ReadEventLine("[5:15:22 PM] Target 12 Failed");
    EXPECT_EQ(target.number, 12);
    EXPECT_FALSE(target.on);

    EXPECT_FALSE(ReadEventLine("[9:06:10 PM] S:Pe-8 turned wingtip smokes off at 1.0 2.0").on);
    // Two coordinates are enough here, though the row in the table has three. Had the line been
    // refused, detail would be the whole text after the stamp and not "Red".
    EXPECT_EQ(ReadEventLine("[8:36:48 PM] X selected army Red at 1.0 2.0").detail, "Red");

    // The sender stands between the single bytes AB and BB ahead of the event. It has to be taken
    // off for the rest to read as an ordinary flight line.
    const EventLine sent = ReadEventLine(
        "[8:31:15 PM] \xAB"
        "Server\xBB X:Yak-3 in flight at 1.0 2.0");
    EXPECT_EQ(sent.kind, EventKind::kInFlight);
    EXPECT_EQ(sent.sender, "Server");
}

// ReadEventStamp is tested alone here: it decides the form, turns the time into seconds since
// midnight and hands back the text after the stamp, or the entire line when it recognises none.
TEST(EventLine, ReadsTheStampForms) {
    struct StampCase {
        std::string_view line;
        StampForm form;
        int seconds;
        std::string_view body;
    };
    // The twelve o'clock hour is the edge: 12:00:01 AM is second 1 and 12:59:59 PM is second
    // 46799. Brackets alone do not make a stamp, as "[JG52]" shows, and an hour of 13 together
    // with PM refuses the whole stamp instead of being corrected.
    const StampCase cases[] = {
        {"[12:00:01 AM] X has connected", StampForm::kClock, 1, "X has connected"},
        {"[12:59:59 PM] X has connected", StampForm::kClock, 12 * 3600 + 59 * 60 + 59, "X has connected"},
        {"[20:33:05] X has connected", StampForm::kClock, 20 * 3600 + 33 * 60 + 5, "X has connected"},
        {"[15.09.2013 20:33:05] Mission: a.mis is Playing", StampForm::kDated, 20 * 3600 + 33 * 60 + 5,
         "Mission: a.mis is Playing"},
        {"00:00:07 X has connected", StampForm::kGameTime, 7, "X has connected"},
        {"Name: \tPilot", StampForm::kNone, 0, "Name: \tPilot"},
        {"[JG52] no stamp", StampForm::kNone, 0, "[JG52] no stamp"},
        {"[13:00:00 PM] X", StampForm::kNone, 0, "[13:00:00 PM] X"},
        {"", StampForm::kNone, 0, ""},
    };
    for (const StampCase& c : cases) {
        const EventStamp stamp = ReadEventStamp(c.line);
        EXPECT_EQ(stamp.form, c.form) << c.line;
        EXPECT_EQ(stamp.seconds, c.seconds) << c.line;
        EXPECT_EQ(stamp.body, c.body) << c.line;
    }
}

// Lines of no known shape, cut lines and the free texts of mods and the console.
TEST(EventLine, KeepsUnknownLinesAsText) {
    // Several of these come close to a known kind: a phrase cut in the middle, extra words after
    // the coordinates, a fuel figure that is no number, a stamp without its closing bracket. A
    // reader content with a matching beginning would fail on them.
    const std::string_view lines[] = {
        "-------------------------------------------------------",
        "Name: \tPilot",
        "[8:47:27 PM] Pilot:Pe-8 shot do",
        "[8:47:27 PM] Pilot:Pe-8 landed at 1.0 2.0 and more",
        "[8:47:27 PM] loadBullets 3",
        "[Sep 15, 2013 8:33:08 PM] Pilot has died for 3 times. Refly penalty is 30s.",
        "[8:47:27 PM] X loaded weapons 'a' fuel x%",
        "[8:47:27",
        "\xFF\xFE\x01 at 1 2",
    };
    for (std::string_view line : lines) {
        const EventLine event = ReadEventLine(line);
        EXPECT_EQ(event.kind, EventKind::kText) << line;
        EXPECT_EQ(event.detail, ReadEventStamp(line).body) << line;
        // No half-read actor may remain, even where a name and phrase such as "Pilot:Pe-8 landed"
        // stood at the front.
        EXPECT_FALSE(event.actor) << line;
    }
}

// "and" splits only where both halves end like a name.
TEST(EventLine, SplitsTwoAttackersOnlyBetweenNames) {
    // Reads as two attackers, "Rock" and "Roll:Bf-109G-2", since nothing in the line tells this
    // from one callsign containing "and".
    const EventLine one = ReadEventLine("[1:00:00 PM] X:Yak-3 shot down by Rock and Roll:Bf-109G-2 at 1.0 2.0");
    ASSERT_EQ(one.byCount, 2u);
    EXPECT_EQ(one.by[1].name, "Roll:Bf-109G-2");
    // A blank inside the second callsign does not prevent the split; what counts is that this half
    // ends in "Bf-109G-2".
    const EventLine spaced = ReadEventLine("[1:00:00 PM] X:Yak-3 shot down by Rock and Roll Band:Bf-109G-2 at 1.0 2.0");
    ASSERT_EQ(spaced.byCount, 2u);
    EXPECT_EQ(spaced.by[0].name, "Rock");
    // Here the second half ends in "Bf 109", whose blank keeps it from ending like a name, so the
    // whole text remains one attacker and "and" stays part of the callsign.
    const EventLine single = ReadEventLine("[1:00:00 PM] X:Yak-3 shot down by Tom and Jerry Team:Bf 109 at 1.0 2.0");
    ASSERT_EQ(single.byCount, 1u);
    EXPECT_EQ(single.by[0].pilot, "Tom and Jerry Team");
}

}  // namespace
}  // namespace aerotally
