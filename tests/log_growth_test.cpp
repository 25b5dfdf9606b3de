// A log that the game goes on writing: reading only what was added must give what a
// load of the whole file gives, wherever the earlier read stopped; a log cut short
// or written anew is loaded whole again, and what was loaded stays meanwhile.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "log/console_log.h"
#include "platform/concurrency.h"
#include "stats/player_stats.h"
#include "stats/score_series.h"
#include "stats/unfinished_blocks.h"
#include "test_support.h"

namespace aerotally {
namespace {

using testing::Append;
using testing::BeginLine;
using testing::EndLine;
using testing::StatBlockLines;

// Everything a load yields, as plain values.
struct Loaded {
    std::vector<std::string> lines;
    std::vector<std::int32_t> beginLines, endLines, chatLines;
    std::vector<std::pair<std::int32_t, std::string>> blocks;
    std::vector<std::string> playerNames;
    std::vector<std::string> sessions;
    std::vector<std::string> allPlayers;
    std::vector<std::string> tree;
    std::int32_t sessionCount = 0;

    bool operator==(const Loaded&) const = default;
};

// The first difference, for the failure message.
std::string FirstDifference(const Loaded& a, const Loaded& b) {
    auto list = [](const std::vector<std::string>& v) {
        std::string s;
        for (const auto& e : v) s += e + "\n";
        return s;
    };
    auto numbers = [](const std::vector<std::int32_t>& v) {
        std::string s;
        for (auto n : v) s += std::to_string(n) + " ";
        return s;
    };
    auto blocks = [](const std::vector<std::pair<std::int32_t, std::string>>& v) {
        std::string s;
        for (const auto& [line, name] : v) s += std::to_string(line) + ":" + name + " ";
        return s;
    };
    if (a.lines != b.lines) return "lines:\n" + list(a.lines) + "---\n" + list(b.lines);
    if (a.beginLines != b.beginLines) return "begin: " + numbers(a.beginLines) + "| " + numbers(b.beginLines);
    if (a.endLines != b.endLines) return "end: " + numbers(a.endLines) + "| " + numbers(b.endLines);
    if (a.chatLines != b.chatLines) return "chat: " + numbers(a.chatLines) + "| " + numbers(b.chatLines);
    if (a.blocks != b.blocks) return "blocks: " + blocks(a.blocks) + "| " + blocks(b.blocks);
    if (a.playerNames != b.playerNames) return "players:\n" + list(a.playerNames) + "---\n" + list(b.playerNames);
    if (a.sessions != b.sessions) return "sessions:\n" + list(a.sessions) + "---\n" + list(b.sessions);
    if (a.allPlayers != b.allPlayers) return "all players:\n" + list(a.allPlayers) + "---\n" + list(b.allPlayers);
    if (a.tree != b.tree) return "tree:\n" + list(a.tree) + "---\n" + list(b.tree);
    if (a.sessionCount != b.sessionCount) return "session count";
    return "";
}

void Flatten(const TreeNode& node, int level, std::vector<std::string>& out) {
    out.push_back(std::to_string(level) + ":" + node.text());
    for (std::size_t i = 0; i < node.childCount(); ++i) Flatten(node.child(i), level + 1, out);
}

Loaded Snapshot(const ConsoleLog& log) {
    Loaded l;
    for (std::size_t i = 0; i < log.lines().size(); ++i) l.lines.emplace_back(log.lines()[i]);
    const LineIndex& index = log.index();
    l.beginLines = index.beginLines;
    l.endLines = index.endLines;
    l.chatLines = index.chatLines;
    for (const auto& block : index.blocks) l.blocks.emplace_back(block.separatorLine(), index.BlockPlayerName(block));
    l.playerNames.assign(index.playerNames.begin(), index.playerNames.end());
    for (std::size_t i = 0; i < log.sessions().size(); ++i) {
        const auto& s = log.sessions()[i];
        std::string players;
        for (auto name : log.SessionPlayers(static_cast<std::int64_t>(i))) players += std::string(name) + ",";
        l.sessions.push_back(s.StartDate.str() + "|" + s.StartTime.str() + "|" + std::to_string(s.PlayerCount) + "|" +
                             std::to_string(s.BeginLine) + "|" + std::to_string(s.EndLine) + "|" + players);
    }
    l.allPlayers = log.allPlayers();
    if (log.tree()) Flatten(*log.tree(), 0, l.tree);
    l.sessionCount = log.info().SessionCount;
    return l;
}

// Two sessions and the start of a third, with STAT blocks, chat, both break kinds.
std::string GrowingLog() {
    std::vector<std::string> lines{"[8:00:00 PM] before any session", BeginLine("Sep 25, 2003 8:01:07 PM"),
                                   "[8:01:12 PM] Chat: Pilot1: Hallo", "[8:01:13 PM] Chat: --- Pilot2 joins the game."};
    Append(lines, StatBlockLines("8:03:07 PM", "Pilot1"));
    Append(lines, StatBlockLines("8:03:07 PM", "Pilot2"));
    lines.push_back(EndLine("Sep 25, 2003 8:45:12 PM"));
    lines.push_back(BeginLine("Sep 25, 2003 9:01:07 PM"));
    Append(lines, StatBlockLines("9:03:07 PM", "pilot1"));
    lines.push_back("[9:04:00 PM] Chat: tschuess");
    lines.push_back(BeginLine("Sep 25, 2003 9:30:00 PM"));
    Append(lines, StatBlockLines("9:33:07 PM", "Pilot3"));
    std::string text = testing::JoinLines(lines);
    // Some lone LF breaks too, so that a cut can fall on either kind.
    for (std::size_t at = text.find("\r\n[9:"); at != std::string::npos; at = text.find("\r\n[9:", at + 7)) {
        text.erase(at, 1);
    }
    return text;
}

class LogGrowthTest : public ::testing::Test {
protected:
    // A load of the whole text, under the name the growing log has.
    Loaded LoadWhole(std::string_view text, std::string_view name) {
        std::filesystem::create_directories(dir_ / "whole");
        testing::WriteBytes(dir_ / "whole" / name, text);
        ConsoleLog whole;
        whole.LoadLogFile(dir_ / "whole" / name, texts_, {});
        return Snapshot(whole);
    }
    void AppendTo(const std::filesystem::path& path, std::string_view bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::app);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // The text up to cut loaded from path, and then the rest taken up as growth.
    ConsoleLog LoadedThenGrown(const std::filesystem::path& path, std::string_view text, std::size_t cut) {
        testing::WriteBytes(path, text.substr(0, cut));
        ConsoleLog log;
        log.LoadLogFile(path, texts_, {});
        AppendTo(path, text.substr(cut));
        EXPECT_EQ(log.RefreshLogFile(texts_, {}), ConsoleLog::Refresh::kGrown) << "cut at byte " << cut;
        return log;
    }

    testing::TempDir dir_;
    Sprache texts_;
};

TEST_F(LogGrowthTest, AppendsCutAnywhereGiveWhatAWholeLoadGives) {
    // Every byte as the place where the earlier read stopped: inside lines and CR LF
    // pairs, inside STAT blocks and Name lines, between sessions; and a second
    // growth after the first.
    const std::string text = GrowingLog();
    const Loaded expected = LoadWhole(text, "growing.log");
    const auto path = dir_ / "growing.log";
    // Every byte of a separator and its Name line, of an END line and the BEGIN line
    // after it, of lines with lone LF breaks; every 37th byte elsewhere.
    auto window = [&](std::string_view from, std::string_view to) {
        const std::size_t begin = text.find(from);
        return std::pair{begin - 2, text.find(to, begin) + to.size() + 3};
    };
    const std::pair<std::size_t, std::size_t> windows[] = {window(testing::kSep, "Pilot1\r\n"),
                                                           window("-- END", "BEGIN log session -------------"),
                                                           window("[9:04:00", "9:30:00 PM]")};
    auto inWindow = [&](std::size_t cut) {
        for (auto [begin, end] : windows) {
            if (cut >= begin && cut < end) return true;
        }
        return false;
    };
    // Also when what the game may still be writing is left out until it is finished.
    for (const UnfinishedFrom& unfinished : {UnfinishedFrom{}, UnfinishedFrom{UnfinishedBlocksFrom}}) {
        for (std::size_t cut = 0; cut <= text.size(); ++cut) {
            if (cut % 37 != 0 && cut != text.size() && !inWindow(cut)) continue;
            testing::WriteBytes(path, text.substr(0, cut));
            ConsoleLog log;
            log.LoadLogFile(path, texts_, {}, {}, unfinished);
            const std::size_t second = cut + (text.size() - cut) / 3;
            AppendTo(path, text.substr(cut, second - cut));
            (void)log.RefreshLogFile(texts_, {}, {}, unfinished);
            AppendTo(path, text.substr(second));
            const auto result = log.RefreshLogFile(texts_, {}, {}, unfinished);
            EXPECT_EQ(result, cut == text.size() ? ConsoleLog::Refresh::kUnchanged : ConsoleLog::Refresh::kGrown);
            ASSERT_EQ(FirstDifference(Snapshot(log), expected), "") << "cut at byte " << cut;
        }
    }
}

TEST_F(LogGrowthTest, AppendsToALargeLogCutAcrossItsStretches) {
    // Large enough to be cut by several workers; the earlier read stops in the last
    // line, in a CR LF, and in the middle of the filler.
    const AtLeastWorkersForTests seams(2);
    std::string filler;
    for (int i = 0; filler.size() < (std::size_t{40} << 20); ++i) {
        filler += "[8:00:00 PM] Chat: line " + std::to_string(i) + " -- filler of some length\r\n";
    }
    const std::string text = filler + GrowingLog();
    const Loaded expected = LoadWhole(text, "large.log");
    const auto path = dir_ / "large.log";
    for (std::size_t cut : {filler.size() / 2 + 7, filler.size() - 1, filler.size() + 100, text.size() - 5}) {
        const ConsoleLog log = LoadedThenGrown(path, text, cut);
        EXPECT_EQ(FirstDifference(Snapshot(log), expected), "") << "cut at byte " << cut;
    }
}

TEST_F(LogGrowthTest, ALogWrittenAnewIsLoadedWholeAndWhatWasShownStaysMeanwhile) {
    const std::string first = GrowingLog();
    const Loaded before = LoadWhole(first, "logfile.log");
    const auto path = dir_ / "logfile.log";
    testing::WriteBytes(path, first);
    ConsoleLog log;
    log.LoadLogFile(path, texts_, {});

    // The game starts the log anew: cut to nothing, then written again, longer.
    std::filesystem::resize_file(path, 0);
    EXPECT_EQ(FirstDifference(Snapshot(log), before), "");
    const std::string second = GrowingLog() + "[10:00:00 PM] Chat: more\r\n";
    std::string rewritten = second;
    rewritten.replace(rewritten.find("8:01:07"), 7, "8:02:07");  // a new session start
    testing::WriteBytes(path, rewritten);
    EXPECT_EQ(FirstDifference(Snapshot(log), before), "");

    EXPECT_EQ(log.RefreshLogFile(texts_, {}), ConsoleLog::Refresh::kReloaded);
    EXPECT_EQ(FirstDifference(Snapshot(log), LoadWhole(rewritten, "logfile.log")), "");

    // Cut shorter than what was loaded, and replaced by another file.
    testing::WriteBytes(path, rewritten.substr(0, 100));
    EXPECT_EQ(log.RefreshLogFile(texts_, {}), ConsoleLog::Refresh::kReloaded);
    EXPECT_EQ(log.lines().size(), 2u);
    testing::WriteBytes(dir_ / "other.log", first);
    std::filesystem::rename(dir_ / "other.log", path);
    EXPECT_EQ(log.RefreshLogFile(texts_, {}), ConsoleLog::Refresh::kReloaded);
    EXPECT_EQ(FirstDifference(Snapshot(log), before), "");
    EXPECT_EQ(log.RefreshLogFile(texts_, {}), ConsoleLog::Refresh::kUnchanged);
}

TEST_F(LogGrowthTest, NothingPastANulIsTakenUp) {
    const auto path = dir_ / "stops.log";  // not "nul.log": that names a device on Windows
    const std::string text = GrowingLog();
    testing::WriteBytes(path, text.substr(0, 200) + std::string(1, '\0') + "rest");
    ConsoleLog log;
    log.LoadLogFile(path, texts_, {});
    const Loaded before = Snapshot(log);
    AppendTo(path, text.substr(200));
    EXPECT_EQ(log.RefreshLogFile(texts_, {}), ConsoleLog::Refresh::kUnchanged);
    EXPECT_EQ(FirstDifference(Snapshot(log), before), "");
}

// A log of more names than 16 bits number: the players numbered from 65,535 on,
// whose numbers the blocks keep beside them, read, grow and drop like the others.
TEST_F(LogGrowthTest, PlayersBeyondSixteenBitNumbersAreEachTheirOwn) {
    std::vector<std::string> lines{BeginLine("Sep 25, 2003 8:01:07 PM")};
    for (int i = 0; i < 65'540; ++i) {  // a separator and a Name line: a block to the index
        lines.push_back(std::string("[8:02:00 PM] ") + testing::kSep);
        lines.push_back("[8:02:00 PM] Name: \tF" + std::to_string(i));
    }
    Append(lines, StatBlockLines("8:03:07 PM", "Late", {.score = 5}));
    lines.push_back(EndLine("Sep 25, 2003 8:45:12 PM"));
    const std::string first = testing::JoinLines(lines);
    lines = {BeginLine("Sep 25, 2003 9:01:07 PM")};
    // Numbered 65,541, 65,540, 65,534 (the last narrow one), 65,535 (the first wide one), 1.
    for (const auto& [name, score] : {std::pair{"Later", 3}, {"Late", 7}, {"F65534", 2}, {"F65535", 4}, {"F1", 1}}) {
        Append(lines, StatBlockLines("9:03:07 PM", name, {.score = score}));
    }
    lines.push_back(EndLine("Sep 25, 2003 9:45:12 PM"));
    const std::string text = first + testing::JoinLines(lines);

    const Loaded expected = LoadWhole(text, "names.log");
    const auto path = dir_ / "names.log";
    // Between the sessions, and in Name lines of the second, where the first read
    // takes the name's start for a new (wide) player that the growth drops again: the
    // block then is a wide player's (Late) or a narrow one's (F1).
    for (std::size_t cut :
         {first.size(), text.find("\tLate\r\n", first.size()) + 3, text.find("\tF1\r\n", first.size()) + 2}) {
        const ConsoleLog log = LoadedThenGrown(path, text, cut);
        EXPECT_EQ(FirstDifference(Snapshot(log), expected), "") << "cut at byte " << cut;

        for (const auto& [name, score] :
             {std::pair{"Later", 3}, {"Late", 7}, {"F65534", 2}, {"F65535", 4}, {"F1", 1}}) {
            EXPECT_EQ(GetSessionPlayerStats(log, 1, name, texts_).stats.FScore, score) << name;
            EXPECT_EQ(SessionPlayerSeries(log, 1, name, texts_).points.size(), 1U) << name;
        }
        const FilePlayer late = GetFilePlayer(log, "Late", texts_);
        EXPECT_EQ(late.total.FScore, 12);
        EXPECT_EQ(late.series.points.size(), 2U);
    }
}

}  // namespace
}  // namespace aerotally
