/*
 * Feeds small log files to ConsoleLog and checks the session table, the player lists, the
 * selection tree and the progress reports that come out. The fixture writes the lines to a
 * temporary file and loads it with callbacks that count into a ProgressLog, so a test can compare
 * both the result and the course of the load. One ConsoleLog serves a whole test, which lets a
 * second load show what is replaced, what survives a failed open and what an error halfway leaves
 * behind.
 */
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "log/console_log.h"
#include "log/time_stamps.h"
#include "platform/errors.h"
#include "test_support.h"

namespace aerotally {
namespace {

using testing::Append;
using testing::BeginLine;
using testing::EndLine;
using testing::StatBlockLines;

// Records what a load reports through its progress window.
struct ProgressLog {
    std::vector<std::string> messages;
    int logins = 0;
    // Starts at -1 so that a load which never sets a range can be told from one that sets it to 0.
    int maximum = -1;
    int steps = 0;
    int opened = 0;
    int closed = 0;
    std::vector<std::string> shown;  // messages, with the number of windows closed before each
    std::vector<int> closedAtMessage;

    // The callbacks hold a pointer to this object, so it must stay in place as long as the
    // returned Interaction or a Progress made from it is in use.
    Interaction ui() {
        Interaction interaction;
        interaction.showMessage = [this](std::string_view m) {
            shown.emplace_back(m);
            closedAtMessage.push_back(closed);
        };
        // Each opened window gets its own Progress, but all of them count into the same fields;
        // opened and closed therefore match only if every window was closed.
        interaction.openProgress = [this] {
            ++opened;
            Progress progress;
            progress.setMessage = [this](std::string_view m) { messages.emplace_back(m); };
            progress.countLogin = [this] { ++logins; };
            progress.setProgressRange = [this](int, int max, int) { maximum = max; };
            progress.stepProgress = [this] { ++steps; };
            progress.close = [this] { ++closed; };
            return progress;
        };
        return interaction;
    }
};

class ConsoleLogTest : public ::testing::Test {
protected:
    // Repeated calls load into the same ConsoleLog, and the returned reference is to that one
    // object: a reference from an earlier call shows the newer contents. The counts in progress_
    // add up across loads unless the test resets them.
    ConsoleLog& Load(const std::vector<std::string>& lines, std::string_view name = "logfile.log") {
        auto path = dir_ / name;
        testing::WriteBytes(path, testing::JoinLines(lines));
        log_.LoadLogFile(path, texts_, progress_.ui());
        return log_;
    }

    testing::TempDir dir_;
    Sprache texts_;
    ProgressLog progress_;
    ConsoleLog log_;
};

// Walks the tree depth first, parent before children, and indents each level by two blanks, so
// that one list of strings pins down texts, order and nesting together.
std::vector<std::string> TreeTexts(const TreeNode& node, int level = 0) {
    std::vector<std::string> texts{std::string(static_cast<std::size_t>(level) * 2, ' ') + node.text()};
    for (std::size_t i = 0; i < node.childCount(); ++i) Append(texts, TreeTexts(node.child(i), level + 1));
    return texts;
}

TEST_F(ConsoleLogTest, SessionsPlayersAndTree) {
    std::vector<std::string> lines;
    Append(lines, StatBlockLines("7:00:00 PM", "Early"));  // before any session
    lines.push_back(BeginLine("Sep 25, 2003 8:01:07 PM"));
    lines.push_back("[8:01:12 PM] Chat: Pilot1: Hallo");
    // B comes twice on purpose. The session list expected below is B, A, C, which is the order of
    // the blocks read from last to first with each name taken once.
    for (const char* name : {"C", "B", "A", "B"}) Append(lines, StatBlockLines("8:03:07 PM", name));
    lines.push_back(std::string("[8:03:07 PM] ") + testing::kSep);
    lines.push_back(EndLine("Sep 25, 2003 8:45:12 PM"));
    lines.push_back(BeginLine("Sep 26, 2003 7:30:00 PM"));
    Append(lines, StatBlockLines("7:32:00 PM", "pilot1"));
    lines.push_back(EndLine("Sep 26, 2003 8:00:00 PM"));
    // This session has neither an END line nor a player, which covers an open end and a node that
    // holds only Chat.
    lines.push_back(BeginLine("Sep 27, 2003 7:30:00 PM"));
    lines.push_back("trailing line");

    const auto& log = Load(lines);
    EXPECT_EQ(log.info().FileName, "logfile.log");
    ASSERT_EQ(log.info().SessionCount, 3);
    const auto& first = log.sessions()[0];
    // The table keeps day.month.year on a 24-hour clock, while the tree below shows the same date
    // as 09/25/2003.
    EXPECT_EQ(first.StartDate, "25.09.2003");
    EXPECT_EQ(first.StartTime, "20:01:07");
    EXPECT_EQ(first.PlayerCount, 3);
    EXPECT_EQ(log.SessionPlayers(0), (std::vector<std::string_view>{"B", "A", "C"}));
    // No END after the last BEGIN: the session runs to the file's last line.
    EXPECT_EQ(log.sessions()[2].EndLine, static_cast<std::int32_t>(lines.size()) - 1);
    // Early, whose block precedes the first BEGIN, belongs to no session but still counts among
    // all players. This list is sorted, unlike the list of a session.
    EXPECT_EQ(log.allPlayers(), (std::vector<std::string>{"A", "B", "C", "Early", "pilot1"}));

    ASSERT_TRUE(log.tree());
    // The first child of the root holds the overall players, so session i is child i + 1. The
    // number in brackets is the session count at the root and the player count at a session.
    EXPECT_EQ(TreeTexts(*log.tree()), (std::vector<std::string>{
                                          "logfile.log (3)",
                                          "  Gesamtstatistik",
                                          "    A",
                                          "    B",
                                          "    C",
                                          "    Early",
                                          "    pilot1",
                                          "  Spiel vom: 09/25/2003 - 20:01:07 (3)",
                                          "    B",
                                          "    A",
                                          "    C",
                                          "    Chat",
                                          "  Spiel vom: 09/26/2003 - 19:30:00 (1)",
                                          "    pilot1",
                                          "    Chat",
                                          "  Spiel vom: 09/27/2003 - 19:30:00 (0)",
                                          "    Chat",
                                      }));

    EXPECT_EQ(progress_.messages,
              (std::vector<std::string>{"Datei einlesen", "Logins erfassen", "Grundwerte ermitteln",
                                        "Spieler ermitteln", "Gesamtspieler ermitteln", "Auswahltask erstellen"}));
    EXPECT_EQ(progress_.logins, 3);
    EXPECT_EQ(progress_.maximum, 8);
    // The steps taken equal the maximum that was set, so the bar neither stops short nor runs past
    // its end.
    EXPECT_EQ(progress_.steps, 8);
    EXPECT_EQ(progress_.closed, progress_.opened);
}

// Bounds are line indexes from zero, and both ends belong to the session.
struct BoundsCase {
    const char* what;
    std::vector<std::string> lines;
    std::vector<std::pair<int, int>> bounds;  // BeginLine, EndLine per session
};

// A session ends at its first END line, or on the line before the next BEGIN, or on the last line
// of the file, whichever comes first. In b, b, x, e the second BEGIN cuts the first session to
// 0..0, and the second runs to the END at 3.
TEST_F(ConsoleLogTest, SessionBounds) {
    const std::string b = BeginLine("Sep 25, 2003 8:01:07 PM");
    const std::string e = EndLine("Sep 25, 2003 8:45:12 PM");
    const std::string both = b + " " + e;
    const BoundsCase cases[] = {
        {"two BEGIN lines in a row", {b, b, "x", e}, {{0, 0}, {1, 3}}},
        {"no END: to the last line", {b, "x", "y"}, {{0, 2}}},
        {"BEGIN on the last line", {b, "x", b}, {{0, 1}, {2, 2}}},
        {"a one-line file", {b}, {{0, 0}}},
        {"END END", {b, e, e}, {{0, 1}}},
        {"END before the first BEGIN", {e, b, "x"}, {{1, 2}}},
        {"a line with both markers", {b, both, "x", e}, {{0, 1}, {1, 3}}},
        {"11 dashes are no BEGIN", {"----------- BEGIN log session -------------", b}, {{1, 1}}},
    };
    for (const auto& c : cases) {
        const auto& log = Load(c.lines);
        // An assertion rather than an expectation, because the loop below indexes the sessions by
        // the number of expected bounds.
        ASSERT_EQ(log.sessions().size(), c.bounds.size()) << c.what;
        for (std::size_t i = 0; i < c.bounds.size(); ++i) {
            EXPECT_EQ(log.sessions()[i].BeginLine, c.bounds[i].first) << c.what;
            EXPECT_EQ(log.sessions()[i].EndLine, c.bounds[i].second) << c.what;
        }
    }
}

TEST_F(ConsoleLogTest, StatBlockFraming) {
    std::vector<std::string> lines{BeginLine("Sep 25, 2003 8:01:07 PM")};
    lines.push_back(testing::kSep);  // followed by another separator: no block
    // The trailing blank is not part of the name: the two blocks stay two in SessionBlocks, but
    // they give a single player.
    Append(lines, StatBlockLines("8:03:07 PM", "Pilot1 "));
    Append(lines, StatBlockLines("8:03:07 PM", "Pilot1"));  // the same player without the blank
    // A Name line alone is not enough for a block; without a separator leading to it, NoSeparator
    // must not become a player.
    lines.push_back("[8:03:07 PM] Name: \tNoSeparator");
    lines.push_back("[8:03:07 PM] " + std::string(testing::kSep));  // last line: opens no block
    const auto& log = Load(lines);
    EXPECT_EQ(log.sessions()[0].PlayerCount, 1);
    EXPECT_EQ(log.SessionPlayerName(0, 0), "Pilot1");
    EXPECT_EQ(log.SessionBlocks(0).size(), 2u);
    EXPECT_THROW((void)log.SessionPlayerName(0, 1), ListIndexError);
}

TEST_F(ConsoleLogTest, EmptyAndBracketlessStamps) {
    // The BEGIN line has no bracketed stamp, so the session is still found but its date and time
    // are empty.
    std::vector<std::string> lines{"------------ BEGIN log session -------------"};
    Append(lines, StatBlockLines("8:03:07 PM", ""));
    const auto& log = Load(lines);
    EXPECT_EQ(log.sessions()[0].StartDate, "");
    EXPECT_EQ(log.sessions()[0].PlayerCount, 1);  // the empty name is a name
    ASSERT_TRUE(log.tree());
    // The fixed parts of the text stay when date and time are empty: the two slashes of the date
    // remain, and two blanks stand where the time would be.
    EXPECT_EQ(log.tree()->child(1).text(), "Spiel vom: // -  (1)");
}

TEST_F(ConsoleLogTest, OddStampsGiveLongTextsKeptExactly) {
    // The extra words end up in the converted date and time and make both longer than 20
    // characters, far beyond the normal 10 and 8.
    const std::string stamp = "Sep 25 of the year, 2003 8:01:07 or thereabouts PM";
    std::vector<std::string> lines{BeginLine(stamp)};
    Append(lines, StatBlockLines("8:03:07 PM", "Pilot1"));
    lines.push_back(BeginLine("Sep 26, 2003 8:01:07 PM"));
    const auto& log = Load(lines);
    // The expected values come from the same conversion functions, so this test is about storing
    // and showing the texts without cutting them, not about the conversion.
    const std::string date = StampToDate(stamp);
    const std::string time = StampToTime(stamp);
    EXPECT_GT(date.size(), 20u);
    EXPECT_GT(time.size(), 20u);
    EXPECT_EQ(log.sessions()[0].StartDate, date);
    EXPECT_EQ(log.sessions()[0].StartTime, time);
    // The long texts of the first session must not spill into the next one.
    EXPECT_EQ(log.sessions()[1].StartDate, "26.09.2003");
    EXPECT_EQ(log.tree()->child(1).text(), "Spiel vom: " + TreeDateText(date) + " - " + time + " (1)");
}

TEST_F(ConsoleLogTest, AFileThatCannotBeOpenedChangesNothing) {
    // Gives the log contents that the failed load could damage. Only the messages are cleared
    // afterwards, so opened and closed cover both loads.
    Load({BeginLine("Sep 25, 2003 8:01:07 PM"), "x"});
    progress_.messages.clear();
    EXPECT_THROW(log_.LoadLogFile(dir_ / "missing.log", texts_, progress_.ui()), FileOpenError);
    // The first message is sent before the file is opened, so it appears even for a missing file,
    // and nothing follows it.
    EXPECT_EQ(progress_.messages, std::vector<std::string>{"Datei einlesen"});
    EXPECT_EQ(log_.info().FileName, "logfile.log");
    EXPECT_EQ(log_.sessions().size(), 1u);
    EXPECT_TRUE(log_.tree());
    EXPECT_EQ(progress_.closed, progress_.opened);
}

TEST_F(ConsoleLogTest, ALoadWithoutSessionsDropsTheTableButKeepsAllPlayers) {
    std::vector<std::string> first{BeginLine("Sep 25, 2003 8:01:07 PM")};
    Append(first, StatBlockLines("8:03:07 PM", "Pilot1"));
    Load(first);
    int removed = 0;
    // Drops the counts of the first load, so that the figures below belong to the second load
    // alone.
    progress_ = {};
    testing::WriteBytes(dir_ / "none.log", testing::JoinLines(StatBlockLines("8:03:07 PM", "Other")));
    // The last argument is called once in this load, which takes away the sessions and the tree of
    // the first file.
    log_.LoadLogFile(dir_ / "none.log", texts_, progress_.ui(), [&] { ++removed; });
    EXPECT_EQ(removed, 1);
    // The load stops after the search for logins, so the later stages send no message and set no
    // range.
    EXPECT_EQ(progress_.messages, (std::vector<std::string>{"Datei einlesen", "Logins erfassen"}));
    EXPECT_EQ(progress_.logins, 0);
    EXPECT_EQ(progress_.maximum, -1);  // the bar is never shown
    EXPECT_EQ(log_.info().SessionCount, 0);
    EXPECT_TRUE(log_.sessions().empty());
    EXPECT_FALSE(log_.tree());
    // The list is still that of the first file: Other, who has a block in the new file, is not
    // added, because the player stages were not reached.
    EXPECT_EQ(log_.allPlayers(), std::vector<std::string>{"Pilot1"});
    // The user learns why, once the progress window is gone.
    EXPECT_EQ(progress_.shown, std::vector<std::string>{"In dieser Datei wurde keine Spielsitzung gefunden.\n"
                                                        "Das Spiel schreibt Sitzungen erst, nachdem aeroTALLY es "
                                                        "vorbereitet hat und das Spiel einmal gestartet wurde."});
    EXPECT_EQ(progress_.closedAtMessage, std::vector<int>{1});
    EXPECT_EQ(progress_.closed, 1);
}

TEST_F(ConsoleLogTest, AnAnalysisErrorKeepsTheNewLinesAndThePartialTable) {
    Load({BeginLine("Sep 25, 2003 8:01:07 PM"), "x"});
    try {
        // The second stamp has x for its hour. Its date can still be converted, so the error comes
        // only with the time, after both sessions and their dates are in the table.
        Load({BeginLine("Sep 25, 2003 8:01:07 PM"), BeginLine("Sep 26, 2003 x:00:00 PM"), "y"}, "bad.log");
        FAIL();
    } catch (const IntegerConversionError& error) {
        EXPECT_STREQ(error.what(), "'x' ist kein g\xFCltiger Integerwert");
    }
    EXPECT_EQ(log_.info().FileName, "bad.log");
    EXPECT_EQ(log_.lines().size(), 3u);
    ASSERT_EQ(log_.sessions().size(), 2u);
    EXPECT_EQ(log_.sessions()[1].StartDate, "26.09.2003");
    EXPECT_EQ(log_.sessions()[0].StartTime, "20:01:07");
    EXPECT_EQ(log_.sessions()[1].StartTime, "");
    // The first load had built a tree; it must not remain beside the lines of another file.
    EXPECT_FALSE(log_.tree());
    EXPECT_EQ(progress_.closed, progress_.opened);
}

TEST_F(ConsoleLogTest, LineBreakKindsDoNotMatter) {
    std::vector<std::string> lines{BeginLine("Sep 25, 2003 8:01:07 PM")};
    Append(lines, StatBlockLines("8:03:07 PM", "Pilot1"));
    lines.push_back(EndLine("Sep 25, 2003 8:45:12 PM"));
    // The same lines are written once with bare LF and once through JoinLines, and both files must
    // give trees of equal size and the same session end.
    std::string lf;
    for (const auto& line : lines) lf += line + "\n";
    testing::WriteBytes(dir_ / "lf.log", lf);
    ConsoleLog other;
    // An empty Interaction sets no callback at all, and the load has to work without them.
    other.LoadLogFile(dir_ / "lf.log", texts_, {});
    const auto& log = Load(lines);
    ASSERT_TRUE(log.tree() && other.tree());
    EXPECT_EQ(TreeTexts(*log.tree()).size(), TreeTexts(*other.tree()).size());
    EXPECT_EQ(other.sessions()[0].EndLine, log.sessions()[0].EndLine);
}

// Reading a file can take seconds (a big one, or here one that comes through a
// pipe); the progress window must keep getting its messages meanwhile.
TEST_F(ConsoleLogTest, AFileThatComesSlowlyKeepsTheProgressWindowRunning) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no FIFOs in the file system";
#else
    const auto fifo = dir_ / "slow.log";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Atomic because the writer thread polls it while the load raises it through the callback.
    std::atomic<int> reading{0};
    Interaction ui;
    ui.openProgress = [&reading] {
        Progress progress;
        progress.setMessage = [&reading](std::string_view message) {
            if (message == "Datei einlesen") ++reading;
        };
        return progress;
    };
    // The writer needs its own thread: opening a FIFO for writing blocks until a reader opens it,
    // so doing both in one thread would hang. The jthread joins when it is destroyed, which is
    // before reading goes away, since it is declared later.
    std::jthread writer([&] {
        std::ofstream out(fifo, std::ios::binary);  // waits for the load to open it
        // The flush hands the lines to the reader at once, but the load sees the end of the file
        // only when this stream is closed at the end of the lambda.
        out << testing::JoinLines({BeginLine("Sep 25, 2003 8:01:07 PM"), "x"}) << std::flush;
        // The file ends once the window was told again, or after ten seconds without.
        for (int wait = 0; wait < 200 && reading < 2; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    });
    log_.LoadLogFile(fifo, texts_, ui);
    // A load that sent the message just once would leave the count at 1; the writer then gives up
    // after its 200 waits of 50 ms, and the test fails here instead of hanging.
    EXPECT_GE(reading, 2);
    EXPECT_EQ(log_.info().SessionCount, 1);
#endif
}

}  // namespace
}  // namespace aerotally
