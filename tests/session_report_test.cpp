/*
 * Covers the report shown for one session: ComputeSessionSummary draws date, minutes, players and
 * kills from the log, SummaryView puts them into German sentences, RankingLines lists the players
 * by score, and SessionNodeView joins the two. Most tests build a log from begin line, stat blocks
 * and last line, then compare figures, texts and formats. Summary and ranking fail separately: a
 * bad score spoils the ranking but leaves the summary standing. Expected texts are single-byte
 * strings, with umlauts as escapes, and have to match byte for byte.
 */
#include <gtest/gtest.h>

#include "platform/errors.h"
#include "stats/session_report.h"
#include "test_support.h"

namespace aerotally {
namespace {

using testing::Append;
using testing::BeginLine;
using testing::BlockValues;
using testing::EndLine;
using testing::StatBlockLines;

// The format of ordinary report lines; the headings and the first three places of the ranking
// differ from it.
constexpr CharFormat kPlain{8, {0, 0, 0}, false, false};

// A null state leaves the State line out of the block, which moves the kill lines up by one.
BlockValues Kills(int enemyAircraft, int score = 0, const char* state = "In Flight") {
    BlockValues values;
    values.enemy[0] = enemyAircraft;
    values.score = score;
    values.state = state;
    return values;
}

std::vector<std::string> Texts(const std::vector<TextLine>& lines) {
    std::vector<std::string> texts;
    for (const auto& line : lines) texts.push_back(line.text);
    return texts;
}

class SessionReportTest : public ::testing::Test {
protected:
    // One session from begin to end stamp holding the blocks.
    const ConsoleLog& LoadSession(const std::vector<std::vector<std::string>>& blocks,
                                  std::string_view begin = "Sep 25, 2003 8:00:00 PM",
                                  std::string_view end = "Sep 25, 2003 8:30:00 PM") {
        std::vector<std::string> lines{BeginLine(begin)};
        for (const auto& block : blocks) Append(lines, block);
        lines.push_back(EndLine(end));
        return Load(lines);
    }
    // Returns a reference to the fixture's one log. The next load replaces its contents, so a
    // reference from an earlier call then shows the new log.
    const ConsoleLog& Load(const std::vector<std::string>& lines) {
        log_ = testing::LoadLogLines(dir_, lines);
        return log_;
    }

    testing::TempDir dir_;
    Sprache texts_;
    ConsoleLog log_;
};

TEST_F(SessionReportTest, MinutesPlayedFromStartToTheLastLine) {
    struct Case {
        const char* begin;
        std::string last;
        std::int32_t minutes;
    };
    // Seconds are dropped: 8:01:07 to 9:00:30 is 59 minutes and 23 seconds and gives 59. The last
    // line needs a stamp but no end marker. An end at 7:59 PM after a start at 8:00 PM counts as
    // the next day even though its date says otherwise: 1440 - 1 = 1439.
    const Case cases[] = {
        {"Sep 25, 2003 11:50:00 PM", EndLine("Sep 26, 2003 12:20:00 AM"), 30},
        {"Sep 25, 2003 8:00:00 PM", EndLine("Sep 25, 2003 8:00:00 PM"), 0},
        {"Sep 25, 2003 8:01:07 PM", "[9:00:30 PM] a line that is no marker", 59},
        {"25.09.2003 20:00:00", EndLine("25.09.2003 23:59:59"), 239},
        {"Sep 25, 2003 8:00:00 PM", EndLine("Sep 25, 2003 7:59:00 PM"), 1439},
    };
    for (const Case& c : cases) {
        const auto& log = Load({BeginLine(c.begin), c.last});
        auto summary = ComputeSessionSummary(log, 0);
        EXPECT_EQ(summary.FReportMinutes, c.minutes) << c.begin << " to " << c.last;
        EXPECT_EQ(summary.FReportDate, "25.09.2003");
        EXPECT_EQ(summary.FReportPlayers, 0);
        EXPECT_EQ(summary.FReportKills, 0);
        // Without kills there is nothing to divide by, and -1 stands for no frequency.
        EXPECT_EQ(summary.FReportMinutesPerKill, -1);
    }
}

TEST_F(SessionReportTest, MinutesPerKillRoundsHalfUp) {
    struct Case {
        int kills;
        std::int32_t minutesPerKill;
    };
    // The session lasts 30 minutes: 30 / 20 = 1.5 gives 2, 30 / 12 = 2.5 gives 3, and 30 / 100 =
    // 0.3 gives 0. The 2.5 tells rounding half up from rounding to the even neighbour, which would
    // give 2.
    for (const Case& c : {Case{20, 2}, Case{30, 1}, Case{10, 3}, Case{100, 0}, Case{12, 3}, Case{0, -1}}) {
        const auto& log = LoadSession({StatBlockLines("8:10:00 PM", "A", Kills(c.kills))});
        auto summary = ComputeSessionSummary(log, 0);
        EXPECT_EQ(summary.FReportMinutes, 30);
        EXPECT_EQ(summary.FReportKills, c.kills);
        EXPECT_EQ(summary.FReportMinutesPerKill, c.minutesPerKill) << c.kills << " kills";
    }
}

TEST_F(SessionReportTest, KillsAreThoseOfEachPlayersLastBlock) {
    auto lacking = StatBlockLines("8:20:00 PM", "C", Kills(50));
    // The kill line is expected at index 4, or at 3 when the block has no State line. With neither
    // place holding the right label, C still counts as a player but adds no kills, and his older
    // block does not step in.
    lacking[3] = "[8:20:00 PM] State: \tLanded";
    lacking[4] = "[8:20:00 PM] Enemy Plane Kill: \t50";  // the line lacks its label in both places
    const auto& log = LoadSession({
        StatBlockLines("8:05:00 PM", "A", Kills(100)),
        StatBlockLines("8:05:00 PM", "C", Kills(1000)),  // older than C's last block: not counted
        StatBlockLines("8:10:00 PM", "A", Kills(3)),
        StatBlockLines("8:10:00 PM", "B", Kills(4, 0, nullptr)),  // no State: the kill line is one earlier
        lacking,
    });
    // A adds 3, B adds 4 and C nothing, which makes 7; 30 / 7 is about 4.3 and rounds to 4.
    auto summary = ComputeSessionSummary(log, 0);
    EXPECT_EQ(summary.FReportPlayers, 3);
    EXPECT_EQ(summary.FReportKills, 7);
    EXPECT_EQ(summary.FReportMinutesPerKill, 4);
}

TEST_F(SessionReportTest, ConversionErrors) {
    auto badKill = StatBlockLines("8:10:00 PM", "A", Kills(1));
    // A trailing blank is enough to make the number unreadable; the message quotes the text with
    // the blank.
    badKill[4] += " ";
    struct Case {
        std::vector<std::string> lines;
        std::string message;
    };
    const Case cases[] = {
        {{"------------ BEGIN log session -------------", EndLine("Sep 25, 2003 8:30:00 PM")},
         "'' ist keine g\xFCltige Datums- und Uhrzeitangabe"},
        {{BeginLine("Sep 25, 2003 8:00:00 PM"), "a last line without stamp"},
         "'' ist keine g\xFCltige Datums- und Uhrzeitangabe"},
        {[&] {
             std::vector<std::string> lines{BeginLine("Sep 25, 2003 8:00:00 PM")};
             Append(lines, badKill);
             lines.push_back(EndLine("Sep 25, 2003 8:30:00 PM"));
             return lines;
         }(),
         "'1 ' ist kein g\xFCltiger Integerwert"},
    };
    for (const Case& c : cases) {
        const auto& log = Load(c.lines);
        // Caught by hand instead of with EXPECT_THROW because the message is compared too.
        try {
            (void)ComputeSessionSummary(log, 0);
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const PlatformError& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

TEST_F(SessionReportTest, DurationSentences) {
    // The hour wording starts at exactly 60 minutes, with a singular form for one hour and the
    // rest of the minutes kept even when it is 0: 125 = 2 * 60 + 5. The spelling belongs to the
    // expected text.
    EXPECT_EQ(DurationSentence(59, texts_), "Es wurde 59 Minuten am Spiel teilgenohmen.");
    EXPECT_EQ(DurationSentence(60, texts_), "Es wurde eine Stunde und 0 Minuten am Spiel teilgenohmen.");
    EXPECT_EQ(DurationSentence(125, texts_), "Es wurde 2 Stunden und 5 Minuten am Spiel teilgenohmen.");
}

TEST_F(SessionReportTest, SummaryWithoutPlayersStopsAfterTheDuration) {
    // The values are date, minutes, players, kills and minutes per kill, in that order. With 0
    // players no sentence about players or kills follows.
    auto view = SummaryView({"25.09.2003", 45, 0, 0, -1}, texts_);
    EXPECT_EQ(view.alignment, Alignment::Left);
    std::vector<TextLine> expected{
        {"Einsatz vom 25.09.2003:", {14, {0, 0, 0}, true, true}},
        {"", kPlain},
        {"Es wurde 45 Minuten am Spiel teilgenohmen.", kPlain},
    };
    EXPECT_EQ(view.lines, expected);
}

TEST_F(SessionReportTest, SummaryLinesForPlayersKillsAndFrequency) {
    struct Case {
        SessionSummary summary;
        std::vector<std::string> tail;  // after heading, empty line and duration
    };
    // One player and one kill have singular sentences. No kills means no frequency line, 1 minute
    // per kill has its own wording, and 0, as from 100 kills in 30 minutes, goes through the
    // general one.
    const Case cases[] = {
        {{"25.09.2003", 30, 1, 0, -1},
         {"Hier hat nur ein Spieler seine Runden gedreht.", "Flugzeugabsch\xFCsse gab es hier leider keine!"}},
        {{"25.09.2003", 30, 2, 1, 30},
         {"2 Spieler haben am Spiel teilgenohmen.", "1 Abschu\xDF wurde erzielt.",
          "Etwa alle 30 Minuten wurde ein Flugzeug abgeschossen."}},
        {{"25.09.2003", 30, 5, 30, 1},
         {"5 Spieler haben am Spiel teilgenohmen.", "30 Absch\xFCsse wurden insgesamt erzielt.",
          "Etwa jede Minute wurde ein Flugzeug vom Himmel geholt."}},
        {{"25.09.2003", 30, 5, 100, 0},
         {"5 Spieler haben am Spiel teilgenohmen.", "100 Absch\xFCsse wurden insgesamt erzielt.",
          "Etwa alle 0 Minuten wurde ein Flugzeug abgeschossen."}},
    };
    for (const Case& c : cases) {
        auto view = SummaryView(c.summary, texts_);
        // The lines are indexed below, so a wrong count has to end the test here.
        ASSERT_EQ(view.lines.size(), 3 + c.tail.size());
        for (std::size_t i = 0; i < c.tail.size(); ++i) {
            EXPECT_EQ(view.lines[3 + i].text, c.tail[i]);
            EXPECT_EQ(view.lines[3 + i].format, kPlain);
        }
    }
}

TEST_F(SessionReportTest, RankingByScoreKeepsSessionOrderForEqualScores) {
    // Read from the end, the session player order is A, B, C, D, E.
    const auto& log = LoadSession({
        StatBlockLines("8:05:00 PM", "A", Kills(0, 99)),  // A's older block: its score does not count
        StatBlockLines("8:10:00 PM", "E", Kills(0, 7)),
        StatBlockLines("8:10:00 PM", "D", Kills(0, -1)),
        StatBlockLines("8:10:00 PM", "C", Kills(0, 5)),
        StatBlockLines("8:10:00 PM", "B", Kills(0, 7)),
        StatBlockLines("8:10:00 PM", "A", Kills(0, 5)),
    });
    // Four heading lines come first, then score, two tabs and name for each player. B stays ahead
    // of E and A ahead of C because equal scores keep the session order; A's older 99 would have
    // put him first.
    auto lines = RankingLines(log, 0, texts_);
    EXPECT_EQ(Texts(lines),
              (std::vector<std::string>{"", "", "Rangliste:", "", "7\t\tB", "7\t\tE", "5\t\tA", "5\t\tC", "-1\t\tD"}));
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0].format, kPlain);
    EXPECT_EQ(lines[1].format, kPlain);
    EXPECT_EQ(lines[2].format, (CharFormat{12, {0, 0, 0}, true, true}));
    EXPECT_EQ(lines[3].format, kPlain);
    // The format goes by place, not by score: B and E both have 7 but get different ones. From the
    // fourth place on, lines are plain.
    EXPECT_EQ(lines[4].format, (CharFormat{14, {235, 0, 0}, false, false}));
    EXPECT_EQ(lines[5].format, (CharFormat{12, {221, 0, 0}, false, false}));
    EXPECT_EQ(lines[6].format, (CharFormat{10, {148, 0, 0}, false, false}));
    EXPECT_EQ(lines[7].format, kPlain);
    EXPECT_EQ(lines[8].format, kPlain);
}

TEST_F(SessionReportTest, RankingWithABadScoreYieldsNoLines) {
    auto bad = StatBlockLines("8:10:00 PM", "B", Kills(0, 3));
    // Index 2 of a block is its Score line.
    bad[2] = "[8:10:00 PM] Score: \tx";
    const auto& log = LoadSession({bad, StatBlockLines("8:10:00 PM", "A", Kills(0, 5))});
    std::vector<TextLine> lines;
    // The assignment does not happen when the call throws, so even the valid score of A is not
    // shown as half a ranking.
    EXPECT_THROW(lines = RankingLines(log, 0, texts_), IntegerConversionError);
    EXPECT_TRUE(lines.empty());
}

TEST_F(SessionReportTest, SessionViewIsTheSummaryAndTheRankingOnlyWhenThereArePlayers) {
    {
        const auto& log = LoadSession({StatBlockLines("8:10:00 PM", "A", Kills(1, 5))});
        const SessionView shown = SessionNodeView(log, 0, texts_);
        std::vector<TextLine> expected = SummaryView(ComputeSessionSummary(log, 0), texts_).lines;
        const std::vector<TextLine> ranking = RankingLines(log, 0, texts_);
        expected.insert(expected.end(), ranking.begin(), ranking.end());
        EXPECT_EQ(shown.view.lines, expected);
        EXPECT_FALSE(shown.rankingError);
    }
    {
        // Without blocks there are no players, and not even the ranking's heading may appear.
        const auto& log = LoadSession({});
        const SessionView shown = SessionNodeView(log, 0, texts_);
        EXPECT_EQ(shown.view.lines, SummaryView(ComputeSessionSummary(log, 0), texts_).lines);
        EXPECT_FALSE(shown.rankingError);
    }
}

TEST_F(SessionReportTest, SessionViewWithAFailingRankingKeepsTheSummaryAndItsError) {
    auto bad = StatBlockLines("8:10:00 PM", "B", Kills(0, 3));
    bad[2] = "[8:10:00 PM] Score: \tx";
    // The kill line of this block is intact, so the summary can still be computed.
    const auto& log = LoadSession({bad});
    const SessionView shown = SessionNodeView(log, 0, texts_);
    EXPECT_EQ(shown.view.lines, SummaryView(ComputeSessionSummary(log, 0), texts_).lines);
    ASSERT_TRUE(shown.rankingError);
    // The error is carried as an exception pointer, and rethrowing it shows that its type was
    // kept.
    EXPECT_THROW(std::rethrow_exception(shown.rankingError), IntegerConversionError);
}

}  // namespace
}  // namespace aerotally
