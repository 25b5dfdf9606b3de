/*
 * Checks the table of program texts, which comes either from the built-in German set or from a
 * language file in the program directory. In a table read from a file, index 0 is the LANGUAGE
 * value and key k of [TEXT] stands at index k + 1, so LENGTH=n gives n + 1 entries within the
 * limits tested below. A name without a usable file brings one message and the built-in table. The
 * fixture collects the messages and owns the temporary directory, and Load builds a new table for
 * each call.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "lang/sprache.h"
#include "lang/text_ids.h"
#include "platform/cp1252.h"
#include "test_support.h"

namespace aerotally {
namespace {

using testing::JoinLines;
using testing::TempDir;
using testing::WriteBytes;

constexpr const char* kMissingText = "Fehler bei Text einlesen!";
constexpr const char* kMissingFileMessage = "The Languagefile does not exist!\nI will load the Standart-Language.";

// A language file whose TEXT section holds "Text k" for every key k in keys.
std::string LanguageFile(const std::string& header, const std::vector<int>& keys) {
    std::vector<std::string> lines{"[LANGUAGE]", "LANGUAGE=English"};
    // The header may hold several lines joined by CR LF, such as a [LENGTH] section; an empty one
    // gives a file without LENGTH.
    if (!header.empty()) lines.push_back(header);
    lines.push_back("[TEXT]");
    for (int key : keys) lines.push_back(std::to_string(key) + "=Text " + std::to_string(key));
    return JoinLines(lines);
}

std::vector<int> KeysUpTo(int last) {
    std::vector<int> keys;
    for (int k = 0; k <= last; ++k) keys.push_back(k);
    return keys;
}

class SpracheTest : public ::testing::Test {
protected:
    // The table for languageName with the program directory program_.
    Sprache Load(std::string_view languageName) { return Sprache(languageName, program_, ui_); }
    void ExpectBuiltIn(const Sprache& table) {
        EXPECT_EQ(table.size(), std::size_t{text::kTextCount});
        EXPECT_EQ(table.TextById(text::kLanguageName), "Deusch");
        EXPECT_EQ(table.TextById(text::kGesamtspielerErmitteln), "Gesamtspieler ermitteln");
        EXPECT_EQ(table.TextById(text::kAutomatischAktualisieren), "A&utomatisch aktualisieren");
    }

    // Must come before program_, whose initialiser already creates a directory inside it.
    TempDir dir_;
    std::filesystem::path program_ = [this] {
        std::filesystem::create_directories(dir_ / "program");
        return dir_ / "program";
    }();
    std::vector<std::string> messages_;
    Interaction ui_ = [this] {
        Interaction ui;
        ui.showMessage = [this](std::string_view message) { messages_.emplace_back(message); };
        return ui;
    }();
};

struct BuiltInCase {
    int index;
    const char* bytes;
};

// Some literals are split after \xFC because a hex escape takes in every hex digit that follows:
// in \xFCck the c would be read as part of the number.
constexpr BuiltInCase kBuiltIn[] = {
    {0, "Deusch"},
    {1, "&Datei"},
    {2, "\xD6&ffnen"},
    {3, "-"},
    {19, "Den Pfad k\xF6nnen Sie auch zu einem sp\xE4teren Zeitpunkt im Programm unter Optionen->IL2 Exe vornehmen!"},
    {21,
     "Das Programm setzt den Wert auf den Standart von 2 Minuten zur\xFC"
     "ck."},
    {27, "ben\xF6tigte Treffer"},
    {33, "abgewurfene Bomben"},
    {35, "% Genauigkeit"},
    {40, "Spieler haben am Spiel teilgenohmen."},
    {42, "1 Abschu\xDF wurde erzielt."},
    {43,
     "Absch\xFC"
     "sse wurden insgesamt erzielt."},
    {60, "E&xport als ... (*.log)"},
    {65, "Export als HtmL-Datei"},
    {66, "IL2.EXE Datei w\xE4hlen..."},
    {75, "Gesamtspieler ermitteln"},
    {text::kHtmlAbschuesse,
     "Absch\xFC"
     "sse"},
};

TEST_F(SpracheTest, BuiltInTextsAreByteExact) {
    const Sprache table;
    ASSERT_EQ(table.size(), std::size_t{text::kTextCount});
    for (const auto& c : kBuiltIn) EXPECT_EQ(table.TextById(c.index), c.bytes) << "index " << c.index;
    for (int index = 0; index < text::kTextCount; ++index)
        EXPECT_FALSE(table.TextById(index).empty()) << "index " << index;
}

TEST_F(SpracheTest, DeutschIgnoresAFileOfThatName) {
    WriteBytes(program_ / "Deutsch", LanguageFile("LENGTH=1", {0}));
    ExpectBuiltIn(Load("Deutsch"));
    EXPECT_TRUE(messages_.empty());
}

TEST_F(SpracheTest, NamesWithoutALanguageFileShowTheMessageOnceAndGiveTheBuiltInTable) {
    // Files that a name escaping the program directory would reach.
    const std::string file = LanguageFile("LENGTH=1", {0});
    // Appending ../English to the program directory would reach this file, and sub/English the one
    // in sub, so a name used unchecked would load English with no message.
    WriteBytes(dir_ / "English", file);
    std::filesystem::create_directories(program_ / "sub");
    WriteBytes(program_ / "sub" / "English", file);
    WriteBytes(program_ / "sub\\English", file);
    WriteBytes(program_ / "English", file);
    std::filesystem::create_directories(program_ / "Folder");

    // The name deutsch differs from the built-in one only in case, and Folder exists but is a
    // directory. The last entry gives its length of 12 so that the NUL stays inside; cut at the
    // NUL it would name the existing English.
    const std::string names[] = {
        "",
        "Klingonisch",
        "deutsch",
        "Folder",
        "../English",
        "..\\English",
        "..",
        "sub/English",
        "sub\\English",
        (dir_ / "English").string(),
        std::string("English\0.txt", 12),
    };
    for (const auto& name : names) {
        messages_.clear();
        const Sprache table = Load(name);
        EXPECT_EQ(messages_, std::vector<std::string>{kMissingFileMessage}) << "name " << name;
        ExpectBuiltIn(table);
    }
}

TEST_F(SpracheTest, FileWithoutLengthReads200Texts) {
    WriteBytes(program_ / "English", LanguageFile("", KeysUpTo(74)));
    const Sprache table = Load("English");
    EXPECT_TRUE(messages_.empty());
    // Without LENGTH 200 texts are read, plus the name: 201 entries. Keys 0 to 74 fill indexes 1
    // to 75, and 76 to 200 hold the error text.
    ASSERT_EQ(table.size(), 201u);
    EXPECT_EQ(table.TextById(0), "English");
    EXPECT_EQ(table.TextById(1), "Text 0");
    EXPECT_EQ(table.TextById(75), "Text 74");
    EXPECT_EQ(table.TextById(76), kMissingText);
    EXPECT_EQ(table.TextById(200), kMissingText);
}

TEST_F(SpracheTest, MissingKeyReadsTheErrorTextAndTheOthersTheirValues) {
    std::vector<int> keys = KeysUpTo(74);
    // Removes key 5, which belongs to index 6; the gap must not shift the texts after it.
    keys.erase(keys.begin() + 5);
    WriteBytes(program_ / "English", LanguageFile("[LENGTH]\r\nLENGTH=75", keys));

    const Sprache table = Load("English");
    ASSERT_EQ(table.size(), 76u);
    EXPECT_EQ(table.TextById(6), kMissingText);
    for (int index = 1; index <= 75; ++index) {
        if (index == 6) continue;
        EXPECT_EQ(table.TextById(index), "Text " + std::to_string(index - 1));
    }
}

TEST_F(SpracheTest, FileWrittenBeforeTheAppendedTextsReadsThemInGerman) {
    WriteBytes(program_ / "English", LanguageFile("[LENGTH]\r\nLENGTH=75", KeysUpTo(74)));
    const Sprache table = Load("English");
    ASSERT_EQ(table.size(), 76u);
    EXPECT_EQ(table.TextById(75), "Text 74");
    // The file ends at index 75, so these later ids take the built-in German text; kTextCount
    // itself is no id and gives the error text.
    EXPECT_EQ(table.TextById(text::kKeineSpielsitzung), "In dieser Datei wurde keine Spielsitzung gefunden.");
    EXPECT_EQ(table.TextById(text::kHtmlSumme), "Summe");
    EXPECT_EQ(table.TextById(text::kTextCount), kMissingText);
}

TEST_F(SpracheTest, ValuesKeepTheirBytesAndMayBeEmpty) {
    // The file name is written here as UTF-8 and converted to a path, while Load below gets the
    // name in Windows-1252, where the c with cedilla is the single byte \xE7.
    WriteBytes(program_ / PathFromUtf8("Fran\xC3\xA7"
                                       "ais"),
               "[LANGUAGE]\r\nLANGUAGE=Fran\xE7"
               "ais\r\n[LENGTH]\r\nLENGTH=3\r\n"
               "[TEXT]\r\n0=\xD6"
               "ffnen & mehr\r\n1=\r\n2=  \"  quoted  \"  \r\n");
    const Sprache table = Load(
        "Fran\xE7"
        "ais");
    EXPECT_TRUE(messages_.empty());
    ASSERT_EQ(table.size(), 4u);
    EXPECT_EQ(table.TextById(0),
              "Fran\xE7"
              "ais");
    EXPECT_EQ(table.TextById(1),
              "\xD6"
              "ffnen & mehr");
    EXPECT_EQ(table.TextById(2), "");
    // Blanks outside the quotes and the quotes themselves go, the blanks inside them stay.
    EXPECT_EQ(table.TextById(3), "  quoted  ");
}

struct LengthCase {
    const char* length;
    std::size_t entries;
};

// Entries are the texts plus the name. A negative length counts as 0, one that is empty or no
// number falls back to 200, and a huge one is capped at 1000.
constexpr LengthCase kLengths[] = {
    {"LENGTH=0", 1},  {"LENGTH=-5", 1}, {"LENGTH=abc", 201},
    {"LENGTH=", 201}, {"LENGTH=2", 3},  {"LENGTH=2147483647", 1001},
};

TEST_F(SpracheTest, LengthBoundsTheTable) {
    for (const auto& c : kLengths) {
        WriteBytes(program_ / "English", LanguageFile(std::string("[LENGTH]\r\n") + c.length, {0, 1, 2}));
        const Sprache table = Load("English");
        EXPECT_EQ(table.size(), c.entries) << c.length;
        EXPECT_EQ(table.TextById(0), "English") << c.length;
    }
}

TEST_F(SpracheTest, FileWithoutLanguageKeyHasAnEmptyName) {
    // An existing but empty file is still a language file: no message, 201 entries and an empty
    // name.
    WriteBytes(program_ / "Empty", "");
    const Sprache table = Load("Empty");
    EXPECT_TRUE(messages_.empty());
    ASSERT_EQ(table.size(), 201u);
    EXPECT_EQ(table.TextById(0), "");
    EXPECT_EQ(table.TextById(1), kMissingText);
}

TEST_F(SpracheTest, EachLoadReplacesTheTable) {
    WriteBytes(program_ / "English", LanguageFile("[LENGTH]\r\nLENGTH=2", {0, 1}));
    Sprache table;
    table.LoadLanguageFile(program_ / "English");
    EXPECT_EQ(table.size(), 3u);
    EXPECT_EQ(table.TextById(2), "Text 1");
    table.LoadBuiltInTexts();
    ExpectBuiltIn(table);
}

TEST_F(SpracheTest, IndexOutsideTheTableGivesTheErrorText) {
    WriteBytes(program_ / "English", LanguageFile("[LENGTH]\r\nLENGTH=2", {0, 1}));
    const Sprache fromFile = Load("English");
    const Sprache builtIn;
    // Index 3 is the first past the three entries and gives the error text, not the built-in text
    // of that index.
    for (int index : {-1, INT_MIN, 3, INT_MAX}) EXPECT_EQ(fromFile.TextById(index), kMissingText) << index;
    for (int index : {-1, text::kTextCount, INT_MAX}) EXPECT_EQ(builtIn.TextById(index), kMissingText) << index;
}

}  // namespace
}  // namespace aerotally
