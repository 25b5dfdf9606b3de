// The event log's missions tied to the console log's sessions, and what the tied
// missions show: their kill feed and who shot down whom.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "evening_logs.h"
#include "events/event_log.h"
#include "events/pilot_stats.h"
#include "platform/concurrency.h"
#include "stats/fights_view.h"
#include "stats/kill_feed.h"
#include "stats/mission_tie.h"
#include "test_support.h"

namespace aerotally {
namespace {

using testing::TempDir;

// Both logs of one evening, loaded and ready to be tied. The console log goes through a file, the
// event log is read straight from its bytes. Members are destroyed in reverse order, so dir,
// declared first, outlasts the two logs.
struct Evening {
    TempDir dir;
    ConsoleLog console;
    EventLog events;
    explicit Evening(const std::string& consoleText, const std::string& eventText) {
        testing::WriteBytes(dir / "console.log", consoleText);
        console.LoadLogFile(dir / "console.log", Sprache(), Interaction{});
        events.LoadBytes(eventText);
    }
};

TEST(MissionTie, AssignsEachMissionToTheSessionThatHoldsIt) {
    const Evening evening(testing::EveningConsoleLog(), testing::EveningEventLog());
    ASSERT_EQ(evening.console.sessions().size(), 2u);
    ASSERT_EQ(evening.events.missions().size(), 3u);
    const MissionTie tie = TieMissions(evening.console, evening.events);
    // The tie names missions by their index: one list for each session, then the missions that
    // belong to none. Here session 0 holds mission 0, session 1 mission 1, and mission 2 is left
    // over.
    EXPECT_EQ(tie, (MissionTie{TieState::kTied, {{0}, {1}}, {2}}));
}

// A few seconds between the two files are one clock; minutes are two.
TEST(MissionTie, TiesNothingWhenTheClocksDisagree) {
    struct Case {
        int offset;
        TieState state;
    };
    // Offsets in seconds by which the event log is shifted: 1 and -2 still tie, 433 (7:13 minutes)
    // and a whole hour back do not. The test leaves open where between 2 and 433 the limit lies.
    for (const Case& c : {Case{1, TieState::kTied}, Case{-2, TieState::kTied}, Case{433, TieState::kClocksDisagree},
                          Case{-3600, TieState::kClocksDisagree}}) {
        const Evening evening(testing::EveningConsoleLog(), testing::EveningEventLog(c.offset));
        const MissionTie tie = TieMissions(evening.console, evening.events);
        EXPECT_EQ(tie.state, c.state) << c.offset;
        if (c.state == TieState::kTied) continue;
        // Each session keeps its list, though empty, so callers can index by session in every
        // state. All missions move to the untied ones.
        EXPECT_EQ(tie.sessionMissions, (std::vector<std::vector<std::size_t>>{{}, {}})) << c.offset;
        EXPECT_EQ(tie.untied, (std::vector<std::size_t>{0, 1, 2})) << c.offset;
    }
}

TEST(MissionTie, TiesNoGameTime) {
    // After the header the lines carry the game's own time, without brackets, which cannot be
    // compared with the console's clock. The mission stays untied even though its header has a
    // real date.
    const Evening evening(testing::EveningConsoleLog(),
                          "[Jun 9, 2010 8:05:00 PM] Mission: coop.mis is Playing\r\n"
                          "12:00:00 Mission BEGIN\r\n"
                          "12:10:00 r01001 shot down by r01000 at 1.0 2.0\r\n");
    EXPECT_EQ(TieMissions(evening.console, evening.events), (MissionTie{TieState::kGameTime, {{}, {}}, {0}}));
}

// Without the console naming any mission, the spans alone decide: several
// missions to a session, the lines before the first header to none.
TEST(MissionTie, HoldsSeveralMissionsInASessionBySpanAlone) {
    // A single session from 8:00:00 to 9:00:00 PM, against which the missions below are placed at
    // and just outside both ends.
    std::vector<std::string> console{testing::BeginLine("Jun 9, 2010 8:00:00 PM")};
    testing::Append(console, testing::StatBlockLines("8:59:00 PM", "A"));
    console.push_back("[8:59:00 PM] " + std::string(testing::kSep));
    console.push_back(testing::EndLine("Jun 9, 2010 9:00:00 PM"));
    const Evening evening(testing::JoinLines(console),
                          "[7:00:00 PM] A has connected\r\n"
                          "[Jun 9, 2010 7:59:59 PM] Mission: early.mis is Playing\r\n"
                          "[Jun 9, 2010 8:00:00 PM] Mission: first.mis is Playing\r\n"
                          "[Jun 9, 2010 8:30:00 PM] Mission: second.mis is Playing\r\n"
                          "[Jun 9, 2010 9:00:00 PM] Mission: last.mis is Playing\r\n"
                          "[Jun 9, 2010 9:00:01 PM] Mission: late.mis is Playing\r\n"
                          "[Jun 10, 2010 8:30:00 PM] Mission: next day.mis is Playing\r\n");
    // The line before the first header makes up mission 0, so the named ones start at 1. Both ends
    // of the session count as inside: missions 2 and 4 start at exactly 8:00:00 and 9:00:00 and
    // are tied, 1 and 5 miss by one second. Mission 6 has a fitting time but the wrong day.
    EXPECT_EQ(TieMissions(evening.console, evening.events), (MissionTie{TieState::kTied, {{2, 3, 4}}, {0, 1, 5, 6}}));
}

TEST(KillFeed, ListsKillsWithAttackersAndTheCrewsFate) {
    const Evening evening(testing::EveningConsoleLog(), testing::EveningEventLog());
    const std::vector<std::size_t> first{0};
    // The feed is made for the missions given by index, here only the first one.
    const std::vector<Kill> feed = KillFeed(evening.events, first);
    ASSERT_EQ(feed.size(), 2u);
    EXPECT_EQ(feed[0].time, "20:20:30");
    EXPECT_TRUE(feed[0].aircraft);
    EXPECT_EQ(feed[0].victim, "LLv26 Karjala:Pe-8");
    EXPECT_EQ(feed[0].by, (std::vector<std::string>{"=Bb=4xSH:Bf-109G-2"}));
    EXPECT_FALSE(feed[0].shared());
    // Bailed out before the kill, captured after it.
    EXPECT_EQ(feed[0].crew, (std::vector<CrewMember>{{0, CrewFate::kCaptured}}));
    // A ground object is listed as a kill as well, but not as an aircraft, and it has no crew.
    EXPECT_FALSE(feed[1].aircraft);
    EXPECT_EQ(feed[1].victim, "0_Static");
    EXPECT_TRUE(feed[1].crew.empty());

    const std::vector<std::size_t> second{1};
    const std::vector<Kill> night = KillFeed(evening.events, second);
    ASSERT_EQ(night.size(), 3u);
    EXPECT_EQ(night[0].crew, (std::vector<CrewMember>{{0, CrewFate::kKilled}}));  // killed after the kill
    EXPECT_EQ(night[1].time, "00:10:00");
    // Shared means more than one attacker; by lists them all.
    EXPECT_TRUE(night[1].shared());
    EXPECT_EQ(night[1].by, (std::vector<std::string>{"LLv26 Karjala:Pe-8", "II/KG26.Warsong:Ju-88A-4"}));
    EXPECT_TRUE(night[2].crew.empty());  // another of the same type: nothing of the first's crew
}

// A mission of many kills, each pilot's death told a few lines after his kill,
// read a kill at a time: the pieces make the whole feed, and a fate read after
// its kill was shown is told.
TEST(KillFeed, ReadInPiecesGivesTheWholeFeedAndTellsFatesLearntLater) {
    std::string log = "[Jun 9, 2010 8:05:00 PM] Mission: many.mis is Playing\r\n[8:05:00 PM] Mission BEGIN\r\n";
    for (int i = 0; i < 1500; ++i) {
        // Every victim has a name of its own, so a death can belong to one kill only. The line
        // about another pilot in between puts some distance between a kill and its death.
        const std::string victim = "p" + std::to_string(i) + ":Yak-3";
        log += "[8:10:00 PM] " + victim + " shot down by hunter:Bf-109G-2 at 1.0 2.0\r\n";
        log += "[8:10:01 PM] q" + std::to_string(i % 7) + ":Yak-3(0) seat occupied by x at 1.0 2.0\r\n";
        log += "[8:10:02 PM] " + victim + "(0) was killed at 1.0 2.0\r\n";
    }
    EventLog events;
    events.LoadBytes(log);
    const std::vector<std::size_t> missions{0};
    const std::vector<Kill> whole = KillFeed(events, missions);
    ASSERT_EQ(whole.size(), 1500u);

    // The walk keeps its place between calls: WalkTo reads on until the feed has the wanted number
    // of rows or the missions end, and done tells the latter.
    KillFeedWalk walk(events, missions);
    bool toldLate = false;
    while (!walk.done()) {
        const std::size_t before = walk.feed().size();
        walk.WalkTo(before + 1);
        const auto changed = walk.TakeFirstChanged();
        // A changed row below the old size was handed out earlier and has only now learnt its
        // crew's fate. A view that shows the feed in pieces has to redraw from that row on.
        toldLate = toldLate || (changed && *changed < before);
        // Taking the changed row also clears it, so a second call without reading on has nothing
        // to tell.
        EXPECT_FALSE(walk.TakeFirstChanged());
    }
    EXPECT_TRUE(toldLate);  // a piece ended between a kill and its pilot's death
    ASSERT_EQ(walk.feed().size(), whole.size());
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // Compared with the whole feed by the line in the log; the crew has to be complete
        // whatever piece the death came in.
        EXPECT_EQ(walk.feed()[i].line, whole[i].line);
        EXPECT_EQ(walk.feed()[i].crew, (std::vector<CrewMember>{{0, CrewFate::kKilled}})) << i;
    }
}

// A walk to the end shares the missions among workers: the same feed, in file order.
TEST(KillFeed, ReadToTheEndBySeveralWorkersKeepsTheFilesOrder) {
    std::string log;
    for (int m = 0; m < 60; ++m) {
        log += "[Jun 9, 2010 8:05:00 PM] Mission: m" + std::to_string(m) + ".mis is Playing\r\n";
        for (int i = 0; i < 2500; ++i) {
            // Only 50 names for 2500 kills, and the same ones in every mission. Each bail-out has
            // to go to the kill right before it, not to an earlier one of that name or to one in
            // another mission.
            const std::string victim = "p" + std::to_string(i % 50) + ":Yak-3";
            log += "[8:10:00 PM] " + victim + " shot down by hunter:Bf-109G-2 at 1.0 2.0\r\n";
            log += "[8:10:02 PM] " + victim + "(0) bailed out at 1.0 2.0\r\n";
        }
    }
    EventLog events;
    events.LoadBytes(log);
    std::vector<std::size_t> missions(60);
    for (std::size_t m = 0; m < missions.size(); ++m) missions[m] = m;
    // The reference, read 1000 rows at a time and finished before the number of workers is raised.
    KillFeedWalk piecewise(events, missions);
    while (!piecewise.done()) piecewise.WalkTo(piecewise.feed().size() + 1000);
    // Stays in force to the end of the test and so covers the walks below, also on a machine with
    // few cores.
    const AtLeastWorkersForTests workers(4);
    KillFeedWalk started(events, missions);
    started.WalkTo(10);  // a mission under way, finished before the others are shared
    started.WalkToEnd();
    // 60 missions of 2500 kills each.
    ASSERT_EQ(started.feed().size(), 150000u);
    ASSERT_EQ(piecewise.feed().size(), started.feed().size());
    for (std::size_t i = 0; i < started.feed().size(); ++i) {
        // Asserted, so that a wrong order stops at the first row that differs instead of reporting
        // up to 150000 of them.
        ASSERT_EQ(started.feed()[i].line, piecewise.feed()[i].line) << i;
        ASSERT_EQ(started.feed()[i].crew, piecewise.feed()[i].crew) << i;
    }
    started.WalkToEnd();  // at the end already
    EXPECT_EQ(started.feed().size(), 150000u);
    // Without missions the walk has nothing to share out and must still come to an end.
    KillFeedWalk none(events, {});
    none.WalkToEnd();
    EXPECT_TRUE(none.feed().empty());
}

TEST(KillFeed, GivesASessionsPilotsWhoShotDownWhom) {
    const Evening evening(testing::EveningConsoleLog(), testing::EveningEventLog());
    const MissionTie tie = TieMissions(evening.console, evening.events);
    // The tie supplies the missions of the second session, the one that runs past midnight, and
    // the statistics count these alone.
    const std::vector<PilotStats> night = PilotStatistics(evening.events, tie.sessionMissions[1]);
    ASSERT_EQ(night.size(), 3u);
    EXPECT_EQ(night[0].name, testing::kEveningHunter);
    EXPECT_EQ(night[0].shotDownBy, (std::map<std::string, int>{{testing::kEveningBomber, 1}}));
    EXPECT_EQ(night[0].deaths, 1);
    EXPECT_EQ(night[1].name, testing::kEveningBomber);
    // A shared kill counts as a full victory for each attacker: the three kills of this mission
    // give two pilots 2 victories each. sharedVictories tells how many of a pilot's victories were
    // of that kind.
    EXPECT_EQ(night[1].victories, 2);
    EXPECT_EQ(night[1].sharedVictories, 1);
    EXPECT_EQ(night[2].victories, 2);
}

TEST(FightsView, ShowsTheFeedsRowsAndEachOpponentsCount) {
    const Evening evening(testing::EveningConsoleLog(), testing::EveningEventLog());
    const Sprache texts;
    const std::vector<std::size_t> night{1};
    const std::vector<Kill> feed = KillFeed(evening.events, night);
    // The cells are time, victim, attackers, a mark for shared kills and the crew's fate. A
    // Sprache made without further loading gives the German words.
    EXPECT_EQ(KillFeedRow(feed[0], texts),
              (KillCells{"23:59:00", "=Bb=4xSH:Bf-109G-2", "LLv26 Karjala:Pe-8", "", "(0) gefallen"}));
    EXPECT_EQ(KillFeedRow(feed[1], texts)[2], "LLv26 Karjala:Pe-8, II/KG26.Warsong:Ju-88A-4");
    EXPECT_EQ(KillFeedRow(feed[1], texts)[3], "ja");

    // A feed of missions of any day shows the date; across midnight, the next day's.
    EXPECT_EQ(KillFeedRow(feed[0], texts, KillTime::kDated)[0], "09.06.2010 23:59:00");
    EXPECT_EQ(KillFeedRow(feed[1], texts, KillTime::kDated)[0], "10.06.2010 00:10:00");

    // Filled by hand, so that the counts are known without a log.
    PilotStats pilot;
    pilot.shotDown = {{"A", 1}, {"B", 3}};
    pilot.shotDownBy = {{"C", 2}};
    pilot.lostTo = {{"landscape", 1}};
    const PilotFights fights = FightsByOpponent(pilot);
    // Highest count first, not by name. Losses join the opponents who shot the pilot down with
    // what else he was lost to, such as the landscape.
    EXPECT_EQ(fights.victories, (std::vector<OpponentCount>{{"B", 3}, {"A", 1}}));
    EXPECT_EQ(fights.losses, (std::vector<OpponentCount>{{"C", 2}, {"landscape", 1}}));
    // A MissionTie made without values counts as tied, so the view shows the fights and no note.
    const MissionTie tied;
    const TextView view = ShowPlayerFights(&pilot, tied, texts);
    ASSERT_GE(view.lines.size(), 4u);
    EXPECT_EQ(view.lines[0].text, "Abgeschossen hat er:");
    // The rows are sorted like the counts above, so B with 3 comes before A.
    EXPECT_EQ(view.lines[2].text, "3\t\tB");

    const MissionTie untied{TieState::kClocksDisagree, {}, {}};
    // A missing pilot is allowed. If the missions could not be tied, the note with the reason is
    // the only line; if they were tied, the view stays empty.
    const TextView note = ShowPlayerFights(nullptr, untied, texts);
    ASSERT_EQ(note.lines.size(), 1u);
    EXPECT_EQ(note.lines[0].text, *TieNote(TieState::kClocksDisagree, texts));
    EXPECT_TRUE(ShowPlayerFights(nullptr, tied, texts).lines.empty());
}

// The time by the file's order, other columns by their texts, equal texts in file order.
TEST(FightsView, SortsTheFeedByAColumn) {
    const Evening evening(testing::EveningConsoleLog(), testing::EveningEventLog());
    const Sprache texts;
    const std::vector<std::size_t> night{1};
    // The kills are at 23:59 and, past midnight, from 00:10 on. Sorted by its text, the time
    // column would put the second kill before the first.
    const std::vector<Kill> feed = KillFeed(evening.events, night);
    struct Case {
        std::size_t column;
        bool descending;
        std::vector<std::size_t> order;
    };
    // Column 1 descending gives 1, 2, 0: kills 1 and 2 have the same victim text and keep the
    // file's order although the column is reversed. In column 2 the single attacker of kill 0
    // comes before the longer text of kill 1 that begins with it. In column 3 only kill 1 has a
    // mark, and the two empty cells stay in file order.
    for (const Case& c : {Case{0, false, {0, 1, 2}}, Case{0, true, {2, 1, 0}}, Case{1, false, {0, 1, 2}},
                          Case{1, true, {1, 2, 0}}, Case{2, false, {2, 0, 1}}, Case{3, true, {1, 0, 2}}}) {
        EXPECT_EQ(KillFeedOrder(feed, c.column, c.descending, texts), c.order) << c.column << " " << c.descending;
    }
}

}  // namespace
}  // namespace aerotally
