/*
 * Checks that log content reaches the exported HTML only as escaped UTF-8 text and that the pages
 * carry the right figures. The fixture writes a log with hostile player names, chat and file name,
 * loads it, and lets each test build pages from it for a chosen kind of request. Tests that need
 * other content load a log of their own into the same directory. The expectations search for short
 * fragments, so the layout around them may change freely.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "export/html_page.h"
#include "export/html_text.h"
#include "lang/sprache.h"
#include "lang/text_ids.h"
#include "platform/file_system.h"
#include "test_support.h"

namespace aerotally {
namespace {

using testing::Append;
using testing::BeginLine;
using testing::BlockValues;
using testing::EndLine;
using testing::StatBlockLines;

TEST(HtmlText, EscapesMarkupAndTurnsTheTextIntoUtf8) {
    // Input is Windows-1252, so byte 80 becomes the euro sign, three bytes in UTF-8. Text that
    // already looks escaped is escaped again, or it would be shown changed. Control characters
    // other than the tab, and the unassigned byte 81, become the replacement character EF BF BD.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"\"&", "&quot;&amp;"},
        {"it's", "it&#39;s"},
        {"&amp;", "&amp;amp;"},
        {"B\xE4r \x80", "B\xC3\xA4r \xE2\x82\xAC"},
        {"a\tb", "a\tb"},
        {std::string_view("x\x01\x7F\x81y\0", 6), "x\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDy\xEF\xBF\xBD"},
        {"", ""},
    };
    for (const auto& [cp1252, html] : cases) EXPECT_EQ(HtmlText(cp1252), html) << cp1252;
}

std::string Lower(std::string text) {
    // The unsigned parameter matters: std::tolower is undefined for negative values, which the
    // UTF-8 bytes would be as plain char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// A file name that must be escaped; Windows refuses < and > in one.
#ifdef _WIN32
constexpr const char* kLogName = "&evening's.log";
constexpr const char* kLogNameAsText = "&amp;evening&#39;s.log";
#else
constexpr const char* kLogName = "<evening>.log";
constexpr const char* kLogNameAsText = "&lt;evening&gt;.log";
#endif

// Holds one loaded log that the tests only read; SetUp builds it anew for each test.
class HtmlPageTest : public ::testing::Test {
protected:
    static constexpr std::string_view kScriptName = "<script>alert(1)</script>";
    // Contains a ready-made entity, so a page that escapes only bare ampersands would be caught.
    static constexpr std::string_view kQuoteName = "\"&amp;'";

    void SetUp() override {
        BlockValues hostile;
        hostile.score = 12;
        hostile.enemy[0] = 2;
        std::vector<std::string> lines{BeginLine("Sep 25, 2003 8:00:00 PM"),
                                       "[8:01:00 PM] Chat: " + std::string(kScriptName) + ": <img src=x onerror=y>",
                                       "[8:01:30 PM] Chat: --- B\xE4r joins the game."};
        Append(lines, StatBlockLines("8:02:00 PM", kScriptName, hostile));
        Append(lines, StatBlockLines("8:02:00 PM", kQuoteName));
        Append(lines, StatBlockLines("8:02:00 PM", "B\xE4r"));
        // The same player gets a second block two minutes later with score 20 instead of 12, so
        // the tests can tell the last block from the first.
        hostile.score = 20;
        Append(lines, StatBlockLines("8:04:00 PM", kScriptName, hostile));
        lines.push_back(EndLine("Sep 25, 2003 8:30:00 PM"));
        log_ = testing::LoadLogLines(dir_, lines, kLogName);
    }

    [[nodiscard]] std::string Page(const ExportRequest& request) const {
        return MakeHtmlPage(request, log_, texts_, ',');
    }

    testing::TempDir dir_;
    Sprache texts_;
    ConsoleLog log_;
};

// Every node's page shows the hostile names and chat as text: nothing of them
// reaches the page as markup.
TEST_F(HtmlPageTest, EveryNodeShowsHostileTextsAsText) {
    // The index -1 stands where the request is not tied to one session; sessions count from 0.
    const ExportRequest requests[] = {
        {ExportKind::WholeLog, -1, {}},
        {ExportKind::Overall, -1, {}},
        {ExportKind::Session, 0, {}},
        {ExportKind::SessionLeaf, 0, std::string(kScriptName)},
        {ExportKind::SessionLeaf, 0, texts_.TextById(text::kChat)},
        {ExportKind::PlayerSessions, -1, std::string(kScriptName)},
    };
    for (const auto& request : requests) {
        SCOPED_TRACE(static_cast<int>(request.kind));
        const std::string page = Page(request);
        EXPECT_TRUE(page.starts_with("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">"));
        EXPECT_TRUE(page.ends_with("</html>\n"));
        // Searched in lower case so that a tag in any spelling is found.
        EXPECT_EQ(Lower(page).find("<script"), std::string::npos);
        EXPECT_EQ(page.find("<img"), std::string::npos);
        // The escaped name must be there too, or a page that simply dropped it would pass. On the
        // chat page it comes from the speaker of the chat line.
        EXPECT_NE(page.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
        EXPECT_NE(page.find(kLogNameAsText), std::string::npos);  // the heading's file name
        EXPECT_EQ(page.find("http"), std::string::npos);  // nothing fetched from elsewhere
    }
    const std::string overview = Page({ExportKind::WholeLog, -1, {}});
    // The name "&amp;' with each special character escaped once, which turns its own &amp; into
    // &amp;amp;.
    EXPECT_NE(overview.find("&quot;&amp;amp;&#39;"), std::string::npos);
    EXPECT_NE(overview.find("B\xC3\xA4r"), std::string::npos);
    EXPECT_NE(overview.find("&lt;img src=x onerror=y&gt;"), std::string::npos);  // the chat
    // Session index 0 is shown as 1, and the link must match the id of its section.
    EXPECT_NE(overview.find("<a href=\"#s1\">1</a>"), std::string::npos);
    EXPECT_NE(overview.find("<section id=\"s1\">"), std::string::npos);
    EXPECT_EQ(Page({ExportKind::Overall, -1, {}}).find("onerror"), std::string::npos);  // no chat there
}

TEST_F(HtmlPageTest, SessionPageHasReportFiguresChartsAndChat) {
    const std::string page = Page({ExportKind::Session, 0, {}});
    // The log runs from 8:00 to 8:30.
    EXPECT_NE(page.find("Es wurde 30 Minuten am Spiel teilgenohmen."), std::string::npos);
    EXPECT_NE(page.find("Rangliste:"), std::string::npos);
    EXPECT_NE(page.find("<td>20</td>"), std::string::npos);  // the last block's score
    std::size_t charts = 0;
    // Starting again one character further on keeps find from returning the same chart forever.
    for (auto at = page.find("<svg"); at != std::string::npos; at = page.find("<svg", at + 1)) ++charts;
    EXPECT_EQ(charts, 2u);
    EXPECT_NE(page.find("Punkte im Verlauf des Spiels"), std::string::npos);
    EXPECT_NE(page.find("color:#dd0000\">--- B\xC3\xA4r joins the game."), std::string::npos);
}

TEST_F(HtmlPageTest, ASessionWhoseDateDoesNotReadShowsWhyInsteadOfItsReport) {
    // The BEGIN line has no date, so the error quotes an empty text: two apostrophes, escaped in
    // the page.
    const auto broken = testing::LoadLogLines(
        dir_, {"------------ BEGIN log session -------------", "[8:01:00 PM] Chat: hello"}, "broken.log");
    const std::string page = MakeHtmlPage({ExportKind::WholeLog, -1, {}}, broken, texts_, ',');
    EXPECT_NE(page.find("&#39;&#39; ist keine g\xC3\xBCltige Datums- und Uhrzeitangabe"), std::string::npos);
    EXPECT_NE(page.find("hello"), std::string::npos);  // the rest of the section is there
}

// Logs of game versions 4.1x carry a Radio class: a column on each side and a panel row.
TEST_F(HtmlPageTest, RadioRowsGiveTheRadioClass) {
    BlockValues radio;
    // Different numbers for the two sides, so a mix-up of enemy and friend would show.
    radio.enemyRadio = 3;
    radio.friendRadio = 4;
    std::vector<std::string> lines{BeginLine("Sep 25, 2003 8:00:00 PM")};
    Append(lines, StatBlockLines("8:02:00 PM", "Pilot1", radio));
    lines.push_back(EndLine("Sep 25, 2003 8:30:00 PM"));
    const auto log41 = testing::LoadLogLines(dir_, lines, "radio.log");

    const std::string session = MakeHtmlPage({ExportKind::Session, 0, {}}, log41, texts_, ',');
    EXPECT_NE(session.find("<th colspan=\"9\">Feindliche Absch\xC3\xBCsse</th>"), std::string::npos);
    EXPECT_NE(session.find("<td>0</td><td>3</td><td>0</td>"), std::string::npos);  // ship, radio, then friendly
    const std::string player = MakeHtmlPage({ExportKind::SessionLeaf, 0, "Pilot1"}, log41, texts_, ',');
    EXPECT_NE(player.find("Funkanlagen</td><td class=\"count\">3</td>"), std::string::npos);
    EXPECT_NE(player.find("<td class=\"friend\">4</td>"), std::string::npos);
    // Without Radio rows, no Radio class.
    EXPECT_EQ(Page({ExportKind::Session, 0, {}}).find("Funkanlagen"), std::string::npos);
}

TEST_F(HtmlPageTest, ExportReplacesTheTargetWholeAndNoneWritesNothing) {
    const auto target = dir_ / "abend.html";
    // If old content were only overwritten from the front, the rest of these 100000 bytes would
    // remain behind a shorter page.
    testing::WriteBytes(target, std::string(100000, 'x'));
    ExportHtmlPage({ExportKind::Session, 0, {}}, log_, texts_, {}, target, ',');
    // The page is built a second time for this comparison, so equal input must give equal bytes.
    EXPECT_EQ(testing::ReadBytes(target), Page({ExportKind::Session, 0, {}}));
    EXPECT_FALSE(FileExists(WithSuffix(target, ".bak")));

    const auto untouched = dir_ / "none.html";
    // A default request selects nothing, and then not even an empty file may appear.
    ExportHtmlPage({}, log_, texts_, {}, untouched, ',');
    EXPECT_FALSE(FileExists(untouched));
}

}  // namespace
}  // namespace aerotally
