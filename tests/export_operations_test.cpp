/*
 * Loads small made-up logs into a ConsoleLog, runs the export functions on them and compares the
 * resulting file with expected lines, or reads it back as a log and compares the statistics. The
 * fixture log has four sessions, chosen so that the exports differ in which of them they skip. A
 * recorder takes the place of the progress window and notes messages, steps and closing. Further
 * tests cover what happens to the target and its backup file when an export succeeds, fails before
 * the save or fails during it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <tuple>

#include "export/export_file.h"
#include "export/export_operations.h"
#include "lang/text_ids.h"
#include "platform/errors.h"
#include "platform/file_system.h"
#include "stats/player_stats.h"
#include "test_support.h"

namespace aerotally {
namespace {

namespace fs = std::filesystem;
using testing::Append;
using testing::BeginLine;
using testing::EndLine;
using testing::JoinLines;
using testing::ReadBytes;
using testing::StatBlockLines;
using testing::WriteBytes;

const std::string kSepLine = std::string("[8:03:07 PM] ") + testing::kSep;

// Session 0: chat, two dumps of A, one of B (without State); session 1: chat
// only; session 2: nothing; session 3: B, past midnight, no END, its last line a
// chat line.
std::vector<std::string> FixtureLines() {
    // Written second for A, at 8:05:07 PM, after a block with score 1. The export must take this
    // later one, so its values have to differ from the first.
    testing::BlockValues a;
    a.score = 9;
    a.enemy = {1, 2, 3, 4, 5, 6, 7, 8};
    a.friendly = {0, 0, 1, 0, 0, 0, 0, 2};
    a.ammo = {100, 40, 30, 8, 2, 4, 1};
    testing::BlockValues b;
    b.score = -3;
    b.state = nullptr;
    std::vector<std::string> lines{"[7:00:00 PM] before any session", BeginLine("Sep 25, 2003 8:01:07 PM"),
                                   "[8:01:12 PM] Chat: Pilot1: Hallo"};
    Append(lines, StatBlockLines("8:03:07 PM", "A", {.score = 1}));
    Append(lines, StatBlockLines("8:03:07 PM", "B", b));
    lines.push_back(kSepLine);
    lines.push_back("[8:04:00 PM] Chat: B: gg");
    Append(lines, StatBlockLines("8:05:07 PM", "A", a));
    lines.push_back(kSepLine);
    lines.push_back(EndLine("Sep 25, 2003 8:45:12 PM"));
    Append(lines, {BeginLine("Sep 26, 2003 7:30:00 PM"), "[7:31:00 PM] Chat: --- Server restart",
                   EndLine("Sep 26, 2003 7:40:00 PM")});
    Append(lines,
           {BeginLine("Sep 27, 2003 7:30:00 PM"), "[7:31:00 PM] nothing said", EndLine("Sep 27, 2003 7:40:00 PM")});
    lines.push_back(BeginLine("Sep 28, 2003 11:50:00 PM"));
    Append(lines, StatBlockLines("11:55:00 PM", "B"));
    lines.push_back(kSepLine);
    lines.push_back("[12:10:00 AM] Chat: B: bye");
    return lines;
}

// The lines the export must write for one player, all stamped 00:00:00 followed by a tab, with a
// separator in front. Labels and counters go in step: 8 enemy kills, 8 friendly kills, 7 shooting
// figures, so counters must hold at least 23 values. The spelling and the tabs in the labels are
// part of the expected bytes.
std::vector<std::string> PlayerBlock(const std::string& name, const std::string& score, const std::string& state,
                                     const std::vector<int>& counters) {
    const char* labels[] = {"Enemy Aircraft Kill: \t",
                            "Enemy Static Aircraft Kill: \t",
                            "Enemy Tank Kill: \t",
                            "Enemy Car Kill: \t",
                            "Enemy Artillery Kill: \t",
                            "Enemy AAA Kill: \t",
                            "Enemy Wagon Kill: \t",
                            "Enemy Ship Kill: \t",
                            "Friend Aircraft Kill: \t",
                            "Friend Static Aircraft Kill: \t",
                            "Friend Tank Kill: \t",
                            "Friend Car Kill: \t",
                            "Friend Artillery Kill: \t",
                            "Friend AAA Kill: \t",
                            "Friend Wagon Kill: \t",
                            "Friend Ship Kill: \t",
                            "Fire Bullets: \t\t",
                            "Hit Bullets: \t\t",
                            "Hit Air Bullets: \t",
                            "Fire Roskets: \t\t",
                            "Hit Roskets: \t\t",
                            "Fire Bombs: \t\t",
                            "Hit Bombs: \t\t"};
    std::vector<std::string> lines{std::string("[00:00:00]\t") + testing::kSep, "[00:00:00]\tName: \t" + name,
                                   "[00:00:00]\tScore: \t" + score, "[00:00:00]\tState: \t" + state};
    for (std::size_t k = 0; k < std::size(labels); ++k) {
        lines.push_back(std::string("[00:00:00]\t") + labels[k] + std::to_string(counters[k]));
    }
    return lines;
}

// The same with the Radio rows of game versions 4.1x after each side's Ship row.
std::vector<std::string> PlayerBlock41(const std::string& name, const std::string& score, const std::string& state,
                                       const std::vector<int>& counters, int enemyRadio, int friendRadio) {
    auto lines = PlayerBlock(name, score, state, counters);
    // The higher position goes first so that the lower one stays valid. The block has 4 lines
    // before the counters, so the enemy rows end at 12 and the friendly rows at 20; inserting at
    // 12 first would move the second place to 21.
    lines.insert(lines.begin() + 20, "[00:00:00]\tFriend Radio Kill: \t" + std::to_string(friendRadio));
    lines.insert(lines.begin() + 12, "[00:00:00]\tEnemy Radio Kill: \t" + std::to_string(enemyRadio));
    return lines;
}

// The same numbers as block a in FixtureLines, laid end to end: enemy, friendly, ammo. A change
// there has to be made here too.
const std::vector<int> kACounters{1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 1, 0, 0, 0, 0, 2, 100, 40, 30, 8, 2, 4, 1};
const std::vector<int> kZeros(23, 0);
// Each player block begins with a separator, so this one closes the last block; a session without
// players gets none.
const std::string kFinalSeparator = std::string("[00:00:00]\t") + testing::kSep;

// What a progress window was told.
struct ProgressRecord {
    std::vector<std::string> messages;
    std::vector<int> countAtSteps;  // the counter as each step was made
    int counter = 0;
    int minimum = -1, maximum = -1, step = -1;
    int opened = 0, closed = 0;
    std::function<void(std::string_view)> onMessage;

    // The callbacks keep a pointer to this record, so it must outlive the export and must not be
    // moved while one runs. Counting and stepping are recorded apart: countAtSteps shows for each
    // step how often countLogin had been called before it.
    Interaction ui() {
        Interaction interaction;
        interaction.openProgress = [this] {
            ++opened;
            Progress progress;
            progress.setMessage = [this](std::string_view m) {
                messages.emplace_back(m);
                if (onMessage) onMessage(m);
            };
            progress.countLogin = [this] { ++counter; };
            progress.setProgressRange = [this](int min, int max, int s) { minimum = min, maximum = max, step = s; };
            progress.stepProgress = [this] { countAtSteps.push_back(counter); };
            progress.close = [this] { ++closed; };
            return progress;
        };
        return interaction;
    }
};

// A tuple of references, so that two sets of statistics compare in one check. It copies nothing:
// the PlayerStats passed in must live until the comparison is over.
auto Fields(const PlayerStats& s) {
    return std::tie(s.FPlayerName, s.FScore, s.FState, s.FEnemyKills, s.FFriendKills, s.FEnemyRadioKills,
                    s.FFriendRadioKills, s.hasRadioRows, s.FFireBullets, s.FHitBullets, s.FHitAirBullets,
                    s.FFireRoskets, s.FHitRoskets, s.FFireBombs, s.FHitBombs, s.FBulletAccuracy, s.FAirBulletAccuracy,
                    s.FRosketAccuracy, s.FBombAccuracy, s.FHitsPerKill);
}

class ExportOperationsTest : public ::testing::Test {
protected:
    void SetUp() override { log_ = testing::LoadLogLines(dir_, FixtureLines()); }

    [[nodiscard]] std::string Export() const { return ReadBytes(target_); }

    // The export read back as a log: its sessions hold the same statistics as the
    // original sessions they came from.
    void ExpectSameStatistics(const std::vector<std::int64_t>& written) {
        // The argument written lists, in file order, the original session behind each exported
        // one: {0, 3} says that the export has two sessions and that its session 1 is the log's
        // session 3.
        ConsoleLog exported;
        exported.LoadLogFile(target_, texts_, Interaction{});
        ASSERT_EQ(exported.info().SessionCount, static_cast<int>(written.size()));
        for (std::size_t k = 0; k < written.size(); ++k) {
            const auto& original = log_.SessionAt(written[k]);
            const auto& copy = exported.SessionAt(static_cast<std::int64_t>(k));
            EXPECT_EQ(copy.StartDate, original.StartDate);
            EXPECT_EQ(copy.StartTime, original.StartTime);
            ASSERT_EQ(copy.PlayerCount, original.PlayerCount);
            for (std::string_view name : log_.SessionPlayers(written[k])) {
                auto before = GetSessionPlayerStats(log_, written[k], name, texts_);
                auto after = GetSessionPlayerStats(exported, static_cast<std::int64_t>(k), name, texts_);
                EXPECT_TRUE(after.found) << name;
                EXPECT_EQ(Fields(after.stats), Fields(before.stats)) << name;
            }
        }
    }

    testing::TempDir dir_;
    Sprache texts_;
    ConsoleLog log_;
    ProgressRecord progress_;
    const fs::path target_ = dir_ / "export.log";
};

TEST_F(ExportOperationsTest, SessionBlockByteForByte) {
    ExportSession(log_, texts_, progress_.ui(), target_, 0);
    std::vector<std::string> expected{BeginLine("Sep 25, 2003 8:01:07 PM"), "[8:01:12 PM] Chat: Pilot1: Hallo",
                                      "[8:04:00 PM] Chat: B: gg"};
    Append(expected, PlayerBlock("A", "9", "In Flight", kACounters));  // its last block
    Append(expected, PlayerBlock("B", "-3", "no State", kZeros));
    Append(expected, {kFinalSeparator, EndLine("Sep 25, 2003 8:45:12 PM")});
    EXPECT_EQ(Export(), JoinLines(expected));
    // A single session is exported without opening the progress window, even when one is offered.
    EXPECT_EQ(progress_.opened, 0);
    ExpectSameStatistics({0});
}

TEST_F(ExportOperationsTest, BlocksWithRadioRowsAreWrittenBackWithThem) {
    testing::BlockValues a;
    a.score = 9;
    a.enemy = {1, 2, 3, 4, 5, 6, 7, 8};
    a.friendly = {0, 0, 1, 0, 0, 0, 0, 2};
    a.ammo = {100, 40, 30, 8, 2, 4, 1};
    a.enemyRadio = 3;
    a.friendRadio = 1;
    a.fireBulletsGap = " \t";  // as the game writes it
    std::vector<std::string> lines{BeginLine("Jun 9, 2010 6:30:01 PM")};
    Append(lines, StatBlockLines("6:32:41 PM", "A", a));
    Append(lines, {kSepLine, EndLine("Jun 9, 2010 7:00:00 PM")});
    log_ = testing::LoadLogLines(dir_, lines, "radio.log");

    ExportSession(log_, texts_, {}, target_, 0);
    std::vector<std::string> expected{BeginLine("Jun 9, 2010 6:30:01 PM")};
    Append(expected, PlayerBlock41("A", "9", "In Flight", kACounters, 3, 1));
    Append(expected, {kFinalSeparator, EndLine("Jun 9, 2010 7:00:00 PM")});
    EXPECT_EQ(Export(), JoinLines(expected));
    ExpectSameStatistics({0});
    // A player without a block in the session gets the session's layout too.
    ExportSessionLeaf(log_, texts_, {}, target_, "Nobody", 0);
    EXPECT_NE(Export().find(JoinLines(PlayerBlock41("Nobody", "0", "no State", kZeros, 0, 0))), std::string::npos);
}

TEST_F(ExportOperationsTest, SessionAppendsToTheTargetEveryTime) {
    // Neither old line ends in CRLF and the last has no break at all; the export still has to
    // begin on a line of its own, with the old lines rewritten.
    WriteBytes(target_, "old line\nlast without break");
    ExportSession(log_, texts_, {}, target_, 2);
    ExportSession(log_, texts_, {}, target_, 2);
    // No players: no separator; no chat: just the frame, twice.
    const std::vector<std::string> block{BeginLine("Sep 27, 2003 7:30:00 PM"), EndLine("Sep 27, 2003 7:40:00 PM")};
    std::vector<std::string> expected{"old line", "last without break"};
    Append(expected, block);
    Append(expected, block);
    EXPECT_EQ(Export(), JoinLines(expected));
    // No backup remains once a whole session has been saved, unlike after the chat export below.
    EXPECT_FALSE(fs::exists(dir_ / "export.log.bak"));
}

TEST_F(ExportOperationsTest, LastLineThatIsAChatLineIsWrittenTwice) {
    // Session 3 has no END line, so the export closes it with its last line as it stands. That
    // line is chat and therefore appears among the chat as well.
    ExportSession(log_, texts_, {}, target_, 3);
    std::vector<std::string> expected{BeginLine("Sep 28, 2003 11:50:00 PM"), "[12:10:00 AM] Chat: B: bye"};
    Append(expected, PlayerBlock("B", "0", "In Flight", kZeros));
    Append(expected, {kFinalSeparator, "[12:10:00 AM] Chat: B: bye"});
    EXPECT_EQ(Export(), JoinLines(expected));
}

TEST_F(ExportOperationsTest, ChatLeafKeepsTheBackup) {
    WriteBytes(target_, "old\r\n");
    // A leaf export writes an END line of its own from the time of the session's last line. That
    // is 12:10 AM, earlier on the clock than the start at 11:50 PM on Sep 28, so the date moves on
    // to 29.09.2003.
    ExportSessionLeaf(log_, texts_, {}, target_, "Chat", 3);
    EXPECT_EQ(Export(), JoinLines({"old", BeginLine("Sep 28, 2003 11:50:00 PM"), "[12:10:00 AM] Chat: B: bye",
                                   "[29.09.2003 00:10:00] -------------- END log session -------------"}));
    EXPECT_EQ(ReadBytes(dir_ / "export.log.bak"), "old\r\n");
}

TEST_F(ExportOperationsTest, PlayerLeafWithoutChat) {
    WriteBytes(target_, "old\r\n");
    ExportSessionLeaf(log_, texts_, {}, target_, "A", 0);
    // A player with no block in the session gets zeros.
    ExportSessionLeaf(log_, texts_, {}, target_, "Nobody", 2);
    std::vector<std::string> expected{"old", BeginLine("Sep 25, 2003 8:01:07 PM")};
    Append(expected, PlayerBlock("A", "9", "In Flight", kACounters));
    Append(expected, {kFinalSeparator, "[25.09.2003 20:45:12] -------------- END log session -------------",
                      BeginLine("Sep 27, 2003 7:30:00 PM")});
    Append(expected, PlayerBlock("Nobody", "0", "no State", kZeros));
    Append(expected, {kFinalSeparator, "[27.09.2003 19:40:00] -------------- END log session -------------"});
    EXPECT_EQ(Export(), JoinLines(expected));
    EXPECT_FALSE(fs::exists(dir_ / "export.log.bak"));
}

TEST_F(ExportOperationsTest, ChatLeafIsTheTextOfTheTableInUse) {
    // A player bearing the chat node's name is exported as the chat.
    const auto file = dir_ / "English";
    // The key is written one below text::kChat because the file's numbering runs one lower than
    // the ids; the ASSERT after loading confirms that the text landed on the right id.
    WriteBytes(file, "[LANGUAGE]\r\nLANGUAGE=English\r\n[LENGTH]\r\nLENGTH=76\r\n[TEXT]\r\n" +
                         std::to_string(text::kChat - 1) + "=Talk\r\n");
    Sprache english;
    english.LoadLanguageFile(file);
    ASSERT_EQ(english.TextById(text::kChat), "Talk");
    // The leaf's name is compared with the table's text, so "Talk" selects the chat here, just as
    // "Chat" does with the default table.
    ExportSessionLeaf(log_, english, {}, target_, "Talk", 1);
    EXPECT_EQ(Export(), JoinLines({BeginLine("Sep 26, 2003 7:30:00 PM"), "[7:31:00 PM] Chat: --- Server restart",
                                   "[26.09.2003 19:40:00] -------------- END log session -------------"}));
}

TEST_F(ExportOperationsTest, WholeLogSkipsSessionsWithoutPlayersAndChat) {
    ExportWholeLog(log_, texts_, progress_.ui(), target_);
    // Only session 2 has neither players nor chat; session 1 stays in on its chat alone.
    ExpectSameStatistics({0, 1, 3});
    EXPECT_EQ(progress_.messages, (std::vector<std::string>{"Export l\xE4uft", "Datei wird gespeichert"}));
    // Sessions that are skipped count too, and countLogin comes before stepProgress: the first
    // step already sees 1.
    EXPECT_EQ(progress_.countAtSteps, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(progress_.closed, 1);
    EXPECT_FALSE(SessionHasChat(log_, 2));
    EXPECT_TRUE(SessionHasChat(log_, 1));
}

TEST_F(ExportOperationsTest, OverallAlsoSkipsSessionsWithChatOnly) {
    ExportOverall(log_, texts_, progress_.ui(), target_);
    ExpectSameStatistics({0, 3});
}

TEST_F(ExportOperationsTest, PlayerSessionsHoldEveryPlayer) {
    ExportPlayerSessions(log_, texts_, progress_.ui(), target_, "B");
    // B plays in sessions 0 and 3, but A's statistics in session 0 must be exported as well: the
    // name picks the sessions, not the players.
    ExpectSameStatistics({0, 3});
    ExportPlayerSessions(log_, texts_, progress_.ui(), target_, "A");
    ExpectSameStatistics({0, 3, 0});
}

TEST_F(ExportOperationsTest, NoQualifyingSessionWritesTheOldLinesOnly) {
    ExportPlayerSessions(log_, texts_, progress_.ui(), target_, "Nobody");
    EXPECT_TRUE(fs::is_regular_file(target_));
    EXPECT_EQ(Export(), "");
    // Old lines get CRLF and a final break even though no session is added to them.
    WriteBytes(target_, "old\nlines");
    ExportPlayerSessions(log_, texts_, progress_.ui(), target_, "Nobody");
    EXPECT_EQ(Export(), "old\r\nlines\r\n");
    EXPECT_EQ(progress_.messages.back(), "Datei wird gespeichert");
    EXPECT_EQ(progress_.messages[2], "Zieldatei wird geladen");
}

TEST_F(ExportOperationsTest, ProgressCountsEverySession) {
    std::vector<std::string> lines;
    for (int i = 0; i < 7; ++i) {
        const std::string day = std::to_string(10 + i);
        lines.push_back(BeginLine("Oct " + day + ", 2003 8:00:00 PM"));
        // P appears in sessions 1 and 4, the Q players in 0, 2, 4 and 6, and sessions 3 and 5 have
        // nobody.
        if (i == 1 || i == 4) Append(lines, StatBlockLines("8:10:00 PM", "P"));
        if (i % 2 == 0) Append(lines, StatBlockLines("8:10:00 PM", "Q" + day));
        lines.push_back(EndLine("Oct " + day + ", 2003 9:00:00 PM"));
    }
    log_ = testing::LoadLogLines(dir_, lines);
    ExportPlayerSessions(log_, texts_, progress_.ui(), target_, "P");
    EXPECT_EQ(progress_.countAtSteps, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(std::tie(progress_.minimum, progress_.maximum, progress_.step), std::make_tuple(0, 7, 1));
    ExpectSameStatistics({1, 4});
}

// More sessions than the blocks are made for at once: the rounds join up in
// session order, and an error in a late round stops the export at its session.
TEST_F(ExportOperationsTest, ManySessionsAreWrittenInOrderAndStopAtAnError) {
    constexpr int kSessions = 150;
    std::vector<std::string> lines;
    for (int i = 0; i < kSessions; ++i) {
        lines.push_back(BeginLine("Oct 10, 2003 8:00:00 PM"));
        lines.push_back("[8:01:00 PM] Chat: P: session " + std::to_string(i));
        // Every third session, beginning with 0, has chat only, which still qualifies for the
        // whole log. The score repeats the session's index, so a block in the wrong place shows
        // and one session can be found by its score.
        if (i % 3 != 0) Append(lines, StatBlockLines("8:10:00 PM", "P" + std::to_string(i % 7), {.score = i}));
        lines.push_back(EndLine("Oct 10, 2003 9:00:00 PM"));
    }
    log_ = testing::LoadLogLines(dir_, lines);
    ExportWholeLog(log_, texts_, progress_.ui(), target_);
    std::vector<int> everySession(kSessions);
    std::iota(everySession.begin(), everySession.end(), 1);
    EXPECT_EQ(progress_.countAtSteps, everySession);
    std::string oneByOne;
    // Builds the expected bytes one session after another through AppendSessionBlock, so this
    // checks the order and joining of the rounds, not the layout of a block.
    for (int i = 0; i < kSessions; ++i) AppendSessionBlock(oneByOne, log_, texts_, i, log_.SessionPlayers(i));
    EXPECT_EQ(Export(), oneByOne);

    // Session 130 has a block because 130 % 3 is 1. It is the 131st session, so the counter
    // reaches 131 while the step after it never comes, leaving 130 steps.
    const std::string bad = "[8:10:00 PM] Score: \t130";
    *std::find(lines.begin(), lines.end(), bad) = "[8:10:00 PM] Score: \tlate";
    log_ = testing::LoadLogLines(dir_, lines);
    progress_ = {};
    EXPECT_THROW(ExportWholeLog(log_, texts_, progress_.ui(), target_), IntegerConversionError);
    EXPECT_EQ(progress_.counter, 131);
    EXPECT_EQ(progress_.countAtSteps.size(), 130u);
    EXPECT_EQ(Export(), oneByOne);
}

// A caller done with the log frees it while the file goes to the disk: the file is
// the same, nothing reads the freed log (the sanitizer builds would say so), and a
// failed save still raises.
TEST_F(ExportOperationsTest, LogFreedWhileTheFileIsSavedChangesNothing) {
    ExportWholeLog(log_, texts_, progress_.ui(), target_);
    const std::string whole = Export();
    fs::remove(target_);
    int calls = 0;
    std::unique_ptr<ConsoleLog> log;
    const auto freeLog = [&] {
        ++calls;
        log.reset();
    };
    log = std::make_unique<ConsoleLog>(testing::LoadLogLines(dir_, FixtureLines()));
    // RunExport calls freeLog once it has no more use for the log; the reference it was given is
    // dead from then on, since the callback destroys the object.
    RunExport(ExportOfRoot(), *log, texts_, {}, target_, freeLog);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Export(), whole);

    fs::remove(target_);
    // A directory that is not empty now stands under the target's name, so no file can be created
    // there.
    fs::create_directories(target_ / "blocker");
    log = std::make_unique<ConsoleLog>(testing::LoadLogLines(dir_, FixtureLines()));
    EXPECT_THROW(RunExport(ExportOfAllPlayers(), *log, texts_, {}, target_, freeLog), FileCreateError);
    // The log is given up before the save is tried, so the call happens even when the save fails.
    EXPECT_EQ(calls, 2);
}

TEST_F(ExportOperationsTest, ErrorBeforeTheSaveChangesNothing) {
    std::vector<std::string> lines = FixtureLines();
    // B's block in session 0.
    *std::find(lines.begin(), lines.end(), "[8:03:07 PM] Score: \t-3") = "[8:03:07 PM] Score: \tminus 3";
    log_ = testing::LoadLogLines(dir_, lines);
    WriteBytes(target_, "old\r\n");
    EXPECT_THROW(ExportWholeLog(log_, texts_, progress_.ui(), target_), IntegerConversionError);
    EXPECT_EQ(progress_.closed, 1);
    EXPECT_EQ(Export(), "old\r\n");
    EXPECT_FALSE(fs::exists(dir_ / "export.log.bak"));

    // A last line without stamp gives no end time.
    log_ = testing::LoadLogLines(dir_, {BeginLine("Sep 25, 2003 8:01:07 PM"), "Chat: no stamp"});
    // The leaf export needs the time of the last line for its END line, and "Chat: no stamp" has
    // none; this too must fail before the target is touched.
    EXPECT_THROW(ExportSessionLeaf(log_, texts_, {}, target_, "Chat", 0), DateTimeConversionError);
    EXPECT_EQ(Export(), "old\r\n");
    EXPECT_FALSE(fs::exists(dir_ / "export.log.bak"));
}

TEST_F(ExportOperationsTest, FailedSaveKeepsTheOldContent) {
    WriteBytes(target_, "old\r\n");
    // The write fails once the old target has gone to its backup file.
    progress_.onMessage = [&](std::string_view message) {
        // A directory of this name can be made only because the old file has already been moved
        // away; the message thus has to come after the move and before the write.
        if (message == "Datei wird gespeichert") fs::create_directories(target_ / "blocker");
    };
    EXPECT_THROW(ExportOverall(log_, texts_, progress_.ui(), target_), FileCreateError);
    EXPECT_EQ(progress_.closed, 1);
    // After a failed save the backup stays, since it holds the old content that is gone from the
    // target.
    EXPECT_EQ(ReadBytes(dir_ / "export.log.bak"), "old\r\n");
}

}  // namespace
}  // namespace aerotally
