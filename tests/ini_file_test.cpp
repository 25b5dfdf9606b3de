/*
 * Holds IniFile to its rules for finding entries and for changing one entry while the other lines
 * stay. The tests put bytes on disk directly and compare the bytes afterwards, so a mistake shared
 * by reading and writing cannot hide itself. Every call works on the file as it is at that moment,
 * which lets one object serve a whole table of files. Failures differ by direction: a read that
 * cannot get at the file returns the default, a write throws FileCreateError and leaves what was
 * there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/errors.h"
#include "platform/ini_file.h"
#include "test_support.h"

namespace aerotally {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

class IniFileTest : public ::testing::Test {
protected:
    // The order of these members matters: path_ is built from dir_, and ini_ from path_. None of
    // them creates the file, so a test starts without one.
    TempDir dir_;
    std::filesystem::path path_ = dir_ / "aerotally.ini";
    IniFile ini_{path_};
};

TEST_F(IniFileTest, MissingFileGivesDefaults) {
    EXPECT_EQ(ini_.ReadString("PATH", "IL2", "none"), "none");
    EXPECT_EQ(ini_.ReadInteger("USER", "LOG", 7), 7);
    // Reading must not leave an empty file behind.
    EXPECT_FALSE(std::filesystem::exists(path_));
}

// One file, the entry asked for and the answer. The default has a mark of its own because an empty
// value ("K=") is a found value and must not be mixed up with a missing key.
struct ReadCase {
    const char* name;
    const char* file;
    const char* section;
    const char* key;
    const char* expected;  // nullptr: the default
};

// Blanks are trimmed before quotes are removed, and only one pair goes: K= " a " is first cut to "
// a " with its quotes, then loses them and keeps the inner blanks. The first '=' splits a line, so
// K=a=b gives a=b. Only the first section of a name is searched: with K in a second [s], the
// answer is the default.
constexpr ReadCase kReads[] = {
    {"plain", "[USER]\r\nLOGFILE=logfile.log\r\n", "USER", "LOGFILE", "logfile.log"},
    {"names in other case", "[user]\r\nlogFile=x\r\n", "USER", "LOGFILE", "x"},
    {"blanks around names", "  [ USER\t]\r\n\t LOGFILE \t= x\r\n", "USER", "LOGFILE", "x"},
    {"value trimmed", "[S]\r\nK=\t a b \t\r\n", "S", "K", "a b"},
    {"double quotes removed", "[S]\r\nK= \" a \" \r\n", "S", "K", " a "},
    {"single quotes removed", "[S]\r\nK='a'\r\n", "S", "K", "a"},
    {"only one pair of quotes", "[S]\r\nK=\"\"a\"\"\r\n", "S", "K", "\"a\""},
    {"mismatched quotes kept", "[S]\r\nK=\"a'\r\n", "S", "K", "\"a'"},
    {"lone quote kept", "[S]\r\nK=\"\r\n", "S", "K", "\""},
    {"empty value is a value", "[S]\r\nK=\r\n", "S", "K", ""},
    {"value holds later '='", "[S]\r\nK=a=b\r\n", "S", "K", "a=b"},
    {"first of two keys", "[S]\r\nK=1\r\nk=2\r\n", "S", "K", "1"},
    {"first of two sections", "[S]\r\nA=1\r\n[s]\r\nK=2\r\n", "S", "K", nullptr},
    {"key of another section", "[S]\r\n[T]\r\nK=1\r\n", "S", "K", nullptr},
    {"missing section", "[T]\r\nK=1\r\n", "S", "K", nullptr},
    {"entries before any section", "K=1\r\n[S]\r\n", "S", "K", nullptr},
    {"comment is no key", "[S]\r\n;K=1\r\n  ;K=2\r\n", "S", "K", nullptr},
    {"line without '=' is no key", "[S]\r\nK\r\nK = 3\r\n", "S", "K", "3"},
    {"bracket without close is no section", "[S\r\nK=1\r\n", "S", "K", nullptr},
    {"text after the header's bracket", "[S] ; the section\r\nK=1\r\n", "S", "K", "1"},
    {"language text key", "[TEXT]\r\n0=&File\r\n74=Total\r\n", "TEXT", "74", "Total"},
    {"Windows-1252 bytes untouched", "[S]\r\nK=\xD6\x80\r\n", "S", "K", "\xD6\x80"},
    {"last line without break", "[S]\r\nK=end", "S", "K", "end"},
};

TEST_F(IniFileTest, ReadsFollowPrivateProfileRules) {
    for (const auto& c : kReads) {
        SCOPED_TRACE(c.name);
        WriteBytes(path_, c.file);
        // None of the files contains this default, so a found value cannot pass for a missing one.
        EXPECT_EQ(ini_.ReadString(c.section, c.key, "<default>"), c.expected ? c.expected : "<default>");
    }
}

TEST_F(IniFileTest, EveryLineBreakKindIsReadAndRewrittenAsCrLf) {
    for (const char* br : {"\r\n", "\n", "\r"}) {
        // Prints the break as an escape sequence; raw, it would be invisible in a failure message.
        SCOPED_TRACE(::testing::PrintToString(br));
        std::string b = br;
        // The doubled break makes an empty line. It must survive as exactly one, so CR LF has to
        // count as one break, but LF LF and CR CR as two.
        WriteBytes(path_, ";c" + b + "[A]" + b + "X=1" + b + b + "[B]" + b + "Y=2" + b);
        EXPECT_EQ(ini_.ReadString("A", "X", ""), "1");
        EXPECT_EQ(ini_.ReadString("B", "Y", ""), "2");
        ini_.WriteString("B", "Y", "3");
        EXPECT_EQ(ReadBytes(path_), ";c\r\n[A]\r\nX=1\r\n\r\n[B]\r\nY=3\r\n");
    }
}

struct IntegerCase {
    const char* value;
    std::int32_t expected;
};

TEST_F(IniFileTest, IntegerThatIsNotAWholeNumberCountsAsMissing) {
    constexpr std::int32_t kDefault = 42;
    // The whole value must be a number that fits 32 bits: 2147483647 is taken, 2147483648 gives
    // the default and is neither clamped nor wrapped, and "12abc" is not 12. Quotes are gone
    // before the number is read, so "7" in quotes counts. The lowest value is written as a
    // subtraction because 2147483648 alone does not fit an int.
    constexpr IntegerCase kCases[] = {
        {"5", 5},
        {" -12 ", -12},
        {"+3", 3},
        {"\"7\"", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", kDefault},
        {"12abc", kDefault},
        {"1 2", kDefault},
        {"", kDefault},
        {"0x10", kDefault},
        {"1.5", kDefault},
        {"-", kDefault},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.value);
        WriteBytes(path_, std::string("[USER]\r\nTIMEWIDTH=") + c.value + "\r\n");
        EXPECT_EQ(ini_.ReadInteger("USER", "TIMEWIDTH", kDefault), c.expected);
    }
}

TEST_F(IniFileTest, FirstWriteCreatesTheFile) {
    ini_.WriteString("PATH", "IL2", "");
    EXPECT_EQ(ReadBytes(path_), "[PATH]\r\nIL2=\r\n");
    ini_.WriteInteger("USER", "LOG", -1);
    ini_.WriteString("USER", "LOGFILE", "logfile.log");
    EXPECT_EQ(ReadBytes(path_), "[PATH]\r\nIL2=\r\n[USER]\r\nLOG=-1\r\nLOGFILE=logfile.log\r\n");
    EXPECT_EQ(ini_.ReadInteger("USER", "LOG", 0), -1);
    // The empty value written first is found again as empty; the default "x" would mean the key
    // was lost.
    EXPECT_EQ(ini_.ReadString("PATH", "IL2", "x"), "");
}

TEST_F(IniFileTest, LowerCaseNamesInTheFileAreUpdatedInPlace) {
    WriteBytes(path_, "[console]\r\n  log = 0\r\nother=1\r\n");
    ini_.WriteInteger("CONSOLE", "LOG", 1);
    // The names keep the file's spelling and no second section appears, but the changed line is
    // built anew and loses its blanks: "  log = 0" becomes "log=1".
    EXPECT_EQ(ReadBytes(path_), "[console]\r\nlog=1\r\nother=1\r\n");
}

// A file with everything the rewrite has to carry over untouched.
constexpr const char* kCluttered =
    "; written by hand\r\n"
    "LOG=9\r\n"
    "\r\n"
    "[rts]\r\n"
    "  indented = keeps its blanks \r\n"
    "no equals sign here\r\n"
    "[USER]\r\n"
    "LOG=0\r\n"
    "LOGTIME=\"1\"\r\n"
    "; after the last key\r\n"
    "\r\n"
    "[Other]\r\n"
    "LOG=5\r\n"
    "\xE4\x80=\xFC\r\n";

// The expected text is the whole file after the write, so a change to any other line shows up too.
struct WriteCase {
    const char* name;
    const char* section;
    const char* key;
    const char* expected;
};

// LOG stands in three places: before any section, in [USER] and in [Other]; only the one in the
// named section may change. A new key goes after the section's last line with '=', not at the
// section's end: TIMEWIDTH lands behind LOGTIME and before the comment, K behind "indented" and
// before the line without '='. An unknown section is added at the end of the file.
constexpr WriteCase kWrites[] = {
    {"existing key in its section", "user", "log",
     "; written by hand\r\nLOG=9\r\n\r\n[rts]\r\n  indented = keeps its blanks \r\nno equals sign here\r\n"
     "[USER]\r\nLOG=new\r\nLOGTIME=\"1\"\r\n; after the last key\r\n\r\n[Other]\r\nLOG=5\r\n\xE4\x80=\xFC\r\n"},
    {"new key after the section's last key", "USER", "TIMEWIDTH",
     "; written by hand\r\nLOG=9\r\n\r\n[rts]\r\n  indented = keeps its blanks \r\nno equals sign here\r\n"
     "[USER]\r\nLOG=0\r\nLOGTIME=\"1\"\r\nTIMEWIDTH=new\r\n; after the last key\r\n\r\n[Other]\r\nLOG=5\r\n"
     "\xE4\x80=\xFC\r\n"},
    {"new key in a section of lines without '='", "RTS", "K",
     "; written by hand\r\nLOG=9\r\n\r\n[rts]\r\n  indented = keeps its blanks \r\nK=new\r\nno equals sign here\r\n"
     "[USER]\r\nLOG=0\r\nLOGTIME=\"1\"\r\n; after the last key\r\n\r\n[Other]\r\nLOG=5\r\n\xE4\x80=\xFC\r\n"},
    {"new key in the last section", "other", "TIMEWIDTH",
     "; written by hand\r\nLOG=9\r\n\r\n[rts]\r\n  indented = keeps its blanks \r\nno equals sign here\r\n"
     "[USER]\r\nLOG=0\r\nLOGTIME=\"1\"\r\n; after the last key\r\n\r\n[Other]\r\nLOG=5\r\n\xE4\x80=\xFC\r\n"
     "TIMEWIDTH=new\r\n"},
    {"new section at the end", "CONSOLE", "LOG",
     "; written by hand\r\nLOG=9\r\n\r\n[rts]\r\n  indented = keeps its blanks \r\nno equals sign here\r\n"
     "[USER]\r\nLOG=0\r\nLOGTIME=\"1\"\r\n; after the last key\r\n\r\n[Other]\r\nLOG=5\r\n\xE4\x80=\xFC\r\n"
     "[CONSOLE]\r\nLOG=new\r\n"},
};

TEST_F(IniFileTest, WritingOneKeyKeepsEveryOtherLine) {
    for (const auto& c : kWrites) {
        SCOPED_TRACE(c.name);
        // Put back for each row, so that no case builds on the write before it.
        WriteBytes(path_, kCluttered);
        ini_.WriteString(c.section, c.key, "new");
        EXPECT_EQ(ReadBytes(path_), c.expected);
        EXPECT_EQ(ini_.ReadString(c.section, c.key, ""), "new");
    }
}

TEST_F(IniFileTest, NewKeyDirectlyAfterAnEmptySectionsHeader) {
    // The section has no key to follow, so the new one goes right below the header, ahead of the
    // comment. Key and section share a name here and must not be confused.
    WriteBytes(path_, "[LANGUAGE]\r\n; none yet\r\n[TEXT]\r\n0=a\r\n");
    ini_.WriteString("language", "LANGUAGE", "English");
    EXPECT_EQ(ReadBytes(path_), "[LANGUAGE]\r\nLANGUAGE=English\r\n; none yet\r\n[TEXT]\r\n0=a\r\n");
}

TEST_F(IniFileTest, EachCallSeesTheFileAsItIsNow) {
    ini_.WriteInteger("USER", "TIMEWIDTH", 2);
    WriteBytes(path_, "[USER]\r\nTIMEWIDTH=5\r\n");
    // The file was replaced behind the object's back; a remembered value would give 2.
    EXPECT_EQ(ini_.ReadInteger("USER", "TIMEWIDTH", 0), 5);
}

TEST_F(IniFileTest, WriteBelowARegularFileRaisesFileCreateError) {
    WriteBytes(dir_ / "plain", "not a directory");
    // A path below a regular file can neither exist nor be created.
    IniFile below(dir_ / "plain" / "conf.ini");
    EXPECT_EQ(below.ReadString("CONSOLE", "LOG", "d"), "d");
    EXPECT_THROW(below.WriteInteger("CONSOLE", "LOG", 1), FileCreateError);
    EXPECT_EQ(ReadBytes(dir_ / "plain"), "not a directory");
}

TEST_F(IniFileTest, DirectoryInPlaceOfTheFileIsNeitherReadNorReplaced) {
    std::filesystem::create_directory(path_);
    EXPECT_EQ(ini_.ReadInteger("USER", "LOG", 3), 3);
    EXPECT_THROW(ini_.WriteInteger("USER", "LOG", 1), FileCreateError);
    // The directory is empty, so a write that cleared the way by removing it would succeed; it
    // must not.
    EXPECT_TRUE(std::filesystem::is_directory(path_));
}

TEST_F(IniFileTest, ReadOnlyDirectoryRaisesFileCreateErrorAndKeepsTheOldFile) {
    if (!testing::PermissionBitsApply()) GTEST_SKIP() << "permission bits do not stop root, and Windows has none";
    WriteBytes(path_, "[USER]\r\nLOG=0\r\n");
    // Only the directory loses its write permission, the file keeps its own. The write must fail
    // even so, which rules out one that simply opens the old file and writes into it.
    std::filesystem::permissions(dir_.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_THROW(ini_.WriteInteger("USER", "LOG", 1), FileCreateError);
    EXPECT_EQ(ini_.ReadInteger("USER", "LOG", 9), 0);
    EXPECT_EQ(ReadBytes(path_), "[USER]\r\nLOG=0\r\n");
}

TEST_F(IniFileTest, UnreadableFileIsNotOverwritten) {
    if (!testing::PermissionBitsApply()) GTEST_SKIP() << "permission bits do not stop root, and Windows has none";
    WriteBytes(path_, "[USER]\r\nLOG=0\r\n");
    // The file can be written but not read. A write needs the other lines first; taking the
    // unreadable file for an empty one would lose LOG=0.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_write);
    EXPECT_EQ(ini_.ReadInteger("USER", "LOG", 9), 9);
    EXPECT_THROW(ini_.WriteInteger("USER", "TIMEWIDTH", 2), FileCreateError);
    // Reading is allowed again so that the test itself can look at the bytes.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_read);
    EXPECT_EQ(ReadBytes(path_), "[USER]\r\nLOG=0\r\n");
}

}  // namespace
}  // namespace aerotally
