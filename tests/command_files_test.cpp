/*
 * Checks how the game's two console files, rcu and doaerotally, are created, left alone or
 * replaced. Each fixture test gets its own program and game directory, with the game's path
 * already stored in the settings, and calls either PrepareConsoleFiles, as at start-up, or
 * WriteCommandFile directly. The returned list is compared as well as the bytes on disk, since it
 * names the written files and backups in order. A file that is already usable must be left
 * untouched and missing from that list.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/command_files.h"
#include "platform/errors.h"
#include "platform/settings_file.h"
#include "test_support.h"

namespace aerotally {
namespace {

namespace fs = std::filesystem;
using testing::JoinLines;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// What rcu holds when the game had none. The call line "@file doaerotally" stands behind the
// settings, the place it would also get in an existing file.
const std::string kDefaultRcu =
    JoinLines({"@set fast off", "@set echo on", "@set alias on", "@set history 20", "@file doaerotally", "",
               "@alias a alias", "@a h history", "@a s show", "@a Tageszeit tod"});

std::string CommandFile(const std::string& interval) {
    return JoinLines({"user STAT", "timeout " + interval + " file doaerotally"});
}

class CommandFilesTest : public ::testing::Test {
protected:
    CommandFilesTest() {
        fs::create_directories(program_);
        fs::create_directories(game_);
        WriteGameDirectory(program_, gameText_);
    }
    // Stores the minutes as text in the settings file. A test that leaves this out runs without a
    // stored value.
    void SetTimeWidth(const std::string& minutes) const {
        SettingsFile(program_).WriteString("USER", "TIMEWIDTH", minutes);
    }
    [[nodiscard]] fs::path Game(std::string_view name) const { return game_ / name; }

    // The order of these members matters: each path is built from one above it, and all of them
    // must be ready before the constructor's body creates the directories and stores gameText_.
    TempDir dir_;
    fs::path program_ = dir_ / "program";
    fs::path game_ = dir_ / "game";
    std::string gameText_ = game_.string() + "/";
};

TEST_F(CommandFilesTest, FreshGameGetsBothFilesAndNoBackups) {
    SetTimeWidth("2");
    EXPECT_EQ(PrepareConsoleFiles(program_), (WrittenFiles{Game("rcu"), Game("doaerotally")}));
    EXPECT_EQ(ReadBytes(Game("rcu")), kDefaultRcu);
    EXPECT_EQ(ReadBytes(Game("doaerotally")), CommandFile("120000"));
    EXPECT_FALSE(fs::exists(Game("rcu.bak")));
    EXPECT_FALSE(fs::exists(Game("doaerotally.bak")));
}

TEST_F(CommandFilesTest, CallLineGoesInFrontOfTheFirstLineThatIsNoSetting) {
    struct Case {
        std::vector<std::string> rcu;
        std::vector<std::string> expected;
    };
    // An @set line after the first other line does not count, so the second case gets the call
    // line at the very top. With nothing but settings it goes to the end. The last case has two
    // blanks after @file, which is not the call line, so a proper one is added.
    const std::vector<Case> cases{
        {{"@set echo on", "@set history 20", "@alias a alias", "@a s show"},
         {"@set echo on", "@set history 20", "@file doaerotally", "@alias a alias", "@a s show"}},
        {{"@alias a alias", "@set echo on"}, {"@file doaerotally", "@alias a alias", "@set echo on"}},
        {{"@set echo on", "@set alias on"}, {"@set echo on", "@set alias on", "@file doaerotally"}},
        {{}, {"@file doaerotally"}},
        {{"@file  doaerotally"}, {"@file doaerotally", "@file  doaerotally"}},
    };
    for (const auto& c : cases) {
        const std::string old = JoinLines(c.rcu);
        WriteBytes(Game("rcu"), old);
        const WrittenFiles written = PrepareConsoleFiles(program_);
        // The first round also writes the missing doaerotally, while later rounds find it valid.
        // The length therefore varies, and only the two rcu entries are compared.
        ASSERT_GE(written.size(), 2u);
        EXPECT_EQ(written[0], Game("rcu.bak"));
        EXPECT_EQ(written[1], Game("rcu"));
        EXPECT_EQ(ReadBytes(Game("rcu")), JoinLines(c.expected)) << old;
        // From the second round on, a backup from the round before is in the way and must have
        // been replaced.
        EXPECT_EQ(ReadBytes(Game("rcu.bak")), old);
    }
}

TEST_F(CommandFilesTest, LineStartingWithTheCallLineLeavesRcuAlone) {
    // The first line ends in a bare line feed, so rewriting the file with uniform line ends would
    // show up in the comparison.
    const std::string rcu = "@set echo on\n@file doaerotally xyz\r\n";
    WriteBytes(Game("rcu"), rcu);
    // With a valid command file in place, the empty result depends on rcu alone.
    WriteBytes(Game("doaerotally"), CommandFile("60000"));
    EXPECT_TRUE(PrepareConsoleFiles(program_).empty());
    EXPECT_EQ(ReadBytes(Game("rcu")), rcu);
    EXPECT_FALSE(fs::exists(Game("rcu.bak")));
}

TEST_F(CommandFilesTest, ValidCommandFileKeepsItsIntervalAtStartUp) {
    SetTimeWidth("2");
    WriteBytes(Game("rcu"), kDefaultRcu);
    // Valid although the first line goes on after "user STAT" and the last has no line end. Its
    // 60000 milliseconds stay, even though the settings ask for 2 minutes.
    const std::string valid = "user STATS\ntimeout 60000 file doaerotally";
    WriteBytes(Game("doaerotally"), valid);
    EXPECT_TRUE(PrepareConsoleFiles(program_).empty());
    EXPECT_EQ(ReadBytes(Game("doaerotally")), valid);
}

TEST_F(CommandFilesTest, InvalidCommandFileIsReplacedAndBackedUp) {
    // Wrong case, an empty file and a leading blank each make the file invalid.
    for (const std::string& invalid : {std::string("USER stat\r\n"), std::string(), std::string(" user STAT\r\n")}) {
        SetTimeWidth("5");
        WriteBytes(Game("rcu"), kDefaultRcu);
        WriteBytes(Game("doaerotally"), invalid);
        // An older backup gives way to the file now being replaced, so only the latest one is
        // kept.
        WriteBytes(Game("doaerotally.bak"), "older");
        EXPECT_EQ(PrepareConsoleFiles(program_), (WrittenFiles{Game("doaerotally.bak"), Game("doaerotally")}));
        EXPECT_EQ(ReadBytes(Game("doaerotally")), CommandFile("300000"));
        EXPECT_EQ(ReadBytes(Game("doaerotally.bak")), invalid);
    }
}

TEST_F(CommandFilesTest, StartUpMinutesDefaultToTen) {
    PrepareConsoleFiles(program_);
    // No TIMEWIDTH is stored here, so 10 minutes apply: 10 * 60000 = 600000.
    EXPECT_EQ(ReadBytes(Game("doaerotally")), CommandFile("600000"));
}

TEST(CommandIntervalTest, MinutesBecomeMillisecondsWithinThe32BitRange) {
    // 35791 minutes are 2147460000 milliseconds, just below the 32-bit limit of 2147483647. One
    // minute more would be 2147520000 and go past it, so the result falls back to 2 minutes, as it
    // does for zero and negative numbers.
    const std::vector<std::pair<std::int32_t, std::int32_t>> cases{
        {1, 60000},      {2, 120000},         {15, 900000},
        {999, 59940000}, {35791, 2147460000}, {35792, 120000},
        {0, 120000},     {-5, 120000},        {std::numeric_limits<std::int32_t>::min(), 120000}};
    for (const auto& [minutes, milliseconds] : cases) {
        EXPECT_EQ(CommandIntervalMilliseconds(minutes), milliseconds) << minutes;
    }
    EXPECT_EQ(CommandFileLines(999).back(), "timeout 59940000 file doaerotally");
}

TEST_F(CommandFilesTest, RcuThatCannotBeMovedAsideStaysAndCommandFileIsStillTested) {
    const std::string rcu = JoinLines({"@set echo on"});
    WriteBytes(Game("rcu"), rcu);
    fs::create_directory(Game("rcu.bak"));  // cannot be deleted as a file, so the rename fails
    // The failed rename must not end the whole run: rcu keeps its text without a call line, and
    // the command file is still written.
    EXPECT_EQ(PrepareConsoleFiles(program_), WrittenFiles{Game("doaerotally")});
    EXPECT_EQ(ReadBytes(Game("rcu")), rcu);
}

TEST_F(CommandFilesTest, BackupRuleOfTheSettingsWindowKeepsABackupWithoutCommandFile) {
    WriteBytes(Game("doaerotally.bak"), "older");
    // There is no command file yet, so under this rule the old backup stays. The next call finds
    // the 3-minute file and moves it over that backup.
    EXPECT_EQ(WriteCommandFile(gameText_, 3, OldCommandBackup::RemoveWithCommandFileOnly),
              WrittenFiles{Game("doaerotally")});
    EXPECT_EQ(ReadBytes(Game("doaerotally.bak")), "older");
    EXPECT_EQ(WriteCommandFile(gameText_, 4, OldCommandBackup::RemoveWithCommandFileOnly),
              (WrittenFiles{Game("doaerotally.bak"), Game("doaerotally")}));
    EXPECT_EQ(ReadBytes(Game("doaerotally.bak")), CommandFile("180000"));
    EXPECT_EQ(ReadBytes(Game("doaerotally")), CommandFile("240000"));

    fs::remove(Game("doaerotally"));
    // The other rule deletes the backup even though no command file exists to take its place.
    EXPECT_EQ(WriteCommandFile(gameText_, 2, OldCommandBackup::RemoveWhenPresent), WrittenFiles{Game("doaerotally")});
    EXPECT_FALSE(fs::exists(Game("doaerotally.bak")));
}

TEST_F(CommandFilesTest, WithoutGameDirectoryNothingIsWritten) {
    WriteGameDirectory(program_, "");
    EXPECT_TRUE(PrepareConsoleFiles(program_).empty());
    EXPECT_TRUE(fs::is_empty(game_));
}

TEST_F(CommandFilesTest, FailedWriteRaisesTheWriteError) {
    WriteBytes(Game("rcu"), kDefaultRcu);
    WriteBytes(Game("doaerotally"), "broken");
    // An ordinary file used as if it were a directory makes creating a file below it fail,
    // whatever rights the test runs with.
    WriteBytes(dir_ / "afile", "x");
    const std::string unwritable = (dir_ / "afile").string() + "/";
    EXPECT_THROW(WriteCommandFile(unwritable, 2, OldCommandBackup::RemoveWhenPresent), FileCreateError);
    // In the game directory itself: a directory in the command file's place cannot be replaced.
    fs::remove(Game("doaerotally"));
    fs::create_directory(Game("doaerotally"));
    EXPECT_THROW(PrepareConsoleFiles(program_), FileCreateError);
}

}  // namespace
}  // namespace aerotally
