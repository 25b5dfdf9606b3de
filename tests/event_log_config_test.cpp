// The game's event log turned on only when the user asks, with the user's own
// file name kept.

#include <gtest/gtest.h>

#include "game/console_config.h"
#include "game/event_log_config.h"
#include "game/settings_window_rules.h"
#include "platform/settings_file.h"
#include "test_support.h"

namespace aerotally {
namespace {

namespace fs = std::filesystem;
using testing::JoinLines;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

class EventLogConfigTest : public ::testing::Test {
protected:
    // WriteGameDirectory tells the settings in program_ where the game lies, so the calls under
    // test reach Config() through program_ alone.
    EventLogConfigTest() {
        fs::create_directories(program_);
        fs::create_directories(game_);
        WriteGameDirectory(program_, game_.string() + "/");
    }
    [[nodiscard]] fs::path Config() const { return game_ / "conf.ini"; }
    // Reads a fresh state from disk, so a comparison shows what was saved and not what a test
    // still holds in memory.
    [[nodiscard]] SettingsWindowState Loaded() const {
        SettingsWindowState state;
        LoadSettings(state, program_, {});
        return state;
    }

    // Must stay ahead of program_ and game_: members are initialised in this order, and both paths
    // are built from it.
    TempDir dir_;
    fs::path program_ = dir_ / "program";
    fs::path game_ = dir_ / "game";
};

TEST_F(EventLogConfigTest, OffUntilTurnedOnAndThenWrittenWithEveryPreparation) {
    const std::string before = JoinLines({"[game]", "eventlogkeep=0", "[CONSOLE]", "LOG=0"});
    WriteBytes(Config(), before);
    EXPECT_EQ(Loaded().eventLog, (EventLogSettings{false, "eventlog.lst"}));
    SettingsWindowState state = Loaded();
    state.minutes = "2";
    (void)ConfirmSettings(state, program_);
    // With the event log off, confirming completes the console keys but adds no eventlog name and
    // leaves eventlogkeep alone.
    EXPECT_EQ(ReadBytes(Config()), JoinLines({"[game]", "eventlogkeep=0", "[CONSOLE]", "LOG=0", "LOGTIME=0",
                                              "LOGFILE=logfile.log"}));  // the game's keys as they were

    state.eventLog = {true, "events\xE9.lst"};
    (void)ConfirmSettings(state, program_);
    EXPECT_EQ(ReadEventLogSettings(program_), state.eventLog);
    // A key already there is changed in its place, while the missing eventlog name is added after
    // it.
    EXPECT_EQ(ReadBytes(Config()), JoinLines({"[game]", "eventlogkeep=1", "eventlog=events\xE9.lst", "[CONSOLE]",
                                              "LOG=0", "LOGTIME=0", "LOGFILE=logfile.log"}));

    // The start-up writes them again, after the game or the user dropped them.
    WriteBytes(Config(), "");
    (void)ConfigureConsole(program_);
    EXPECT_EQ(ReadBytes(Config()), JoinLines({"[CONSOLE]", "LOG=0", "LOGTIME=0", "LOGFILE=logfile.log", "[game]",
                                              "eventlog=events\xE9.lst", "eventlogkeep=1"}));
}

TEST_F(EventLogConfigTest, ShowsAndKeepsTheNameTheUserHasInTheGamesConfiguration) {
    WriteBytes(Config(), JoinLines({"[game]", "eventlog=  my log.lst  "}));
    EXPECT_EQ(Loaded().eventLog, (EventLogSettings{false, "my log.lst"}));
    // The settings ask for the default name while the game's file names another; ConfigureConsole
    // must turn logging on and leave the user's name, less its outer blanks.
    WriteEventLogSettings(program_, {true, "eventlog.lst"});
    (void)ConfigureConsole(program_);
    EXPECT_EQ(ReadEventLogSettings(program_).file, "eventlog.lst");
    const std::string config = ReadBytes(Config());
    EXPECT_NE(config.find("eventlog=my log.lst\r\n"), std::string::npos) << config;
    EXPECT_NE(config.find("eventlogkeep=1\r\n"), std::string::npos) << config;
}

TEST_F(EventLogConfigTest, DefaultsTurnItOff) {
    WriteEventLogSettings(program_, {true, "a.lst"});
    SettingsWindowState state = Loaded();
    ASSERT_TRUE(state.eventLog.on);
    LoadDefaultSettings(state, program_, {});
    // The file name goes back to its default along with the switch, so "a.lst" must not survive.
    EXPECT_EQ(state.eventLog, EventLogSettings{});
}

}  // namespace
}  // namespace aerotally
