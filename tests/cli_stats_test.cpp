/*
 * Runs the stats, series, report, chat and tree commands on small logs and checks what they print
 * and the code they exit with. A log of two sessions is written afresh before each test, and tests
 * that need another one overwrite it before they start the command. JSON output is parsed and
 * checked field by field, while plain text and error messages are compared whole. Names are stored
 * in the log with one byte per umlaut but passed and printed in UTF-8, so the tests cover that
 * conversion in both directions.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "test_support.h"

namespace aerotally {
namespace {

using testing::Append;
using testing::BeginLine;
using testing::BlockValues;
using testing::EndLine;
using testing::StatBlockLines;

class CliStatsTest : public ::testing::Test {
protected:
    // Pilot1 has one block in each session and P\xE4lot2 only one in the first. Results for a
    // session and for the whole file therefore differ for Pilot1: score 10 in session 0, 5 in
    // session 1 and 15 over the file.
    void SetUp() override {
        BlockValues pilot;
        pilot.score = 10;
        pilot.enemy[0] = 2;
        // The order is that of the block's ammo figures: 8 bullets fired, 3 that hit, 7 that hit
        // aircraft.
        pilot.ammo = {8, 3, 7, 0, 0, 0, 0};
        BlockValues other;
        other.score = 4;
        // A null state makes the player come out as "no State" in the stats.
        other.state = nullptr;
        std::vector<std::string> lines{BeginLine("Sep 25, 2003 8:00:00 PM"), "[8:01:12 PM] Chat: Pilot1: Hallo",
                                       "[8:01:13 PM] Chat: --- P\xE4lot2 joined"};
        Append(lines, StatBlockLines("8:03:07 PM", "Pilot1", pilot));
        Append(lines, StatBlockLines("8:03:07 PM", "P\xE4lot2", other));
        lines.push_back(EndLine("Sep 25, 2003 8:30:00 PM"));
        lines.push_back(BeginLine("Sep 26, 2003 8:00:00 PM"));
        // Only score and state change. The 2 aircraft and the ammo figures are carried over into
        // the second session, which is why the file's total has 4 aircraft.
        pilot.score = 5;
        pilot.state = "Landed";
        Append(lines, StatBlockLines("8:03:07 PM", "Pilot1", pilot));
        lines.push_back(EndLine("Sep 26, 2003 8:10:00 PM"));
        testing::WriteBytes(log_, testing::JoinLines(lines));
    }

    testing::CommandResult Cli(const std::vector<std::string>& arguments) {
        return testing::RunCommand(AEROTALLY_CLI, arguments, dir_);
    }
    std::string Log() const { return log_.string(); }

    testing::TempDir dir_;
    std::filesystem::path log_ = dir_ / "logfile.log";
};

TEST_F(CliStatsTest, SessionStatsWithPanel) {
    auto run = Cli({"stats", Log(), "--player", "Pilot1", "--session", "0", "--panel"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json["name"], "Pilot1");
    EXPECT_EQ(json["found"], true);
    EXPECT_EQ(json["score"], 10);
    EXPECT_EQ(json["state"], "In Flight");
    EXPECT_EQ(json["enemy"]["aircraft"], 2);
    EXPECT_EQ(json["friend"]["ship"], 0);
    EXPECT_EQ(json["fireBullets"], 8);
    EXPECT_EQ(json["hitAirBullets"], 7);
    // 3 hits out of 8 bullets fired are 37.5 percent.
    EXPECT_DOUBLE_EQ(json["bulletAccuracy"].get<double>(), 37.5);
    // A string and not a number, because the field can also hold words, as it does for a player
    // without kills.
    EXPECT_EQ(json["hitsPerKill"], "3");
    EXPECT_EQ(json["panel"]["labels"]["lblName"], "Punktewertung Pilot1 :");
    EXPECT_EQ(json["panel"]["bars"]["imgBullet2"], 56);
    EXPECT_EQ(json["panel"]["bars"]["imgBlau1"], 100);
    // A radio count of zero stays in the figures but has neither label nor bar in the panel.
    // Readers of the panel must not expect these keys to be there.
    EXPECT_EQ(json["enemy"]["radio"], 0);
    EXPECT_FALSE(json["panel"]["labels"].contains("lblRadio1"));
    EXPECT_FALSE(json["panel"]["bars"].contains("imgBlau9"));
}

TEST_F(CliStatsTest, TreeOfAFileWithoutSessionsSaysSoAndSucceeds) {
    // Replaces the log from SetUp with a single block and no begin line, so there are blocks but
    // no session.
    testing::WriteBytes(log_, testing::JoinLines(StatBlockLines("8:03:07 PM", "Pilot1")));
    auto run = Cli({"tree", Log()});
    // Finding no session counts as success. The explanation goes to stderr, so stdout stays empty
    // for a program that reads the tree.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "In dieser Datei wurde keine Spielsitzung gefunden.\nDas Spiel schreibt Sitzungen erst, "
              "nachdem aeroTALLY es vorbereitet hat und das Spiel einmal gestartet wurde.\n");
}

TEST_F(CliStatsTest, RadioKillsOfLaterGameVersions) {
    BlockValues pilot;
    pilot.enemy[0] = 1;
    pilot.enemyRadio = 2;
    pilot.friendRadio = 1;
    std::vector<std::string> lines{BeginLine("Jun 9, 2010 6:30:01 PM")};
    Append(lines, StatBlockLines("6:32:41 PM", "Pilot1", pilot));
    lines.push_back(EndLine("Jun 9, 2010 7:00:00 PM"));
    // The log from SetUp is overwritten, so session 0 is now the one from 2010.
    testing::WriteBytes(log_, testing::JoinLines(lines));

    auto run = Cli({"stats", Log(), "--player", "Pilot1", "--session", "0", "--panel"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json["enemy"]["radio"], 2);
    EXPECT_EQ(json["friend"]["radio"], 1);
    EXPECT_EQ(json["panel"]["labels"]["lblRadio1"], "2");
    EXPECT_EQ(json["panel"]["labels"]["lblRadio2"], "1");
    EXPECT_EQ(json["panel"]["bars"]["imgBlau9"], 100);  // the largest kill counter
    // Bars are scaled to the largest counter, whichever side it belongs to. With 2 as the largest,
    // a counter of 1 gets half of 100.
    EXPECT_EQ(json["panel"]["bars"]["imgBlau1"], 50);
    EXPECT_EQ(json["panel"]["bars"]["imgRot9"], 50);
}

TEST_F(CliStatsTest, FileStatsAndNamesInUtf8) {
    auto total = Cli({"stats", Log(), "--player", "Pilot1"});
    ASSERT_EQ(total.exitCode, 0) << total.err;
    auto json = nlohmann::json::parse(total.out);
    // Without --session the figures cover the whole file and the "found" field is left out. The
    // panel is missing because it was not asked for.
    EXPECT_FALSE(json.contains("found"));
    EXPECT_FALSE(json.contains("panel"));
    // Scores and kills are added up, 10 + 5 and 2 + 2, whereas the state is the one of the last
    // block.
    EXPECT_EQ(json["score"], 15);
    EXPECT_EQ(json["state"], "Landed");
    EXPECT_EQ(json["enemy"]["aircraft"], 4);

    auto other = Cli({"stats", Log(), "--player", "P\xC3\xA4lot2", "--session", "0"});
    ASSERT_EQ(other.exitCode, 0) << other.err;
    json = nlohmann::json::parse(other.out);
    EXPECT_EQ(json["name"], "P\xC3\xA4lot2");
    EXPECT_EQ(json["found"], true);
    EXPECT_EQ(json["score"], 4);
    EXPECT_EQ(json["state"], "no State");
    EXPECT_EQ(json["hitsPerKill"], "viel zu viele");
}

TEST_F(CliStatsTest, SeriesOfASessionAndOverTheFile) {
    auto session = Cli({"series", Log(), "--player", "Pilot1", "--session", "0"});
    ASSERT_EQ(session.exitCode, 0) << session.err;
    auto json = nlohmann::json::parse(session.out);
    EXPECT_EQ(json["name"], "Pilot1");
    EXPECT_EQ(json["timed"], true);
    // Seconds since midnight of the session's beginning at 20:00:00. The point's x counts from
    // there: the block at 20:03:07 lies 3 * 60 + 7 = 187 seconds later.
    EXPECT_EQ(json["origin"], 20 * 3600);
    ASSERT_EQ(json["points"].size(), 1u);
    EXPECT_EQ(json["points"][0]["x"], 187);
    EXPECT_EQ(json["points"][0]["time"], "20:03:07");
    EXPECT_EQ(json["points"][0]["score"], 10);
    EXPECT_EQ(json["points"][0]["enemy"]["aircraft"], 2);

    auto file = Cli({"series", Log(), "--player", "Pilot1"});
    ASSERT_EQ(file.exitCode, 0) << file.err;
    json = nlohmann::json::parse(file.out);
    EXPECT_EQ(json["timed"], false);
    // Over the file there is one point for each of the two sessions, and it carries the session's
    // number and start in place of a time axis.
    ASSERT_EQ(json["points"].size(), 2u);
    EXPECT_EQ(json["points"][1]["session"], 1);
    EXPECT_EQ(json["points"][1]["start"], "26.09.2003 20:00:00");
    // The session's own score, not the running total of 15.
    EXPECT_EQ(json["points"][1]["score"], 5);

    // The sessions are numbered 0 and 1, so 2 is the first index out of range.
    EXPECT_EQ(Cli({"series", Log(), "--player", "Pilot1", "--session", "2"}).exitCode, 2);
}

TEST_F(CliStatsTest, ReportAndChat) {
    auto report = Cli({"report", Log(), "--session", "0"});
    ASSERT_EQ(report.exitCode, 0) << report.err;
    // The session runs from 20:00 to 20:30, and 30 minutes shared by 2 kills give one every 15
    // minutes. The ranking puts the higher score first.
    EXPECT_EQ(report.out,
              "Einsatz vom 25.09.2003:\n\nEs wurde 30 Minuten am Spiel teilgenohmen.\n"
              "2 Spieler haben am Spiel teilgenohmen.\n2 Absch\xC3\xBC"
              "sse wurden insgesamt erzielt.\n"
              "Etwa alle 15 Minuten wurde ein Flugzeug abgeschossen.\n\n\nRangliste:\n\n"
              "10\t\tPilot1\n4\t\tP\xC3\xA4lot2\n");

    auto chat = Cli({"chat", Log(), "--session", "0"});
    ASSERT_EQ(chat.exitCode, 0) << chat.err;
    // The time and the "Chat: " mark are removed from both lines. What a player said is indented
    // by a tab, and the game's own notice is not.
    EXPECT_EQ(chat.out, "\tPilot1: Hallo\n--- P\xC3\xA4lot2 joined\n");
}

TEST_F(CliStatsTest, SessionOutOfRangeExitsWith2) {
    // Covers both ends of the range: 2 is one past the last session, and -1 must be read as a
    // value and not as another option.
    const std::vector<std::vector<std::string>> commands{{"stats", Log(), "--player", "Pilot1", "--session", "2"},
                                                         {"report", Log(), "--session", "2"},
                                                         {"chat", Log(), "--session", "-1"}};
    for (const auto& command : commands) {
        auto run = Cli(command);
        EXPECT_EQ(run.exitCode, 2) << command[0];
        EXPECT_EQ(run.err, "session index out of range\n") << command[0];
        EXPECT_EQ(run.out, "") << command[0];
    }
}

TEST_F(CliStatsTest, MissingFileExitsWith1AndTheGermanMessage) {
    const std::string missing = (dir_ / "missing.log").string();
    const std::vector<std::vector<std::string>> commands{{"stats", missing, "--player", "Pilot1"},
                                                         {"report", missing, "--session", "0"},
                                                         {"chat", missing, "--session", "0"}};
    for (const auto& command : commands) {
        auto run = Cli(command);
        EXPECT_EQ(run.exitCode, 1) << command[0];
        // The literal is split after \xB6 because a hex escape takes in as many hex digits as
        // follow, and the "f" of the next piece would count as one.
        EXPECT_EQ(run.err, "Datei " + missing +
                               " kann nicht ge\xC3\xB6"
                               "ffnet werden\n")
            << command[0];
    }
}

}  // namespace
}  // namespace aerotally
