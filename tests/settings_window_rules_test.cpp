/*
 * Exercises the rules behind the settings window: how stored or default values fill a
 * SettingsWindowState, how the minutes text is checked, and what confirming writes. Tests built on
 * the fixture work on real files in a temporary directory, with a program directory for the
 * settings and a separate game directory. A typical test stores settings, loads them into a state,
 * changes fields and confirms, then compares files byte for byte. Messages to the user are
 * recorded, so a test can also check that none appeared.
 */
#include <gtest/gtest.h>

#include "game/settings_window_rules.h"
#include "platform/errors.h"
#include "platform/settings_file.h"
#include "test_support.h"

namespace aerotally {
namespace {

namespace fs = std::filesystem;
using testing::JoinLines;
using testing::ReadBytes;
using testing::RecordingUser;
using testing::TempDir;
using testing::WriteBytes;

constexpr const char* kEnglishZeroMessage =
    "This value is not suitable for the log period!\nLog period has been reset on the standard value of 2 minutes.";
// The umlauts are single bytes, not UTF-8, so a comparison fails if this text is re-encoded. A hex
// escape takes every hex digit after it; these end correctly because 'r' and 's' are not hex
// digits.
constexpr const char* kGermanZeroMessage =
    "F\xFCr den Logzeitraum sind 0 Minuten als Wert nicht zul\xE4ssig!\n"
    "Das Programm setzt den Wert auf den Standart von 2 Minuten.";

class SettingsWindowRulesTest : public ::testing::Test {
protected:
    SettingsWindowRulesTest() {
        fs::create_directories(program_);
        fs::create_directories(game_);
    }
    void StoreSettings(const std::vector<std::string>& lines) const {
        WriteBytes(SettingsFilePath(program_), JoinLines(lines));
    }
    // Loading runs with the recording user, so a stored value that breaks the zero rule leaves its
    // message in user_.messages.
    [[nodiscard]] SettingsWindowState Loaded() {
        SettingsWindowState state;
        LoadSettings(state, program_, ui_);
        return state;
    }

    // Declaration order matters: the paths are built from dir_, gameText_ from game_, and ui_
    // holds callbacks that point into user_. Members are initialized from top to bottom, before
    // the constructor body creates the directories.
    TempDir dir_;
    fs::path program_ = dir_ / "program";
    fs::path game_ = dir_ / "game";
    std::string gameText_ = game_.string() + "/";
    RecordingUser user_;
    Interaction ui_ = user_.ui();
};

TEST_F(SettingsWindowRulesTest, LoadChecksABoxOnlyForTheValueOne) {
    // LOGTIME=7 is the telling value: it is non-zero, yet the box stays unchecked.
    StoreSettings({"[USER]", "LOG=1", "LOGTIME=7", "LOGFILE=server.log", "TIMEWIDTH=15"});
    const auto state = Loaded();
    EXPECT_TRUE(state.logChecked);
    EXPECT_FALSE(state.logTimeChecked);
    EXPECT_EQ(state.fileName, "server.log");
    EXPECT_EQ(state.minutes, "15");

    // The settings file is removed before the second load, so these results are the fallbacks:
    // both boxes off, logfile.log and 2 minutes.
    const auto empty = [&] {
        fs::remove(SettingsFilePath(program_));
        return Loaded();
    }();
    EXPECT_FALSE(empty.logChecked);
    EXPECT_FALSE(empty.logTimeChecked);
    EXPECT_EQ(empty.fileName, "logfile.log");
    EXPECT_EQ(empty.minutes, "2");
    EXPECT_TRUE(user_.messages.empty());
}

TEST_F(SettingsWindowRulesTest, StoredZeroIsReplacedWhileTheWindowIsBuilt) {
    StoreSettings({"[USER]", "TIMEWIDTH=0"});
    EXPECT_EQ(Loaded().minutes, "2");
    EXPECT_EQ(user_.messages, std::vector<std::string>{kEnglishZeroMessage});
}

TEST_F(SettingsWindowRulesTest, ZeroRuleMessageFollowsTheLanguageName) {
    WriteBytes(program_ / "language",
               JoinLines({"[MESSAGEBOXENG]", "MESSAGE9=Valeur interdite!", "MESSAGE10=Remise a 2 minutes."}));
    struct Case {
        const char* languageName;
        bool withFile;
        std::string message;
    };
    // German gives the built-in text even with the language file present. Another name takes
    // MESSAGE9 and MESSAGE10 from the file, joined by a line feed, and falls back to English when
    // the file is absent.
    const std::vector<Case> cases{
        {"German", true, kGermanZeroMessage},
        {"Deutsch", false, kEnglishZeroMessage},
        {"", false, kEnglishZeroMessage},
        {"Deutsch", true, "Valeur interdite!\nRemise a 2 minutes."},
    };
    for (const auto& c : cases) {
        // The file is moved out of the program directory for this case only and put back below, so
        // the later cases find it again.
        if (!c.withFile) fs::rename(program_ / "language", dir_ / "language.away");
        EXPECT_EQ(ZeroMinutesMessage(c.languageName, program_), c.message) << c.languageName;
        if (!c.withFile) fs::rename(dir_ / "language.away", program_ / "language");
    }
}

TEST_F(SettingsWindowRulesTest, OnlyZeroValuesAreRefused) {
    for (const char* zero : {"0", "00", "000"}) {
        SettingsWindowState state;
        state.FLanguageName = "German";
        SetMinutesText(state, zero, program_, ui_);
        EXPECT_EQ(state.minutes, "2") << zero;
    }
    EXPECT_EQ(user_.messages, std::vector<std::string>(3, kGermanZeroMessage));
    // Accepted text is kept as typed: "007" is not shortened to "7", and an empty text passes here
    // although confirming it raises an error.
    for (const char* accepted : {"", "1", "10", "100", "007"}) {
        SettingsWindowState state;
        SetMinutesText(state, accepted, program_, ui_);
        EXPECT_EQ(state.minutes, accepted);
    }
    // Still the three messages from the zeros, so no accepted value added one.
    EXPECT_EQ(user_.messages.size(), 3u);
}

TEST(SettingsWindowKeyFilterTest, DigitsAndBackspacePass) {
    for (char c : std::string("0123456789\b")) EXPECT_TRUE(MinutesKeyPasses(c)) << int(c);
    // The failure output prints the character code, since several of these characters are
    // invisible.
    for (char c : std::string(" -+a.,\x7F\r\t")) EXPECT_FALSE(MinutesKeyPasses(c)) << int(c);
}

TEST_F(SettingsWindowRulesTest, DefaultsComeFromTheDefaultSectionAndAreNotStored) {
    StoreSettings({"[USER]", "LOG=0", "LOGTIME=0", "LOGFILE=a.log", "TIMEWIDTH=9"});
    const std::string before = ReadBytes(SettingsFilePath(program_));
    SettingsWindowState state = Loaded();
    // Without a [DEFAULT] section both boxes come out checked, unlike the unchecked fallback for
    // missing user values. The [USER] entries, such as TIMEWIDTH=9, have no influence.
    LoadDefaultSettings(state, program_, ui_);
    EXPECT_TRUE(state.logChecked);
    EXPECT_TRUE(state.logTimeChecked);
    EXPECT_EQ(state.fileName, "logfile.log");
    EXPECT_EQ(state.minutes, "2");

    // LOGTIME is left out on purpose: a key missing from the section still gives a checked box.
    WriteBytes(SettingsFilePath(program_), before + JoinLines({"[DEFAULT]", "LOG=0", "LOGFILE=x.log", "TIMEWIDTH=4"}));
    LoadDefaultSettings(state, program_, ui_);
    EXPECT_FALSE(state.logChecked);
    EXPECT_TRUE(state.logTimeChecked);
    EXPECT_EQ(state.fileName, "x.log");
    EXPECT_EQ(state.minutes, "4");
    // Cancel: nothing is saved.
    EXPECT_EQ(ReadBytes(SettingsFilePath(program_)),
              before + JoinLines({"[DEFAULT]", "LOG=0", "LOGFILE=x.log", "TIMEWIDTH=4"}));
}

TEST_F(SettingsWindowRulesTest, EmptyMinutesRaiseTheConversionErrorBeforeAnyWrite) {
    StoreSettings({"[PATH]", "IL2=" + gameText_, "[USER]", "LOG=1"});
    const std::string before = ReadBytes(SettingsFilePath(program_));
    SettingsWindowState state = Loaded();
    // This differs from the stored LOG=1, so a write made before the minutes are converted would
    // show up in the byte comparison.
    state.logChecked = false;
    state.minutes = "";
    try {
        ConfirmSettings(state, program_);
        FAIL() << "no conversion error";
    } catch (const IntegerConversionError& error) {
        EXPECT_STREQ(error.what(), "'' ist kein g\xFCltiger Integerwert");
    }
    EXPECT_EQ(ReadBytes(SettingsFilePath(program_)), before);
    EXPECT_TRUE(fs::is_empty(game_));
}

TEST_F(SettingsWindowRulesTest, OkStoresTheValuesAndRewritesTheGameFiles) {
    StoreSettings({"[PATH]", "IL2=" + gameText_});
    WriteBytes(game_ / "doaerotally", JoinLines({"user STAT", "timeout 120000 file doaerotally"}));
    SettingsWindowState state = Loaded();
    state.logChecked = true;
    state.fileName = "";
    // Minutes are written to the command file as milliseconds: 15 * 60 * 1000 = 900000, replacing
    // the 120000 of 2 minutes.
    SetMinutesText(state, "15", program_, ui_);
    EXPECT_EQ(ConfirmSettings(state, program_),
              (WrittenFiles{game_ / "conf.ini", game_ / "doaerotally.bak", game_ / "doaerotally"}));
    // The empty file name is stored as an empty value, not replaced by logfile.log, and the event
    // log keys are added though the file had none.
    EXPECT_EQ(ReadBytes(SettingsFilePath(program_)),
              JoinLines({"[PATH]", "IL2=" + gameText_, "[USER]", "LOG=1", "LOGTIME=0", "LOGFILE=", "TIMEWIDTH=15",
                         "EVENTLOG=0", "EVENTLOGFILE=eventlog.lst"}));
    EXPECT_EQ(ReadBytes(game_ / "conf.ini"), JoinLines({"[CONSOLE]", "LOG=1", "LOGTIME=0", "LOGFILE="}));
    EXPECT_EQ(ReadBytes(game_ / "doaerotally"), JoinLines({"user STAT", "timeout 900000 file doaerotally"}));
    EXPECT_EQ(ReadBytes(game_ / "doaerotally.bak"), JoinLines({"user STAT", "timeout 120000 file doaerotally"}));

    // Unchanged OK: both files again, the previous command file as backup.
    fs::remove(game_ / "conf.ini");
    // The second confirm overwrites the backup with the command file of the first, so it now holds
    // 900000 and the original 120000 is gone.
    EXPECT_EQ(ConfirmSettings(Loaded(), program_).size(), 3u);
    EXPECT_TRUE(fs::exists(game_ / "conf.ini"));
    EXPECT_EQ(ReadBytes(game_ / "doaerotally.bak"), JoinLines({"user STAT", "timeout 900000 file doaerotally"}));
}

TEST_F(SettingsWindowRulesTest, WithoutGameDirectoryOnlyTheSettingsAreStored) {
    // No settings file exists here, so there is no IL2 entry to name a game directory; confirming
    // returns an empty list and leaves game_ untouched.
    SettingsWindowState state = Loaded();
    EXPECT_TRUE(ConfirmSettings(state, program_).empty());
    EXPECT_EQ(ReadLogSettings(program_, "USER", LogSettings{}).log, 0);
    EXPECT_TRUE(fs::is_empty(game_));
}

}  // namespace
}  // namespace aerotally
