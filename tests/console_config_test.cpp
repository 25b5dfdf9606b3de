/*
 * Runs ConfigureConsole on real files and compares the bytes it leaves behind. A test stores a
 * settings file for the program directory, in which IL2 under [PATH] names the game directory, and
 * then makes the call. The call fills gaps in the [USER] log settings first, then carries them,
 * apart from TIMEWIDTH, into the console section of the game's conf.ini. It returns that file's
 * path, or nullopt when no game directory is stored.
 */
#include <gtest/gtest.h>

#include "game/console_config.h"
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

class ConsoleConfigTest : public ::testing::Test {
protected:
    ConsoleConfigTest() {
        fs::create_directories(program_);
        fs::create_directories(game_);
    }
    void StoreSettings(const std::vector<std::string>& lines) const {
        WriteBytes(SettingsFilePath(program_), JoinLines(lines));
    }
    [[nodiscard]] fs::path Config() const { return game_ / "conf.ini"; }

    // Members are initialised in this order, so the temporary directory must precede the paths
    // built from it, and game_ must precede gameText_.
    TempDir dir_;
    fs::path program_ = dir_ / "program";
    fs::path game_ = dir_ / "game";
    std::string gameText_ = game_.string() + "/";
};

TEST_F(ConsoleConfigTest, FirstStartCreatesTheFourSettingsAndTheConsoleSection) {
    StoreSettings({"[PATH]", "IL2=" + gameText_});
    EXPECT_EQ(ConfigureConsole(program_), Config());
    EXPECT_EQ(ReadBytes(SettingsFilePath(program_)), JoinLines({"[PATH]", "IL2=" + gameText_, "[USER]", "LOG=1",
                                                                "LOGTIME=1", "LOGFILE=logfile.log", "TIMEWIDTH=2"}));
    EXPECT_EQ(ReadBytes(Config()), JoinLines({"[CONSOLE]", "LOG=1", "LOGTIME=1", "LOGFILE=logfile.log"}));
}

TEST_F(ConsoleConfigTest, StoredValuesAreCopiedUnchangedAndTimewidthStaysOut) {
    // LOG=7 shows that a stored number is passed on as it is, not reduced to 0 or 1.
    StoreSettings({"[PATH]", "IL2=" + gameText_, "[USER]", "LOG=7", "LOGTIME=0", "LOGFILE=server.log", "TIMEWIDTH=5"});
    ASSERT_TRUE(ConfigureConsole(program_));
    EXPECT_EQ(ReadBytes(Config()), JoinLines({"[CONSOLE]", "LOG=7", "LOGTIME=0", "LOGFILE=server.log"}));
    EXPECT_EQ(ReadLogSettings(program_, "USER", LogSettings{}).timeWidth, 5);
}

TEST_F(ConsoleConfigTest, MalformedSettingIsReplacedByItsDefault) {
    // "on" is no number, so LOG falls back to 1, while the valid LOGTIME=0 stays. The repair is
    // written even though the missing [PATH] makes the call return nullopt.
    StoreSettings({"[USER]", "LOG=on", "LOGTIME=0"});
    EXPECT_EQ(ConfigureConsole(program_), std::nullopt);
    EXPECT_EQ(ReadBytes(SettingsFilePath(program_)),
              JoinLines({"[USER]", "LOG=1", "LOGTIME=0", "LOGFILE=logfile.log", "TIMEWIDTH=2"}));
}

TEST_F(ConsoleConfigTest, ConsoleSectionInOtherCaseIsUpdatedInPlace) {
    StoreSettings({"[PATH]", "IL2=" + gameText_});
    // LOG is changed where it stands and HISTORY is kept; the two missing keys go to the end of
    // [console], before [sound].
    WriteBytes(Config(),
               JoinLines({"[window]", "width=1024", "[console]", "LOG=0", "HISTORY=20", "[sound]", "volume=3"}));
    ASSERT_TRUE(ConfigureConsole(program_));
    EXPECT_EQ(ReadBytes(Config()), JoinLines({"[window]", "width=1024", "[console]", "LOG=1", "HISTORY=20", "LOGTIME=1",
                                              "LOGFILE=logfile.log", "[sound]", "volume=3"}));
}

TEST_F(ConsoleConfigTest, WithoutGameDirectoryTheGameIsNotTouched) {
    EXPECT_EQ(ConfigureConsole(program_), std::nullopt);
    EXPECT_TRUE(fs::is_empty(game_));
    // The fallback passed in has LOG 0, so the 1 can only come from the settings file, which the
    // call completed without a game directory.
    EXPECT_EQ(ReadLogSettings(program_, "USER", {.log = 0, .logTime = 0, .logFile = "", .timeWidth = 0}).log, 1);
}

TEST_F(ConsoleConfigTest, UnwritableConfigurationRaisesTheWriteError) {
    WriteBytes(dir_ / "afile", "x");
    // A regular file stands where the game directory should be, so no conf.ini can be created
    // below it.
    StoreSettings({"[PATH]", "IL2=" + (dir_ / "afile").string() + "/"});
    EXPECT_THROW(ConfigureConsole(program_), FileCreateError);
}

}  // namespace
}  // namespace aerotally
