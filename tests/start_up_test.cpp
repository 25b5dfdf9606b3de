/*
 * Runs the start-up with recording steps and checks their order: the language window if no
 * language is stored, then language, captions, registry, game files and readme. The callbacks
 * append to events_, so one comparison covers which of them ran and in what order. The game
 * directory comes from registryValue_, and an exception in a game step leaves the readme out.
 */
#include <gtest/gtest.h>

#include "game/start_up.h"
#include "platform/errors.h"
#include "platform/settings_file.h"
#include "test_support.h"

namespace aerotally {
namespace {

namespace fs = std::filesystem;
using testing::RecordingUser;
using testing::TempDir;
using testing::WriteBytes;

class StartUpTest : public ::testing::Test {
protected:
    StartUpTest() {
        fs::create_directories(program_);
        fs::create_directories(game_);
        WriteBytes(game_ / "il2.exe", "MZ");
    }

    StartUpResult Run() {
        StartUpSteps steps;
        steps.showLanguageWindow = [this]() -> std::optional<std::string> {
            events_.push_back("language window");
            return ConfirmLanguage(0, program_);
        };
        steps.useLanguage = [this](const std::string& name) { events_.push_back("language " + name); };
        steps.applyCaptions = [this](const Sprache& texts) { events_.push_back("captions " + texts.TextById(1)); };
        steps.showReadme = [this] { events_.push_back("readme"); };
        return RunStartUp(program_, ui_, registry_, steps);
    }

    TempDir dir_;
    fs::path program_ = dir_ / "program";
    fs::path game_ = dir_ / "game";
    RecordingUser user_;
    Interaction ui_ = user_.ui();
    std::vector<std::string> events_;
    // Empty unless a test sets it, as when the registry names no game directory; it is read during
    // Run, so set it before that call.
    std::optional<std::string> registryValue_;
    RegistryReader registry_ = [this] {
        events_.push_back("registry");
        return registryValue_;
    };
};

TEST_F(StartUpTest, FirstStartWithTheGameInTheRegistryPreparesEverythingInOrder) {
    registryValue_ = game_.string() + "/";
    const StartUpResult result = Run();
    EXPECT_EQ(result.languageFile, "Deutsch");
    EXPECT_EQ(result.texts.TextById(1), "&Datei");
    EXPECT_EQ(events_, (std::vector<std::string>{"language window", "language Deutsch", "captions &Datei", "registry",
                                                 "readme"}));
    EXPECT_TRUE(user_.messages.empty());
    for (const char* file : {"conf.ini", "rcu", "doaerotally"}) EXPECT_TRUE(fs::exists(game_ / file)) << file;
    // The fallback passed here has a timeWidth of 0, so the 2 can only come from the settings
    // file.
    EXPECT_EQ(ReadLogSettings(program_, "USER", {.log = 0, .logTime = 0, .logFile = "", .timeWidth = 0}).timeWidth, 2);
}

TEST_F(StartUpTest, CancelledGameDialogLeavesTheGameAloneAndStillShowsTheReadme) {
    // A stored language skips the language window. With no registry value and no file answer, the
    // game dialog counts as cancelled.
    WriteLanguageName(program_, "Deutsch");
    const StartUpResult result = Run();
    EXPECT_EQ(events_, (std::vector<std::string>{"language Deutsch", "captions &Datei", "registry", "readme"}));
    EXPECT_EQ(user_.messages.size(), 2u);
    EXPECT_EQ(fs::directory_iterator(game_)->path().filename(), "il2.exe");
    EXPECT_EQ(std::distance(fs::directory_iterator(game_), fs::directory_iterator()), 1);
}

TEST_F(StartUpTest, ErrorInAGameStepEndsTheStartUp) {
    WriteLanguageName(program_, "Deutsch");
    // A plain file in the place of the directory: nothing can be created inside it, so writing the
    // game files fails.
    WriteBytes(dir_ / "afile", "x");
    registryValue_ = (dir_ / "afile").string() + "/";
    EXPECT_THROW((void)Run(), FileCreateError);
    EXPECT_EQ(events_, (std::vector<std::string>{"language Deutsch", "captions &Datei", "registry"}));
    // The directory is stored before the game files are written, so it stays after the failure.
    EXPECT_EQ(ReadGameDirectory(program_), (dir_ / "afile").string() + "/");
}

}  // namespace
}  // namespace aerotally
