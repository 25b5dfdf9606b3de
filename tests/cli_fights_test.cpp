// report --events and stats --events: the event log's figures beside the console
// log's, for the evening's pair of logs.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "evening_logs.h"
#include "test_support.h"

namespace aerotally {
namespace {

// Each test starts with a matching pair of logs, a console log and an event log, written anew into
// its own directory.
class CliFightsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::WriteBytes(console_, testing::EveningConsoleLog());
        testing::WriteBytes(events_, testing::EveningEventLog());
    }
    testing::CommandResult Cli(const std::vector<std::string>& arguments) {
        return testing::RunCommand(AEROTALLY_CLI, arguments, dir_);
    }
    // The document report prints after the report's lines.
    static nlohmann::json ReportJson(const std::string& out) {
        // Cuts at the first brace, so the report's own lines must not contain one. Without a brace
        // substr throws and the test fails.
        return nlohmann::json::parse(out.substr(out.find('{')));
    }

    testing::TempDir dir_;
    // Both paths are built from dir_ and must stay declared after it.
    std::filesystem::path console_ = dir_ / "console.log";
    std::filesystem::path events_ = dir_ / "eventlog.lst";
};

TEST_F(CliFightsTest, ReportAddsTheSessionsKillsAndWhoShotDownWhom) {
    const auto run = Cli({"report", console_.string(), "--session", "1", "--events", events_.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The events option may only add to the output: what stands before the JSON must equal the
    // plain report of the same session, byte for byte.
    EXPECT_EQ(run.out.substr(0, run.out.find('{')), Cli({"report", console_.string(), "--session", "1"}).out);
    const auto json = ReportJson(run.out);
    EXPECT_EQ(json["tie"], "tied");
    ASSERT_EQ(json["missions"].size(), 1u);
    EXPECT_EQ(json["missions"][0]["mission"], "net/dogfight/c.mis");
    // A mission that belongs to no session is still named in the report, but apart from the
    // session's own missions.
    ASSERT_EQ(json["untied"].size(), 1u);
    EXPECT_EQ(json["untied"][0]["mission"], "net/dogfight/d.mis");
    // There are three kills, yet the shotDown list checked below has a single pair with count 1,
    // so a kill need not add a pair there.
    ASSERT_EQ(json["kills"].size(), 3u);
    const auto& first = json["kills"][0];
    EXPECT_EQ(first["kind"], "shotDown");
    EXPECT_EQ(first["time"], "23:59:00");
    EXPECT_EQ(first["victim"]["pilot"], testing::kEveningHunter);
    EXPECT_EQ(first["crew"], nlohmann::json::parse(R"([{"seat": 0, "fate": "killed"}])"));
    // The first kill is at 23:59:00; the second carries its own date.
    EXPECT_EQ(json["kills"][1]["date"], "10.06.2010");
    EXPECT_EQ(json["kills"][1]["shared"], true);
    ASSERT_EQ(json["pilots"].size(), 3u);
    EXPECT_EQ(json["pilots"][1]["name"], testing::kEveningBomber);
    EXPECT_EQ(json["pilots"][1]["victories"], 2);
    EXPECT_EQ(json["shotDown"], nlohmann::json::parse(R"([{"attacker": "LLv26 Karjala", "victim": "=Bb=4xSH",
        "count": 1}])"));
}

TEST_F(CliFightsTest, StatsAddThePlayersFiguresOfTheSessionOrTheFile) {
    // Session 0 alone comes first; the second call leaves out --session and so covers the whole
    // file.
    const auto session = Cli({"stats", console_.string(), "--player", testing::kEveningHunter, "--session", "0",
                              "--events", events_.string()});
    ASSERT_EQ(session.exitCode, 0) << session.err;
    const auto pilot = nlohmann::json::parse(session.out)["events"]["pilot"];
    EXPECT_EQ(pilot["victories"], 1);
    EXPECT_EQ(pilot["groundKills"], 1);
    EXPECT_EQ(pilot["shotDown"], nlohmann::json::parse(R"({"LLv26 Karjala": 1})"));

    // The mission outside every session does not count.
    const auto file =
        Cli({"stats", console_.string(), "--player", testing::kEveningHunter, "--events", events_.string()});
    ASSERT_EQ(file.exitCode, 0) << file.err;
    const auto overFile = nlohmann::json::parse(file.out)["events"]["pilot"];
    // The victories stay at 1 over the whole file, so the other session adds a loss but no
    // victory.
    EXPECT_EQ(overFile["victories"], 1);
    EXPECT_EQ(overFile["losses"], 1);
    EXPECT_EQ(overFile["shotDownBy"], nlohmann::json::parse(R"({"LLv26 Karjala": 1})"));
}

TEST_F(CliFightsTest, SaysWhenTheClocksDisagree) {
    // Replaces the event log from SetUp with one built with another argument, while the console
    // log stays as it was.
    testing::WriteBytes(events_, testing::EveningEventLog(433));
    const auto run = Cli({"report", console_.string(), "--session", "0", "--events", events_.string()});
    // Clocks that disagree are a result to print, not an error, so the exit code is still 0.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto json = ReportJson(run.out);
    EXPECT_EQ(json["tie"], "clocksDisagree");
    EXPECT_TRUE(json["missions"].empty());
    // Nothing can be tied now, so all three missions are listed here, and no kills are given.
    EXPECT_EQ(json["untied"].size(), 3u);
    EXPECT_TRUE(json["kills"].empty());
    const auto stats =
        Cli({"stats", console_.string(), "--player", testing::kEveningHunter, "--events", events_.string()});
    // The pilot is null instead of a set of zeros, so that "not known" cannot be mistaken for "no
    // victories".
    EXPECT_EQ(nlohmann::json::parse(stats.out)["events"],
              nlohmann::json::parse(R"({"tie": "clocksDisagree", "pilot": null})"));
}

TEST_F(CliFightsTest, AMissingEventLogIsAnError) {
    const auto run = Cli({"report", console_.string(), "--session", "0", "--events", (dir_ / "none.lst").string()});
    // The console log is readable, but the command still fails when the event log it was asked for
    // is not there.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(run.err.empty());
}

}  // namespace
}  // namespace aerotally
