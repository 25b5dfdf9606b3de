// The files that ship next to the program: the language files must give a whole
// text table the menus can use, and the readmes must read as formatted text.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "lang/sprache.h"
#include "lang/text_ids.h"
#include "platform/rtf_reader.h"
#include "test_support.h"

namespace aerotally {
namespace {

const std::filesystem::path kProgramFiles = std::filesystem::path(AEROTALLY_SOURCE_DIR) / "res" / "programdir";

// The language names as the language window lists them (Windows-1252).
const std::vector<std::string> kLanguageFiles{"English", "Francais", "Espan\xF4l"};

// The entries of each menu, by text index: each accelerator must be unique there.
const std::vector<std::vector<int>> kMenus{
    {1, 5, 58, 9},  // the main menu's top entries
    {2, 4},  // Datei
    {6, 7, 8},  // Optionen
    {60, 61},  // Export
    {10, 62, 11},  // Info
};

char Accelerator(const std::string& caption) {
    std::size_t amp = caption.find('&');
    return amp + 1 < caption.size() ? static_cast<char>(std::tolower(static_cast<unsigned char>(caption[amp + 1])))
                                    : '\0';
}

TEST(BundledFiles, LanguageFilesGiveWholeTables) {
    for (const auto& language : kLanguageFiles) {
        SCOPED_TRACE(language);
        int messages = 0;
        Interaction ui;
        ui.showMessage = [&](std::string_view) { ++messages; };
        Sprache texts(language, kProgramFiles, ui);
        EXPECT_EQ(messages, 0) << "the file was not found";
        ASSERT_EQ(texts.size(), std::size_t{text::kTextCount});
        for (int i = 1; i < text::kTextCount; ++i) {
            EXPECT_NE(texts.TextById(i), "Fehler bei Text einlesen!") << "text " << i;
            EXPECT_FALSE(texts.TextById(i).empty()) << "text " << i;
        }
        EXPECT_EQ(texts.TextById(text::kSeparator), "-");
        // The Info window shows text 11 without its first character, the accelerator sign.
        EXPECT_EQ(texts.TextById(text::kInfoDots).front(), '&');
        for (const auto& menu : kMenus) {
            std::set<char> accelerators;
            for (int index : menu) {
                char key = Accelerator(texts.TextById(index));
                EXPECT_NE(key, '\0') << "text " << index << " has no accelerator";
                EXPECT_TRUE(accelerators.insert(key).second) << "text " << index << " repeats '" << key << "'";
            }
        }
    }
}

TEST(BundledFiles, ReadmesAreRichTextWithTheProgramsNameOnTop) {
    for (const char* name : {"readme Deutsch.txt", "readme English.txt"}) {
        SCOPED_TRACE(name);
        const std::string bytes = testing::ReadBytes(kProgramFiles / name);
        ASSERT_TRUE(LooksLikeRtf(bytes));
        RtfDocument document = ReadRtf(bytes);
        ASSERT_GT(document.paragraphs.size(), 20u);
        const RtfParagraph& title = document.paragraphs.front();
        EXPECT_EQ(title.alignment, RtfAlignment::Center);
        ASSERT_EQ(title.runs.size(), 1u);
        EXPECT_EQ(title.runs[0].text, "aeroTALLY 1.2");
        EXPECT_TRUE(title.runs[0].bold);
        for (const auto& paragraph : document.paragraphs) {
            for (const auto& run : paragraph.runs) {
                EXPECT_EQ(run.text.find_first_of("\\{}"), std::string::npos) << "markup left in: " << run.text;
            }
        }
    }
}

}  // namespace
}  // namespace aerotally
