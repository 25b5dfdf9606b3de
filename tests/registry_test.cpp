/*
 * Builds throwaway Wine prefixes on disk, writes registry text into them and checks which game
 * directory is read back. The answers fall into three kinds: no value when the key or the registry
 * file is missing, empty text when the key has no usable directory, and otherwise a host path.
 * Most tests hand the prefix root straight to the reader; the last one goes through WINEPREFIX and
 * HOME, which a guard object sets and puts back.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/registry.h"
#include "test_support.h"

// The game's key in a Wine prefix's system.reg, as Linux reads it; Windows reads
// its real registry instead (registry_windows_test.cpp).
#ifndef _WIN32

namespace aerotally {
namespace {

namespace fs = std::filesystem;
using testing::JoinLines;
using testing::TempDir;
using testing::WriteBytes;

// A Wine prefix as Wine lays it out: system.reg, drive_c and dosdevices/c: -> ../drive_c.
class WinePrefix {
public:
    explicit WinePrefix(bool withDosDevices = true) {
        fs::create_directories(root() / "drive_c");
        if (withDosDevices) {
            fs::create_directories(root() / "dosdevices");
            // A relative link target is resolved from the directory holding the link, so
            // "../drive_c" in dosdevices leads to drive_c beside it.
            fs::create_directory_symlink("../drive_c", root() / "dosdevices" / "c:");
        }
    }
    [[nodiscard]] fs::path root() const { return dir_ / "prefix"; }
    // Each call supplies the complete file, so a test can reuse one prefix and write the next
    // registry state over the last.
    void WriteSystemReg(const std::vector<std::string>& lines) const {
        std::vector<std::string> all{"WINE REGISTRY Version 2", ";; All keys relative to \\\\Machine", "",
                                     "#arch=win32", ""};
        all.insert(all.end(), lines.begin(), lines.end());
        WriteBytes(root() / "system.reg", JoinLines(all));
    }
    [[nodiscard]] std::optional<std::string> Read() const { return ReadGameInstallDirectoryFromWinePrefix(root()); }

private:
    TempDir dir_;
};

// Surrounds the wanted key with decoys: a "directory" value in an earlier key and another in a
// subkey whose name begins with the game's key. A reader that matches prefixes or ignores section
// ends returns one of those. Four backslashes in the source are two in the file and one in the
// decoded name.
std::vector<std::string> GameKey(const std::string& header, const std::string& valueLine) {
    return {"[Software\\\\Microsoft\\\\Windows] 1700000000",
            "\"directory\"=\"C:\\\\wrong\\\\\"",
            "",
            header,
            "#time=1d9a1b2c3d4e5f6",
            "\"Other\"=\"x\"",
            valueLine,
            "",
            "[Software\\\\Ubi Soft\\\\IL-2 Sturmovik\\\\Sub] 1700000000",
            "\"directory\"=\"C:\\\\sub\\\\\""};
}

TEST(RegistryTest, WindowsPathBecomesThePrefixsRealPathWithItsTrailingSeparator) {
    WinePrefix prefix;
    prefix.WriteSystemReg(GameKey("[Software\\\\Ubi Soft\\\\IL-2 Sturmovik] 1700000000",
                                  "\"directory\"=\"C:\\\\Games\\\\IL-2 Sturmovik\\\\\""));
    EXPECT_EQ(prefix.Read(), (prefix.root() / "drive_c" / "Games" / "IL-2 Sturmovik").string() + "/");
}

TEST(RegistryTest, KeyAndValueNamesMatchWithoutRegardToCase64BitKeyToo) {
    struct Case {
        std::string header;
        std::string valueLine;
        std::string expected;  // below drive_c
    };
    // The first path has no final backslash and the expected text gets no slash either: the ending
    // is carried over, not added. The last case has a header without a number after it and a value
    // with a str(2) type before the quotes.
    const std::vector<Case> cases{
        {"[software\\\\ubi soft\\\\il-2 sturmovik] 1700000000", "\"Directory\"=\"c:\\\\IL2\"", "IL2"},
        {"[Software\\\\Wow6432Node\\\\Ubi Soft\\\\IL-2 Sturmovik] 1700000000", "\"directory\"=\"C:\\\\IL2\\\\\"",
         "IL2/"},
        {"[Software\\\\Ubi Soft\\\\IL-2 Sturmovik]", "\"directory\"=str(2):\"C:\\\\IL2\\\\\"", "IL2/"},
    };
    for (const auto& c : cases) {
        WinePrefix prefix;
        prefix.WriteSystemReg(GameKey(c.header, c.valueLine));
        EXPECT_EQ(prefix.Read(), (prefix.root() / "drive_c").string() + "/" + c.expected) << c.header;
    }
}

TEST(RegistryTest, EscapesAreDecodedIntoWindows1252) {
    WinePrefix prefix;
    prefix.WriteSystemReg(
        GameKey("[Software\\\\Ubi Soft\\\\IL-2 Sturmovik] 1", "\"directory\"=\"C:\\\\Spi\\xe9le \\\"1946\\\"\\\\\""));
    EXPECT_EQ(prefix.Read(), (prefix.root() / "drive_c").string() + "/Spi\xE9le \"1946\"/");
    // The four digits of \x0032 give the character "2", so "IL" becomes "IL2". After the escaped
    // backslash, \0 cuts off "junk".
    prefix.WriteSystemReg(
        GameKey("[Software\\\\Ubi Soft\\\\IL-2 Sturmovik] 1", "\"directory\"=\"C:\\\\IL\\x0032\\\\\\0junk\""));
    EXPECT_EQ(prefix.Read(), (prefix.root() / "drive_c").string() + "/IL2/");  // a NUL ends the string
}

TEST(RegistryTest, MissingPrefixOrKeyIsNoKeyAndKeyWithoutValueIsEmpty) {
    WinePrefix prefix;
    EXPECT_EQ(prefix.Read(), std::nullopt);  // no system.reg
    // Only a subkey exists, which does not count as the game's key, so the result is no value
    // rather than empty text.
    prefix.WriteSystemReg({"[Software\\\\Ubi Soft\\\\IL-2 Sturmovik\\\\Sub] 1", "\"directory\"=\"C:\\\\x\""});
    EXPECT_EQ(prefix.Read(), std::nullopt);
    prefix.WriteSystemReg({"[Software\\\\Ubi Soft\\\\IL-2 Sturmovik] 1", "\"Version\"=\"1.2\"", "",
                           "[Software\\\\Other] 1", "\"directory\"=\"C:\\\\x\""});
    EXPECT_EQ(prefix.Read(), "");
    // The name matches but the value is a number, not a string, so it is treated like a missing
    // one.
    prefix.WriteSystemReg({"[Software\\\\Ubi Soft\\\\IL-2 Sturmovik] 1", "\"directory\"=dword:00000001"});
    EXPECT_EQ(prefix.Read(), "");
}

TEST(RegistryTest, DrivesComeFromDosDevicesOrDriveCWithoutThem) {
    // Declared outside the block so that the directory outlives the prefix whose d: link points to
    // it.
    TempDir elsewhere;
    {
        WinePrefix prefix;
        fs::create_directory_symlink(elsewhere.path(), prefix.root() / "dosdevices" / "d:");
        prefix.WriteSystemReg({"[Software\\\\Ubi Soft\\\\IL-2 Sturmovik] 1", "\"directory\"=\"D:\\\\IL2\\\\\""});
        EXPECT_EQ(prefix.Read(), elsewhere.path().string() + "/IL2/");
        prefix.WriteSystemReg({"[Software\\\\Ubi Soft\\\\IL-2 Sturmovik] 1", "\"directory\"=\"E:\\\\IL2\\\\\""});
        EXPECT_EQ(prefix.Read(), "");  // a drive the prefix does not know
        prefix.WriteSystemReg({"[Software\\\\Ubi Soft\\\\IL-2 Sturmovik] 1", "\"directory\"=\"IL2\\\\\""});
        EXPECT_EQ(prefix.Read(), "");  // no drive path
    }
    WinePrefix withoutDevices(false);
    withoutDevices.WriteSystemReg({"[Software\\\\Ubi Soft\\\\IL-2 Sturmovik] 1", "\"directory\"=\"C:\\\\IL2\\\\\""});
    EXPECT_EQ(withoutDevices.Read(), (withoutDevices.root() / "drive_c").string() + "/IL2/");
}

// Sets an environment variable for one test and restores it afterwards.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        // Copied into a string at once, because the setenv or unsetenv below may invalidate the
        // pointer getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnvironment() {
        // A variable that was unset is removed again, not left as an empty one.
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    // A copy would restore the variable a second time, possibly after a later guard had changed
    // it.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    // Kept as a bare pointer for the destructor, so the name must outlive the object; string
    // literals do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(RegistryTest, PrefixComesFromWineprefixElseHome) {
    WinePrefix prefix;
    prefix.WriteSystemReg({"[Software\\\\Ubi Soft\\\\IL-2 Sturmovik] 1", "\"directory\"=\"C:\\\\IL2\\\\\""});
    {
        // The block restores WINEPREFIX before the next guard clears it. The temporary path behind
        // c_str() lasts until the end of this statement, which is enough because setenv copies the
        // value.
        ScopedEnvironment wine("WINEPREFIX", prefix.root().c_str());
        EXPECT_EQ(WinePrefixFromEnvironment(), prefix.root());
        EXPECT_EQ(ReadGameInstallDirectory(), (prefix.root() / "drive_c").string() + "/IL2/");
    }
    ScopedEnvironment noWine("WINEPREFIX", nullptr);
    ScopedEnvironment home("HOME", "/home/pilot");
    EXPECT_EQ(WinePrefixFromEnvironment(), fs::path("/home/pilot/.wine"));
}

}  // namespace
}  // namespace aerotally

#endif
