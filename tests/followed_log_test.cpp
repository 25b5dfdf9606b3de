// A console log followed while the game writes it in pieces cut anywhere: every
// STAT block is handed on exactly once, with the figures and the session that
// the finished file gives it, and a broken block's error once.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "stats/followed_log.h"
#include "test_support.h"

namespace aerotally {
namespace {

using testing::Append;
using testing::BeginLine;
using testing::EndLine;
using testing::StatBlockLines;

// Everything a block's line tells, as one text.
std::string Described(const std::optional<std::int64_t>& session, std::string_view time, const PlayerStats& s) {
    std::string text = (session ? std::to_string(*session) : "-") + " " + std::string(time) + " " + s.FPlayerName +
                       " " + std::to_string(s.FScore) + " " + s.FState;
    for (auto value : s.FEnemyKills) text += " " + std::to_string(value);
    for (auto value : s.FFriendKills) text += " " + std::to_string(value);
    for (auto value : {s.FEnemyRadioKills, s.FFriendRadioKills, s.FFireBullets, s.FHitBullets, s.FHitAirBullets,
                       s.FFireRoskets, s.FHitRoskets, s.FFireBombs, s.FHitBombs}) {
        text += " " + std::to_string(value);
    }
    return text + " " + std::to_string(s.FBulletAccuracy) + " " + s.FHitsPerKill;
}

// Two sessions: blocks with and without State and Radio rows, chat, and a block
// broken by the game (a value that is no number).
std::string TwoSessions() {
    std::vector<std::string> lines{"[7:59:00 PM] Chat: before", BeginLine("Sep 25, 2003 8:01:07 PM"),
                                   "[8:01:12 PM] Chat: Pilot1: Hallo"};
    Append(lines, StatBlockLines("8:03:07 PM", "Pilot1",
                                 {.score = 12,
                                  .enemy = {2, 0, 1, 0, 0, 0, 0, 1},
                                  .ammo = {220, 40, 31, 4, 1, 2, 1},
                                  .enemyRadio = 3,
                                  .friendRadio = 1}));
    Append(lines,
           StatBlockLines("8:03:07 PM", "Pilot2", {.score = 4, .state = nullptr, .ammo = {50, 5, 5, 0, 0, 0, 0}}));
    std::vector<std::string> broken = StatBlockLines("8:03:08 PM", "Pilot3", {.score = 1});
    broken[5] = "[8:03:08 PM] Enemy Static Aircraft Kill: \tx1";
    Append(lines, broken);
    lines.push_back(EndLine("Sep 25, 2003 8:45:12 PM"));
    lines.push_back(BeginLine("Sep 25, 2003 9:01:07 PM"));
    Append(lines, StatBlockLines("9:03:07 PM", "Pilot2", {.score = 9, .ammo = {80, 20, 10, 0, 0, 0, 0}}));
    lines.push_back("[9:04:00 PM] Chat: Pilot2: bye");
    Append(lines, StatBlockLines("9:05:07 PM", "Pilot1", {.score = 15, .enemyRadio = 0, .friendRadio = 0}));
    lines.push_back(EndLine("Sep 25, 2003 9:45:12 PM"));
    return testing::JoinLines(lines);
}

class FollowedLogTest : public ::testing::Test {
protected:
    // What stats of the finished file give, block by block.
    std::vector<std::string> FromFinishedFile(std::string_view text) {
        testing::WriteBytes(dir_ / "finished.log", text);
        ConsoleLog log;
        log.LoadLogFile(dir_ / "finished.log", texts_, {});
        std::map<std::int32_t, std::int64_t> sessionOf;
        for (std::size_t k = 0; k < log.sessions().size(); ++k) {
            for (const auto& block : log.SessionBlocks(static_cast<std::int64_t>(k))) {
                sessionOf[block.separatorLine()] = static_cast<std::int64_t>(k);
            }
        }
        std::vector<std::string> blocks;
        for (const auto& block : log.index().blocks) {
            std::optional<std::int64_t> session;
            if (auto found = sessionOf.find(block.separatorLine()); found != sessionOf.end()) session = found->second;
            try {
                const std::string_view line = log.lines()[static_cast<std::size_t>(block.separatorLine())];
                blocks.push_back(
                    Described(session, line.substr(1, line.find(' ') - 1), ReadStatBlock(log, block, texts_).stats));
            } catch (const PlatformError& error) {
                blocks.push_back(std::string("broken: ") + error.what());
            }
        }
        return blocks;
    }

    // What the follower hands on while the text is written in pieces ending at cuts.
    std::vector<std::string> FollowedInPieces(std::string_view text, std::vector<std::size_t> cuts) {
        const auto path = dir_ / "live.log";
        std::filesystem::remove(path);
        FollowedLog followed(path, "");
        std::vector<std::string> blocks;
        auto take = [&] {
            followed.Read();
            followed.TakeBlocks(
                [&](const FollowedBlock& block) { blocks.push_back(Described(block.session, "", block.stats)); },
                [&](const PlatformError& error) { blocks.push_back(std::string("broken: ") + error.what()); });
        };
        take();  // before the game writes its first line
        cuts.push_back(text.size());
        std::sort(cuts.begin(), cuts.end());
        std::size_t written = 0;
        for (std::size_t cut : cuts) {
            std::ofstream(path, std::ios::binary | std::ios::app).write(text.data() + written, cut - written);
            written = cut;
            take();
        }
        return blocks;
    }

    testing::TempDir dir_;
    Sprache texts_;
};

// The time of a line is the stamp's clock; the follower hands on HH:MM:SS, the
// finished file's description keeps it as written: both are left out of the
// comparison of the figures, and checked apart below.
std::vector<std::string> WithoutTimes(std::vector<std::string> blocks) {
    for (auto& block : blocks) {
        if (const auto first = block.find(' '); !block.starts_with("broken") && first != std::string::npos) {
            block.erase(first + 1, block.find(' ', first + 1) - first - 1);
        }
    }
    return blocks;
}

TEST_F(FollowedLogTest, EveryBlockOnceWhereverTheGamesWritesAreCut) {
    const std::string text = TwoSessions();
    const std::vector<std::string> expected = WithoutTimes(FromFinishedFile(text));
    ASSERT_EQ(expected.size(), 5U);
    ASSERT_TRUE(expected[2].starts_with("broken: 'x1'"));
    // Every byte of Pilot1's first block (State, Radio rows) and of the END->BEGIN
    // seam, each with a CR cut from its LF and random cuts elsewhere.
    const std::size_t block = text.find(testing::kSep) - 14;
    const std::size_t blockEnd = text.find("Pilot2") - 60;
    const std::size_t seam = text.find("] -------------- END") - 24;
    const std::size_t seamEnd = text.find("BEGIN", seam) + 40;
    std::mt19937 random(26);
    std::uniform_int_distribution<std::size_t> anywhere(1, text.size() - 1);
    std::vector<std::size_t> crs;
    for (std::size_t at = text.find('\r'); at != std::string::npos; at = text.find('\r', at + 1)) crs.push_back(at + 1);
    std::uniform_int_distribution<std::size_t> anyCr(0, crs.size() - 1);
    std::size_t runs = 0;
    for (const auto& [from, to] : {std::pair{block, blockEnd}, {seam, seamEnd}}) {
        for (std::size_t cut = from; cut < to; ++cut, ++runs) {
            const std::vector<std::size_t> cuts{cut, crs[anyCr(random)], anywhere(random), anywhere(random),
                                                anywhere(random)};
            ASSERT_EQ(WithoutTimes(FollowedInPieces(text, cuts)), expected) << "cut at byte " << cut;
        }
    }
    EXPECT_GT(runs, 900U);
}

TEST_F(FollowedLogTest, TheBlocksTimeIsItsStampsClock) {
    const std::string text = TwoSessions();
    const auto followed = FollowedInPieces(text, {text.size() / 2});
    EXPECT_TRUE(followed[0].starts_with("0  Pilot1 12")) << followed[0];
    const auto path = dir_ / "live.log";
    FollowedLog log(path, "Pilot2");
    log.Read();
    std::vector<std::string> times;
    log.TakeBlocks([&](const FollowedBlock& block) { times.push_back(block.time); },
                   [](const PlatformError&) { FAIL(); });
    EXPECT_EQ(times, (std::vector<std::string>{"20:03:07", "21:03:07"}));
}

TEST_F(FollowedLogTest, ALogTheGameBeginsAnewIsFollowedFromItsStart) {
    const std::string text = TwoSessions();
    const std::string first = text.substr(0, text.find(BeginLine("Sep 25, 2003 9:01:07 PM")));
    const std::string second = text.substr(first.size());
    const auto path = dir_ / "live.log";
    testing::WriteBytes(path, first);
    FollowedLog followed(path, "");
    std::vector<std::string> names;
    auto take = [&] {
        followed.Read();
        followed.TakeBlocks([&](const FollowedBlock& block) { names.push_back(block.stats.FPlayerName); },
                            [&](const PlatformError&) { names.emplace_back("broken"); });
    };
    take();
    EXPECT_EQ(names, (std::vector<std::string>{"Pilot1", "Pilot2", "broken"}));

    // Cut short and written anew: its blocks from the first again.
    names.clear();
    std::filesystem::resize_file(path, 0);
    take();
    testing::WriteBytes(path, second);
    take();
    EXPECT_EQ(names, (std::vector<std::string>{"Pilot2", "Pilot1"}));

    // Removed, and made again a while later.
    names.clear();
    std::filesystem::remove(path);
    take();
    testing::WriteBytes(dir_ / "made.log", first);
    std::filesystem::rename(dir_ / "made.log", path);
    take();
    take();
    EXPECT_EQ(names, (std::vector<std::string>{"Pilot1", "Pilot2", "broken"}));
}

// A log that grows past the room its text was read into is read whole again:
// the blocks handed on before are not handed on again.
TEST_F(FollowedLogTest, ALogReadWholeAgainAfterGrowingALotHandsOnOnlyItsNewBlocks) {
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "300 MiB of text take gigabytes of shadow memory; one thread alone reads them";
#endif
    const std::string text = TwoSessions();
    const auto path = dir_ / "live.log";
    testing::WriteBytes(path, text);
    FollowedLog followed(path, "");
    std::vector<std::string> names;
    auto take = [&] {
        followed.Read();
        followed.TakeBlocks([&](const FollowedBlock& block) { names.push_back(block.stats.FPlayerName); },
                            [&](const PlatformError&) { names.emplace_back("broken"); });
    };
    take();
    ASSERT_EQ(names.size(), 5U);
    {
        std::string chat;  // a MiB of chat, written 300 times
        while (chat.size() < (std::size_t{1} << 20)) chat += "[9:50:00 PM] Chat: Pilot1: und weiter und weiter\r\n";
        std::ofstream out(path, std::ios::binary | std::ios::app);
        for (int i = 0; i < 300; ++i) out << chat;
        out << testing::JoinLines(StatBlockLines("9:55:07 PM", "Late"));
    }
    take();
    EXPECT_EQ(names, (std::vector<std::string>{"Pilot1", "Pilot2", "broken", "Pilot2", "Pilot1", "Late"}));
}

}  // namespace
}  // namespace aerotally
