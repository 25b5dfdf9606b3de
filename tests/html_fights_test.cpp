// The page beside the game's event log: a session's kill feed and who shot down
// whom among its players, a player's victories and losses by opponent; every name
// escaped.

#include <gtest/gtest.h>

#include <string>

#include "evening_logs.h"
#include "events/event_log.h"
#include "export/html_page.h"
#include "stats/mission_tie.h"
#include "test_support.h"

namespace aerotally {
namespace {

// The gunner under a name that markup would take for its own.
std::string Hostile(std::string text) {
    const std::string gunner = testing::kEveningGunner;
    for (std::size_t at = text.find(gunner); at != std::string::npos; at = text.find(gunner, at)) {
        text.replace(at, gunner.size(), "<b>&Co");
    }
    return text;
}

class HtmlFightsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::WriteBytes(dir_ / "console.log", Hostile(testing::EveningConsoleLog()));
        console_.LoadLogFile(dir_ / "console.log", Sprache(), Interaction{});
        events_.LoadBytes(Hostile(testing::EveningEventLog()));
        tie_ = TieMissions(console_, events_);
    }
    std::string Page(const ExportRequest& request, bool withEvents = true) {
        const TiedEventLog tied{events_, tie_};
        return MakeHtmlPage(request, console_, Sprache(), '.', {}, withEvents ? &tied : nullptr);
    }

    testing::TempDir dir_;
    ConsoleLog console_;
    EventLog events_;
    MissionTie tie_;
};

TEST_F(HtmlFightsTest, TheSessionsPageGainsItsKillFeedAndWhoShotDownWhom) {
    const std::string page = Page(ExportOfSession(1));
    EXPECT_NE(page.find("<h3>Absch\xC3\xBCsse</h3>"), std::string::npos);
    EXPECT_NE(page.find("<td>23:59:00</td><td>=Bb=4xSH:Bf-109G-2</td><td>LLv26 Karjala:Pe-8</td><td></td>"
                        "<td>(0) gefallen</td>"),
              std::string::npos);
    EXPECT_NE(page.find("<td>LLv26 Karjala:Pe-8, &lt;b&gt;&amp;Co:Ju-88A-4</td><td>ja</td>"), std::string::npos);
    EXPECT_NE(page.find("<tr><td>LLv26 Karjala</td><td>=Bb=4xSH</td><td>1</td></tr>"), std::string::npos);
    EXPECT_EQ(page.find("<b>&Co"), std::string::npos);
    // Nothing fetched from elsewhere, no scripts.
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_EQ(page.find("src="), std::string::npos);
    // Without the event log the page is as it was.
    EXPECT_EQ(Page(ExportOfSession(1), false).find("Absch\xC3\xBCsse</h3>"), std::string::npos);
}

TEST_F(HtmlFightsTest, APlayersPageGainsHisVictoriesAndLossesByOpponent) {
    const std::string session = Page(ExportOfSessionLeaf(1, "LLv26 Karjala"));
    const auto victories = session.find("<h3>Abgeschossen hat er:</h3>");
    const auto losses = session.find("<h3>Abgeschossen wurde er von:</h3>");
    ASSERT_NE(victories, std::string::npos);
    ASSERT_NE(losses, std::string::npos);
    EXPECT_NE(session.find("<tr><td>=Bb=4xSH</td><td>1</td></tr>", victories), std::string::npos);

    const std::string file = Page(ExportOfPlayer("=Bb=4xSH"));
    const auto fileLosses = file.find("<h3>Abgeschossen wurde er von:</h3>");
    ASSERT_NE(fileLosses, std::string::npos);
    EXPECT_NE(file.find("<tr><td>LLv26 Karjala</td><td>1</td></tr>"), std::string::npos);
    EXPECT_NE(file.find("<tr><td>LLv26 Karjala</td><td>1</td></tr>", fileLosses), std::string::npos);
    // The mission outside every session counts nowhere.
    EXPECT_EQ(file.find("SB_2M-103"), std::string::npos);
}

// The whole file's page ends with the missions of no session, dated; the players' page over it does not.
TEST_F(HtmlFightsTest, TheFilesPageListsTheMissionsOutsideEverySession) {
    const std::string page = Page({ExportKind::WholeLog, -1, {}});
    const std::size_t untied = page.find("<section id=\"untied\">\n<h2>Missionen ohne Sitzung</h2>");
    ASSERT_NE(untied, std::string::npos);
    EXPECT_GT(untied, page.find("<section id=\"s2\">"));
    EXPECT_NE(page.find("<td>10.06.2010 02:10:00</td><td>SB_2M-103</td><td>=Bb=4xSH:Bf-109G-2</td>", untied),
              std::string::npos);
    EXPECT_EQ(Page({ExportKind::Overall, -1, {}}).find("id=\"untied\""), std::string::npos);
    EXPECT_EQ(Page({ExportKind::WholeLog, -1, {}}, false).find("id=\"untied\""), std::string::npos);
}

}  // namespace
}  // namespace aerotally
