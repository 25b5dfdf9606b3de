/*
 * Pins down which readme belongs to the stored language, what is shown when there is none, where
 * the scoring page lies, and which addresses count as web addresses. The readme tests fill a
 * temporary program directory, store a language name in its settings and then ask FindReadme, so
 * both the setting and the directory decide the answer. Each test that needs a directory makes its
 * own, so no stored language carries over.
 */
#include <gtest/gtest.h>

#include "game/info_rules.h"
#include "platform/settings_file.h"
#include "test_support.h"

namespace aerotally {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using testing::WriteBytes;

TEST(ReadmeTest, DefaultLanguageFindsTheReadmeWithoutRegardToCase) {
    TempDir program;
    EXPECT_EQ(FindReadme(program.path()), std::nullopt);
    WriteBytes(program / "readme Deutsch.txt", "Hallo");
    EXPECT_EQ(FindReadme(program.path()), program / "readme Deutsch.txt");  // looked for as "readme DEUTSCH.txt"
    // An exact spelling wins over one that differs only in case: where the file system tells them
    // apart, both files now exist and the answer moves to this one.
    WriteBytes(program / "readme DEUTSCH.txt", "exact");
#ifdef _WIN32
    // The file system ignores case too: the write went into the one file, which
    // keeps its own spelling.
    EXPECT_EQ(FindReadme(program.path()), program / "readme Deutsch.txt");
#else
    EXPECT_EQ(FindReadme(program.path()), program / "readme DEUTSCH.txt");
#endif
}

TEST(ReadmeTest, StoredLanguageSelectsTheReadme) {
    TempDir program;
    WriteBytes(program / "readme English.txt", "Hello");
    WriteBytes(program / "readme Espan\xC3\xB4l.txt", "Hola");
    WriteLanguageName(program.path(), "English");
    EXPECT_EQ(FindReadme(program.path()), program / "readme English.txt");
    // The setting holds Windows-1252, where \xD4 is the capital of \xF4, while the file on disk is
    // named in UTF-8. The lookup has to convert the name and ignore case beyond ASCII as well.
    WriteLanguageName(program.path(), "ESPAN\xD4L");
    EXPECT_EQ(FindReadme(program.path()), program / "readme Espan\xC3\xB4l.txt");
    // No fallback: the English readme is there, but another language's text is not offered
    // instead.
    WriteLanguageName(program.path(), "Francais");
    EXPECT_EQ(FindReadme(program.path()), std::nullopt);
}

TEST(ReadmeTest, LanguageNameWithPathPartsFindsNoReadme) {
    TempDir dir;
    fs::create_directories(dir / "program" / "sub");
    WriteBytes(dir / "program" / "sub" / "readme x.txt", "elsewhere");
    WriteBytes(dir / "readme ..txt", "outside");
    for (const char* language : {"sub/readme x", "..", "../readme "}) {
        WriteLanguageName(dir / "program", language);
        EXPECT_EQ(FindReadme(dir / "program"), std::nullopt) << language;
    }
}

TEST(ReadmeTest, MissingReadmeShowsFourCentredLines) {
    const TextView view = MissingReadmeView("https://maker.example.org");
    EXPECT_EQ(view.alignment, Alignment::Center);
    ASSERT_EQ(view.lines.size(), 4u);
    EXPECT_EQ(view.lines[0].text, "Es ist kein Readme-File im Programmverzeichnis vorhanden!");
    EXPECT_EQ(view.lines[1].text, "");
    EXPECT_EQ(view.lines[2].text, "Die neueste Version von aeroTALLY finden sie auf:");
    EXPECT_EQ(view.lines[3].text, "https://maker.example.org");
}

TEST(ScoringPageTest, OnlyDeutschExactlyGetsTheGermanPage) {
    TempDir program;
    const std::string base(settings::kDefaultScorePagesAddress);
    EXPECT_EQ(ScoringPageAddress(program.path(), "Deutsch"), base + "/tut_punkte.php3");
    // Unlike the readme lookup, this comparison minds case, so "deutsch" gets the other page.
    for (const char* language : {"deutsch", "", "English", "DEUTSCH"}) {
        EXPECT_EQ(ScoringPageAddress(program.path(), language), base + "/tut_score.php3") << language;
    }
    // The stored address ends in a slash, yet the result has just one before the page name.
    SettingsFile(program.path()).WriteString("WEB", "SCOREPAGES", "http://il2.example.net/");
    EXPECT_EQ(ScoringPageAddress(program.path(), "English"), "http://il2.example.net/tut_score.php3");
}

TEST(InfoCaptionTest, LosesItsFirstCharacter) {
    EXPECT_EQ(InfoCaption("&Info..."), "Info...");
    EXPECT_EQ(InfoCaption("Info"), "nfo");
    EXPECT_EQ(InfoCaption(""), "");
}

TEST(WebAddressTest, OnlyHttpAndHttpsGoToTheBrowser) {
    for (const char* address :
         {"https://github.com/aerotally/aerotally", "http://x.org/tut_score.php3", "HTTPS://X.ORG"}) {
        EXPECT_TRUE(IsWebAddress(address)) << address;
    }
    for (const char* address : {"", "https://", "http:///etc/passwd", "file:///etc/passwd", "C:\\Windows\\calc.exe",
                                "javascript:alert(1)", "https://a b", "https://x.org\n", " https://x.org", "ftp://x"}) {
        EXPECT_FALSE(IsWebAddress(address)) << address;
    }
}

}  // namespace
}  // namespace aerotally
