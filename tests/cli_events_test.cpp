/*
 * Runs the events command of the command line program on a small event log and checks the JSON it
 * prints, its exit codes and its error text. The fixture writes the log before each test; it holds
 * a dogfight that runs past midnight and a coop mission whose event has a different time format.
 * The tests then read the output as missions with events, as figures per pilot, or as a refusal.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "test_support.h"

namespace aerotally {
namespace {

class CliEventsTest : public ::testing::Test {
protected:
    // The names hold the single byte E4, which the JSON output must give as the character U+00E4.
    // The CR LF line ends are written out as part of the bytes.
    void SetUp() override {
        testing::WriteBytes(
            eventLog_,
            "[Sep 15, 2013 11:59:00 PM] Mission: net/dogfight/a b.mis is Playing\r\n"
            "[11:59:00 PM] Mission BEGIN\r\n"
            "[11:59:10 PM] P\xE4lot:Bf-109G-2(0) seat occupied by P\xE4lot at 1.5 2.0\r\n"
            "[12:00:05 AM] Ivan:Yak-3 shot down by P\xE4lot:Bf-109G-2 and =Bb=X:Fw-190A-4 at 3.0 4.0 5.0\r\n"
            "Name: \tIvan\r\n"
            "[Sep 16, 2013 12:10:00 AM] Mission: coop.mis is Playing\r\n"
            "12:00:00 r01000 in flight at 1.0 2.0\r\n");
    }
    testing::CommandResult Cli(const std::vector<std::string>& arguments) {
        return testing::RunCommand(AEROTALLY_CLI, arguments, dir_);
    }

    testing::TempDir dir_;
    // Built from dir_, so it must stay declared after it: members are initialized in the order of
    // their declaration.
    std::filesystem::path eventLog_ = dir_ / "eventlog.lst";
};

TEST_F(CliEventsTest, PrintsTheMissionsWithTheirEvents) {
    auto run = Cli({"events", eventLog_.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto json = nlohmann::json::parse(run.out);
    ASSERT_EQ(json["missions"].size(), 2u);
    const auto& dogfight = json["missions"][0];
    EXPECT_EQ(dogfight["mission"], "net/dogfight/a b.mis");
    EXPECT_EQ(dogfight["date"], "15.09.2013");
    EXPECT_EQ(dogfight["gameTime"], false);
    const auto& events = dogfight["events"];
    ASSERT_EQ(events.size(), 5u);
    // The literal needs the json delimiter because the seat in "Bf-109G-2(0)" puts a closing
    // bracket right before a quote, which would end a plain raw string.
    const auto seatOccupied = nlohmann::json::parse(R"json({"line": 2, "time": "23:59:10", "date": "15.09.2013",
        "kind": "seatOccupied", "actor": {"name": "P\u00e4lot:Bf-109G-2(0)", "pilot": "P\u00e4lot",
        "aircraft": "Bf-109G-2", "seat": 0}, "user": "P\u00e4lot", "at": [1.5, 2.0]})json");
    // From 11:59:10 PM to 12:00:05 AM the clock runs backwards, so the date moves on from 15.09.
    // to 16.09. A name without a seat in brackets gives a null seat, and "and" separates two
    // attackers.
    const auto shotDown = nlohmann::json::parse(R"({"line": 3, "time": "00:00:05", "date": "16.09.2013",
        "kind": "shotDown", "victim": {"name": "Ivan:Yak-3", "pilot": "Ivan", "aircraft": "Yak-3", "seat": null},
        "by": [{"name": "P\u00e4lot:Bf-109G-2", "pilot": "P\u00e4lot", "aircraft": "Bf-109G-2", "seat": null},
               {"name": "=Bb=X:Fw-190A-4", "pilot": "=Bb=X", "aircraft": "Fw-190A-4", "seat": null}],
        "at": [3.0, 4.0, 5.0]})");
    // A line without a time gets a null time and no date key at all; the comparison of whole
    // objects would fail on an extra key.
    const auto text = nlohmann::json::parse(R"({"line": 4, "time": null, "kind": "text", "text": "Name: \tIvan"})");
    EXPECT_EQ(events[2], seatOccupied);
    EXPECT_EQ(events[3], shotDown);
    EXPECT_EQ(events[4], text);
    const auto& coop = json["missions"][1];
    // The coop event has neither brackets nor AM or PM: its time is taken as game time and gets no
    // date.
    EXPECT_EQ(coop["gameTime"], true);
    EXPECT_EQ(coop["events"][1]["time"], "12:00:00");
    EXPECT_FALSE(coop["events"][1].contains("date"));
}

TEST_F(CliEventsTest, PrintsThePilotsOfAMission) {
    auto run = Cli({"events", eventLog_.string(), "--pilots", "--mission", "0"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto pilots = nlohmann::json::parse(run.out)["pilots"];
    ASSERT_EQ(pilots.size(), 3u);
    EXPECT_EQ(pilots[0]["name"], "P\u00e4lot");
    EXPECT_EQ(pilots[0]["victories"], 1);
    // The one aircraft shot down counts as a victory and also as a shared one.
    EXPECT_EQ(pilots[0]["sharedVictories"], 1);
    EXPECT_EQ(pilots[0]["shotDown"], nlohmann::json::parse("{\"Ivan\": 1}"));
    EXPECT_EQ(pilots[1]["name"], "Ivan");
    EXPECT_EQ(pilots[1]["losses"], 1);
    // Both attackers are listed with 1 each, although Ivan has only one loss.
    const auto shotDownBy = nlohmann::json::parse(R"({"P\u00e4lot": 1, "=Bb=X": 1})");
    EXPECT_EQ(pilots[1]["shotDownBy"], shotDownBy);
    // These figures must be present even for a pilot whose log lines show no such event.
    for (const char* key : {"sorties", "groundKills", "bailOuts", "deaths", "captured"}) {
        EXPECT_TRUE(pilots[1].contains(key)) << key;
    }

    auto one = Cli({"events", eventLog_.string(), "--mission", "1"});
    ASSERT_EQ(one.exitCode, 0) << one.err;
    // With --mission the array holds only the chosen mission, so mission 1 stands at index 0.
    EXPECT_EQ(nlohmann::json::parse(one.out)["missions"][0]["mission"], "coop.mis");
}

TEST_F(CliEventsTest, RefusesAMissingMissionAndFile) {
    // The log has missions 0 and 1. An index outside them gives exit code 2, a file that is not
    // there gives 1.
    auto run = Cli({"events", eventLog_.string(), "--mission", "2"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("mission index out of range"), std::string::npos);
    auto missing = Cli({"events", (dir_ / "none.lst").string()});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.out.empty());
}

}  // namespace
}  // namespace aerotally
