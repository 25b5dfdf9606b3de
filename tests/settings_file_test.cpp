/*
 * Checks reading and writing of the settings file in a program directory. The readers and writers
 * take the directory on each call and meet only through the file, so each test works in its own
 * TempDir. Expected results are either values read back or the exact bytes of the file.
 */
#include <gtest/gtest.h>

#include "platform/settings_file.h"
#include "test_support.h"

namespace aerotally {
namespace {

using testing::JoinLines;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

TEST(SettingsFileTest, MissingFileGivesEachReadersDefault) {
    TempDir program;
    EXPECT_EQ(ReadGameDirectory(program.path()), "");
    EXPECT_EQ(ReadLanguageName(program.path()), "");
    EXPECT_EQ(ReadLanguageName(program.path(), "DEUTSCH"), "DEUTSCH");
    // All four defaults passed here differ from a plain empty result where they can, so a field
    // that ignores its default shows up.
    const LogSettings read = ReadLogSettings(program.path(), settings::kUserSection,
                                             {.log = 0, .logTime = 0, .logFile = "x", .timeWidth = 7});
    EXPECT_EQ(read.log, 0);
    EXPECT_EQ(read.logTime, 0);
    EXPECT_EQ(read.logFile, "x");
    EXPECT_EQ(read.timeWidth, 7);
    EXPECT_EQ(ReadScorePagesAddress(program.path()), settings::kDefaultScorePagesAddress);
    EXPECT_EQ(ReadMakerAddress(program.path()), settings::kDefaultMakerAddress);
    // Reading must not create the file as a side effect.
    EXPECT_FALSE(std::filesystem::exists(SettingsFilePath(program.path())));
}

TEST(SettingsFileTest, LowerCaseSectionIsUpdatedInPlaceAndOtherLinesStay) {
    TempDir program;
    // Section and keys are found regardless of case and keep their spelling. LOGTIME and LOGFILE
    // are missing, so they are added at the end of the section, ahead of [PATH]; at the end of the
    // file they would belong to the wrong section.
    WriteBytes(SettingsFilePath(program.path()),
               JoinLines({"; my settings", "[user]", "log=0", "timewidth=5", "[PATH]", "IL2=/games/il2/"}));
    WriteLogSettings(program.path(), {.log = 1, .logTime = 0, .logFile = "", .timeWidth = 9});
    EXPECT_EQ(ReadBytes(SettingsFilePath(program.path())),
              JoinLines({"; my settings", "[user]", "log=1", "timewidth=9", "LOGTIME=0", "LOGFILE=", "[PATH]",
                         "IL2=/games/il2/"}));
}

TEST(SettingsFileTest, MalformedIntegerCountsAsMissing) {
    TempDir program;
    // "yes" is no integer, so LOG falls back to the default 1, while the blanks around 5 are
    // ignored.
    WriteBytes(SettingsFilePath(program.path()), JoinLines({"[USER]", "LOG=yes", "TIMEWIDTH= 5 "}));
    const LogSettings read = ReadLogSettings(program.path(), settings::kUserSection, LogSettings{});
    EXPECT_EQ(read.log, 1);
    EXPECT_EQ(read.timeWidth, 5);
}

TEST(SettingsFileTest, WrittenValuesAreWhatTheNextReaderSees) {
    TempDir program;
    WriteGameDirectory(program.path(), "/games/il2/");
    WriteLanguageName(program.path(), "English");
    EXPECT_EQ(ReadGameDirectory(program.path()), "/games/il2/");
    // The default passed here differs from the stored name, so it shows that a stored value wins.
    EXPECT_EQ(ReadLanguageName(program.path(), "DEUTSCH"), "English");
}

}  // namespace
}  // namespace aerotally
