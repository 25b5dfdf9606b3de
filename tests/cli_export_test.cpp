/*
 * Runs the command line program's export as a separate process and checks its files, output and
 * exit codes. The fixture writes a small log to a temporary directory and also loads it in memory,
 * so a file written by the program can be compared byte for byte with what the export functions
 * produce directly from the same sessions. Further tests cover the choice between log and HTML
 * format, option sets that must be refused, and failures that appear only once the log or the
 * target is used.
 */
#include <gtest/gtest.h>

#include "export/export_operations.h"
#include "export/html_page.h"
#include "platform/conversions.h"
#include "test_support.h"

namespace aerotally {
namespace {

namespace fs = std::filesystem;
using testing::Append;
using testing::BeginLine;
using testing::EndLine;
using testing::ReadBytes;
using testing::RunCommand;
using testing::StatBlockLines;

class CliExportTest : public ::testing::Test {
protected:
    // Three sessions with different content: session 0 has chat and two players, session 1 has
    // chat but no statistics, session 2 has only one player's statistics. J\xE4ger appears in
    // sessions 0 and 2, so a player export across sessions has more than one to collect.
    void SetUp() override {
        std::vector<std::string> lines{BeginLine("Sep 25, 2003 8:00:00 PM"), "[8:01:12 PM] Chat: Pilot1: Hallo"};
        Append(lines, StatBlockLines("8:03:07 PM", "Pilot1", {.score = 10}));
        Append(lines, StatBlockLines("8:03:07 PM", "J\xE4ger", {.score = 4}));
        lines.push_back(EndLine("Sep 25, 2003 8:30:00 PM"));
        Append(lines, {BeginLine("Sep 26, 2003 8:00:00 PM"), "[8:01:12 PM] Chat: Pilot1: anyone?",
                       EndLine("Sep 26, 2003 8:10:00 PM")});
        lines.push_back(BeginLine("Sep 27, 2003 8:00:00 PM"));
        Append(lines, StatBlockLines("8:03:07 PM", "J\xE4ger", {.score = 7}));
        lines.push_back(EndLine("Sep 27, 2003 8:10:00 PM"));
        log_ = testing::LoadLogLines(dir_, lines, "logfile.log");
    }

    // Puts the subcommand and the log's path in front, so callers pass only the options that vary.
    [[nodiscard]] testing::CommandResult Export(std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), {"export", (dir_ / "logfile.log").string()});
        return RunCommand(AEROTALLY_CLI, arguments, dir_);
    }

    testing::TempDir dir_;
    ConsoleLog log_;
    Sprache texts_;
};

TEST_F(CliExportTest, EveryNodeKindWritesWhatItsOperationWrites) {
    using Operation = std::function<void(const fs::path&)>;
    const Interaction ui;
    // Each case pairs the options with the direct call that must write the same file. The player's
    // name goes to the program as UTF-8 (\xC3\xA4) but to the functions in the log's single-byte
    // form (\xE4), so a match also shows that the program converts it.
    const std::pair<std::vector<std::string>, Operation> cases[] = {
        {{"--root"}, [&](const fs::path& t) { ExportWholeLog(log_, texts_, ui, t); }},
        {{"--overall"}, [&](const fs::path& t) { ExportOverall(log_, texts_, ui, t); }},
        {{"--player", "J\xC3\xA4ger"},
         [&](const fs::path& t) { ExportPlayerSessions(log_, texts_, ui, t, "J\xE4ger"); }},
        {{"--session", "1"}, [&](const fs::path& t) { ExportSession(log_, texts_, ui, t, 1); }},
        {{"--session", "0", "--player", "J\xC3\xA4ger"},
         [&](const fs::path& t) { ExportSessionLeaf(log_, texts_, ui, t, "J\xE4ger", 0); }},
        {{"--session", "1", "--chat"}, [&](const fs::path& t) { ExportSessionLeaf(log_, texts_, ui, t, "Chat", 1); }},
    };
    int n = 0;
    for (const auto& [options, operation] : cases) {
        // The target has no ending, so the program must add ".log" itself: for the first case it
        // is given cli0, prints and writes cli0.log, and is compared with direct0.log.
        const auto chosen = dir_ / ("cli" + std::to_string(n));
        const auto expected = dir_ / ("direct" + std::to_string(n++) + ".log");
        std::vector<std::string> arguments{"--to", chosen.string()};
        Append(arguments, options);
        const auto run = Export(arguments);
        EXPECT_EQ(run.exitCode, 0) << options[0] << run.err;
        EXPECT_EQ(run.out, chosen.string() + ".log\n");
        operation(expected);
        EXPECT_EQ(ReadBytes(chosen.string() + ".log"), ReadBytes(expected)) << options[0];
        // Two empty files would also compare equal, so the content is checked separately.
        EXPECT_FALSE(ReadBytes(expected).empty());
    }
}

// The page format by the ending or by --html, with the node options of the log export.
TEST_F(CliExportTest, HtmlByEndingOrFlag) {
    const auto html = dir_ / "abend.html";
    auto run = Export({"--to", html.string(), "--session", "0", "--player", "J\xC3\xA4ger"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, html.string() + "\n");
    // The expected page takes the system's decimal separator instead of a fixed one, so the
    // comparison does not assume a particular locale.
    EXPECT_EQ(ReadBytes(html),
              MakeHtmlPage({ExportKind::SessionLeaf, 0, "J\xE4ger"}, log_, texts_, SystemDecimalSeparator()));

    // With --html a target without an ending becomes abend.html, and no abend.log may appear
    // beside it.
    run = Export({"--to", (dir_ / "abend").string(), "--html", "--root"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, (dir_ / "abend.html").string() + "\n");
    EXPECT_TRUE(ReadBytes(dir_ / "abend.html").starts_with("<!DOCTYPE html>"));
    EXPECT_FALSE(fs::exists(dir_ / "abend.log"));
}

TEST_F(CliExportTest, UsageErrorsWriteNothing) {
    const auto target = (dir_ / "x.log").string();
    // In order: no node chosen, two nodes at once, --root or --overall combined with a narrower
    // choice, --chat without a session, a player and the chat together, a session that is not a
    // number, and no target.
    const std::vector<std::string> cases[] = {
        {"--to", target},
        {"--to", target, "--root", "--overall"},
        {"--to", target, "--root", "--session", "0"},
        {"--to", target, "--overall", "--player", "Pilot1"},
        {"--to", target, "--chat"},
        {"--to", target, "--player", "Pilot1", "--chat"},
        {"--to", target, "--session", "0", "--player", "Pilot1", "--chat"},
        {"--to", target, "--session", "first"},
        {"--root"},
    };
    for (const auto& arguments : cases) {
        const auto run = Export(arguments);
        EXPECT_NE(run.exitCode, 0) << arguments.back();
        EXPECT_NE(run.err, "") << arguments.back();
        EXPECT_FALSE(fs::exists(target)) << arguments.back();
    }
}

TEST_F(CliExportTest, SessionOutOfRangeAndUnwritableTarget) {
    // The log has sessions 0 to 2, so 3 is the first index out of range. The options themselves
    // are well formed; the error depends on the log's content.
    auto run = Export({"--to", (dir_ / "x").string(), "--session", "3"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "session index out of range\n");
    EXPECT_FALSE(fs::exists(dir_ / "x.log"));

    // A directory that already has the target's name makes creating the file fail. The message
    // names d.log unchanged, so an ending that is already there is not added again.
    fs::create_directory(dir_ / "d.log");
    run = Export({"--to", (dir_ / "d.log").string(), "--root"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "Datei " + (dir_ / "d.log").string() + " kann nicht erstellt werden\n");
}

}  // namespace
}  // namespace aerotally
