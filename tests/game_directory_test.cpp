/*
 * Checks how the game directory is found at program start and what is stored for the next one. The
 * stored directory is tried first, then the registry reader, then a file dialog, and the result is
 * both returned and written to the settings. The fixture replaces registry and user with
 * recorders, so a test fixes their answers, runs the search and then looks at the stored value,
 * the messages and the number of registry reads. The last test covers the plain text functions
 * that join directory and file name.
 */
#include <gtest/gtest.h>

#include "game/game_directory.h"
#include "lang/text_ids.h"
#include "platform/settings_file.h"
#include "test_support.h"

namespace aerotally {
namespace {

namespace fs = std::filesystem;
using testing::RecordingUser;
using testing::TempDir;
using testing::WriteBytes;

// Starts with both directories present but no game installed, nothing stored, no registry value
// and no dialog answer; a test adds only what its case needs.
class GameDirectoryTest : public ::testing::Test {
protected:
    GameDirectoryTest() {
        fs::create_directories(program_);
        fs::create_directories(game_);
    }

    // The game directory as the dialogs store it.
    [[nodiscard]] std::string GameText() const { return game_.string() + testing::kSeparator; }
    // Two bytes are enough, since the tests need the file only to exist under its name.
    void InstallGame(std::string_view programName = "il2.exe") const { WriteBytes(game_ / programName, "MZ"); }

    std::string Init() { return InitGameDirectory(program_, texts_, ui_, registry_); }

    [[nodiscard]] std::string Text(int id) const { return texts_.TextById(id); }
    [[nodiscard]] std::string NotFoundMessage() const {
        return Text(text::kIl2NotFound) + "\n" + Text(text::kPathIsUseful) + "\n" + Text(text::kPleaseGivePath);
    }

    // The order of these members matters: the paths are built from dir_, and ui_ is taken from
    // user_, so each source must be declared before what uses it.
    TempDir dir_;
    fs::path program_ = dir_ / "program";
    fs::path game_ = dir_ / "IL-2 Sturmovik";
    Sprache texts_;
    RecordingUser user_;
    Interaction ui_ = user_.ui();
    int registryReads_ = 0;
    std::optional<std::string> registryValue_;
    // Reads registryValue_ when called, not when built, so a test may set it at any time before
    // Init. An empty optional and an empty string are different answers: the first leads on to the
    // dialog, the second ends the search.
    RegistryReader registry_ = [this] {
        ++registryReads_;
        return registryValue_;
    };
};

TEST_F(GameDirectoryTest, StoredDirectoryWithTheGameIsKeptWithoutRegistryOrMessage) {
    InstallGame();
    WriteGameDirectory(program_, GameText());
    // A value that differs from the stored one, so taking the registry first would show in the
    // result.
    registryValue_ = "/elsewhere/";
    EXPECT_EQ(Init(), GameText());
    EXPECT_EQ(ReadGameDirectory(program_), GameText());
    EXPECT_EQ(registryReads_, 0);
    EXPECT_TRUE(user_.messages.empty());
    EXPECT_TRUE(user_.dialogTitles.empty());
}

TEST_F(GameDirectoryTest, ProgramFileNameIsMatchedWithoutRegardToCase) {
    InstallGame("IL2.EXE");
    WriteGameDirectory(program_, GameText());
    EXPECT_EQ(Init(), GameText());
    EXPECT_EQ(registryReads_, 0);
}

TEST_F(GameDirectoryTest, RegistryValueIsStoredUncheckedAndLookedUpAgainNextStart) {
    // This directory does not exist, yet it is returned and stored. The second Init finds no game
    // there and asks the registry again, which makes two reads.
    registryValue_ = "/nowhere/IL2";
    EXPECT_EQ(Init(), "/nowhere/IL2");
    EXPECT_EQ(ReadGameDirectory(program_), "/nowhere/IL2");
    EXPECT_EQ(Init(), "/nowhere/IL2");
    EXPECT_EQ(registryReads_, 2);
    EXPECT_TRUE(user_.messages.empty());
}

TEST_F(GameDirectoryTest, RegistryKeyWithoutValueStoresEmptyWithoutAsking) {
    WriteGameDirectory(program_, "/lost/");
    registryValue_ = "";
    EXPECT_EQ(Init(), "");
    EXPECT_EQ(ReadGameDirectory(program_), "");
    // The default "missing" would come back if the key were absent, so an empty result proves that
    // an empty value was written over "/lost/".
    EXPECT_TRUE(SettingsFile(program_).ReadString("PATH", "IL2", "missing").empty());
    EXPECT_TRUE(user_.dialogTitles.empty());
}

TEST_F(GameDirectoryTest, DialogPickInTheGameDirectoryStoresItWithSeparator) {
    InstallGame();
    user_.fileAnswer = game_ / "il2.exe";
    EXPECT_EQ(Init(), GameText());
    EXPECT_EQ(ReadGameDirectory(program_), GameText());
    // The message comes before the dialog, even though the pick then succeeds; a successful pick
    // adds no second one.
    EXPECT_EQ(user_.messages, std::vector<std::string>{NotFoundMessage()});
    EXPECT_EQ(user_.dialogTitles, std::vector<std::string>{"IL2.EXE Datei w\xE4hlen..."});
    // The part before the bar is the label shown, the part after it the pattern.
    EXPECT_EQ(user_.dialogFilters, std::vector<std::string>{"IL-2.exe|il2.exe"});
}

TEST_F(GameDirectoryTest, WrongPickGivesTheTwoPartMessageAndEmptyDirectory) {
    user_.fileAnswer = game_ / "il2.exe";  // typed, but not there
    // The old entry must be overwritten: a wrong pick stores an empty directory instead of keeping
    // "/old/".
    WriteGameDirectory(program_, "/old/");
    EXPECT_EQ(Init(), "");
    EXPECT_EQ(ReadGameDirectory(program_), "");
    EXPECT_EQ(user_.messages, (std::vector<std::string>{NotFoundMessage(),
                                                        Text(text::kWrongPath) + "!\n" + Text(text::kNoAutoConfig)}));
}

TEST_F(GameDirectoryTest, CancelGivesTheThreePartMessageAndStoresEmpty) {
    // With no fileAnswer set the dialog counts as cancelled.
    EXPECT_EQ(Init(), "");
    EXPECT_EQ(user_.messages, (std::vector<std::string>{NotFoundMessage(), Text(text::kPathCancelled) + "\n" +
                                                                               Text(text::kNoAutoConfigCancelled) +
                                                                               "\n" + Text(text::kPathLater)}));
    EXPECT_EQ(SettingsFile(program_).ReadString("PATH", "IL2", "missing"), "");
    EXPECT_EQ(registryReads_, 1);
}

TEST_F(GameDirectoryTest, StoredDirectoryThatLostTheGameIsAskedForAgainAtTheSameStart) {
    WriteGameDirectory(program_, GameText());
    // The stored directory exists but holds no program, so the search goes past it and the empty
    // registry to this pick.
    user_.fileAnswer = dir_ / "other" / "il2.exe";
    fs::create_directories(dir_ / "other");
    WriteBytes(dir_ / "other" / "il2.exe", "MZ");
    EXPECT_EQ(Init(), (dir_ / "other").string() + testing::kSeparator);
    EXPECT_EQ(registryReads_, 1);
    EXPECT_EQ(user_.messages.size(), 1u);
}

TEST_F(GameDirectoryTest, Il2ExeCommandStoresTheChosenDirectoryUntested) {
    // The directory "empty" is never created; unlike the search at start, this command stores the
    // pick without looking for the file.
    user_.fileAnswer = dir_ / "empty" / "il2.exe";
    EXPECT_TRUE(ChooseGameProgram(program_, texts_, ui_));
    EXPECT_EQ(ReadGameDirectory(program_), (dir_ / "empty").string() + testing::kSeparator);
    EXPECT_TRUE(user_.messages.empty());

    // A cancelled dialog returns false and leaves the earlier choice stored.
    user_.fileAnswer.reset();
    EXPECT_FALSE(ChooseGameProgram(program_, texts_, ui_));
    EXPECT_EQ(ReadGameDirectory(program_), (dir_ / "empty").string() + testing::kSeparator);
}

TEST(GameDirectoryTextTest, EndsInExactlyOneSeparator) {
    const std::string& separator = testing::kSeparator;
    EXPECT_EQ(GameDirectoryText("/games/il2"), "/games/il2" + separator);
    EXPECT_EQ(GameDirectoryText("/games/il2/"), "/games/il2" + separator);
    // The root is already a separator, so a second one must not be added.
    EXPECT_EQ(GameDirectoryText("/"), separator);
#ifdef _WIN32
    // Either separator ends a directory there; the one added is the backslash.
    EXPECT_EQ(GameDirectoryText("C:\\Games\\IL2\\"), "C:\\Games\\IL2\\");
    EXPECT_EQ(GameDirectoryText("C:/Games/IL2/"), "C:/Games/IL2\\");
    EXPECT_EQ(GameDirectoryText("C:\\"), "C:\\");
#endif
    // The two texts are joined as they stand, so a caller must pass a directory that already ends
    // in its separator.
    EXPECT_EQ(GameFilePath("/games/il2", "conf.ini"), fs::path("/games/il2conf.ini"));
}

}  // namespace
}  // namespace aerotally
