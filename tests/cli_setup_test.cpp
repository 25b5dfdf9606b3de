// aerotally-cli setup and settings: the game setup of the start-up and the settings
// window's OK on the terminal.

#include <gtest/gtest.h>

#include "platform/settings_file.h"
#include "test_support.h"

namespace aerotally {
namespace {

namespace fs = std::filesystem;
using testing::CommandResult;
using testing::JoinLines;
using testing::ReadBytes;
using testing::RunCommand;
using testing::TempDir;
using testing::WriteBytes;

// Each test starts with a temporary directory of its own, in which the program, the game and the
// Wine prefix lie side by side, so no test sees the settings or game files another one wrote.
class CliSetupTest : public ::testing::Test {
protected:
    CliSetupTest() {
        fs::create_directories(program_);
        fs::create_directories(game_);
        fs::create_directories(prefix_);
    }
    // The command with an empty Wine prefix, so that no registry of this machine
    // takes part; Windows reads its real registry, which holds no game key unless
    // a test puts one there.
    CommandResult Run(std::vector<std::string> arguments) {
#ifdef _WIN32
        return RunCommand(AEROTALLY_CLI, arguments, dir_);
#else
        // The variable is set through env for the child process alone, leaving the environment of
        // the test process as it is. Both entries go in front: env reads the assignment, then the
        // command, then that command's own arguments.
        arguments.insert(arguments.begin(), {"WINEPREFIX=" + prefix_.string(), AEROTALLY_CLI});
        return RunCommand("env", arguments, dir_);
#endif
    }
    // The command's output is compared as a whole, so the order of the paths counts as much as
    // their number.
    [[nodiscard]] std::string Lines(const std::vector<fs::path>& paths) const {
        std::string text;
        for (const auto& path : paths) text += path.string() + "\n";
        return text;
    }

    // Must stay the first member: members are initialised in the order of their declaration, and
    // the three paths below are built from it.
    TempDir dir_;
    fs::path program_ = dir_ / "program";
    fs::path game_ = dir_ / "game";
    fs::path prefix_ = dir_ / "wine";
};

TEST_F(CliSetupTest, SetupWithGameDirectoryWritesTheGameFiles) {
    WriteBytes(game_ / "il2.exe", "MZ");
    const auto result = Run({"setup", "--program-dir", program_.string(), "--game-dir", game_.string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out,
              Lines({SettingsFilePath(program_), game_ / "conf.ini", game_ / "rcu", game_ / "doaerotally"}));
    EXPECT_EQ(result.err, "");
    // The argument had no trailing separator, but the stored directory has one.
    EXPECT_EQ(ReadGameDirectory(program_), game_.string() + testing::kSeparator);
    // The timeout is in milliseconds: 120000 is 2 minutes, the period used when none has been
    // stored.
    EXPECT_EQ(ReadBytes(game_ / "doaerotally"), JoinLines({"user STAT", "timeout 120000 file doaerotally"}));
}

TEST_F(CliSetupTest, SetupFindsTheGameInTheWinePrefix) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows reads its real registry (RealRegistryTest)";
#endif
    fs::create_directories(prefix_ / "drive_c" / "IL2");
    // Each group of four backslashes here becomes two in the file, which is how the registry text
    // writes a single one. The directory value therefore reads C:\IL2\, and drive C: is the
    // prefix's drive_c.
    WriteBytes(prefix_ / "system.reg",
               JoinLines({"WINE REGISTRY Version 2", "[Software\\\\Ubi Soft\\\\IL-2 Sturmovik] 1700000000",
                          "\"directory\"=\"C:\\\\IL2\\\\\""}));
    const auto result = Run({"setup", "--program-dir", program_.string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The Windows path from the registry has to come back as a path of the host, below the prefix.
    EXPECT_EQ(ReadGameDirectory(program_), (prefix_ / "drive_c" / "IL2").string() + testing::kSeparator);
    EXPECT_TRUE(fs::exists(prefix_ / "drive_c" / "IL2" / "conf.ini"));
}

TEST_F(CliSetupTest, SetupWithoutGameTellsWhyInUtf8AndFails) {
    const auto result = Run({"setup", "--program-dir", program_.string()});
    EXPECT_EQ(result.exitCode, 1);
    // The settings file is written and listed even though the setup fails for want of a game.
    EXPECT_EQ(result.out, Lines({SettingsFilePath(program_)}));
    EXPECT_NE(result.err.find("IL2 Sturmovik konnte nicht gefunden werden.\n"), std::string::npos) << result.err;
    // The message must arrive as UTF-8, where the two escaped bytes are one ö. A hex escape in C++
    // runs on as long as hex digits follow; the n after it ends it here.
    EXPECT_NE(result.err.find("Den Pfad k\xC3\xB6nnen Sie auch"), std::string::npos) << result.err;
    EXPECT_TRUE(fs::is_empty(game_));
}

TEST_F(CliSetupTest, SettingsDoWhatTheWindowsOkDoes) {
    WriteGameDirectory(program_, game_.string() + testing::kSeparator);
    // An existing file with other content makes the command keep a backup, which is listed before
    // the new file.
    WriteBytes(game_ / "doaerotally", "old");
    const auto result = Run({"settings", "--program-dir", program_.string(), "--log", "1", "--logfile",
                             "server\xC3\xA9.log", "--minutes", "15"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, Lines({SettingsFilePath(program_), game_ / "conf.ini", game_ / "doaerotally.bak",
                                 game_ / "doaerotally"}));
    const LogSettings stored = ReadLogSettings(program_, "USER", LogSettings{});
    EXPECT_EQ(stored.log, 1);
    EXPECT_EQ(stored.logTime, 0);  // not given: as loaded, unchecked without a stored 1
    // The argument came as UTF-8, two bytes for the é; the settings hold it as the single
    // Windows-1252 byte.
    EXPECT_EQ(stored.logFile, "server\xE9.log");
    EXPECT_EQ(stored.timeWidth, 15);
    // 15 minutes times 60000 milliseconds gives the 900000.
    EXPECT_EQ(ReadBytes(game_ / "doaerotally"), JoinLines({"user STAT", "timeout 900000 file doaerotally"}));
    EXPECT_EQ(ReadBytes(game_ / "doaerotally.bak"), "old");
}

TEST_F(CliSetupTest, SettingsTurnTheEventLogOnWithItsFile) {
    WriteGameDirectory(program_, game_.string() + testing::kSeparator);
    const auto result = Run({"settings", "--program-dir", program_.string(), "--eventlog", "1", "--eventlogfile",
                             "ereignisse\xC3\xA9.lst"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const std::string config = ReadBytes(game_ / "conf.ini");
    // One search for all three lines together, so they must stand next to each other and in this
    // order.
    EXPECT_NE(config.find(JoinLines({"[game]", "eventlog=ereignisse\xE9.lst", "eventlogkeep=1"})), std::string::npos)
        << config;
    EXPECT_NE(Run({"settings", "--program-dir", program_.string(), "--eventlog", "2"}).exitCode, 0);
}

TEST_F(CliSetupTest, SettingsMinutesFollowTheFieldsRules) {
    auto settings = [&](const std::string& minutes) {
        return Run({"settings", "--program-dir", program_.string(), "--minutes", minutes});
    };
    // Zero is no error: the command reports it, stores 2 minutes instead and still exits with 0.
    auto zero = settings("0");
    EXPECT_EQ(zero.exitCode, 0) << zero.err;
    EXPECT_EQ(zero.err,
              "This value is not suitable for the log period!\n"
              "Log period has been reset on the standard value of 2 minutes.\n");
    EXPECT_EQ(ReadLogSettings(program_, "USER", LogSettings{}).timeWidth, 2);

    // Taken after the run with zero, which did write the file; from here on no run may change a
    // byte of it.
    const std::string before = ReadBytes(SettingsFilePath(program_));
    auto empty = settings("");
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_EQ(empty.err, "'' ist kein g\xC3\xBCltiger Integerwert\n");
    // A letter after the digit, a sign, a fourth digit and a leading space: each must be refused
    // with nothing listed as written.
    for (const char* refused : {"1a", "-5", "1000", " 5"}) {
        auto result = settings(refused);
        EXPECT_NE(result.exitCode, 0) << refused;
        EXPECT_EQ(result.out, "") << refused;
    }
    EXPECT_EQ(ReadBytes(SettingsFilePath(program_)), before);
}

}  // namespace
}  // namespace aerotally
