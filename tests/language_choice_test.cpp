/*
 * Tests how the program's language is picked, stored and turned into texts. A callback plays the
 * language window: it passes each selection through the change rule and returns either the
 * confirmed name or nothing. Start and menu change both take such a callback, and the chosen name
 * is read back from the settings in the program's directory. Each fixture test gets its own
 * temporary directory for this, so a language file exists there only if the test writes it.
 */
#include <gtest/gtest.h>

#include "lang/language_choice.h"
#include "platform/settings_file.h"
#include "test_support.h"

namespace aerotally {
namespace {

namespace fs = std::filesystem;
using testing::JoinLines;
using testing::RecordingUser;
using testing::TempDir;
using testing::WriteBytes;

// Positions in the window's list, as the change rule takes and returns them; 0 is also where the
// scripted window starts.
constexpr int kDeutsch = 0;
constexpr int kEnglish = 1;
constexpr int kFrancais = 2;

class LanguageChoiceTest : public ::testing::Test {
protected:
    // The language window as the user works it: selects entries one after another
    // (each through the change rule), then presses OK or closes it otherwise.
    LanguageWindow Window(std::vector<int> selections, bool ok) {
        // The selections are copied into the callback, because it runs after this function has
        // returned.
        return [this, selections, ok]() -> std::optional<std::string> {
            ++windowsShown_;
            int selected = kDeutsch;
            // Only the last result counts: with {kFrancais} and no such file, the rule gives 0 and
            // OK would confirm Deutsch.
            for (int selection : selections) selected = KeepLanguageSelection(selection, program_.path(), ui_);
            if (!ok) return std::nullopt;
            return ConfirmLanguage(selected, program_.path());
        };
    }
    // Keys in the file count from 0 and text ids from 1, so "0=&File" is read back as TextById(1).
    void WriteEnglishFile() const {
        WriteBytes(program_ / "English", JoinLines({"[LANGUAGE]", "LANGUAGE=English", "[LENGTH]", "LENGTH=75", "[TEXT]",
                                                    "0=&File", "7=&IL2 Exe"}));
    }

    TempDir program_;
    RecordingUser user_;
    // Made from user_, which therefore has to be declared before it.
    Interaction ui_ = user_.ui();
    int windowsShown_ = 0;
};

TEST_F(LanguageChoiceTest, FirstStartShowsTheWindowAndOkStoresDeutsch) {
    EXPECT_EQ(ChooseStartLanguage(program_.path(), Window({}, true)), "Deutsch");
    EXPECT_EQ(windowsShown_, 1);
    EXPECT_EQ(ReadLanguageName(program_.path()), "Deutsch");
    // Next start: the stored name, no window.
    EXPECT_EQ(ChooseStartLanguage(program_.path(), Window({}, true)), "Deutsch");
    // Still 1: the second start took the stored name without calling the window.
    EXPECT_EQ(windowsShown_, 1);
}

TEST_F(LanguageChoiceTest, WindowClosedWithoutOkStoresNothing) {
    EXPECT_EQ(ChooseStartLanguage(program_.path(), Window({kEnglish}, false)), "");
    EXPECT_FALSE(fs::exists(SettingsFilePath(program_.path())));
}

TEST_F(LanguageChoiceTest, LanguageWithoutFileGoesBackToDeutschWithMessage) {
    EXPECT_EQ(KeepLanguageSelection(kFrancais, program_.path(), ui_), kDeutsch);
    EXPECT_EQ(user_.messages, std::vector<std::string>{std::string(kMissingLanguageFileMessage)});
    EXPECT_EQ(std::string(kMissingLanguageFileMessage),
              "Das Sprachfile f\xFC"
              "r diese Sprache befindet sich nicht im Verzeichnis.\n"
              "W\xE4hlen Sie bitte eine andere Sprache!");
    EXPECT_EQ(KeepLanguageSelection(kDeutsch, program_.path(), ui_), kDeutsch);
    WriteEnglishFile();
    EXPECT_EQ(KeepLanguageSelection(kEnglish, program_.path(), ui_), kEnglish);
    fs::create_directory(program_ / "Francais");  // a directory is no language file
    EXPECT_EQ(KeepLanguageSelection(kFrancais, program_.path(), ui_), kDeutsch);
    // Two messages from five calls: one for the absent file, one for the directory; Deutsch passes
    // without any file.
    EXPECT_EQ(user_.messages.size(), 2u);
}

TEST_F(LanguageChoiceTest, MenuChangeReadsTheChosenFileAndKeepsTheLanguageWhenNotConfirmed) {
    WriteEnglishFile();
    std::string languageFile = "Deutsch";
    Sprache texts = ChangeLanguage(languageFile, program_.path(), Window({kEnglish}, true), ui_);
    EXPECT_EQ(languageFile, "English");
    EXPECT_EQ(ReadLanguageName(program_.path()), "English");
    EXPECT_EQ(texts.TextById(1), "&File");

    texts = ChangeLanguage(languageFile, program_.path(), Window({kFrancais}, false), ui_);
    EXPECT_EQ(languageFile, "English");
    // Even an unconfirmed change returns a full set of texts, so the caller can assign the result
    // either way.
    EXPECT_EQ(texts.TextById(1), "&File");

    // OK without changing the selection switches to German.
    texts = ChangeLanguage(languageFile, program_.path(), Window({}, true), ui_);
    EXPECT_EQ(languageFile, "Deutsch");
    // No Deutsch file was written here, so the German texts do not depend on one.
    EXPECT_EQ(texts.TextById(1), "&Datei");
}

TEST(LanguageCodeTest, EachListedLanguageHasItsCodeAndEveryOtherNameIsGerman) {
    // Names match exactly, case included: "english" falls back to "de".
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Deutsch", "de"}, {"English", "en"}, {"Francais", "fr"}, {"Espan\xF4l", "es"},
        {"", "de"},        {"english", "de"}, {"Klingon", "de"},
    };
    for (const auto& [name, code] : cases) EXPECT_EQ(LanguageCode(name), code) << name;
}

TEST(LanguageNameTest, NamesWithPathPartsNameNoFile) {
    for (const char* name : {"English", "Espan\xF4l", "my.lang"}) EXPECT_TRUE(NamesProgramDirectoryFile(name)) << name;
    // Two dots in a row are refused even inside a name, as in "x..y", while the single dot of
    // "my.lang" passes.
    for (const char* name : {"", "../English", "a/b", "a\\b", "..", "x..y"}) {
        EXPECT_FALSE(NamesProgramDirectoryFile(name)) << name;
    }
    // The explicit length keeps the NUL in the name; as a plain C string it would end after "a".
    EXPECT_FALSE(NamesProgramDirectoryFile(std::string_view("a\0b", 3)));
}

}  // namespace
}  // namespace aerotally
